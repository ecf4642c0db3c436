// A group box with a text title.
#pragma once

#include "framework/LControlPane.h"

class LTextGroupBox : public LControlPane {
 public:
  static constexpr ClassIDT class_ID = FourCC("tgbx");
  static constexpr ClassIDT imp_class_ID = FourCC("itgb");

  LTextGroupBox(LStream* stream, ClassIDT impID = imp_class_ID);
  ~LTextGroupBox() override;
};
