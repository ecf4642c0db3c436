// The nested loops that follow the mouse while a window is dragged, resized or one of its
// boxes is pressed, and zooming between the user and the standard state. The loops read
// the mouse through the Event Manager, which pumps the host's input (or a test's).
#include <algorithm>

#include "toolbox/events/Events.h"
#include "toolbox/host/Host.h"
#include "toolbox/quickdraw/QDRects.h"
#include "toolbox/quickdraw/QDRegions.h"
#include "toolbox/windows/MacWindows.h"
#include "toolbox/windows/WindowRecord.h"
#include "toolbox/windows/WindowScreen.h"

using namespace toolbox::windows;

namespace {

// Outline of the size being tracked, drawn over the composited screen: a grey dotted frame.
void PresentWithOutline(const Rect& structure) {
  CompositeScreenChanges();
  toolbox::host::Framebuffer fb = ScreenBuffer();
  auto* px = const_cast<UInt32*>(fb.pixels);
  auto put = [&](int x, int y) {
    if (x >= 0 && y >= 0 && x < fb.width && y < fb.height && ((x + y) & 1) == 0)
      px[std::size_t(y) * fb.width + x] ^= 0x00FFFFFF;
  };
  for (int x = structure.left; x < structure.right; ++x) {
    put(x, structure.top);
    put(x, structure.bottom - 1);
  }
  for (int y = structure.top; y < structure.bottom; ++y) {
    put(structure.left, y);
    put(structure.right - 1, y);
  }
  // The outline's sides are shown now and drawn over by the next composite.
  const Rect sides[] = {
      {structure.top, structure.left, SInt16(structure.top + 1), structure.right},
      {SInt16(structure.bottom - 1), structure.left, structure.bottom, structure.right},
      {structure.top, structure.left, structure.bottom, SInt16(structure.left + 1)},
      {structure.top, SInt16(structure.right - 1), structure.bottom, structure.right}};
  for (const Rect& r : sides) InvalidateScreenRect(r);
  PresentScreenAsItStands();
}

// One look at the mouse during a press: true and the mouse position while the button is
// down; false and the release point once it is up. The release point is the mouse-up
// event's, since the host may already have moved the mouse on after it.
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

void DragWindow(WindowRef w, Point start, const Rect* boundsRect) {
  if (!IsLiveWindow(w)) return;
  if (!(GetCurrentKeyModifiers() & cmdKey)) SelectWindow(w);
  Rect limit;
  if (boundsRect && !EmptyRect(boundsRect)) limit = *boundsRect;
  else GetRegionBounds(GetGrayRgn(), &limit);
  const Rect original = w->content;
  Rect s;
  GetRegionBounds(w->structureRgn, &s);
  const int titleOffset = w->content.top - s.top;  // keeps the title bar below the menu bar
  PresentScreen();
  auto follow = [&](Point p) {
    p.h = std::clamp<SInt16>(p.h, limit.left, SInt16(std::max<int>(limit.left, limit.right - 1)));
    p.v = std::clamp<SInt16>(p.v, limit.top, SInt16(std::max<int>(limit.top, limit.bottom - 1)));
    Rect r = original;
    OffsetRect(&r, SInt16(p.h - start.h), SInt16(p.v - start.v));
    if (r.top - titleOffset < MenuBarHeight())
      OffsetRect(&r, 0, SInt16(MenuBarHeight() + titleOffset - r.top));
    if (EqualRect(&r, &w->content)) return;
    ChangeWindowBounds(w, r, kWindowBoundsChangeUserDrag, original);
    PresentScreen();
  };
  Point p = start;
  while (StillPressed(&p)) follow(p);
  follow(p);
}

long GrowWindow(WindowRef w, Point start, const Rect* constraints) {
  if (!IsLiveWindow(w)) return 0;
  int minW = 32, minH = 32, maxW = ScreenWidth(), maxH = ScreenHeight();
  if (constraints) {
    minW = std::max(1, int(constraints->left));
    minH = std::max(1, int(constraints->top));
    maxW = std::max(minW, int(constraints->right));
    maxH = std::max(minH, int(constraints->bottom));
  }
  const Rect original = w->content;
  const bool live = (w->attributes & kWindowLiveResizeAttribute) != 0;
  Rect s;
  GetRegionBounds(w->structureRgn, &s);
  Rect tracked = original;  // the bounds applied (a handler may have changed what was asked)
  Rect asked = original;
  if (live) SendWindowEvent(w, kEventWindowResizeStarted);
  auto follow = [&](Point p) {
    // The size follows the mouse; the place is where the window is now (a live-resize
    // handler may have moved it, as a sheet's keeps itself centred under its parent).
    Rect r = original;
    if (live) OffsetRect(&r, SInt16(w->content.left - r.left), SInt16(w->content.top - r.top));
    r.right = SInt16(r.left + std::clamp(original.right - original.left + (p.h - start.h),
                                         minW, maxW));
    r.bottom = SInt16(r.top + std::clamp(original.bottom - original.top + (p.v - start.v),
                                         minH, maxH));
    if (EqualRect(&r, &asked)) return;
    asked = r;
    tracked = r;
    if (live) {
      tracked = ChangeWindowBounds(w, r, kWindowBoundsChangeUserResize, original);
      PresentScreen();
    } else {
      Rect outline{s.top, s.left, SInt16(s.bottom + (r.bottom - original.bottom)),
                   SInt16(s.right + (r.right - original.right))};
      PresentWithOutline(outline);
    }
  };
  Point p = start;
  while (StillPressed(&p)) follow(p);
  follow(p);
  if (live) SendWindowEvent(w, kEventWindowResizeCompleted);
  PresentScreen();
  if (EqualRect(&tracked, &original)) return 0;
  return (long(tracked.bottom - tracked.top) << 16) | long(tracked.right - tracked.left);
}

Boolean TrackBox(WindowRef w, Point thePt, WindowPartCode partCode) {
  if (!IsLiveWindow(w)) return false;
  const WindowDefPartCode hit = DefHit(w, thePt);
  auto inside = [&](Point p) { return DefHit(w, p) == hit; };
  auto show = [&](bool pressed) {
    const WindowPartCode part = pressed ? partCode : 0;
    if (w->pressedPart == part) return;
    w->pressedPart = part;
    w->frameDirty = true;
    PresentScreen();
  };
  show(true);
  Point p = thePt;
  while (StillPressed(&p)) show(inside(p));
  const bool result = inside(p);
  show(false);
  return result;
}

Boolean TrackGoAway(WindowRef w, Point thePt) { return TrackBox(w, thePt, inGoAway); }

OSStatus SetWindowStandardState(WindowRef w, const Rect* rect) {
  if (!IsLiveWindow(w)) return errInvalidWindowRef;
  if (!rect) return paramErr;
  w->standardState = *rect;
  w->hasStandardState = true;
  return noErr;
}

OSStatus GetWindowStandardState(WindowRef w, Rect* rect) {
  if (!IsLiveWindow(w)) return errInvalidWindowRef;
  if (!rect) return paramErr;
  *rect = w->hasStandardState ? w->standardState : DefaultStandardState(w);
  return noErr;
}

OSStatus SetWindowUserState(WindowRef w, const Rect* rect) {
  if (!IsLiveWindow(w)) return errInvalidWindowRef;
  if (!rect) return paramErr;
  w->userState = *rect;
  w->hasUserState = true;
  return noErr;
}

OSStatus GetWindowUserState(WindowRef w, Rect* rect) {
  if (!IsLiveWindow(w)) return errInvalidWindowRef;
  if (!rect) return paramErr;
  *rect = w->hasUserState ? w->userState : w->content;
  return noErr;
}

Boolean IsWindowInStandardState(WindowRef w, Point* idealSize, Rect* idealStandardState) {
  if (!IsLiveWindow(w)) return false;
  Rect standard;
  GetWindowStandardState(w, &standard);
  if (idealSize) {
    idealSize->h = SInt16(standard.right - standard.left);
    idealSize->v = SInt16(standard.bottom - standard.top);
  }
  if (idealStandardState) *idealStandardState = standard;
  // Within a few pixels counts, as a window dragged by a hair is still zoomed.
  constexpr int kSlack = 7;
  auto near = [](int a, int b) { return a - b <= kSlack && b - a <= kSlack; };
  return near(w->content.left, standard.left) && near(w->content.top, standard.top) &&
         near(w->content.right, standard.right) && near(w->content.bottom, standard.bottom);
}

void ZoomWindow(WindowRef w, WindowPartCode partCode, Boolean front) {
  if (!IsLiveWindow(w)) return;
  if (partCode != inZoomIn && partCode != inZoomOut) return;
  const Rect original = w->content;
  Rect target;
  if (partCode == inZoomOut) {
    if (!IsWindowInStandardState(w, nullptr, nullptr)) SetWindowUserState(w, &w->content);
    GetWindowStandardState(w, &target);
  } else {
    GetWindowUserState(w, &target);
  }
  ChangeWindowBounds(w, target, kWindowBoundsChangeZoom, original);
  if (front) SelectWindow(w);
}
