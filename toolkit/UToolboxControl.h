// What the toolkit's control implementations share when they make their toolbox control
// themselves: the bounds, the drawing focus (clipped away while the pane is hidden), the
// window to make it on, and the window's root control.
#pragma once

#include "toolbox/controls/Controls.h"
#include "toolbox/quickdraw/QDTypes.h"

class LPane;

namespace toolkit {

// The pane's frame in its port, or (0, 0) to its frame size when it has none.
Rect ToolboxControlBounds(const LPane* pane);

// Focuses drawing on the pane for its lifetime; while the pane is hidden the clip is empty,
// so that making a control draws nothing. The clip is given back at the end.
class StFocusAndClipIfHidden {
 public:
  explicit StFocusAndClipIfHidden(LPane* pane);
  ~StFocusAndClipIfHidden();
  StFocusAndClipIfHidden(const StFocusAndClipIfHidden&) = delete;
  StFocusAndClipIfHidden& operator=(const StFocusAndClipIfHidden&) = delete;

 private:
  RgnHandle mSavedClip = nullptr;
};

// The window `paneWindow`, or the current port's window when the pane has none.
WindowRef WindowOrCurrentPort(WindowRef paneWindow);

// Gives the window a root control when it has none and holds no control yet. A window
// whose controls stand at the top level (the framework makes them so) keeps them so and
// gets the new control beside them; any other failure is thrown (function
// "MakeMacControl", the source and throwLine).
void EnsureRootControl(WindowRef window, const char* source, long throwLine);

}  // namespace toolkit
