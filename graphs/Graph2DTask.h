// The drag of a 2D graph out of its window: one item with the graph as a picture ('PICT') at
// the export size and the private '2DVi' record, a one-pixel outline of the pane's frame, and
// the pane's own image under the pointer, half translucent.
#pragma once

#include "framework/LDragTask.h"
#include "toolbox/quickdraw/QDTypes.h"

class Graph2D;

inline constexpr FlavorType kGraph2DFlavor = FourCC("2DVi");
inline constexpr FlavorType kPictureFlavor = FourCC("PICT");

class Graph2DTask : public LDragTask {
 public:
  // The image (may be null) stays the pane's; offset is the global top-left of the frame.
  Graph2DTask(const EventRecord& mouseDown, Graph2D* graph, PixMapHandle image, Point offset);

  // The drag's one item.
  static constexpr ItemReference kItemRef = 1;

 protected:
  void AddFlavors(DragReference drag) override;
  void MakeDragRegion(DragReference drag, RgnHandle dragRegion) override;

  Graph2D* mGraph;
  PixMapHandle mImage;
  Point mImageOffset;
};
