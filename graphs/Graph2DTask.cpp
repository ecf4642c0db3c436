/*
 * Gives a graph drag-out its data and its outline. AddFlavors adds the '2DVi' record the pane
 * fills, then a 'PICT' flavour. That picture is the one the pane recorded when the drag-out
 * started, or one recorded here when there is none. MakeDragRegion traces the outline from the
 * pane's outline-only drawing and shows the pane's image, if any, under the pointer.
 */
#include "graphs/Graph2DTask.h"

#include "framework/UDebugging.h"
#include "graphs/DragItemData.h"
#include "graphs/DragOutline.h"
#include "graphs/Graph2D.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPictures.h"

Graph2DTask::Graph2DTask(const EventRecord& mouseDown, Graph2D* graph, PixMapHandle image,
                         Point offset)
    : LDragTask(mouseDown), mGraph(graph), mImage(image), mImageOffset(offset) {}

void Graph2DTask::AddFlavors(DragReference drag) {
  ItemData2D data;
  mGraph->FillDataStruct(data);
  const graphs::ItemDataBytes record =
      graphs::PackItemData(data.h, data.v, data.width, data.height, data.graph);
  ThrowIfOSErr_(AddDragItemFlavor(drag, kItemRef, kGraph2DFlavor, record.data(),
                                  static_cast<Size>(record.size()), 0));
  // The picture the drag-out recorded at its start, at the export size; without one (a
  // task run on its own) a new one, the export flag being set.
  PicHandle picture = mGraph->GetExportPicture();
  // Only a picture made here is killed here; the pane's export picture stays the pane's.
  const bool ownPicture = picture == nullptr;
  if (ownPicture) picture = mGraph->CreatePict();
  ThrowIfNil_(picture);
  // The handle stays locked while its bytes are added, so the pointer passed in stays valid. It is
  // unlocked, and killed if owned, before any error from the add is thrown.
  HLock(reinterpret_cast<Handle>(picture));
  const OSErr err = AddDragItemFlavor(drag, kItemRef, kPictureFlavor, *picture,
                                      GetHandleSize(reinterpret_cast<Handle>(picture)), 0);
  HUnlock(reinterpret_cast<Handle>(picture));
  if (ownPicture) KillPicture(picture);
  ThrowIfOSErr_(err);
}

void Graph2DTask::MakeDragRegion(DragReference drag, RgnHandle dragRegion) {
  const Rect bounds = graphs::AddFrameOutline(
      *mGraph, [this](Rect& r) { mGraph->DoQDInstructions(r, true); }, dragRegion);
  SetDragItemBounds(drag, kItemRef, &bounds);
  if (mImage) SetDragImage(drag, mImage, nullptr, mImageOffset, kDragDarkTranslucency);
}
