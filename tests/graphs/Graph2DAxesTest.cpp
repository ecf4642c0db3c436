// The axes drawn with QuickDraw into a bare world: exact pixels of lines, ticks and label
// places, the clamped axis, the label side, bounded tick loops, unmappable ranges.
#include <gtest/gtest.h>

#include <cstring>

#include "graphs/DrawAxes.h"
#include "tests/graphs/Graph2DTestSupport.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/quickdraw/QDText.h"

namespace {

using testsupport::kBlack;

class Graph2DAxesTest : public g2test::PaneFixture {
 protected:
  void Draw(double xmin, double xmax, double ymin, double ymax, double xtick, double ytick,
            SInt16 w = 440, SInt16 h = 440) {
    TextFont(applicationFont);
    TextSize(8);
    TextFace(normal);
    PenNormal();
    DrawAxes(xmin, xmax, ymin, ymax, xtick, ytick, Rect{0, 0, h, w});
  }
  bool Black(int h, int v) const { return At(h, v) == 0; }
  int InkIn(const Rect& r) const {
    return r.right - r.left > 0 ? (r.bottom - r.top) * (r.right - r.left) -
                                      testsupport::CountPixels(View(), r, testsupport::kWhite)
                                : 0;
  }
};

TEST_F(Graph2DAxesTest, CentredAxesTicksAndLabelPlaces) {
  Draw(-5, 5, -5, 5, 0.1, 0.1);
  // Axis lines cross at (220, 220) and span the plot box.
  EXPECT_TRUE(Black(20, 220));
  EXPECT_TRUE(Black(420, 220));
  EXPECT_FALSE(Black(421, 220));
  EXPECT_FALSE(Black(19, 220));
  EXPECT_TRUE(Black(220, 20));
  EXPECT_TRUE(Black(220, 420));
  // A short x tick every 4 pixels, 3 up from the axis; a long one every 40, 8 up.
  EXPECT_TRUE(Black(224, 217));
  EXPECT_FALSE(Black(224, 216));
  EXPECT_FALSE(Black(225, 217));
  EXPECT_TRUE(Black(216, 217));
  EXPECT_TRUE(Black(260, 212));
  EXPECT_FALSE(Black(260, 211));
  EXPECT_TRUE(Black(180, 212));
  EXPECT_TRUE(Black(420, 212));  // 5 at the right edge of the box
  // No tick at the origin or beside the other axis.
  EXPECT_FALSE(Black(222, 217));
  EXPECT_FALSE(Black(218, 217));
  // y ticks point right (the labels are on the left).
  EXPECT_TRUE(Black(223, 216));
  EXPECT_FALSE(Black(224, 216));
  EXPECT_TRUE(Black(228, 180));
  EXPECT_FALSE(Black(229, 180));
  EXPECT_FALSE(Black(217, 216));
  // Labels: under the long x ticks (baseline 237), left of the long y ticks.
  EXPECT_GT(InkIn(Rect{226, 254, 239, 266}), 0);   // "1" at column 260
  EXPECT_GT(InkIn(Rect{226, 172, 239, 190}), 0);   // "-1" at column 180
  EXPECT_EQ(InkIn(Rect{226, 208, 239, 220}), 0);   // nothing at the origin
  EXPECT_EQ(InkIn(Rect{226, 224, 239, 236}), 0);
  EXPECT_GT(InkIn(Rect{175, 195, 186, 213}), 0);   // "1" at row 180, left of the axis
  EXPECT_EQ(InkIn(Rect{175, 229, 186, 260}), 0);   // nothing right of the y axis
  const std::string png = testsupport::SaveForLooking(View(), "axes-centred");
  EXPECT_FALSE(png.empty());
}

// Each label is the text the running sum prints, at the place the axes give it: compared
// with the same text drawn alone at that place.
struct LabelCase {
  const char* text;
  bool onXAxis;
  int at;  // column of the x tick, or row of the y tick
};

class LabelPlaceTest : public Graph2DAxesTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LabelPlaceTest, LabelIsTheValueAtItsPlace) {
  const LabelCase c = GetParam();
  Draw(-5, 5, -5, 5, 0.1, 0.1);
  const Rect area = c.onXAxis ? Rect{224, static_cast<SInt16>(c.at - 15), 241,
                                     static_cast<SInt16>(c.at + 16)}
                              : Rect{static_cast<SInt16>(c.at - 10), 150,
                                     static_cast<SInt16>(c.at + 8), 212};
  const auto drawn = testsupport::MaskOf(View(), area);
  EraseRect(&mWorld->portRect);
  const auto len = static_cast<SInt16>(std::strlen(c.text));
  const SInt16 width = TextWidth(c.text, 0, len);
  if (c.onXAxis) {
    MoveTo(static_cast<SInt16>(c.at - width / 2), 237);
  } else {
    MoveTo(static_cast<SInt16>(220 - width - 7), static_cast<SInt16>(c.at + 5));
  }
  DrawText(c.text, 0, len);
  EXPECT_EQ(drawn, testsupport::MaskOf(View(), area));
}

INSTANTIATE_TEST_SUITE_P(Labels, LabelPlaceTest,
                         ::testing::Values(LabelCase{"1", true, 260}, LabelCase{"-1", true, 180},
                                           LabelCase{"3", true, 340}, LabelCase{"-5", true, 20},
                                           LabelCase{"1", false, 180}, LabelCase{"-1", false, 260},
                                           LabelCase{"4", false, 60}));

TEST_F(Graph2DAxesTest, ZeroLeftOfTheRangeClampsTheAxisAndMovesTheLabelsRight) {
  Draw(1, 11, -5, 5, 0.1, 0.1);
  EXPECT_TRUE(Black(20, 100));  // the y axis on the left edge of the box
  EXPECT_FALSE(Black(21, 100));
  // The x tick at 1 lies on the axis and is skipped; the one at 1.1 is drawn.
  EXPECT_FALSE(Black(20, 217) && Black(21, 217));
  EXPECT_TRUE(Black(24, 217));
  // y ticks point left, labels start at column 30.
  EXPECT_TRUE(Black(17, 216));
  EXPECT_FALSE(Black(16, 216));
  EXPECT_FALSE(Black(21, 216));
  EXPECT_TRUE(Black(12, 180));
  EXPECT_GT(InkIn(Rect{174, 30, 187, 45}), 0);
  EXPECT_EQ(InkIn(Rect{174, 21, 187, 29}), 0);
  testsupport::SaveForLooking(View(), "axes-clamped");
}

TEST_F(Graph2DAxesTest, FarRangeSkipsStraightToTheVisibleTicks) {
  // A near range (the running sum, a few thousand steps) and a far one (10^10 steps) draw
  // the same ticks.
  Draw(1000, 1010, -5, 5, 0.1, 0.1);
  // (The running sum of the near range ends just short of its last tick at column 420.)
  const auto near = testsupport::MaskOf(View(), Rect{210, 21, 220, 420});
  EraseRect(&mWorld->portRect);
  Draw(1e9, 1e9 + 10, -5, 5, 0.1, 0.1);
  const auto far = testsupport::MaskOf(View(), Rect{210, 21, 220, 420});
  EXPECT_EQ(near, far);
  int ticks = 0;
  for (int h = 21; h <= 420; ++h) ticks += Black(h, 217);
  EXPECT_EQ(ticks, 100);
}

TEST_F(Graph2DAxesTest, TicksTooDenseToShowAreLeftOut) {
  Draw(-5, 5, -5, 5, 1e-9, 1e-9);
  EXPECT_TRUE(Black(100, 220));
  EXPECT_TRUE(Black(220, 100));
  EXPECT_FALSE(Black(224, 217));
}

TEST_F(Graph2DAxesTest, HugeLabelsFitTheirBuffer) {
  Draw(-1e300, 1e300, -1e300, 1e300, 1e299, 1e299);
  Draw(-1.7e308, 1.7e308, -5, 5, 1e307, 1);
  EXPECT_TRUE(Black(220, 100));
}

struct UnmappableCase {
  double xmin, xmax, ymin, ymax;
  SInt16 w, h;
};

class UnmappableTest : public Graph2DAxesTest,
                       public ::testing::WithParamInterface<UnmappableCase> {};

TEST_P(UnmappableTest, DrawsNothing) {
  const UnmappableCase c = GetParam();
  Draw(c.xmin, c.xmax, c.ymin, c.ymax, 0.1, 0.1, c.w, c.h);
  EXPECT_EQ(testsupport::CountPixels(View(), Rect{0, 0, 440, 440}, testsupport::kWhite),
            440 * 440);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
INSTANTIATE_TEST_SUITE_P(Cases, UnmappableTest,
                         ::testing::Values(UnmappableCase{1, 1, -5, 5, 440, 440},
                                           UnmappableCase{-5, 5, 2, 2, 440, 440},
                                           UnmappableCase{5, -5, -5, 5, 440, 440},
                                           UnmappableCase{kNaN, 5, -5, 5, 440, 440},
                                           UnmappableCase{-1.7e308, 1.7e308, -5, 5, 440, 440},
                                           UnmappableCase{-5, 5, -5, 5, 40, 440},
                                           UnmappableCase{-5, 5, -5, 5, 440, 30}));

TEST_F(Graph2DAxesTest, BadTickSpacingKeepsTheAxisLine) {
  Draw(-5, 5, -5, 5, 0, -1);
  EXPECT_TRUE(Black(100, 220));
  EXPECT_TRUE(Black(220, 100));
  EXPECT_FALSE(Black(224, 217));
  EXPECT_FALSE(Black(223, 216));
}

}  // namespace
