/*
 * Dispatches Drag Manager tracking and receive callbacks to drop areas registered per window. An
 * area registers under its window when built, and the first area of a window installs both
 * handlers; the last one destroyed removes them. While tracking, the newest area claiming the
 * mouse point is checked once for acceptability, entered and hilited, then left when the mouse
 * moves on. On a drop, the area under the mouse is checked again and receives each item. The
 * current area, the sender area and the left-sender flag are statics shared across every window
 * for the drag in progress.
 */
#include "framework/LDropArea.h"

#include <algorithm>
#include <map>
#include <vector>

#include "framework/UDebugging.h"

LDropArea* LDropArea::sCurrentDropArea = nullptr;
LDropArea* LDropArea::sSenderDropArea = nullptr;
Boolean LDropArea::sDragHasLeftSender = false;

namespace {

// The drop areas of each window, in the order they were made.
std::map<WindowRef, std::vector<LDropArea*>>& AreasByWindow() {
  // A function-local static, so the map exists before any area constructor uses it.
  static std::map<WindowRef, std::vector<LDropArea*>> areas;
  return areas;
}

}  // namespace

LDropArea::LDropArea(WindowPtr inMacWindow) : mDragWindow(inMacWindow) {
  // A null window registers nothing and installs no handlers.
  if (!mDragWindow) return;
  std::vector<LDropArea*>& list = AreasByWindow()[mDragWindow];
  if (list.empty()) {
    InstallTrackingHandler(&LDropArea::HandleDragTracking, mDragWindow, nullptr);
    InstallReceiveHandler(&LDropArea::HandleDragReceive, mDragWindow, nullptr);
  }
  list.push_back(this);
}

LDropArea::~LDropArea() {
  // The statics are cleared so later tracking steps never call back into a destroyed area.
  if (sCurrentDropArea == this) sCurrentDropArea = nullptr;
  if (sSenderDropArea == this) sSenderDropArea = nullptr;
  auto it = AreasByWindow().find(mDragWindow);
  if (it == AreasByWindow().end()) return;
  std::erase(it->second, this);
  if (it->second.empty()) {
    AreasByWindow().erase(it);
    RemoveTrackingHandler(&LDropArea::HandleDragTracking, mDragWindow);
    RemoveReceiveHandler(&LDropArea::HandleDragReceive, mDragWindow);
  }
}

Boolean LDropArea::DragAndDropIsPresent() { return true; }

Boolean LDropArea::DragIsAcceptable(DragReference inDragRef) {
  UInt16 count = 0;
  // A drag with no items is refused, and every item must be acceptable. The base ItemIsAcceptable
  // refuses all items, so the base class accepts nothing.
  if (CountDragItems(inDragRef, &count) != noErr || count == 0) return false;
  for (UInt16 i = 1; i <= count; ++i) {
    ItemReference item = 0;
    if (GetDragItemReferenceNumber(inDragRef, i, &item) != noErr) return false;
    if (!ItemIsAcceptable(inDragRef, item)) return false;
  }
  return true;
}

Boolean LDropArea::ItemIsAcceptable(DragReference, ItemReference) { return false; }

void LDropArea::EnterDropArea(DragReference inDragRef, Boolean inDragHasLeftSender) {
  // Hilites only once the drag has left its sender, so a drag started inside an area does not
  // hilite its own source.
  if (inDragHasLeftSender) {
    HiliteDropArea(inDragRef);
    mIsHilited = true;
  }
}

void LDropArea::LeaveDropArea(DragReference inDragRef) {
  UnhiliteDropArea(inDragRef);
  mIsHilited = false;
}

OSErr LDropArea::ReceiveDragEvent(DragReference inDragRef) {
  // An error thrown by a receiver refuses the drop instead of unwinding the Drag Manager.
  try {
    DoDragReceive(inDragRef);
  } catch (...) {
    return dragNotAcceptedErr;
  }
  return noErr;
}

void LDropArea::DoDragReceive(DragReference inDragRef) {
  DragAttributes attributes = 0;
  GetDragAttributes(inDragRef, &attributes);
  UInt16 count = 0;
  CountDragItems(inDragRef, &count);
  // Drag items are numbered from 1. An item whose reference cannot be read is skipped, and its
  // bounds stay zero if GetDragItemBounds fails.
  for (UInt16 i = 1; i <= count; ++i) {
    ItemReference item = 0;
    if (GetDragItemReferenceNumber(inDragRef, i, &item) != noErr) continue;
    Rect bounds{};
    GetDragItemBounds(inDragRef, item, &bounds);
    ReceiveDragItem(inDragRef, attributes, item, bounds);
  }
}

LDropArea* LDropArea::CheckForDropArea(WindowPtr inMacWindow, Point inGlobalPt) {
  auto it = AreasByWindow().find(inMacWindow);
  if (it == AreasByWindow().end()) return nullptr;
  // Searches a copy, so a PointInDropArea that makes or destroys areas cannot break the loop.
  // Newest areas are tried first, so an area made after an enclosing one wins.
  const std::vector<LDropArea*> areas = it->second;
  for (auto a = areas.rbegin(); a != areas.rend(); ++a)
    if ((*a)->PointInDropArea(inGlobalPt)) return *a;
  return nullptr;
}

void LDropArea::LeaveCurrentArea(DragReference inDragRef) {
  // The current area is cleared before leaving. Only an area that accepted the drag was entered,
  // so only that one is unhilited.
  LDropArea* area = sCurrentDropArea;
  sCurrentDropArea = nullptr;
  if (area && area->mCanAcceptCurrentDrag) area->LeaveDropArea(inDragRef);
  if (area) area->mCanAcceptCurrentDrag = false;
}

void LDropArea::TrackInWindow(WindowRef inMacWindow, DragReference inDragRef) {
  DragAttributes attributes = 0;
  GetDragAttributes(inDragRef, &attributes);
  if (attributes & kDragHasLeftSenderWindow) sDragHasLeftSender = true;
  Point mouse;
  GetDragMouse(inDragRef, &mouse, nullptr);
  LDropArea* area = CheckForDropArea(inMacWindow, mouse);
  if (area != sCurrentDropArea) {
    LeaveCurrentArea(inDragRef);
    // Moving from the area that started the drag into another counts as leaving the sender.
    if (sSenderDropArea && area != sSenderDropArea) sDragHasLeftSender = true;
    sCurrentDropArea = area;
    if (area) {
      // Acceptability is decided once on entry, but InsideDropArea runs on every tracking step
      // while the area accepts.
      area->mCanAcceptCurrentDrag = area->DragIsAcceptable(inDragRef);
      if (area->mCanAcceptCurrentDrag) area->EnterDropArea(inDragRef, sDragHasLeftSender);
    }
  }
  if (sCurrentDropArea && sCurrentDropArea->mCanAcceptCurrentDrag)
    sCurrentDropArea->InsideDropArea(inDragRef);
}

OSErr LDropArea::HandleDragTracking(DragTrackingMessage inMessage, WindowRef inMacWindow,
                                    void*, DragReference inDragRef) {
  try {
    switch (inMessage) {
      case kDragTrackingEnterHandler:
        // Each new drag over a window starts with no current area and the sender not yet left.
        sDragHasLeftSender = false;
        sCurrentDropArea = nullptr;
        break;
      case kDragTrackingEnterWindow:
      case kDragTrackingInWindow:
        TrackInWindow(inMacWindow, inDragRef);
        break;
      case kDragTrackingLeaveWindow:
        LeaveCurrentArea(inDragRef);
        break;
      case kDragTrackingLeaveHandler:
        break;
      default:
        break;
    }
  } catch (...) {
    // A tracking step that fails leaves the drag going; nothing of it can be reported.
  }
  // Always answers noErr, even when a step threw.
  return noErr;
}

OSErr LDropArea::HandleDragReceive(WindowRef inMacWindow, void*, DragReference inDragRef) {
  Point mouse;
  GetDragMouse(inDragRef, &mouse, nullptr);
  LDropArea* area = CheckForDropArea(inMacWindow, mouse);
  // A drop outside every area is refused. Acceptability is asked again here, and a throw counts as
  // refusal.
  if (!area) return dragNotAcceptedErr;
  bool acceptable = false;
  try {
    acceptable = area->DragIsAcceptable(inDragRef);
  } catch (...) {
    acceptable = false;
  }
  if (!acceptable) return dragNotAcceptedErr;
  return area->ReceiveDragEvent(inDragRef);
}
