/*
 * Makes the progress bar's control through the track-action Appearance base, then turns on the
 * grayscale look when a control exists.
 */
#include "framework/LGAProgressBarImp.h"

#include "toolbox/controls/Controls.h"

LGAProgressBarImp::LGAProgressBarImp(LStream* stream) : LAMTrackActionImp(stream) {}

void LGAProgressBarImp::MakeMacControl(ConstStringPtr title, SInt32 refCon) {
  LAMTrackActionImp::MakeMacControl(title, refCon);
  if (ControlRef control = GetMacControl()) toolbox::controls::SetControlGrayscaleLook(control, true);
}
