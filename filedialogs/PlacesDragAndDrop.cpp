// The places list's drag and drop: a favourite dragged to the Trash leaves the list and
// goes to the Trash; a folder dropped on the list becomes a favourite. Both only on systems
// before 10.3.
#include <memory>

#include "filedialogs/LVolumeTable.h"
#include "filedialogs/PlacesBrowserLink.h"
#include "filedialogs/PlacesFavourites.h"
#include "framework/LDragTask.h"
#include "framework/StColorPenState.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRegions.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/StRegion.h"

using filedialogs::places::PlaceFlavor;

namespace {

// The offscreen image of a dragged row, and the port that was current before it.
class StRowImage {
 public:
  explicit StRowImage(const Rect& bounds) {
    GetGWorld(&mSavedPort, &mSavedDevice);
    if (NewGWorld(&mWorld, 32, &bounds, nullptr, nullptr, 0) != noErr) mWorld = nullptr;
    if (mWorld) SetGWorld(mWorld, nullptr);
  }
  ~StRowImage() {
    Restore();
    if (mWorld) DisposeGWorld(mWorld);
  }
  StRowImage(const StRowImage&) = delete;
  StRowImage& operator=(const StRowImage&) = delete;
  void Restore() { SetGWorld(mSavedPort, mSavedDevice); }
  GWorldPtr World() const { return mWorld; }

 private:
  CGrafPtr mSavedPort = nullptr;
  GDHandle mSavedDevice = nullptr;
  GWorldPtr mWorld = nullptr;
};

}  // namespace

void LVolumeTable::DragFavourite(const STableCell& cell, const SMouseDownEvent& mouseDown) {
  if (!FocusDraw()) return;
  PlaceFlavor flavor;
  if (!GetRowSpec(cell.row, flavor.fileSpec)) return;
  const FSSpec favourite = flavor.fileSpec;
  // The link this row stands for: the move after the drop acts on it alone.
  const filedialogs::places::FavouriteIdentity identity =
      filedialogs::places::IdentifyFavourite(favourite);

  Rect rect;
  GetLocalCellRect(cell, rect);
  SDimension16 frameSize;
  GetFrameSize(frameSize);
  rect.right = SInt16(rect.left + frameSize.width);
  StRegion imageRgn(rect);
  StRegion outline(rect);
  {
    StRegion inner(rect);
    InsetRgn(inner, 1, 1);
    DiffRgn(outline, inner, outline);
  }
  Point globalTopLeft{rect.top, rect.left};
  LocalToGlobal(&globalTopLeft);
  OffsetRgn(outline, SInt16(globalTopLeft.h - rect.left), SInt16(globalTopLeft.v - rect.top));

  // The row drawn at the image's origin with a frame round it.
  const Rect imageBounds{0, 0, SInt16(rect.bottom - rect.top), SInt16(rect.right - rect.left)};
  StRowImage image(imageBounds);
  if (image.World()) {
    StColorPenState::Normalize();
    ForeColor(blackColor);
    BackColor(whiteColor);
    EraseRect(&imageBounds);
    DrawCell(cell, imageBounds);
    FrameRect(&imageBounds);
  }
  image.Restore();
  FocusDraw();
  OffsetRgn(imageRgn, SInt16(-rect.left), SInt16(-rect.top));

  Boolean toTrash = false;
  {
    SetSenderDropArea(this);
    // Without an image the outline alone follows the mouse.
    LDragTask drag(mouseDown.macEvent, outline,
                   image.World() ? GetGWorldPixMap(image.World()) : nullptr,
                   image.World() ? imageRgn.Get() : nullptr, globalTopLeft, 1, flavorTypeHFS,
                   &flavor, sizeof flavor, flavorSenderOnly);
    drag.DoDrag();
    SetSenderDropArea(nullptr);
    toTrash = drag.DropLocationIsFinderTrash();
  }
  if (!toTrash) return;
  RemoveRows(1, cell.row, true);
  if (mSeparationLineFav > 0) --mSeparationLineFav;
  filedialogs::places::MoveFavouriteToTrash(favourite, identity);
}

Boolean LVolumeTable::ItemIsAcceptable(DragReference drag, ItemReference) {
  if (!PlacesDragAllowed()) return false;
  DragAttributes attributes = 0;
  UInt16 count = 0;
  ItemReference item = 0;
  if (GetDragAttributes(drag, &attributes) != noErr || CountDragItems(drag, &count) != noErr ||
      count != 1 || GetDragItemReferenceNumber(drag, 1, &item) != noErr)
    return false;
  FlavorFlags flags = 0;
  const OSErr hfs = GetFlavorFlags(drag, item, flavorTypeHFS, &flags);
  if (hfs == noErr) return true;
  return hfs == badDragFlavorErr && GetFlavorFlags(drag, item, flavorTypePromiseHFS, &flags) == noErr;
}

void LVolumeTable::EnterDropArea(DragReference drag, Boolean dragHasLeftSender) {
  LDragAndDrop::EnterDropArea(drag, dragHasLeftSender);
}

void LVolumeTable::LeaveDropArea(DragReference drag) { LDragAndDrop::LeaveDropArea(drag); }

void LVolumeTable::InsideDropArea(DragReference drag) {
  if (IsHilited() || !FocusDraw()) return;
  Rect frame;
  CalcLocalFrameRect(frame);
  ::InsetRect(&frame, 1, 1);
  StRegion rgn(frame);
  ShowDragHilite(drag, rgn, true);
  SetHilited(true);
}

void LVolumeTable::DoDragReceive(DragReference drag) {
  ItemReference item = 0;
  if (GetDragItemReferenceNumber(drag, 1, &item) != noErr) return;
  PlaceFlavor flavor;
  Size size = 0;
  // A promised file carries no 'hfs ' data, and a flavour of another size is none of ours.
  if (GetFlavorDataSize(drag, item, flavorTypeHFS, &size) != noErr || size != Size(sizeof flavor))
    return;
  if (GetFlavorData(drag, item, flavorTypeHFS, &flavor, &size, 0) != noErr ||
      size != Size(sizeof flavor))
    return;
  if (filedialogs::places::MakeFavouriteForFolder(flavor) == filedialogs::places::DropResult::Made)
    RebuildList();
}

void LVolumeTable::RebuildList() { filedialogs::places::RebuildPlaces(*this); }
