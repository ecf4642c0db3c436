// Window records, their order on the screen, their geometry and regions, updates and
// activation, and the Carbon events a window's target receives.
#include <algorithm>
#include <cstring>

#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRects.h"
#include "toolbox/quickdraw/QDRegions.h"
#include "toolbox/windows/MacWindows.h"
#include "toolbox/windows/WindowRecord.h"
#include "toolbox/windows/WindowScreen.h"

namespace toolbox::windows {

// Front-to-back order of every window, front first. Being in this vector is half of what makes a
// window live, and Insert keeps windows of a higher layer ahead of those of a lower one.
std::vector<WindowRef>& WindowOrder() {
  static std::vector<WindowRef> order;
  return order;
}

// Null is refused before the linear search. The magic check makes a record whose magic
// DisposeWindow has zeroed count as dead too.
bool IsLiveWindow(WindowRef window) {
  if (!window) return false;
  const auto& order = WindowOrder();
  return std::find(order.begin(), order.end(), window) != order.end() &&
         window->magic == kWindowMagic;
}

// Help and overlay windows are layer 3, alerts and modals 2, floating and utility 1, and every
// other class 0. Insert places higher layers nearer the front. FrontNonFloatingWindow skips layers
// 1 and 3, and a layer-1 window counts as active whenever it is visible and hilited.
int LayerOfClass(WindowClass c) {
  switch (c) {
    case kHelpWindowClass:
    case kOverlayWindowClass:
      return 3;
    case kAlertWindowClass:
    case kMovableAlertWindowClass:
    case kModalWindowClass:
    case kMovableModalWindowClass:
      return 2;
    case kFloatingWindowClass:
    case kUtilityWindowClass:
      return 1;
    default:
      return 0;
  }
}

namespace {

// Set while every window is being disposed of at once: no events then.
bool gQuiet = false;

// The window that was last told it is the active one.
WindowRef& ActiveWindow() {
  // Cleared by DisposeWindow when this window goes, and by DisposeAllWindows. RefreshActivation
  // compares it with the front non-floating window to decide whether activate and deactivate
  // events are due.
  static WindowRef active = nullptr;
  return active;
}

// A window without a definition procedure answers every message with 0. Callers read that as
// nothing done: DefRegion then sees an empty region and RecalcRegions falls back to the content
// rectangle.
RefCon CallDef(WindowRef w, SInt16 message, RefCon param) {
  return w->defProc ? w->defProc(0, w, message, param) : 0;
}

int WidthOf(const Rect& r) { return r.right - r.left; }
int HeightOf(const Rect& r) { return r.bottom - r.top; }

// Checks width, height and area against the limits. The area product is widened to long long so it
// cannot overflow int before the comparison.
bool FitsExtent(const Rect& r) {
  return WidthOf(r) <= kMaxWindowExtent && HeightOf(r) <= kMaxWindowExtent &&
         (long long)WidthOf(r) * HeightOf(r) <= kMaxWindowPixels;
}

// Gives the window a 32-bit pixel buffer the size of its content, at least 1×1 and filled with
// 0xFFFFFFFF. The overlapping top-left part of the old pixels is kept. Example: going from 100×50
// to 80×60 copies 50 rows of 80 pixels, and the 10 new rows stay filled.
void ResizePixels(WindowRef w, const Rect& oldContent) {
  const int oldW = oldContent.right - oldContent.left, oldH = oldContent.bottom - oldContent.top;
  const int newW = std::max(1, w->content.right - w->content.left);
  const int newH = std::max(1, w->content.bottom - w->content.top);
  // With a port already there and the size unchanged, pixels and port stay as they are. The first
  // call has no port, so it always allocates.
  if (w->port && oldW == newW && oldH == newH) return;
  WindowPixels fresh(std::size_t(newW) * newH, 0xFFFFFFFF);
  // Rows are copied only when an old buffer exists. The old buffer's row stride is oldW pixels and
  // the new one's is newW.
  for (int y = 0; y < std::min(oldH, newH) && !w->pixels.empty(); ++y)
    std::memcpy(&fresh[std::size_t(y) * newW], &w->pixels[std::size_t(y) * oldW],
                std::size_t(std::min(oldW, newW)) * 4);
  // The old buffer moves into fresh and is freed when fresh leaves scope at the end of the
  // function, after the port has been pointed at the new buffer.
  w->pixels.swap(fresh);
  if (!w->port) {
    // Row bytes are the width times 4, one 32-bit value per pixel.
    w->port = toolbox::quickdraw::NewBufferPort(w->pixels.data(), newW * 4, SInt16(newW),
                                                 SInt16(newH));
    // LocalToGlobal and GlobalToLocal hold from the start, not only once the window moved.
    toolbox::quickdraw::SetPortGlobalOffset(w->port, Point{w->content.top, w->content.left});
    return;
  }
  // The port stays the same object; its origin and clip survive the new buffer.
  const Point origin{w->port->portRect.top, w->port->portRect.left};
  // Rebinds the same port object to the new buffer. The origin was read from portRect beforehand
  // so it can be put back.
  toolbox::quickdraw::SetBufferPortPixels(w->port, w->pixels.data(), newW * 4, SInt16(newW),
                                          SInt16(newH));
  // SetOrigin works on the current port, so the window's port is made current for it and the
  // caller's port is restored.
  if (origin.h != 0 || origin.v != 0) {
    GrafPtr saved;
    GetPort(&saved);
    SetPort(w->port);
    SetOrigin(origin.h, origin.v);
    SetPort(saved);
  }
}

// An update event is posted at most once until BeginUpdate clears updatePosted. Hidden windows,
// windows with an empty update region and windows with kWindowNoUpdatesAttribute post none. The
// window pointer travels as the event message.
void PostUpdateIfNeeded(WindowRef w) {
  if (!w->visible || w->updatePosted || EmptyRgn(w->updateRgn)) return;
  if (w->attributes & kWindowNoUpdatesAttribute) return;
  w->updatePosted = true;
  PostEvent(updateEvt, reinterpret_cast<unsigned long>(w));
}

// Marks all of the content for redrawing, in global coordinates like updateRgn itself.
void InvalidateWhole(WindowRef w) {
  UnionRgn(w->updateRgn, w->contentRgn, w->updateRgn);
  PostUpdateIfNeeded(w);
}

// Port coordinates of a window to global ones.
Point PortToGlobalOffset(WindowRef w) {
  // Example: content at top 100, left 50 with port origin (0,0) gives v 100, h 50. After
  // SetOrigin(10, 20), portRect starts at top 20, left 10, so the offset becomes v 80, h 40.
  return Point{SInt16(w->content.top - w->port->portRect.top),
               SInt16(w->content.left - w->port->portRect.left)};
}

// With front set, w goes to the front of its layer, because the scan stops at the first window
// whose layer is not higher. Otherwise it goes to the back of its layer, stopping at the first
// lower layer. Example: in [help(3), modal(2), doc(0)] a floating window lands before the doc
// either way.
void Insert(WindowRef w, bool front) {
  auto& order = WindowOrder();
  // Removing w first lets Insert reorder a window already in the list as well as add a new one.
  order.erase(std::remove(order.begin(), order.end(), w), order.end());
  const int layer = LayerOfClass(w->windowClass);
  auto it = order.begin();
  if (front) {
    while (it != order.end() && LayerOfClass((*it)->windowClass) > layer) ++it;
  } else {
    while (it != order.end() && LayerOfClass((*it)->windowClass) >= layer) ++it;
  }
  order.insert(it, w);
}

// Shared by both creation calls. Inverted bounds are clamped to zero size, and oversized content
// is refused before any region or port exists. The window then gets regions, a target and pixels,
// and joins the order so IsLiveWindow accepts it during the definition procedure's messages. After
// that come initialize, feature and region messages, and finally a check that the frame fits.
OSStatus Create(WindowDefProcPtr def, bool standard, WindowClass windowClass,
                WindowAttributes attributes, const Rect* bounds, WindowRef* out) {
  // *out is cleared only once out is known non-null, so a missing def still leaves it null.
  if (!out || !bounds) return paramErr;
  *out = nullptr;
  if (!def) return paramErr;
  // Counts every record allocated here, including windows refused afterwards, so serials are
  // unique but not contiguous.
  static std::uint64_t windowsMade = 0;
  auto* w = new OpaqueWindowPtr;
  w->magic = kWindowMagic;
  w->serial = ++windowsMade;
  w->windowClass = windowClass;
  w->attributes = attributes;
  w->defProc = def;
  w->standardFrame = standard;
  w->content = *bounds;
  if (w->content.right < w->content.left) w->content.right = w->content.left;
  if (w->content.bottom < w->content.top) w->content.bottom = w->content.top;
  // A port's sides are 16-bit: a larger window could have no pixels to draw in.
  if (!FitsExtent(w->content)) {
    delete w;
    return paramErr;
  }
  w->structureRgn = NewRgn();
  w->contentRgn = NewRgn();
  w->updateRgn = NewRgn();
  // Each window owns its own target object, built from the application target. DisposeWindow
  // deletes it.
  w->target = new OpaqueEventTargetRef(GetApplicationEventTarget());
  // An all-zero old rectangle together with no port makes ResizePixels allocate the buffer and
  // create the port with its global offset.
  ResizePixels(w, Rect{0, 0, 0, 0});
  Insert(w, true);
  CallDef(w, kWindowMsgInitialize, 0);
  UInt32 features = 0;
  // Features are stored only when the definition procedure returns nonzero for the feature query.
  if (CallDef(w, kWindowMsgGetFeatures, reinterpret_cast<RefCon>(&features)) != 0)
    w->features = features;
  RecalcRegions(w);
  Rect structure;
  GetRegionBounds(w->structureRgn, &structure);
  // The frame check needs the regions, so it follows RecalcRegions. Because the window is already
  // live, DisposeWindow here runs the dispose hooks and the clean-up message like any disposal.
  if (!FitsExtent(structure)) {
    // The frame around the content would not fit a port either.
    DisposeWindow(w);
    return paramErr;
  }
  *out = w;
  return noErr;
}

}  // namespace

// Emptying the region first means a definition procedure that ignores the message leaves it empty.
// The result is true only for a non-empty region.
bool DefRegion(WindowRef w, WindowRegionCode code, RgnHandle into) {
  SetEmptyRgn(into);
  GetWindowRegionRec rec{into, code};
  CallDef(w, kWindowMsgGetRegion, reinterpret_cast<RefCon>(&rec));
  return !EmptyRgn(into);
}

// The global point is packed into the message parameter with PackWindowDefPoint and the part code
// comes back as the result.
WindowDefPartCode DefHit(WindowRef w, Point global) {
  return WindowDefPartCode(CallDef(w, kWindowMsgHitTest, PackWindowDefPoint(global)));
}

// Both zoom hit codes map by the window's current state: inZoomIn when it is in its standard
// state, inZoomOut otherwise. Unknown codes, wNoHit included, become inDesk.
WindowPartCode PartFromDefHit(WindowRef w, WindowDefPartCode hit) {
  switch (hit) {
    case wInContent: return inContent;
    case wInDrag: return inDrag;
    case wInGrow: return inGrow;
    case wInGoAway: return inGoAway;
    case wInZoomIn:
    case wInZoomOut: return IsWindowInStandardState(w, nullptr, nullptr) ? inZoomIn : inZoomOut;
    case wInCollapseBox: return inCollapseBox;
    case wInProxyIcon: return inProxyIcon;
    case wInToolbarButton: return inToolbarButton;
    case wInStructure: return inStructure;
    default: return inDesk;
  }
}

// When the definition procedure gives nothing, content falls back to the content rectangle and
// structure to a copy of content, so a frameless window's structure equals its content. frameDirty
// asks for the frame to be drawn again.
void RecalcRegions(WindowRef w) {
  if (!DefRegion(w, kWindowContentRgn, w->contentRgn)) RectRgn(w->contentRgn, &w->content);
  if (!DefRegion(w, kWindowStructureRgn, w->structureRgn))
    CopyRgn(w->contentRgn, w->structureRgn);
  w->frameDirty = true;
}

// Sets the content rectangle, clamped so content plus frame margins stays within kMaxWindowExtent
// per side and kMaxWindowPixels in area. It then resizes the pixels and shifts pending updates
// along. Regions and the port's global offset are recomputed, newly exposed content is added to
// the update region, and a move carries the window's group along.
void PlaceWindow(WindowRef w, const Rect& content) {
  const Rect old = w->content;
  w->content = content;
  if (w->content.right < w->content.left) w->content.right = w->content.left;
  if (w->content.bottom < w->content.top) w->content.bottom = w->content.top;
  // The window grows no larger than its ports can be, the frame's margins included.
  Rect structure;
  GetRegionBounds(w->structureRgn, &structure);
  // The margins come from the structure before RecalcRegions runs, that is the frame around the
  // old content. Example: old content 400 wide in a 412-wide structure gives marginH 12, so the
  // content may be at most kMaxWindowExtent - 12 wide.
  const int marginH = std::max(0, WidthOf(structure) - WidthOf(old));
  const int marginV = std::max(0, HeightOf(structure) - HeightOf(old));
  if (WidthOf(w->content) > kMaxWindowExtent - marginH)
    w->content.right = SInt16(w->content.left + kMaxWindowExtent - marginH);
  if (HeightOf(w->content) > kMaxWindowExtent - marginV)
    w->content.bottom = SInt16(w->content.top + kMaxWindowExtent - marginV);
  // Nor more pixels in all than one allocation may hold: the height gives way.
  const long long frameWidth = WidthOf(w->content) + marginH;
  // The width is kept and the height gives way. With frame width F, the content height becomes
  // kMaxWindowPixels / F - marginV, and never less than 1.
  if (frameWidth * (HeightOf(w->content) + marginV) > kMaxWindowPixels)
    w->content.bottom =
        SInt16(w->content.top + std::max<long long>(1, kMaxWindowPixels / frameWidth - marginV));
  ResizePixels(w, old);
  // The offset follows only left and top, so a resize from the bottom-right gives dh = dv = 0 and
  // no group move.
  const SInt16 dh = SInt16(w->content.left - old.left), dv = SInt16(w->content.top - old.top);
  // updateRgn is global, so pending areas are shifted to stay over the same content after a move.
  OffsetRgn(w->updateRgn, dh, dv);
  RgnHandle oldContent = NewRgn();
  // The old content region, shifted by the same offset, stands for content that moved with the
  // window and needs no redrawing.
  CopyRgn(w->contentRgn, oldContent);
  OffsetRgn(oldContent, dh, dv);
  RecalcRegions(w);
  toolbox::quickdraw::SetPortGlobalOffset(w->port, Point{w->content.top, w->content.left});
  // Newly exposed content needs drawing; what was there moved with the window.
  RgnHandle exposed = NewRgn();
  // Example: a 100×100 window widened in place to 150×100 exposes a 50×100 strip on the right, and
  // only that strip is added. The SectRgn after it drops pending areas now outside a smaller
  // content.
  DiffRgn(w->contentRgn, oldContent, exposed);
  UnionRgn(w->updateRgn, exposed, w->updateRgn);
  SectRgn(w->updateRgn, w->contentRgn, w->updateRgn);
  DisposeRgn(exposed);
  DisposeRgn(oldContent);
  PostUpdateIfNeeded(w);
  // Only moves propagate. MoveGroupWithOwner places each other member with the same offset, and
  // since only w is the owner, those placements move no group in turn.
  if (dh != 0 || dv != 0) MoveGroupWithOwner(w, dh, dv);
}

// While gQuiet is set, nothing is sent and eventNotHandledErr comes back. Otherwise the event
// carries the window as its direct object, goes to the window's own target, and is released
// whatever the handlers return.
OSStatus SendWindowEvent(WindowRef w, UInt32 kind) {
  if (gQuiet) return eventNotHandledErr;
  EventRef ev = nullptr;
  if (CreateEvent(nullptr, kEventClassWindow, kind, GetCurrentEventTime(), 0, &ev) != noErr)
    return eventInternalErr;
  SetEventParameter(ev, kEventParamDirectObject, typeWindowRef, sizeof(WindowRef), &w);
  const OSStatus status = SendEventToEventTarget(ev, w->target);
  ReleaseEvent(ev);
  return status;
}

// Sends a bounds-changing event whose current bounds handlers may rewrite, places the window at
// the result, then sends a bounds-changed event. Previous bounds and previous content bounds are
// both the old content rectangle. The return value is the bounds in effect afterwards.
Rect ChangeWindowBounds(WindowRef w, const Rect& wanted, UInt32 attributes,
                        const Rect& original) {
  const Rect previous = w->content;
  Rect bounds = wanted;
  // The lambda captures by reference, so the changed event later carries the final bounds and the
  // recomputed attributes.
  auto fill = [&](EventRef ev) {
    SetEventParameter(ev, kEventParamDirectObject, typeWindowRef, sizeof(WindowRef), &w);
    SetEventParameter(ev, kEventParamAttributes, typeUInt32, sizeof(UInt32), &attributes);
    SetEventParameter(ev, kEventParamOriginalBounds, typeQDRectangle, sizeof(Rect), &original);
    SetEventParameter(ev, kEventParamPreviousBounds, typeQDRectangle, sizeof(Rect), &previous);
    SetEventParameter(ev, kEventParamPreviousContentBounds, typeQDRectangle, sizeof(Rect),
                      &previous);
    SetEventParameter(ev, kEventParamCurrentBounds, typeQDRectangle, sizeof(Rect), &bounds);
  };
  // The changing event says already what the change will be: its size, its origin.
  if (wanted.right - wanted.left != previous.right - previous.left ||
      wanted.bottom - wanted.top != previous.bottom - previous.top)
    attributes |= kWindowBoundsChangeSizeChanged;
  // The changing event already names the requested change. Example: a move 10 pixels to the right
  // at the same size sets only kWindowBoundsChangeOriginChanged.
  if (wanted.left != previous.left || wanted.top != previous.top)
    attributes |= kWindowBoundsChangeOriginChanged;
  EventRef ev = nullptr;
  if (CreateEvent(nullptr, kEventClassWindow, kEventWindowBoundsChanging, GetCurrentEventTime(),
                  0, &ev) == noErr) {
    fill(ev);
    // The handler's rewritten bounds are taken only when the send returns noErr and the parameter
    // reads back. Otherwise the wanted bounds stand.
    if (SendEventToEventTarget(ev, w->target) == noErr) {
      Rect changed;
      if (GetEventParameter(ev, kEventParamCurrentBounds, typeQDRectangle, nullptr,
                            sizeof(Rect), nullptr, &changed) == noErr)
        bounds = changed;
    }
    ReleaseEvent(ev);
  }
  // When the handlers leave the window where it was, nothing is placed and no changed event is
  // sent.
  if (EqualRect(&bounds, &previous)) return bounds;
  // Only the cause bits (drag, resize, zoom) are kept from the caller. Origin and size bits are
  // recomputed from the bounds actually applied, so they may differ from the changing event's if a
  // handler altered the bounds.
  UInt32 what = attributes & (kWindowBoundsChangeUserDrag | kWindowBoundsChangeUserResize |
                              kWindowBoundsChangeZoom);
  if (bounds.left != previous.left || bounds.top != previous.top)
    what |= kWindowBoundsChangeOriginChanged;
  if (bounds.right - bounds.left != previous.right - previous.left ||
      bounds.bottom - bounds.top != previous.bottom - previous.top)
    what |= kWindowBoundsChangeSizeChanged;
  attributes = what;
  PlaceWindow(w, bounds);
  if (CreateEvent(nullptr, kEventClassWindow, kEventWindowBoundsChanged, GetCurrentEventTime(),
                  0, &ev) == noErr) {
    fill(ev);
    SendEventToEventTarget(ev, w->target);
    ReleaseEvent(ev);
  }
  return bounds;
}

// Activation follows the front visible non-floating window. When that changes, the old one is
// unhilited and gets an activate record without activeFlag plus a deactivated event, provided it
// is still live. The new one is then hilited and gets a record with activeFlag and an activated
// event.
void RefreshActivation() {
  if (gQuiet) return;
  WindowRef front = FrontNonFloatingWindow();
  WindowRef& active = ActiveWindow();
  // An unchanged front window means no events, for example when a floating window is shown or
  // hidden.
  if (front == active) return;
  WindowRef old = active;
  // Recorded before any event is sent, so a handler that calls back in finds the same front window
  // and returns at the comparison above.
  active = front;
  if (IsLiveWindow(old)) {
    HiliteWindow(old, false);
    EventRecord ev;
    ev.what = activateEvt;
    ev.message = reinterpret_cast<unsigned long>(old);
    ev.when = TickCount();
    ev.modifiers = 0;
    toolbox::events::HostPostEvent(ev);
    SendWindowEvent(old, kEventWindowDeactivated);
  }
  if (front) {
    HiliteWindow(front, true);
    EventRecord ev;
    ev.what = activateEvt;
    ev.message = reinterpret_cast<unsigned long>(front);
    ev.when = TickCount();
    ev.modifiers = activeFlag;
    toolbox::events::HostPostEvent(ev);
    SendWindowEvent(front, kEventWindowActivated);
  }
}

// Keeps the frame's margins on each side. Example: desk {top 20, left 0, bottom 768, right 1024}
// and a frame 22 on top and 1 elsewhere give content {46, 5, 763, 1019}.
Rect DefaultStandardState(WindowRef w) {
  // The largest content whose frame fits the desktop with a small margin.
  RgnHandle structure = w->structureRgn;
  Rect s, desk;
  GetRegionBounds(structure, &s);
  GetRegionBounds(GetGrayRgn(), &desk);
  const int left = w->content.left - s.left, top = w->content.top - s.top;
  const int right = s.right - w->content.right, bottom = s.bottom - w->content.bottom;
  constexpr int kMargin = 4;
  return Rect{SInt16(desk.top + kMargin + top), SInt16(desk.left + kMargin + left),
              SInt16(desk.bottom - kMargin - bottom), SInt16(desk.right - kMargin - right)};
}

// gQuiet suppresses window events and activation changes while windows are disposed of front
// first. The groups are dissolved only once no window remains.
void DisposeAllWindows() {
  gQuiet = true;
  while (!WindowOrder().empty()) DisposeWindow(WindowOrder().front());
  ActiveWindow() = nullptr;
  DisposeAllGroups();
  gQuiet = false;
}

}  // namespace toolbox::windows

using namespace toolbox::windows;

// ---- Creation ------------------------------------------------------------------------------

OSStatus CreateNewWindow(WindowClass windowClass, WindowAttributes attributes,
                         const Rect* contentBounds, WindowRef* outWindow) {
  // standard is true here, marking the window as using StandardWindowDef.
  return toolbox::windows::Create(StandardWindowDef, true, windowClass, attributes,
                                  contentBounds, outWindow);
}

// *outWindow is cleared before the checks. Only a ProcPtr definition with a non-null procedure is
// accepted.
OSStatus CreateCustomWindow(const WindowDefSpec* def, WindowClass windowClass,
                            WindowAttributes attributes, const Rect* contentBounds,
                            WindowRef* outWindow) {
  if (outWindow) *outWindow = nullptr;
  if (!def || def->defType != kWindowDefProcPtr || !def->defProc) return paramErr;
  return toolbox::windows::Create(def->defProc, false, windowClass, attributes, contentBounds,
                                  outWindow);
}

namespace {
// Hooks run, in the order they were added, at the start of DisposeWindow for a live window.
std::vector<toolbox::windows::WindowDisposeHook>& DisposeHooks() {
  static std::vector<toolbox::windows::WindowDisposeHook> hooks;
  return hooks;
}
}  // namespace

// Null hooks and hooks already registered are ignored, so each hook runs once per disposal.
void toolbox::windows::AddWindowDisposeHook(WindowDisposeHook hook) {
  auto& hooks = DisposeHooks();
  if (hook && std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

// Hooks and the clean-up message run while the window is still live. Then it leaves its group and
// the order, which ends its liveness. The current port is moved off its ports, ports, regions and
// target are freed, and the magic is zeroed before the record is deleted.
void DisposeWindow(WindowRef w) {
  if (!IsLiveWindow(w)) return;
  for (toolbox::windows::WindowDisposeHook hook : DisposeHooks()) hook(w);
  // Read before the record is freed, because activation is recomputed only afterwards.
  const bool wasVisible = w->visible;
  CallDef(w, kWindowMsgCleanUp, 0);
  LeaveGroup(w);
  auto& order = WindowOrder();
  order.erase(std::remove(order.begin(), order.end(), w), order.end());
  GrafPtr current;
  GetPort(&current);
  // Keeps the current port from pointing at one of the ports disposed of just below.
  if (current == w->port || current == w->framePort) SetPort(ScreenPortToLeaveCurrent());
  if (ActiveWindow() == w) ActiveWindow() = nullptr;
  toolbox::quickdraw::DisposeBufferPort(w->port);
  if (w->framePort) toolbox::quickdraw::DisposeBufferPort(w->framePort);
  DisposeRgn(w->structureRgn);
  DisposeRgn(w->contentRgn);
  DisposeRgn(w->updateRgn);
  delete w->target;
  w->magic = 0;
  delete w;
  if (wasVisible) RefreshActivation();
}

Boolean IsValidWindowPtr(WindowRef window) { return IsLiveWindow(window); }

// ---- Record --------------------------------------------------------------------------------

void SetWRefCon(WindowRef w, RefCon data) {
  if (IsLiveWindow(w)) w->refCon = data;
}
RefCon GetWRefCon(WindowRef w) { return IsLiveWindow(w) ? w->refCon : 0; }
void SetWindowKind(WindowRef w, SInt16 kind) {
  if (IsLiveWindow(w)) w->kind = kind;
}
SInt16 GetWindowKind(WindowRef w) { return IsLiveWindow(w) ? w->kind : 0; }

// The title is a Pascal string, so length byte plus that many characters are copied. A null title
// empties it, and frameDirty asks for the frame to be redrawn.
void SetWTitle(WindowRef w, ConstStr255Param title) {
  if (!IsLiveWindow(w)) return;
  if (!title) {
    w->title[0] = 0;
  } else {
    std::memcpy(w->title, title, std::size_t(title[0]) + 1);
  }
  w->frameDirty = true;
}

// A window that is not live yields an empty string.
void GetWTitle(WindowRef w, Str255 title) {
  if (!title) return;
  if (!IsLiveWindow(w)) {
    title[0] = 0;
    return;
  }
  std::memcpy(title, w->title, std::size_t(w->title[0]) + 1);
}

OSStatus GetWindowClass(WindowRef w, WindowClass* outClass) {
  if (!IsLiveWindow(w)) return errInvalidWindowRef;
  if (!outClass) return paramErr;
  *outClass = w->windowClass;
  return noErr;
}

OSStatus GetWindowAttributes(WindowRef w, WindowAttributes* out) {
  if (!IsLiveWindow(w)) return errInvalidWindowRef;
  if (!out) return paramErr;
  *out = w->attributes;
  return noErr;
}

// Setting and clearing the same bit at once is refused. Regions are recomputed after every change.
OSStatus ChangeWindowAttributes(WindowRef w, WindowAttributes setThese,
                                WindowAttributes clearThese) {
  if (!IsLiveWindow(w)) return errInvalidWindowRef;
  if (setThese & clearThese) return paramErr;
  w->attributes = (w->attributes | setThese) & ~clearThese;
  RecalcRegions(w);
  return noErr;
}

OSStatus GetWindowFeatures(WindowRef w, UInt32* out) {
  if (!IsLiveWindow(w)) return errInvalidWindowRef;
  if (!out) return paramErr;
  *out = w->features;
  return noErr;
}

CGrafPtr GetWindowPort(WindowRef w) { return IsLiveWindow(w) ? w->port : nullptr; }

void SetPortWindowPort(WindowRef w) {
  if (IsLiveWindow(w)) SetPort(w->port);
}

// A linear search of the order that matches only the content port, not framePort.
WindowRef GetWindowFromPort(CGrafPtr port) {
  for (WindowRef w : WindowOrder())
    if (w->port == port) return w;
  return nullptr;
}

// The port's bounds are in port coordinates, so an origin set with SetOrigin shows here.
Rect* GetWindowPortBounds(WindowRef w, Rect* bounds) {
  if (!bounds) return bounds;
  if (IsLiveWindow(w)) *bounds = w->port->portRect;
  else *bounds = Rect{0, 0, 0, 0};
  return bounds;
}

EventTargetRef GetWindowEventTarget(WindowRef w) {
  return IsLiveWindow(w) ? w->target : nullptr;
}

// ---- Order ---------------------------------------------------------------------------------

void BringToFront(WindowRef w) {
  if (!IsLiveWindow(w)) return;
  // The window goes to the front of its layer first. Then its group's members on that same layer
  // are brought up together, and activation is recomputed last.
  Insert(w, true);
  LayerGroupWithWindow(w);
  RefreshActivation();
}

void SelectWindow(WindowRef w) {
  if (!IsLiveWindow(w)) return;
  Insert(w, true);
  LayerGroupWithWindow(w);
  // RefreshActivation never picks a layer-1 window, so selecting a visible floating window hilites
  // it here.
  if (LayerOfClass(w->windowClass) == 1 && w->visible) HiliteWindow(w, true);
  RefreshActivation();
}

void SendBehind(WindowRef w, WindowRef behind) {
  if (!IsLiveWindow(w)) return;
  // An invalid behind window, w itself, or a window of another layer sends w to the back of its
  // own layer instead, so the layer order is kept.
  if (!IsLiveWindow(behind) || behind == w ||
      LayerOfClass(behind->windowClass) != LayerOfClass(w->windowClass)) {
    Insert(w, false);
  } else {
    auto& order = WindowOrder();
    order.erase(std::remove(order.begin(), order.end(), w), order.end());
    // behind is still in the order after w was erased, so w is inserted right after it.
    order.insert(std::find(order.begin(), order.end(), behind) + 1, w);
  }
  RefreshActivation();
}

// Ignores layers, so a visible floating or help window can be the front window.
WindowRef FrontWindow() {
  for (WindowRef w : WindowOrder())
    if (w->visible) return w;
  return nullptr;
}

// Skips layers 1 and 3, the windows that never become active through RefreshActivation.
WindowRef FrontNonFloatingWindow() {
  for (WindowRef w : WindowOrder())
    if (w->visible && LayerOfClass(w->windowClass) != 1 && LayerOfClass(w->windowClass) != 3)
      return w;
  return nullptr;
}

WindowRef GetFrontWindowOfClass(WindowClass c, Boolean mustBeVisible) {
  for (WindowRef w : WindowOrder())
    if ((c == kAllWindowClasses || w->windowClass == c) && (!mustBeVisible || w->visible))
      return w;
  return nullptr;
}

WindowRef GetNextWindowOfClass(WindowRef in, WindowClass c, Boolean mustBeVisible) {
  auto& order = WindowOrder();
  // A window not in the order yields null. The search starts with the window after it.
  auto it = std::find(order.begin(), order.end(), in);
  if (it == order.end()) return nullptr;
  for (++it; it != order.end(); ++it)
    if ((c == kAllWindowClasses || (*it)->windowClass == c) && (!mustBeVisible || (*it)->visible))
      return *it;
  return nullptr;
}

// The front of the order, visible or not.
WindowRef GetWindowList() { return WindowOrder().empty() ? nullptr : WindowOrder().front(); }

WindowRef GetNextWindow(WindowRef w) { return GetNextWindowOfClass(w, kAllWindowClasses, false); }

// A floating window is hilited when shown. All content is invalidated so an update is posted, then
// the shown event is sent and activation is recomputed.
void ShowWindow(WindowRef w) {
  if (!IsLiveWindow(w) || w->visible) return;
  w->visible = true;
  if (LayerOfClass(w->windowClass) == 1) w->hilited = true;
  InvalidateWhole(w);
  SendWindowEvent(w, kEventWindowShown);
  RefreshActivation();
}

// The update region is left as it is; PostUpdateIfNeeded posts nothing while the window is hidden.
void HideWindow(WindowRef w) {
  if (!IsLiveWindow(w) || !w->visible) return;
  w->visible = false;
  SendWindowEvent(w, kEventWindowHidden);
  RefreshActivation();
}

void ShowHide(WindowRef w, Boolean showFlag) {
  if (showFlag) ShowWindow(w);
  else HideWindow(w);
}

Boolean IsWindowVisible(WindowRef w) { return IsLiveWindow(w) && w->visible; }

void HiliteWindow(WindowRef w, Boolean on) {
  // Only the state and frameDirty change; no event is sent.
  if (!IsLiveWindow(w) || w->hilited == bool(on)) return;
  w->hilited = on;
  w->frameDirty = true;
}

Boolean IsWindowHilited(WindowRef w) { return IsLiveWindow(w) && w->hilited; }

Boolean IsWindowActive(WindowRef w) {
  // Active means either chosen by RefreshActivation or a floating window that is visible and
  // hilited.
  return IsLiveWindow(w) && (ActiveWindow() == w || (LayerOfClass(w->windowClass) == 1 &&
                                                      w->visible && w->hilited));
}

// ---- Geometry ------------------------------------------------------------------------------

void MoveWindow(WindowRef w, SInt16 h, SInt16 v, Boolean front) {
  if (!IsLiveWindow(w)) return;
  Rect r = w->content;
  // Offsets so the content's top-left lands on (h, v). Example: content at left 30, top 40 moved
  // to h 100, v 60 is offset by 70, 20.
  OffsetRect(&r, SInt16(h - r.left), SInt16(v - r.top));
  PlaceWindow(w, r);
  if (front) SelectWindow(w);
}

void SizeWindow(WindowRef w, SInt16 width, SInt16 height, Boolean fUpdate) {
  if (!IsLiveWindow(w)) return;
  Rect r = w->content;
  // Negative sizes become 0, and PlaceWindow may clamp further.
  r.right = SInt16(r.left + std::max<int>(0, width));
  r.bottom = SInt16(r.top + std::max<int>(0, height));
  RgnHandle before = NewRgn();
  CopyRgn(w->updateRgn, before);
  PlaceWindow(w, r);
  // Without fUpdate, newly exposed areas are not added: the update region returns to what was
  // pending before, clipped to the new content.
  if (!fUpdate) {
    // The caller takes care of what the new size shows; what was pending stays pending.
    SectRgn(before, w->contentRgn, w->updateRgn);
  }
  DisposeRgn(before);
}

OSStatus MoveWindowStructure(WindowRef w, SInt16 h, SInt16 v) {
  if (!IsLiveWindow(w)) return errInvalidWindowRef;
  Rect s;
  GetRegionBounds(w->structureRgn, &s);
  Rect r = w->content;
  // Offsets so the structure's top-left lands on (h, v). ChangeWindowBounds then sends the bounds
  // events, with the current content as the original bounds.
  OffsetRect(&r, SInt16(h - s.left), SInt16(v - s.top));
  ChangeWindowBounds(w, r, 0, w->content);
  return noErr;
}

OSStatus GetWindowRegion(WindowRef w, WindowRegionCode code, RgnHandle rgn) {
  if (!IsLiveWindow(w)) return errInvalidWindowRef;
  if (!rgn) return paramErr;
  switch (code) {
    case kWindowStructureRgn: CopyRgn(w->structureRgn, rgn); return noErr;
    case kWindowContentRgn: CopyRgn(w->contentRgn, rgn); return noErr;
    case kWindowUpdateRgn: CopyRgn(w->updateRgn, rgn); return noErr;
    case kWindowGlobalPortRgn: RectRgn(rgn, &w->content); return noErr;
    case kWindowOpaqueRgn:
      // A translucent window has no opaque part.
      if (w->alpha < 1.0f) SetEmptyRgn(rgn);
      else CopyRgn(w->structureRgn, rgn);
      return noErr;
    // Any other code goes to the definition procedure, leaving the region empty if it gives none,
    // and still returns noErr.
    default:
      DefRegion(w, code, rgn);
      return noErr;
  }
}

OSStatus GetWindowBounds(WindowRef w, WindowRegionCode code, Rect* out) {
  if (!IsLiveWindow(w)) return errInvalidWindowRef;
  if (!out) return paramErr;
  // The global port bounds are the content rectangle itself, with no region built.
  if (code == kWindowGlobalPortRgn) {
    *out = w->content;
    return noErr;
  }
  RgnHandle rgn = NewRgn();
  GetWindowRegion(w, code, rgn);
  GetRegionBounds(rgn, out);
  DisposeRgn(rgn);
  return noErr;
}

OSStatus SetWindowBounds(WindowRef w, WindowRegionCode code, const Rect* bounds) {
  if (!IsLiveWindow(w)) return errInvalidWindowRef;
  if (!bounds) return paramErr;
  Rect content = *bounds;
  // Structure bounds are turned into content bounds by removing the current frame margins on each
  // side. Content and global port bounds are used as given, and any other code is refused.
  if (code == kWindowStructureRgn) {
    Rect s;
    GetRegionBounds(w->structureRgn, &s);
    content.left = SInt16(bounds->left + (w->content.left - s.left));
    content.top = SInt16(bounds->top + (w->content.top - s.top));
    content.right = SInt16(bounds->right - (s.right - w->content.right));
    content.bottom = SInt16(bounds->bottom - (s.bottom - w->content.bottom));
  } else if (code != kWindowContentRgn && code != kWindowGlobalPortRgn) {
    return errWindowRegionCodeInvalid;
  }
  ChangeWindowBounds(w, content, 0, w->content);
  return noErr;
}

WindowPartCode FindWindow(Point pt, WindowRef* window) {
  if (window) *window = nullptr;
  // The menu bar wins over any window. Then windows are tried front to back, and a window whose
  // definition procedure reports no hit lets the point through to those behind.
  if (pt.v >= 0 && pt.v < MenuBarHeight() && pt.h >= 0 && pt.h < ScreenWidth()) return inMenuBar;
  for (WindowRef w : WindowOrder()) {
    if (!w->visible || !PtInRgn(pt, w->structureRgn)) continue;
    const WindowDefPartCode hit = DefHit(w, pt);
    if (hit == wNoHit) continue;
    if (window) *window = w;
    return PartFromDefHit(w, hit);
  }
  return inDesk;
}

RgnHandle GetGrayRgn() {
  // One shared region, reset from the current screen size on every call.
  static RgnHandle gray = NewRgn();
  SetRectRgn(gray, 0, SInt16(MenuBarHeight()), SInt16(ScreenWidth()), SInt16(ScreenHeight()));
  return gray;
}

SInt16 GetMBarHeight() { return SInt16(MenuBarHeight()); }

OSStatus RepositionWindow(WindowRef w, WindowRef parent, WindowPositionMethod method) {
  if (!IsLiveWindow(w)) return errInvalidWindowRef;
  // Methods outside kWindowCenterOnMainScreen..kWindowAlertPositionOnParentWindowScreen are
  // refused. The structure, not the content, is what gets positioned.
  if (method < kWindowCenterOnMainScreen || method > kWindowAlertPositionOnParentWindowScreen)
    return paramErr;
  const bool onParent = method == kWindowCenterOnParentWindow ||
                        method == kWindowCascadeOnParentWindow ||
                        method == kWindowAlertPositionOnParentWindow;
  // Without a parent, a parent-relative method works on the main (only) screen.
  Rect area;
  GetRegionBounds(GetGrayRgn(), &area);
  // Only the three parent-window methods use the parent's frame. The parent-screen methods use the
  // gray region, like the main-screen ones.
  if (onParent && IsLiveWindow(parent) && parent != w) GetRegionBounds(parent->structureRgn, &area);
  Rect s;
  GetRegionBounds(w->structureRgn, &s);
  const int sw = s.right - s.left, sh = s.bottom - s.top;
  const int aw = area.right - area.left, ah = area.bottom - area.top;
  int left = area.left, top = area.top;
  switch (method) {
    case kWindowCenterOnMainScreen:
    case kWindowCenterOnParentWindow:
    case kWindowCenterOnParentWindowScreen:
      // Example: an area 1024 wide and a structure 400 wide give left = area.left + 312. Alert
      // positions put a third of the spare height above the window instead of half.
      left += (aw - sw) / 2;
      top += (ah - sh) / 2;
      break;
    case kWindowAlertPositionOnMainScreen:
    case kWindowAlertPositionOnParentWindow:
    case kWindowAlertPositionOnParentWindowScreen:
      left += (aw - sw) / 2;
      top += (ah - sh) / 3;
      break;
    default: {
      // Cascade: just below and right of the front window of the same class (or the
      // parent), else at the desktop's top left.
      WindowRef ref = onParent && IsLiveWindow(parent) ? parent : nullptr;
      // Without a parent, the reference is the front-most visible other window of the same class.
      for (WindowRef o : WindowOrder())
        if (!ref && o != w && o->visible && o->windowClass == w->windowClass) ref = o;
      constexpr int kStep = 20;
      if (ref) {
        Rect rs;
        GetRegionBounds(ref->structureRgn, &rs);
        left = rs.left + kStep;
        top = rs.top + kStep;
      } else {
        left += 8;
        top += 8;
      }
      Rect desk;
      GetRegionBounds(GetGrayRgn(), &desk);
      // When cascading would push the frame past the desktop's right or bottom edge, the window
      // wraps to the desktop's top-left.
      if (left + sw > desk.right || top + sh > desk.bottom) {
        left = desk.left + 8;
        top = desk.top + 8;
      }
      break;
    }
  }
  // For every method, the top never lands under the menu bar.
  if (top < MenuBarHeight()) top = MenuBarHeight();
  return MoveWindowStructure(w, SInt16(left), SInt16(top));
}

// ---- Updates -------------------------------------------------------------------------------

OSStatus InvalWindowRgn(WindowRef w, RgnHandle region) {
  // The region is in port coordinates; it is converted to global, clipped to the content and added
  // to the update region. Invalidations during a draw-content event are ignored.
  if (!IsLiveWindow(w)) return errInvalidWindowRef;
  if (!region) return paramErr;
  if (w->drawingContent) return noErr;  // see SendWindowDrawContent
  RgnHandle g = NewRgn();
  CopyRgn(region, g);
  const Point off = PortToGlobalOffset(w);
  OffsetRgn(g, off.h, off.v);
  SectRgn(g, w->contentRgn, g);
  UnionRgn(w->updateRgn, g, w->updateRgn);
  DisposeRgn(g);
  PostUpdateIfNeeded(w);
  return noErr;
}

OSStatus InvalWindowRect(WindowRef w, const Rect* r) {
  if (!r) return paramErr;
  RgnHandle rgn = NewRgn();
  RectRgn(rgn, r);
  const OSStatus s = InvalWindowRgn(w, rgn);
  DisposeRgn(rgn);
  return s;
}

// Removes the region from the pending update without clipping. An update event already posted
// stays posted.
OSStatus ValidWindowRgn(WindowRef w, RgnHandle region) {
  if (!IsLiveWindow(w)) return errInvalidWindowRef;
  if (!region) return paramErr;
  RgnHandle g = NewRgn();
  CopyRgn(region, g);
  const Point off = PortToGlobalOffset(w);
  OffsetRgn(g, off.h, off.v);
  DiffRgn(w->updateRgn, g, w->updateRgn);
  DisposeRgn(g);
  return noErr;
}

OSStatus ValidWindowRect(WindowRef w, const Rect* r) {
  if (!r) return paramErr;
  RgnHandle rgn = NewRgn();
  RectRgn(rgn, r);
  const OSStatus s = ValidWindowRgn(w, rgn);
  DisposeRgn(rgn);
  return s;
}

// Must be paired with EndUpdate. updatePosted is cleared so a later invalidation can post a new
// event.
void BeginUpdate(WindowRef w) {
  if (!IsLiveWindow(w)) return;
  // Drawing during the update reaches only what needs it: the visible region becomes the
  // update region in port coordinates, and the update region is emptied.
  RgnHandle vis = NewRgn();
  CopyRgn(w->updateRgn, vis);
  const Point off = PortToGlobalOffset(w);
  OffsetRgn(vis, SInt16(-off.h), SInt16(-off.v));
  SetPortVisibleRegion(w->port, vis);
  DisposeRgn(vis);
  SetEmptyRgn(w->updateRgn);
  w->updatePosted = false;
  w->inUpdate = true;
}

// The visible region returns to the whole port rectangle, and any area invalidated in the meantime
// gets a new update posted.
void EndUpdate(WindowRef w) {
  if (!IsLiveWindow(w)) return;
  RgnHandle vis = NewRgn();
  RectRgn(vis, &w->port->portRect);
  SetPortVisibleRegion(w->port, vis);
  DisposeRgn(vis);
  w->inUpdate = false;
  PostUpdateIfNeeded(w);
}

// Sends a draw-content event inside BeginUpdate and EndUpdate with the window's port current.
// drawingContent makes InvalWindowRgn ignore what the handler invalidates.
OSStatus toolbox::windows::SendWindowDrawContent(WindowRef w) {
  if (!IsLiveWindow(w)) return errInvalidWindowRef;
  BeginUpdate(w);
  GrafPtr saved;
  GetPort(&saved);
  SetPort(w->port);
  w->drawingContent = true;
  const OSStatus status = SendWindowEvent(w, kEventWindowDrawContent);
  if (!IsLiveWindow(w)) return status;  // a handler closed it
  w->drawingContent = false;
  SetPort(saved);
  EndUpdate(w);
  return status;
}

// ---- Toolbar -------------------------------------------------------------------------------

OSStatus ShowHideWindowToolbar(WindowRef w, Boolean show, Boolean) {
  if (!IsLiveWindow(w)) return errInvalidWindowRef;
  // Only the flag is stored; regions are not recalculated.
  w->toolbarVisible = show;
  return noErr;
}

Boolean IsWindowToolbarVisible(WindowRef w) { return IsLiveWindow(w) && w->toolbarVisible; }

// ---- Alpha ---------------------------------------------------------------------------------

OSStatus SetWindowAlpha(WindowRef w, float alpha) {
  if (!IsLiveWindow(w)) return errInvalidWindowRef;
  // The negated form also refuses NaN, since every comparison with NaN is false.
  if (!(alpha >= 0.0f && alpha <= 1.0f)) return paramErr;
  w->alpha = alpha;
  return noErr;
}

OSStatus GetWindowAlpha(WindowRef w, float* alpha) {
  if (!IsLiveWindow(w)) return errInvalidWindowRef;
  if (!alpha) return paramErr;
  *alpha = w->alpha;
  return noErr;
}
