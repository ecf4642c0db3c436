// Coverage masks drawn in the fore colour.
#include "tests/toolbox/quickdraw/QDTestFixture.h"
#include "toolbox/quickdraw/QDBlit.h"

namespace {

using toolbox::quickdraw::BlitCoverage;
using toolbox::quickdraw::CoverageMask;

const UInt8 kMask[] = {255, 128, 0, 0,  // row 0 (row bytes 4, width 3)
                       0,   255, 64, 0};

TEST_F(QDTest, CoverageBlendsTheForeColour) {
  BlitCoverage(mWorld, Point{2, 1}, CoverageMask{kMask, 3, 2, 4}, srcOr);
  EXPECT_EQ(0x000000u, At(1, 2));
  EXPECT_EQ(0x7F7F7Fu, At(2, 2));  // half coverage of black over white
  EXPECT_EQ(0xFFFFFFu, At(3, 2));
  EXPECT_EQ(0xBFBFBFu, At(3, 3));
  EXPECT_EQ(0xFFFFFFu, At(0, 2));
}

TEST_F(QDTest, CoverageXorInvertsAboveHalf) {
  BlitCoverage(mWorld, Point{0, 0}, CoverageMask{kMask, 3, 2, 4}, srcXor);
  EXPECT_TRUE(Art(Rect{0, 0, 2, 3}, {"##.", ".#."}));
  BlitCoverage(mWorld, Point{0, 0}, CoverageMask{kMask, 3, 2, 4}, srcXor);
  EXPECT_EQ(0, testsupport::CountPixels(View(), Rect{0, 0, 16, 16}, testsupport::kBlack));
}

TEST_F(QDTest, CoverageBicUsesTheBackColour) {
  const Rect all{0, 0, 16, 16};
  PaintRect(&all);
  BlitCoverage(mWorld, Point{0, 0}, CoverageMask{kMask, 3, 2, 4}, srcBic);
  EXPECT_EQ(0xFFFFFFu, At(0, 0));
  EXPECT_EQ(0x000000u, At(2, 0));
}

TEST_F(QDTest, CoverageHonoursOriginClipAndHiding) {
  const Rect clip{0, 0, 1, 16};
  ClipRect(&clip);
  BlitCoverage(mWorld, Point{0, 0}, CoverageMask{kMask, 3, 2, 4}, srcOr);
  EXPECT_TRUE(Art(Rect{0, 0, 2, 3}, {"#..", "..."}));
  const Rect wide{-32768, -32768, 32767, 32767};
  ClipRect(&wide);
  SetOrigin(-5, -5);  // local (-5, -5) is the top-left pixel
  BlitCoverage(mWorld, Point{-5, -5}, CoverageMask{kMask, 3, 2, 4}, srcOr);
  SetOrigin(0, 0);
  EXPECT_EQ(0u, At(1, 1));
  HidePen();
  BlitCoverage(mWorld, Point{10, 10}, CoverageMask{kMask, 3, 2, 4}, srcOr);
  ShowPen();
  EXPECT_EQ(0xFFFFFFu, At(10, 10));
  // Off the edges: only the visible part is drawn.
  BlitCoverage(mWorld, Point{15, 15}, CoverageMask{kMask, 3, 2, 4}, srcOr);
  EXPECT_EQ(0u, At(15, 15));
}

}  // namespace
