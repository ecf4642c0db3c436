/*
 * Makes the separator's toolbox control through the Appearance base, then gives any control made
 * the grayscale look.
 */
#include "framework/LGASeparatorImp.h"

#include "toolbox/controls/Controls.h"

LGASeparatorImp::LGASeparatorImp(LStream* stream) : LAMControlImp(stream) {}

void LGASeparatorImp::MakeMacControl(ConstStringPtr title, SInt32 refCon) {
  LAMControlImp::MakeMacControl(title, refCon);
  if (ControlRef control = GetMacControl()) toolbox::controls::SetControlGrayscaleLook(control, true);
}
