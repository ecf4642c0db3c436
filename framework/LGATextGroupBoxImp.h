// A group box with a text title in the grayscale look: the toolbox control of the Appearance implementation, drawn
// through the theme's grayscale variant.
#pragma once

#include "framework/LAMControlImp.h"

class LGATextGroupBoxImp : public LAMControlImp {
 public:
  explicit LGATextGroupBoxImp(LStream* stream = nullptr);

  void MakeMacControl(ConstStringPtr title, SInt32 refCon) override;
};
