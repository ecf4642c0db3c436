#include "framework/LGAStaticTextImp.h"

#include "toolbox/controls/Controls.h"

LGAStaticTextImp::LGAStaticTextImp(LStream* stream) : LAMControlImp(stream) {}

void LGAStaticTextImp::MakeMacControl(ConstStringPtr title, SInt32 refCon) {
  LAMControlImp::MakeMacControl(title, refCon);
  if (ControlRef control = GetMacControl()) toolbox::controls::SetControlGrayscaleLook(control, true);
}
