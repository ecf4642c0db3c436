/*
 * Makes the Appearance track-action control as usual, then switches it to the grayscale look if a
 * control was made.
 */
#include "framework/LStdScrollBarImp.h"

#include "toolbox/controls/Controls.h"

LStdScrollBarImp::LStdScrollBarImp(LStream* stream) : LAMTrackActionImp(stream) {}

void LStdScrollBarImp::MakeMacControl(ConstStringPtr title, SInt32 refCon) {
  LAMTrackActionImp::MakeMacControl(title, refCon);
  if (ControlRef control = GetMacControl()) toolbox::controls::SetControlGrayscaleLook(control, true);
}
