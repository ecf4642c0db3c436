// Theme fonts and text: the fonts of each look, measuring and wrapping, justification, and
// the port's text settings left as they were.
#include <cstring>
#include <string>

#include "tests/toolbox/controls/ThemeTestSupport.h"

namespace theme_test {
namespace {

using AppearanceTextTest = ThemeTest;

// Builds a std::string from a Pascal string: byte 0 is the length and the characters follow it.
std::string Name(const Str255 s) { return std::string(reinterpret_cast<const char*>(s + 1), s[0]); }

TEST_F(AppearanceTextTest, FontsOfBothLooks) {
  struct Case {
    ThemeFontID id;
    ThemeLook look;
    const char* name;
    SInt16 size;
    Style style;
  } cases[] = {
      {kThemeSystemFont, ThemeLook::kAqua, "Lucida Grande", 13, normal},
      {kThemeSmallSystemFont, ThemeLook::kAqua, "Lucida Grande", 11, normal},
      {kThemeSmallEmphasizedSystemFont, ThemeLook::kAqua, "Lucida Grande", 11, bold},
      {kThemeViewsFont, ThemeLook::kAqua, "Lucida Grande", 12, normal},
      {kThemeEmphasizedSystemFont, ThemeLook::kAqua, "Lucida Grande", 13, bold},
      {kThemeLabelFont, ThemeLook::kAqua, "Lucida Grande", 10, normal},
      {kThemeSystemFont, ThemeLook::kGray, "Charcoal", 12, normal},
      {kThemeSmallSystemFont, ThemeLook::kGray, "Geneva", 10, normal},
      {kThemeApplicationFont, ThemeLook::kGray, "Geneva", 12, normal},
  };
  for (const Case& c : cases) {
    toolbox::controls::StThemeLook look(c.look);
    Str255 name;
    SInt16 size = 0;
    // size starts at 0 and style at 99, so each must really be written by GetThemeFont to match.
    Style style = 99;
    ASSERT_EQ(noErr, GetThemeFont(c.id, smSystemScript, name, &size, &style));
    EXPECT_EQ(c.name, Name(name));
    EXPECT_EQ(c.size, size);
    EXPECT_EQ(c.style, style);
  }
  Str255 name;
  // An unknown font ID returns paramErr even when the size and style pointers are null.
  EXPECT_EQ(paramErr, GetThemeFont(777, smSystemScript, name, nullptr, nullptr));
}

TEST_F(AppearanceTextTest, DimensionsGrowWithLinesAndWrapping) {
  const char text[] = "The quick brown fox jumps over the lazy dog";
  Point one{0, 0};
  SInt16 baseline = 0;
  // Unwrapped, the sentence's width comes back in h and its height in v. The baseline offset comes
  // back negative.
  ASSERT_EQ(noErr, GetThemeTextDimensions(text, SInt32(std::strlen(text)), kThemeSystemFont, kThemeStateActive,
                                          false, &one, &baseline));
  EXPECT_GT(one.h, 100);
  EXPECT_GT(one.v, 10);
  EXPECT_LT(baseline, 0);
  Point wrapped{0, 80};  // v then h: 80 pixels wide
  // This assignment overrides the braces. h becomes the 80-pixel wrapping width and v starts at
  // zero before the call.
  wrapped.h = 80, wrapped.v = 0;
  ASSERT_EQ(noErr, GetThemeTextDimensions(text, SInt32(std::strlen(text)), kThemeSystemFont, kThemeStateActive,
                                          true, &wrapped, nullptr));
  // Wrapped into 80 pixels, the text must take at least three lines' height, and its width must
  // not exceed 80.
  EXPECT_GE(wrapped.v, 3 * one.v);
  EXPECT_LE(wrapped.h, 80);
  // A carriage return splits the text into two lines, so the height grows even without wrapping.
  const char twoLines[] = "one\rtwo";
  Point two{0, 0};
  GetThemeTextDimensions(twoLines, 7, kThemeSystemFont, kThemeStateActive, false, &two, nullptr);
  EXPECT_GT(two.v, one.v);
  // A single word wider than the box stays on its line instead of looping.
  const char word[] = "Supercalifragilistic";
  Point narrow{0, 0};
  narrow.h = 10;
  EXPECT_EQ(noErr, GetThemeTextDimensions(word, 20, kThemeSystemFont, kThemeStateActive, true, &narrow, nullptr));
  // The over-wide word gives exactly one line's height, the same as the unwrapped sentence.
  EXPECT_EQ(one.v, narrow.v);
  EXPECT_EQ(paramErr, GetThemeTextDimensions(nullptr, 5, kThemeSystemFont, kThemeStateActive, false, &one, nullptr));
}

TEST_F(AppearanceTextTest, BoxDrawsJustifiedInsideAndRestoresThePort) {
  GrafPtr port;
  GetPort(&port);
  // The port gets an unusual font, size, face and a blue foreground. This lets the test see
  // afterwards that drawing the box left them unchanged.
  TextFont(4), TextSize(9), TextFace(italic);
  const RGBColor blue{0, 0, 0xFFFF};
  RGBForeColor(&blue);
  const Rect box = R(20, 20, 220, 60);
  struct Case {
    SInt16 just;
    bool leftHalf;
  } cases[] = {{0, true}, {-2, true}, {-1, false}};
  for (const Case& c : cases) {
    Clear();
    ASSERT_EQ(noErr, DrawThemeTextBox("Hi", 2, kThemeSystemFont, kThemeStateActive, false, &box, c.just, nullptr));
    const Rect drawn = Changed();
    // The drawn area must stay inside the box and fall on the side the justification chooses.
    EXPECT_TRUE(Within(drawn, box)) << c.just;
    EXPECT_EQ(c.leftHalf, drawn.right < 120) << c.just;
  }
  Clear();
  // Justification 1 centres the text, so it must straddle the middle: starting before 125 and
  // ending after 115.
  DrawThemeTextBox("Hi", 2, kThemeSystemFont, kThemeStateActive, false, &box, 1, nullptr);
  const Rect centred = Changed();
  EXPECT_LT(centred.left, 125);
  EXPECT_GT(centred.right, 115);
  // After all the drawing, the port still has the font, size, face and foreground set at the
  // start.
  EXPECT_EQ(4, port->txFont);
  EXPECT_EQ(9, port->txSize);
  EXPECT_EQ(italic, port->txFace);
  RGBColor fore;
  GetForeColor(&fore);
  EXPECT_TRUE(fore == blue);
}

}  // namespace
}  // namespace theme_test
