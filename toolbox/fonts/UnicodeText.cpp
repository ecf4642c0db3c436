// Characters are laid out one after the other at whole-pixel advances, as the Mac Roman text
// of FontInstance is, so that a name that is Mac Roman measures and draws the same either way.
#include "toolbox/fonts/UnicodeText.h"

#include <algorithm>
#include <climits>

#include "toolbox/fonts/FontCache.h"

namespace toolbox::fonts {
namespace {

// The font that draws the character: the text's own when it has a glyph.
FontInstance& SourceOf(FontInstance& font, char32_t character) {
  if (font.HasCharacter(character)) return font;
  // Fallbacks are looked up at the text font's style and pixel size; when none is found, the text
  // font draws the character anyway.
  FontInstance* fallback = FallbackFontFor(character, font.Style(), font.PixelSize());
  return fallback ? *fallback : font;
}

}  // namespace

std::u32string DecodeUTF8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    // The lead byte announces its continuation bytes: 0 below 0x80, then 1, 2 or 3 for 110xxxxx,
    // 1110xxxx and 11110xxx, and -1 for anything else.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = extra >= 0 && i + std::size_t(extra) < utf8.size() + (extra == 0 ? 1 : 0);
    // Each continuation byte must be 10xxxxxx and adds six bits: C3 A9 gives (0x03 << 6) | 0x29 =
    // 0xE9.
    for (int k = 1; ok && k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(utf8[i + std::size_t(k)]);
      if ((c >> 6) != 2) ok = false;
      else cp = (cp << 6) | (c & 0x3F);
    }
    // A bad sequence skips only its lead byte, so the bytes after it are read again as starts:
    // text ending in E2 82 gives two U+FFFD.
    if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += std::size_t(extra) + 1;
  }
  return out;
}

int UnicodeTextWidth(FontInstance& font, std::u32string_view text) {
  int w = 0;
  // Each advance comes from the font that draws the character, the same pen steps
  // RenderUnicodeText takes, so width and drawing agree.
  for (char32_t c : text) w += SourceOf(font, c).CharacterWidth(c);
  return w;
}

CoverageMask RenderUnicodeText(FontInstance& font, std::u32string_view text, RenderMode mode) {
  CoverageMask mask;
  if (text.empty()) return mask;
  struct Placed {
    const CoverageMask* glyph;
    int pen;
  };
  std::vector<Placed> placed;
  placed.reserve(text.size());
  // Bounds start inverted; an empty mask such as a space adds nothing to them but still advances
  // the pen.
  int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
  int pen = 0;
  for (char32_t c : text) {
    FontInstance& source = SourceOf(font, c);
    // The reference is held in placed until compositing, so it must stay valid while later
    // characters are looked up.
    const CoverageMask& g = source.CharacterMask(c, mode);
    if (!g.empty()) {
      minX = std::min(minX, pen + g.left);
      maxX = std::max(maxX, pen + g.left + g.width);
      minY = std::min(minY, g.top);
      maxY = std::max(maxY, g.top + g.height);
      placed.push_back({&g, pen});
    }
    pen += source.CharacterWidth(c);
  }
  const bool underline = (font.Style() & kStyleUnderline) && pen > 0;
  // The underline is row 1, one pixel below the baseline, from the origin to the final pen
  // position.
  if (underline) {
    minX = std::min(minX, 0);
    maxX = std::max(maxX, pen);
    minY = std::min(minY, 1);
    maxY = std::max(maxY, 2);
  }
  // Text of spaces alone, not underlined, leaves the bounds inverted and yields an empty mask.
  if (minX >= maxX || minY >= maxY) return mask;
  mask.left = minX;
  mask.top = minY;
  mask.width = maxX - minX;
  mask.height = maxY - minY;
  mask.pixels.assign(std::size_t(mask.width) * std::size_t(mask.height), 0);
  const std::size_t stride = std::size_t(mask.width);
  for (const Placed& p : placed) {
    const CoverageMask& g = *p.glyph;
    const int width = g.width, height = g.height;
    const std::uint8_t* src = g.pixels.data();
    std::uint8_t* dst =
        mask.pixels.data() + std::size_t(g.top - minY) * stride + std::size_t(p.pen + g.left - minX);
    // Taking the maximum keeps overlapping glyphs from erasing each other's coverage.
    for (int y = 0; y < height; ++y, src += width, dst += stride)
      for (int x = 0; x < width; ++x) dst[x] = std::max(dst[x], src[x]);
  }
  if (underline) {
    // Row 1 lies at index 1 - minY, and subtracting minX moves to x = 0.
    std::uint8_t* row = &mask.pixels[std::size_t(1 - minY) * stride];
    std::fill(row - minX, row - minX + pen, std::uint8_t(255));
  }
  return mask;
}

}  // namespace toolbox::fonts
