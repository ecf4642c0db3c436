// A scroll bar for systems without the Appearance Manager in the grayscale look: the toolbox control of the Appearance implementation, drawn
// through the theme's grayscale variant.
#pragma once

#include "framework/LAMTrackActionImp.h"

class LStdScrollBarImp : public LAMTrackActionImp {
 public:
  explicit LStdScrollBarImp(LStream* stream = nullptr);

  void MakeMacControl(ConstStringPtr title, SInt32 refCon) override;
};
