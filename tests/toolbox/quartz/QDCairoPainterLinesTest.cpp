// A run of lines fills through Cairo, bit for bit, the union of the outlines a pen's
// rectangle sweeps, each outline the convex hull of the pen's corners at both ends sorted
// anew and put into the path under the context's matrix: in every direction, for points, for
// pens of several sizes, and under matrices that move (by whole pixels or not, or back to
// the identity by flips) or also scale. Where the painter writes whole pixels itself, its
// column fill of the same union keeps within the smoothing's bound of those pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "tests/toolbox/quartz/PixelBuffer.h"
#include "toolbox/quartz/QDCairoPainter.h"

namespace toolbox::quartz {
namespace {

using test::PixelBuffer;

struct Pt {
  double x, y;
};

double Cross(Pt o, Pt a, Pt b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The outline of one line as the hull of its eight corners, sorted and chained.
void AddSweptPen(cairo_t* cr, Point from, Point to, int w, int h) {
  std::vector<Pt> pts;
  for (Point p : {from, to})
    for (auto [dx, dy] : {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}})
      pts.push_back({double(p.h + dx), double(p.v + dy)});
  std::sort(pts.begin(), pts.end(),
            [](Pt a, Pt b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Pt> hull(16);
  std::size_t k = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  for (std::size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  const std::size_t count = k > 1 ? k - 1 : k;
  cairo_move_to(cr, hull[0].x, hull[0].y);
  for (std::size_t i = 1; i < count; ++i) cairo_line_to(cr, hull[i].x, hull[i].y);
  cairo_close_path(cr);
}

struct LinesCase {
  const char* name;
  int penW, penH;
  std::vector<std::pair<Point, Point>> lines;  // Point is {v, h}
  // Applied to the context before the lines: the flip a picture's drawing makes (y up,
  // then y down again) with a move, or a scale.
  enum class Matrix {
    kIdentity,
    kFlippedMove,
    kFlippedBackToIdentity,
    kFractionalMove,
    kScaled,
    kFromTheFarEdge
  } matrix = Matrix::kIdentity;
};

void Apply(cairo_t* cr, LinesCase::Matrix m) {
  switch (m) {
    case LinesCase::Matrix::kIdentity: break;
    case LinesCase::Matrix::kFlippedMove:
      cairo_translate(cr, 0, 60);
      cairo_scale(cr, 1, -1);
      cairo_translate(cr, 5, 47);
      cairo_scale(cr, 1, -1);
      cairo_translate(cr, -2, 3);
      break;
    case LinesCase::Matrix::kFlippedBackToIdentity:  // a picture drawn at a window's corner
      cairo_translate(cr, 0, 60);
      cairo_scale(cr, 1, -1);
      cairo_translate(cr, 0, 60);
      cairo_scale(cr, 1, -1);
      break;
    case LinesCase::Matrix::kFractionalMove: cairo_translate(cr, 3.25, -1.75); break;
    case LinesCase::Matrix::kFromTheFarEdge: cairo_translate(cr, -32740, -32730); break;
    case LinesCase::Matrix::kScaled:
      cairo_translate(cr, 4, 2);
      cairo_scale(cr, 0.75, 1.5);
      break;
  }
}

class PainterLinesTest : public testing::TestWithParam<LinesCase> {};

TEST_P(PainterLinesTest, FillTheUnionOfTheSweptPen) {
  const LinesCase& c = GetParam();
  PixelBuffer painted(80, 60), written(80, 60), reference(80, 60);
  auto surfaceOf = [](PixelBuffer& b) {
    return cairo_image_surface_create_for_data(b.Base(), CAIRO_FORMAT_ARGB32, b.Width(),
                                               b.Height(), b.RowBytes());
  };
  for (bool writes : {false, true}) {
    cairo_surface_t* s1 = surfaceOf(writes ? written : painted);
    cairo_t* cr1 = cairo_create(s1);
    Apply(cr1, c.matrix);
    QDCairoPainter painter(cr1);
    painter.SetWholePixelWrites(writes);
    painter.SetPenSize(c.penW, c.penH);
    painter.Lines(c.lines);
    cairo_destroy(cr1);
    cairo_surface_destroy(s1);
  }

  cairo_surface_t* s2 = surfaceOf(reference);
  cairo_t* cr2 = cairo_create(s2);
  Apply(cr2, c.matrix);
  for (const auto& [from, to] : c.lines) AddSweptPen(cr2, from, to, c.penW, c.penH);
  cairo_set_fill_rule(cr2, CAIRO_FILL_RULE_WINDING);
  cairo_set_source_rgb(cr2, 0, 0, 0);
  cairo_fill(cr2);
  cairo_destroy(cr2);
  cairo_surface_destroy(s2);

  int differing = 0, inked = 0;
  for (int y = 0; y < painted.Height(); ++y)
    for (int x = 0; x < painted.Width(); ++x) {
      differing += painted.Word(x, y) != reference.Word(x, y);
      inked += painted.Word(x, y) != 0xFFFFFFFFu;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(inked, 0);
  EXPECT_LE(test::LargestDifference(written, reference), test::kSweptCoverageBound);
}

// Lines from (30, 25) to every direction around it, steep and shallow.
std::vector<std::pair<Point, Point>> Star() {
  std::vector<std::pair<Point, Point>> out;
  const Point centre{25, 30};
  for (auto [dv, dh] : {std::pair{0, 20}, {7, 20}, {20, 20}, {20, 7}, {20, 0}, {20, -7},
                        {20, -20}, {7, -20}, {0, -20}, {-7, -20}, {-20, -20}, {-20, -7},
                        {-20, 0}, {-20, 7}, {-20, 20}, {-7, 20}})
    out.push_back({centre, Point{SInt16(centre.v + dv), SInt16(centre.h + dh)}});
  return out;
}

// Lines at the far end of the coordinate range, where the pen's corners pass 32767.
std::vector<std::pair<Point, Point>> FarEdge() {
  std::vector<std::pair<Point, Point>> out;
  for (auto [from, to] : {std::pair{Point{32740, 32745}, Point{32767, 32767}},
                          {Point{32767, 32750}, Point{32767, 32767}},
                          {Point{32760, 32767}, Point{32735, 32767}},
                          {Point{32767, 32767}, Point{32767, 32767}}})
    out.push_back({from, to});
  return out;
}

// A curve's polyline: each line starts where the one before ended.
std::vector<std::pair<Point, Point>> Zigzag() {
  std::vector<std::pair<Point, Point>> out;
  Point last{30, 2};
  for (int i = 1; i < 25; ++i) {
    const Point next{SInt16(30 + ((i * 37) % 23) - 11), SInt16(2 + 3 * i)};
    out.push_back({last, next});
    last = next;
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, PainterLinesTest,
    testing::Values(LinesCase{"StarThinPen", 1, 1, Star()},
                    LinesCase{"StarWidePen", 3, 1, Star()},
                    LinesCase{"StarTallPen", 2, 5, Star()},
                    LinesCase{"Zigzag", 1, 1, Zigzag()},
                    LinesCase{"ZigzagSquarePen", 4, 4, Zigzag()},
                    LinesCase{"StarFlippedAndMoved", 1, 1, Star(),
                              LinesCase::Matrix::kFlippedMove},
                    LinesCase{"ZigzagFlippedBackToTheIdentity", 1, 1, Zigzag(),
                              LinesCase::Matrix::kFlippedBackToIdentity},
                    LinesCase{"ZigzagMovedByFractions", 2, 1, Zigzag(),
                              LinesCase::Matrix::kFractionalMove},
                    LinesCase{"StarScaled", 1, 2, Star(), LinesCase::Matrix::kScaled},
                    LinesCase{"PastTheCoordinateRange", 4, 3, FarEdge(),
                              LinesCase::Matrix::kFromTheFarEdge},
                    LinesCase{"OffsetsBeyondSixteenBits", 2, 3,
                              {{{-32768, -32768}, {32767, 32767}},
                               {{30, -32768}, {31, 32767}},
                               {{-32768, 40}, {32767, 41}}}},
                    LinesCase{"PointsAndTicks", 1, 1,
                              {{{10, 10}, {10, 10}},
                               {{12, 10}, {15, 10}},
                               {{12, 20}, {12, 24}},
                               {{-3, -5}, {4, 6}},
                               {{50, 70}, {70, 90}}}}),
    [](const testing::TestParamInfo<LinesCase>& info) { return info.param.name; });

}  // namespace
}  // namespace toolbox::quartz
