/*
 * Makes the radio button's toolbox control through the Appearance base, then sets any control made
 * to the grayscale look.
 */
#include "framework/LGARadioButtonImp.h"

#include "toolbox/controls/Controls.h"

LGARadioButtonImp::LGARadioButtonImp(LStream* stream) : LAMControlImp(stream) {}

void LGARadioButtonImp::MakeMacControl(ConstStringPtr title, SInt32 refCon) {
  LAMControlImp::MakeMacControl(title, refCon);
  if (ControlRef control = GetMacControl()) toolbox::controls::SetControlGrayscaleLook(control, true);
}
