// A toggle button: a bevel button that stays down (1) or up (0) after each click.
#pragma once

#include "framework/LControlPane.h"

class LToggleButton : public LControlPane {
 public:
  static constexpr ClassIDT class_ID = FourCC("tbut");
  static constexpr ClassIDT imp_class_ID = FourCC("ibbt");

  LToggleButton(LStream* stream, ClassIDT impID = imp_class_ID);
  ~LToggleButton() override;
  void HotSpotResult(SInt16 hotSpot) override;
};
