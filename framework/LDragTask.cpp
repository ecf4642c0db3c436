/*
 * Owns a Drag Manager drag and its outline region from construction to destruction. InitDragTask
 * makes both. The one-item constructors add a flavour and an outline at once, while DoDrag calls
 * the AddFlavors and MakeDragRegion hooks before TrackDrag. So what a subclass adds comes on top
 * of what a constructor put in, and the destructor disposes of whatever was made.
 */
#include "framework/LDragTask.h"

#include "framework/UDebugging.h"
#include "toolbox/drag/DragDesktop.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRegions.h"
#include "toolbox/quickdraw/StRegion.h"

LDragTask::LDragTask(const EventRecord& inEventRecord) : mEventRecord(inEventRecord) {
  InitDragTask();
}

LDragTask::LDragTask(const EventRecord& inEventRecord, const Rect& inItemRect,
                     ItemReference inItemRef, FlavorType inFlavor, const void* inData,
                     Size inDataSize, FlavorFlags inFlags)
    : mEventRecord(inEventRecord) {
  InitDragTask();
  ThrowIfOSErr_(AddDragItemFlavor(mDragRef, inItemRef, inFlavor, inData, inDataSize, inFlags));
  AddRectDragItem(inItemRef, inItemRect);
}

LDragTask::LDragTask(const EventRecord& inEventRecord, RgnHandle inDragOutline,
                     PixMapHandle inImagePixMap, RgnHandle inImageRgn, Point inImageOffset,
                     ItemReference inItemRef, FlavorType inFlavor, const void* inData,
                     Size inDataSize, FlavorFlags inFlags)
    : mEventRecord(inEventRecord) {
  InitDragTask();
  ThrowIfOSErr_(AddDragItemFlavor(mDragRef, inItemRef, inFlavor, inData, inDataSize, inFlags));
  if (inImagePixMap)
    SetDragImage(mDragRef, inImagePixMap, inImageRgn, inImageOffset, kDragDarkTranslucency);
  // Without an outline the region stays as NewRgn made it, so the item's bounds taken from it are
  // empty.
  if (inDragOutline) CopyRgn(inDragOutline, mDragRegion);
  Rect bounds;
  GetRegionBounds(mDragRegion, &bounds);
  SetDragItemBounds(mDragRef, inItemRef, &bounds);
}

LDragTask::~LDragTask() {
  if (mDragRef) DisposeDrag(mDragRef);
  if (mDragRegion) DisposeRgn(mDragRegion);
}

void LDragTask::InitDragTask() {
  mDragRegion = NewRgn();
  ThrowIfOSErr_(NewDrag(&mDragRef));
}

OSErr LDragTask::DoDrag() {
  // Hooks run in this order, so MakeDragRegion can see the flavours already added.
  AddFlavors(mDragRef);
  MakeDragRegion(mDragRef, mDragRegion);
  return TrackDrag(mDragRef, &mEventRecord, mDragRegion);
}

void LDragTask::AddRectDragItem(ItemReference inItemRef, const Rect& inItemRect) {
  // Point holds v before h, so {top, left} gives v = top and h = left.
  Point topLeft{inItemRect.top, inItemRect.left};
  Point botRight{inItemRect.bottom, inItemRect.right};
  LocalToGlobal(&topLeft);
  LocalToGlobal(&botRight);
  const Rect global{topLeft.v, topLeft.h, botRight.v, botRight.h};
  StRegion outer(global);
  StRegion inner(global);
  // The outer rectangle minus its one-pixel inset leaves a ring. A global rectangle of
  // 100,100,150,200 gives its 1-pixel border, which is added to the drag region.
  InsetRgn(inner, 1, 1);
  DiffRgn(outer, inner, outer);
  UnionRgn(mDragRegion, outer, mDragRegion);
  SetDragItemBounds(mDragRef, inItemRef, &global);
}

Boolean LDragTask::DropLocationIsFinderTrash() {
  AEDesc location;
  AEInitializeDesc(&location);
  // Answers false when the Drag Manager gives no drop location; the descriptor is disposed only
  // when one was obtained.
  if (GetDropLocation(mDragRef, &location) != noErr) return false;
  const Boolean result = DropLocationIsFinderTrash(location);
  AEDisposeDesc(&location);
  return result;
}

Boolean LDragTask::DropLocationIsFinderTrash(const AEDesc& inDropLocation) {
  return toolbox::drag::IsTrashDropLocation(&inDropLocation);
}
