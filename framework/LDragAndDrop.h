// The drop area of a pane: the pane's frame in its window takes drags, and is hilited with
// the Drag Manager's frame just inside it while an acceptable drag is over it. A pane class
// that takes drops derives from its pane class and from this, passing itself.
#pragma once

#include "framework/LDropArea.h"

class LPane;

class LDragAndDrop : public LDropArea {
 public:
  LDragAndDrop(WindowPtr inMacWindow, LPane* inPane);
  ~LDragAndDrop() override;

  LPane* GetDropPane() const { return mPane; }

  // The global point lies in the pane's frame, and the pane is visible and enabled.
  Boolean PointInDropArea(Point inGlobalPt) override;
  void HiliteDropArea(DragReference inDragRef) override;
  void UnhiliteDropArea(DragReference inDragRef) override;

 protected:
  LPane* mPane;
};
