// A check box: a click released on it switches the value between off (0) and on (1).
#pragma once

#include "framework/LControlPane.h"

class LCheckBox : public LControlPane {
 public:
  static constexpr ClassIDT class_ID = FourCC("chbx");
  static constexpr ClassIDT imp_class_ID = FourCC("icbx");

  LCheckBox(LStream* stream, ClassIDT impID = imp_class_ID);
  ~LCheckBox() override;
  void HotSpotResult(SInt16 hotSpot) override;
};
