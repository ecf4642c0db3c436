// Copying pixels between bitmaps, scaled nearest-neighbour, through modes and masks.
#include "toolbox/quickdraw/QDCopyBits.h"

#include <algorithm>

#include "toolbox/quickdraw/QDInternal.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRegions.h"

using namespace toolbox::quickdraw;
using namespace toolbox::quickdraw::detail;

namespace {

// Two bitmaps count as the same when they share a base address, whatever their bounds or rowBytes;
// a null on either side never matches. Copy uses this to tell a copy into the current port and a
// copy of a bitmap onto itself.
bool SameBits(const BitMap* a, const BitMap* b) {
  return a && b && a->baseAddr == b->baseAddr;
}

// Half-open test: the right and bottom edges lie outside, so an empty rectangle contains no point.
bool Inside(const Rect& b, int h, int v) {
  return h >= b.left && h < b.right && v >= b.top && v < b.bottom;
}

// Flips the three colour channels and forces alpha opaque, e.g. 0x00102030 becomes 0xFFEFDFCF.
std::uint32_t Invert(std::uint32_t p) {
  return (p ^ 0x00FFFFFFu) | 0xFF000000u;
}

// Alpha is ignored, so a white pixel of any alpha counts as white.
bool IsWhite(std::uint32_t p) {
  return (p & 0xFFFFFF) == 0xFFFFFF;
}

// Blends a over b: weight w of a in 0..255.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, unsigned w) {
  std::uint32_t out = 0xFF000000u;
  for (int s = 0; s <= 16; s += 8) {
    const unsigned ca = (a >> s) & 0xFF, cb = (b >> s) & 0xFF;
    // Rounded weighted average per channel, e.g. a = 255, b = 0, w = 128 gives (32640 + 127) / 255
    // = 128. The alpha of the result is always 0xFF.
    out |= ((ca * w + cb * (255 - w) + 127) / 255) << s;
  }
  return out;
}

// Maps a source pixel through the fore and back colours: black becomes fore, white back.
struct Colorizer {
  bool active = false;
  std::uint32_t fore = 0, back = 0;
  std::uint32_t operator()(std::uint32_t p) const {
    // Inactive, the pixel passes through unchanged, alpha included.
    if (!active) return p;
    std::uint32_t out = 0xFF000000u;
    for (int s = 0; s <= 16; s += 8) {
      const int f = int((fore >> s) & 0xFF), b = int((back >> s) & 0xFF);
      const int c = int((p >> s) & 0xFF);
      // Channel value 0 gives f and 255 gives b. Integer division truncates towards zero, so the
      // ±127 rounds to nearest in both directions. With f = 0, b = 255 and c = 100: (25500 + 127)
      // / 255 = 100, the identity.
      out |= std::uint32_t(f + ((b - f) * c + (b >= f ? 127 : -127)) / 255) << s;
    }
    return out;
  }
};

// The shared copy: for each destination pixel in the clip, the nearest source pixel, put
// through mode; coverage (0–255) from the mask bitmap when given.
void Copy(const BitMap* src, const BitMap* maskBits, const BitMap* dst, const Rect& srcRect,
          const Rect* maskRect, const Rect& dstRect, SInt16 mode, RgnHandle maskRgn,
          bool deepMask) {
  // A missing bitmap or base address draws nothing.
  if (!src || !dst || !src->baseAddr || !dst->baseAddr) return;
  const int sw = srcRect.right - srcRect.left, sh = srcRect.bottom - srcRect.top;
  const int dw = dstRect.right - dstRect.left, dh = dstRect.bottom - dstRect.top;
  // An empty or inverted source or destination rectangle draws nothing; this also keeps the
  // unsigned casts and divisions below valid.
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  GrafPtr port = CurrentPort();
  const bool toPort = SameBits(dst, *port->portPixMap);

  pixman_region32_t clip;
  if (toPort) {
    // Into the port, the port's clip, visible region and bounds limit drawing; otherwise only the
    // destination's own bounds do.
    EffectiveClip(port, &clip);
  } else {
    RectArea(&clip, dst->bounds);
  }
  pixman_region32_intersect_rect(&clip, &clip, dstRect.left, dstRect.top, unsigned(dw),
                                 unsigned(dh));
  if (maskRgn) pixman_region32_intersect(&clip, &clip, RegionData(maskRgn));

  // While a picture is open, the sw × sh source pixels are recorded unscaled and unclipped. Points
  // outside the source bounds stay opaque white, and the mask region is passed on as it is.
  if (toPort && port->picSave) {
    // Recorded into the open picture instead of drawn.
    std::vector<std::uint32_t> pixels(std::size_t(sw) * std::size_t(sh), 0xFFFFFFFFu);
    for (int y = 0; y < sh; ++y)
      for (int x = 0; x < sw; ++x)
        if (Inside(src->bounds, srcRect.left + x, srcRect.top + y))
          pixels[std::size_t(y) * sw + x] = *PixelAt(*src, srcRect.left + x, srcRect.top + y);
    pixman_region32_t* mask = maskRgn ? RegionData(maskRgn) : nullptr;
    RecordPictureBits(port, pixels, sw, sh, dstRect, mode, mask);
    pixman_region32_fini(&clip);
    return;
  }

  NoteDrawnArea(*dst, &clip);
  // A one-bit world only matters when the destination is the port; other bitmaps keep full colour.
  const bool mono = toPort && IsMonochrome(port);
  const std::uint32_t fore = ToPixel(port->rgbFgColor), back = ToPixel(port->rgbBkColor);
  Colorizer colorize;
  const int m = mode & 0x7F;
  // Colouring applies only to srcCopy, srcOr and notSrcCopy, and only when fore is not opaque
  // black or back is not opaque white. With those defaults the colorizer would be the identity
  // anyway.
  colorize.active = (m == srcCopy || m == srcOr || m == notSrcCopy) &&
                    (fore != 0xFF000000u || back != 0xFFFFFFFFu);
  colorize.fore = fore;
  colorize.back = back;
  // Copying a bitmap onto itself reads from a snapshot so that overlaps stay right.
  std::vector<std::uint32_t> snapshot;
  BitMap source = *src;
  // The whole source is copied row by row into a packed buffer of rowBytes w * 4. Bounds stay the
  // same, so PixelAt coordinates keep working against the snapshot.
  if (SameBits(src, dst)) {
    const int w = src->bounds.right - src->bounds.left, h = src->bounds.bottom - src->bounds.top;
    snapshot.resize(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
      std::copy_n(PixelAt(*src, src->bounds.left, src->bounds.top + y), w,
                  snapshot.begin() + std::ptrdiff_t(y) * w);
    source.baseAddr = reinterpret_cast<Ptr>(snapshot.data());
    source.rowBytes = w * 4;
  }

  int n = 0;
  pixman_box32_t* boxes = pixman_region32_rectangles(&clip, &n);
  // The fast path needs srcCopy, no colouring, no mask bitmap, colour output and equal sizes. Any
  // other case takes the general loop.
  if (m == srcCopy && !colorize.active && !maskBits && !mono && sw == dw && sh == dh) {
    // An unscaled, uncoloured, unmasked copy (a pane's buffer onto its window) goes a row
    // at a time: the same pixels as below, without the per-pixel scaling and mode work.
    for (int i = 0; i < n; ++i) {
      // Clamps to destination columns whose source column is inside the source bounds. For
      // example, dstRect.left 10, srcRect.left 5 and source.bounds.left 0 give x1 at least 5,
      // which maps to source column 0.
      const int x1 = std::max(int(boxes[i].x1), dstRect.left + (source.bounds.left - srcRect.left));
      const int x2 = std::min(int(boxes[i].x2), dstRect.left + (source.bounds.right - srcRect.left));
      if (x1 >= x2) continue;
      for (int y = boxes[i].y1; y < boxes[i].y2; ++y) {
        const int sy = srcRect.top + (y - dstRect.top);
        if (sy < source.bounds.top || sy >= source.bounds.bottom) continue;
        const std::uint32_t* from = PixelAt(source, srcRect.left + (x1 - dstRect.left), sy);
        std::uint32_t* to = PixelAt(*dst, x1, y);
        // Source alpha is discarded; every copied pixel becomes opaque.
        for (int k = 0; k < x2 - x1; ++k) to[k] = from[k] | 0xFF000000u;
      }
    }
    pixman_region32_fini(&clip);
    return;
  }
  for (int i = 0; i < n; ++i) {
    for (int y = boxes[i].y1; y < boxes[i].y2; ++y) {
      // Nearest neighbour by truncation, computed in long so the product cannot overflow int. With
      // sh 2 and dh 4, rows 0 and 1 read source row 0, and rows 2 and 3 read source row 1.
      const int sy = srcRect.top + int((long(y - dstRect.top) * sh) / dh);
      std::uint32_t* px = PixelAt(*dst, boxes[i].x1, y);
      for (int x = boxes[i].x1; x < boxes[i].x2; ++x, ++px) {
        const int sx = srcRect.left + int((long(x - dstRect.left) * sw) / dw);
        if (!Inside(source.bounds, sx, sy)) continue;
        unsigned coverage = 255;
        if (maskBits && maskRect) {
          const int mw = maskRect->right - maskRect->left, mh = maskRect->bottom - maskRect->top;
          // An empty mask rectangle skips every pixel, so nothing is drawn.
          if (mw <= 0 || mh <= 0) continue;
          // The mask is scaled by its own size onto dstRect, independently of the source.
          const int mx = maskRect->left + int((long(x - dstRect.left) * mw) / dw);
          const int my = maskRect->top + int((long(y - dstRect.top) * mh) / dh);
          if (!Inside(maskBits->bounds, mx, my)) continue;
          const std::uint32_t mp = *PixelAt(*maskBits, mx, my);
          if (deepMask) {
            // Coverage is 255 minus the channel mean: black gives 255, white gives 0, and grey 128
            // gives 127.
            const unsigned lum = (((mp >> 16) & 0xFF) + ((mp >> 8) & 0xFF) + (mp & 0xFF)) / 3;
            coverage = 255 - lum;
          } else {
            // A plain mask is bilevel: any non-white pixel copies fully.
            coverage = IsWhite(mp) ? 0 : 255;
          }
          if (!coverage) continue;
        }
        const std::uint32_t s = *PixelAt(source, sx, sy) | 0xFF000000u;
        std::uint32_t out = *px;
        switch (m) {
          case srcCopy: out = colorize(s); break;
          case notSrcCopy: out = colorize(Invert(s)); break;
          case srcOr: if (!IsWhite(s)) out = colorize(s); break;
          case notSrcOr: if (IsWhite(s)) out = fore; break;
          // A white source leaves the destination unchanged, and a black source inverts it.
          case srcXor: out = (*px ^ (~s & 0x00FFFFFFu)) | 0xFF000000u; break;
          case notSrcXor: out = (*px ^ (s & 0x00FFFFFFu)) | 0xFF000000u; break;
          case srcBic: if (!IsWhite(s)) out = back; break;
          case notSrcBic: if (IsWhite(s)) out = back; break;
          // Source pixels equal to the back colour (alpha ignored) are left undrawn; the rest are
          // copied without colouring.
          case transparent: if ((s & 0xFFFFFF) != (back & 0xFFFFFF)) out = s; break;
          case blend: out = Mix(s, *px, 128); break;
          default: out = s; break;
        }
        // Partial coverage mixes the mode's result over the old pixel, weighted by coverage.
        if (coverage < 255) out = Mix(out, *px, coverage);
        *px = Quantize(out, mono);
      }
    }
  }
  pixman_region32_fini(&clip);
}

}  // namespace

void CopyBits(const BitMap* srcBits, const BitMap* dstBits, const Rect* srcRect,
              const Rect* dstRect, SInt16 mode, RgnHandle maskRgn) {
  // A null rectangle draws nothing.
  if (!srcRect || !dstRect) return;
  Copy(srcBits, nullptr, dstBits, *srcRect, nullptr, *dstRect, mode, maskRgn, false);
}

void CopyMask(const BitMap* srcBits, const BitMap* maskBits, const BitMap* dstBits,
              const Rect* srcRect, const Rect* maskRect, const Rect* dstRect) {
  // All four of these must be given, or nothing is drawn. The mode is always srcCopy, with no mask
  // region and a bilevel mask.
  if (!srcRect || !dstRect || !maskBits || !maskRect) return;
  Copy(srcBits, maskBits, dstBits, *srcRect, maskRect, *dstRect, srcCopy, nullptr, false);
}

void CopyDeepMask(const BitMap* srcBits, const BitMap* maskBits, const BitMap* dstBits,
                  const Rect* srcRect, const Rect* maskRect, const Rect* dstRect, SInt16 mode,
                  RgnHandle maskRgn) {
  if (!srcRect || !dstRect) return;
  // Without maskBits, maskRect is dropped and the call copies by mode alone. With maskBits but a
  // null maskRect, Copy also skips the mask, since it checks both.
  Copy(srcBits, maskBits, dstBits, *srcRect, maskBits ? maskRect : nullptr, *dstRect, mode,
       maskRgn, true);
}
