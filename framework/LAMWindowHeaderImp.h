// The Appearance window header (or list view header, by the control kind).
#pragma once

#include "framework/LAMControlImp.h"

class LAMWindowHeaderImp : public LAMControlImp {
 public:
  explicit LAMWindowHeaderImp(LStream* stream = nullptr);
  ~LAMWindowHeaderImp() override;
};
