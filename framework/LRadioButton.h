// A radio button: a click turns it on (1); its group turns the others off.
#pragma once

#include "framework/LControlPane.h"

class LRadioButton : public LControlPane {
 public:
  static constexpr ClassIDT class_ID = FourCC("rdbt");
  static constexpr ClassIDT imp_class_ID = FourCC("irad");

  LRadioButton(LStream* stream, ClassIDT impID = imp_class_ID);
  ~LRadioButton() override;
  void HotSpotResult(SInt16 hotSpot) override;
};
