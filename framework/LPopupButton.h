// A popup button: its value is the chosen item of its menu.
#pragma once

#include "framework/LControlPane.h"

class LPopupButton : public LControlPane {
 public:
  static constexpr ClassIDT class_ID = FourCC("popb");
  static constexpr ClassIDT imp_class_ID = FourCC("ipop");

  LPopupButton(LStream* stream, ClassIDT impID = imp_class_ID);
  ~LPopupButton() override;
};
