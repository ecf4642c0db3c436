// Runs of lines not along the axes, in one opaque colour where the context lets whole pixels
// through, are filled column by column straight into the pixels; against Cairo's fill of the
// same union (the painter's plain path) every pixel's coverage differs by no more than two
// samplings of one area do: polylines steep, flat and vertical, going right or left, leaving
// the box and coming back, in pens of several sizes, clipped, moved, far out, in a group.
// Lines the columns cannot take (polylines turning back in x, polylines sharing a column)
// and pens, modes and contexts that do not paint one opaque colour by whole pixels keep
// Cairo's pixels bit for bit.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/toolbox/quartz/PixelBuffer.h"
#include "toolbox/quartz/QDCairoPainter.h"
#include "toolbox/quartz/SweptLineRaster.h"

namespace toolbox::quartz {
namespace {

using test::PixelBuffer;
using Lines = std::vector<std::pair<Point, Point>>;  // Point is {v, h}

constexpr int kW = 120, kH = 90;

constexpr int kBound = test::kSweptCoverageBound;

// The curve y = f(x) sampled at every column from x0 to x1 (inclusive), neighbouring samples
// joined as the plotters join them, samples outside rows [top, bottom) leaving a gap.
Lines Curve(int x0, int x1, const std::function<double(int)>& f, int top = -1000,
            int bottom = 1000) {
  Lines out;
  bool inside = false;
  Point last;
  for (int x = x0; x <= x1; ++x) {
    const double y = std::round(f(x));
    const bool in = y >= top && y < bottom;
    const Point p{SInt16(y), SInt16(x)};
    if (in && inside) out.push_back({last, p});
    inside = in;
    last = p;
  }
  return out;
}

// The same lines drawn from their other end, last first.
Lines Backwards(Lines lines) {
  std::reverse(lines.begin(), lines.end());
  for (auto& [from, to] : lines) std::swap(from, to);
  return lines;
}

Lines Join(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Lines Moved(Lines lines, int dh, int dv) {
  for (auto& [from, to] : lines)
    for (Point* p : {&from, &to}) *p = Point{SInt16(p->v + dv), SInt16(p->h + dh)};
  return lines;
}

Lines Steep() {
  return Curve(4, 115, [](int x) { return 45 - 40 * std::sin(x / 7.0); });
}
Lines Flat() {
  return Curve(2, 117, [](int x) { return 40 + x / 9.0 + 3 * std::sin(x / 17.0); });
}
// A pole: the curve leaves the box at one edge and comes back at the other.
Lines WithGaps() {
  return Curve(3, 116, [](int x) { return 45 + 300.0 / (x - 60.5) + std::cos(x / 5.0); }, 4, 86);
}
// Samples that stay in a column (as a coarse step gives) and a curve that rises and falls.
Lines VerticalRuns() {
  Lines out;
  Point last{70, 6};
  const int v[] = {70, 20, 25, 80, 80, 60, 10, 10, 40, 85, 5, 50, 51, 52};
  for (int i = 1; i < 40; ++i) {
    const Point next{SInt16(v[i % 14]), SInt16(6 + 3 * (i / 2))};
    out.push_back({last, next});
    last = next;
  }
  return out;
}

enum class Clip { kNone, kOneRect, kCuttingRect, kTwoRects, kOval };
enum class Matrix { kIdentity, kFlippedMove, kFractionalMove, kScaled, kFarOut };

struct SweptCase {
  const char* name;
  Lines lines;
  int penW = 1, penH = 1;
  Clip clip = Clip::kOneRect;
  Matrix matrix = Matrix::kIdentity;
  bool group = false;
  int mode = 8;  // patCopy
  Pattern8 pattern{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  PaintColor fore{0, 0, 0};
  bool background = false;  // a background of varied colours instead of white
  bool columns = true;      // the column fill takes the lines; else Cairo fills them
};

PixelBuffer Background(bool varied) {
  PixelBuffer b(kW, kH);
  if (varied)
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        reinterpret_cast<std::uint32_t*>(b.Base() + y * b.RowBytes())[x] =
            0xFF000000u | std::uint32_t(x * 2) << 16 | std::uint32_t(y * 2) << 8 |
            std::uint32_t((x * 7 + y * 3) & 0xFF);
  return b;
}

void Prepare(cairo_t* cr, const SweptCase& c) {
  switch (c.matrix) {
    case Matrix::kIdentity: break;
    case Matrix::kFlippedMove:  // as a picture's drawing into a y-up context makes it
      cairo_translate(cr, 0, kH);
      cairo_scale(cr, 1, -1);
      cairo_translate(cr, 3, kH - 2);
      cairo_scale(cr, 1, -1);
      break;
    case Matrix::kFractionalMove: cairo_translate(cr, 2.5, -1.25); break;
    case Matrix::kScaled: cairo_scale(cr, 1.25, 0.75); break;
    case Matrix::kFarOut: cairo_translate(cr, -32650, -32680); break;
  }
  const double ox = c.matrix == Matrix::kFarOut ? 32650 : 0;
  const double oy = c.matrix == Matrix::kFarOut ? 32680 : 0;
  switch (c.clip) {
    case Clip::kNone: break;
    case Clip::kOneRect: cairo_rectangle(cr, ox + 1, oy + 1, kW - 2, kH - 2); break;
    case Clip::kCuttingRect: cairo_rectangle(cr, ox + 17, oy + 23, 71, 41); break;
    case Clip::kTwoRects:
      cairo_rectangle(cr, ox, oy, 50, 40);
      cairo_rectangle(cr, ox + 40, oy + 30, 70, 55);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      break;
    case Clip::kOval: cairo_arc(cr, ox + kW / 2.0, oy + kH / 2.0, 40, 0, 2 * M_PI); break;
  }
  if (c.clip != Clip::kNone) cairo_clip(cr);
  cairo_new_path(cr);
  if (c.group) cairo_push_group(cr);
}

PixelBuffer Draw(const SweptCase& c, bool writes) {
  PixelBuffer buffer = Background(c.background);
  cairo_surface_t* s = cairo_image_surface_create_for_data(buffer.Base(), CAIRO_FORMAT_ARGB32,
                                                           kW, kH, buffer.RowBytes());
  cairo_t* cr = cairo_create(s);
  Prepare(cr, c);
  QDCairoPainter painter(cr);
  painter.SetWholePixelWrites(writes);
  painter.SetPenSize(c.penW, c.penH);
  painter.SetPenMode(c.mode);
  painter.SetPenPattern(c.pattern);
  painter.SetForeColor(c.fore);
  painter.SetBackColor(PaintColor{1, 1, 1});
  painter.Lines(c.lines);
  if (c.group) {
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(s);
  cairo_surface_destroy(s);
  return buffer;
}

// Whether the column fill takes the lines at all, in a plain window.
bool ColumnsTake(const Lines& lines, int penW, int penH) {
  std::vector<std::uint32_t> pixels(std::size_t(kW) * kH);
  const pixman_box32_t box{0, 0, kW, kH};
  PixelWindow window;
  window.pixels = pixels.data();
  window.stride = kW;
  window.clip = std::span(&box, 1);
  return SweptLineRaster().Fill(lines, penW, penH, window, 0xFF000000u);
}

class SweptLinesTest : public testing::TestWithParam<SweptCase> {};

TEST_P(SweptLinesTest, CoverageAsCairoFillsTheUnion) {
  const SweptCase& c = GetParam();
  if (c.columns) {
    EXPECT_TRUE(ColumnsTake(c.lines, c.penW, c.penH));
  }
  const PixelBuffer columns = Draw(c, true);
  const PixelBuffer cairo = Draw(c, false);
  const PixelBuffer background = Background(c.background);
  int differing = 0, inked = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      inked += cairo.Word(x, y) != background.Word(x, y);
      differing += columns.Word(x, y) != cairo.Word(x, y);
    }
  EXPECT_GT(inked, 0);
  if (c.columns) {
    EXPECT_LE(test::LargestDifference(columns, cairo), kBound) << differing << " pixels differ";
  } else {
    EXPECT_EQ(differing, 0);
  }
}

SweptCase Case(const char* name, Lines lines, int penW = 1, int penH = 1) {
  SweptCase c;
  c.name = name;
  c.lines = std::move(lines);
  c.penW = penW;
  c.penH = penH;
  return c;
}

template <class F>
SweptCase With(SweptCase c, const char* name, F change) {
  c.name = name;
  change(c);
  return c;
}

std::vector<SweptCase> Cases() {
  const SweptCase steep = Case("Steep", Steep());
  const Pattern8 gray{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  // A polar curve: a closed loop, going left and right in x.
  Lines loop;
  for (int i = 0; i < 90; ++i) {
    auto at = [](int k) {
      const double t = 2 * M_PI * k / 90;
      return Point{SInt16(std::lround(45 + 35 * std::sin(t))),
                   SInt16(std::lround(60 + (30 + 20 * std::cos(3 * t)) * std::cos(t)))};
    };
    loop.push_back({at(i), at(i + 1)});
  }
  return {
      steep,
      Case("Flat", Flat()),
      Case("WithGaps", WithGaps()),
      Case("VerticalRuns", VerticalRuns()),
      Case("Backwards", Backwards(Steep())),
      Case("BackwardsWithGaps", Backwards(WithGaps())),
      Case("SteepWidePen", Steep(), 3, 1),
      Case("SteepTallPen", Steep(), 2, 5),
      Case("FlatSquarePen", Flat(), 4, 4),
      Case("VerticalRunsWidePen", VerticalRuns(), 3, 2),
      Case("OneSlope", Lines{{{10, 10}, {80, 100}}}, 2, 3),
      Case("APoint", Lines{{{40, 40}, {40, 40}}, {{40, 40}, {41, 43}}}),
      Case("RepeatsLeftOut", Lines{{{10, 10}, {30, 20}},
                                   {{30, 20}, {10, 10}},
                                   {{10, 10}, {30, 20}},
                                   {{30, 20}, {35, 40}}}),
      With(steep, "SteepInRed", [](SweptCase& c) { c.fore = PaintColor{1, 0, 0}; }),
      With(steep, "SteepInAColourOverColours", [](SweptCase& c) {
        c.fore = PaintColor{0x12 / 255.0, 0x80 / 255.0, 0xFE / 255.0};
        c.background = true;
      }),
      With(steep, "SteepInOr", [](SweptCase& c) { c.mode = 9; }),
      With(steep, "SteepInBicPaintsTheBackColour", [](SweptCase& c) {
        c.mode = 11;
        c.background = true;
      }),
      With(steep, "SteepUnderACuttingRect", [](SweptCase& c) { c.clip = Clip::kCuttingRect; }),
      With(Case("WithGapsWidePen", WithGaps(), 2, 2), "WithGapsUnderTwoRects",
           [](SweptCase& c) { c.clip = Clip::kTwoRects; }),
      With(steep, "SteepFlippedAndMoved", [](SweptCase& c) { c.matrix = Matrix::kFlippedMove; }),
      // The pen's corners reach the end of the coordinates.
      With(Case("", Moved(Steep(), 32650, 32680), 2, 2), "SteepAtTheFarEdge",
           [](SweptCase& c) { c.matrix = Matrix::kFarOut; }),
      With(steep, "SteepInAGroup", [](SweptCase& c) { c.group = true; }),
      // What the columns do not take: Cairo's pixels.
      With(Case("", loop), "PolarLoopThroughCairo", [](SweptCase& c) { c.columns = false; }),
      With(Case("", Join(Flat(), Moved(Flat(), 0, -20))), "PolylinesSharingColumnsThroughCairo",
           [](SweptCase& c) { c.columns = false; }),
      With(steep, "SteepUnclipped", [](SweptCase& c) { c.clip = Clip::kNone; }),
      With(steep, "SteepUnderAnOvalThroughCairo", [](SweptCase& c) {
        c.clip = Clip::kOval;
        c.columns = false;
      }),
      With(steep, "SteepMovedByFractionsThroughCairo", [](SweptCase& c) {
        c.matrix = Matrix::kFractionalMove;
        c.columns = false;
      }),
      With(steep, "SteepScaledThroughCairo", [](SweptCase& c) {
        c.matrix = Matrix::kScaled;
        c.columns = false;
      }),
      With(steep, "SteepInXorThroughCairo", [](SweptCase& c) {
        c.mode = 10;
        c.background = true;
        c.columns = false;
      }),
      With(steep, "SteepInGrayThroughCairo", [&gray](SweptCase& c) {
        c.pattern = gray;
        c.columns = false;
      }),
      With(steep, "SteepInAColourOfNoBytesThroughCairo", [](SweptCase& c) {
        c.fore = PaintColor{0.3, 0.6, 0.1};
        c.columns = false;
      }),
  };
}

INSTANTIATE_TEST_SUITE_P(Runs, SweptLinesTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<SweptCase>& info) {
                           return std::string(info.param.name);
                         });

// Lines the columns refuse leave the window as it was.
TEST(SweptLineRasterTest, RefusedLinesWriteNothing) {
  const Lines refused[] = {
      Lines{{{10, 10}, {20, 30}}, {{20, 30}, {15, 12}}},                  // turns back
      Lines{{{10, 10}, {20, 30}}, {{40, 29}, {50, 60}}},                  // shares column 30
      Lines{{{10, 10}, {20, 30}}, {{30, 20}, {10, 10}}, {{10, 10}, {5, 50}}},  // runs back over
  };
  for (const Lines& lines : refused) {
    std::vector<std::uint32_t> pixels(std::size_t(kW) * kH, 0xFFFFFFFFu);
    const pixman_box32_t box{0, 0, kW, kH};
    PixelWindow window;
    window.pixels = pixels.data();
    window.stride = kW;
    window.clip = std::span(&box, 1);
    EXPECT_FALSE(SweptLineRaster().Fill(lines, 1, 1, window, 0xFF000000u));
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(),
                            [](std::uint32_t p) { return p == 0xFFFFFFFFu; }));
  }
}

}  // namespace
}  // namespace toolbox::quartz
