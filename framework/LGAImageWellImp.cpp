/*
 * Makes the image well's toolbox control through the Appearance base, then sets any control made
 * to the grayscale look.
 */
#include "framework/LGAImageWellImp.h"

#include "toolbox/controls/Controls.h"

LGAImageWellImp::LGAImageWellImp(LStream* stream) : LAMControlImp(stream) {}

void LGAImageWellImp::MakeMacControl(ConstStringPtr title, SInt32 refCon) {
  LAMControlImp::MakeMacControl(title, refCon);
  if (ControlRef control = GetMacControl()) toolbox::controls::SetControlGrayscaleLook(control, true);
}
