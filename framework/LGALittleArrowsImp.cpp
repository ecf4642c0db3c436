/*
 * Makes the little arrows' control through the track-action Appearance base, then turns on the
 * grayscale look when a control exists.
 */
#include "framework/LGALittleArrowsImp.h"

#include "toolbox/controls/Controls.h"

LGALittleArrowsImp::LGALittleArrowsImp(LStream* stream) : LAMTrackActionImp(stream) {}

void LGALittleArrowsImp::MakeMacControl(ConstStringPtr title, SInt32 refCon) {
  LAMTrackActionImp::MakeMacControl(title, refCon);
  if (ControlRef control = GetMacControl()) toolbox::controls::SetControlGrayscaleLook(control, true);
}
