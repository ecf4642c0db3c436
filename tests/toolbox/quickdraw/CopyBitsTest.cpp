// CopyBits between worlds: scaling, modes, masks, clipping and colouring.
#include "tests/toolbox/quickdraw/QDTestFixture.h"
#include "toolbox/quickdraw/StRegion.h"

namespace {

using testsupport::kBlack;
using testsupport::Rgb;

// Adds a 4 × 4 32-bit source world built once per test; Copy always copies from it into the
// fixture's mWorld, which set-up leaves as the current port.
class CopyBitsTest : public QDTest {
 protected:
  void SetUp() override {
    // The base set-up runs first; the last step here hands the port back to mWorld so tests begin
    // drawing there.
    QDTest::SetUp();
    const Rect b{0, 0, 4, 4};
    ASSERT_EQ(noErr, NewGWorld(&mSource, 32, &b, nullptr, nullptr, 0));
    // A 4 × 4 source: a 2 × 2 black square top-left, red top-right, the rest white.
    SetGWorld(mSource, nullptr);
    // Rect is {top, left, bottom, right}: tl covers rows 0-1, columns 0-1, and tr rows 0-1,
    // columns 2-3.
    const Rect tl{0, 0, 2, 2}, tr{0, 2, 2, 4};
    PaintRect(&tl);
    const RGBColor red{0xFFFF, 0, 0};
    // The red fore colour stays set on the source's port after set-up.
    RGBForeColor(&red);
    PaintRect(&tr);
    SetGWorld(mWorld, nullptr);
  }
  void TearDown() override {
    // The source world is disposed before the base tear-down runs.
    DisposeGWorld(mSource);
    QDTest::TearDown();
  }
  // src is in the source's coordinates and dst in mWorld's; with no mask the whole dst rectangle
  // is written.
  void Copy(const Rect& src, const Rect& dst, SInt16 mode, RgnHandle mask = nullptr) {
    CopyBits(GetPortBitMapForCopyBits(mSource), GetPortBitMapForCopyBits(mWorld), &src, &dst,
             mode, mask);
  }
  GWorldPtr mSource = nullptr;
};

TEST_F(CopyBitsTest, SameSizeCopyIsExact) {
  // The destination is moved one pixel down and right, so the black square lands on rows 1-2,
  // columns 1-2 and red on columns 3-4.
  Copy(Rect{0, 0, 4, 4}, Rect{1, 1, 5, 5}, srcCopy);
  EXPECT_TRUE(Art(Rect{0, 0, 6, 6}, {"......", ".##...", ".##...", "......", "......", "......"}));
  EXPECT_TRUE(Art(Rect{0, 0, 6, 6}, {"......", "...##.", "...##.", "......", "......", "......"},
                  Rgb(255, 0, 0)));
}

TEST_F(CopyBitsTest, ScalesNearestNeighbourUpAndDown) {
  // Doubling turns each source pixel into a 2 × 2 block, so the 2 × 2 black square becomes 4 × 4.
  Copy(Rect{0, 0, 4, 4}, Rect{0, 0, 8, 8}, srcCopy);
  EXPECT_TRUE(Art(Rect{0, 0, 8, 8}, {"####....", "####....", "####....", "####....", "........",
                                     "........", "........", "........"}));
  const Rect all{0, 0, 16, 16};
  EraseRect(&all);
  // Halving makes each destination pixel take one pixel of a 2 × 2 source block; every block here
  // is a single colour, so the result is the same whichever pixel is sampled.
  Copy(Rect{0, 0, 4, 4}, Rect{0, 0, 2, 2}, srcCopy);
  EXPECT_EQ(0u, At(0, 0));
  EXPECT_EQ(0xFF0000u, At(1, 0));
  EXPECT_EQ(0xFFFFFFu, At(0, 1));
  // Stretching one way only.
  EraseRect(&all);
  // Source rows 0-1, columns 0-3 into one row eight wide: width doubles and height halves, so the
  // black half of row 0 becomes four pixels.
  Copy(Rect{0, 0, 2, 4}, Rect{0, 0, 1, 8}, srcCopy);
  EXPECT_TRUE(Art(Rect{0, 0, 1, 8}, {"####...."}));
}

TEST_F(CopyBitsTest, MaskRegionAndPortClipBothLimit) {
  // The mask covers rows 0-1 of column 0 only.
  StRegion mask(Rect{0, 0, 2, 1});
  Copy(Rect{0, 0, 4, 4}, Rect{0, 0, 4, 4}, srcCopy, mask);
  EXPECT_TRUE(Art(Rect{0, 0, 3, 3}, {"#..", "#..", "..."}));
  const Rect all{0, 0, 16, 16};
  EraseRect(&all);
  // The clip starts at row 1, so of the black rows 0-1 only row 1 survives.
  const Rect clip{1, 0, 4, 4};
  ClipRect(&clip);
  Copy(Rect{0, 0, 4, 4}, Rect{0, 0, 4, 4}, srcCopy);
  EXPECT_TRUE(Art(Rect{0, 0, 3, 3}, {"...", "##.", "..."}));
}

TEST_F(CopyBitsTest, TransparentSkipsTheBackColour) {
  const RGBColor blue{0, 0, 0xFFFF};
  RGBForeColor(&blue);
  const Rect all{0, 0, 16, 16};
  PaintRect(&all);
  // Fore and back are black and white again so the copy is not tinted.
  ForeColor(blackColor);
  Copy(Rect{0, 0, 4, 4}, Rect{0, 0, 4, 4}, transparent);
  EXPECT_EQ(0u, At(0, 0));
  EXPECT_EQ(0xFF0000u, At(3, 0));
  EXPECT_EQ(0x0000FFu, At(0, 3));  // white source pixels left the blue alone
}

TEST_F(CopyBitsTest, ForeAndBackColoursTintCopies) {
  // With fore and back both grey, every copied pixel, the red ones included, comes out grey: all
  // 16.
  const RGBColor grey{0xBBBB, 0xBBBB, 0xBBBB};
  RGBForeColor(&grey);
  RGBBackColor(&grey);
  Copy(Rect{0, 0, 4, 4}, Rect{0, 0, 4, 4}, srcCopy);
  EXPECT_EQ(16, testsupport::CountPixels(View(), Rect{0, 0, 4, 4}, Rgb(0xBB, 0xBB, 0xBB)));
  // Black on white copies untinted.
  ForeColor(blackColor);
  BackColor(whiteColor);
  Copy(Rect{0, 0, 4, 4}, Rect{0, 0, 4, 4}, srcCopy);
  // The red pixel at column 2, row 0 arriving unchanged shows black on white leaves colours alone.
  EXPECT_EQ(0xFF0000u, At(2, 0));
}

TEST_F(CopyBitsTest, XorCopyTwiceRestores) {
  const RGBColor c{0x2000, 0x6000, 0xA000};
  RGBForeColor(&c);
  const Rect all{0, 0, 16, 16};
  PaintRect(&all);
  ForeColor(blackColor);
  Copy(Rect{0, 0, 4, 4}, Rect{0, 0, 4, 4}, srcXor);
  // Each channel is inverted: 0xFF - 0x20 = 0xDF, 0xFF - 0x60 = 0x9F, 0xFF - 0xA0 = 0x5F.
  EXPECT_EQ(0xDF9F5Fu, At(0, 0));  // black source inverts
  EXPECT_EQ(0x2060A0u, At(0, 3));  // white source leaves it
  Copy(Rect{0, 0, 4, 4}, Rect{0, 0, 4, 4}, srcXor);
  // The second XOR undoes the first for every pixel, the red ones too, so all 16 × 16 pixels are
  // back to the fill.
  EXPECT_EQ(256, testsupport::CountPixels(View(), all, Rgb(0x20, 0x60, 0xA0)));
}

TEST_F(CopyBitsTest, CopyOntoItselfWithOverlap) {
  SetGWorld(mSource, nullptr);
  ForeColor(blackColor);  // the source's port was left red by the set-up
  // Rows 0-3 shift right one column within the same world; done column by column from the left,
  // column 3 would read column 2 after it had already become black, so the red at column 3 proves
  // the overlap is handled.
  const Rect from{0, 0, 4, 3}, to{0, 1, 4, 4};
  CopyBits(GetPortBitMapForCopyBits(mSource), GetPortBitMapForCopyBits(mSource), &from, &to,
           srcCopy, nullptr);
  const auto view = testsupport::ViewOf(mSource);
  // Row 0 ends up with old columns 0-2 shifted right: black at columns 0-2, red at 3.
  EXPECT_TRUE(testsupport::MatchesMask(view, Rect{0, 0, 2, 4}, {"###.", "###."}));
  EXPECT_EQ(Rgb(255, 0, 0), testsupport::Pixel(view, 3, 0));
  SetGWorld(mWorld, nullptr);
}

TEST_F(CopyBitsTest, CopyMaskCopiesWhereTheMaskIsSet) {
  GWorldPtr mask = nullptr;
  const Rect b{0, 0, 4, 4};
  ASSERT_EQ(noErr, NewGWorld(&mask, 32, &b, nullptr, nullptr, 0));
  SetGWorld(mask, nullptr);
  // Rows 0-3 of column 0, and then row 3 across, form the mask.
  const Rect diagonalish{0, 0, 4, 1};
  PaintRect(&diagonalish);  // left column set
  const Rect bottom{3, 0, 4, 4};
  PaintRect(&bottom);
  SetGWorld(mWorld, nullptr);
  const Rect all{0, 0, 16, 16};
  const RGBColor green{0, 0xFFFF, 0};
  RGBForeColor(&green);
  PaintRect(&all);
  ForeColor(blackColor);
  // The same rectangle serves as source, mask and destination.
  CopyMask(GetPortBitMapForCopyBits(mSource), GetPortBitMapForCopyBits(mask),
           GetPortBitMapForCopyBits(mWorld), &b, &b, &b);
  // Inside the mask the source is copied: black only where the mask meets the source's black,
  // column 0 rows 0-1; the rest of the mask's area gets the white source.
  EXPECT_TRUE(Art(b, {"#...", "#...", "....", "...."}));
  // Outside the mask the green fill is left alone.
  EXPECT_TRUE(Art(b, {".###", ".###", ".###", "...."}, Rgb(0, 255, 0)));
  DisposeGWorld(mask);
}

TEST_F(CopyBitsTest, DeepMaskBlendsByTheMaskDarkness) {
  GWorldPtr mask = nullptr;
  const Rect b{0, 0, 4, 4};
  ASSERT_EQ(noErr, NewGWorld(&mask, 32, &b, nullptr, nullptr, 0));
  SetGWorld(mask, nullptr);
  // Only row 0 of the mask is grey; the rest stays white, which counts as no coverage.
  const RGBColor half{0x8080, 0x8080, 0x8080};
  RGBForeColor(&half);
  const Rect top{0, 0, 1, 4};
  PaintRect(&top);  // row 0 half, the rest white (nothing)
  SetGWorld(mWorld, nullptr);
  CopyDeepMask(GetPortBitMapForCopyBits(mSource), GetPortBitMapForCopyBits(mask),
               GetPortBitMapForCopyBits(mWorld), &b, &b, &b, srcCopy, nullptr);
  EXPECT_EQ(0x808080u, At(0, 0));  // black source, half coverage over white
  // Column 0, row 1 is black in the source but its mask pixel is white, so the white destination
  // stays.
  EXPECT_EQ(0xFFFFFFu, At(0, 1));
  DisposeGWorld(mask);
}

TEST_F(CopyBitsTest, EmptyOrOutsideRectanglesCopyNothing) {
  // A zero-height source and, next, an empty destination.
  Copy(Rect{0, 0, 0, 4}, Rect{0, 0, 4, 4}, srcCopy);
  Copy(Rect{0, 0, 4, 4}, Rect{4, 4, 4, 4}, srcCopy);
  Copy(Rect{10, 10, 14, 14}, Rect{0, 0, 4, 4}, srcCopy);  // outside the source bounds
  // Nothing was written, so no pixel anywhere is black.
  EXPECT_EQ(0, testsupport::CountPixels(View(), Rect{0, 0, 16, 16}, kBlack));
}

}  // namespace
