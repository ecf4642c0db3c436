// A drag of the program's own that the pointer takes out of the host's window: its first
// item is offered to the desktop's other programs, a picture ('PICT') as PNG data and a
// promised file ('phfs') as a file written where the drop names a folder, through the host.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "toolbox/appleevents/AEDataModel.h"
#include "toolbox/drag/Drag.h"
#include "toolbox/drag/DragDesktop.h"
#include "toolbox/drag/DragFileURL.h"
#include "toolbox/drag/DragRecord.h"
#include "toolbox/events/Events.h"
#include "toolbox/host/Host.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPictures.h"
#include "toolbox/quickdraw/QDPng.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDShapes.h"

namespace toolbox::drag {
namespace {

constexpr FlavorType kPictureType = FourCC("PICT");

// The picture flavour drawn on white at its own size, as PNG bytes.
bool PictureAsPNG(DragRef drag, DragItemRef ref, std::string* png) {
  Size size = 0;
  if (GetFlavorDataSize(drag, ref, kPictureType, &size) != noErr || size <= 0) return false;
  Handle h = NewHandle(size);
  if (!h) return false;
  bool ok = false;
  if (GetFlavorData(drag, ref, kPictureType, *h, &size, 0) == noErr) {
    PicHandle picture = reinterpret_cast<PicHandle>(h);
    Rect frame{};
    QDGetPictureBounds(picture, &frame);
    const Rect bounds{0, 0, static_cast<SInt16>(frame.bottom - frame.top),
                      static_cast<SInt16>(frame.right - frame.left)};
    GWorldPtr world = nullptr;
    if (bounds.right > 0 && bounds.bottom > 0 &&
        NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) == noErr && world) {
      CGrafPtr savedPort = nullptr;
      GDHandle savedDevice = nullptr;
      GetGWorld(&savedPort, &savedDevice);
      SetGWorld(world, nullptr);
      ForeColor(blackColor);
      BackColor(whiteColor);
      EraseRect(&bounds);
      DrawPicture(picture, &bounds);
      SetGWorld(savedPort, savedDevice);
      PixMapHandle pm = GetGWorldPixMap(world);
      std::vector<std::uint8_t> bytes;
      ok = quickdraw::EncodePNG(GetPixBaseAddr(pm), GetPixRowBytes(pm), bounds.right,
                                bounds.bottom, bytes);
      if (ok) png->assign(bytes.begin(), bytes.end());
      DisposeGWorld(world);
    }
  }
  DisposeHandle(h);
  return ok;
}

// The name a promised file is suggested under; the sender names the file it writes.
std::string SuggestedName(OSType fileType) {
  if (fileType == FourCC("JPEG")) return "Untitled.jpg";
  if (fileType == FourCC("PNGf")) return "Untitled.png";
  return "Untitled";
}

host::DesktopDragOffer OfferOf(DragRef drag) {
  host::DesktopDragOffer offer;
  DragItemRef ref = 0;
  if (GetDragItemReferenceNumber(drag, 1, &ref) != noErr) return offer;
  UInt8 promise[14] = {};
  Size size = sizeof promise;
  if (GetFlavorData(drag, ref, flavorTypePromiseHFS, promise, &size, 0) == noErr &&
      size >= Size(sizeof promise)) {
    const OSType fileType = (OSType(promise[0]) << 24) | (OSType(promise[1]) << 16) |
                            (OSType(promise[2]) << 8) | promise[3];
    offer.saveName = SuggestedName(fileType);
    // The folder of the drop becomes the drag's drop location and the promise is asked
    // for, as a drop on the desktop does: the sender writes the file there, by its own
    // never-overwriting names.
    offer.save = [drag](const std::string& folder) {
      AEDisposeDesc(&drag->dropLocation);
      const std::string url = FileURLFromPath(folder == "/" ? folder : folder + "/");
      if (AECreateDesc(typeFileURL, url.data(), Size(url.size()), &drag->dropLocation) != noErr)
        return false;
      drag->seenFromOutside = true;
      const OSErr err = StandardDesktopReceive(drag);
      drag->seenFromOutside = false;
      return err == noErr;
    };
  }
  std::string png;
  if (PictureAsPNG(drag, ref, &png)) offer.data.push_back({"image/png", std::move(png)});
  return offer;
}

// The release went to the desktop's drag; the host hands it back to the window.
void AwaitRelease() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (StillDown() && std::chrono::steady_clock::now() < until) {}
  EventRecord up;
  GetNextEvent(mUpMask, &up);
}

}  // namespace

std::optional<OSErr> CarryDragOutside(DragRef drag) {
  host::Host* h = host::ActiveHost();
  if (!h || !h->PointerOutsideWindow()) return std::nullopt;
  const host::DesktopDragOffer offer = OfferOf(drag);
  if (offer.Empty()) return std::nullopt;  // nothing another program could take
  // The drag leaves the program's windows.
  MoveDragTo(drag, Point{-32768, -32768});
  const host::DesktopDragResult result = h->DragOnDesktop(offer);
  switch (result.end) {
    case host::DesktopDragEnd::Unsupported:
    case host::DesktopDragEnd::ReleasedInside:  // the window gets the release: dropped there
      return std::nullopt;
    case host::DesktopDragEnd::Dropped:
      AwaitRelease();
      return noErr;
    default:
      AwaitRelease();
      return userCanceledErr;
  }
}

}  // namespace toolbox::drag
