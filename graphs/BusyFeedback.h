// What a drawing shows while it keeps the main thread for long, as an inequality plotted at
// a large export size does: after a moment the spinning cursor turns and the screen is
// presented a few times a second, so the program is seen to be working; the cursor the
// user had comes back when the drawing ends.
#pragma once

#include "toolbox/base/MacTypes.h"
#include "toolbox/cursors/Cursors.h"

namespace graphs {

class BusyFeedback {
 public:
  BusyFeedback();
  ~BusyFeedback();
  BusyFeedback(const BusyFeedback&) = delete;
  BusyFeedback& operator=(const BusyFeedback&) = delete;

  // Called often from the drawing's loop (once a column); reads the tick count and, when
  // the moment has come, turns the cursor and presents the screen.
  void Step();
  // How many times the screen was presented so far.
  int Presented() const { return mPresented; }

  // The drawing's time before the first feedback and between two, in ticks (tests set
  // them; the defaults are half a second and two ticks).
  static void SetTiming(UInt32 startAfterTicks, UInt32 everyTicks);

 private:
  UInt32 mStart;
  UInt32 mLast = 0;
  UInt32 mFrame = 0;
  int mPresented = 0;
  bool mSpinning = false;
  SInt32 mSavedTheme = -1;
  UInt32 mSavedStep = 0;
  Cursor mSavedCursor{};
};

}  // namespace graphs
