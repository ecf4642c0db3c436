// Drops onto Data Browsers: one Drag Manager tracking handler and one receive handler per
// window that holds browsers. While a drag moves over a browser the handler asks the
// browser's accept-drag callback about the item under the mouse (or the browser as a whole),
// shows where the drop would go — the item drawn as the drop target, or the drag hilite
// round the whole browser — and scrolls the list while the mouse rests near its top or
// bottom edge. The receive handler gives the drop to the receive-drag callback of what was
// shown.
#include <unordered_map>

#include "toolbox/controls/DataBrowserState.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace toolbox::controls::db {
namespace {

// Auto-scrolling: the band along the content's top and bottom edges, how long the mouse
// rests there before the first step, and the ticks between steps.
constexpr SInt16 kAutoScrollBand = 10;
constexpr UInt32 kAutoScrollDelayTicks = 10;
constexpr UInt32 kAutoScrollRepeatTicks = 4;

enum class Target { kNone, kItem, kBrowser };

// What a position of the drag would drop on.
struct Decision {
  ControlRef browser = nullptr;
  Target target = Target::kNone;
  DataBrowserItemID item = kDataBrowserNoItem;
  // An item taken by its custom cell's own accept-drag callback.
  bool custom = false;
  DataBrowserPropertyID property = kDataBrowserItemNoProperty;
  DataBrowserDragFlags flags = 0;
};

struct WindowDrop {
  DragRef drag = nullptr;
  // The browser and item under the mouse when the callbacks were last asked.
  bool asked = false;
  ControlRef overBrowser = nullptr;
  DataBrowserItemID overItem = kDataBrowserNoItem;
  Decision shown;    // what the feedback shows now
  bool framed = false;
  // Auto-scrolling: the edge band the mouse is in (-1 top, 1 bottom, 0 none) and since when.
  int band = 0;
  UInt32 bandSince = 0;
  UInt32 lastStep = 0;
  // The decision of the last position, kept from the leave message (sent just before the
  // receive handlers run) for the receive.
  Decision pending;
  bool hasPending = false;
};

std::unordered_map<WindowRef, WindowDrop>& Drops() {
  static std::unordered_map<WindowRef, WindowDrop> drops;
  return drops;
}

class PortOf {
 public:
  explicit PortOf(WindowRef w) {
    GetPort(&saved_);
    SetPortWindowPort(w);
  }
  ~PortOf() { SetPort(saved_); }
  PortOf(const PortOf&) = delete;
  PortOf& operator=(const PortOf&) = delete;

 private:
  GrafPtr saved_ = nullptr;
};

Point LocalMouse(WindowRef w, DragRef drag) {
  Point p{0, 0};
  GetDragMouse(drag, &p, nullptr);
  PortOf port(w);
  GlobalToLocal(&p);
  return p;
}

// A browser that can take a drop at the point: shown, enabled, and active — or in a window
// that is not the active one (its controls are dimmed, yet drags from the front window may
// drop there).
Browser* BrowserAt(WindowRef w, Point local) {
  ControlRef c = FindControlUnderMouse(local, w, nullptr);
  Browser* b = c ? BrowserOf(c) : nullptr;
  if (!b || !IsControlVisible(c) || !IsControlEnabled(c)) return nullptr;
  if (!IsControlActive(c) && IsWindowActive(w)) return nullptr;
  Rect bounds;
  GetControlBounds(c, &bounds);
  if (!PtInRect(local, &bounds)) return nullptr;
  return b;
}

Decision Decide(Browser& b, DragRef drag, DataBrowserItemID item, DataBrowserPropertyID property,
                DataBrowserPropertyType type, const Rect& cell) {
  Decision d;
  d.browser = b.control;
  const DataBrowserAcceptDragUPP accept = b.callbacks.u.acceptDragCallback;
  if (!accept) return d;
  ControlRef c = b.control;
  if (item != kDataBrowserNoItem) {
    // An item is a drop target when it holds items, or when its custom cell takes the drag.
    DataBrowserDragFlags flags = 0;
    if (type == kDataBrowserCustomType && b.custom.u.acceptDragCallback)
      flags = b.custom.u.acceptDragCallback(c, item, property, &cell, drag);
    const bool custom = flags != 0;
    if ((custom || IsContainer(b, item)) && accept(c, drag, item)) {
      d.target = Target::kItem;
      d.item = item;
      d.custom = custom;
      d.property = property;
      d.flags = flags;
      return d;
    }
  }
  if (BrowserOf(c) && accept(c, drag, kDataBrowserNoItem)) d.target = Target::kBrowser;
  return d;
}

Decision DecideAt(WindowRef w, DragRef drag, Point local) {
  Browser* b = BrowserAt(w, local);
  if (!b) return Decision{};
  DataBrowserPropertyID property = 0;
  DataBrowserPropertyType type = 0;
  Rect cell{};
  const DataBrowserItemID item = ItemAtPoint(*b, local, &property, &type, &cell);
  return Decide(*b, drag, item, property, type, cell);
}

void ClearFeedback(WindowRef w, WindowDrop& s) {
  if (s.shown.target == Target::kItem) {
    if (Browser* b = BrowserOf(s.shown.browser)) {
      b->dropItem = kDataBrowserNoItem;
      Redraw(*b);
    }
  }
  if (s.framed && s.drag) {
    PortOf port(w);
    HideDragHilite(s.drag);
  }
  s.framed = false;
  s.shown = Decision{};
}

void ShowFeedback(WindowRef w, WindowDrop& s, const Decision& d, DragRef drag) {
  const bool same = d.browser == s.shown.browser && d.target == s.shown.target &&
                    d.item == s.shown.item;
  if (same) return;
  ClearFeedback(w, s);
  s.shown = d;
  s.drag = drag;
  Browser* b = BrowserOf(d.browser);
  if (!b) return;
  if (d.target == Target::kItem) {
    b->dropItem = d.item;
    Redraw(*b);
  } else if (d.target == Target::kBrowser) {
    Rect bounds;
    GetControlBounds(d.browser, &bounds);
    RgnHandle rgn = NewRgn();
    RectRgn(rgn, &bounds);
    PortOf port(w);
    s.framed = ShowDragHilite(drag, rgn, true) == noErr;
    DisposeRgn(rgn);
  }
}

// Scrolls the browser under the mouse while the mouse rests in the band along the top or the
// bottom of its content; answers whether it scrolled.
bool AutoScroll(WindowDrop& s, Browser* b, Point local) {
  int band = 0;
  if (b && b->callbacks.u.acceptDragCallback) {
    const Rect content = ContentRect(*b);
    if (local.h >= content.left && local.h < content.right) {
      if (local.v >= content.top && local.v < content.top + kAutoScrollBand) band = -1;
      else if (local.v < content.bottom && local.v >= content.bottom - kAutoScrollBand) band = 1;
    }
  }
  const UInt32 now = TickCount();
  if (band != s.band) {
    s.band = band;
    s.bandSince = now;
    s.lastStep = 0;
  }
  // Resting in the band scrolls as time goes by: the drag's loop looks again next frame.
  if (band != 0) toolbox::events::SetTrackingPassDeadline(now + 1);
  if (band == 0 || now - s.bandSince < kAutoScrollDelayTicks) return false;
  if (s.lastStep != 0 && now - s.lastStep < kAutoScrollRepeatTicks) return false;
  s.lastStep = now;
  if (!ScrollRowsAt(*b, local, band)) return false;
  Redraw(*b);
  return true;
}

void Track(WindowRef w, WindowDrop& s, DragRef drag) {
  const Point local = LocalMouse(w, drag);
  Browser* b = BrowserAt(w, local);
  const bool scrolled = AutoScroll(s, b, local);
  b = BrowserAt(w, local);
  DataBrowserPropertyID property = 0;
  DataBrowserPropertyType type = 0;
  Rect cell{};
  const DataBrowserItemID item =
      b ? ItemAtPoint(*b, local, &property, &type, &cell) : kDataBrowserNoItem;
  const ControlRef control = b ? b->control : nullptr;
  // The callbacks are asked again only when the mouse reaches another item or browser.
  if (s.asked && !scrolled && control == s.overBrowser && item == s.overItem) return;
  s.asked = true;
  s.overBrowser = control;
  s.overItem = item;
  const Decision d = b ? Decide(*b, drag, item, property, type, cell) : Decision{};
  if (IsValidWindowPtr(w)) ShowFeedback(w, s, d, drag);
}

OSErr TrackingHandler(DragTrackingMessage message, WindowRef w, void*, DragRef drag) {
  switch (message) {
    case kDragTrackingEnterWindow: {
      WindowDrop& s = Drops()[w];
      ClearFeedback(w, s);
      s = WindowDrop{};
      s.drag = drag;
      break;
    }
    case kDragTrackingInWindow:
      Track(w, Drops()[w], drag);
      break;
    case kDragTrackingLeaveWindow: {
      auto it = Drops().find(w);
      if (it == Drops().end()) break;
      WindowDrop& s = it->second;
      s.pending = s.shown;
      s.hasPending = s.asked;
      ClearFeedback(w, s);
      s.asked = false;
      s.overBrowser = nullptr;
      s.band = 0;
      break;
    }
    case kDragTrackingLeaveHandler: {
      auto it = Drops().find(w);
      if (it != Drops().end()) it->second.hasPending = false;
      break;
    }
    default:
      break;
  }
  return noErr;
}

OSErr ReceiveHandler(WindowRef w, void*, DragRef drag) {
  Decision d;
  auto it = Drops().find(w);
  if (it != Drops().end() && it->second.hasPending && BrowserOf(it->second.pending.browser)) {
    d = it->second.pending;
    it->second.hasPending = false;
  } else {
    d = DecideAt(w, drag, LocalMouse(w, drag));
  }
  Browser* b = BrowserOf(d.browser);
  if (!b || d.target == Target::kNone) return dragNotAcceptedErr;
  ControlRef c = b->control;
  bool taken = false;
  if (d.target == Target::kItem && d.custom && b->custom.u.receiveDragCallback) {
    taken = b->custom.u.receiveDragCallback(c, d.item, d.property, d.flags, drag);
  } else if (b->callbacks.u.receiveDragCallback) {
    taken = b->callbacks.u.receiveDragCallback(
        c, drag, d.target == Target::kItem ? d.item : kDataBrowserNoItem);
  }
  return taken ? noErr : dragNotAcceptedErr;
}

}  // namespace

void AttachDropHandlers(WindowRef window) {
  if (!window || !IsValidWindowPtr(window)) return;
  // Already there (another browser of the window) is fine.
  InstallTrackingHandler(&TrackingHandler, window, nullptr);
  InstallReceiveHandler(&ReceiveHandler, window, nullptr);
}

void DetachDropHandlers(WindowRef window) {
  if (!window) return;
  RemoveTrackingHandler(&TrackingHandler, window);
  RemoveReceiveHandler(&ReceiveHandler, window);
  auto it = Drops().find(window);
  if (it == Drops().end()) return;
  if (it->second.framed && IsValidWindowPtr(window)) HideDragHilite(it->second.drag);
  Drops().erase(it);
}

void ForgetDropBrowser(ControlRef control) {
  for (auto& [w, s] : Drops()) {
    if (s.shown.browser == control) {
      if (s.framed) HideDragHilite(s.drag);
      s.framed = false;
      s.shown = Decision{};
    }
    if (s.overBrowser == control) {
      s.overBrowser = nullptr;
      s.asked = false;
    }
    if (s.pending.browser == control) s.hasPending = false;
  }
}

}  // namespace toolbox::controls::db
