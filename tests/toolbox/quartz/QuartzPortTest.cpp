// Quartz contexts on QuickDraw offscreen worlds: the bottom-left origin of the port's
// pixels, the clip of QDBeginCGContext, the errors; and on a port over a caller's buffer,
// which counts as drawn everywhere while a context is open on it.
#include "toolbox/quartz/QuartzPort.h"

#include <gtest/gtest.h>

#include <vector>

#include "toolbox/quickdraw/QuickDraw.h"

namespace {

class WorldFixture : public testing::Test {
 protected:
  void SetUp() override {
    GetGWorld(&savedPort, &savedDevice);
    Rect bounds{0, 0, 40, 50};
    ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
    SetGWorld(world, nullptr);
  }
  void TearDown() override {
    SetGWorld(savedPort, savedDevice);
    DisposeGWorld(world);
  }
  // Pixel of the buffer, rows from the top.
  std::uint32_t Pixel(int x, int y) {
    PixMapHandle pm = GetGWorldPixMap(world);
    return *reinterpret_cast<std::uint32_t*>(GetPixBaseAddr(pm) + y * GetPixRowBytes(pm) + x * 4) &
           0xFFFFFF;
  }
  GWorldPtr world = nullptr;
  CGrafPtr savedPort = nullptr;
  GDHandle savedDevice = nullptr;
};

TEST_F(WorldFixture, ContextStartsAtTheBottomLeftOfThePort) {
  CGContextRef c = nullptr;
  ASSERT_EQ(CreateCGContextForPort(world, &c), noErr);
  ASSERT_NE(c, nullptr);
  CGContextSetRGBFillColor(c, 1, 0, 0, 1);
  CGContextFillRect(c, CGRectMake(0, 0, 10, 5));
  CGContextFlush(c);
  CGContextRelease(c);
  EXPECT_EQ(Pixel(0, 39), 0xFF0000u);
  EXPECT_EQ(Pixel(9, 35), 0xFF0000u);
  EXPECT_EQ(Pixel(9, 34), 0xFFFFFFu);
  EXPECT_EQ(Pixel(0, 0), 0xFFFFFFu);
}

TEST_F(WorldFixture, OriginOfThePortDoesNotMoveTheContext) {
  SetOrigin(100, 200);
  CGContextRef c = nullptr;
  ASSERT_EQ(CreateCGContextForPort(world, &c), noErr);
  CGContextSetRGBFillColor(c, 0, 0, 1, 1);
  CGContextFillRect(c, CGRectMake(0, 0, 1, 1));
  CGContextRelease(c);
  SetOrigin(0, 0);
  EXPECT_EQ(Pixel(0, 39), 0x0000FFu);
}

TEST_F(WorldFixture, BeginCGContextClipsToThePortClip) {
  Rect clip{10, 10, 20, 20};  // local top, left, bottom, right
  ClipRect(&clip);
  CGContextRef c = nullptr;
  ASSERT_EQ(QDBeginCGContext(world, &c), noErr);
  CGContextSetRGBFillColor(c, 0, 0, 0, 1);
  CGContextFillRect(c, CGRectMake(0, 0, 50, 40));
  EXPECT_EQ(QDEndCGContext(world, &c), noErr);
  EXPECT_EQ(c, nullptr);
  EXPECT_EQ(Pixel(15, 15), 0u);
  EXPECT_EQ(Pixel(5, 15), 0xFFFFFFu);
  EXPECT_EQ(Pixel(15, 25), 0xFFFFFFu);
}

TEST(QuartzOnBufferPorts, ClearRectLeavesTransparentPixelsForTheCompositor) {
  // A window's own buffer, cleared under a pane to let what is behind the sheet show.
  std::vector<std::uint32_t> pixels(30 * 20, 0xFFFFFFFFu);
  CGrafPtr port = toolbox::quickdraw::NewBufferPort(pixels.data(), 30 * 4, 30, 20);
  ASSERT_NE(port, nullptr);
  CGContextRef c = nullptr;
  ASSERT_EQ(CreateCGContextForPort(port, &c), noErr);
  // A pane at port (left 5, top 2, right 15, bottom 8): y = 20 − bottom.
  CGContextClearRect(c, CGRectMake(5, 20 - 8, 10, 6));
  CGContextRelease(c);
  EXPECT_EQ(pixels[2 * 30 + 5], 0u);
  EXPECT_EQ(pixels[7 * 30 + 14], 0u);
  EXPECT_EQ(pixels[8 * 30 + 14], 0xFFFFFFFFu);
  EXPECT_EQ(pixels[1 * 30 + 5], 0xFFFFFFFFu);
  EXPECT_EQ(pixels[2 * 30 + 15], 0xFFFFFFFFu);
  toolbox::quickdraw::DisposeBufferPort(port);
}

TEST(QuartzPortErrors, MissingPortOrReference) {
  CGContextRef c = reinterpret_cast<CGContextRef>(1);
  EXPECT_EQ(CreateCGContextForPort(nullptr, &c), kQuartzParamErr);
  EXPECT_EQ(c, nullptr);
  EXPECT_EQ(CreateCGContextForPort(nullptr, nullptr), kQuartzParamErr);
  EXPECT_EQ(QDEndCGContext(nullptr, nullptr), kQuartzParamErr);
}

// Nothing tells where Cairo draws: a port's buffer counts as drawn everywhere at every look
// while a context is open on it, and at the first look after one drew and closed.
TEST(ContextOverABufferPort, TheBufferCountsAsDrawnEverywhereWhileAndAfterItDraws) {
  std::vector<std::uint32_t> pixels(12 * 10, 0xFFFFFFFFu);
  CGrafPtr port = toolbox::quickdraw::NewBufferPort(pixels.data(), 12 * 4, 12, 10);
  ASSERT_NE(port, nullptr);
  const Rect whole{0, 0, 10, 12};
  auto looks = [&](std::vector<bool> everywhere) {
    for (std::size_t i = 0; i < everywhere.size(); ++i) {
      const Rect area = toolbox::quickdraw::TakeDrawnArea(port);
      EXPECT_EQ(EqualRect(&area, &whole), everywhere[i]) << "look " << i;
      EXPECT_EQ(EmptyRect(&area), !everywhere[i]) << "look " << i;
    }
  };
  looks({true, false});
  CGContextRef c = nullptr;
  ASSERT_EQ(CreateCGContextForPort(port, &c), noErr);
  looks({true, true});
  CGContextSetRGBFillColor(c, 1, 0, 0, 1);
  CGContextFillRect(c, CGRectMake(2, 2, 3, 3));
  CGContextRelease(c);
  looks({true, false});
  toolbox::quickdraw::DisposeBufferPort(port);
}

}  // namespace
