/*
 * Builds a dragged pane's outline in screen coordinates. GlobalFrame maps the pane's frame to the
 * screen. AddFrameOutline records the callback's framing as a region, keeps only its one-pixel
 * ring and adds that ring to the drag region.
 */
#include "graphs/DragOutline.h"

#include "framework/LPane.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRegions.h"
#include "toolbox/quickdraw/StRegion.h"

namespace graphs {
namespace {

Rect GlobalFrame(LPane& pane) {
  // Focusing first makes LocalToGlobal convert from this pane's port.
  pane.FocusDraw();
  Rect frame;
  pane.CalcLocalFrameRect(frame);
  // Point is (v, h), so top and bottom go first in each corner.
  Point topLeft{frame.top, frame.left};
  Point bottomRight{frame.bottom, frame.right};
  LocalToGlobal(&topLeft);
  LocalToGlobal(&bottomRight);
  return Rect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

}  // namespace

Rect AddFrameOutline(LPane& pane, const std::function<void(Rect&)>& drawOutline,
                     RgnHandle dragRegion) {
  Rect global = GlobalFrame(pane);
  // Nothing shows while the region is recorded.
  StRegion outline;
  OpenRgn();
  drawOutline(global);
  CloseRgn(outline);
  // A copy of the outline shrunk by one pixel; subtracting it leaves the ring.
  StRegion inner(outline.Get());
  InsetRgn(inner, 1, 1);
  // The ring is written back into outline, so Bounds answers the ring's bounds.
  DiffRgn(outline, inner, outline);
  UnionRgn(dragRegion, outline, dragRegion);
  return outline.Bounds();
}

Point FrameTopLeftOnScreen(LPane& pane) {
  const Rect global = GlobalFrame(pane);
  return Point{global.top, global.left};
}

}  // namespace graphs
