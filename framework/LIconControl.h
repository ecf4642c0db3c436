// An icon shown as a control; a click on it tells the value message.
#pragma once

#include "framework/LControlPane.h"

class LIconControl : public LControlPane {
 public:
  static constexpr ClassIDT class_ID = FourCC("ictl");
  static constexpr ClassIDT imp_class_ID = FourCC("iicl");

  LIconControl(LStream* stream, ClassIDT impID = imp_class_ID);
  ~LIconControl() override;
  void HotSpotResult(SInt16 hotSpot) override;
};
