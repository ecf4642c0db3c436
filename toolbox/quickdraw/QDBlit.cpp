// Coverage masks (glyphs) and solid fills drawn into ports.
#include "toolbox/quickdraw/QDBlit.h"

#include <cstring>

#include "toolbox/quickdraw/QDInternal.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define Z_BLIT_AVX2 1
#endif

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

#if defined(Z_BLIT_AVX2)
// Four pixels' channels in 16-bit lanes mixed towards s by coverage c (see MixRun).
__attribute__((target("avx2"), always_inline)) inline __m256i Mix16Lanes(__m256i d, __m256i c,
                                                                          __m256i s) {
  const __m256i m =
      _mm256_add_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(_mm256_max_epi16(s, d),
                                                           _mm256_min_epi16(s, d)),
                                          c),
                       _mm256_set1_epi16(127));
  const __m256i q = _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_add_epi16(m, _mm256_set1_epi16(1)), _mm256_srli_epi16(m, 8)), 8);
  const __m256i below = _mm256_cmpgt_epi16(d, s);
  return _mm256_or_si256(_mm256_and_si256(below, _mm256_sub_epi16(d, q)),
                         _mm256_andnot_si256(below, _mm256_add_epi16(d, q)));
}

// MixRun's blocks of eight pixels, on processors with 256-bit integer lanes (the same
// arithmetic as its four-pixel blocks); answers how many pixels it did.
__attribute__((target("avx2"))) int MixRunAvx2(std::uint32_t* px, const UInt8* cov, int count,
                                               std::uint32_t colour) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i s = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(colour)), zero);
  const __m256i alpha = _mm256_set1_epi32(int(0xFF000000u));
  // Each pixel's coverage into its four bytes: pixels 0-3 in the low half, 4-7 in the high.
  const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3,  //
                                          4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7);
  int x = 0;
  for (; x + 8 <= count; x += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, cov + x, 8);
    if (!eight) continue;
    const __m256i c = _mm256_shuffle_epi8(
        _mm256_broadcastq_epi64(_mm_cvtsi64_si128(static_cast<long long>(eight))), spread);
    const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(px + x));
    // The unpacks and the pack work within each 128-bit half, so the pixels come back in
    // their order.
    const __m256i lo =
        Mix16Lanes(_mm256_unpacklo_epi8(dst, zero), _mm256_unpacklo_epi8(c, zero), s);
    const __m256i hi =
        Mix16Lanes(_mm256_unpackhi_epi8(dst, zero), _mm256_unpackhi_epi8(c, zero), s);
    const __m256i mixed = _mm256_or_si256(_mm256_packus_epi16(lo, hi), alpha);
    const __m256i none = _mm256_cmpeq_epi32(c, zero);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(px + x),
                        _mm256_or_si256(_mm256_and_si256(none, dst),
                                        _mm256_andnot_si256(none, mixed)));
  }
  return x;
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

// Mix over a run of pixels: the same values pixel for pixel, pixels of no coverage left as
// they are. Four pixels at a time where the processor has 128-bit integer lanes (eight where
// it has 256-bit ones): per channel, with e = |s - d|, Mix adds or takes
// floor((e * c + 127) / 255) to or from d; the product and its rounding fit 16-bit lanes,
// and floor(m / 255) is (m + 1 + (m >> 8)) >> 8 for every m up to 255 * 255 + 127.
void MixRun(std::uint32_t* px, const UInt8* cov, int count, std::uint32_t colour) {
  int x = 0;
#if defined(Z_BLIT_AVX2)
  if (count >= 8 && HasAvx2()) x = MixRunAvx2(px, cov, count, colour);
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i s = _mm_unpacklo_epi8(_mm_set1_epi32(int(colour)), zero);
  const __m128i round = _mm_set1_epi16(127), one = _mm_set1_epi16(1);
  const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
  auto mix2 = [&](__m128i d, __m128i c) {
    const __m128i e = _mm_sub_epi16(_mm_max_epi16(s, d), _mm_min_epi16(s, d));
    const __m128i m = _mm_add_epi16(_mm_mullo_epi16(e, c), round);
    const __m128i q = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(m, one), _mm_srli_epi16(m, 8)), 8);
    const __m128i below = _mm_cmpgt_epi16(d, s);  // s < d: the channel goes down
    return _mm_or_si128(_mm_and_si128(below, _mm_sub_epi16(d, q)),
                        _mm_andnot_si128(below, _mm_add_epi16(d, q)));
  };
  for (; x + 4 <= count; x += 4) {
    std::uint32_t four;
    std::memcpy(&four, cov + x, 4);
    if (!four) continue;
    __m128i c = _mm_cvtsi32_si128(int(four));
    c = _mm_unpacklo_epi8(c, c);
    c = _mm_unpacklo_epi16(c, c);  // each pixel's coverage in its four bytes
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + x));
    const __m128i lo = mix2(_mm_unpacklo_epi8(dst, zero), _mm_unpacklo_epi8(c, zero));
    const __m128i hi = mix2(_mm_unpackhi_epi8(dst, zero), _mm_unpackhi_epi8(c, zero));
    const __m128i mixed = _mm_or_si128(_mm_packus_epi16(lo, hi), alpha);
    const __m128i none = _mm_cmpeq_epi32(c, zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(px + x),
                     _mm_or_si128(_mm_and_si128(none, dst), _mm_andnot_si128(none, mixed)));
  }
#endif
  for (; x < count; ++x)
    if (cov[x]) px[x] = Mix(px[x], colour, cov[x]);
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
  detail::NoteDrawnArea(bm, &clip);
  int n = 0;
  pixman_box32_t* boxes = pixman_region32_rectangles(&clip, &n);
  for (int i = 0; i < n; ++i) {
    for (int y = boxes[i].y1; y < boxes[i].y2; ++y) {
      const UInt8* cov = mask.pixels + std::ptrdiff_t(y - topLeft.v) * mask.rowBytes;
      std::uint32_t* px = detail::PixelAt(bm, boxes[i].x1, y);
      if (!mono && m != srcXor) {
        MixRun(px, cov + (boxes[i].x1 - topLeft.h), boxes[i].x2 - boxes[i].x1,
               m == srcBic ? bg : fg);
        continue;
      }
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
