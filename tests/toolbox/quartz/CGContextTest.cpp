// Fills, strokes, clears, clips and the bottom-left origin of contexts over pixel buffers.
#include "toolbox/quartz/CGContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "tests/toolbox/quartz/PixelBuffer.h"

namespace toolbox::quartz {
namespace {

using test::PixelBuffer;
using test::RGBA;

// Gives each test a 40 × 30 pixel buffer with a context drawing into it. Test code works in y-up
// user space, while the buffer counts rows from the top.
class ContextFixture : public testing::Test {
 protected:
  static constexpr int kWidth = 40;
  static constexpr int kHeight = 30;
  void SetUp() override {
    // The context draws straight into the fixture's buffer. TearDown releases it while the buffer
    // still exists.
    c = CreateContextForPixels(buffer.Base(), kWidth, kHeight, buffer.RowBytes());
    ASSERT_NE(c, nullptr);
  }
  void TearDown() override { CGContextRelease(c); }
  // The pixel at user-space cell (x, y): the cell whose bottom-left corner is (x, y).
  RGBA UserPixel(int x, int y) {
    CGContextFlush(c);
    // Flushing first makes pending drawing reach the buffer. The row is flipped, so for example
    // UserPixel(0, 0) reads buffer row 29.
    return buffer.At(x, kHeight - 1 - y);
  }
  // Only r, g and b are compared, each within tolerance; alpha is ignored.
  static bool Near(RGBA p, int r, int g, int b, int tolerance = 1) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
           std::abs(p.b - b) <= tolerance;
  }

  PixelBuffer buffer{kWidth, kHeight};
  CGContextRef c = nullptr;
};

TEST(CreateContextForPixels, RefusesImpossibleBuffers) {
  PixelBuffer b(4, 4);
  EXPECT_EQ(CreateContextForPixels(nullptr, 4, 4, 16), nullptr);
  // A width or height of zero or below is refused, as are a null base and row byte counts that
  // cannot hold the width or do not fit the word rule. For 4 pixels, 16 bytes a row is accepted
  // and 12 and 18 are not.
  EXPECT_EQ(CreateContextForPixels(b.Base(), 0, 4, 16), nullptr);
  EXPECT_EQ(CreateContextForPixels(b.Base(), 4, -1, 16), nullptr);
  EXPECT_EQ(CreateContextForPixels(b.Base(), 4, 4, 12), nullptr) << "row shorter than the width";
  EXPECT_EQ(CreateContextForPixels(b.Base(), 4, 4, 18), nullptr) << "row not whole words";
}

TEST_F(ContextFixture, OriginIsTheBottomLeftCorner) {
  CGContextSetRGBFillColor(c, 1, 0, 0, 1);
  CGContextFillRect(c, CGRectMake(0, 0, 10, 5));
  CGContextFlush(c);
  // Buffer rows count from the top: the rectangle covers the five bottom rows.
  EXPECT_TRUE(Near(buffer.At(0, kHeight - 1), 255, 0, 0));
  EXPECT_TRUE(Near(buffer.At(9, kHeight - 5), 255, 0, 0));
  // Row kHeight − 6 is the sixth row from the bottom, just above the five the rectangle fills.
  EXPECT_TRUE(Near(buffer.At(9, kHeight - 6), 255, 255, 255));
  EXPECT_TRUE(Near(buffer.At(10, kHeight - 1), 255, 255, 255));
  EXPECT_TRUE(Near(buffer.At(0, 0), 255, 255, 255));
}

TEST_F(ContextFixture, StrokedRectangleOnHalfPixelsIsOnePixelWide) {
  CGContextSetRGBStrokeColor(c, 0, 0, 1, 1);
  // Edges on half-pixel coordinates lie along pixel centres. So the bottom edge at y = 5.5 colours
  // row 5 fully, and rows 4 and 6 stay white.
  CGContextStrokeRect(c, CGRectMake(10.5f, 5.5f, 10, 10));
  EXPECT_TRUE(Near(UserPixel(10, 5), 0, 0, 255));
  EXPECT_TRUE(Near(UserPixel(15, 5), 0, 0, 255));
  EXPECT_TRUE(Near(UserPixel(20, 15), 0, 0, 255));
  EXPECT_TRUE(Near(UserPixel(15, 10), 255, 255, 255)) << "inside stays white";
  EXPECT_TRUE(Near(UserPixel(15, 4), 255, 255, 255));
  EXPECT_TRUE(Near(UserPixel(15, 6), 255, 255, 255));
}

TEST_F(ContextFixture, StrokeOnWholePixelsSpreadsOverTwoHalfCoveredRows) {
  CGContextSetRGBStrokeColor(c, 0, 0, 0, 1);
  CGContextBeginPath(c);
  CGContextMoveToPoint(c, 0, 10);
  CGContextAddLineToPoint(c, 40, 10);
  CGContextStrokePath(c);
  // A line along whole-pixel y = 10 is split between rows 9 and 10. Each row gets half coverage,
  // about 128, within 2.
  EXPECT_TRUE(Near(UserPixel(20, 10), 128, 128, 128, 2));
  EXPECT_TRUE(Near(UserPixel(20, 9), 128, 128, 128, 2));
  EXPECT_TRUE(Near(UserPixel(20, 11), 255, 255, 255));
}

TEST_F(ContextFixture, AlphaScalesEveryColour) {
  CGContextSetAlpha(c, 0.4f);
  CGContextSetRGBFillColor(c, 0, 0, 0, 1);
  CGContextFillRect(c, CGRectMake(0, 0, 10, 10));
  // Black at alpha 0.4 over white gives 255 × 0.6 = 153. In the second fill, 0.5 × 0.4 = 0.2 gives
  // 255 × 0.8 = 204.
  EXPECT_TRUE(Near(UserPixel(5, 5), 153, 153, 153));
  // The colour's own alpha multiplies with the context's.
  CGContextSetRGBFillColor(c, 0, 0, 0, 0.5f);
  CGContextFillRect(c, CGRectMake(20, 0, 10, 10));
  EXPECT_TRUE(Near(UserPixel(25, 5), 204, 204, 204));
}

TEST_F(ContextFixture, ClearRectMakesPixelsTransparentWhateverTheState) {
  CGContextSetAlpha(c, 0.3f);
  CGContextSetRGBFillColor(c, 1, 0, 0, 1);
  CGContextClearRect(c, CGRectMake(5, 5, 10, 10));
  RGBA p = UserPixel(10, 10);
  // The context alpha of 0.3 and the red fill have no effect: cleared pixels are zero in all four
  // channels. A pixel just outside keeps full alpha.
  EXPECT_EQ(p.a, 0);
  EXPECT_EQ(p.r + p.g + p.b, 0);
  EXPECT_EQ(UserPixel(4, 10).a, 255);
}

TEST_F(ContextFixture, SaveAndRestoreKeepColoursAlphaMatrixAndClip) {
  CGContextSetRGBFillColor(c, 0, 1, 0, 1);
  CGContextSaveGState(c);
  CGContextSetRGBFillColor(c, 1, 0, 0, 1);
  CGContextSetAlpha(c, 0.1f);
  CGContextTranslateCTM(c, 20, 0);
  CGContextClipToRect(c, CGRectMake(0, 0, 1, 1));
  CGContextRestoreGState(c);
  CGContextFillRect(c, CGRectMake(0, 0, 5, 5));
  // The restore brings back green, alpha 1, no translation and no clip, so a fill at the origin is
  // plain green.
  EXPECT_TRUE(Near(UserPixel(2, 2), 0, 255, 0));
  // An unbalanced restore does nothing.
  CGContextRestoreGState(c);
  CGContextFillRect(c, CGRectMake(30, 0, 5, 5));
  EXPECT_TRUE(Near(UserPixel(32, 2), 0, 255, 0));
}

TEST_F(ContextFixture, TranslateAndScaleMoveUserSpace) {
  // Translate and then scale maps user (x, y) to (10 + 2x, 10 + 3y). A 2 × 2 rectangle therefore
  // covers 4 × 6 pixels.
  CGContextTranslateCTM(c, 10, 10);
  CGContextScaleCTM(c, 2, 3);
  CGContextSetGrayFillColor(c, 0, 1);
  CGContextFillRect(c, CGRectMake(0, 0, 2, 2));  // covers x 10..13, y 10..15
  EXPECT_TRUE(Near(UserPixel(10, 10), 0, 0, 0));
  EXPECT_TRUE(Near(UserPixel(13, 15), 0, 0, 0));
  EXPECT_TRUE(Near(UserPixel(14, 15), 255, 255, 255));
  EXPECT_TRUE(Near(UserPixel(13, 16), 255, 255, 255));
  EXPECT_TRUE(Near(UserPixel(9, 9), 255, 255, 255));
}

TEST_F(ContextFixture, ClipLimitsFills) {
  CGContextClipToRect(c, CGRectMake(5, 5, 5, 5));
  CGContextSetRGBFillColor(c, 0, 0, 0, 1);
  CGContextFillRect(c, CGRectMake(0, 0, 40, 30));
  EXPECT_TRUE(Near(UserPixel(7, 7), 0, 0, 0));
  EXPECT_TRUE(Near(UserPixel(4, 7), 255, 255, 255));
  // The clip's right edge is at x = 10, so column 10 is outside it.
  EXPECT_TRUE(Near(UserPixel(10, 7), 255, 255, 255));
}

TEST_F(ContextFixture, PathClipIntersectsAndConsumesThePath) {
  CGContextBeginPath(c);
  CGContextAddRect(c, CGRectMake(0, 0, 20, 30));
  CGContextClip(c);
  CGContextAddRect(c, CGRectMake(10, 0, 30, 30));
  // The second clip intersects with the first, leaving x 10..20. Because CGContextClip consumes
  // the path, the second rectangle starts a new path. If it did not, that path would also hold the
  // first rectangle, the result would stay x 0..20, and (5, 15) would be black.
  CGContextClip(c);
  CGContextSetRGBFillColor(c, 0, 0, 0, 1);
  CGContextFillRect(c, CGRectMake(0, 0, 40, 30));
  EXPECT_TRUE(Near(UserPixel(15, 15), 0, 0, 0));
  EXPECT_TRUE(Near(UserPixel(5, 15), 255, 255, 255));
  EXPECT_TRUE(Near(UserPixel(25, 15), 255, 255, 255));
}

TEST_F(ContextFixture, FillRectLeavesThePathBeingBuilt) {
  CGContextBeginPath(c);
  CGContextAddRect(c, CGRectMake(0, 0, 5, 5));
  CGContextSetRGBFillColor(c, 1, 0, 0, 1);
  CGContextFillRect(c, CGRectMake(30, 20, 5, 5));
  CGContextSetRGBFillColor(c, 0, 0, 1, 1);
  // FillRect did not touch the path being built, so FillPath still fills the 5 × 5 rectangle at
  // the origin in blue. The red rectangle stays as it was.
  CGContextFillPath(c);
  EXPECT_TRUE(Near(UserPixel(2, 2), 0, 0, 255));
  EXPECT_TRUE(Near(UserPixel(32, 22), 255, 0, 0));
}

struct ArcCase {
  int clockwise;
  bool upperRight;  // is the quadrant right of and above the centre painted?
  bool lowerRight;
};

class ArcDirection : public ContextFixture, public testing::WithParamInterface<ArcCase> {};

TEST_P(ArcDirection, ClockwiseIsSeenWithYUp) {
  const ArcCase& a = GetParam();
  CGContextSetRGBFillColor(c, 0, 0, 0, 1);
  CGContextBeginPath(c);
  CGContextMoveToPoint(c, 20, 15);
  // This draws a pie slice: from the centre, an arc of radius 12 from angle 0 to a quarter turn,
  // then back to the centre. (24, 19) lies above and right of the centre (20, 15), and (24, 10)
  // lies below and right. (1, 1) is about 23.6 away, outside the circle in both directions.
  CGContextAddArc(c, 20, 15, 12, 0, float(M_PI / 2), a.clockwise);
  CGContextClosePath(c);
  CGContextFillPath(c);
  EXPECT_EQ(Near(UserPixel(24, 19), 0, 0, 0), a.upperRight);
  EXPECT_EQ(Near(UserPixel(24, 10), 0, 0, 0), a.lowerRight);
  EXPECT_FALSE(Near(UserPixel(1, 1), 0, 0, 0));
}

// Counter-clockwise from 0 to a quarter turn is the upper-right quadrant; clockwise goes the
// long way round, through the lower half.
INSTANTIATE_TEST_SUITE_P(Table, ArcDirection,
                         testing::Values(ArcCase{0, true, false}, ArcCase{1, false, true}));

TEST(ContextReferences, RetainAndReleaseBalance) {
  PixelBuffer b(4, 4);
  CGContextRef c = CreateContextForPixels(b.Base(), 4, 4, 16);
  // Retain returns the same context, and one release after it leaves the context usable for
  // drawing.
  EXPECT_EQ(CGContextRetain(c), c);
  CGContextRelease(c);
  CGContextSetRGBFillColor(c, 0, 0, 0, 1);
  CGContextFillRect(c, CGRectMake(0, 0, 4, 4));
  CGContextRelease(c);
  // The fill is in the buffer once the last release returns, without any explicit flush.
  EXPECT_EQ(b.At(1, 1).r, 0);
  // Null contexts are ignored everywhere.
  CGContextRelease(nullptr);
  CGContextFillRect(nullptr, CGRectMake(0, 0, 1, 1));
  EXPECT_EQ(CGContextRetain(nullptr), nullptr);
}

}  // namespace
}  // namespace toolbox::quartz
