// The Appearance static text: the descriptor is the control's text.
#pragma once

#include "framework/LAMControlImp.h"

class LAMStaticTextImp : public LAMControlImp {
 public:
  explicit LAMStaticTextImp(LStream* stream = nullptr);
  ~LAMStaticTextImp() override;
  StringPtr GetDescriptor(Str255 outDescriptor) const override;
  void SetDescriptor(ConstStringPtr descriptor) override;
  void MakeMacControl(ConstStringPtr title, SInt32 refCon) override;
};
