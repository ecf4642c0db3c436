// A window header: the band at the top of a window's content.
#pragma once

#include "framework/LControlPane.h"

class LWindowHeader : public LControlPane {
 public:
  static constexpr ClassIDT class_ID = FourCC("winh");
  static constexpr ClassIDT imp_class_ID = FourCC("iwnh");

  LWindowHeader(LStream* stream, ClassIDT impID = imp_class_ID);
  ~LWindowHeader() override;
};
