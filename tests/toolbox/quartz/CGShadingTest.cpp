// Axial shadings painted from an evaluation callback: every pixel within 1/255 of the
// callback's value at the pixel's centre, no paint beyond an end that is not extended.
#include "toolbox/quartz/CGShading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "tests/toolbox/quartz/PixelBuffer.h"
#include "toolbox/quartz/CGContext.h"

namespace toolbox::quartz {
namespace {

using test::PixelBuffer;
using test::RGBA;

// A two-part grey ramp with a step at t = 0, which belongs to the upper part.
void SteppedGrey(void*, const CGFloat* in, CGFloat* out) {
  const double t = in[0];
  // Below zero the ramp falls from 0.97 at t = -1 to just above 0.85; from zero it starts again at
  // 0.96 and ends at 0.88 at t = 1, so t = 0 itself reads 0.96.
  const double v = t < 0 ? 0.85 - 0.12 * t : 0.96 - 0.08 * t;
  out[0] = out[1] = out[2] = float(v);
  out[3] = 1;
}

// The same two-part step as the grey one, one slope per channel. At t = 0 red is 0.63, while just
// below zero it is near 0.53, so a row that falls on the wrong side is far outside the 1/255
// tolerance.
void SteppedBlue(void*, const CGFloat* in, CGFloat* out) {
  const double t = in[0];
  if (t < 0) {
    out[0] = float(0.53 - 0.12 * t), out[1] = float(0.70 - 0.12 * t), out[2] = float(0.89 - 0.12 * t);
  } else {
    out[0] = float(0.63 - 0.08 * t), out[1] = float(0.81 - 0.08 * t), out[2] = float(0.92 - 0.08 * t);
  }
  out[3] = 1;
}

// A bell whose peak colour comes through the info pointer.
void Bell(void* info, const CGFloat* in, CGFloat* out) {
  // The test passes its three-double peak array as the function's info, and this callback reads
  // that array. When t = 0, e = 1 and the peak comes out unchanged; when t = 1, e ≈ 0.368, so blue
  // ≈ 0.33.
  const double* colour = static_cast<const double*>(info);
  const double e = std::exp(-double(in[0]) * in[0]);
  for (int i = 0; i < 3; ++i) out[i] = float(colour[i] * e);
  out[3] = 1;
}

// One shading to draw: the ramp, the buffer size, the function's domain [t0, t1], and the axis
// ends in user space, where y grows upward.
struct ShadingCase {
  const char* name;
  CGFunctionEvaluateCallback ramp;
  int width, height;
  float t0, t1;
  CGPoint start, end;
};

class AxialShading : public testing::TestWithParam<ShadingCase> {};

TEST_P(AxialShading, EveryRowMatchesTheCallbackAtItsCentre) {
  const ShadingCase& s = GetParam();
  PixelBuffer buffer(s.width, s.height);
  CGContextRef c = CreateContextForPixels(buffer.Base(), s.width, s.height, buffer.RowBytes());
  ASSERT_NE(c, nullptr);
  // Every ramp receives this array as info, but only Bell reads it.
  double peak[3] = {0.2, 0.4, 0.9};
  const CGFloat domain[2] = {s.t0, s.t1};
  CGFunctionCallbacks callbacks{0, s.ramp, nullptr};
  // One input over the case's domain, four outputs (RGBA) and no range.
  CGFunctionRef f = CGFunctionCreate(peak, 1, domain, 4, nullptr, &callbacks);
  CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
  // Neither end is extended; each case's axis spans the whole height, so every row lies between
  // the ends.
  CGShadingRef shading = CGShadingCreateAxial(space, s.start, s.end, f, false, false);
  ASSERT_NE(shading, nullptr);
  // The shading keeps what it needs: releasing them first is safe.
  CGColorSpaceRelease(space);
  CGFunctionRelease(f);
  CGContextDrawShading(c, shading);
  CGShadingRelease(shading);
  CGContextFlush(c);
  // The image is only written for a person to inspect; nothing reads it back.
  buffer.WritePNG(std::string("shading-") + s.name + ".png");

  for (int row = 0; row < s.height; ++row) {
    // The row's centre in user space, and the input there.
    const double y = s.height - row - 0.5;
    const double along = (y - s.start.y) / (double(s.end.y) - s.start.y);
    // For grey at height 21, row 10 gives y = 10.5, along = 0.5 and t = 0. For bell, row 0 gives y
    // = 37.5 and along = 0.5/38, so t ≈ -0.678.
    const CGFloat t = CGFloat(s.t0 + along * (s.t1 - s.t0));
    CGFloat want[4];
    // The reference value comes from the same callback with the same info the function was given.
    s.ramp(peak, &t, want);
    // Colours beyond full intensity are painted at full intensity.
    for (CGFloat& v : want) v = std::clamp(v, 0.0f, 1.0f);
    // The axis is vertical, so a row is one colour across its width; the test checks the left,
    // middle and right columns.
    for (int x : {0, s.width / 2, s.width - 1}) {
      RGBA p = buffer.At(x, row);
      EXPECT_LE(std::abs(p.r - want[0] * 255.0), 1.0) << "row " << row << " x " << x;
      EXPECT_LE(std::abs(p.g - want[1] * 255.0), 1.0) << "row " << row;
      EXPECT_LE(std::abs(p.b - want[2] * 255.0), 1.0) << "row " << row;
      // Every ramp writes alpha 1, so the result must be opaque.
      EXPECT_EQ(p.a, 255);
    }
  }
  CGContextRelease(c);
}

INSTANTIATE_TEST_SUITE_P(
    Ramps, AxialShading,
    testing::Values(
        // Bottom to top over [-1, 1]; an odd height puts a pixel centre exactly on t = 0.
        ShadingCase{"grey", SteppedGrey, 60, 21, -1, 1, {0, 0}, {0, 21}},
        ShadingCase{"grey-even", SteppedGrey, 60, 20, -1, 1, {0, 0}, {0, 20}},
        ShadingCase{"blue", SteppedBlue, 60, 25, -1, 1, {0, 0}, {0, 25}},
        // Top to bottom over [-0.7, 1.0] on a selection-sized strip.
        ShadingCase{"bell", Bell, 500, 38, -0.7f, 1.0f, {0, 38}, {0, 0}}),
    [](const testing::TestParamInfo<ShadingCase>& info) {
      // Parameter names may hold only letters, digits and underscores, so "grey-even" becomes
      // "grey_even".
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == '-') ch = '_';
      return n;
    });

// At height 21 the middle row's centre lies exactly on t = 0. The upper part gives lround(0.96 ×
// 255) = 245; the lower part would give about 217.
TEST(AxialShading, TheStepBelongsToTheUpperPart) {
  PixelBuffer buffer(10, 21);
  CGContextRef c = CreateContextForPixels(buffer.Base(), 10, 21, buffer.RowBytes());
  const CGFloat domain[2] = {-1, 1};
  CGFunctionCallbacks callbacks{0, SteppedGrey, nullptr};
  // SteppedGrey ignores its info, so null is enough.
  CGFunctionRef f = CGFunctionCreate(nullptr, 1, domain, 4, nullptr, &callbacks);
  CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
  CGShadingRef shading = CGShadingCreateAxial(space, {0, 0}, {0, 21}, f, false, false);
  CGContextDrawShading(c, shading);
  CGContextFlush(c);
  EXPECT_EQ(buffer.At(5, 10).r, int(std::lround(0.96 * 255)));  // the middle row
  CGShadingRelease(shading);
  CGFunctionRelease(f);
  CGColorSpaceRelease(space);
  CGContextRelease(c);
}

TEST(AxialShading, NothingIsPaintedBeyondEndsThatAreNotExtended) {
  for (bool extend : {false, true}) {
    PixelBuffer buffer(10, 30);
    CGContextRef c = CreateContextForPixels(buffer.Base(), 10, 30, buffer.RowBytes());
    const CGFloat domain[2] = {-1, 1};
    CGFunctionCallbacks callbacks{0, SteppedGrey, nullptr};
    CGFunctionRef f = CGFunctionCreate(nullptr, 1, domain, 4, nullptr, &callbacks);
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    // The axis runs from y = 10 to y = 20 in a 30-pixel-high buffer, leaving ten rows on each side
    // beyond an end.
    CGShadingRef shading = CGShadingCreateAxial(space, {0, 10}, {0, 20}, f, extend, extend);
    CGContextDrawShading(c, shading);
    CGContextFlush(c);
    // Rows from the top: user y 25 is row 4, user y 5 is row 24.
    const int above = buffer.At(5, 4).r, below = buffer.At(5, 24).r;
    // Extended ends repeat the end values: t = 1 gives 0.96 - 0.08 = 0.88 above, and t = -1 gives
    // 0.85 + 0.12 = 0.97 below. Without extension, the buffer's white fill stays.
    if (extend) {
      EXPECT_EQ(above, int(std::lround(0.88 * 255)));
      EXPECT_EQ(below, int(std::lround(0.97 * 255)));
    } else {
      EXPECT_EQ(above, 255);
      EXPECT_EQ(below, 255);
    }
    CGShadingRelease(shading);
    CGFunctionRelease(f);
    CGColorSpaceRelease(space);
    CGContextRelease(c);
  }
}

TEST(AxialShading, ClipAlphaAndDiagonalAxes) {
  PixelBuffer buffer(40, 40);
  CGContextRef c = CreateContextForPixels(buffer.Base(), 40, 40, buffer.RowBytes());
  const CGFloat domain[2] = {-1, 1};
  CGFunctionCallbacks callbacks{0, SteppedGrey, nullptr};
  CGFunctionRef f = CGFunctionCreate(nullptr, 1, domain, 4, nullptr, &callbacks);
  CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
  // A diagonal axis with both ends extended, drawn under a clip to the left half and at half
  // alpha.
  CGShadingRef shading = CGShadingCreateAxial(space, {0, 0}, {40, 40}, f, true, true);
  CGContextClipToRect(c, CGRectMake(0, 0, 20, 40));
  CGContextSetAlpha(c, 0.5f);
  CGContextDrawShading(c, shading);
  CGContextFlush(c);
  // Column 30 lies past the clip's width of 20, so the white fill must remain.
  EXPECT_EQ(buffer.At(30, 20).r, 255) << "outside the clip";
  // Inside, half the ramp's value over white at the pixel's projection onto the diagonal.
  for (auto [x, row] : {std::pair{5, 5}, std::pair{10, 30}, std::pair{19, 0}}) {
    const double ux = x + 0.5, uy = 40 - row - 0.5;
    // Projecting onto the diagonal from (0,0) to (40,40) gives along = (ux + uy) / 80. For (5, 5):
    // ux = 5.5 and uy = 34.5, so along = 0.5 and t = 0, which reads 0.96; the expected value is
    // 255 × (0.48 + 0.5) ≈ 250.
    const CGFloat t = CGFloat(-1 + 2 * ((ux + uy) / 80.0));
    CGFloat want[4];
    SteppedGrey(nullptr, &t, want);
    EXPECT_NEAR(buffer.At(x, row).r, 255 * (0.5 * want[0] + 0.5), 1.5) << x << "," << row;
  }
  CGShadingRelease(shading);
  CGFunctionRelease(f);
  CGColorSpaceRelease(space);
  CGContextRelease(c);
}

TEST(CGFunction, CreationNeedsACallbackAndClampsToDomainAndRange) {
  CGFunctionCallbacks none{0, nullptr, nullptr};
  // Creation is refused without an evaluate callback, without a callbacks struct, and with zero
  // inputs.
  EXPECT_EQ(CGFunctionCreate(nullptr, 1, nullptr, 4, nullptr, &none), nullptr);
  EXPECT_EQ(CGFunctionCreate(nullptr, 1, nullptr, 4, nullptr, nullptr), nullptr);
  CGFunctionCallbacks grey{0, SteppedGrey, nullptr};
  EXPECT_EQ(CGFunctionCreate(nullptr, 0, nullptr, 4, nullptr, &grey), nullptr);
  const CGFloat domain[2] = {-1, 1};
  const CGFloat range[8] = {0, 0.9f, 0, 1, 0, 1, 0, 1};
  CGFunctionRef f = CGFunctionCreate(nullptr, 1, domain, 4, range, &grey);
  ASSERT_NE(f, nullptr);
  CGFloat in = -5, out[4];
  f->Evaluate(&in, out);  // -5 is taken as -1: 0.97, cut to the range's 0.9
  EXPECT_FLOAT_EQ(out[0], 0.9f);
  // Green's range is [0, 1], so the 0.97 that the clamped input gives is not cut.
  EXPECT_FLOAT_EQ(out[1], 0.97f);
  CGFunctionRelease(f);
  // A null function yields no shading.
  EXPECT_EQ(CGShadingCreateAxial(nullptr, {0, 0}, {0, 1}, nullptr, false, false), nullptr);
}

// Counts each call through the int that the test passes as info.
void CountRelease(void* info) { ++*static_cast<int*>(info); }

TEST(CGFunction, ReleaseInfoRunsWhenTheLastReferenceGoes) {
  int released = 0;
  CGFunctionCallbacks callbacks{0, SteppedGrey, CountRelease};
  CGFunctionRef f = CGFunctionCreate(&released, 1, nullptr, 4, nullptr, &callbacks);
  CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
  CGShadingRef s = CGShadingCreateAxial(space, {0, 0}, {0, 1}, f, false, false);
  // The function is released before the shading, so the release callback must wait until the
  // shading goes.
  CGFunctionRelease(f);
  EXPECT_EQ(released, 0) << "the shading still holds the function";
  CGShadingRelease(s);
  EXPECT_EQ(released, 1);
  CGColorSpaceRelease(space);
}

}  // namespace
}  // namespace toolbox::quartz
