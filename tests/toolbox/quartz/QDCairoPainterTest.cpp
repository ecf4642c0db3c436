// QuickDraw shapes painted with Cairo at scale 1 cover the pixels QuickDraw would.
#include "toolbox/quartz/QDCairoPainter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "tests/toolbox/quartz/PixelBuffer.h"
#include "toolbox/fonts/FontCache.h"

namespace toolbox::quartz {
namespace {

using test::PixelBuffer;

// Wraps a 60×40 white buffer as an ARGB32 Cairo surface so each test paints through the painter
// and reads pixels back. Members are built in declaration order, so buffer exists before the
// constructor body hands its memory to Cairo.
class PainterFixture : public testing::Test {
 protected:
  PainterFixture() {
    surface = cairo_image_surface_create_for_data(buffer.Base(), CAIRO_FORMAT_ARGB32, 60, 40,
                                                  buffer.RowBytes());
    cr = cairo_create(surface);
  }
  ~PainterFixture() override {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  // Flushes first so drawing still pending in Cairo reaches the buffer. Only the green byte is
  // returned: 0 on black ink, 255 on the untouched white.
  int Grey(int x, int y) {
    cairo_surface_flush(surface);
    return buffer.At(x, y).g;
  }

  PixelBuffer buffer{60, 40};
  cairo_surface_t* surface;
  cairo_t* cr;
  // Built with nullptr because cr is only set in the constructor body, after member initializers
  // have run. SetUp replaces it with a painter bound to the live context.
  QDCairoPainter painter{nullptr};
  void SetUp() override { painter = QDCairoPainter(cr); }
};

TEST_F(PainterFixture, PenHangsBelowAndRightOfTheLine) {
  painter.Line({5, 2}, {5, 10});  // v, h: a horizontal line in row 5 from column 2 to 10
  EXPECT_EQ(Grey(2, 5), 0);
  EXPECT_EQ(Grey(10, 5), 0) << "the last point is drawn";
  EXPECT_EQ(Grey(11, 5), 255);
  EXPECT_EQ(Grey(6, 4), 255);
  EXPECT_EQ(Grey(6, 6), 255);
  painter.SetPenSize(2, 3);
  painter.Line({20, 30}, {30, 30});  // vertical, column 30 and 31, rows 20 to 32
  // With a 2-wide, 3-tall pen the lowest right pixel is column 30+2−1 = 31 and row 30+3−1 = 32.
  // Columns 32 and row 33 lie just past it.
  EXPECT_EQ(Grey(31, 32), 0);
  EXPECT_EQ(Grey(32, 25), 255);
  EXPECT_EQ(Grey(30, 33), 255);
}

TEST_F(PainterFixture, FrameIsTheBandInsideTheRectangle) {
  // Rect fields run top, left, bottom, right, so the frame covers rows 2…11 and columns 3…19
  // inclusive.
  painter.Rectangle(QDCairoPainter::Verb::kFrame, Rect{2, 3, 12, 20});
  EXPECT_EQ(Grey(3, 2), 0);
  EXPECT_EQ(Grey(19, 11), 0);
  EXPECT_EQ(Grey(20, 11), 255) << "right edge is outside";
  EXPECT_EQ(Grey(10, 7), 255) << "inside stays";
  // The 30×30 pen is larger than the 10×10 rectangle, so the band fills its whole inside,
  // including the centre pixel tested.
  painter.SetPenSize(30, 30);
  painter.Rectangle(QDCairoPainter::Verb::kFrame, Rect{20, 30, 30, 40});
  EXPECT_EQ(Grey(35, 25), 0) << "a pen wider than half fills the rectangle";
}

TEST_F(PainterFixture, PatternsModesAndErase) {
  const Pattern8 grey{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  // Row 0 of the pattern is 0xAA, so the leftmost bit is set (black) and the next is clear. Row 1
  // is 0x55, the reverse, giving the checkerboard checked below.
  painter.Rectangle(QDCairoPainter::Verb::kFill, Rect{0, 0, 8, 8}, &grey);
  EXPECT_EQ(Grey(0, 0), 0);
  EXPECT_EQ(Grey(1, 0), 255);
  EXPECT_EQ(Grey(0, 1), 255);
  EXPECT_EQ(Grey(1, 1), 0);
  // Xor inverts what is there.
  painter.SetPenMode(qdmode::kPatternBase + qdmode::kXor);
  painter.Rectangle(QDCairoPainter::Verb::kPaint, Rect{0, 0, 8, 8});
  EXPECT_EQ(Grey(0, 0), 255);
  EXPECT_EQ(Grey(1, 0), 0);
  // Erase paints the background colour.
  painter.SetBackColor({0.5, 0.5, 0.5});
  painter.Rectangle(QDCairoPainter::Verb::kErase, Rect{0, 0, 8, 8});
  // 0.5 of 255 is 127.5; the tolerance of 1 allows either rounding.
  EXPECT_NEAR(Grey(3, 3), 128, 1);
  // Or mode with the white pattern draws nothing.
  painter.SetPenMode(qdmode::kPatternBase + qdmode::kOr);
  painter.SetPenPattern(Pattern8{});
  painter.Rectangle(QDCairoPainter::Verb::kPaint, Rect{20, 20, 30, 30});
  EXPECT_EQ(Grey(25, 25), 255);
}

TEST_F(PainterFixture, OvalCoversItsMiddleNotItsCorners) {
  painter.Oval(QDCairoPainter::Verb::kPaint, Rect{0, 0, 20, 40});
  EXPECT_EQ(Grey(20, 10), 0);
  EXPECT_EQ(Grey(0, 0), 255);
  EXPECT_EQ(Grey(39, 19), 255);
  painter.Oval(QDCairoPainter::Verb::kErase, Rect{0, 0, 20, 40});
  painter.Oval(QDCairoPainter::Verb::kFrame, Rect{0, 0, 20, 40});
  EXPECT_EQ(Grey(20, 10), 255) << "a framed oval is hollow";
  EXPECT_LT(Grey(20, 0), 128);
}

TEST_F(PainterFixture, ArcWedgeFromTwelveClockwise) {
  // Angles count clockwise from twelve o'clock, so 0…90 is the wedge between the top and the right
  // of the 40×40 box centred on (20, 20).
  painter.Arc(QDCairoPainter::Verb::kPaint, Rect{0, 0, 40, 40}, 0, 90);
  EXPECT_EQ(Grey(30, 10), 0) << "upper right quadrant";
  EXPECT_EQ(Grey(10, 10), 255);
  EXPECT_EQ(Grey(30, 30), 255);
}

TEST_F(PainterFixture, TextIsDrawnInTheForeColourAboveTheBaseline) {
  painter.SetForeColor({1, 0, 0});
  const std::uint8_t text[] = {'-', '5', ' ', '1', '.', '2', 0xC9};
  // Baseline at row 20, pen at column 4. The returned advance must match the font's own width of
  // the same bytes, and every strongly red pixel must fall within that advance and between ascent
  // and descent of the baseline.
  const int advance = painter.Text({20, 4}, 1, 0, 12, qdmode::kOr, text, sizeof text);
  fonts::FontInstance* font = fonts::FontFor(1, 0, 12);
  EXPECT_EQ(advance, font->TextWidth(text, sizeof text));
  cairo_surface_flush(surface);
  buffer.WritePNG("painter-text.png");
  int red = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) {
      test::RGBA p = buffer.At(x, y);
      if (p.r == 255 && p.g < 100) {
        ++red;
        EXPECT_GE(x, 4);
        EXPECT_LE(x, 4 + advance);
        EXPECT_LE(y, 20 + font->Metrics().descent);
        EXPECT_GE(y, 20 - font->Metrics().ascent);
      }
    }
  EXPECT_GT(red, 10);
}

}  // namespace
}  // namespace toolbox::quartz
