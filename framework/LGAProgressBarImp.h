// A progress bar in the grayscale look: the toolbox control of the Appearance implementation, drawn
// through the theme's grayscale variant.
#pragma once

#include "framework/LAMTrackActionImp.h"

class LGAProgressBarImp : public LAMTrackActionImp {
 public:
  explicit LGAProgressBarImp(LStream* stream = nullptr);

  void MakeMacControl(ConstStringPtr title, SInt32 refCon) override;
};
