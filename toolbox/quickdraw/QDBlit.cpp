// Coverage masks (glyphs) and solid fills drawn into ports.
#include "toolbox/quickdraw/QDBlit.h"

#include "toolbox/quickdraw/QDInternal.h"

namespace toolbox::quickdraw {
namespace {

std::uint32_t Mix(std::uint32_t dst, std::uint32_t src, unsigned cov) {
  std::uint32_t out = 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int d = int((dst >> shift) & 0xFF), s = int((src >> shift) & 0xFF);
    const int v = d + ((s - d) * int(cov) + (s >= d ? 127 : -127)) / 255;
    out |= std::uint32_t(v & 0xFF) << shift;
  }
  return out;
}

}  // namespace

void BlitCoverage(GrafPtr port, Point topLeft, const CoverageMask& mask, SInt16 mode) {
  if (!port || !mask.pixels || mask.width <= 0 || mask.height <= 0 || port->pnVis < 0) return;
  pixman_region32_t clip;
  detail::EffectiveClip(port, &clip);
  pixman_region32_intersect_rect(&clip, &clip, topLeft.h, topLeft.v, unsigned(mask.width),
                                 unsigned(mask.height));
  const bool mono = detail::IsMonochrome(port);
  const std::uint32_t fg = detail::ToPixel(port->rgbFgColor);
  const std::uint32_t bg = detail::ToPixel(port->rgbBkColor);
  int m = mode & 0x3F;
  if (m >= notSrcCopy && m <= notSrcBic) m -= notSrcCopy;
  const BitMap& bm = **port->portPixMap;
  int n = 0;
  pixman_box32_t* boxes = pixman_region32_rectangles(&clip, &n);
  for (int i = 0; i < n; ++i) {
    for (int y = boxes[i].y1; y < boxes[i].y2; ++y) {
      const UInt8* cov = mask.pixels + std::ptrdiff_t(y - topLeft.v) * mask.rowBytes;
      std::uint32_t* px = detail::PixelAt(bm, boxes[i].x1, y);
      for (int x = boxes[i].x1; x < boxes[i].x2; ++x, ++px) {
        const unsigned c = cov[x - topLeft.h];
        if (!c) continue;
        switch (m) {
          case srcXor:
            if (c >= 128) *px = detail::Quantize(*px ^ 0x00FFFFFFu, mono) | 0xFF000000u;
            break;
          case srcBic:
            *px = mono ? (c >= 128 ? detail::Quantize(bg, true) : *px) : Mix(*px, bg, c);
            break;
          default:
            *px = mono ? (c >= 128 ? detail::Quantize(fg, true) : *px) : Mix(*px, fg, c);
            break;
        }
      }
    }
  }
  pixman_region32_fini(&clip);
}

void FillRectColor(GrafPtr port, const Rect& r, const RGBColor& color) {
  if (!port || port->pnVis < 0) return;
  static const Pattern kSolid{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
  pixman_region32_t area;
  detail::RectArea(&area, r);
  detail::PaintClipped(port, &area, kSolid, patCopy, color, color);
  pixman_region32_fini(&area);
}

}  // namespace toolbox::quickdraw
