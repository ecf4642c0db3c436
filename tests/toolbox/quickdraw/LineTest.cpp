// Lines with the pen hanging below and to the right of each point.
#include <cstdlib>

#include "tests/toolbox/quickdraw/QDTestFixture.h"

namespace {

// Rect area is {top, left, bottom, right} and the art rows are checked against it.
struct LineCase {
  const char* name;
  Point from, to;  // {v, h}
  Point pen;       // {height, width}
  Rect area;
  std::vector<std::string> art;
};

class LineArtTest : public QDTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineArtTest, DrawsExactPixels) {
  const LineCase& c = GetParam();
  // PenSize and MoveTo take h before v, while Point is stored {v, h}.
  PenSize(c.pen.h, c.pen.v);
  MoveTo(c.from.h, c.from.v);
  LineTo(c.to.h, c.to.v);
  EXPECT_TRUE(Art(c.area, c.art)) << c.name;
  Point pen;
  GetPen(&pen);
  // The pen ends at the line's end point whatever the pen size.
  EXPECT_EQ(c.to, pen);
}

// Shallow slope traced: from (v 0, h 0) to (v 2, h 4) gives one pixel per column, 0 to 4, on rows
// 0, 1, 1, 2, 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineArtTest,
    ::testing::Values(
        LineCase{"single point", {1, 1}, {1, 1}, {1, 1}, {0, 0, 3, 3}, {"...", ".#.", "..."}},
        LineCase{"horizontal", {1, 1}, {1, 4}, {1, 1}, {0, 0, 3, 6},
                 {"......", ".####.", "......"}},
        LineCase{"vertical upwards", {3, 1}, {0, 1}, {1, 1}, {0, 0, 5, 3},
                 {".#.", ".#.", ".#.", ".#.", "..."}},
        LineCase{"shallow slope rounds halves down the line", {0, 0}, {2, 4}, {1, 1},
                 {0, 0, 3, 5}, {"#....", ".##..", "...##"}},
        LineCase{"diagonal", {0, 0}, {3, 3}, {1, 1}, {0, 0, 4, 4},
                 {"#...", ".#..", "..#.", "...#"}},
        LineCase{"pen 2x2 hangs below and right", {1, 1}, {1, 3}, {2, 2}, {0, 0, 4, 6},
                 {"......", ".####.", ".####.", "......"}},
        LineCase{"pen 3 wide 1 high vertical", {0, 1}, {2, 1}, {1, 3}, {0, 0, 4, 5},
                 {".###.", ".###.", ".###.", "....."}},
        LineCase{"pen 2x2 diagonal", {0, 0}, {2, 2}, {2, 2}, {0, 0, 5, 5},
                 {"##...", "###..", ".###.", "..##.", "....."}},
        LineCase{"pen 0 draws nothing", {1, 1}, {1, 4}, {0, 0}, {0, 0, 3, 6},
                 {"......", "......", "......"}}));

// Every octant: the pixels are those of the reversed line, one per major step, both ends in.
struct OctantCase {
  int dh, dv;
};

class LineOctantTest : public QDTest, public ::testing::WithParamInterface<OctantCase> {};

// Drawing the line forward and then backward must cover the same pixels, one per step along the
// longer axis plus the start, both ends included.
TEST_P(LineOctantTest, SymmetricAndConnected) {
  const OctantCase& c = GetParam();
  MoveTo(8, 8);
  Line(SInt16(c.dh), SInt16(c.dv));
  const auto forward = testsupport::MaskOf(View(), Rect{0, 0, 16, 16});
  const Rect all{0, 0, 16, 16};
  EraseRect(&all);
  MoveTo(SInt16(8 + c.dh), SInt16(8 + c.dv));
  LineTo(8, 8);
  EXPECT_EQ(forward, testsupport::MaskOf(View(), Rect{0, 0, 16, 16}));
  // For dh 7, dv 3 that is 7 steps, so 8 black pixels.
  const int steps = std::max(std::abs(c.dh), std::abs(c.dv));
  EXPECT_EQ(steps + 1, testsupport::CountPixels(View(), all, testsupport::kBlack));
  // At takes h then v; both end points must be black.
  EXPECT_EQ(0u, At(8, 8));
  EXPECT_EQ(0u, At(8 + c.dh, 8 + c.dv));
}

INSTANTIATE_TEST_SUITE_P(Octants, LineOctantTest,
                         ::testing::Values(OctantCase{7, 3}, OctantCase{3, 7}, OctantCase{-3, 7},
                                           OctantCase{-7, 3}, OctantCase{-7, -3},
                                           OctantCase{-3, -7}, OctantCase{3, -7},
                                           OctantCase{7, -3}, OctantCase{5, 5},
                                           OctantCase{-6, 2}));

TEST_F(QDTest, MoveAndLineAreRelative) {
  MoveTo(2, 2);
  // Move adds to the pen: (2, 2) plus (1, 1) gives (3, 3), and Line(2, 0) draws to h 5, v 3.
  Move(1, 1);
  Line(2, 0);
  Point pen;
  GetPen(&pen);
  // Point is {v, h}, so this is v 3, h 5.
  EXPECT_EQ((Point{3, 5}), pen);
  EXPECT_TRUE(Art(Rect{2, 2, 4, 7}, {".....", ".###."}));
}

TEST_F(QDTest, HiddenPenDrawsNothingButMoves) {
  HidePen();
  MoveTo(1, 1);
  LineTo(5, 1);
  ShowPen();
  EXPECT_EQ(0, testsupport::CountPixels(View(), Rect{0, 0, 16, 16}, testsupport::kBlack));
  Point pen;
  GetPen(&pen);
  // The pen still moved to h 5, v 1 although nothing was drawn.
  EXPECT_EQ((Point{1, 5}), pen);
}

TEST_F(QDTest, LinesUseForeColourAndPattern) {
  const RGBColor red{0xFFFF, 0, 0};
  RGBForeColor(&red);
  // Each byte 0xAA sets alternate bits starting at the leftmost, so columns 0, 2 and 4 take the
  // fore colour.
  const Pattern stripes{{0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}};
  PenPat(&stripes);
  MoveTo(0, 0);
  LineTo(5, 0);
  EXPECT_TRUE(Art(Rect{0, 0, 1, 6}, {"#.#.#."}, testsupport::Rgb(255, 0, 0)));
  // Copy mode paints the 0 bits in the back colour.
  EXPECT_EQ(0xFFFFFFu, At(1, 0));
}

}  // namespace

namespace {

TEST_F(QDTest, LinesFarBeyondThePortAreClippedExactly) {
  // Clipped to the 16 × 16 world, the long diagonal leaves exactly one pixel per row, on the
  // diagonal.
  MoveTo(-30000, -30000);
  LineTo(30000, 30000);
  const Rect all{0, 0, 16, 16};
  EXPECT_EQ(16, testsupport::CountPixels(View(), all, testsupport::kBlack));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(0u, At(i, i)) << i;
  EraseRect(&all);
  // A 3 × 3 pen at v 5 covers rows 5-7 across all 16 columns: 3 × 16 = 48 pixels.
  PenSize(3, 3);
  MoveTo(-10, 5);
  LineTo(30, 5);
  EXPECT_EQ(48, testsupport::CountPixels(View(), all, testsupport::kBlack));
  EXPECT_EQ(0u, At(0, 7));
  EXPECT_EQ(0xFFFFFFu, At(0, 8));
}

}  // namespace
