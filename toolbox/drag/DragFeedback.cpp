// What the user sees of a drag: its image, blended over the screen under the mouse, or the
// dotted outline of its region; and the hilite a receiver frames its drop area with. Both
// are layers over the composited screen, so nothing of a window's own pixels is changed.
#include <algorithm>

#include "toolbox/drag/Drag.h"
#include "toolbox/drag/DragRecord.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRegions.h"
#include "toolbox/windows/WindowScreen.h"

namespace toolbox::drag {
namespace {

// A 32-bit pixel buffer addressed in its own bounds' coordinates. At does no range check, so every
// caller tests Contains first.
struct Pixels {
  UInt32* base = nullptr;
  SInt32 rowBytes = 0;
  Rect bounds;
  UInt32* At(int h, int v) const {
    return reinterpret_cast<UInt32*>(reinterpret_cast<UInt8*>(base) +
                                     std::size_t(v - bounds.top) * std::size_t(rowBytes)) +
           (h - bounds.left);
  }
  bool Contains(int h, int v) const {
    return h >= bounds.left && h < bounds.right && v >= bounds.top && v < bounds.bottom;
  }
};

Pixels PixelsOf(PixMapHandle pm) {
  Pixels p;
  if (!pm || !*pm) return p;
  p.base = reinterpret_cast<UInt32*>((*pm)->baseAddr);
  p.rowBytes = (*pm)->rowBytes;
  p.bounds = (*pm)->bounds;
  return p;
}

UInt32 Blend(UInt32 src, UInt32 dst, unsigned alpha) {
  // The drag's alpha is scaled by the source pixel's own alpha byte. Example: alpha 128 with a
  // source alpha of 255 gives a = 128. A channel with s = 200 and d = 0 then gives (25600 + 127) /
  // 255 = 100. The +127 rounds the result, and the result is always opaque.
  const unsigned a = alpha * (src >> 24) / 255;
  auto mix = [&](int shift) {
    const unsigned s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
    return ((s * a + d * (255 - a) + 127) / 255) << shift;
  };
  return 0xFF000000u | mix(16) | mix(8) | mix(0);
}

// Visits every pixel of the region's rectangles; x1 and y1 are inclusive, x2 and y2 exclusive.
template <typename Fn>
void ForEachPixel(pixman_region32_t* region, Fn fn) {
  int n = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(region, &n);
  for (int i = 0; i < n; ++i)
    for (int v = boxes[i].y1; v < boxes[i].y2; ++v)
      for (int h = boxes[i].x1; h < boxes[i].x2; ++h) fn(h, v);
}

void PaintImage(DragRef drag, const Pixels& screen, int dh, int dv) {
  const Pixels image = PixelsOf(drag->image);
  if (!image.base) return;
  pixman_region32_t area;
  const Rect& b = image.bounds;
  // The area starts as the pixel map's bounds, with an inverted rectangle clamped to zero size. It
  // is then masked by imageRgn when one is set.
  pixman_region32_init_rect(&area, b.left, b.top, unsigned(std::max(0, b.right - b.left)),
                            unsigned(std::max(0, b.bottom - b.top)));
  if (drag->imageRgn)
    pixman_region32_intersect(&area, &area, toolbox::quickdraw::RegionData(drag->imageRgn));
  const unsigned alpha = ImageAlpha(drag->imageFlags);
  // An image pixel at (h, v) lands on the screen at (h + offset + mouse movement). Example:
  // imageOffset.h 100 and the mouse moved 5 to the right put pixel h = 0 at screen h = 105.
  const int offH = drag->imageOffset.h + dh, offV = drag->imageOffset.v + dv;
  ForEachPixel(&area, [&](int h, int v) {
    const int gh = h + offH, gv = v + offV;
    if (!screen.Contains(gh, gv)) return;
    UInt32* d = screen.At(gh, gv);
    *d = Blend(*image.At(h, v), *d, alpha);
  });
  pixman_region32_fini(&area);
}

// The drag region in a 50 % dotted pattern, inverting what lies below so it shows anywhere.
void PaintOutline(DragRef drag, const Pixels& screen, int dh, int dv) {
  if (!drag->dragRgn) return;
  pixman_region32_t area;
  pixman_region32_init(&area);
  pixman_region32_copy(&area, toolbox::quickdraw::RegionData(drag->dragRgn));
  pixman_region32_translate(&area, dh, dv);
  ForEachPixel(&area, [&](int h, int v) {
    // Only pixels where h + v is even are touched, which gives the checkerboard. XOR with
    // 0x00FFFFFF flips the colour and keeps the alpha byte.
    if (((h + v) & 1) == 0 && screen.Contains(h, v)) *screen.At(h, v) ^= 0x00FFFFFFu;
  });
  pixman_region32_fini(&area);
}

void PaintFeedback(DragRef drag, CGrafPtr screenPort) {
  if (!IsLiveDrag(drag) || !drag->tracking) return;
  const Pixels screen = PixelsOf(GetPortPixMap(screenPort));
  if (!screen.base) return;
  // How far the mouse has moved since the drag began; the image and the outline both shift by it.
  const int dh = drag->mouse.h - drag->origin.h, dv = drag->mouse.v - drag->origin.v;
  if (drag->image) PaintImage(drag, screen, dh, dv);
  if (!drag->image || (drag->imageFlags & kDragRegionAndImage)) PaintOutline(drag, screen, dh, dv);
}

// The part of a window's content that shows: windows in front of it cover the rest.
void VisibleContent(WindowRef window, pixman_region32_t* out) {
  RgnHandle rgn = NewRgn();
  GetWindowRegion(window, kWindowContentRgn, rgn);
  pixman_region32_copy(out, toolbox::quickdraw::RegionData(rgn));
  // The windows listed before this one are in front of it. The structure region of each visible
  // one is subtracted, and hidden windows cover nothing.
  for (WindowRef w = GetWindowList(); w && w != window; w = GetNextWindow(w)) {
    if (!IsWindowVisible(w)) continue;
    GetWindowRegion(w, kWindowStructureRgn, rgn);
    pixman_region32_subtract(out, out, toolbox::quickdraw::RegionData(rgn));
  }
  DisposeRgn(rgn);
}

void PaintHilite(DragRef drag, CGrafPtr screenPort) {
  if (!IsLiveDrag(drag) || !drag->hiliteRgn || !IsValidWindowPtr(drag->hiliteWindow) ||
      !IsWindowVisible(drag->hiliteWindow))
    return;
  const Pixels screen = PixelsOf(GetPortPixMap(screenPort));
  if (!screen.base) return;
  RgnHandle ring = NewRgn();
  RgnHandle edge = NewRgn();
  CopyRgn(drag->hiliteRgn, ring);
  CopyRgn(drag->hiliteRgn, edge);
  // Inside: the frame minus the frame inset by the width, a band inside the edge. Outside: the
  // frame grown by the width, minus the frame. Example: a 10×10 frame drawn inside is a 2-pixel
  // band around a 6×6 hole.
  if (drag->hiliteInside) {
    InsetRgn(edge, kDragHiliteWidth, kDragHiliteWidth);
    DiffRgn(ring, edge, ring);
  } else {
    InsetRgn(ring, -kDragHiliteWidth, -kDragHiliteWidth);
    DiffRgn(ring, edge, ring);
  }
  pixman_region32_t area;
  pixman_region32_init(&area);
  VisibleContent(drag->hiliteWindow, &area);
  // Clipped to the window's visible content, so the hilite never paints over windows in front of
  // it or outside the content area.
  pixman_region32_intersect(&area, &area, toolbox::quickdraw::RegionData(ring));
  ForEachPixel(&area, [&](int h, int v) {
    if (screen.Contains(h, v)) *screen.At(h, v) = kDragHiliteColor;
  });
  pixman_region32_fini(&area);
  DisposeRgn(ring);
  DisposeRgn(edge);
}

// Presents at once when no tracking loop is running; while tracking, nothing is presented here.
void PresentUnlessTracking(DragRef drag) {
  if (!drag->tracking) toolbox::windows::PresentScreen();
}

}  // namespace

void ShowDragFeedback(DragRef drag) {
  // One feedback overlay per drag, so repeated calls do nothing. The overlay's closure holds the
  // raw DragRef, and PaintFeedback checks IsLiveDrag before using it.
  if (drag->feedbackOverlay) return;
  drag->feedbackOverlay = toolbox::windows::AddScreenOverlay(
      toolbox::windows::kOverlayOrderDrag,
      [drag](CGrafPtr screen) { PaintFeedback(drag, screen); });
}

void HideDragFeedback(DragRef drag) {
  if (!drag->feedbackOverlay) return;
  toolbox::windows::RemoveScreenOverlay(drag->feedbackOverlay);
  drag->feedbackOverlay = 0;
}

// Works on a partly set hilite and leaves every hilite field null, so the next ShowDragHilite
// starts anew.
void RemoveHilite(DragRef drag) {
  if (drag->hiliteOverlay) toolbox::windows::RemoveScreenOverlay(drag->hiliteOverlay);
  drag->hiliteOverlay = 0;
  if (drag->hiliteRgn) DisposeRgn(drag->hiliteRgn);
  drag->hiliteRgn = nullptr;
  drag->hiliteWindow = nullptr;
}

}  // namespace toolbox::drag

using namespace toolbox::drag;

OSErr ShowDragHilite(DragRef drag, RgnHandle frame, Boolean inside) {
  if (!IsLiveDrag(drag)) return badDragRefErr;
  if (!frame) return paramErr;
  GrafPtr port = nullptr;
  GetPort(&port);
  WindowRef window = port ? GetWindowFromPort(port) : nullptr;
  if (!window) return paramErr;
  // LocalToGlobal of (0, 0) gives the port's global origin, which moves the local frame into
  // global coordinates. Example: content at global (50, 40) turns a frame left of 10 into a stored
  // left of 60.
  Point origin{0, 0};
  LocalToGlobal(&origin);
  if (!drag->hiliteRgn) drag->hiliteRgn = NewRgn();
  CopyRgn(frame, drag->hiliteRgn);
  OffsetRgn(drag->hiliteRgn, origin.h, origin.v);
  drag->hiliteWindow = window;
  drag->hiliteInside = inside;
  // The overlay is added only once. Later calls just replace the region, the window and the inside
  // flag.
  if (!drag->hiliteOverlay)
    drag->hiliteOverlay = toolbox::windows::AddScreenOverlay(
        kOverlayOrderDragHilite, [drag](CGrafPtr screen) { PaintHilite(drag, screen); });
  PresentUnlessTracking(drag);
  return noErr;
}

OSErr HideDragHilite(DragRef drag) {
  if (!IsLiveDrag(drag)) return badDragRefErr;
  const bool shown = drag->hiliteRgn != nullptr;
  RemoveHilite(drag);
  // The screen is presented only when a hilite was actually shown.
  if (shown) PresentUnlessTracking(drag);
  return noErr;
}

OSErr DragPreScroll(DragRef drag, SInt16 dH, SInt16 dV) {
  if (!IsLiveDrag(drag)) return badDragRefErr;
  // Moves the stored global hilite along with the scrolled content; DragPostScroll then presents
  // the result.
  if (drag->hiliteRgn) OffsetRgn(drag->hiliteRgn, dH, dV);
  return noErr;
}

OSErr DragPostScroll(DragRef drag) {
  if (!IsLiveDrag(drag)) return badDragRefErr;
  PresentUnlessTracking(drag);
  return noErr;
}
