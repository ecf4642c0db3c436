/*
 * Makes the push button's toolbox control through the Appearance base, then switches any control
 * made to the grayscale look.
 */
#include "framework/LGAPushButtonImp.h"

#include "toolbox/controls/Controls.h"

LGAPushButtonImp::LGAPushButtonImp(LStream* stream) : LAMControlImp(stream) {}

void LGAPushButtonImp::MakeMacControl(ConstStringPtr title, SInt32 refCon) {
  LAMControlImp::MakeMacControl(title, refCon);
  if (ControlRef control = GetMacControl()) toolbox::controls::SetControlGrayscaleLook(control, true);
}
