// Animated showing, hiding, moving and resizing of windows: the sheet effect (the window
// slides down out of its parent's title bar and back up), the slide effect (the structure
// glides to its new bounds) and the fade. Every step goes through the bounds events and is
// presented, so handlers can follow (or adjust) each step.
#include <algorithm>
#include <chrono>
#include <thread>

#include "toolbox/events/Events.h"
#include "toolbox/host/Host.h"
#include "toolbox/quickdraw/QDRects.h"
#include "toolbox/quickdraw/QDRegions.h"
#include "toolbox/windows/MacWindows.h"
#include "toolbox/windows/WindowRecord.h"
#include "toolbox/windows/WindowScreen.h"

namespace toolbox::windows {
namespace {

int gSteps = 8;
double gSeconds = 0.2;

void PauseAfterStep() {
  host::Host* h = host::ActiveHost();
  if (!h || h->IsHeadless() || gSeconds <= 0.0) return;
  const double perStep = gSeconds / gSteps;
  if (toolbox::events::IsVirtualClock()) {
    toolbox::events::AdvanceClockSeconds(perStep);
  } else {
    std::this_thread::sleep_for(std::chrono::duration<double>(perStep));
  }
}

int Lerp(int a, int b, int k, int n) { return a + (b - a) * k / n; }

Rect StructureToContent(WindowRef w, const Rect& s) {
  Rect cur;
  GetRegionBounds(w->structureRgn, &cur);
  return Rect{SInt16(s.top + (w->content.top - cur.top)), SInt16(s.left + (w->content.left - cur.left)),
              SInt16(s.bottom - (cur.bottom - w->content.bottom)),
              SInt16(s.right - (cur.right - w->content.right))};
}

// Glides the content from where it is to `target`, one bounds change a step.
void Glide(WindowRef w, const Rect& target) {
  const Rect from = w->content;
  for (int k = 1; k <= gSteps && IsLiveWindow(w); ++k) {
    const Rect r{SInt16(Lerp(from.top, target.top, k, gSteps)),
                 SInt16(Lerp(from.left, target.left, k, gSteps)),
                 SInt16(Lerp(from.bottom, target.bottom, k, gSteps)),
                 SInt16(Lerp(from.right, target.right, k, gSteps))};
    ChangeWindowBounds(w, r, 0, from);
    PresentScreen();
    PauseAfterStep();
  }
}

// A sheet hangs from its parent: its top on the parent's content top, centred across it.
void HangUnderParent(WindowRef w, WindowRef parent) {
  const int width = w->content.right - w->content.left;
  const int height = w->content.bottom - w->content.top;
  const int left = (parent->content.left + parent->content.right - width) / 2;
  const int top = parent->content.top;
  PlaceWindow(w, Rect{SInt16(top), SInt16(left), SInt16(top + height), SInt16(left + width)});
}

// The sheet comes down from (or goes up into) the line below its parent's title bar: the
// window is shown only below its own final top.
void Sheet(WindowRef w, WindowRef parent, bool show) {
  if (show && parent) HangUnderParent(w, parent);
  const Rect home = w->content;
  Rect s;
  GetRegionBounds(w->structureRgn, &s);
  const int height = s.bottom - s.top;
  w->hasReveal = true;
  w->reveal = Rect{s.top, SInt16(s.left), SInt16(std::max<int>(s.bottom, ScreenHeight())),
                   s.right};
  if (show) {
    Rect r = home;
    OffsetRect(&r, 0, SInt16(-height));
    PlaceWindow(w, r);
    ShowWindow(w);
    // The parent of a sheet stays drawn active while the sheet comes down.
    if (parent) HiliteWindow(parent, true);
  }
  for (int k = 1; k <= gSteps && IsLiveWindow(w); ++k) {
    const int offset = show ? -height * (gSteps - k) / gSteps : -height * k / gSteps;
    Rect r = home;
    OffsetRect(&r, 0, SInt16(offset));
    ChangeWindowBounds(w, r, 0, home);
    PresentScreen();
    PauseAfterStep();
  }
  if (!IsLiveWindow(w)) return;
  w->hasReveal = false;
  if (!show) {
    HideWindow(w);
    PlaceWindow(w, home);  // a hidden sheet keeps its place for the next time
  }
}

void Fade(WindowRef w, bool show) {
  const float alpha = w->alpha;
  if (show) {
    w->alpha = 0.0f;
    ShowWindow(w);
  }
  for (int k = 1; k <= gSteps && IsLiveWindow(w); ++k) {
    w->alpha = alpha * float(show ? k : gSteps - k) / float(gSteps);
    PresentScreen();
    PauseAfterStep();
  }
  if (!IsLiveWindow(w)) return;
  if (!show) HideWindow(w);
  w->alpha = alpha;
}

OSStatus Run(WindowRef w, WindowRef parent, WindowTransitionEffect effect,
             WindowTransitionAction action, const Rect* bounds) {
  if (!IsLiveWindow(w)) return errInvalidWindowRef;
  if (parent && !IsLiveWindow(parent)) return errInvalidWindowRef;
  if (effect < kWindowZoomTransitionEffect || effect > kWindowFadeTransitionEffect) return paramErr;
  switch (action) {
    case kWindowShowTransitionAction:
    case kWindowHideTransitionAction: {
      const bool show = action == kWindowShowTransitionAction;
      if (show == w->visible) return noErr;
      if (effect == kWindowSheetTransitionEffect) Sheet(w, parent, show);
      else if (effect == kWindowFadeTransitionEffect) Fade(w, show);
      else if (show) ShowWindow(w);
      else HideWindow(w);
      PresentScreen();
      return noErr;
    }
    case kWindowMoveTransitionAction:
    case kWindowResizeTransitionAction: {
      if (!bounds) return paramErr;
      Rect target = StructureToContent(w, *bounds);
      if (action == kWindowMoveTransitionAction) {  // a move keeps the size
        target.right = SInt16(target.left + (w->content.right - w->content.left));
        target.bottom = SInt16(target.top + (w->content.bottom - w->content.top));
      }
      if (effect == kWindowSlideTransitionEffect && w->visible) Glide(w, target);
      else ChangeWindowBounds(w, target, 0, w->content);
      return noErr;
    }
    default:
      return paramErr;
  }
}

}  // namespace

void SetTransitionSteps(int steps) { gSteps = std::clamp(steps, 1, 120); }
int TransitionSteps() { return gSteps; }
void SetTransitionSeconds(double seconds) { gSeconds = std::clamp(seconds, 0.0, 5.0); }
double TransitionSeconds() { return gSeconds; }

}  // namespace toolbox::windows

OSStatus TransitionWindow(WindowRef window, WindowTransitionEffect effect,
                          WindowTransitionAction action, const Rect* bounds) {
  return toolbox::windows::Run(window, nullptr, effect, action, bounds);
}

OSStatus TransitionWindowAndParent(WindowRef window, WindowRef parentWindow,
                                   WindowTransitionEffect effect, WindowTransitionAction action,
                                   const Rect* bounds) {
  return toolbox::windows::Run(window, parentWindow, effect, action, bounds);
}
