// QuickDraw text on a 32-bit offscreen world: the port's text state, metrics and widths,
// drawing at the pen in the fore colour, clipping, and recording into pictures.
#include "toolbox/quickdraw/QDText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "toolbox/fonts/FontCache.h"
#include "toolbox/fonts/FontTable.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/QDPng.h"
#include "toolbox/base/MacRoman.h"

namespace {

// A length-prefixed copy of a C string.
struct P {
  // The length byte is written first so that memcpy copies exactly that many characters after it.
  // Every test string is far shorter than 255 bytes.
  explicit P(const char* s) {
    bytes[0] = UInt8(std::strlen(s));
    std::memcpy(bytes + 1, s, bytes[0]);
  }
  Str255 bytes;
  // This conversion lets a P be passed wherever the toolbox expects a Pascal string, as in
  // StringWidth(P("-5")).
  operator ConstStr255Param() const { return bytes; }
};

class TextWorld : public testing::Test {
 protected:
  static constexpr SInt16 kWidth = 160, kHeight = 60;
  void SetUp() override {
    // The current port and device are saved so TearDown can make them current again before the
    // world is disposed; the world is not left current after it is freed.
    GetGWorld(&savedPort, &savedDevice);
    Rect bounds{0, 0, kHeight, kWidth};
    // A depth of 32 gives four bytes a pixel, which is what Pixel's h * 4 offset assumes.
    ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
    SetGWorld(world, nullptr);
  }
  void TearDown() override {
    SetGWorld(savedPort, savedDevice);
    DisposeGWorld(world);
  }
  std::uint32_t Pixel(int h, int v) {
    PixMapHandle pm = GetGWorldPixMap(world);
    // Rows are stepped by the pixmap's row bytes rather than by width * 4, since a row may be
    // padded past its last pixel.
    return *reinterpret_cast<std::uint32_t*>(GetPixBaseAddr(pm) + v * GetPixRowBytes(pm) + h * 4);
  }
  // The box of pixels that are not white, or an empty rectangle.
  Rect Inked(std::uint32_t* anyColour = nullptr) {
    // The box starts inside out (left 160, right 0). With no ink it stays that way, and the tests
    // read left >= right as "nothing drawn".
    Rect r{kHeight, kWidth, 0, 0};
    for (int v = 0; v < kHeight; ++v)
      for (int h = 0; h < kWidth; ++h)
        if ((Pixel(h, v) & 0xFFFFFF) != 0xFFFFFF) {
          r.left = std::min<SInt16>(r.left, SInt16(h));
          r.right = std::max<SInt16>(r.right, SInt16(h + 1));
          r.top = std::min<SInt16>(r.top, SInt16(v));
          r.bottom = std::max<SInt16>(r.bottom, SInt16(v + 1));
          // When several pixels are inked, anyColour holds the last one in row-by-row scan order.
          if (anyColour) *anyColour = Pixel(h, v);
        }
    return r;
  }

  GWorldPtr world = nullptr;
  CGrafPtr savedPort = nullptr;
  GDHandle savedDevice = nullptr;
};

TEST_F(TextWorld, TextStateLivesInThePort) {
  // A new world starts with font 0, size 0 and mode srcOr until the Text calls change it.
  EXPECT_EQ(world->txFont, 0);
  EXPECT_EQ(world->txSize, 0);
  EXPECT_EQ(world->txMode, srcOr);
  TextFont(applicationFont);
  TextSize(9);
  TextFace(bold | italic);
  TextMode(srcXor);
  EXPECT_EQ(world->txFont, applicationFont);
  EXPECT_EQ(world->txSize, 9);
  EXPECT_EQ(world->txFace, bold | italic);
  EXPECT_EQ(world->txMode, srcXor);
}

struct InfoCase {
  SInt16 font, size;
};

class FontInfoAgainstFreeType : public TextWorld, public testing::WithParamInterface<InfoCase> {};

TEST_P(FontInfoAgainstFreeType, MatchesTheFontFilesMetrics) {
  TextFont(GetParam().font);
  TextSize(GetParam().size);
  FontInfo info;
  GetFontInfo(&info);
  // A size of 0 stands for the default size, which is compared against FreeType at 12 pixels.
  const int pixels = GetParam().size > 0 ? GetParam().size : 12;
  auto file = toolbox::fonts::ResolveFontFile(
      toolbox::fonts::FamilyForFontNumber(GetParam().font), false, false);
  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Face(toolbox::fonts::FreeTypeLibrary(), file.path.c_str(), file.index, &face), 0);
  FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels));
  // FreeType gives sizes in 64ths of a pixel, and adding 63 before dividing rounds up. For
  // example, an ascender of 700 (10.94 px) becomes 11. The descender is negative, so it is negated
  // first.
  EXPECT_EQ(info.ascent, (face->size->metrics.ascender + 63) / 64);
  EXPECT_EQ(info.descent, (-face->size->metrics.descender + 63) / 64);
  EXPECT_GE(info.leading, 0);
  EXPECT_GE(info.widMax, CharWidth('W'));
  FT_Done_Face(face);
}

// Font 1 at 8 and 12 labels the 2D axes; 0 is the system font at its default size.
INSTANTIATE_TEST_SUITE_P(Table, FontInfoAgainstFreeType,
                         testing::Values(InfoCase{1, 8}, InfoCase{1, 12}, InfoCase{0, 0},
                                         InfoCase{4, 10}, InfoCase{20, 18}));

TEST_F(TextWorld, StringWidthIsTheSumOfCharWidths) {
  TextFont(applicationFont);
  for (SInt16 size : {8, 12}) {
    TextSize(size);
    for (const char* s : {"0", "-5", "1.5", "-0.25", "100", "Date de modification",
                          "cr\x8E\x8E le : "}) {
      int sum = 0;
      // Casting to UInt8 keeps bytes above 0x7F from becoming negative char codes.
      for (const char* c = s; *c; ++c) sum += CharWidth(UInt8(*c));
      EXPECT_EQ(StringWidth(P(s)), sum) << s << " at " << size;
      EXPECT_EQ(TextWidth(s, 0, SInt16(std::strlen(s))), sum) << s;
    }
  }
  // TextWidth measures the bytes from firstByte on.
  TextSize(12);
  // With firstByte 2 and byteCount 2, only "-5" of "xx-5" is measured.
  EXPECT_EQ(TextWidth("xx-5", 2, 2), StringWidth(P("-5")));
  EXPECT_EQ(TextWidth("abc", 0, 0), 0);
  // A zero or negative byte count measures nothing.
  EXPECT_EQ(TextWidth("abc", 0, -1), 0);
  EXPECT_EQ(StringWidth(P("")), 0);
}

TEST_F(TextWorld, SizeChangesWidthsAndCondenseNarrows) {
  TextFont(applicationFont);
  TextSize(8);
  const SInt16 small = StringWidth(P("12345"));
  TextSize(12);
  const SInt16 large = StringWidth(P("12345"));
  EXPECT_LT(small, large);
  TextFace(condense);
  // Condense takes one pixel off each character: five digits make the string 5 pixels narrower.
  EXPECT_EQ(StringWidth(P("12345")), large - 5);
}

TEST_F(TextWorld, DrawStringAdvancesThePenAndDrawsInItsBox) {
  TextFont(applicationFont);
  TextSize(12);
  RGBColor red{0xFFFF, 0, 0};
  RGBForeColor(&red);
  MoveTo(20, 40);
  DrawString(P("-2.5"));
  const SInt16 width = StringWidth(P("-2.5"));
  Point pen;
  GetPen(&pen);
  EXPECT_EQ(pen.h, 20 + width);
  EXPECT_EQ(pen.v, 40);
  FontInfo info;
  GetFontInfo(&info);
  std::uint32_t colour = 0;
  Rect ink = Inked(&colour);
  toolbox::quickdraw::WritePNG("qdtext-drawstring.png", world);
  ASSERT_LT(ink.left, ink.right) << "something was drawn";
  EXPECT_GE(ink.left, 20);
  // The extra pixel allows antialiased ink to spill just past the pen's advance.
  EXPECT_LE(ink.right, 20 + width + 1);
  EXPECT_GE(ink.top, 40 - info.ascent);
  EXPECT_LE(ink.bottom, 40 + info.descent);
  // Ink is a shade of the fore colour: red, never green or blue darker than red.
  const int r = (colour >> 16) & 255, g = (colour >> 8) & 255, b = colour & 255;
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, b);
  EXPECT_LT(g, 255);
  // A second string continues where the first ended.
  DrawChar('7');
  GetPen(&pen);
  // DrawChar moves the pen on by exactly that character's width, continuing from where DrawString
  // stopped.
  EXPECT_EQ(pen.h, 20 + width + CharWidth('7'));
}

TEST_F(TextWorld, DrawTextHonoursClipAndOrigin) {
  TextFont(applicationFont);
  TextSize(12);
  // The Rect fields run top, left, bottom, right, so this clip keeps only columns 0 through 29.
  Rect clip{0, 0, 60, 30};
  ClipRect(&clip);
  MoveTo(20, 30);
  DrawString(P("WWWWWW"));
  Rect ink = Inked();
  EXPECT_GE(ink.left, 20);
  EXPECT_LE(ink.right, 30) << "nothing right of the clip";
  // Drawn through a moved origin, the same local point lands elsewhere in the buffer.
  Rect all{-1000, -1000, 1000, 1000};
  ClipRect(&all);
  Rect whole{0, 0, kHeight, kWidth};
  EraseRect(&whole);
  SetOrigin(-50, 0);  // local h = -50 is the buffer's column 0
  MoveTo(0, 30);
  // Because of the origin shift, MoveTo(0, 30) put the pen at buffer column 50.
  DrawString(P("I"));
  ink = Inked();
  // Inked reads the buffer directly and ignores the origin. The origin is reset only so that later
  // drawing uses normal coordinates.
  SetOrigin(0, 0);
  EXPECT_GE(ink.left, 50);
  EXPECT_LE(ink.right, 50 + CharWidth('I') + 1);
}

TEST_F(TextWorld, HiddenPenMovesButDrawsNothing) {
  TextFont(applicationFont);
  MoveTo(10, 30);
  HidePen();
  DrawString(P("hidden"));
  ShowPen();
  Point pen;
  GetPen(&pen);
  // The pen still moves by the full string width while the pen is hidden.
  EXPECT_EQ(pen.h, 10 + StringWidth(P("hidden")));
  Rect ink = Inked();
  EXPECT_GE(ink.left, ink.right) << "nothing drawn";
}

TEST_F(TextWorld, TextRecordedInAPictureReplays) {
  TextFont(applicationFont);
  TextSize(12);
  OpenCPicParams params;
  params.srcRect = Rect{0, 0, kHeight, kWidth};
  PicHandle pic = OpenCPicture(&params);
  ASSERT_NE(pic, nullptr);
  MoveTo(30, 35);
  DrawString(P("1.25"));
  ClosePicture();
  // While the picture was open, drawing was only recorded, so the buffer must still be white.
  EXPECT_GE(Inked().left, Inked().right) << "recording draws nothing";
  Rect frame{0, 0, kHeight, kWidth};
  // The frame equals the picture's srcRect, so replay is unscaled and the text lands where it was
  // recorded.
  DrawPicture(pic, &frame);
  Rect ink = Inked();
  KillPicture(pic);
  ASSERT_LT(ink.left, ink.right);
  EXPECT_GE(ink.left, 30);
  EXPECT_LE(ink.right, 30 + StringWidth(P("1.25")) + 1);
}

TEST_F(TextWorld, XorTextDrawsTwiceToNothing) {
  TextFont(applicationFont);
  TextSize(12);
  // In srcXor mode, drawing the same string at the same spot a second time inverts its pixels back
  // to white.
  TextMode(srcXor);
  MoveTo(10, 30);
  DrawString(P("Xor"));
  EXPECT_LT(Inked().left, Inked().right);
  MoveTo(10, 30);
  DrawString(P("Xor"));
  EXPECT_GE(Inked().left, Inked().right);
}

struct NameCase {
  const char* name;
  SInt16 number;
};

class FontNames : public testing::TestWithParam<NameCase> {};

TEST_P(FontNames, GetFNumAndGetFontName) {
  // n starts at -1 so that a GetFNum which leaves it unwritten cannot pass for 0.
  SInt16 n = -1;
  GetFNum(P(GetParam().name), &n);
  EXPECT_EQ(n, GetParam().number);
  // Number 0 is not turned back into a name. Both "Chicago" and unknown names give 0, so no single
  // name could be expected from it.
  if (n != 0) {
    Str255 name;
    GetFontName(n, name);
    // The name is rebuilt from its length byte and the characters that follow it.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), GetParam().name);
  }
}

// Unknown names give the system font's number, 0.
INSTANTIATE_TEST_SUITE_P(Table, FontNames,
                         testing::Values(NameCase{"Geneva", 3}, NameCase{"Monaco", 4},
                                         NameCase{"Times", 20}, NameCase{"Helvetica", 21},
                                         NameCase{"Courier", 22}, NameCase{"Chicago", 0},
                                         NameCase{"Lucida Grande", 1024},
                                         NameCase{"No Such Font", 0}));

TEST(FontNames, UnknownNumberHasAnEmptyName) {
  // The name is filled with 5 characters beforehand, so the check proves GetFontName sets the
  // length to 0 for an unknown number.
  Str255 name = {5, 'x', 'x', 'x', 'x', 'x'};
  GetFontName(777, name);
  EXPECT_EQ(name[0], 0);
  GetFontName(applicationFont, name);
  // applicationFont reports the same name as number 3.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "Geneva");
}

TEST(QDSwapTextFlags, ReturnsThePreviousFlags) {
  const UInt32 before = QDSwapTextFlags(kQDUseTrueTypeScalerGlyphs | kQDUseCGTextRendering |
                                        kQDUseCGTextMetrics);
  // Swapping the saved flags back returns what the first call set; the test expects those three
  // flags together to equal 7.
  EXPECT_EQ(QDSwapTextFlags(before), 7u);
}

}  // namespace

namespace {

// The pixels of the world as they are now.
std::vector<std::uint32_t> Pixels(GWorldPtr world, int width, int height) {
  // Pixels are collected row by row with the same addressing as Pixel, so two vectors from the
  // same world compare pixel for pixel.
  PixMapHandle pm = GetGWorldPixMap(world);
  std::vector<std::uint32_t> out;
  for (int v = 0; v < height; ++v)
    for (int h = 0; h < width; ++h)
      out.push_back(
          *reinterpret_cast<std::uint32_t*>(GetPixBaseAddr(pm) + v * GetPixRowBytes(pm) + h * 4));
  return out;
}

class UTF8Text : public TextWorld {
 protected:
  void Clear() {
    // White back and black fore colours are set again each time, so drawing done earlier in a test
    // cannot change the result.
    const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF}, black{0, 0, 0};
    RGBBackColor(&white);
    RGBForeColor(&black);
    Rect all{0, 0, kHeight, kWidth};
    EraseRect(&all);
  }
  std::vector<std::uint32_t> Drawn(const std::string& utf8) {
    Clear();
    // This is the same pen start the test uses for DrawString, so the two images are comparable.
    MoveTo(10, 30);
    toolbox::quickdraw::DrawUTF8Text(utf8);
    return Pixels(world, kWidth, kHeight);
  }
};

TEST_F(UTF8Text, MacRomanTextDrawsAndMeasuresAsDrawString) {
  TextFont(applicationFont);
  TextSize(12);
  for (const char* text : {"notes.txt", "Modifi\xC3\xA9 le", "Date de modification"}) {
    // The UTF-8 é becomes a single Mac Roman byte, which DrawString takes directly.
    const std::string macRoman = toolbox::text::UTF8ToMacRoman(text);
    Str255 p;
    p[0] = UInt8(macRoman.size());
    std::memcpy(p + 1, macRoman.data(), macRoman.size());
    Clear();
    MoveTo(10, 30);
    DrawString(p);
    // The pen position after DrawString is copied here because Drawn moves the pen again.
    const Point afterString = world->pnLoc;
    const std::vector<std::uint32_t> byString = Pixels(world, kWidth, kHeight);
    // The UTF-8 route must give exactly the same pixels as DrawString of the Mac Roman bytes.
    EXPECT_EQ(Drawn(text), byString) << text;
    EXPECT_EQ(world->pnLoc.h, afterString.h) << text;
    EXPECT_EQ(toolbox::quickdraw::UTF8TextWidth(text), StringWidth(p)) << text;
  }
}

TEST_F(UTF8Text, CharactersTheFontLacksComeFromAnInstalledFontThatHasThem) {
  TextFont(applicationFont);
  TextSize(12);
  const std::vector<std::uint32_t> blank = Drawn("");
  const std::vector<std::uint32_t> japan = Drawn("日本"), china = Drawn("中国");
  const std::vector<std::uint32_t> questions = Drawn("??");
  EXPECT_NE(japan, blank);
  EXPECT_NE(japan, china);
  EXPECT_NE(japan, questions);
  // Ideographs are about a square of the text size each, wider than Latin letters.
  const SInt16 ideographs = toolbox::quickdraw::UTF8TextWidth("日本");
  // At size 12, the two ideographs are required to take at least 10 pixels each.
  EXPECT_GE(ideographs, 2 * 10);
  EXPECT_GT(ideographs, toolbox::quickdraw::UTF8TextWidth("ab"));
  // The pen moves on by the width.
  MoveTo(10, 30);
  toolbox::quickdraw::DrawUTF8Text("日本.txt");
  // For mixed text, the pen moves on by the width of the whole string as UTF8TextWidth measures
  // it.
  EXPECT_EQ(world->pnLoc.h, 10 + toolbox::quickdraw::UTF8TextWidth("日本.txt"));
}

}  // namespace
