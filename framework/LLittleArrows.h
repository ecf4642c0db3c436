// Little arrows: while an arrow is held the value steps up or down by one.
#pragma once

#include "framework/LControlPane.h"

class LLittleArrows : public LControlPane {
 public:
  static constexpr ClassIDT class_ID = FourCC("larr");
  static constexpr ClassIDT imp_class_ID = FourCC("ilar");

  LLittleArrows(LStream* stream, ClassIDT impID = imp_class_ID);
  ~LLittleArrows() override;
  void DoTrackAction(SInt16 hotSpot, SInt32 value) override;
};
