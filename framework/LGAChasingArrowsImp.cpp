/*
 * Makes the chasing arrows' toolbox control through the Appearance base, then sets it to the
 * grayscale look; without a control nothing changes.
 */
#include "framework/LGAChasingArrowsImp.h"

#include "toolbox/controls/Controls.h"

LGAChasingArrowsImp::LGAChasingArrowsImp(LStream* stream) : LAMControlImp(stream) {}

void LGAChasingArrowsImp::MakeMacControl(ConstStringPtr title, SInt32 refCon) {
  LAMControlImp::MakeMacControl(title, refCon);
  if (ControlRef control = GetMacControl()) toolbox::controls::SetControlGrayscaleLook(control, true);
}
