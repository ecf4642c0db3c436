/*
 * Shows that a long drawing is still working. The constructor records the start tick, and the
 * drawing calls Step repeatedly. Once the start delay has passed, and then no more often than the
 * interval, Step turns the spinning theme cursor and presents the screen. The destructor puts back
 * the cursor saved at the first spin. The two timing values are shared by every instance.
 */
#include "graphs/BusyFeedback.h"

#include "toolbox/cursors/Cursors.h"
#include "toolbox/cursors/ThemeCursors.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/windows/WindowScreen.h"

namespace graphs {

namespace {
UInt32 gStartAfterTicks = 30;
UInt32 gEveryTicks = 2;
}  // namespace

void BusyFeedback::SetTiming(UInt32 startAfterTicks, UInt32 everyTicks) {
  gStartAfterTicks = startAfterTicks;
  gEveryTicks = everyTicks;
}

BusyFeedback::BusyFeedback() : mStart(TickCount()) {}

BusyFeedback::~BusyFeedback() {
  // If Step never started spinning, the cursor was never changed and nothing is restored.
  if (!mSpinning) return;
  if (mSavedTheme != toolbox::cursors::kNoThemeCursor) {
    SetAnimatedThemeCursor(static_cast<ThemeCursor>(mSavedTheme), mSavedStep);
  } else {
    SetCursor(&mSavedCursor);
  }
}

void BusyFeedback::Step() {
  const UInt32 now = TickCount();
  // The unsigned difference stays right across a tick-count wrap: a start of 0xFFFFFFF0 and now
  // 0x10 give 32.
  if (now - mStart < gStartAfterTicks) return;
  // The first presentation comes as soon as the start delay passes; mLast counts only after it.
  if (mPresented > 0 && now - mLast < gEveryTicks) return;
  mLast = now;
  // The cursor is saved only once, so the destructor restores the user's cursor rather than a
  // spinner frame.
  if (!mSpinning) {
    mSavedTheme = toolbox::cursors::CurrentThemeCursor();
    mSavedStep = toolbox::cursors::CurrentAnimationStep();
    mSavedCursor = toolbox::cursors::CurrentCursor();
    mSpinning = true;
  }
  SetAnimatedThemeCursor(kThemeSpinningCursor, mFrame++);
  // The composite draws with ports of its own; the drawing's port (a picture may be open
  // on it) is set again afterwards.
  CGrafPtr port = nullptr;
  GDHandle device = nullptr;
  GetGWorld(&port, &device);
  toolbox::windows::PresentScreen();
  SetGWorld(port, device);
  ++mPresented;
}

}  // namespace graphs
