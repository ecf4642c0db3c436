/*
 * Makes the placard's toolbox control through the Appearance base, then gives any control made the
 * grayscale look.
 */
#include "framework/LGAPlacardImp.h"

#include "toolbox/controls/Controls.h"

LGAPlacardImp::LGAPlacardImp(LStream* stream) : LAMControlImp(stream) {}

void LGAPlacardImp::MakeMacControl(ConstStringPtr title, SInt32 refCon) {
  LAMControlImp::MakeMacControl(title, refCon);
  if (ControlRef control = GetMacControl()) toolbox::controls::SetControlGrayscaleLook(control, true);
}
