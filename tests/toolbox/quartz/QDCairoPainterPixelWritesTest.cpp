// Whole-pixel fills in one opaque colour written straight into the pixels give, bit for bit,
// the pixels of the same fills made through Cairo's path: lines along the axes (a graph's
// axes and ticks, points, lines past the image's edges, pens of several sizes), rectangles
// painted, erased, filled and framed, in the modes and patterns that paint one colour and
// those that do not, unclipped and under clips of one and several rectangles and of a path,
// under matrices that move by whole pixels or not or scale, and inside a group.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "tests/toolbox/quartz/PixelBuffer.h"
#include "toolbox/quartz/QDCairoPainter.h"

namespace toolbox::quartz {
namespace {

using test::PixelBuffer;
using Verb = QDCairoPainter::Verb;
using Lines = std::vector<std::pair<Point, Point>>;  // Point is {v, h}

constexpr int kW = 64, kH = 48;

// A buffer whose every pixel differs from its neighbours, so that a pixel drawn where it
// should not be, or left where it should be drawn, shows.
PixelBuffer Background() {
  PixelBuffer b(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      auto* word = reinterpret_cast<std::uint32_t*>(b.Base() + y * b.RowBytes()) + x;
      *word = 0xFF000000u | std::uint32_t(x * 4) << 16 | std::uint32_t(y * 5) << 8 |
              std::uint32_t((x * 7 + y * 3) & 0xFF);
    }
  return b;
}

enum class Clip { kNone, kOneRect, kTwoRects, kOval };
enum class Matrix { kIdentity, kFlippedMove, kFractionalMove, kScaled };

struct WritesCase {
  const char* name;
  std::function<void(QDCairoPainter&)> draw;
  Clip clip = Clip::kOneRect;
  Matrix matrix = Matrix::kIdentity;
  bool group = false;  // drawn into a group, then painted over the buffer
  bool straight = true;  // the context lets whole pixels through
};

void Prepare(cairo_t* cr, const WritesCase& c) {
  switch (c.matrix) {
    case Matrix::kIdentity: break;
    case Matrix::kFlippedMove:  // as a picture's drawing into a y-up context makes it
      cairo_translate(cr, 0, kH);
      cairo_scale(cr, 1, -1);
      cairo_translate(cr, 3, kH - 2);
      cairo_scale(cr, 1, -1);
      break;
    case Matrix::kFractionalMove: cairo_translate(cr, 2.5, -1.25); break;
    case Matrix::kScaled: cairo_scale(cr, 1.5, 0.75); break;
  }
  switch (c.clip) {
    case Clip::kNone: break;
    case Clip::kOneRect:
      cairo_rectangle(cr, 1, 2, kW - 4, kH - 5);
      cairo_clip(cr);
      break;
    case Clip::kTwoRects:
      cairo_rectangle(cr, 0, 0, 30, 20);
      cairo_rectangle(cr, 22, 14, 40, 30);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      cairo_clip(cr);
      break;
    case Clip::kOval:
      cairo_arc(cr, kW / 2.0, kH / 2.0, 20, 0, 2 * M_PI);
      cairo_clip(cr);
      break;
  }
  cairo_new_path(cr);
  if (c.group) cairo_push_group(cr);
}

PixelBuffer Draw(const WritesCase& c, bool writes, bool* straight = nullptr) {
  PixelBuffer buffer = Background();
  cairo_surface_t* s = cairo_image_surface_create_for_data(buffer.Base(), CAIRO_FORMAT_ARGB32,
                                                           kW, kH, buffer.RowBytes());
  cairo_t* cr = cairo_create(s);
  Prepare(cr, c);
  QDCairoPainter painter(cr);
  painter.SetWholePixelWrites(writes);
  if (straight) *straight = painter.WritesWholePixels();
  c.draw(painter);
  if (c.group) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.75);
  }
  cairo_destroy(cr);
  cairo_surface_flush(s);
  cairo_surface_destroy(s);
  return buffer;
}

class PixelWritesTest : public testing::TestWithParam<WritesCase> {};

TEST_P(PixelWritesTest, SamePixelsAsThroughTheCairoPath) {
  const WritesCase& c = GetParam();
  bool straight = false;
  const PixelBuffer written = Draw(c, true, &straight);
  const PixelBuffer plain = Draw(c, false);
  const PixelBuffer background = Background();
  EXPECT_EQ(straight, c.straight);
  int differing = 0, drawn = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      differing += written.Word(x, y) != plain.Word(x, y);
      drawn += plain.Word(x, y) != background.Word(x, y);
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(drawn, 0);
}

PaintColor Bytes(int r, int g, int b) { return PaintColor{r / 255.0, g / 255.0, b / 255.0}; }

constexpr Pattern8 kGray{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
constexpr Pattern8 kBlack{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr Pattern8 kWhite{0, 0, 0, 0, 0, 0, 0, 0};
constexpr int kPatCopy = 8, kPatOr = 9, kPatXor = 10, kPatBic = 11, kNotPatCopy = 12;

// A graph's x axis with ticks up and its y axis with ticks right, long and short, some
// past the image's edges, points and repeated ticks among them.
void AxesAndTicks(QDCairoPainter& p) {
  Lines lines{{{30, 4}, {30, 60}}, {{4, 20}, {44, 20}}};
  for (SInt16 h = 2; h < 70; h += 3) lines.push_back({{30, h}, {SInt16(30 - (h % 9 ? 3 : 8)), h}});
  for (SInt16 v = -4; v < 52; v += 4) lines.push_back({{v, 20}, {v, SInt16(20 + (v % 8 ? 3 : 8))}});
  lines.push_back({{12, 50}, {12, 50}});
  lines.push_back({{40, 60}, {40, 66}});
  lines.push_back({{40, 66}, {40, 60}});
  lines.push_back({{-10, -10}, {-10, 100}});
  p.Lines(lines);
}

void Ticks(QDCairoPainter& p) {
  p.Lines(Lines{{{10, 5}, {10, 40}}, {{3, 30}, {25, 30}}, {{20, 12}, {20, 12}}, {{44, 50}, {47, 50}}});
}

// Lines along the axes and one that is not: the run goes through Cairo as a whole.
void TicksAndASlope(QDCairoPainter& p) {
  p.Lines(Lines{{{10, 5}, {10, 40}}, {{3, 30}, {25, 30}}, {{5, 5}, {30, 50}}});
}

WritesCase Case(const char* name, std::function<void(QDCairoPainter&)> draw, bool straight = true) {
  WritesCase c;
  c.name = name;
  c.draw = std::move(draw);
  c.straight = straight;
  return c;
}

WritesCase With(WritesCase c, const char* name, Clip clip, bool straight) {
  c.name = name;
  c.clip = clip;
  c.straight = straight;
  return c;
}

WritesCase With(WritesCase c, const char* name, Matrix m, bool straight) {
  c.name = name;
  c.matrix = m;
  c.straight = straight;
  return c;
}

WritesCase InGroup(WritesCase c, const char* name) {
  c.name = name;
  c.group = true;
  return c;
}

std::vector<WritesCase> Cases() {
  auto pen = [](int w, int h, int mode, Pattern8 pat, PaintColor fore, PaintColor back,
                void (*draw)(QDCairoPainter&)) {
    return [=](QDCairoPainter& p) {
      p.SetPenSize(w, h);
      p.SetPenMode(mode);
      p.SetPenPattern(pat);
      p.SetForeColor(fore);
      p.SetBackColor(back);
      draw(p);
    };
  };
  const PaintColor black = Bytes(0, 0, 0), white = Bytes(255, 255, 255);
  const PaintColor odd = Bytes(0x12, 0x80, 0xFE), other = Bytes(0x7F, 0x01, 0xC3);
  auto rect = [](Verb verb, Rect r, const Pattern8* fill = nullptr) {
    return [=](QDCairoPainter& p) { p.Rectangle(verb, r, fill); };
  };
  auto shapes = [&](int w, int h, PaintColor fore, PaintColor back, Pattern8 backPat) {
    return [=](QDCairoPainter& p) {
      p.SetPenSize(w, h);
      p.SetForeColor(fore);
      p.SetBackColor(back);
      p.SetBackPattern(backPat);
      p.Rectangle(Verb::kPaint, Rect{4, 3, 20, 25});
      p.Rectangle(Verb::kErase, Rect{8, 10, 30, 40});
      p.Rectangle(Verb::kFrame, Rect{15, 20, 45, 62});
      p.Rectangle(Verb::kFrame, Rect{30, 2, 36, 10});  // a pen as wide as half fills it
      p.Rectangle(Verb::kFill, Rect{-5, 50, 12, 70}, &kBlack);
      p.Line({40, 3}, {40, 30});
      p.Line({2, 60}, {46, 60});
    };
  };
  const WritesCase axes = Case("AxesAndTicks", pen(1, 1, kPatCopy, kBlack, black, white, AxesAndTicks));
  const WritesCase shapes1 = Case("Shapes", shapes(1, 1, odd, other, kWhite));
  std::vector<WritesCase> out{
      axes,
      Case("AxesAndTicksWidePen", pen(3, 2, kPatCopy, kBlack, odd, white, AxesAndTicks)),
      Case("TicksInOr", pen(1, 2, kPatOr, kBlack, other, white, Ticks)),
      Case("TicksInBicPaintTheBackColour", pen(2, 1, kPatBic, kBlack, black, odd, Ticks)),
      Case("TicksInNotCopyOfWhite", pen(1, 1, kNotPatCopy, kWhite, odd, white, Ticks)),
      Case("TicksInCopyOfWhitePaintTheBackColour", pen(1, 1, kPatCopy, kWhite, black, other, Ticks)),
      Case("TicksInGrayThroughCairo", pen(1, 1, kPatCopy, kGray, black, odd, Ticks)),
      Case("TicksInXorThroughCairo", pen(2, 2, kPatXor, kBlack, black, white, Ticks)),
      Case("TicksInAColourOfNoBytesThroughCairo",
           pen(1, 1, kPatCopy, kBlack, PaintColor{0.3, 0.6, 0.1}, white, Ticks)),
      Case("TicksAndASlopeThroughCairo", pen(1, 1, kPatCopy, kBlack, odd, white, TicksAndASlope)),
      shapes1,
      Case("ShapesWidePen", shapes(4, 3, black, white, kWhite)),
      Case("ShapesErasedInGray", shapes(2, 2, other, odd, kGray)),
      Case("FramesOfAWidePen", [](QDCairoPainter& p) {
        p.SetPenSize(6, 2);
        p.Rectangle(Verb::kFrame, Rect{5, 5, 40, 16});
        p.Rectangle(Verb::kFrame, Rect{20, 30, 45, 60});
      }),
      Case("RectanglePaintedInGrayThroughCairo", [](QDCairoPainter& p) {
        p.SetPenPattern(kGray);
        p.Rectangle(Verb::kPaint, Rect{5, 5, 40, 50});
      }),
      Case("RectangleFilledWithGrayThroughCairo", rect(Verb::kFill, Rect{5, 5, 40, 50}, &kGray)),
      Case("RectangleInvertedThroughCairo", rect(Verb::kInvert, Rect{5, 5, 40, 50})),
      With(axes, "AxesUnderTwoRectangles", Clip::kTwoRects, true),
      With(axes, "AxesUnclipped", Clip::kNone, true),
      With(axes, "AxesUnderAnOvalThroughCairo", Clip::kOval, false),
      With(shapes1, "ShapesUnderAnOvalThroughCairo", Clip::kOval, false),
      With(axes, "AxesFlippedAndMoved", Matrix::kFlippedMove, true),
      With(axes, "AxesMovedByFractionsThroughCairo", Matrix::kFractionalMove, false),
      With(axes, "AxesScaledThroughCairo", Matrix::kScaled, false),
      With(shapes1, "ShapesFlippedAndMoved", Matrix::kFlippedMove, true),
      InGroup(axes, "AxesInAGroup"),
      InGroup(With(shapes1, "", Matrix::kFlippedMove, true), "ShapesInAGroupFlippedAndMoved"),
  };
  return out;
}

INSTANTIATE_TEST_SUITE_P(Fills, PixelWritesTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<WritesCase>& info) {
                           return info.param.name;
                         });

// Every byte of every component comes out as Cairo stores it.
TEST(PixelWritesColourTest, EveryComponentByteAsCairoStoresIt) {
  for (int k = 0; k < 256; ++k) {
    WritesCase c;
    c.draw = [k](QDCairoPainter& p) {
      p.SetForeColor(Bytes(k, 255 - k, (k * 37) & 0xFF));
      p.Rectangle(Verb::kPaint, Rect{4, 4, 20, 30});
      p.Lines(Lines{{{30, 2}, {30, 50}}});
    };
    const PixelBuffer written = Draw(c, true);
    const PixelBuffer plain = Draw(c, false);
    ASSERT_EQ(written.Word(10, 10), plain.Word(10, 10)) << "byte " << k;
    ASSERT_EQ(written.Word(20, 30), plain.Word(20, 30)) << "byte " << k;
  }
}

}  // namespace
}  // namespace toolbox::quartz
