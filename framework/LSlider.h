// A slider: the thumb carries the value while it moves.
#pragma once

#include "framework/LControlPane.h"

class LSlider : public LControlPane {
 public:
  static constexpr ClassIDT class_ID = FourCC("slid");
  static constexpr ClassIDT imp_class_ID = FourCC("isld");

  LSlider(LStream* stream, ClassIDT impID = imp_class_ID);
  ~LSlider() override;
  void DoTrackAction(SInt16 hotSpot, SInt32 value) override;
};
