// Our standard window frames, answered through the definition-procedure protocol so that the
// Window Manager treats them exactly as it treats a caller's procedure. The look: a light
// pinstriped title bar with three coloured round buttons at its left, a thin grey border,
// and a grip drawn in the content's bottom-right corner of resizable windows.
#include <algorithm>

#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRects.h"
#include "toolbox/quickdraw/QDRegions.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/quickdraw/QDText.h"
#include "toolbox/windows/WindowRecord.h"

namespace toolbox::windows {
namespace {

enum class FrameStyle { kTitled, kSmallTitled, kDialog, kBordered, kBare };

FrameStyle StyleOf(WindowClass c) {
  switch (c) {
    case kDocumentWindowClass:
    case kMovableModalWindowClass:
    case kMovableAlertWindowClass:
      return FrameStyle::kTitled;
    case kFloatingWindowClass:
    case kUtilityWindowClass:
      return FrameStyle::kSmallTitled;
    case kModalWindowClass:
    case kAlertWindowClass:
      return FrameStyle::kDialog;
    case kSheetWindowClass:
    case kSheetAlertWindowClass:
    case kOverlayWindowClass:
      return FrameStyle::kBare;
    default:
      return FrameStyle::kBordered;
  }
}

// Widens each byte of a 0xRRGGBB value to 16 bits by multiplying by 0x101: 0x80 becomes 0x8080 and
// 0xFF becomes 0xFFFF.
RGBColor Grey(UInt32 rgb) {
  return RGBColor{UInt16(((rgb >> 16) & 0xFF) * 0x101), UInt16(((rgb >> 8) & 0xFF) * 0x101),
                  UInt16((rgb & 0xFF) * 0x101)};
}

void Fore(UInt32 rgb) {
  const RGBColor c = Grey(rgb);
  RGBForeColor(&c);
}

// The frame's parts, in the same coordinates as the window's content rectangle; a part the window
// lacks stays the all-zero empty rectangle.
struct Geometry {
  Rect structure;
  Rect titleBar;  // empty when there is none
  Rect closeBox, collapseBox, zoomBox, toolbarButton, growBox;
};

Rect Empty() { return Rect{0, 0, 0, 0}; }

// Resizable windows with a title bar have a grow box view in their content's corner.
bool HasGrowBoxView(WindowRef w) {
  if (!w->standardFrame || !(w->attributes & kWindowResizableAttribute)) return false;
  const FrameStyle s = StyleOf(w->windowClass);
  return s == FrameStyle::kTitled || s == FrameStyle::kSmallTitled;
}

// A 15×15 square in the content's bottom-right corner, clipped to the content: a content 10 pixels
// wide gives a corner 10 wide.
Rect GrowCorner(WindowRef w) {
  const Rect& c = w->content;
  return Rect{SInt16(std::max<int>(c.top, c.bottom - 15)),
              SInt16(std::max<int>(c.left, c.right - 15)), c.bottom, c.right};
}

// Builds every part from the content rectangle alone, so it is recomputed on each draw, hit test
// and region request and never goes stale after a move or resize.
Geometry Compute(WindowRef w) {
  Geometry g{};
  const Rect c = w->content;
  g.titleBar = g.closeBox = g.collapseBox = g.zoomBox = g.toolbarButton = Empty();
  g.growBox = StandardGrowBox(w);
  const int tb = StandardTitleBarHeight(w->windowClass);
  switch (StyleOf(w->windowClass)) {
    case FrameStyle::kTitled:
    case FrameStyle::kSmallTitled: {
      g.structure = Rect{SInt16(c.top - tb), SInt16(c.left - 1), SInt16(c.bottom + 1),
                         SInt16(c.right + 1)};
      g.titleBar = Rect{g.structure.top, g.structure.left, c.top, g.structure.right};
      // The only title-bar heights are 22 and 16, so this tells the small frame apart. For 22: d
      // 12, buttons 4 pixels below the structure top, at 8, 28 and 48 pixels from its left edge;
      // for 16: d 9, 3 below, at 5, 19 and 33.
      const bool small = tb < 20;
      const int d = small ? 9 : 12;
      const int top = g.structure.top + (tb - 1 - d) / 2;
      const int first = g.structure.left + (small ? 5 : 8);
      const int step = small ? 14 : 20;
      auto box = [&](int i) {
        const int left = first + i * step;
        return Rect{SInt16(top), SInt16(left), SInt16(top + d), SInt16(left + d)};
      };
      if (w->attributes & kWindowCloseBoxAttribute) g.closeBox = box(0);
      if (w->attributes & kWindowCollapseBoxAttribute) g.collapseBox = box(1);
      // kWindowFullZoomAttribute covers both the horizontal and the vertical zoom bits, so either
      // one alone gives a zoom box.
      if (w->attributes & kWindowFullZoomAttribute) g.zoomBox = box(2);
      if (w->attributes & kWindowToolbarButtonAttribute) {
        const int h = small ? 7 : 10;
        const int bt = g.structure.top + (tb - 1 - h) / 2;
        // A pill twice as wide as it is high, ending 8 pixels inside the right edge and centred
        // vertically in the title bar.
        g.toolbarButton = Rect{SInt16(bt), SInt16(g.structure.right - 8 - 2 * h),
                               SInt16(bt + h), SInt16(g.structure.right - 8)};
      }
      break;
    }
    case FrameStyle::kDialog:
      g.structure = c;
      InsetRect(&g.structure, -3, -3);
      break;
    case FrameStyle::kBordered:
      g.structure = c;
      InsetRect(&g.structure, -1, -1);
      break;
    case FrameStyle::kBare:
      g.structure = c;
      break;
  }
  return g;
}

// Empty rectangles never hit, so a part the window lacks cannot catch a click.
bool In(Point p, const Rect& r) { return !EmptyRect(&r) && PtInRect(p, &r); }

void DrawButton(const Rect& r, UInt32 colour, bool active, bool pressed) {
  if (EmptyRect(&r)) return;
  UInt32 fill = active ? colour : 0xD4D4D4;
  // Halves each channel; the mask stops each shifted byte's low bit from spilling into the channel
  // below.
  if (pressed) fill = ((fill >> 1) & 0x7F7F7F);
  Fore(fill);
  PaintOval(&r);
  // The active border is half the colour plus 0x202020: 0xF05A50 gives 0x782D28 + 0x202020 =
  // 0x984D48.
  Fore(active ? ((colour >> 1) & 0x7F7F7F) + 0x202020 : 0xA8A8A8);
  FrameOval(&r);
  if (active) {  // a small highlight at the top of the button
    Rect shine{SInt16(r.top + 1), SInt16(r.left + (r.right - r.left) / 3), SInt16(r.top + 3),
               SInt16(r.right - (r.right - r.left) / 3)};
    Fore(0xFFFFFF);
    PaintRect(&shine);
  }
}

void DrawFrame(WindowRef w) {
  const Geometry g = Compute(w);
  const bool active = w->hilited;
  const Rect s = g.structure;
  PenNormal();
  // Bare, bordered and dialog frames finish inside the switch; only the two titled styles reach
  // the title-bar drawing below.
  switch (StyleOf(w->windowClass)) {
    case FrameStyle::kBare:
      return;
    case FrameStyle::kBordered:
      Fore(active ? 0x808080 : 0xA8A8A8);
      FrameRect(&s);
      return;
    case FrameStyle::kDialog: {
      Fore(0xE6E6E6);
      PaintRect(&s);
      Fore(0x6E6E6E);
      FrameRect(&s);
      Rect in = w->content;
      InsetRect(&in, -1, -1);
      Fore(0xA6A6A6);
      FrameRect(&in);
      return;
    }
    default:
      break;
  }
  // Title bar: pinstripes when active, flat when not.
  const Rect tb = g.titleBar;
  // Rows alternate between two greys when active; each row is painted as its own one-pixel
  // rectangle.
  for (int y = tb.top; y < tb.bottom; ++y) {
    const Rect row{SInt16(y), tb.left, SInt16(y + 1), tb.right};
    Fore(active ? ((y - tb.top) % 2 ? 0xE3E3E3 : 0xEFEFEF) : 0xF5F5F5);
    PaintRect(&row);
  }
  Fore(active ? 0x9A9A9A : 0xC0C0C0);
  MoveTo(s.left, SInt16(tb.bottom - 1));
  LineTo(SInt16(s.right - 1), SInt16(tb.bottom - 1));
  Fore(active ? 0x7C7C7C : 0xA8A8A8);
  FrameRect(&s);
  DrawButton(g.closeBox, 0xF05A50, active, w->pressedPart == inGoAway);
  DrawButton(g.collapseBox, 0xF5B43C, active, w->pressedPart == inCollapseBox);
  DrawButton(g.zoomBox, 0x3CB446, active,
             w->pressedPart == inZoomIn || w->pressedPart == inZoomOut);
  if (!EmptyRect(&g.toolbarButton)) {
    const Rect& r = g.toolbarButton;
    const SInt16 h = SInt16(r.bottom - r.top);
    Fore(w->pressedPart == inToolbarButton ? 0xC8C8C8 : 0xFAFAFA);
    PaintRoundRect(&r, h, h);
    Fore(0x8C8C8C);
    FrameRoundRect(&r, h, h);
  }
  // Title, centred in the band between the buttons and the right edge.
  if (w->title[0] > 0) {
    const bool small = StyleOf(w->windowClass) == FrameStyle::kSmallTitled;
    TextFont(systemFont);
    TextFace(normal);
    TextSize(small ? 10 : 12);
    TextMode(srcOr);
    const int width = StringWidth(w->title);
    int left = (s.left + s.right - width) / 2;
    const int minLeft = std::max<int>(g.zoomBox.right, std::max(g.collapseBox.right,
                                                                g.closeBox.right)) + 8;
    // Centring is given up only when the centred title would run into the buttons, and then only
    // if the window has a close box.
    if (left < minLeft && !EmptyRect(&g.closeBox)) left = minLeft;
    Fore(active ? 0x000000 : 0x8C8C8C);
    MoveTo(SInt16(left), SInt16(tb.bottom - (small ? 4 : 6)));
    DrawString(w->title);
  }
  if (!EmptyRect(&g.growBox)) {
    const Rect& r = g.growBox;
    Fore(0xF4F4F4);
    PaintRect(&r);
    Fore(active ? 0x8C8C8C : 0xB4B4B4);
    // Three diagonal strokes of the grip, for k 4, 8 and 12, each ending 2 pixels inside the box's
    // right and bottom edges.
    for (int k = 4; k <= 12; k += 4) {
      MoveTo(SInt16(r.right - 2 - k), SInt16(r.bottom - 2));
      LineTo(SInt16(r.right - 2), SInt16(r.bottom - 2 - k));
    }
  }
  Fore(0x000000);
}

// Order matters: the grow tests come before the content test, because the grow corner lies inside
// the content, and the buttons come before the title bar that contains them. The zoom box always
// answers wInZoomOut.
WindowDefPartCode Hit(WindowRef w, Point p) {
  const Geometry g = Compute(w);
  if (!PtInRect(p, &g.structure)) return wNoHit;
  if (In(p, g.growBox)) return wInGrow;
  // StandardGrowBox is empty for a transparent grow box, so this second test keeps its corner
  // answering as the grow part.
  if (HasGrowBoxView(w)) {  // a transparent grow box still grows the window
    const Rect corner = GrowCorner(w);
    if (In(p, corner)) return wInGrow;
  }
  if (PtInRect(p, &w->content)) return wInContent;
  if (In(p, g.closeBox)) return wInGoAway;
  if (In(p, g.collapseBox)) return wInCollapseBox;
  if (In(p, g.zoomBox)) return wInZoomOut;
  if (In(p, g.toolbarButton)) return wInToolbarButton;
  if (In(p, g.titleBar)) return wInDrag;
  return wInStructure;
}

// A region code not listed leaves the caller's region as it was.
void Region(WindowRef w, const GetWindowRegionRec& rec) {
  const Geometry g = Compute(w);
  auto rectRgn = [&](const Rect& r) {
    if (EmptyRect(&r)) SetEmptyRgn(rec.winRgn);
    else RectRgn(rec.winRgn, &r);
  };
  switch (rec.regionCode) {
    case kWindowStructureRgn: rectRgn(g.structure); break;
    case kWindowContentRgn:
    case kWindowDragContentRgn: rectRgn(w->content); break;
    case kWindowTitleBarRgn: rectRgn(g.titleBar); break;
    // The title text is given the whole title bar.
    case kWindowTitleTextRgn: rectRgn(g.titleBar); break;
    case kWindowCloseBoxRgn: rectRgn(g.closeBox); break;
    case kWindowZoomBoxRgn: rectRgn(g.zoomBox); break;
    case kWindowCollapseBoxRgn: rectRgn(g.collapseBox); break;
    case kWindowGrowRgn: rectRgn(g.growBox); break;
    case kWindowToolbarButtonRgn: rectRgn(g.toolbarButton); break;
    case kWindowDragRgn: {
      rectRgn(g.titleBar);
      // The drag region is the title bar minus each button present, so a click on a button is not
      // taken for a drag.
      for (const Rect* r : {&g.closeBox, &g.collapseBox, &g.zoomBox, &g.toolbarButton}) {
        if (EmptyRect(r)) continue;
        RgnHandle box = NewRgn();
        RectRgn(box, r);
        DiffRgn(rec.winRgn, box, rec.winRgn);
        DisposeRgn(box);
      }
      break;
    }
    default: break;
  }
}

}  // namespace

int StandardTitleBarHeight(WindowClass windowClass) {
  switch (StyleOf(windowClass)) {
    case FrameStyle::kTitled: return 22;
    case FrameStyle::kSmallTitled: return 16;
    default: return 0;
  }
}

// Empty when the window has no grow box view or when it is transparent; the grip is then not drawn
// and the grow region is empty, while Hit still answers grow for the corner.
Rect StandardGrowBox(WindowRef w) {
  if (!HasGrowBoxView(w) || w->growBoxTransparent) return Empty();
  return GrowCorner(w);
}

// varCode is not used. Hit-test results go back as the part code in the return value; the
// get-features message writes through param and returns 1.
RefCon StandardWindowDef(SInt16, WindowRef window, SInt16 message, RefCon param) {
  switch (message) {
    case kWindowMsgDraw:
      DrawFrame(window);
      return 0;
    case kWindowMsgHitTest:
      return Hit(window, UnpackWindowDefPoint(param));
    case kWindowMsgGetFeatures: {
      UInt32 features = kWindowDefSupportsColorGrafPort | kWindowCanGetWindowRegion;
      if (StandardTitleBarHeight(window->windowClass) > 0) features |= kWindowHasTitleBar;
      if (window->attributes & kWindowResizableAttribute) features |= kWindowCanGrow;
      if (window->attributes & kWindowFullZoomAttribute) features |= kWindowCanZoom;
      if (window->attributes & kWindowCollapseBoxAttribute) features |= kWindowCanCollapse;
      *reinterpret_cast<UInt32*>(param) = features;
      return 1;
    }
    case kWindowMsgGetRegion:
      Region(window, *reinterpret_cast<GetWindowRegionRec*>(param));
      return 0;
    default:
      return 0;
  }
}

}  // namespace toolbox::windows

using namespace toolbox::windows;

// Sets frameDirty after the flag changes, because the grip drawn in DrawFrame and the grow region
// both depend on it.
OSStatus SetWindowGrowBoxTransparency(WindowRef window, Boolean transparent) {
  if (!IsLiveWindow(window)) return errInvalidWindowRef;
  if (!HasGrowBoxView(window)) return errWindowHasNoGrowBoxView;
  window->growBoxTransparent = transparent;
  window->frameDirty = true;
  return noErr;
}

// Checks run in order: the window, then the out pointer, then whether the window has a grow box
// view at all.
OSStatus GetWindowGrowBoxTransparency(WindowRef window, Boolean* outTransparent) {
  if (!IsLiveWindow(window)) return errInvalidWindowRef;
  if (!outTransparent) return paramErr;
  if (!HasGrowBoxView(window)) return errWindowHasNoGrowBoxView;
  *outTransparent = window->growBoxTransparent;
  return noErr;
}
