// The Appearance group box titled by a check box; primary (kind 161) or secondary.
#pragma once

#include "framework/LAMControlImp.h"

class LAMCheckBoxGroupBoxImp : public LAMControlImp {
 public:
  explicit LAMCheckBoxGroupBoxImp(LStream* stream = nullptr);
  ~LAMCheckBoxGroupBoxImp() override;
  using LAMControlImp::Init;
  void Init(LControlPane* controlPane, SInt16 controlKind, ConstStringPtr title,
            ResIDT textTraitsID, SInt32 refCon) override;
  Boolean IsPrimary() const { return mPrimary; }
 protected:
  Boolean mPrimary = true;
};
