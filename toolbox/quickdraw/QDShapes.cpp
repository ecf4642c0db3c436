// Lines and shapes through the pen, recorded into open pictures and regions.
#include "toolbox/quickdraw/QDShapes.h"

#include <algorithm>

#include "toolbox/quickdraw/QDInternal.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRegions.h"

using namespace toolbox::quickdraw;
using namespace toolbox::quickdraw::detail;

namespace toolbox::quickdraw::detail {
namespace {

// The whole area of a shape call (not its frame).
void ShapeArea(pixman_region32_t* out, const ShapeCall& call) {
  // Any kind not listed here, kRect included, takes the rectangle's area. The caller finalises out
  // afterwards in every case, as PerformShape does.
  switch (call.kind) {
    case PictOpKind::kOval: OvalArea(out, call.rect); break;
    case PictOpKind::kRoundRect:
      RoundRectArea(out, call.rect, call.ovalWidth, call.ovalHeight);
      break;
    case PictOpKind::kRegion:
      pixman_region32_init(out);
      pixman_region32_copy(out, call.region);
      break;
    default: RectArea(out, call.rect); break;
  }
}

}  // namespace

// Records into an open picture first, whatever the verb and pen visibility, so a hidden pen still
// records. Only after recording does it decide whether anything is drawn.
void PerformShape(GrafPtr port, const ShapeCall& call) {
  RecordPictureShape(port, call);
  // Only frames add to an open region. A line adds an edge between its end points, and every other
  // shape adds its whole area, not the pen-wide outline that is drawn.
  if (port->rgnSave && call.verb == PictVerb::kFrame) {
    if (call.kind == PictOpKind::kLine) {
      RecordRegionLine(port, call.from, call.to);
    } else {
      pixman_region32_t area;
      ShapeArea(&area, call);
      RecordRegionShape(port, &area);
      pixman_region32_fini(&area);
    }
  }
  // The return comes after both recordings, so hidden drawing still feeds open pictures and
  // regions.
  if (port->pnVis < 0) return;
  pixman_region32_t area;
  // The pen size's h is its width and v its height, in pixels.
  const int penW = port->pnSize.h, penH = port->pnSize.v;
  // Work only near what can show: lines and region frames can be costly far outside.
  pixman_region32_t clip;
  EffectiveClip(port, &clip);
  // Only the bounding box of the clip is kept. It limits line and region-frame work, and the clip
  // region itself is released at once.
  const pixman_box32_t limit = *pixman_region32_extents(&clip);
  pixman_region32_fini(&clip);
  if (call.kind == PictOpKind::kLine) {
    LineArea(&area, call.from, call.to, penW, penH, &limit);
  } else if (call.verb == PictVerb::kFrame && call.kind == PictOpKind::kRegion) {
    // Cutting the region a pen's size beyond the clip leaves the visible frame unchanged.
    pixman_region32_t near;
    // The box reaches a pen's size plus one pixel beyond each side of the clip box. With a clip
    // box from x 0 to 100 and penW 3, it runs from −4 with width 100 + 6 + 2 = 108, ending at 104.
    pixman_region32_init_rect(&near, limit.x1 - penW - 1, limit.y1 - penH - 1,
                              unsigned(limit.x2 - limit.x1 + 2 * std::max(penW, 0) + 2),
                              unsigned(limit.y2 - limit.y1 + 2 * std::max(penH, 0) + 2));
    // Intersects in place, so near ends up as the region's part inside the widened box.
    pixman_region32_intersect(&near, &near, call.region);
    RegionFrameArea(&area, &near, penW, penH);
    pixman_region32_fini(&near);
  } else if (call.verb == PictVerb::kFrame) {
    // Rectangle, oval and round-rectangle frames are built whole from the shape and pen. Only
    // lines and region frames use the clip box limit.
    FrameArea(&area, call.kind, call.rect, call.ovalWidth, call.ovalHeight, penW, penH);
  } else {
    ShapeArea(&area, call);
  }
  // Frame and Paint share the pen's pattern and mode. Erase copies the background pattern, and a
  // coloured background pattern replaces the fore colour with its own colour for its 1 bits. Fill
  // copies the caller's pattern.
  switch (call.verb) {
    case PictVerb::kFrame:
    case PictVerb::kPaint:
      PaintClipped(port, &area, port->pnPat, port->pnMode, port->rgbFgColor, port->rgbBkColor);
      break;
    case PictVerb::kErase:
      PaintClipped(port, &area, port->bkPat, patCopy,
                   port->bkPatColoured ? port->bkPatOnes : port->rgbFgColor, port->rgbBkColor);
      break;
    case PictVerb::kInvert: InvertClipped(port, &area); break;
    case PictVerb::kFill:
      PaintClipped(port, &area, *call.fillPat, patCopy, port->rgbFgColor, port->rgbBkColor);
      break;
  }
  pixman_region32_fini(&area);
}

}  // namespace toolbox::quickdraw::detail

namespace {

// A null rectangle, or Fill without a pattern, does nothing at all: it is neither recorded nor
// drawn. Rectangles and ovals leave the corner sizes at 0.
void Shape(PictOpKind kind, PictVerb verb, const Rect* r, int ow = 0, int oh = 0,
           const Pattern* pat = nullptr) {
  if (!r || (verb == PictVerb::kFill && !pat)) return;
  ShapeCall call;
  call.kind = kind;
  call.verb = verb;
  call.rect = *r;
  call.ovalWidth = ow;
  call.ovalHeight = oh;
  call.fillPat = pat;
  PerformShape(CurrentPort(), call);
}

}  // namespace

// Point takes v before h. The pen moves to the end point after the call, even when nothing is
// drawn.
void LineTo(SInt16 h, SInt16 v) {
  GrafPtr port = CurrentPort();
  ShapeCall call;
  call.kind = PictOpKind::kLine;
  call.verb = PictVerb::kFrame;
  call.from = port->pnLoc;
  call.to = Point{v, h};
  PerformShape(port, call);
  port->pnLoc = call.to;
}

void Line(SInt16 dh, SInt16 dv) {
  const Point p = CurrentPort()->pnLoc;
  // The sums are cut to 16 bits, so 32767 + 1 becomes −32768.
  LineTo(SInt16(p.h + dh), SInt16(p.v + dv));
}

void FrameRect(const Rect* r) { Shape(PictOpKind::kRect, PictVerb::kFrame, r); }
void PaintRect(const Rect* r) { Shape(PictOpKind::kRect, PictVerb::kPaint, r); }
void EraseRect(const Rect* r) { Shape(PictOpKind::kRect, PictVerb::kErase, r); }
void InvertRect(const Rect* r) { Shape(PictOpKind::kRect, PictVerb::kInvert, r); }
void FillRect(const Rect* r, const Pattern* pat) {
  Shape(PictOpKind::kRect, PictVerb::kFill, r, 0, 0, pat);
}

void FrameOval(const Rect* r) { Shape(PictOpKind::kOval, PictVerb::kFrame, r); }
void PaintOval(const Rect* r) { Shape(PictOpKind::kOval, PictVerb::kPaint, r); }
void EraseOval(const Rect* r) { Shape(PictOpKind::kOval, PictVerb::kErase, r); }
void InvertOval(const Rect* r) { Shape(PictOpKind::kOval, PictVerb::kInvert, r); }
void FillOval(const Rect* r, const Pattern* pat) {
  Shape(PictOpKind::kOval, PictVerb::kFill, r, 0, 0, pat);
}

void FrameRoundRect(const Rect* r, SInt16 ow, SInt16 oh) {
  Shape(PictOpKind::kRoundRect, PictVerb::kFrame, r, ow, oh);
}
void PaintRoundRect(const Rect* r, SInt16 ow, SInt16 oh) {
  Shape(PictOpKind::kRoundRect, PictVerb::kPaint, r, ow, oh);
}
void EraseRoundRect(const Rect* r, SInt16 ow, SInt16 oh) {
  Shape(PictOpKind::kRoundRect, PictVerb::kErase, r, ow, oh);
}
void InvertRoundRect(const Rect* r, SInt16 ow, SInt16 oh) {
  Shape(PictOpKind::kRoundRect, PictVerb::kInvert, r, ow, oh);
}
void FillRoundRect(const Rect* r, SInt16 ow, SInt16 oh, const Pattern* pat) {
  Shape(PictOpKind::kRoundRect, PictVerb::kFill, r, ow, oh, pat);
}

// Reads the pixel map directly, ignoring clip and visible regions. A point outside the map bounds
// reads as white instead of touching memory.
void GetCPixel(SInt16 h, SInt16 v, RGBColor* color) {
  if (!color) return;
  GrafPtr port = CurrentPort();
  const BitMap& bm = **port->portPixMap;
  const Point p{v, h};
  if (p.h < bm.bounds.left || p.h >= bm.bounds.right || p.v < bm.bounds.top ||
      p.v >= bm.bounds.bottom) {
    *color = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    return;
  }
  *color = FromPixel(*PixelAt(bm, h, v));
}

// Writes a single pixel only when the pen is shown and the point lies inside the effective clip.
// The colour passes through Quantize for monochrome ports, and NoteDrawn is told of the one-pixel
// rectangle. Nothing is recorded into pictures or regions.
void SetCPixel(SInt16 h, SInt16 v, const RGBColor* color) {
  if (!color) return;
  GrafPtr port = CurrentPort();
  if (port->pnVis < 0) return;
  pixman_region32_t clip;
  EffectiveClip(port, &clip);
  if (pixman_region32_contains_point(&clip, h, v, nullptr)) {
    *PixelAt(**port->portPixMap, h, v) = Quantize(ToPixel(*color), IsMonochrome(port));
    NoteDrawn(**port->portPixMap, h, v, h + 1, v + 1);
  }
  pixman_region32_fini(&clip);
}
