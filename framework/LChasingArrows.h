// Chasing arrows: an animation showing that work goes on; it turns while idle.
#pragma once

#include "framework/LControlPane.h"
#include "framework/LPeriodical.h"

class LChasingArrows : public LControlPane, public LPeriodical {
 public:
  static constexpr ClassIDT class_ID = FourCC("carr");
  static constexpr ClassIDT imp_class_ID = FourCC("icar");

  LChasingArrows(LStream* stream, ClassIDT impID = imp_class_ID);
  ~LChasingArrows() override;
  void SpendTime(const EventRecord& macEvent) override;
 protected:
  void FinishCreateSelf() override;
};
