// A separator line.
#pragma once

#include "framework/LControlPane.h"

// Adds nothing to LControlPane but its two class IDs.
class LSeparatorLine : public LControlPane {
 public:
  static constexpr ClassIDT class_ID = FourCC("sepl");
  static constexpr ClassIDT imp_class_ID = FourCC("isep");

  // impID is passed to LControlPane unchanged.
  LSeparatorLine(LStream* stream, ClassIDT impID = imp_class_ID);
  ~LSeparatorLine() override;
};
