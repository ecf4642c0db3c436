// A scroll bar: the thumb carries the value while it moves, the arrows step by one
// and the page parts by a page.
#pragma once

#include "framework/LControlPane.h"

class LScrollBar : public LControlPane {
 public:
  static constexpr ClassIDT class_ID = FourCC("sbar");
  static constexpr ClassIDT imp_class_ID = FourCC("isba");

  LScrollBar(LStream* stream, ClassIDT impID = imp_class_ID);
  ~LScrollBar() override;
  void DoTrackAction(SInt16 hotSpot, SInt32 value) override;
};
