/*
 * Keeps the desktop's drop settings in one static state: a folder path that tests may set, and a
 * receiver that may replace the standard one. From these it builds the drop location and the drop
 * handling for a release on the desktop. DesktopReceiveDrag runs the installed receiver when there
 * is one, and StandardDesktopReceive otherwise. The standard receiver only asks each item's
 * promised flavour for its data size, which is what makes the sender's send proc run. File URLs
 * are built and parsed with the DragFileURL helpers. The Trash check compares a location's decoded
 * path with the Trash in the user's data folder.
 */
#include "toolbox/drag/DragDesktop.h"

#include <glib.h>

#include <cstdlib>
#include <optional>

#include "toolbox/drag/DragFileURL.h"

namespace toolbox::drag {
namespace {

struct DesktopState {
  std::string folderOverride;
  DesktopReceiver receiver;
};

DesktopState& State() {
  static DesktopState s;
  return s;
}

// Reads the four bytes most significant first, so the promised flavour type decodes the same on
// any host byte order.
UInt32 BigEndian32(const UInt8* p) {
  return (UInt32(p[0]) << 24) | (UInt32(p[1]) << 16) | (UInt32(p[2]) << 8) | UInt32(p[3]);
}

}  // namespace

std::string DesktopFolderPath() {
  if (!State().folderOverride.empty()) return State().folderOverride;
  // g_get_user_special_dir may give null when no desktop directory is known. Then $HOME/Desktop is
  // used, or "/Desktop" when HOME is unset too.
  if (const char* dir = g_get_user_special_dir(G_USER_DIRECTORY_DESKTOP)) return dir;
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/Desktop";
}

std::string TrashFolderPath() { return std::string(g_get_user_data_dir()) + "/Trash"; }

bool IsTrashDropLocation(const AEDesc* location) {
  if (!location || location->descriptorType != typeFileURL) return false;
  std::string url(std::size_t(AEGetDescDataSize(location)), '\0');
  if (AEGetDescData(location, url.data(), Size(url.size())) != noErr) return false;
  std::optional<std::string> path = PathFromFileURL(url);
  if (!path) return false;
  while (path->size() > 1 && path->back() == '/') path->pop_back();
  const std::string trash = TrashFolderPath();
  return *path == trash || *path == trash + "/files";
}

void SetDesktopFolderPath(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  State().folderOverride = p;
}

OSErr MakeDesktopDropLocation(AEDesc* location) {
  if (!location) return paramErr;
  // The closing slash marks the location as a folder.
  const std::string url = FileURLFromPath(DesktopFolderPath() + "/");
  return AECreateDesc(typeFileURL, url.data(), Size(url.size()), location);
}

void SetDesktopReceiver(DesktopReceiver receiver) { State().receiver = std::move(receiver); }

OSErr DesktopReceiveDrag(DragRef drag) {
  if (State().receiver) {
    // Copied before the call, so the function object being run is not destroyed if it calls
    // SetDesktopReceiver.
    const DesktopReceiver receiver = State().receiver;  // may replace itself while it runs
    return receiver(drag);
  }
  return StandardDesktopReceive(drag);
}

OSErr StandardDesktopReceive(DragRef drag) {
  UInt16 count = 0;
  if (OSErr err = CountDragItems(drag, &count)) return err;
  bool took = false;
  for (UInt16 i = 1; i <= count; ++i) {
    DragItemRef ref = 0;
    if (GetDragItemReferenceNumber(drag, i, &ref) != noErr) continue;
    // The promise record: file type, creator, Finder flags, then the promised flavour.
    UInt8 promise[14] = {};
    Size size = sizeof promise;
    // A record shorter than 14 bytes cannot hold the promised type at offset 10, so its item is
    // skipped.
    if (GetFlavorData(drag, ref, flavorTypePromiseHFS, promise, &size, 0) != noErr ||
        size < Size(sizeof promise))
      continue;
    const FlavorType promised = BigEndian32(promise + 10);
    Size dataSize = 0;
    // Asking for the size fulfils the promise through the sender's send proc. One item that
    // succeeds is enough for the whole drop to count as taken.
    if (GetFlavorDataSize(drag, ref, promised, &dataSize) == noErr) took = true;
  }
  return took ? noErr : dragNotAcceptedErr;
}

void ResetDesktop() {
  State().folderOverride.clear();
  State().receiver = nullptr;
}

}  // namespace toolbox::drag
