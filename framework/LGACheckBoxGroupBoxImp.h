// A group box titled by a check box in the grayscale look: the toolbox control of the Appearance implementation, drawn
// through the theme's grayscale variant.
#pragma once

#include "framework/LAMControlImp.h"

class LGACheckBoxGroupBoxImp : public LAMControlImp {
 public:
  explicit LGACheckBoxGroupBoxImp(LStream* stream = nullptr);

  void MakeMacControl(ConstStringPtr title, SInt32 refCon) override;
};
