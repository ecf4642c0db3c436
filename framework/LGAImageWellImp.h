// An image well in the grayscale look: the toolbox control of the Appearance implementation, drawn
// through the theme's grayscale variant.
#pragma once

#include "framework/LAMControlImp.h"

class LGAImageWellImp : public LAMControlImp {
 public:
  explicit LGAImageWellImp(LStream* stream = nullptr);

  void MakeMacControl(ConstStringPtr title, SInt32 refCon) override;
};
