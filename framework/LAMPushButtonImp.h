// The Appearance push button; after the implementation data come the default and cancel
// flags (one byte each).
#pragma once

#include "framework/LAMControlImp.h"

class LAMPushButtonImp : public LAMControlImp {
 public:
  explicit LAMPushButtonImp(LStream* stream = nullptr);
  ~LAMPushButtonImp() override;
  using LAMControlImp::Init;
  void Init(LControlPane* controlPane, LStream* stream) override;
  void SetDefaultButton(Boolean isDefault);
  void SetCancelButton(Boolean isCancel);
  Boolean IsDefaultButton() const;
  Boolean IsCancelButton() const;
};
