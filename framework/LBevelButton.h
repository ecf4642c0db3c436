// A bevel button: a click released on it tells the value message.
#pragma once

#include "framework/LControlPane.h"

class LBevelButton : public LControlPane {
 public:
  static constexpr ClassIDT class_ID = FourCC("bbut");
  static constexpr ClassIDT imp_class_ID = FourCC("ibbt");

  LBevelButton(LStream* stream, ClassIDT impID = imp_class_ID);
  ~LBevelButton() override;
  void HotSpotResult(SInt16 hotSpot) override;
};
