// Internals shared by the QuickDraw files: pixel access, the port's effective clip, pattern
// painting through the transfer modes, shape rasterisation and the recorders.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "toolbox/quickdraw/PictureFormat.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDTypes.h"

namespace toolbox::quickdraw {

// Recorders attached to ports while a region or a picture is open.
struct RegionRecorder {
  pixman_region32_t shapes;                    // outlines of shapes, combined by XOR
  std::map<int, std::vector<int>> rowToggles;  // edges of lines: x positions per row
};

}  // namespace toolbox::quickdraw

namespace toolbox::quickdraw::detail {

inline std::uint32_t ToPixel(const RGBColor& c) {
  return 0xFF000000u | (std::uint32_t(c.red >> 8) << 16) | (std::uint32_t(c.green >> 8) << 8) |
         std::uint32_t(c.blue >> 8);
}
inline RGBColor FromPixel(std::uint32_t p) {
  auto widen = [](std::uint32_t v) { return UInt16((v & 0xFF) * 0x101); };
  return RGBColor{widen(p >> 16), widen(p >> 8), widen(p)};
}

// Pixel of a bitmap at a point of its bounds coordinates (the caller checks the bounds).
inline std::uint32_t* PixelAt(const BitMap& bm, int h, int v) {
  return reinterpret_cast<std::uint32_t*>(bm.baseAddr + std::ptrdiff_t(v - bm.bounds.top) *
                                                            bm.rowBytes) +
         (h - bm.bounds.left);
}

// Is this port's pixel map a one-bit world (drawing only black and white)?
bool IsMonochrome(GrafPtr port);
// In a one-bit world every colour becomes the nearer of black and white by its luminance.
inline std::uint32_t Quantize(std::uint32_t p, bool mono) {
  if (!mono) return p;
  const unsigned lum = (((p >> 16) & 0xFF) * 30 + ((p >> 8) & 0xFF) * 59 + (p & 0xFF) * 11) / 100;
  return lum < 128 ? 0xFF000000u : 0xFFFFFFFFu;
}

// Notes the extents of `area` (the bitmap's coordinates) as drawn in it (see NoteDrawn).
inline void NoteDrawnArea(const BitMap& bits, pixman_region32_t* area) {
  const pixman_box32_t* e = pixman_region32_extents(area);
  NoteDrawn(bits, e->x1, e->y1, e->x2, e->y2);
}

// Clip ∩ visible region ∩ the pixel map's bounds, in local coordinates.
void EffectiveClip(GrafPtr port, pixman_region32_t* out);

// Paints area (local coordinates, already clipped by the caller or not) with a pattern
// through a pattern transfer mode; the pattern is aligned to local (0, 0).
void PaintArea(GrafPtr port, pixman_region32_t* area, const Pattern& pat, SInt16 mode,
               const RGBColor& fore, const RGBColor& back);
// The same, reading the pattern and the mode at every pixel: what PaintArea does in bulk
// for a pattern of one colour.
void PaintAreaPixelByPixel(GrafPtr port, pixman_region32_t* area, const Pattern& pat,
                           SInt16 mode, const RGBColor& fore, const RGBColor& back);
// Clips area to the port and paints it.
void PaintClipped(GrafPtr port, pixman_region32_t* area, const Pattern& pat, SInt16 mode,
                  const RGBColor& fore, const RGBColor& back);
void InvertClipped(GrafPtr port, pixman_region32_t* area);

// Shapes as regions (local coordinates). Each initialises out.
void RectArea(pixman_region32_t* out, const Rect& r);
void OvalArea(pixman_region32_t* out, const Rect& r);
void RoundRectArea(pixman_region32_t* out, const Rect& r, int ovalWidth, int ovalHeight);
// The outline a pen of w × h draws inside the shape.
void FrameArea(pixman_region32_t* out, PictOpKind kind, const Rect& r, int ovalWidth,
               int ovalHeight, int penW, int penH);
void RegionFrameArea(pixman_region32_t* out, pixman_region32_t* rgn, int penW, int penH);
// The pixels a pen of w × h covers along the line from a to b, only within limit if given.
void LineArea(pixman_region32_t* out, Point a, Point b, int penW, int penH,
              const pixman_box32_t* limit = nullptr);
// The same found point by point along the line: what LineArea does in one rectangle for a
// horizontal or vertical line.
void LineAreaPointByPoint(pixman_region32_t* out, Point a, Point b, int penW, int penH,
                          const pixman_box32_t* limit = nullptr);
// Points of the line from a to b, both ends included (rounding symmetric in direction).
std::vector<Point> LinePoints(Point a, Point b);

void RecordRegionShape(GrafPtr port, pixman_region32_t* area);
void RecordRegionLine(GrafPtr port, Point a, Point b);

// Picture recording of one drawing call on the port (no-op without an open picture).
struct ShapeCall {
  PictOpKind kind = PictOpKind::kRect;
  PictVerb verb = PictVerb::kFrame;
  Rect rect;
  int ovalWidth = 0, ovalHeight = 0;
  const Pattern* fillPat = nullptr;
  pixman_region32_t* region = nullptr;
  Point from, to;
};
void RecordPictureShape(GrafPtr port, const ShapeCall& call);
void RecordPictureBits(GrafPtr port, const std::vector<std::uint32_t>& pixels, int width,
                       int height, const Rect& dstRect, SInt16 mode, pixman_region32_t* mask);

// Draws a shape call on port: records it into an open picture and an open region (frames),
// then, unless the pen is hidden, paints it.
void PerformShape(GrafPtr port, const ShapeCall& call);

// Drops a picture or region still open on a port that goes away.
void DiscardRecorders(GrafPtr port);

// Region rectangles as a vector, and the other way round.
std::vector<Rect> RegionRects(pixman_region32_t* rgn);
// The same into `out`, whose buffer is reused.
void RegionRects(pixman_region32_t* rgn, std::vector<Rect>& out);
void RegionFromRects(pixman_region32_t* out, const std::vector<Rect>& rects);

}  // namespace toolbox::quickdraw::detail
