// A place in a window where drags may be dropped. The drop areas of a window share one
// tracking and one receive handler of the Drag Manager, installed while the window has an
// area: they find the area under the mouse, ask it whether it takes the drag, and tell it
// when the drag enters, moves inside, leaves and is dropped.
#pragma once

#include "toolbox/drag/Drag.h"
#include "toolbox/windows/MacWindows.h"

class LDropArea {
 public:
  explicit LDropArea(WindowPtr inMacWindow);
  virtual ~LDropArea();
  LDropArea(const LDropArea&) = delete;
  LDropArea& operator=(const LDropArea&) = delete;

  // Whether the program can drag and drop at all.
  static Boolean DragAndDropIsPresent();

  WindowPtr GetMacWindow() const { return mDragWindow; }
  Boolean IsHilited() const { return mIsHilited; }
  Boolean CanAcceptCurrentDrag() const { return mCanAcceptCurrentDrag; }

  // Whether the global point lies in the area.
  virtual Boolean PointInDropArea(Point inGlobalPt) = 0;
  // A drag is acceptable when every item is.
  virtual Boolean DragIsAcceptable(DragReference inDragRef);
  virtual Boolean ItemIsAcceptable(DragReference inDragRef, ItemReference inItemRef);

  // The drag entered the area: hilite it once the drag has left where it started, so that
  // an area does not light up under a drag it has just begun itself.
  virtual void EnterDropArea(DragReference inDragRef, Boolean inDragHasLeftSender);
  virtual void LeaveDropArea(DragReference inDragRef);
  virtual void InsideDropArea(DragReference inDragRef) {}
  virtual void HiliteDropArea(DragReference inDragRef) {}
  virtual void UnhiliteDropArea(DragReference inDragRef) {}

  // The drop: noErr when the area took it. DoDragReceive gives each item to ReceiveDragItem.
  OSErr ReceiveDragEvent(DragReference inDragRef);
  virtual void DoDragReceive(DragReference inDragRef);
  virtual void ReceiveDragItem(DragReference inDragRef, DragAttributes inDragAttrs,
                               ItemReference inItemRef, Rect& inItemBounds) {}

  // The area of the window under the global point (the last made first), or null.
  static LDropArea* CheckForDropArea(WindowPtr inMacWindow, Point inGlobalPt);
  // The area the drag is over now, and the area a drag under way was started from (set by
  // whoever starts it), so that an area can tell that a drag is its own.
  static LDropArea* GetCurrentDropArea() { return sCurrentDropArea; }
  static LDropArea* GetSenderDropArea() { return sSenderDropArea; }
  static void SetSenderDropArea(LDropArea* inArea) { sSenderDropArea = inArea; }
  Boolean DragIsFromThisArea() const { return sSenderDropArea == this; }

 protected:
  void SetHilited(Boolean inHilited) { mIsHilited = inHilited; }

  WindowPtr mDragWindow;
  Boolean mCanAcceptCurrentDrag = false;
  Boolean mIsHilited = false;

  static LDropArea* sCurrentDropArea;
  static LDropArea* sSenderDropArea;
  static Boolean sDragHasLeftSender;

 private:
  static OSErr HandleDragTracking(DragTrackingMessage inMessage, WindowRef inMacWindow,
                                  void* inRefCon, DragReference inDragRef);
  static OSErr HandleDragReceive(WindowRef inMacWindow, void* inRefCon,
                                 DragReference inDragRef);
  static void TrackInWindow(WindowRef inMacWindow, DragReference inDragRef);
  static void LeaveCurrentArea(DragReference inDragRef);
};
