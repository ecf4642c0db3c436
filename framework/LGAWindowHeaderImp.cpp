/*
 * Makes the window header's toolbox control through the Appearance base, then gives that control,
 * when one exists, the grayscale look.
 */
#include "framework/LGAWindowHeaderImp.h"

#include "toolbox/controls/Controls.h"

LGAWindowHeaderImp::LGAWindowHeaderImp(LStream* stream) : LAMControlImp(stream) {}

void LGAWindowHeaderImp::MakeMacControl(ConstStringPtr title, SInt32 refCon) {
  LAMControlImp::MakeMacControl(title, refCon);
  if (ControlRef control = GetMacControl()) toolbox::controls::SetControlGrayscaleLook(control, true);
}
