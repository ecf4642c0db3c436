#include "graphs/GLPaneTask.h"

#include <optional>
#include <string>

#include "framework/UDebugging.h"
#include "graphs/DragOutline.h"
#include "graphs/DropFolderFile.h"
#include "graphs/QTGraphImp.h"
#include "toolbox/drag/DragFileURL.h"
#include "toolbox/quickdraw/QDPorts.h"

DragSendDataUPP GLPaneTask::sDragSendDataProcUPP = nullptr;

GLPaneTask::GLPaneTask(const EventRecord& mouseDown, GLPane* pane, PixMapHandle image,
                       Point offset)
    : LDragTask(mouseDown), mPane(pane), mImage(image), mImageOffset(offset) {
  sDragSendDataProcUPP = NewDragSendDataUPP(&GLPaneTask::SendDataProc);
}

GLPaneTask::~GLPaneTask() {
  // The drag goes first (the base destructor), but it no longer calls back once tracking
  // has ended, so the rendering can go here.
  if (mRendering) DisposeGWorld(mRendering);
  DisposeDragSendDataUPP(sDragSendDataProcUPP);
}

GLPaneTask::PromiseRecord GLPaneTask::MakePromiseRecord() {
  PromiseRecord r{};
  auto put32 = [&r](std::size_t at, UInt32 v) {
    for (int i = 0; i < 4; ++i) r[at + std::size_t(i)] = static_cast<UInt8>(v >> (24 - 8 * i));
  };
  put32(0, kJPEGFlavor);  // file type
  put32(4, 0);            // creator
  r[8] = r[9] = 0;        // Finder flags
  put32(10, kJPEGFlavor);  // the flavour that names the file
  return r;
}

void GLPaneTask::AddFlavors(DragReference drag) {
  mPane->FillDataStruct(mItemData);
  Rect unused{};
  mRendering = mPane->DoQDInstructions(unused, false);
  const PromiseRecord promise = MakePromiseRecord();
  if (AddDragItemFlavor(drag, kItemRef, flavorTypePromiseHFS, promise.data(),
                        static_cast<Size>(promise.size()), 0) == noErr) {
    AddDragItemFlavor(drag, kItemRef, kJPEGFlavor, nullptr, 0, 0);
  }
  SetDragSendProc(drag, sDragSendDataProcUPP, mRendering);
}

void GLPaneTask::MakeDragRegion(DragReference drag, RgnHandle dragRegion) {
  const Rect bounds = graphs::AddFrameOutline(
      *mPane, [this](Rect& r) { mPane->DoQDInstructions(r, true); }, dragRegion);
  SetDragItemBounds(drag, kItemRef, &bounds);
  if (mImage) SetDragImage(drag, mImage, nullptr, mImageOffset, kDragDarkTranslucency);
}

OSErr GLPaneTask::SendDataProc(FlavorType type, void* refCon, ItemReference item, DragRef drag) {
  if (type != kJPEGFlavor) return badDragFlavorErr;
  auto* rendering = static_cast<GWorldPtr>(refCon);

  // Only a drop on a folder gets a file; any other drop gets no data.
  AEDesc location;
  AEInitializeDesc(&location);
  if (GetDropLocation(drag, &location) != noErr) return noErr;
  const std::optional<std::filesystem::path> folder = graphs::DropFolderPath(location);
  AEDisposeDesc(&location);
  if (!folder) return noErr;

  graphs::CreatedFile file;
  if (CreateTemporaryFile(*folder, &file) != noErr) return badDragFlavorErr;
  // A file whose image could not be written is no export: it is taken away, not announced.
  if (QTGraphImp_ExportGWorldToFile(rendering, file.Stream(), kQTFileTypeJPEG) != noErr ||
      !file.Close()) {
    file.Remove();
    return badDragFlavorErr;
  }
  const std::string url = toolbox::drag::FileURLFromPath(file.Path().string());
  if (SetDragItemFlavorData(drag, item, kJPEGFlavor, url.data(), static_cast<Size>(url.size()),
                            0) != noErr) {
    file.Remove();
    return badDragFlavorErr;
  }
  return noErr;
}
