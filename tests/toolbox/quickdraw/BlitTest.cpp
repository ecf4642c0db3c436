// Coverage masks drawn in the fore colour.
#include <cstring>
#include <vector>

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

// The blend of coverage c of colour s over channel d, one pixel at a time: d moves towards s
// by (s - d) * c / 255, rounded half away from d; no coverage leaves the pixel whole.
std::uint32_t PlainBlend(std::uint32_t dst, std::uint32_t src, unsigned c) {
  if (!c) return dst;
  std::uint32_t out = 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int d = int((dst >> shift) & 0xFF), s = int((src >> shift) & 0xFF);
    out |= std::uint32_t((d + ((s - d) * int(c) + (s >= d ? 127 : -127)) / 255) & 0xFF) << shift;
  }
  return out;
}

// Every coverage over every channel value, for colours whose channels take every value, in
// the modes that blend, through clips that start and end the runs at odd pixels and leave
// runs of every length modulo eight: each pixel as the one-pixel blend gives it, bit for bit.
TEST_F(QDTest, CoverageBlendsEveryPixelAsThePlainBlend) {
  MakeWorld(Rect{0, 0, 256, 256});
  PixMapHandle pm = GetGWorldPixMap(mWorld);
  UInt8* base = reinterpret_cast<UInt8*>((*pm)->baseAddr);
  const std::size_t rowBytes = std::size_t((*pm)->rowBytes & 0x3FFF);
  // Row y: coverage y at every x but a few, which are left at none.
  std::vector<UInt8> mask(256 * 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) mask[std::size_t(y * 256 + x)] = (x % 11 == 5) ? 0 : UInt8(y);
  auto before = [](int x, int y) {
    const std::uint32_t a = (x + y) % 3 == 0 ? 0x00000000u : 0xFF000000u;
    return a | std::uint32_t((x * 7 + y) & 0xFF) << 16 | std::uint32_t(255 - x) << 8 |
           std::uint32_t(x);
  };
  const Rect clips[] = {{0, 3, 256, 254}, {0, 0, 256, 255}, {0, 1, 256, 6}, {0, 9, 256, 13},
                        {0, 2, 256, 256}, {0, 0, 256, 2}, {0, 5, 256, 11}, {0, 7, 256, 256}};
  for (SInt16 mode : {srcOr, srcCopy, srcBic}) {
    for (unsigned s = 0; s < 256; s += (mode == srcOr ? 1 : 17)) {
      const Rect& clip = clips[s % 8];
      SCOPED_TRACE(testing::Message() << "mode " << mode << " colour " << s);
      for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
          const std::uint32_t p = before(x, y);
          std::memcpy(base + std::size_t(y) * rowBytes + std::size_t(x) * 4, &p, 4);
        }
      const RGBColor colour{UInt16(s * 0x101), UInt16((255 - s) * 0x101),
                            UInt16(((s * 37) & 0xFF) * 0x101)};
      RGBForeColor(&colour);
      RGBBackColor(&colour);
      ClipRect(&clip);
      BlitCoverage(mWorld, Point{0, 0}, CoverageMask{mask.data(), 256, 256, 256}, mode);
      const std::uint32_t src = 0xFF000000u | (s << 16) | ((255 - s) << 8) | ((s * 37) & 0xFF);
      int wrong = 0;
      for (int y = 0; y < 256 && wrong < 5; ++y)
        for (int x = 0; x < 256 && wrong < 5; ++x) {
          std::uint32_t got;
          std::memcpy(&got, base + std::size_t(y) * rowBytes + std::size_t(x) * 4, 4);
          const bool inside = x >= clip.left && x < clip.right;
          const std::uint32_t want =
              inside ? PlainBlend(before(x, y), src, mask[std::size_t(y * 256 + x)])
                     : before(x, y);
          if (got != want) {
            ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << std::hex << got
                          << " instead of " << want;
            ++wrong;
          }
        }
    }
  }
}

}  // namespace
