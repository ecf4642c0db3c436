// An image well; a click on it tells the value message.
#pragma once

#include "framework/LControlPane.h"

class LImageWell : public LControlPane {
 public:
  static constexpr ClassIDT class_ID = FourCC("iwel");
  static constexpr ClassIDT imp_class_ID = FourCC("iiwl");

  LImageWell(LStream* stream, ClassIDT impID = imp_class_ID);
  ~LImageWell() override;
  void HotSpotResult(SInt16 hotSpot) override;
};
