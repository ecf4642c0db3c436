// Tabs in the grayscale look: the toolbox control of the Appearance implementation, drawn
// through the theme's grayscale variant.
#pragma once

#include "framework/LAMControlImp.h"

class LGATabsControlImp : public LAMControlImp {
 public:
  explicit LGATabsControlImp(LStream* stream = nullptr);

  void MakeMacControl(ConstStringPtr title, SInt32 refCon) override;
};
