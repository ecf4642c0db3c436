/*
 * Turns files the host reports as dropped into drags for the window under the mouse. Each reported
 * path is queued, and a zero-delay event-loop timer is started if none is pending. When the timer
 * fires, the whole queue becomes one drop at the mouse position of that moment.
 * DeliverHostFileDrop builds the drag and marks it as tracking and from another program. It then
 * drops it with DropDragAt, clears any hilite a handler left, disposes of the drag, and presents
 * the screen.
 */
#include "toolbox/drag/DragHostDrop.h"

#include <deque>

#include "toolbox/drag/DragFileURL.h"
#include "toolbox/drag/DragRecord.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/host/HostEventBridge.h"
#include "toolbox/windows/WindowScreen.h"

namespace toolbox::drag {
namespace {

HostFileFlavorMaker& Maker() {
  static HostFileFlavorMaker maker;
  return maker;
}

struct PendingDrops {
  std::deque<std::string> paths;
  EventLoopTimerRef timer = nullptr;
};

PendingDrops& Pending() {
  static PendingDrops p;
  return p;
}

void DeliverPending(EventLoopTimerRef timer, void*) {
  PendingDrops& p = Pending();
  // Only the pending timer is removed and forgotten, so the next reported path installs a new one.
  if (p.timer == timer) {
    RemoveEventLoopTimer(timer);
    p.timer = nullptr;
  }
  // Copied and cleared before delivery, so paths reported while handlers run start a new drop.
  std::vector<std::string> paths(p.paths.begin(), p.paths.end());
  p.paths.clear();
  if (paths.empty()) return;
  Point where;
  GetGlobalMouse(&where);
  DeliverHostFileDrop(paths, where);
}

}  // namespace

void SetHostFileFlavorMaker(HostFileFlavorMaker maker) { Maker() = std::move(maker); }

OSErr DeliverHostFileDrop(const std::vector<std::string>& paths, Point global) {
  if (paths.empty()) return paramErr;
  if (TrackingDrag()) return paramErr;  // a drag of our own is under way
  DragRef drag = nullptr;
  if (OSErr err = NewDrag(&drag)) return err;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    // Item references are 1, 2, … in the order of the paths.
    const DragItemRef ref = DragItemRef(i + 1);
    if (Maker()) {
      if (std::optional<std::vector<UInt8>> hfs = Maker()(paths[i]))
        AddDragItemFlavor(drag, ref, flavorTypeHFS, hfs->data(), Size(hfs->size()), 0);
    }
    const std::string url = FileURLFromPath(paths[i]);
    AddDragItemFlavor(drag, ref, kDragFlavorTypeFileURL, url.data(), Size(url.size()), 0);
    // Rect fields run top, left, bottom, right: a 32-pixel square centred on the drop point.
    const Rect bounds{SInt16(global.v - 16), SInt16(global.h - 16), SInt16(global.v + 16),
                      SInt16(global.h + 16)};
    SetDragItemBounds(drag, ref, &bounds);
  }
  drag->fromOtherProgram = true;
  // While tracking is set, a handler's DisposeDrag gets paramErr. The flag is cleared just before
  // the drag is disposed of here.
  drag->tracking = true;
  drag->origin = global;
  drag->mouse = global;
  drag->modifiers = drag->downModifiers = drag->upModifiers = SInt16(GetCurrentKeyModifiers());
  const OSErr err = DropDragAt(drag, global);
  RemoveHilite(drag);
  drag->tracking = false;
  DisposeDrag(drag);
  toolbox::windows::PresentScreen();
  return err;
}

void ConnectHostFileDrops(toolbox::host::HostEventBridge& bridge) {
  bridge.onFileDropped = [](const std::string& path) {
    PendingDrops& p = Pending();
    p.paths.push_back(path);
    if (!p.timer)
      InstallEventLoopTimer(GetMainEventLoop(), 0, 0, &DeliverPending, nullptr, &p.timer);
  };
}

}  // namespace toolbox::drag
