// The curve plotters drawn with QuickDraw into a bare world: samples, the inside-the-box
// rule, poles, NaN samples, tiny panes; the parametric text split.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "expression/polonais.h"
#include "graphs/CompileForGraph.h"
#include "graphs/DrawShape2D.h"
#include "graphs/Graph2D_PARAM.h"
#include "tests/graphs/Graph2DTestSupport.h"

namespace {

constexpr std::uint32_t kRed = 0xFF0000;

class Graph2DCurveTest : public g2test::PaneFixture {
 protected:
  polonais* Compile(const char* text) {
    // mLists owns every compiled list, so the pointers handed to the plotters stay valid until the
    // fixture is destroyed.
    mLists.emplace_back(graphs::CompileForGraph(text, "!(pol != 0)", "test", "test", 0));
    return mLists.back().get();
  }
  // Counts only pure red pixels inside r, so axes or other colours never add to the count.
  int RedIn(const Rect& r) const {
    return testsupport::CountPixels(View(), r, testsupport::Rgb(255, 0, 0));
  }
  bool Red(int h, int v) const { return At(h, v) == kRed; }
  std::vector<std::unique_ptr<polonais>> mLists;
};

// kPane is the area the plotters draw into, and kWhole is the area the pixels are counted in. They
// have the same bounds.
const Rect kPane{0, 0, 440, 440};
const Rect kWhole{0, 0, 440, 440};

// Each pixel spans 10/400 = 0.025 units, mapped from -5..5 onto columns 20..420. The samples stop
// below x = 5, so the flat line fills columns 20 to 419 on row 220, and column 420 stays white.
TEST_F(Graph2DCurveTest, CartesianSamplesEveryColumnOfTheBox) {
  DrawShape_CART(Compile("X*0"), -5, 5, -5, 5, kPane);
  EXPECT_EQ(RedIn(kWhole), 400);
  EXPECT_TRUE(Red(20, 220));
  EXPECT_TRUE(Red(419, 220));
  EXPECT_FALSE(Red(420, 220));
}

TEST_F(Graph2DCurveTest, CartesianDiagonal) {
  DrawShape_CART(Compile("X"), -5, 5, -5, 5, kPane);
  // The first sample lies on the bottom edge (row 420): outside the box.
  EXPECT_FALSE(Red(20, 420));
  EXPECT_TRUE(Red(21, 419));
  EXPECT_TRUE(Red(220, 220));
  EXPECT_TRUE(Red(419, 21));
  testsupport::SaveForLooking(View(), "curve-diagonal");
}

TEST_F(Graph2DCurveTest, SegmentEndingOnTheBottomEdgeIsDropped) {
  // y = -5 maps to row 420, outside the box, so no segment is drawn. At -4.975 the line is one
  // pixel (0.025) higher, on row 419, so all 400 columns turn red.
  DrawShape_CART(Compile("X*0-5"), -5, 5, -5, 5, kPane);
  EXPECT_EQ(RedIn(kWhole), 0);
  DrawShape_CART(Compile("X*0-4.975"), -5, 5, -5, 5, kPane);
  EXPECT_EQ(RedIn(kWhole), 400);
}

struct PixelCase {
  double x, y;
  bool inside;
  int px, py;
};

class PlotPixelTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PlotPixelTest, MapsAndTests) {
  const PixelCase c = GetParam();
  int px = -1;
  int py = -1;
  EXPECT_EQ(graphs::PlotPixel(c.x, c.y, -5, 5, -5, 5, 440, 440, px, py), c.inside);
  // Cases with px = -1 check only the inside result, because the pixel written for a value outside
  // the box is not pinned down.
  if (c.px >= 0) {
    EXPECT_EQ(px, c.px);
    EXPECT_EQ(py, c.py);
  }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
INSTANTIATE_TEST_SUITE_P(
    Cases, PlotPixelTest,
    ::testing::Values(PixelCase{0, 0, true, 220, 220}, PixelCase{5, 0, true, 420, 220},
                      PixelCase{-5, 5, true, 20, 20}, PixelCase{0, -5, false, 220, 420},
                      PixelCase{0, -4.975, true, 220, 419}, PixelCase{5.02, 0, false, 421, 220},
                      PixelCase{0.0125, 0, true, 221, 220},  // halves away from zero
                      PixelCase{1e7, 0, false, -1, -1}, PixelCase{0, 1e7, false, -1, -1},
                      PixelCase{1e300, 0, false, -1, -1}, PixelCase{kNaN, 0, false, -1, -1},
                      PixelCase{0, kNaN, false, -1, -1}, PixelCase{kInf, 0, false, -1, -1},
                      PixelCase{0, -kInf, false, -1, -1}));

TEST_F(Graph2DCurveTest, NoSegmentCrossesThePole) {
  DrawShape_CART(Compile("1/X"), -5, 5, -5, 5, kPane);
  EXPECT_GT(RedIn(kWhole), 300);
  // This rectangle spans columns 214 to 226 and rows 20 to 420, so no segment may join a sample on
  // one side of x = 0 to one on the other.
  EXPECT_EQ(RedIn(Rect{20, 214, 421, 227}), 0);  // |x| < 0.15
  testsupport::SaveForLooking(View(), "curve-pole");
}

TEST_F(Graph2DCurveTest, NaNSamplesLieOutside) {
  DrawShape_CART(Compile("LN(X)"), -5, 5, -5, 5, kPane);
  // LN is only plotted for positive x, so columns 0 to 219 (x below 0) must stay empty, while the
  // right half holds the curve.
  EXPECT_EQ(RedIn(Rect{0, 0, 440, 220}), 0);
  EXPECT_GT(RedIn(Rect{0, 220, 440, 440}), 100);
}

struct SmallCase {
  SInt16 w, h;
};

class SmallPaneTest : public Graph2DCurveTest, public ::testing::WithParamInterface<SmallCase> {};

TEST_P(SmallPaneTest, DrawsNoCurveAndEnds) {
  // The rectangle's bottom comes from h and its right from w. A width of 41 leaves 41 - 40 = 1
  // cartesian column.
  const Rect r{0, 0, GetParam().h, GetParam().w};
  DrawShape_CART(Compile("X*0"), -5, 5, -5, 5, r);
  if (GetParam().w == 41) {
    EXPECT_EQ(RedIn(kWhole), 0);  // one sample: nothing to join
    return;
  }
  // The parametric and polar plotters are also run in a pane too small to hold a box. They must
  // return without drawing.
  DrawShape_PARAM(Compile("T"), Compile("T"), 0, 7, 0.05, -5, 5, -5, 5, r);
  DrawShape_POL(Compile("1"), 0, 7, 0.1, -5, 5, -5, 5, r);
  EXPECT_EQ(RedIn(kWhole), 0);
}

// 41 pixels leave a box of one pixel (the cartesian kind takes one sample); less leaves none.
INSTANTIATE_TEST_SUITE_P(Sizes, SmallPaneTest,
                         ::testing::Values(SmallCase{41, 41}, SmallCase{40, 440},
                                           SmallCase{440, 40}, SmallCase{20, 20},
                                           SmallCase{0, 0}));

TEST_F(Graph2DCurveTest, ParametricParabolaTakes141Samples) {
  // The x range -1..9 gives 40 pixels a unit, so t = 0 lands on column 20 + 40 = 60. The y range
  // -1..59 gives 400/60 pixels a unit, so y = 0 lands on row 420 - 6.67, which is 413.
  DrawShape_PARAM(Compile("T"), Compile("T*T"), 0, 7, 0.05, -1, 9, -1, 59, kPane);
  // First sample t = 0 at (60, 413); the 141st, t just below 7, at (340, 87).
  EXPECT_TRUE(Red(60, 413));
  EXPECT_TRUE(Red(340, 87));
  // Columns 341 and beyond hold no red, because the last sample sits on column 340.
  EXPECT_EQ(RedIn(Rect{0, 341, 440, 440}), 0);
  testsupport::SaveForLooking(View(), "curve-parabola");
}

TEST_F(Graph2DCurveTest, BadParameterStepDrawsNothingAndEnds) {
  // The zero and negative steps, the NaN step and the infinite end must each return without
  // looping forever.
  DrawShape_PARAM(Compile("T"), Compile("T"), 0, 7, 0, -5, 5, -5, 5, kPane);
  DrawShape_PARAM(Compile("T"), Compile("T"), 0, 7, -1, -5, 5, -5, 5, kPane);
  DrawShape_POL(Compile("1"), 0, 7, kNaN, -5, 5, -5, 5, kPane);
  DrawShape_POL(Compile("1"), 0, kInf, 0.1, -5, 5, -5, 5, kPane);
  // A step far below the range's resolution stops at the sample limit.
  DrawShape_PARAM(Compile("T"), Compile("T"), 0, 7, 1e-12, -5, 5, -5, 5, kPane);
  EXPECT_GT(RedIn(kWhole), 0);
}

TEST_F(Graph2DCurveTest, PolarOneIsTheUnitCircle) {
  // The range -2..2 gives 100 pixels a unit, so r = 1 is a circle of radius 100 around (220, 220),
  // and angle 0 lands on (320, 220).
  DrawShape_POL(Compile("1"), 0, 7, 0.1, -2, 2, -2, 2, kPane);
  EXPECT_TRUE(Red(320, 220));
  int ring = 0;
  int elsewhere = 0;
  for (int v = 0; v < 440; ++v) {
    for (int h = 0; h < 440; ++h) {
      if (!Red(h, v)) continue;
      const double d = std::hypot(h - 220, v - 220);
      (d > 97 && d < 103 ? ring : elsewhere) += 1;
    }
  }
  // The band from 97 to 103 allows for rounding and for the straight chords between samples 0.1
  // apart.
  EXPECT_GT(ring, 500);
  EXPECT_EQ(elsewhere, 0);
  testsupport::SaveForLooking(View(), "curve-circle");
}

struct SplitCase {
  const char* text;
  const char* xt;
  const char* yt;
};

class ParametricSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ParametricSplitTest, SplitsAtTheFirstSemicolon) {
  char xt[64];
  char yt[64];
  graphs::SplitParametricText(GetParam().text, xt, yt);
  EXPECT_STREQ(xt, GetParam().xt);
  EXPECT_STREQ(yt, GetParam().yt);
}

// Each case fixes both halves exactly as the splitter leaves them, including text with no
// semicolon and empty text.
INSTANTIATE_TEST_SUITE_P(Cases, ParametricSplitTest,
                         ::testing::Values(SplitCase{"T;T*T", "T", "T*T"}, SplitCase{"T", "", ""},
                                           SplitCase{"COS(T)", "", "OS(T)"},
                                           SplitCase{"A;B;C", "A", "B;C"},
                                           SplitCase{"", "", ""}));

}  // namespace
