#include "framework/LDragAndDrop.h"

#include "framework/LPane.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/StRegion.h"

LDragAndDrop::LDragAndDrop(WindowPtr inMacWindow, LPane* inPane)
    : LDropArea(inMacWindow), mPane(inPane) {}

LDragAndDrop::~LDragAndDrop() = default;

Boolean LDragAndDrop::PointInDropArea(Point inGlobalPt) {
  if (!mPane || !mPane->IsVisible() || !mPane->IsEnabled() || !mDragWindow) return false;
  // Global to the window's port coordinates, which pane frames are kept in (whatever origin
  // a view's focus has left on the port).
  const Point offset = toolbox::quickdraw::GetPortGlobalOffset(GetWindowPort(mDragWindow));
  return mPane->PointIsInFrame(inGlobalPt.h - offset.h, inGlobalPt.v - offset.v);
}

void LDragAndDrop::HiliteDropArea(DragReference inDragRef) {
  if (!mPane || !mPane->FocusDraw()) return;
  Rect frame;
  mPane->CalcLocalFrameRect(frame);
  StRegion rgn(frame);
  ShowDragHilite(inDragRef, rgn, true);
}

void LDragAndDrop::UnhiliteDropArea(DragReference inDragRef) { HideDragHilite(inDragRef); }
