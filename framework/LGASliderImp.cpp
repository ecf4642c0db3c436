/*
 * Makes the slider's control through the track-action Appearance base, then turns on the grayscale
 * look when a control exists.
 */
#include "framework/LGASliderImp.h"

#include "toolbox/controls/Controls.h"

LGASliderImp::LGASliderImp(LStream* stream) : LAMTrackActionImp(stream) {}

void LGASliderImp::MakeMacControl(ConstStringPtr title, SInt32 refCon) {
  LAMTrackActionImp::MakeMacControl(title, refCon);
  if (ControlRef control = GetMacControl()) toolbox::controls::SetControlGrayscaleLook(control, true);
}
