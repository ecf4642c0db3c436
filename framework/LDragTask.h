// A drag started from a mouse-down: makes the Drag Manager's drag, lets a subclass add its
// flavours and outline (AddFlavors, MakeDragRegion), tracks it (DoDrag) and disposes of it.
// Two constructors make a one-item drag at once: from an item rectangle, whose one-pixel
// outline becomes the drag region, or from an outline and an image drawn under the mouse.
#pragma once

#include "toolbox/drag/Drag.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QDTypes.h"

class LDragTask {
 public:
  explicit LDragTask(const EventRecord& inEventRecord);
  // One item with one flavour; inItemRect is in the local coordinates of the current port.
  LDragTask(const EventRecord& inEventRecord, const Rect& inItemRect, ItemReference inItemRef,
            FlavorType inFlavor, const void* inData, Size inDataSize, FlavorFlags inFlags);
  // One item with one flavour and an image: inDragOutline is global; the image region, the
  // offset and the dark translucency go to SetDragImage; the item's bounds are the
  // outline's. The outline is copied; the image stays the caller's.
  LDragTask(const EventRecord& inEventRecord, RgnHandle inDragOutline,
            PixMapHandle inImagePixMap, RgnHandle inImageRgn, Point inImageOffset,
            ItemReference inItemRef, FlavorType inFlavor, const void* inData, Size inDataSize,
            FlavorFlags inFlags);
  virtual ~LDragTask();
  LDragTask(const LDragTask&) = delete;
  LDragTask& operator=(const LDragTask&) = delete;

  // Adds the flavours, makes the region and tracks the drag; the Drag Manager's result.
  virtual OSErr DoDrag();

  DragReference GetDragReference() const { return mDragRef; }
  RgnHandle GetDragRegion() const { return mDragRegion; }
  const EventRecord& GetEventRecord() const { return mEventRecord; }

  // Whether the drop location is the user's Trash folder.
  Boolean DropLocationIsFinderTrash();
  static Boolean DropLocationIsFinderTrash(const AEDesc& inDropLocation);

 protected:
  // Makes the drag; a failure is thrown.
  virtual void InitDragTask();
  virtual void AddFlavors(DragReference inDragRef) {}
  virtual void MakeDragRegion(DragReference inDragRef, RgnHandle inDragRegion) {}
  // Adds the one-pixel outline of a rectangle (local coordinates of the current port) to the
  // drag region and makes its global bounds the item's.
  void AddRectDragItem(ItemReference inItemRef, const Rect& inItemRect);

  DragReference mDragRef = nullptr;
  RgnHandle mDragRegion = nullptr;
  EventRecord mEventRecord;
};
