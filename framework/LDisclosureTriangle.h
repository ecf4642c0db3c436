// A disclosure triangle: a click switches it between closed (0) and open (1).
#pragma once

#include "framework/LControlPane.h"

class LDisclosureTriangle : public LControlPane {
 public:
  static constexpr ClassIDT class_ID = FourCC("dtri");
  static constexpr ClassIDT imp_class_ID = FourCC("idtr");

  LDisclosureTriangle(LStream* stream, ClassIDT impID = imp_class_ID);
  ~LDisclosureTriangle() override;
  void HotSpotResult(SInt16 hotSpot) override;
};
