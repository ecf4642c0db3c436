// Frames, fills, ovals, round rectangles, patterns and transfer modes.
#include "tests/toolbox/quickdraw/QDTestFixture.h"

namespace {

using testsupport::kBlack;
using testsupport::kWhite;

struct FrameCase {
  const char* name;
  Point pen;  // {height, width}
  std::vector<std::string> art;
};

class FrameRectTest : public QDTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameRectTest, OutlineLiesInsideTheRectangle) {
  // PenSize takes width then height, so the h field goes first.
  PenSize(GetParam().pen.h, GetParam().pen.v);
  const Rect r{1, 1, 6, 7};
  FrameRect(&r);
  // Rect 1,1,6,7 is 5 rows by 6 columns. A 3 x 3 pen covers all 6 columns from the two sides and
  // all 5 rows from top and bottom, so the frame fills the rectangle.
  EXPECT_TRUE(Art(Rect{0, 0, 7, 8}, GetParam().art)) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameRectTest,
    ::testing::Values(
        FrameCase{"pen 1",
                  {1, 1},
                  {"........", ".######.", ".#....#.", ".#....#.", ".#....#.", ".######.",
                   "........"}},
        FrameCase{"pen 2 wide 1 high",
                  {1, 2},
                  {"........", ".######.", ".##..##.", ".##..##.", ".##..##.", ".######.",
                   "........"}},
        FrameCase{"pen as big as the rectangle fills it",
                  {3, 3},
                  {"........", ".######.", ".######.", ".######.", ".######.", ".######.",
                   "........"}}));

TEST_F(QDTest, PaintEraseInvertAndFill) {
  const Rect r{2, 2, 6, 6};
  PaintRect(&r);
  EXPECT_EQ(16, testsupport::CountPixels(View(), Rect{0, 0, 16, 16}, kBlack));
  const Rect inner{3, 3, 5, 5};
  EraseRect(&inner);
  EXPECT_EQ(12, testsupport::CountPixels(View(), Rect{0, 0, 16, 16}, kBlack));
  const Rect band{0, 0, 16, 4};  // the four left columns
  // Inverting columns 0–3 blackens the white pixels and whitens the painted ones. Row 3 therefore
  // reads ##.#.#., with the erased hole's pixel at h 3 turned black.
  InvertRect(&band);
  EXPECT_TRUE(Art(Rect{0, 0, 7, 7},
                  {"####...", "####...", "##..##.", "##.#.#.", "##.#.#.", "##..##.", "####..."}));
  const Pattern checker{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
  const Rect all{0, 0, 16, 16};
  FillRect(&all, &checker);
  // Row bits go left to right from the high bit, so 0xAA sets h 0 and 2 and 0x55 sets h 1 and 3.
  EXPECT_TRUE(Art(Rect{0, 0, 2, 4}, {"#.#.", ".#.#"}));
}

TEST_F(QDTest, EraseUsesBackgroundPatternAndColours) {
  const RGBColor grey{0x8000, 0x8000, 0x8000};
  RGBBackColor(&grey);
  Pattern ltGray;
  GetQDGlobalsLightGray(&ltGray);
  BackPat(&ltGray);
  const Rect r{0, 0, 2, 8};
  EraseRect(&r);
  // 0x88: bits 0 and 4 set in the fore colour, the others in the back colour.
  EXPECT_TRUE(Art(r, {"#...#...", "..#...#."}));
  // h 1 falls on a 0 bit of 0x88, so it takes the back colour.
  EXPECT_EQ(0x808080u, At(1, 0));
}

TEST_F(QDTest, PatternsAlignToTheLocalOriginNotTheShape) {
  const Pattern diag{{0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}};
  const Rect a{3, 3, 5, 6};
  // The rectangle covers v 3–4 and h 3–5; h 3 on row 3 and h 4 on row 4 are the pixels on the
  // diagonal.
  FillRect(&a, &diag);
  // Pixel (h, v) is set exactly when h ≡ v (mod 8), whatever the rectangle.
  EXPECT_TRUE(Art(Rect{3, 3, 5, 6}, {"#..", ".#."}));
  // After SetOrigin the pattern stays on local coordinates.
  SetOrigin(2, 0);
  const Rect b{0, 2, 4, 6};
  EraseRect(&b);
  FillRect(&b, &diag);
  // With the origin at h 2, columns 2–5 in rows 0–3 are set only at h 2 on row 2 and h 3 on row 3.
  // This matches h ≡ v (mod 8) in the new local coordinates.
  EXPECT_TRUE(Art(Rect{0, 2, 4, 6}, {"....", "....", "#...", ".#.."}));
}

TEST_F(QDTest, XorFrameTwiceRestoresEveryPixel) {
  // A coloured background so that inversion is not just black and white.
  const RGBColor teal{0x1234, 0x8888, 0xABCD};
  RGBForeColor(&teal);
  const Rect all{0, 0, 16, 16};
  PaintRect(&all);
  // The black diagonal line adds a second colour under the frame.
  ForeColor(blackColor);
  MoveTo(1, 14);
  LineTo(14, 1);
  std::vector<std::uint32_t> before(256);
  for (int v = 0; v < 16; ++v)
    for (int h = 0; h < 16; ++h) before[std::size_t(v * 16 + h)] = At(h, v);
  PenMode(patXor);
  Pattern gray;
  GetQDGlobalsGray(&gray);
  PenPat(&gray);
  const Rect band{2, 3, 13, 12};
  FrameRect(&band);
  EXPECT_NE(before[2 * 16 + 4], At(4, 2));  // a 1 bit of the grey on the top edge
  // Xor with the same pattern bits undoes the first frame.
  FrameRect(&band);
  for (int v = 0; v < 16; ++v)
    for (int h = 0; h < 16; ++h) ASSERT_EQ(before[std::size_t(v * 16 + h)], At(h, v)) << h << "," << v;
}

struct ModeCase {
  SInt16 mode;
  // Resulting pixel for a 1 bit and a 0 bit of the pattern over a grey pixel.
  std::uint32_t onBit, offBit;
};

class PatternModeTest : public QDTest, public ::testing::WithParamInterface<ModeCase> {};

// Pattern 0xF0 sets h 0–3, so h 0 shows a 1 bit and h 4 a 0 bit. Red fore and blue back colours
// appear in the copy and bic modes, but patXor inverts the grey: 0x404040 ^ 0xFFFFFF = 0xBFBFBF.
// The or, xor and bic modes leave the pixel under a 0 bit alone.
TEST_P(PatternModeTest, AppliesTheTransferMode) {
  const RGBColor grey{0x4040, 0x4040, 0x4040};
  RGBForeColor(&grey);
  const Rect all{0, 0, 16, 16};
  PaintRect(&all);
  const RGBColor red{0xFFFF, 0, 0}, blue{0, 0, 0xFFFF};
  RGBForeColor(&red);
  RGBBackColor(&blue);
  const Pattern half{{0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}};
  PenPat(&half);
  PenMode(GetParam().mode);
  PaintRect(&all);
  EXPECT_EQ(GetParam().onBit, At(0, 0));
  EXPECT_EQ(GetParam().offBit, At(4, 0));
}

INSTANTIATE_TEST_SUITE_P(Modes, PatternModeTest,
                         ::testing::Values(ModeCase{patCopy, 0xFF0000, 0x0000FF},
                                           ModeCase{patOr, 0xFF0000, 0x404040},
                                           ModeCase{patXor, 0xBFBFBF, 0x404040},
                                           ModeCase{patBic, 0x0000FF, 0x404040},
                                           ModeCase{notPatCopy, 0x0000FF, 0xFF0000},
                                           ModeCase{notPatOr, 0x404040, 0xFF0000},
                                           ModeCase{notPatXor, 0x404040, 0xBFBFBF},
                                           ModeCase{notPatBic, 0x404040, 0x0000FF}));

TEST_F(QDTest, OvalIsSymmetricAndInsideItsBox) {
  const Rect r{1, 1, 10, 14};
  PaintOval(&r);
  // Rect 1,1,10,14 spans rows 1–9 and columns 1–13, centred in the 11 x 15 mask, so row v mirrors
  // row 10 - v and column h mirrors column 14 - h.
  const auto art = testsupport::MaskOf(View(), Rect{0, 0, 11, 15});
  for (std::size_t v = 0; v < art.size(); ++v) {
    const std::string& row = art[v];
    EXPECT_EQ(row, std::string(row.rbegin(), row.rend())) << "row " << v;  // left-right
    EXPECT_EQ(row, art[10 - v]) << "row " << v;                             // top-bottom
  }
  EXPECT_EQ(".....#####.....", art[1]);
  EXPECT_EQ(".#############.", art[5]);
  EXPECT_EQ("...............", art[0]);
  EXPECT_EQ('.', art[1][1]);  // corners stay clear
}

// Ovals take the pixels whose centres lie inside the ellipse; the frame is the oval minus
// the oval of the box inset by the pen.
TEST_F(QDTest, SmallCircleArt) {
  const Rect r{0, 0, 6, 6};
  FrameOval(&r);
  EXPECT_TRUE(Art(r, {".####.", "##..##", "#....#", "#....#", "##..##", ".####."}));
  const Rect all{0, 0, 16, 16};
  EraseRect(&all);
  PaintOval(&r);
  EXPECT_TRUE(Art(r, {".####.", "######", "######", "######", "######", ".####."}));
  EraseRect(&all);
  const Rect big{0, 0, 10, 10};
  // With a 2 x 2 pen, the frame is the 10 x 10 oval less the oval of the box inset by 2, which
  // runs from 2 to 8 each way.
  PenSize(2, 2);
  FrameOval(&big);
  EXPECT_TRUE(Art(big, {"...####...", ".########.", ".##....##.", "##......##", "##......##",
                        "##......##", "##......##", ".##....##.", ".########.", "...####..."}));
}

TEST_F(QDTest, RoundRectCornersAndFrame) {
  const Rect r{0, 0, 8, 12};
  PaintRoundRect(&r, 6, 6);
  EXPECT_TRUE(Art(r, {".##########.", "############", "############", "############",
                      "############", "############", "############", ".##########."}));
  const Rect all{0, 0, 16, 16};
  EraseRect(&all);
  FrameRoundRect(&r, 6, 6);
  EXPECT_TRUE(Art(r, {".##########.", "##........##", "#..........#", "#..........#",
                      "#..........#", "#..........#", "##........##", ".##########."}));
  // Corner sizes of 0 give a plain rectangle; oversized corners become an oval.
  EraseRect(&all);
  PaintRoundRect(&r, 0, 0);
  // Zero corners leave all 8 x 12 = 96 pixels.
  EXPECT_EQ(96, testsupport::CountPixels(View(), r, kBlack));
  EraseRect(&all);
  PaintRoundRect(&r, 100, 100);
  const auto oval = testsupport::MaskOf(View(), r);
  EraseRect(&all);
  PaintOval(&r);
  EXPECT_EQ(oval, testsupport::MaskOf(View(), r));
}

TEST_F(QDTest, EmptyShapesDrawNothing) {
  // Flat has no height, and inverted has its bottom above its top and its right left of its left.
  // Neither draws anything, even with a 3 x 3 pen.
  const Rect flat{4, 4, 4, 10}, inverted{8, 8, 2, 2};
  PenSize(3, 3);
  FrameRect(&flat);
  PaintRect(&inverted);
  FrameOval(&flat);
  PaintRoundRect(&inverted, 4, 4);
  EXPECT_EQ(0, testsupport::CountPixels(View(), Rect{0, 0, 16, 16}, kBlack));
}

TEST_F(QDTest, InvertTwiceRestores) {
  const RGBColor c{0x1111, 0x9999, 0xEEEE};
  RGBForeColor(&c);
  const Rect r{0, 0, 16, 16};
  PaintRect(&r);
  const Rect o{2, 2, 12, 13};
  InvertOval(&o);
  // Inversion takes each channel from 0xFF, so 0x11, 0x99 and 0xEE become 0xEE, 0x66 and 0x11 at
  // the oval's centre.
  EXPECT_EQ(0xEE6611u, At(7, 7));
  InvertOval(&o);
  // A second inversion restores all 256 pixels to the painted colour.
  EXPECT_EQ(256, testsupport::CountPixels(View(), r, testsupport::Rgb(0x11, 0x99, 0xEE)));
}

TEST_F(QDTest, ClassicColourNumbers) {
  ForeColor(redColor);
  RGBColor c;
  GetForeColor(&c);
  // Red is checked by range, not by exact value.
  EXPECT_GT(c.red, 0xC000);
  EXPECT_LT(c.green, 0x2000);
  BackColor(whiteColor);
  GetBackColor(&c);
  EXPECT_EQ((RGBColor{0xFFFF, 0xFFFF, 0xFFFF}), c);
  ForeColor(12345);  // unknown numbers give black
  GetForeColor(&c);
  EXPECT_EQ((RGBColor{0, 0, 0}), c);
}

TEST_F(QDTest, PenStateRoundTripsAndPenNormalKeepsLocation) {
  // MoveTo takes h, v and PenSize takes width, height, while Point stores v first; this is why the
  // pairs checked below are swapped.
  MoveTo(3, 4);
  PenSize(5, 6);
  PenMode(patXor);
  PenState saved;
  GetPenState(&saved);
  // PenNormal resets the size to 1 x 1 and the mode to patCopy but leaves the pen location where
  // it was.
  PenNormal();
  PenState normal;
  GetPenState(&normal);
  EXPECT_EQ((Point{1, 1}), normal.pnSize);
  EXPECT_EQ(patCopy, normal.pnMode);
  EXPECT_EQ((Point{4, 3}), normal.pnLoc);
  SetPenState(&saved);
  GetPenState(&normal);
  EXPECT_EQ((Point{6, 5}), normal.pnSize);
  EXPECT_EQ(patXor, normal.pnMode);
}

}  // namespace
