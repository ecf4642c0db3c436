// Metrics, widths and rendering of a font instance, checked against FreeType itself.
#include "toolbox/fonts/FontInstance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "toolbox/fonts/FontCache.h"
#include "toolbox/fonts/FontTable.h"

namespace toolbox::fonts {
namespace {

// Gives the character data to the font calls, which take unsigned bytes.
const std::uint8_t* Bytes(const char* s) { return reinterpret_cast<const std::uint8_t*>(s); }

struct MetricsCase {
  int fontNumber;
  int size;
};

class FontMetricsAgainstFreeType : public testing::TestWithParam<MetricsCase> {};

// FreeType's size metrics are in 26.6 fixed point, that is 64ths of a pixel. Ascent and descent
// round up and height rounds to nearest. For example, an ascender of 705 gives (705+63)/64 = 12,
// while 704 gives exactly 11. A height of 800 gives (800+32)/64 = 13. Leading is what the line
// height leaves over after ascent plus descent, clamped at 0.
TEST_P(FontMetricsAgainstFreeType, AscentDescentLeadingMatchTheSizeMetrics) {
  const MetricsCase& c = GetParam();
  FontInstance* font = FontFor(std::int16_t(c.fontNumber), 0, c.size);
  ASSERT_NE(font, nullptr);
  FontFile file = ResolveFontFile(FamilyForFontNumber(std::int16_t(c.fontNumber)), false, false);
  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Face(FreeTypeLibrary(), file.path.c_str(), file.index, &face), 0);
  ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, FT_UInt(c.size)), 0);
  const FT_Size_Metrics& m = face->size->metrics;
  const int ascent = int((m.ascender + 63) / 64);
  const int descent = int((-m.descender + 63) / 64);
  const int height = int((m.height + 32) / 64);
  EXPECT_EQ(font->Metrics().ascent, ascent);
  EXPECT_EQ(font->Metrics().descent, descent);
  EXPECT_EQ(font->Metrics().leading, std::max(0, height - ascent - descent));
  // The widest character is at least as wide as "W" and "M" and no wider than the font's
  // own widest advance.
  EXPECT_GE(font->Metrics().widMax, font->CharWidth('W'));
  EXPECT_GE(font->Metrics().widMax, font->CharWidth('M'));
  // One pixel of slack is allowed over the rounded widest advance.
  EXPECT_LE(font->Metrics().widMax, int((m.max_advance + 63) / 64) + 1);
  // Sizes grow with the size asked for.
  EXPECT_GE(ascent + descent, c.size);
  EXPECT_LE(ascent + descent, c.size * 3 / 2 + 2);
  FT_Done_Face(face);
}

// Each case pairs a font number with a pixel size and runs the metrics test once.
INSTANTIATE_TEST_SUITE_P(Sizes, FontMetricsAgainstFreeType,
                         testing::Values(MetricsCase{1, 8}, MetricsCase{1, 9}, MetricsCase{1, 12},
                                         MetricsCase{0, 12}, MetricsCase{4, 10},
                                         MetricsCase{20, 24}, MetricsCase{22, 9}));

// The widest advance is measured only when asked for, after the glyphs a text needed may
// have been loaded; the font's hinting must draw and measure them the same either way.
TEST(FontInstance, TextLooksTheSameWhetherTheWidestAdvanceWasMeasuredFirst) {
  struct Case {
    int fontNumber;
    int size;
    StyleBits style;
  };
  const Case cases[] = {{0, 12, 0}, {0, 13, 0}, {1, 9, 0}, {1, 12, kStyleBold}, {4, 10, 0},
                        {22, 11, kStyleItalic}};
  const char* text = "Appearance Manager, Texte sur m\x8Etal: 0123456789 Wj";
  const std::size_t n = std::strlen(text);
  for (const Case& c : cases) {
    const FontFile file = ResolveFontFile(FamilyForFontNumber(std::int16_t(c.fontNumber)),
                                          c.style & kStyleBold, c.style & kStyleItalic);
    ASSERT_FALSE(file.path.empty()) << c.fontNumber;
    // Both render modes are checked, because hinting may differ between antialiased and one-bit
    // output.
    for (RenderMode mode : {RenderMode::kAntialiased, RenderMode::kMonochrome}) {
      // Two separate instances are built from the same file. Only `measuredFirst` asks for the
      // widest advance before rendering; `measuredLast` asks after its text is drawn. Comparing
      // widths, widMax and the masks shows that the order of these calls changes nothing.
      FontInstance measuredFirst(FreeTypeLibrary(), file.path, file.index, c.size, c.style,
                                 file.emboldenOutlines, file.slantOutlines);
      FontInstance measuredLast(FreeTypeLibrary(), file.path, file.index, c.size, c.style,
                                file.emboldenOutlines, file.slantOutlines);
      const int widest = measuredFirst.Metrics().widMax;
      const CoverageMask first = measuredFirst.RenderText(Bytes(text), n, mode);
      const CoverageMask last = measuredLast.RenderText(Bytes(text), n, mode);
      EXPECT_EQ(measuredLast.TextWidth(Bytes(text), n), measuredFirst.TextWidth(Bytes(text), n));
      EXPECT_EQ(measuredLast.Metrics().widMax, widest) << c.fontNumber << " " << c.size;
      EXPECT_EQ(last.left, first.left);
      EXPECT_EQ(last.top, first.top);
      EXPECT_EQ(last.width, first.width);
      EXPECT_TRUE(last.pixels == first.pixels) << c.fontNumber << " " << c.size;
    }
  }
}

TEST(FontInstance, SizeZeroIsTheDefaultSize) {
  // Sizes of 0 and below map to kDefaultTextSize and return the very same cached instance.
  EXPECT_EQ(FontFor(1, 0, 0), FontFor(1, 0, kDefaultTextSize));
  EXPECT_EQ(FontFor(1, 0, -3), FontFor(1, 0, kDefaultTextSize));
}

TEST(FontInstance, HugeSizesAreCappedAndMeasuredWithoutRendering) {
  FontInstance* huge = FontFor(1, 0, 30000);
  ASSERT_NE(huge, nullptr);
  // A size of 30000 returns the instance for 1024, so requested sizes are capped there. Its
  // metrics are still read without any text being rendered.
  EXPECT_EQ(huge, FontFor(1, 0, 1024));
  EXPECT_GT(huge->Metrics().ascent, 900);
  EXPECT_GT(huge->CharWidth('W'), 500);
}

// TextWidth must equal the plain sum of CharWidth, so no pair such as "AV" or "WA" changes the
// advance. Empty text gives 0 on both sides.
TEST(FontInstance, WidthOfATextIsTheSumOfItsCharacterWidths) {
  for (StyleBits style : {StyleBits(0), kStyleBold, kStyleItalic, kStyleCondense, kStyleExtend}) {
    FontInstance* font = FontFor(1, style, 12);
    ASSERT_NE(font, nullptr);
    for (const char* text : {"", "0", "-5", "1.25", "Hello, world", "AVAWAT", "x\xC9y \x8E"}) {
      int sum = 0;
      for (const char* p = text; *p; ++p) sum += font->CharWidth(std::uint8_t(*p));
      EXPECT_EQ(font->TextWidth(Bytes(text), std::strlen(text)), sum)
          << "style " << int(style) << " text " << text;
    }
  }
}

// A text's coverage is its glyphs' coverages laid at their pen positions, the greater one
// where they overlap: the rendered mask equals that composition made glyph by glyph from
// each character's own bitmap, in styles and sizes whose glyphs run into one another.
TEST(FontInstance, TextCoverageIsTheGreaterOfItsGlyphsCoverages) {
  for (StyleBits style : {StyleBits(0), kStyleBold, kStyleItalic, kStyleCondense})
    for (int size : {9, 12, 24}) {
      FontInstance* font = FontFor(1, style, size);
      ASSERT_NE(font, nullptr);
      for (const char* text : {"fichier 1234", "AVAWAT", "fj//ff", "x\xC9y \x8E", "W", " "}) {
        SCOPED_TRACE(testing::Message() << "style " << int(style) << " size " << size << " "
                                        << text);
        const std::size_t n = std::strlen(text);
        struct Placed {
          GlyphBitmap g;
          int left, top;  // of the glyph's box, from the start of the baseline
        };
        std::vector<Placed> glyphs;
        int pen = 0, minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
        for (std::size_t i = 0; i < n; ++i) {
          GlyphBitmap g = font->RenderGlyphBitmap(std::uint8_t(text[i]), false);
          // Glyph boxes are placed with y growing downward from the baseline. Left is the pen
          // minus the x origin; top is yorig minus the height. A glyph with yorig 0 and height 9
          // has top −9 and fills rows −9 to −1.
          const int left = pen - int(g.xorig), top = int(g.yorig) - g.height;
          // Inkless glyphs such as a space leave the bounds alone but still move the pen.
          if (g.width > 0 && g.height > 0) {
            minX = std::min(minX, left);
            maxX = std::max(maxX, left + g.width);
            minY = std::min(minY, top);
            maxY = std::max(maxY, top + g.height);
          }
          pen += font->CharWidth(std::uint8_t(text[i]));
          glyphs.push_back({std::move(g), left, top});
        }
        const CoverageMask mask = font->RenderText(Bytes(text), n, RenderMode::kAntialiased);
        // When no glyph had any ink, the text's mask must be empty.
        if (minX >= maxX) {
          EXPECT_TRUE(mask.empty());
          continue;
        }
        ASSERT_EQ(mask.left, minX);
        ASSERT_EQ(mask.top, minY);
        ASSERT_EQ(mask.width, maxX - minX);
        ASSERT_EQ(mask.height, maxY - minY);
        std::vector<std::uint8_t> want(std::size_t(mask.width) * std::size_t(mask.height), 0);
        for (const Placed& p : glyphs)
          for (int y = 0; y < p.g.height; ++y)
            for (int x = 0; x < p.g.width; ++x) {
              // Bitmap rows run from the bottom.
              const std::uint8_t v = p.g.bits[std::size_t(p.g.height - 1 - y) * std::size_t(p.g.stride) +
                                              std::size_t(x)];
              std::uint8_t& w = want[std::size_t(p.top + y - minY) * std::size_t(mask.width) +
                                     std::size_t(p.left + x - minX)];
              // Where glyphs overlap, the expected value is the larger coverage, not the sum.
              w = std::max(w, v);
            }
        EXPECT_EQ(mask.pixels, want);
      }
    }
}

// Condense narrows every advance by exactly one pixel and extend widens it by one, the space
// included.
TEST(FontInstance, CondenseAndExtendChangeEveryAdvanceByOnePixel) {
  FontInstance* plain = FontFor(1, 0, 12);
  FontInstance* condensed = FontFor(1, kStyleCondense, 12);
  FontInstance* extended = FontFor(1, kStyleExtend, 12);
  for (std::uint8_t c : {'a', 'W', '1', ' '}) {
    EXPECT_EQ(condensed->CharWidth(c), plain->CharWidth(c) - 1);
    EXPECT_EQ(extended->CharWidth(c), plain->CharWidth(c) + 1);
  }
}

TEST(FontInstance, MonospacedFontHasOneWidth) {
  FontInstance* mono = FontFor(4, 0, 10);
  ASSERT_NE(mono, nullptr);
  // Every sampled character of font 4 has the same advance as 'm'.
  for (std::uint8_t c : {'i', 'W', '.', '0'}) EXPECT_EQ(mono->CharWidth(c), mono->CharWidth('m'));
}

TEST(FontInstance, MacRomanBytesFindTheirGlyphs) {
  FontInstance* font = FontFor(1, 0, 12);
  // The ellipsis, e acute, bullet and the plus-minus sign all exist in DejaVu.
  for (std::uint8_t c : {std::uint8_t(0xC9), std::uint8_t(0x8E), std::uint8_t(0xA5),
                         std::uint8_t(0xB1), std::uint8_t('A')})
    EXPECT_NE(font->GlyphIndex(c), 0u) << int(c);
  // The ellipsis is one glyph, narrower than three full stops drawn apart.
  EXPECT_GT(font->CharWidth(0xC9), 0);
  // The upper bound allows three full-stop advances plus one pixel each.
  EXPECT_LE(font->CharWidth(0xC9), 3 * font->CharWidth('.') + 3);
}

TEST(FontInstance, BoldIsAtLeastAsWideAsPlain) {
  const char* text = "Graph 2D";
  // 8 is the length of "Graph 2D".
  EXPECT_GE(FontFor(1, kStyleBold, 12)->TextWidth(Bytes(text), 8),
            FontFor(1, 0, 12)->TextWidth(Bytes(text), 8));
}

TEST(FontInstance, RenderedTextLiesAboveTheBaselineWithinItsWidth) {
  for (RenderMode mode : {RenderMode::kAntialiased, RenderMode::kMonochrome}) {
    FontInstance* font = FontFor(1, 0, 12);
    const char* text = "HHH";
    CoverageMask mask = font->RenderText(Bytes(text), 3, mode);
    ASSERT_FALSE(mask.empty());
    const int width = font->TextWidth(Bytes(text), 3);
    // The ink starts no left of the pen origin and ends at most one pixel past the advance. It
    // does not rise above −ascent, and its bottom edge is at or above row 0, the baseline.
    EXPECT_GE(mask.left, 0);
    EXPECT_LE(mask.left + mask.width, width + 1);
    EXPECT_GE(mask.top, -font->Metrics().ascent);
    EXPECT_LE(mask.top + mask.height, 0) << "capitals do not reach below the baseline";
    int strong = 0;
    for (std::uint8_t v : mask.pixels) {
      if (v >= 128) ++strong;
      if (mode == RenderMode::kMonochrome) {
        EXPECT_TRUE(v == 0 || v == 255);
      }
    }
    // 3 letters × 2 stems × 7 strong pixels gives 42, a floor for the ink at size 12.
    EXPECT_GT(strong, 3 * 2 * 7) << "the two stems of three H are drawn";
  }
}

TEST(FontInstance, DescendersReachBelowTheBaseline) {
  FontInstance* font = FontFor(1, 0, 12);
  CoverageMask mask = font->RenderText(Bytes("gjpq"), 4, RenderMode::kAntialiased);
  // The bottom edge must pass row 1 and stay within the font's descent.
  EXPECT_GT(mask.top + mask.height, 1);
  EXPECT_LE(mask.top + mask.height, font->Metrics().descent);
}

TEST(FontInstance, UnderlineIsOneFullRowBelowTheBaseline) {
  FontInstance* font = FontFor(1, kStyleUnderline, 12);
  const char* text = "on";
  CoverageMask mask = font->RenderText(Bytes(text), 2, RenderMode::kAntialiased);
  const int width = font->TextWidth(Bytes(text), 2);
  // Mask rows start at mask.top, so y = 1, the row just below the baseline, is row 1 − top. For
  // example, top −9 gives row 10. `at` takes its column relative to mask.left, hence x −
  // mask.left.
  const int row = 1 - mask.top;
  ASSERT_GE(row, 0);
  ASSERT_LT(row, mask.height);
  for (int x = 0; x < width; ++x) EXPECT_EQ(mask.at(x - mask.left, row), 255) << x;
}

TEST(FontInstance, EmptyTextAndSpacesRenderNothing) {
  FontInstance* font = FontFor(1, 0, 12);
  EXPECT_TRUE(font->RenderText(Bytes(""), 0, RenderMode::kAntialiased).empty());
  // Spaces advance the pen but have no ink, so the mask is empty while the width is positive.
  EXPECT_TRUE(font->RenderText(Bytes("  "), 2, RenderMode::kAntialiased).empty());
  EXPECT_GT(font->TextWidth(Bytes("  "), 2), 0);
}

TEST(GlyphBitmap, OneBitGlyphIsPackedBottomUpWithItsOrigin) {
  FontInstance* font = FontFor(3, 0, 9);
  GlyphBitmap a = font->RenderGlyphBitmap('A', true);
  ASSERT_GT(a.width, 0);
  ASSERT_GT(a.height, 0);
  // In a one-bit bitmap each row is padded to whole bytes. A width of 7 gives a stride of 1, and a
  // width of 9 gives 2.
  EXPECT_EQ(a.stride, (a.width + 7) / 8);
  EXPECT_EQ(a.bits.size(), std::size_t(a.stride * a.height));
  EXPECT_FLOAT_EQ(a.advance, float(font->CharWidth('A')));
  // A capital sits on the baseline: the origin is at the bitmap's bottom row.
  EXPECT_FLOAT_EQ(a.yorig, 0.0f);
  // Its bottom row (the first one stored) has the two feet of the A set.
  int set = 0;
  // Only the first stored row is read, most significant bit first. x = 9 reads byte 1, bit 6.
  for (int x = 0; x < a.width; ++x) set += (a.bits[x >> 3] >> (7 - (x & 7))) & 1;
  EXPECT_GE(set, 2);

  GlyphBitmap g = font->RenderGlyphBitmap('g', false);
  EXPECT_FALSE(g.oneBit);
  // An 8-bit glyph has one byte per pixel, so its stride equals its width.
  EXPECT_EQ(g.stride, g.width);
  EXPECT_GT(g.yorig, 0.0f) << "a descender hangs below the raster position";

  GlyphBitmap space = font->RenderGlyphBitmap(' ', true);
  // A space yields all-zero bits yet still has a positive advance.
  for (std::uint8_t b : space.bits) EXPECT_EQ(b, 0);
  EXPECT_GT(space.advance, 0.0f);
}

TEST(GlyphBitmap, EveryByteOfTheLabelFontHasABitmap) {
  // What a 3D pane builds its 256 display lists from: "Geneva", plain, size 9.
  int drawn = 0;
  // Every one of the 256 byte values must produce a bitmap whose size matches stride × height.
  for (int c = 0; c < 256; ++c) {
    GlyphBitmap g;
    ASSERT_TRUE(GlyphBitmapFor(3, 0, 9, std::uint8_t(c), true, g)) << c;
    EXPECT_EQ(g.bits.size(), std::size_t(g.stride) * g.height);
    EXPECT_GE(g.advance, 0.0f);
    for (std::uint8_t b : g.bits)
      if (b) {
        ++drawn;
        break;
      }
  }
  // 0x7F − 0x21 = 94 characters must have ink at the least.
  EXPECT_GE(drawn, 0x7F - 0x21) << "at least the visible ASCII characters have ink";
}

}  // namespace
}  // namespace toolbox::fonts
