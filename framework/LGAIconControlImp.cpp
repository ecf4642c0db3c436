/*
 * Makes the icon control's toolbox control through the Appearance base, then gives any control
 * made the grayscale look.
 */
#include "framework/LGAIconControlImp.h"

#include "toolbox/controls/Controls.h"

LGAIconControlImp::LGAIconControlImp(LStream* stream) : LAMControlImp(stream) {}

void LGAIconControlImp::MakeMacControl(ConstStringPtr title, SInt32 refCon) {
  LAMControlImp::MakeMacControl(title, refCon);
  if (ControlRef control = GetMacControl()) toolbox::controls::SetControlGrayscaleLook(control, true);
}
