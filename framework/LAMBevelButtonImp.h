// The Appearance bevel button (small, normal or large bevel by the control kind).
#pragma once

#include "framework/LAMControlImp.h"

class LAMBevelButtonImp : public LAMControlImp {
 public:
  explicit LAMBevelButtonImp(LStream* stream = nullptr);
  ~LAMBevelButtonImp() override;
};
