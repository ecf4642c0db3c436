// A picture shown as a control; a click on it tells the value message.
#pragma once

#include "framework/LControlPane.h"

class LPictureControl : public LControlPane {
 public:
  static constexpr ClassIDT class_ID = FourCC("picd");
  static constexpr ClassIDT imp_class_ID = FourCC("ipcd");

  LPictureControl(LStream* stream, ClassIDT impID = imp_class_ID);
  ~LPictureControl() override;
  void HotSpotResult(SInt16 hotSpot) override;
};
