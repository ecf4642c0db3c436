// The drag of a 3D graph out of its window: one item that promises a JPEG file ('phfs'
// record, promised 'JPEG' flavour), a one-pixel outline of the pane's frame and the pane's
// current frame under the pointer. The scene is rendered at the export size when the drag
// starts; when a receiver asks for the promised file, the rendering is written as
// "G3D<n>.jpg" into the folder the drag was dropped on.
#pragma once

#include <array>

#include "framework/LDragTask.h"
#include "graphs/GLPane.h"
#include "toolbox/quickdraw/QDTypes.h"

inline constexpr FlavorType kJPEGFlavor = FourCC("JPEG");

class GLPaneTask : public LDragTask {
 public:
  // The image (the pane's buffer) stays the pane's; offset is the global top-left of the
  // frame.
  GLPaneTask(const EventRecord& mouseDown, GLPane* pane, PixMapHandle image, Point offset);
  ~GLPaneTask() override;

  static constexpr ItemReference kItemRef = 1;
  // The promised-file record: file type, creator, Finder flags, promised flavour (big-endian).
  using PromiseRecord = std::array<UInt8, 14>;
  static PromiseRecord MakePromiseRecord();

  // Gives the promised 'JPEG' flavour: writes the rendering (refCon) into a new file of the
  // drop folder and makes the file's location (the UTF-8 bytes of its file URL) the
  // flavour's data. noErr without data when the drop is not on a folder; badDragFlavorErr
  // for another flavour, or when the file cannot be made, written or announced (a file that
  // was made is then taken away again).
  static OSErr SendDataProc(FlavorType type, void* refCon, ItemReference item, DragRef drag);
  static DragSendDataUPP sDragSendDataProcUPP;

  GWorldPtr GetRendering() const { return mRendering; }
  const ItemDataGL& GetItemData() const { return mItemData; }

 protected:
  void AddFlavors(DragReference drag) override;
  void MakeDragRegion(DragReference drag, RgnHandle dragRegion) override;

  GLPane* mPane;
  PixMapHandle mImage;
  Point mImageOffset;
  GWorldPtr mRendering = nullptr;  // owned, released when the drag has ended
  ItemDataGL mItemData;
};
