// Glyphs are hinted and rendered by FreeType at whole-pixel pen positions, the way
// QuickDraw lays text out: every advance is a whole number of pixels, so the width of a
// text is the sum of the widths of its characters.
#include "toolbox/fonts/FontInstance.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include FT_SYNTHESIS_H

#include "toolbox/base/MacRoman.h"

namespace toolbox::fonts {
namespace {

// FreeType measures in 26.6 fixed point, 64 units to the pixel: 650 units ceil to 11 pixels and
// round to 10.
int CeilPixels(FT_Pos v) { return int((v + 63) >> 6); }
int RoundPixels(FT_Pos v) { return int((v + 32) >> 6); }

// Monochrome output uses hinting aimed at one-bit pixels; gray output uses normal hinting.
FT_Int32 LoadFlags(RenderMode mode) {
  return mode == RenderMode::kMonochrome ? (FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO)
                                         : (FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL);
}

}  // namespace

FontInstance::FontInstance(FT_Library library, const std::string& path, int faceIndex,
                           int pixelSize, StyleBits style, bool emboldenOutlines,
                           bool slantOutlines)
    : path_(path),
      faceIndex_(faceIndex),
      pixelSize_(pixelSize),
      style_(style),
      embolden_(emboldenOutlines),
      slant_(slantOutlines) {
  // -1 marks a character not yet looked up; each entry is filled on first use.
  glyphIndex_.fill(-1);
  advance_.fill(-1);
  if (FT_New_Face(library, path.c_str(), faceIndex, &face_) != 0)
    throw std::runtime_error("cannot open font file " + path);
  // The constructor throws here, so the destructor will not run; the face must be closed by hand.
  if (FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixelSize)) != 0) {
    FT_Done_Face(face_);
    throw std::runtime_error("font file has no size " + std::to_string(pixelSize));
  }
  const FT_Size_Metrics& m = face_->size->metrics;
  metrics_.ascent = CeilPixels(m.ascender);
  metrics_.descent = CeilPixels(-m.descender);
  // Leading is what the line height adds beyond ascent and descent, never negative: ascent 10,
  // descent 3 and height 15 give 2.
  metrics_.leading = std::max(0, RoundPixels(m.height) - metrics_.ascent - metrics_.descent);
}

// widMax needs 224 glyphs loaded, so it is measured on first request rather than in the
// constructor.
const FontMetrics& FontInstance::Metrics() {
  if (!widestMeasured_) {
    // The widest character the program can show: the printable Mac Roman set (measured from
    // the outlines, without rendering).
    int widest = 0;
    for (int c = 0x20; c <= 0xFF; ++c) widest = std::max(widest, CharWidth(std::uint8_t(c)));
    metrics_.widMax = widest;
    widestMeasured_ = true;
  }
  return metrics_;
}

FontInstance::~FontInstance() {
  if (face_) FT_Done_Face(face_);
}

// Glyph index 0, FreeType's missing glyph, is cached like any other. A character the face lacks is
// looked up once and draws as the missing glyph.
unsigned FontInstance::GlyphIndex(std::uint8_t c) {
  if (glyphIndex_[c] < 0)
    glyphIndex_[c] = int(FT_Get_Char_Index(face_, FT_ULong(text::MacRomanToUnicode(c))));
  return unsigned(glyphIndex_[c]);
}

// Synthetic bold and slant change the loaded outline, so they must come between loading and
// rendering.
bool FontInstance::RenderIntoSlot(std::uint8_t c, RenderMode mode) {
  if (FT_Load_Glyph(face_, GlyphIndex(c), LoadFlags(mode)) != 0) return false;
  FT_GlyphSlot slot = face_->glyph;
  if (embolden_) FT_GlyphSlot_Embolden(slot);
  if (slant_) FT_GlyphSlot_Oblique(slot);
  return FT_Render_Glyph(slot, mode == RenderMode::kMonochrome ? FT_RENDER_MODE_MONO
                                                                : FT_RENDER_MODE_NORMAL) == 0;
}

// Monochrome and anti-aliased glyphs are cached apart. `loaded` is set before rendering, so a
// glyph that fails stays empty (width and height 0) and is not tried again.
const FontInstance::Glyph& FontInstance::LoadGlyph(std::uint8_t c, RenderMode mode) {
  Glyph& g = (mode == RenderMode::kMonochrome ? monochrome_ : antialiased_)[c];
  if (g.loaded) return g;
  g.loaded = true;
  if (!RenderIntoSlot(c, mode)) return g;
  FT_GlyphSlot slot = face_->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  g.left = slot->bitmap_left;
  // `top` is measured downward from the baseline: a glyph rising 9 pixels above it gets top -9.
  g.top = -slot->bitmap_top;
  g.width = int(bm.width);
  g.height = int(bm.rows);
  g.coverage.assign(std::size_t(g.width) * g.height, 0);
  for (int y = 0; y < g.height; ++y) {
    const unsigned char* row = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
    for (int x = 0; x < g.width; ++x) {
      std::uint8_t v;
      // One-bit rows pack pixels high bit first. Gray bitmaps with other than 256 levels are
      // stretched to 0–255, so level 15 of 16 becomes 255.
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
        v = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      else if (bm.num_grays == 256 || bm.num_grays == 0)
        v = row[x];
      else
        v = std::uint8_t(row[x] * 255 / (bm.num_grays - 1));
      g.coverage[std::size_t(y) * g.width + x] = v;
    }
  }
  return g;
}

int FontInstance::Advance(std::uint8_t c) {
  // Widths come from the anti-aliased hinting in both modes, so a text measures the same
  // however it is drawn.
  if (advance_[c] < 0) {
    advance_[c] = 0;
    // Emboldening widens the advance while slanting does not, so only emboldening is applied when
    // measuring.
    if (FT_Load_Glyph(face_, GlyphIndex(c), LoadFlags(RenderMode::kAntialiased)) == 0) {
      if (embolden_) FT_GlyphSlot_Embolden(face_->glyph);
      advance_[c] = std::max(0, RoundPixels(face_->glyph->advance.x));
    }
  }
  return advance_[c];
}

// Condense takes one pixel away and extend adds one; the width never goes below 0.
int FontInstance::CharWidth(std::uint8_t c) {
  int w = Advance(c);
  if (style_ & kStyleCondense) w -= 1;
  if (style_ & kStyleExtend) w += 1;
  return std::max(w, 0);
}

int FontInstance::TextWidth(const std::uint8_t* text, std::size_t length) {
  int w = 0;
  for (std::size_t i = 0; i < length; ++i) w += CharWidth(text[i]);
  return w;
}

// Works in two passes over the text, both starting with the pen at x 0 on the baseline. The first
// finds the bounds of all inked pixels; the second copies each glyph into the mask. The pen moves
// by CharWidth, not bitmap width, so the layout matches TextWidth.
CoverageMask FontInstance::RenderText(const std::uint8_t* text, std::size_t length,
                                      RenderMode mode) {
  CoverageMask mask;
  if (length == 0) return mask;
  int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
  int pen = 0;
  for (std::size_t i = 0; i < length; ++i) {
    const Glyph& g = LoadGlyph(text[i], mode);
    if (g.width > 0 && g.height > 0) {
      minX = std::min(minX, pen + g.left);
      maxX = std::max(maxX, pen + g.left + g.width);
      minY = std::min(minY, g.top);
      maxY = std::max(maxY, g.top + g.height);
    }
    pen += CharWidth(text[i]);
  }
  const bool underline = (style_ & kStyleUnderline) && pen > 0;
  if (underline) {
    // One pixel below the baseline, as long as the text.
    minX = std::min(minX, 0);
    maxX = std::max(maxX, pen);
    minY = std::min(minY, 1);
    maxY = std::max(maxY, 2);
  }
  // A text with no ink and no underline gives an empty mask.
  if (minX >= maxX || minY >= maxY) return mask;
  mask.left = minX;
  mask.top = minY;
  mask.width = maxX - minX;
  mask.height = maxY - minY;
  mask.pixels.assign(std::size_t(mask.width) * mask.height, 0);
  pen = 0;
  const std::size_t stride = std::size_t(mask.width);
  for (std::size_t i = 0; i < length; ++i) {
    const Glyph& g = LoadGlyph(text[i], mode);
    // The glyph's size in locals: stores through the byte pointers could otherwise be
    // taken to change it, and it would be read again for every pixel.
    const int width = g.width, height = g.height;
    if (width > 0 && height > 0) {
      const std::uint8_t* src = g.coverage.data();
      std::uint8_t* dst =
          mask.pixels.data() + std::size_t(g.top - minY) * stride + (pen + g.left - minX);
      for (int y = 0; y < height; ++y, src += width, dst += stride)
        for (int x = 0; x < width; ++x) dst[x] = std::max(dst[x], src[x]);
    }
    pen += CharWidth(text[i]);
  }
  if (underline) {
    // Row y = 1 lies inside the mask because the bounds included it. `row` starts at column minX,
    // so `row - minX` is column 0, and the line runs for the pen's full width.
    std::uint8_t* row = &mask.pixels[std::size_t(1 - minY) * mask.width];
    std::fill(row - minX, row - minX + pen, std::uint8_t(255));
  }
  return mask;
}

// FreeType gives glyph index 0 for a code point the face's charmap does not cover.
bool FontInstance::HasCharacter(char32_t character) {
  return FT_Get_Char_Index(face_, FT_ULong(character)) != 0;
}

// Measures like CharWidth but for any Unicode code point, cached in a map rather than the
// 256-entry array. A glyph that fails to load measures 0 before the style adjustment.
int FontInstance::CharacterWidth(char32_t character) {
  auto found = characterAdvances_.find(character);
  if (found == characterAdvances_.end()) {
    int advance = 0;
    if (FT_Load_Glyph(face_, FT_Get_Char_Index(face_, FT_ULong(character)),
                      LoadFlags(RenderMode::kAntialiased)) == 0) {
      if (embolden_) FT_GlyphSlot_Embolden(face_->glyph);
      advance = std::max(0, RoundPixels(face_->glyph->advance.x));
    }
    found = characterAdvances_.emplace(character, advance).first;
  }
  int w = found->second;
  if (style_ & kStyleCondense) w -= 1;
  if (style_ & kStyleExtend) w += 1;
  return std::max(w, 0);
}

const CoverageMask& FontInstance::CharacterMask(char32_t character, RenderMode mode) {
  // Index 1 holds monochrome masks and index 0 anti-aliased ones. The entry is made before
  // loading, so a failure is cached as an empty mask. std::map keeps returned references valid as
  // more entries are added.
  auto& masks = characterMasks_[mode == RenderMode::kMonochrome ? 1 : 0];
  if (auto found = masks.find(character); found != masks.end()) return found->second;
  CoverageMask& mask = masks[character];
  if (FT_Load_Glyph(face_, FT_Get_Char_Index(face_, FT_ULong(character)), LoadFlags(mode)) != 0)
    return mask;
  FT_GlyphSlot slot = face_->glyph;
  if (embolden_) FT_GlyphSlot_Embolden(slot);
  if (slant_) FT_GlyphSlot_Oblique(slot);
  if (FT_Render_Glyph(slot, mode == RenderMode::kMonochrome ? FT_RENDER_MODE_MONO
                                                             : FT_RENDER_MODE_NORMAL) != 0)
    return mask;
  const FT_Bitmap& bm = slot->bitmap;
  mask.left = slot->bitmap_left;
  mask.top = -slot->bitmap_top;
  mask.width = int(bm.width);
  mask.height = int(bm.rows);
  mask.pixels.assign(std::size_t(mask.width) * std::size_t(mask.height), 0);
  for (int y = 0; y < mask.height; ++y) {
    const unsigned char* row = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
    for (int x = 0; x < mask.width; ++x) {
      std::uint8_t v;
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
        v = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      else if (bm.num_grays == 256 || bm.num_grays == 0)
        v = row[x];
      else
        v = std::uint8_t(row[x] * 255 / (bm.num_grays - 1));
      mask.pixels[std::size_t(y) * std::size_t(mask.width) + std::size_t(x)] = v;
    }
  }
  return mask;
}

// Rows are written bottom first, the order glBitmap reads them. One-bit rows round up to whole
// bytes (10 pixels take 2), and a bit is set from coverage 128 up.
GlyphBitmap FontInstance::RenderGlyphBitmap(std::uint8_t c, bool oneBit) {
  const Glyph& g = LoadGlyph(c, oneBit ? RenderMode::kMonochrome : RenderMode::kAntialiased);
  GlyphBitmap out;
  out.oneBit = oneBit;
  out.width = g.width;
  out.height = g.height;
  out.stride = oneBit ? (g.width + 7) / 8 : g.width;
  out.xorig = float(-g.left);
  // The raster position sits on the baseline; the bitmap's bottom row is g.top + height - 1.
  out.yorig = float(g.top + g.height);
  out.advance = float(CharWidth(c));
  out.bits.assign(std::size_t(out.stride) * out.height, 0);
  for (int y = 0; y < g.height; ++y) {
    std::uint8_t* dst = &out.bits[std::size_t(g.height - 1 - y) * out.stride];
    for (int x = 0; x < g.width; ++x) {
      const std::uint8_t v = g.coverage[std::size_t(y) * g.width + x];
      if (oneBit) {
        if (v >= 128) dst[x >> 3] |= std::uint8_t(0x80 >> (x & 7));
      } else {
        dst[x] = v;
      }
    }
  }
  return out;
}

}  // namespace toolbox::fonts
