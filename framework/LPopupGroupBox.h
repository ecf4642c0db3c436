// A group box titled by a popup menu: its value is the chosen item.
#pragma once

#include "framework/LControlPane.h"

class LPopupGroupBox : public LControlPane {
 public:
  static constexpr ClassIDT class_ID = FourCC("pgbx");
  static constexpr ClassIDT imp_class_ID = FourCC("ipgb");

  LPopupGroupBox(LStream* stream, ClassIDT impID = imp_class_ID);
  ~LPopupGroupBox() override;
};
