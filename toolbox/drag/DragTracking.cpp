// Following a drag: the tracking and receive handlers of the windows, the nested loop that
// reads the mouse while the button is down, the attributes the drag gains on its way, and
// the drop on a window, the desktop or nowhere.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "toolbox/drag/Drag.h"
#include "toolbox/drag/DragDesktop.h"
#include "toolbox/drag/DragRecord.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QDRegions.h"
#include "toolbox/windows/WindowScreen.h"

namespace toolbox::drag {
namespace {

struct TrackingEntry {
  DragTrackingHandlerUPP proc;
  WindowRef window;  // null: every window
  void* refCon;
};
struct ReceiveEntry {
  DragReceiveHandlerUPP proc;
  WindowRef window;
  void* refCon;
};

std::vector<TrackingEntry>& TrackingHandlers() {
  static std::vector<TrackingEntry> handlers;
  return handlers;
}
std::vector<ReceiveEntry>& ReceiveHandlers() {
  static std::vector<ReceiveEntry> handlers;
  return handlers;
}

DragRef& CurrentTrackingDrag() {
  static DragRef drag = nullptr;
  return drag;
}

// The window's own handlers first, then those of every window, each in installation order.
template <typename Entry>
std::vector<Entry> HandlersFor(const std::vector<Entry>& all, WindowRef window) {
  std::vector<Entry> out;
  if (!window) return out;
  for (const Entry& e : all)
    if (e.window == window) out.push_back(e);
  for (const Entry& e : all)
    if (!e.window) out.push_back(e);
  return out;
}

std::vector<HandlerKey> TrackingKeysFor(WindowRef window) {
  std::vector<HandlerKey> keys;
  for (const TrackingEntry& e : HandlersFor(TrackingHandlers(), window)) {
    const HandlerKey k{e.proc, e.refCon};
    if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
  }
  return keys;
}

bool StillInstalled(const HandlerKey& k) {
  for (const TrackingEntry& e : TrackingHandlers())
    if (e.proc == k.proc && e.refCon == k.refCon) return true;
  return false;
}

bool Contains(const std::vector<HandlerKey>& keys, const HandlerKey& k) {
  return std::find(keys.begin(), keys.end(), k) != keys.end();
}

// A handler removed during the drag (by another handler) is not called again.
void Send(DragRef drag, const HandlerKey& k, DragTrackingMessage message, WindowRef window) {
  if (StillInstalled(k)) k.proc(message, window, k.refCon, drag);
}

// The window a global point shows: any part of a visible window counts, the menu bar none.
WindowRef WindowUnder(Point global) {
  WindowRef w = nullptr;
  const WindowPartCode part = FindWindow(global, &w);
  if (part == inMenuBar || !w || !IsWindowVisible(w)) return nullptr;
  return w;
}

void UpdateAttributes(DragRef drag, WindowRef under) {
  // A drag from another program has left its window to come here.
  DragAttributes a = drag->attributes & kDragHasLeftSenderWindow;
  if (drag->fromOtherProgram) {
    a |= kDragHasLeftSenderWindow;
  } else {
    if (under) a |= kDragInsideSenderApplication;
    if (under && under == drag->senderWindow) a |= kDragInsideSenderWindow;
    else a |= kDragHasLeftSenderWindow;
  }
  drag->attributes = a;
}

// One look at the mouse during the drag: true and the position while the button is down;
// false and the release point (the mouse-up event's) once it is up.
bool StillPressed(Point* where) {
  if (StillDown()) {
    GetGlobalMouse(where);
    return true;
  }
  EventRecord ev;
  if (GetNextEvent(mUpMask, &ev)) *where = ev.where;
  return false;
}

}  // namespace

DragRef TrackingDrag() { return CurrentTrackingDrag(); }

void MoveDragTo(DragRef drag, Point global) {
  drag->mouse = global;
  WindowRef under = WindowUnder(global);
  UpdateAttributes(drag, under);
  WindowRef from = drag->currentWindow;
  if (from && !IsValidWindowPtr(from)) {  // disposed of under the drag
    drag->currentWindow = from = nullptr;
    drag->enteredHandlers.clear();
  }
  if (under != from) {
    const std::vector<HandlerKey> next = TrackingKeysFor(under);
    const std::vector<HandlerKey> entered = drag->enteredHandlers;
    if (from) {
      for (const HandlerKey& k : entered) Send(drag, k, kDragTrackingLeaveWindow, from);
      for (const HandlerKey& k : entered)
        if (!Contains(next, k)) Send(drag, k, kDragTrackingLeaveHandler, from);
    }
    drag->currentWindow = under;
    drag->enteredHandlers = next;
    if (under) {
      for (const HandlerKey& k : next)
        if (!Contains(entered, k) || !from) Send(drag, k, kDragTrackingEnterHandler, under);
      for (const HandlerKey& k : next) Send(drag, k, kDragTrackingEnterWindow, under);
    }
  }
  if (drag->currentWindow) {
    const std::vector<HandlerKey> entered = drag->enteredHandlers;
    for (const HandlerKey& k : entered)
      Send(drag, k, kDragTrackingInWindow, drag->currentWindow);
  }
}

OSErr DropDragAt(DragRef drag, Point global) {
  MoveDragTo(drag, global);
  AEDisposeDesc(&drag->dropLocation);
  WindowRef w = drag->currentWindow;
  if (w) {
    // The window is left before its receivers run (their hilite is gone when they draw),
    // and the handlers are left once the drop is over.
    const std::vector<HandlerKey> entered = drag->enteredHandlers;
    for (const HandlerKey& k : entered) Send(drag, k, kDragTrackingLeaveWindow, w);
    bool accepted = false;
    for (const ReceiveEntry& e : HandlersFor(ReceiveHandlers(), w)) {
      const bool installed = std::any_of(
          ReceiveHandlers().begin(), ReceiveHandlers().end(), [&](const ReceiveEntry& r) {
            return r.proc == e.proc && r.window == e.window && r.refCon == e.refCon;
          });
      if (!installed || !IsValidWindowPtr(w)) continue;
      if (e.proc(w, e.refCon, drag) == noErr) {
        accepted = true;
        break;
      }
    }
    for (const HandlerKey& k : entered) Send(drag, k, kDragTrackingLeaveHandler, w);
    drag->enteredHandlers.clear();
    drag->currentWindow = nullptr;
    return accepted ? noErr : dragNotAcceptedErr;
  }
  // Over no window: the menu bar takes nothing; the desktop acts for the desktop's file
  // manager, which sees the drag as another program does.
  WindowRef none = nullptr;
  if (FindWindow(global, &none) == inMenuBar || drag->fromOtherProgram) return userCanceledErr;
  MakeDesktopDropLocation(&drag->dropLocation);
  drag->seenFromOutside = true;
  const OSErr err = DesktopReceiveDrag(drag);
  drag->seenFromOutside = false;
  return err == noErr ? noErr : userCanceledErr;
}

int TrackingHandlerCount(WindowRef window) {
  return int(std::count_if(TrackingHandlers().begin(), TrackingHandlers().end(),
                           [&](const TrackingEntry& e) { return window && e.window == window; }));
}

int ReceiveHandlerCount(WindowRef window) {
  return int(std::count_if(ReceiveHandlers().begin(), ReceiveHandlers().end(),
                           [&](const ReceiveEntry& e) { return window && e.window == window; }));
}

void ResetDragManager() {
  TrackingHandlers().clear();
  ReceiveHandlers().clear();
  CurrentTrackingDrag() = nullptr;
  ResetDesktop();
  DisposeAllDrags();
}

}  // namespace toolbox::drag

using namespace toolbox::drag;

OSErr InstallTrackingHandler(DragTrackingHandlerUPP proc, WindowRef window, void* refCon) {
  if (!proc) return paramErr;
  auto& all = TrackingHandlers();
  for (const TrackingEntry& e : all)
    if (e.proc == proc && e.window == window) return duplicateHandlerErr;
  all.push_back({proc, window, refCon});
  return noErr;
}

OSErr RemoveTrackingHandler(DragTrackingHandlerUPP proc, WindowRef window) {
  auto& all = TrackingHandlers();
  auto it = std::find_if(all.begin(), all.end(), [&](const TrackingEntry& e) {
    return e.proc == proc && e.window == window;
  });
  if (it == all.end()) return handlerNotFoundErr;
  all.erase(it);
  return noErr;
}

OSErr InstallReceiveHandler(DragReceiveHandlerUPP proc, WindowRef window, void* refCon) {
  if (!proc) return paramErr;
  auto& all = ReceiveHandlers();
  for (const ReceiveEntry& e : all)
    if (e.proc == proc && e.window == window) return duplicateHandlerErr;
  all.push_back({proc, window, refCon});
  return noErr;
}

OSErr RemoveReceiveHandler(DragReceiveHandlerUPP proc, WindowRef window) {
  auto& all = ReceiveHandlers();
  auto it = std::find_if(all.begin(), all.end(), [&](const ReceiveEntry& e) {
    return e.proc == proc && e.window == window;
  });
  if (it == all.end()) return handlerNotFoundErr;
  all.erase(it);
  return noErr;
}

OSErr TrackDrag(DragRef drag, const EventRecord* event, RgnHandle dragRgn) {
  if (!IsLiveDrag(drag)) return badDragRefErr;
  if (!event) return paramErr;
  if (CurrentTrackingDrag()) return paramErr;  // one drag at a time
  CurrentTrackingDrag() = drag;
  drag->tracking = true;
  drag->fromOtherProgram = false;
  drag->origin = event->where;
  drag->mouse = event->where;
  drag->downModifiers = SInt16(event->modifiers);
  drag->modifiers = SInt16(GetCurrentKeyModifiers());
  drag->attributes = 0;
  drag->senderWindow = WindowUnder(event->where);
  if (!drag->dragRgn) drag->dragRgn = NewRgn();
  if (dragRgn) CopyRgn(dragRgn, drag->dragRgn);
  else SetEmptyRgn(drag->dragRgn);

  ShowDragFeedback(drag);
  MoveDragTo(drag, event->where);
  toolbox::windows::PresentScreen();
  Point p = event->where;
  std::optional<OSErr> outside;  // the drag went on outside the host's window
  while (StillPressed(&p)) {
    drag->modifiers = SInt16(GetCurrentKeyModifiers());
    if ((outside = CarryDragOutside(drag))) break;
    const Point before = drag->mouse;
    // Held still, the next pass waits for the mouse, unless a window the drag is over
    // (one that scrolls while the mouse rests at its edge) asks for the next frame.
    if (before.h == p.h && before.v == p.v)
      toolbox::events::SetTrackingPassDeadline(toolbox::events::kTrackUntilInput);
    MoveDragTo(drag, p);
    // A pass that moved nothing leaves the screen to the pass's own showing, once a frame.
    if (before.h != p.h || before.v != p.v) toolbox::windows::PresentScreen();
  }
  drag->modifiers = SInt16(GetCurrentKeyModifiers());
  drag->upModifiers = drag->modifiers;
  HideDragFeedback(drag);
  // A drag ended by a quit drops nowhere; one released outside the window has ended on the
  // desktop already.
  const OSErr err = toolbox::events::IsQuitRequested() ? OSErr(userCanceledErr)
                    : outside                          ? *outside
                                                       : DropDragAt(drag, p);
  RemoveHilite(drag);
  drag->tracking = false;
  CurrentTrackingDrag() = nullptr;
  toolbox::windows::PresentScreen();
  return err;
}

Boolean WaitMouseMoved(Point initial) {
  while (StillDown()) {
    Point p;
    GetGlobalMouse(&p);
    if (std::abs(p.h - initial.h) > kDragSlop || std::abs(p.v - initial.v) > kDragSlop)
      return true;
  }
  return false;
}
