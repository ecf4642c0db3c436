#include "filedialogs/NavListingProgress.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "framework/LPane.h"
#include "framework/StColorPenState.h"
#include "toolbox/controls/Appearance.h"
#include "toolbox/cursors/ThemeCursors.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/MacWindows.h"

namespace filedialogs {

namespace {

constexpr SInt16 kBarHeight = 14;     // the large progress bar's thickness
constexpr SInt16 kBarWidth = 260;     // at most; less in a narrow browser
constexpr SInt16 kBarMargin = 20;     // from the browser's sides

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

WindowRef WindowOf(LPane* pane) {
  GrafPtr port = pane ? pane->GetMacPort() : nullptr;
  return port ? GetWindowFromPort(port) : nullptr;
}

}  // namespace

double NavListingProgress::DelaySeconds() {
  if (const char* ms = std::getenv("Z_NAV_LISTING_PROGRESS_DELAY_MS")) {
    char* end = nullptr;
    const double value = std::strtod(ms, &end);
    if (end != ms && value >= 0) return value / 1000.0;
  }
  return kDefaultDelaySeconds;
}

NavListingProgress::NavListingProgress(LPane* browser, std::function<void()> showWindow,
                                       Clock clock, double delaySeconds)
    : mBrowser(browser),
      mShowWindow(std::move(showWindow)),
      mClock(clock ? std::move(clock) : Clock(&SteadySeconds)),
      mStart(mClock()),
      mDelay(delaySeconds) {}

NavListingProgress::~NavListingProgress() {
  if (!mShown) return;
  // The rows take the place of the bar at the next update; the cursor is the browser's again
  // at the next move of the mouse.
  if (mBrowser) mBrowser->Refresh();
  SetThemeCursor(kThemeArrowCursor);
}

void NavListingProgress::Step(std::size_t done, std::size_t total) {
  if (mGaveUp) return;
  if (!mShown) {
    if (mClock() - mStart < mDelay) return;
    Begin();
    if (mGaveUp) return;
  }
  if (!toolbox::events::BusyFrameDue()) return;
  DrawBar(done, total);
  toolbox::events::BusyPass();
}

void NavListingProgress::Begin() {
  if (!mBrowser) {
    mGaveUp = true;
    return;
  }
  mShown = true;
  WindowRef window = WindowOf(mBrowser);
  if (window && !IsWindowVisible(window) && mShowWindow) mShowWindow();
  SetThemeCursor(kThemeWatchCursor);  // after the window's showing, which sets the arrow
  Rect frame;
  if (!mBrowser->CalcLocalFrameRect(frame)) return;
  const SInt16 width = SInt16(std::min<int>(kBarWidth, frame.right - frame.left - 2 * kBarMargin));
  if (width <= 0) return;
  const SInt16 left = SInt16((frame.left + frame.right - width) / 2);
  const SInt16 top = SInt16((frame.top + frame.bottom - kBarHeight) / 2);
  mBar = {top, left, SInt16(top + kBarHeight), SInt16(left + width)};
  if (!mBrowser->IsVisible() || !mBrowser->FocusDraw()) return;
  // The rows of the folder being left, or none yet, give way to the bar on white.
  StColorPenState saved;
  StColorPenState::Normalize();
  Rect inside = frame;
  InsetRect(&inside, 1, 1);
  EraseRect(&inside);
}

void NavListingProgress::DrawBar(std::size_t done, std::size_t total) {
  // Where nothing of the browser shows, the watch cursor on a screen that goes on showing
  // is all there is.
  if (mBar.right <= mBar.left || !mBrowser->IsVisible() || !mBrowser->FocusDraw()) return;
  const std::size_t whole = std::max<std::size_t>(total, 1);
  mLastPerThousand = int(std::min(done, whole) * 1000 / whole);
  ThemeTrackDrawInfo info;
  info.kind = kThemeProgressBar;
  info.bounds = mBar;
  info.min = 0;
  info.max = 1000;
  info.value = mLastPerThousand;
  info.attributes = kThemeTrackHorizontal;
  info.enableState = kThemeTrackActive;
  StColorPenState saved;
  StColorPenState::Normalize();
  DrawThemeTrack(&info, nullptr, nullptr, 0);
  ++mFrames;
}

}  // namespace filedialogs
