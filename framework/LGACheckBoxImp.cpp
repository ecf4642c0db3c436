/*
 * Makes the check box's toolbox control through the Appearance base, then gives any control made
 * the grayscale look.
 */
#include "framework/LGACheckBoxImp.h"

#include "toolbox/controls/Controls.h"

LGACheckBoxImp::LGACheckBoxImp(LStream* stream) : LAMControlImp(stream) {}

void LGACheckBoxImp::MakeMacControl(ConstStringPtr title, SInt32 refCon) {
  LAMControlImp::MakeMacControl(title, refCon);
  if (ControlRef control = GetMacControl()) toolbox::controls::SetControlGrayscaleLook(control, true);
}
