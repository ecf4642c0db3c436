// A theme cursor that steps through its frames while it is shown: the first frame for
// `firstDelay` ticks after it was set, then the next frame every `stepDelay` ticks. A cursor
// of one frame (the hands) stays as it is.
#pragma once

#include "framework/LThemeCursor.h"

class LAnimatedCursor : public LThemeCursor {
 public:
  LAnimatedCursor(ThemeCursor cursor, UInt32 firstDelay, UInt32 stepDelay);

  // Shows the first frame and starts counting.
  void SetCursor() override;
  // Shows the frame for the time passed since SetCursor.
  void Animate();
  UInt32 GetFirstDelay() const { return mFirstDelay; }
  UInt32 GetStepDelay() const { return mStepDelay; }

 private:
  UInt32 mFirstDelay;
  UInt32 mStepDelay;
  UInt32 mStartTicks = 0;
};
