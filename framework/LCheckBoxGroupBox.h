// A group box titled by a check box, which switches like a check box.
#pragma once

#include "framework/LControlPane.h"

class LCheckBoxGroupBox : public LControlPane {
 public:
  static constexpr ClassIDT class_ID = FourCC("cbgb");
  static constexpr ClassIDT imp_class_ID = FourCC("icbg");

  LCheckBoxGroupBox(LStream* stream, ClassIDT impID = imp_class_ID);
  ~LCheckBoxGroupBox() override;
  void HotSpotResult(SInt16 hotSpot) override;
};
