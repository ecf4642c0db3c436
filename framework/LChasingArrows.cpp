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
  // The toolbox turns the arrows and draws each new frame as it comes: nothing is left for
  // an update to draw.
  if (IsVisible()) IdleControl();
}
