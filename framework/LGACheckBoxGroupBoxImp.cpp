/*
 * Builds the check-box group box's toolbox control through the Appearance base and, when that
 * yields a control, turns on its grayscale look.
 */
#include "framework/LGACheckBoxGroupBoxImp.h"

#include "toolbox/controls/Controls.h"

LGACheckBoxGroupBoxImp::LGACheckBoxGroupBoxImp(LStream* stream) : LAMControlImp(stream) {}

void LGACheckBoxGroupBoxImp::MakeMacControl(ConstStringPtr title, SInt32 refCon) {
  LAMControlImp::MakeMacControl(title, refCon);
  if (ControlRef control = GetMacControl()) toolbox::controls::SetControlGrayscaleLook(control, true);
}
