/*
 * Makes the picture control's toolbox control through the Appearance base, then sets that control,
 * if any, to the grayscale look.
 */
#include "framework/LGAPictureControlImp.h"

#include "toolbox/controls/Controls.h"

LGAPictureControlImp::LGAPictureControlImp(LStream* stream) : LAMControlImp(stream) {}

void LGAPictureControlImp::MakeMacControl(ConstStringPtr title, SInt32 refCon) {
  LAMControlImp::MakeMacControl(title, refCon);
  if (ControlRef control = GetMacControl()) toolbox::controls::SetControlGrayscaleLook(control, true);
}
