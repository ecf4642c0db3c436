/*
 * Makes the popup group box's toolbox control through the Appearance base, then sets any control
 * made to the grayscale look.
 */
#include "framework/LGAPopupGroupBoxImp.h"

#include "toolbox/controls/Controls.h"

LGAPopupGroupBoxImp::LGAPopupGroupBoxImp(LStream* stream) : LAMControlImp(stream) {}

void LGAPopupGroupBoxImp::MakeMacControl(ConstStringPtr title, SInt32 refCon) {
  LAMControlImp::MakeMacControl(title, refCon);
  if (ControlRef control = GetMacControl()) toolbox::controls::SetControlGrayscaleLook(control, true);
}
