/*
 * Makes the text group box's toolbox control through the Appearance base, then sets any control
 * made to the grayscale look.
 */
#include "framework/LGATextGroupBoxImp.h"

#include "toolbox/controls/Controls.h"

LGATextGroupBoxImp::LGATextGroupBoxImp(LStream* stream) : LAMControlImp(stream) {}

void LGATextGroupBoxImp::MakeMacControl(ConstStringPtr title, SInt32 refCon) {
  LAMControlImp::MakeMacControl(title, refCon);
  if (ControlRef control = GetMacControl()) toolbox::controls::SetControlGrayscaleLook(control, true);
}
