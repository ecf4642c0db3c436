/*
 * Makes the popup button's toolbox control through the Appearance base, then switches any control
 * made to the grayscale look.
 */
#include "framework/LGAPopupButtonImp.h"

#include "toolbox/controls/Controls.h"

LGAPopupButtonImp::LGAPopupButtonImp(LStream* stream) : LAMControlImp(stream) {}

void LGAPopupButtonImp::MakeMacControl(ConstStringPtr title, SInt32 refCon) {
  LAMControlImp::MakeMacControl(title, refCon);
  if (ControlRef control = GetMacControl()) toolbox::controls::SetControlGrayscaleLook(control, true);
}
