// A push button: a click released inside it tells the value message.
#pragma once

#include "framework/LControlPane.h"

class LPushButton : public LControlPane {
 public:
  static constexpr ClassIDT class_ID = FourCC("push");
  static constexpr ClassIDT imp_class_ID = FourCC("ipus");

  LPushButton(LStream* stream, ClassIDT impID = imp_class_ID);
  ~LPushButton() override;
  void HotSpotResult(SInt16 hotSpot) override;
  // Whether Return (default) or Escape (cancel) act as a click; the button shows it.
  void SetDefaultButton(Boolean isDefault);
  void SetCancelButton(Boolean isCancel);
  Boolean IsDefaultButton() const;
  Boolean IsCancelButton() const;
};
