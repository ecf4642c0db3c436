/*
 * Makes the bevel button's toolbox control through the Appearance base, then switches that control
 * to the grayscale look when one was made.
 */
#include "framework/LGABevelButtonImp.h"

#include "toolbox/controls/Controls.h"

LGABevelButtonImp::LGABevelButtonImp(LStream* stream) : LAMControlImp(stream) {}

void LGABevelButtonImp::MakeMacControl(ConstStringPtr title, SInt32 refCon) {
  LAMControlImp::MakeMacControl(title, refCon);
  if (ControlRef control = GetMacControl()) toolbox::controls::SetControlGrayscaleLook(control, true);
}
