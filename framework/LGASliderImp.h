// A slider in the grayscale look: the toolbox control of the Appearance implementation, drawn
// through the theme's grayscale variant.
#pragma once

#include "framework/LAMTrackActionImp.h"

class LGASliderImp : public LAMTrackActionImp {
 public:
  explicit LGASliderImp(LStream* stream = nullptr);

  void MakeMacControl(ConstStringPtr title, SInt32 refCon) override;
};
