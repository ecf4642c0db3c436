// Holds back the Control Manager's redraws of a window's controls while a caller sets up
// one of them, so that a control changed several times in a row (made, given its range and
// value, deactivated, activated again) is drawn once, as it ends up, instead of at each step.
//
// Only controls whose drawing covers their area whole are held: each of their pixels comes
// from the control's state and the port's background, none from what was there before, so
// that the last of several drawings leaves what all of them would have. Other controls draw
// at once, after the held ones, in the order they were asked for. The caller draws nothing
// else in the window and leaves its port's state (origin, clip, colours) as it was for the
// hold's lifetime; anything else that draws a control of the window first draws the held ones.
#pragma once

#include "toolbox/controls/Controls.h"
#include "toolbox/windows/MacWindows.h"

namespace toolbox::controls {

class StHoldControlDrawing {
 public:
  explicit StHoldControlDrawing(WindowRef window);
  ~StHoldControlDrawing();
  StHoldControlDrawing(const StHoldControlDrawing&) = delete;
  StHoldControlDrawing& operator=(const StHoldControlDrawing&) = delete;

  // What is held is dropped instead of drawn when the hold ends, for a caller that draws the
  // same controls again, over all of where they would have drawn, before anything else draws
  // in the window or looks at it. A hold inside another one for the same window keeps what
  // it holds for the outer one.
  void Discard() { discard_ = true; }

 private:
  WindowRef window_;
  WindowRef outer_;
  bool discard_ = false;
};

// Whether the control's drawing covers its area whole (what a hold keeps back).
bool ControlDrawingCoversItsArea(ControlRef control);

}  // namespace toolbox::controls
