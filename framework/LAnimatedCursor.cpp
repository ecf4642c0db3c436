/*
 * Picks a theme cursor frame from the ticks passed since SetCursor, so Animate counts from the
 * last SetCursor call.
 */
#include "framework/LAnimatedCursor.h"

#include "toolbox/events/Events.h"

LAnimatedCursor::LAnimatedCursor(ThemeCursor cursor, UInt32 firstDelay, UInt32 stepDelay)
    : LThemeCursor(cursor), mFirstDelay(firstDelay), mStepDelay(stepDelay ? stepDelay : 1) {}

void LAnimatedCursor::SetCursor() {
  mStartTicks = TickCount();
  SetAnimatedThemeCursor(mCursor, 0);
}

void LAnimatedCursor::Animate() {
  const UInt32 elapsed = TickCount() - mStartTicks;
  // With firstDelay 30, stepDelay 10 and 45 ticks passed, the step is 1 + 15/10 = 2.
  const UInt32 step = elapsed < mFirstDelay ? 0 : 1 + (elapsed - mFirstDelay) / mStepDelay;
  SetAnimatedThemeCursor(mCursor, step);
}
