// The outline a dragged graph shows: the one-pixel ring of the pane's frame on the screen,
// recorded as a region while the pane draws its outline.
#pragma once

#include <functional>

#include "toolbox/quickdraw/QDTypes.h"

class LPane;

namespace graphs {

// Focuses the pane, takes its frame to global coordinates, records the region `drawOutline`
// frames there, and adds that region less its inside (inset by 1) to dragRegion. Answers the
// ring's bounds.
Rect AddFrameOutline(LPane& pane, const std::function<void(Rect&)>& drawOutline,
                     RgnHandle dragRegion);

// The global position of the pane's frame top-left (the pane is focused).
Point FrameTopLeftOnScreen(LPane& pane);

}  // namespace graphs
