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
  int Grey(int x, int y) {
    cairo_surface_flush(surface);
    return buffer.At(x, y).g;
  }

  PixelBuffer buffer{60, 40};
  cairo_surface_t* surface;
  cairo_t* cr;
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
  EXPECT_EQ(Grey(31, 32), 0);
  EXPECT_EQ(Grey(32, 25), 255);
  EXPECT_EQ(Grey(30, 33), 255);
}

TEST_F(PainterFixture, FrameIsTheBandInsideTheRectangle) {
  painter.Rectangle(QDCairoPainter::Verb::kFrame, Rect{2, 3, 12, 20});
  EXPECT_EQ(Grey(3, 2), 0);
  EXPECT_EQ(Grey(19, 11), 0);
  EXPECT_EQ(Grey(20, 11), 255) << "right edge is outside";
  EXPECT_EQ(Grey(10, 7), 255) << "inside stays";
  painter.SetPenSize(30, 30);
  painter.Rectangle(QDCairoPainter::Verb::kFrame, Rect{20, 30, 30, 40});
  EXPECT_EQ(Grey(35, 25), 0) << "a pen wider than half fills the rectangle";
}

TEST_F(PainterFixture, PatternsModesAndErase) {
  const Pattern8 grey{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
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
  painter.Arc(QDCairoPainter::Verb::kPaint, Rect{0, 0, 40, 40}, 0, 90);
  EXPECT_EQ(Grey(30, 10), 0) << "upper right quadrant";
  EXPECT_EQ(Grey(10, 10), 255);
  EXPECT_EQ(Grey(30, 30), 255);
}

TEST_F(PainterFixture, TextIsDrawnInTheForeColourAboveTheBaseline) {
  painter.SetForeColor({1, 0, 0});
  const std::uint8_t text[] = {'-', '5', ' ', '1', '.', '2', 0xC9};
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

// Lines filled through the painter, whose outlines are kept by offset and pen size and moved
// to each line's start, give the pixels of the same lines outlined in place one by one and
// filled as one path: short offsets reused from many starts, long and extreme ones, pens of
// several sizes.
TEST(PainterOutlines, LinesFillAsTheirOutlinesMadeInPlace) {
  constexpr int kSide = 240;
  std::vector<std::pair<Point, Point>> lines;
  std::uint32_t s = 7;
  auto next = [&s](int n) {
    s = s * 1664525u + 1013904223u;
    return int((s >> 16) % std::uint32_t(n));
  };
  for (int i = 0; i < 600; ++i) {
    const Point from{SInt16(next(kSide)), SInt16(next(kSide))};
    const Point to{SInt16(from.v + next(7) - 3), SInt16(from.h + next(7) - 3)};
    lines.emplace_back(from, to);
  }
  lines.push_back({{10, 10}, {200, 230}});
  lines.push_back({{230, 5}, {3, 190}});
  lines.push_back({{-32768, -32768}, {32767, 32767}});  // beyond 16 bits of offset
  lines.push_back({{120, -32768}, {121, 32767}});
  struct Pen {
    int w, h;
    double grey;
  };
  const Pen pens[] = {{1, 1, 0},   {2, 2, 0.3}, {3, 1, 0.5}, {1, 4, 0.2},
                      {2, 1, 0.4}, {5, 3, 0.7}, {1, 1, 0.9}};
  std::vector<unsigned char> fast(std::size_t(kSide) * kSide * 4, 0xFF), plain(fast.size(), 0xFF);
  auto surfaceFor = [&](std::vector<unsigned char>& pixels) {
    return cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_ARGB32, kSide, kSide,
                                               kSide * 4);
  };
  // One painter for every pen: what it keeps for one pen must not serve another.
  cairo_surface_t* fs = surfaceFor(fast);
  cairo_t* fcr = cairo_create(fs);
  QDCairoPainter painter(fcr);
  for (const Pen& pen : pens) {
    painter.SetPenSize(pen.w, pen.h);
    painter.SetForeColor({pen.grey, pen.grey, pen.grey});
    painter.Lines(lines);
  }
  cairo_destroy(fcr);
  cairo_surface_destroy(fs);

  cairo_surface_t* ps = surfaceFor(plain);
  cairo_t* pcr = cairo_create(ps);
  for (const Pen& pen : pens) {
    for (const auto& [from, to] : lines) {
      std::array<OutlinePoint, 16> outline;
      const int n = PenLineOutline(from, to, pen.w, pen.h, outline);
      cairo_move_to(pcr, outline[0].x, outline[0].y);
      for (int i = 1; i < n; ++i)
        cairo_line_to(pcr, outline[std::size_t(i)].x, outline[std::size_t(i)].y);
      cairo_close_path(pcr);
    }
    cairo_set_fill_rule(pcr, CAIRO_FILL_RULE_WINDING);
    cairo_set_source_rgb(pcr, pen.grey, pen.grey, pen.grey);
    cairo_fill(pcr);
  }
  cairo_destroy(pcr);
  cairo_surface_destroy(ps);
  EXPECT_EQ(std::memcmp(fast.data(), plain.data(), fast.size()), 0);
}

}  // namespace
}  // namespace toolbox::quartz
