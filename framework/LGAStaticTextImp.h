// Static text in the grayscale look: the toolbox control of the Appearance implementation, drawn
// through the theme's grayscale variant.
#pragma once

#include "framework/LAMControlImp.h"

class LGAStaticTextImp : public LAMControlImp {
 public:
  explicit LGAStaticTextImp(LStream* stream = nullptr);

  void MakeMacControl(ConstStringPtr title, SInt32 refCon) override;
};
