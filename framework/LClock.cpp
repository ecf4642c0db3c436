/*
 * Idles the clock control while visible so it follows the time, and an implementation other than
 * the default one is also redrawn on each idle.
 */
#include "framework/LClock.h"
#include "framework/LStream.h"

LClock::LClock(LStream* stream, ClassIDT impID) : LControlPane(stream, impID) {
}

LClock::~LClock() = default;

void LClock::FinishCreateSelf() {
  LControlPane::FinishCreateSelf();
  StartIdling();
}

void LClock::SpendTime(const EventRecord&) {
  if (IsVisible()) IdleControl();
  if (IsVisible() && GetImpID() != FourCC("iclk")) Refresh();
}
