// The Appearance clock: date or time fields that follow the clock while idle.
#pragma once

#include "framework/LAMControlImp.h"
#include "toolbox/events/Events.h"

class LAMClockImp : public LAMControlImp {
 public:
  explicit LAMClockImp(LStream* stream = nullptr);
  ~LAMClockImp() override;
  void IdleControl() override;
 private:
  UInt32 mLastSecond = 0;
};
