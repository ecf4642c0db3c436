// A clock showing the date or the time; it follows the clock while idle.
#pragma once

#include "framework/LControlPane.h"
#include "framework/LPeriodical.h"

class LClock : public LControlPane, public LPeriodical {
 public:
  static constexpr ClassIDT class_ID = FourCC("clck");
  static constexpr ClassIDT imp_class_ID = FourCC("iclk");

  LClock(LStream* stream, ClassIDT impID = imp_class_ID);
  ~LClock() override;
  void SpendTime(const EventRecord& macEvent) override;
 protected:
  void FinishCreateSelf() override;
};
