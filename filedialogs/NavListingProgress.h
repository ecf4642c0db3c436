// What a file browser shows while it lists a big folder. A listing that is over within the
// delay shows nothing; past it, the browser's area turns white with a determinate progress
// bar in its middle (entries listed of the folder's entries), the cursor becomes the watch,
// and the screen goes on showing between pieces of the listing (toolbox::events::BusyPass):
// clicks and keys wait in the queue until the listing is over. When the browser's window is
// not shown yet but is about to be (the open window made by its first open command), the
// window may be shown first, so that the progress is seen where the folder will appear.
#pragma once

#include <cstddef>
#include <functional>

#include "toolbox/base/MacTypes.h"

class LPane;

namespace filedialogs {

class NavListingProgress {
 public:
  // Seconds from the start of a listing to the moment the indicator shows: 0.4 s, or the
  // milliseconds of Z_NAV_LISTING_PROGRESS_DELAY_MS when set (tests set 0 to see it at once).
  static constexpr double kDefaultDelaySeconds = 0.4;
  static double DelaySeconds();

  // Monotonic seconds; the machine's steady clock unless a test gives another.
  using Clock = std::function<double()>;
  // `browser` is the browser's pane; `showWindow`, when given, shows the browser's window
  // once the indicator is due while the window is hidden.
  explicit NavListingProgress(LPane* browser, std::function<void()> showWindow = {},
                              Clock clock = {}, double delaySeconds = DelaySeconds());
  ~NavListingProgress();
  NavListingProgress(const NavListingProgress&) = delete;
  NavListingProgress& operator=(const NavListingProgress&) = delete;

  // `done` of `total` entries are listed. Cheap until the delay has passed; then the bar is
  // drawn and a pass made whenever the host wants a frame.
  void Step(std::size_t done, std::size_t total);

  bool Shown() const { return mShown; }
  // Frames of the bar drawn so far, and the value of the last one (per thousand).
  int Frames() const { return mFrames; }
  int LastPerThousand() const { return mLastPerThousand; }
  // Where the bar was drawn, in the pane's local coordinates (empty until shown).
  Rect BarBounds() const { return mBar; }

 private:
  void Begin();
  void DrawBar(std::size_t done, std::size_t total);

  LPane* mBrowser;
  std::function<void()> mShowWindow;
  Clock mClock;
  double mStart;
  double mDelay;
  bool mShown = false;
  bool mGaveUp = false;  // nowhere to show it (no pane)
  int mFrames = 0;
  int mLastPerThousand = 0;
  Rect mBar{0, 0, 0, 0};
};

}  // namespace filedialogs
