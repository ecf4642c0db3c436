// A placard: a raised panel for a status or a setting.
#pragma once

#include "framework/LControlPane.h"

class LPlacard : public LControlPane {
 public:
  static constexpr ClassIDT class_ID = FourCC("plcd");
  static constexpr ClassIDT imp_class_ID = FourCC("iplc");

  LPlacard(LStream* stream, ClassIDT impID = imp_class_ID);
  ~LPlacard() override;
};
