#include "framework/LChasingArrows.h"
#include "framework/LStream.h"

LChasingArrows::LChasingArrows(LStream* stream, ClassIDT impID) : LControlPane(stream, impID) {
}

LChasingArrows::~LChasingArrows() = default;

void LChasingArrows::FinishCreateSelf() {
  LControlPane::FinishCreateSelf();
  StartIdling();
}

void LChasingArrows::SpendTime(const EventRecord&) {
  if (IsVisible()) IdleControl();
  if (IsVisible() && GetImpID() != FourCC("iclk")) Refresh();
}
