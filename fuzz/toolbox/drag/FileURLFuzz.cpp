// File URLs and dropped flavours from other programs: URL texts read as paths (and a path
// read back from the URL made of it), drop locations of any descriptor type, drags with
// flavours of the fuzzer's making received by the desktop and read by a window, and host
// file drops delivered onto a window.
//
// Input: a mode byte, then the bytes of that mode.
//   0  a URL text            1  a path made into a URL and read back
//   2  a drop location: descriptor type (4 bytes) and data
//   3  a drag: items of [item byte][flavour type, 4 bytes][length byte][data]
//   4  host file drop: paths separated by newlines, dropped at a point (4 bytes first)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphs/DropFolderFile.h"
#include "toolbox/appleevents/AEDataModel.h"
#include "toolbox/drag/Drag.h"
#include "toolbox/drag/DragDesktop.h"
#include "toolbox/drag/DragFileURL.h"
#include "toolbox/drag/DragHostDrop.h"
#include "toolbox/osa/Finder.h"
#include "toolbox/windows/MacWindows.h"
#include "toolbox/windows/WindowScreen.h"

namespace {

using namespace toolbox::drag;

void Check(bool ok) {
  if (!ok) std::abort();
}

UInt32 BigEndian32(const uint8_t* p) {
  return (UInt32(p[0]) << 24) | (UInt32(p[1]) << 16) | (UInt32(p[2]) << 8) | UInt32(p[3]);
}

void ReadLocation(DescType type, const std::string& bytes) {
  AEDesc desc;
  AEInitializeDesc(&desc);
  if (AECreateDesc(type, bytes.data(), Size(bytes.size()), &desc) != noErr) return;
  graphs::DropFolderPath(desc);
  IsTrashDropLocation(&desc);
  std::string path;
  if (toolbox::osa::FinderItemPath(desc, &path)) Check(!path.empty() && path[0] == '/');
  AEDisposeDesc(&desc);
}

void ReadURL(const std::string& url) {
  if (std::optional<std::string> path = PathFromFileURL(url)) {
    // The URL made of a path that came from a URL names that path again; no path read
    // from a URL holds a NUL, which would cut it short.
    Check(path->find('\0') == std::string::npos);
    Check(PathFromFileURL(FileURLFromPath(*path)) == path);
  }
  ReadLocation(typeFileURL, url);
}

// Reads every flavour of every item, as a receiving window does.
OSErr ReadEverything(WindowRef, void*, DragRef drag) {
  UInt16 items = 0;
  CountDragItems(drag, &items);
  for (UInt16 i = 1; i <= items; ++i) {
    DragItemRef item = 0;
    if (GetDragItemReferenceNumber(drag, i, &item) != noErr) continue;
    UInt16 flavours = 0;
    CountDragItemFlavors(drag, item, &flavours);
    for (UInt16 k = 1; k <= flavours; ++k) {
      FlavorType type = 0;
      if (GetFlavorType(drag, item, k, &type) != noErr) continue;
      Size size = 0;
      if (GetFlavorDataSize(drag, item, type, &size) != noErr || size < 0) continue;
      std::string data(std::size_t(size), '\0');
      GetFlavorData(drag, item, type, data.data(), &size, 0);
      // A short read at an offset, as a reader of a record's head does.
      char head[8];
      Size headSize = sizeof head;
      GetFlavorData(drag, item, type, head, &headSize, 2);
      if (type == kDragFlavorTypeFileURL) ReadURL(data);
    }
  }
  return noErr;
}

WindowRef TheWindow() {
  static WindowRef window = [] {
    Rect bounds{40, 0, 440, 640};
    WindowRef w = nullptr;
    if (CreateNewWindow(kDocumentWindowClass, 0, &bounds, &w) != noErr) std::abort();
    ShowWindow(w);
    InstallReceiveHandler(&ReadEverything, w, nullptr);
    return w;
  }();
  return window;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 4096) return 0;
  TheWindow();
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 5) {
    case 0:
      ReadURL(bytes);
      break;
    case 1: {
      if (bytes.empty() || bytes[0] != '/') break;  // URLs are made of absolute paths
      if (std::optional<std::string> back = PathFromFileURL(FileURLFromPath(bytes)))
        Check(*back == bytes);
      break;
    }
    case 2:
      if (bytes.size() >= 4)
        ReadLocation(BigEndian32(data + 1), bytes.substr(4));
      break;
    case 3: {
      DragRef drag = nullptr;
      if (NewDrag(&drag) != noErr) break;
      size_t at = 1;
      while (at + 6 <= size) {
        const DragItemRef item = data[at];
        const FlavorType type = BigEndian32(data + at + 1);
        size_t length = data[at + 5];
        at += 6;
        if (length > size - at) length = size - at;
        AddDragItemFlavor(drag, item, type, data + at, Size(length), 0);
        at += length;
      }
      StandardDesktopReceive(drag);
      ReadEverything(nullptr, nullptr, drag);
      DisposeDrag(drag);
      break;
    }
    case 4: {
      if (bytes.size() < 4) break;
      const Point where{SInt16((data[1] << 8) | data[2]), SInt16((data[3] << 8) | data[4])};
      std::vector<std::string> paths;
      std::string rest = bytes.substr(4);
      for (size_t start = 0; start <= rest.size();) {
        const size_t end = rest.find('\n', start);
        paths.push_back(rest.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
      }
      DeliverHostFileDrop(paths, where);
      break;
    }
  }
  return 0;
}
