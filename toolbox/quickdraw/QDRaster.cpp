// Rasterisation: shapes become regions of whole pixels, regions are painted through the
// pattern transfer modes.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "toolbox/quickdraw/QDInternal.h"
#include "toolbox/quickdraw/QDRegions.h"

namespace toolbox::quickdraw::detail {
namespace {

// floor(num / den) for den > 0.
long FloorDiv(long num, long den) {
  long q = num / den;
  if (num % den != 0 && num < 0) --q;
  return q;
}

// How far the oval of ow × oh pixels is inset from its box on row k (0 at the top).
int OvalRowInset(int k, int ow, int oh) {
  const double a = ow / 2.0, b = oh / 2.0;
  const double dy = (k + 0.5 - b) / b;
  const double t = 1.0 - dy * dy;
  const double dx = t > 0 ? a * std::sqrt(t) : 0.0;
  return int(std::floor(a - dx + 0.5));
}

// The source mode (srcCopy … notSrcBic) a pattern is painted through.
int SourceMode(SInt16 mode) {
  if (mode >= patCopy && mode <= notPatBic) return mode - patCopy;
  if (mode == transparent) return srcOr;
  if (mode > notSrcBic) return srcCopy;  // arithmetic modes paint patterns as copy
  return mode;
}

int PatternBit(const Pattern& pat, int x, int y) {
  return (pat.pat[y & 7] >> (7 - (x & 7))) & 1;
}

}  // namespace

void EffectiveClip(GrafPtr port, pixman_region32_t* out) {
  pixman_region32_init(out);
  if (!port || !port->portPixMap) return;
  const Rect& b = (*port->portPixMap)->bounds;
  pixman_region32_t bounds;
  pixman_region32_init_rect(&bounds, b.left, b.top, unsigned(std::max(0, b.right - b.left)),
                            unsigned(std::max(0, b.bottom - b.top)));
  pixman_region32_intersect(out, RegionData(port->clipRgn), RegionData(port->visRgn));
  pixman_region32_intersect(out, out, &bounds);
  pixman_region32_fini(&bounds);
}

void PaintAreaPixelByPixel(GrafPtr port, pixman_region32_t* area, const Pattern& pat,
                           SInt16 mode, const RGBColor& fore, const RGBColor& back) {
  const BitMap& bm = **port->portPixMap;
  NoteDrawnArea(bm, area);
  const bool mono = IsMonochrome(port);
  const std::uint32_t fg = Quantize(ToPixel(fore), mono);
  const std::uint32_t bg = Quantize(ToPixel(back), mono);
  const int m = SourceMode(mode);
  int n = 0;
  pixman_box32_t* boxes = pixman_region32_rectangles(area, &n);
  for (int i = 0; i < n; ++i) {
    const pixman_box32_t& box = boxes[i];
    for (int y = box.y1; y < box.y2; ++y) {
      std::uint32_t* px = PixelAt(bm, box.x1, y);
      for (int x = box.x1; x < box.x2; ++x, ++px) {
        const int bit = PatternBit(pat, x, y);
        switch (m) {
          case srcCopy: *px = bit ? fg : bg; break;
          case srcOr: if (bit) *px = fg; break;
          case srcXor: if (bit) *px = Quantize(*px ^ 0x00FFFFFFu, mono) | 0xFF000000u; break;
          case srcBic: if (bit) *px = bg; break;
          case notSrcCopy: *px = bit ? bg : fg; break;
          case notSrcOr: if (!bit) *px = fg; break;
          case notSrcXor: if (!bit) *px = Quantize(*px ^ 0x00FFFFFFu, mono) | 0xFF000000u; break;
          case notSrcBic: if (!bit) *px = bg; break;
        }
      }
    }
  }
}

namespace {

// A run of pixels of one colour. The C library's wide-character fill writes 32-bit units
// with the widest stores the processor has, where a plain loop is held to the baseline's.
// A run of a few pixels (a one-pixel-wide line's row) is stored pixel by pixel: a call a row
// would cost more than the stores.
void FillPixels(std::uint32_t* px, std::size_t count, std::uint32_t colour) {
  if (count <= 8) {
    for (std::size_t i = 0; i < count; ++i) px[i] = colour;
    return;
  }
  if constexpr (sizeof(wchar_t) == sizeof(std::uint32_t)) {
    wchar_t unit;
    std::memcpy(&unit, &colour, sizeof unit);
    std::wmemset(reinterpret_cast<wchar_t*>(px), unit, count);
  } else {
    std::fill(px, px + count, colour);
  }
}

}  // namespace

void PaintArea(GrafPtr port, pixman_region32_t* area, const Pattern& pat, SInt16 mode,
               const RGBColor& fore, const RGBColor& back) {
  const bool ones = std::all_of(pat.pat, pat.pat + 8, [](UInt8 b) { return b == 0xFF; });
  const bool zeros = std::all_of(pat.pat, pat.pat + 8, [](UInt8 b) { return b == 0; });
  if (!ones && !zeros) {
    PaintAreaPixelByPixel(port, area, pat, mode, fore, back);
    return;
  }
  // A pattern of one colour gives every pixel the same bit: each mode then writes one
  // colour, inverts, or leaves the pixels, a row at a time.
  const BitMap& bm = **port->portPixMap;
  const bool mono = IsMonochrome(port);
  const std::uint32_t fg = Quantize(ToPixel(fore), mono);
  const std::uint32_t bg = Quantize(ToPixel(back), mono);
  const int m = SourceMode(mode);
  const bool bit = ones;
  enum { kLeave, kWrite, kInvert } action = kLeave;
  std::uint32_t colour = 0;
  switch (m) {
    case srcCopy: action = kWrite, colour = bit ? fg : bg; break;
    case srcOr: if (bit) action = kWrite, colour = fg; break;
    case srcXor: if (bit) action = kInvert; break;
    case srcBic: if (bit) action = kWrite, colour = bg; break;
    case notSrcCopy: action = kWrite, colour = bit ? bg : fg; break;
    case notSrcOr: if (!bit) action = kWrite, colour = fg; break;
    case notSrcXor: if (!bit) action = kInvert; break;
    case notSrcBic: if (!bit) action = kWrite, colour = bg; break;
  }
  if (action == kLeave) return;
  NoteDrawnArea(bm, area);
  int n = 0;
  pixman_box32_t* boxes = pixman_region32_rectangles(area, &n);
  for (int i = 0; i < n; ++i) {
    const pixman_box32_t& box = boxes[i];
    if (action == kWrite && box.x2 - box.x1 == 1) {
      // A one-pixel-wide column (a vertical line's box): a store a row.
      auto* row = reinterpret_cast<unsigned char*>(PixelAt(bm, box.x1, box.y1));
      for (int y = box.y1; y < box.y2; ++y, row += bm.rowBytes)
        *reinterpret_cast<std::uint32_t*>(row) = colour;
      continue;
    }
    for (int y = box.y1; y < box.y2; ++y) {
      std::uint32_t* px = PixelAt(bm, box.x1, y);
      if (action == kWrite) {
        FillPixels(px, std::size_t(box.x2 - box.x1), colour);
      } else {
        for (int x = box.x1; x < box.x2; ++x, ++px)
          *px = Quantize(*px ^ 0x00FFFFFFu, mono) | 0xFF000000u;
      }
    }
  }
}

void PaintClipped(GrafPtr port, pixman_region32_t* area, const Pattern& pat, SInt16 mode,
                  const RGBColor& fore, const RGBColor& back) {
  pixman_region32_t clip;
  EffectiveClip(port, &clip);
  pixman_region32_intersect(&clip, &clip, area);
  PaintArea(port, &clip, pat, mode, fore, back);
  pixman_region32_fini(&clip);
}

void InvertClipped(GrafPtr port, pixman_region32_t* area) {
  static const Pattern kSolid{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
  PaintClipped(port, area, kSolid, patXor, port->rgbFgColor, port->rgbBkColor);
}

void RectArea(pixman_region32_t* out, const Rect& r) {
  if (r.right > r.left && r.bottom > r.top)
    pixman_region32_init_rect(out, r.left, r.top, unsigned(r.right - r.left),
                              unsigned(r.bottom - r.top));
  else
    pixman_region32_init(out);
}

void RoundRectArea(pixman_region32_t* out, const Rect& r, int ovalWidth, int ovalHeight) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) {
    pixman_region32_init(out);
    return;
  }
  const int ow = std::min(ovalWidth, w), oh = std::min(ovalHeight, h);
  if (ow <= 1 || oh <= 1) {
    RectArea(out, r);
    return;
  }
  std::vector<pixman_box32_t> boxes;
  const int band = oh / 2;
  for (int k = 0; k < band; ++k) {
    const int inset = OvalRowInset(k, ow, oh);
    if (r.left + inset >= r.right - inset) continue;
    boxes.push_back({r.left + inset, r.top + k, r.right - inset, r.top + k + 1});
    boxes.push_back({r.left + inset, r.bottom - 1 - k, r.right - inset, r.bottom - k});
  }
  if (h - 2 * band > 0) boxes.push_back({r.left, r.top + band, r.right, r.bottom - band});
  pixman_region32_init_rects(out, boxes.data(), int(boxes.size()));
}

void OvalArea(pixman_region32_t* out, const Rect& r) {
  RoundRectArea(out, r, r.right - r.left, r.bottom - r.top);
}

void FrameArea(pixman_region32_t* out, PictOpKind kind, const Rect& r, int ovalWidth,
               int ovalHeight, int penW, int penH) {
  if (penW <= 0 || penH <= 0) {
    pixman_region32_init(out);
    return;
  }
  // A pen as wide or high as half the shape leaves no hole.
  const bool solid = r.right - r.left <= 2 * penW || r.bottom - r.top <= 2 * penH;
  const Rect inner = solid ? Rect{}
                           : Rect{SInt16(r.top + penH), SInt16(r.left + penW),
                                  SInt16(r.bottom - penH), SInt16(r.right - penW)};
  pixman_region32_t hole;
  switch (kind) {
    case PictOpKind::kOval:
      OvalArea(out, r);
      OvalArea(&hole, inner);
      break;
    case PictOpKind::kRoundRect:
      RoundRectArea(out, r, ovalWidth, ovalHeight);
      RoundRectArea(&hole, inner, ovalWidth - 2 * penW, ovalHeight - 2 * penH);
      break;
    default:
      RectArea(out, r);
      RectArea(&hole, inner);
      break;
  }
  pixman_region32_subtract(out, out, &hole);
  pixman_region32_fini(&hole);
}

void RegionFrameArea(pixman_region32_t* out, pixman_region32_t* rgn, int penW, int penH) {
  pixman_region32_init(out);
  if (penW <= 0 || penH <= 0) return;
  RgnHandle inner = NewRgn();
  pixman_region32_copy(RegionData(inner), rgn);
  InsetRgn(inner, SInt16(penW), SInt16(penH));
  pixman_region32_subtract(out, rgn, RegionData(inner));
  DisposeRgn(inner);
}

std::vector<Point> LinePoints(Point a, Point b) {
  const long dx = b.h - a.h, dy = b.v - a.v;
  const long steps = std::max(std::labs(dx), std::labs(dy));
  std::vector<Point> pts;
  pts.reserve(std::size_t(steps + 1));
  if (steps == 0) {
    pts.push_back(a);
    return pts;
  }
  for (long i = 0; i <= steps; ++i) {
    // Rounding half up keeps the same pixels whichever end the line starts from.
    const long x = a.h + FloorDiv(2 * i * dx + steps, 2 * steps);
    const long y = a.v + FloorDiv(2 * i * dy + steps, 2 * steps);
    pts.push_back(Point{SInt16(y), SInt16(x)});
  }
  return pts;
}

void LineArea(pixman_region32_t* out, Point a, Point b, int penW, int penH,
              const pixman_box32_t* limit) {
  if (penW <= 0 || penH <= 0 || (a.h != b.h && a.v != b.v)) {
    LineAreaPointByPoint(out, a, b, penW, penH, limit);
    return;
  }
  // Horizontal or vertical: the pen covers one rectangle from end to end.
  int x1 = std::min(a.h, b.h), x2 = std::max(a.h, b.h) + penW;
  int y1 = std::min(a.v, b.v), y2 = std::max(a.v, b.v) + penH;
  if (limit) {
    x1 = std::max(x1, limit->x1);
    x2 = std::min(x2, limit->x2);
    y1 = std::max(y1, limit->y1);
    y2 = std::min(y2, limit->y2);
  }
  if (x1 < x2 && y1 < y2)
    pixman_region32_init_rect(out, x1, y1, unsigned(x2 - x1), unsigned(y2 - y1));
  else
    pixman_region32_init(out);
}

void LineAreaPointByPoint(pixman_region32_t* out, Point a, Point b, int penW, int penH,
                          const pixman_box32_t* limit) {
  if (penW <= 0 || penH <= 0) {
    pixman_region32_init(out);
    return;
  }
  std::vector<Point> pts = LinePoints(a, b);
  if (pts.front().v > pts.back().v) std::reverse(pts.begin(), pts.end());
  // Row by row: the pen rectangles covering a row come from a run of consecutive points,
  // whose x positions are monotonic and at most 1 apart, so they make one span.
  int top = pts.front().v, bottom = pts.back().v + penH;
  if (limit) {
    top = std::max(top, limit->y1);
    bottom = std::min(bottom, limit->y2);
  }
  std::vector<pixman_box32_t> boxes;
  std::size_t lo = 0, hi = 0;
  for (int y = top; y < bottom; ++y) {
    while (lo < pts.size() && pts[lo].v < y - penH + 1) ++lo;
    if (hi < lo) hi = lo;
    while (hi + 1 < pts.size() && pts[hi + 1].v <= y) ++hi;
    if (lo >= pts.size() || pts[lo].v > y) continue;
    int x1 = std::min(pts[lo].h, pts[hi].h), x2 = std::max(pts[lo].h, pts[hi].h) + penW;
    if (limit) {
      x1 = std::max(x1, limit->x1);
      x2 = std::min(x2, limit->x2);
    }
    if (x1 >= x2) continue;
    if (!boxes.empty() && boxes.back().y2 == y && boxes.back().x1 == x1 && boxes.back().x2 == x2)
      boxes.back().y2 = y + 1;
    else
      boxes.push_back({x1, y, x2, y + 1});
  }
  pixman_region32_init_rects(out, boxes.data(), int(boxes.size()));
}

}  // namespace toolbox::quickdraw::detail
