// AGL drawing into the pixels of a QuickDraw offscreen world, and that world exported as a
// JPEG file through a picture of its pixels copied onto themselves.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/toolbox/agl/AGLTestContext.h"
#include "tests/toolbox/agl/JPEGDecode.h"
#include "toolbox/agl/AGL.h"
#include "toolbox/imageio/JPEGWriter.h"
#include "toolbox/quickdraw/QDCopyBits.h"
#include "toolbox/quickdraw/QDPictures.h"
#include "toolbox/quickdraw/QDPorts.h"

namespace toolbox::agl::test {
namespace {

// Each test gets a fresh 64 by 48, 32-bit world whose pixels are locked and which is the current
// port. TearDown releases the current AGL context before the world that context drew into is
// disposed.
class GWorldRenderingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reading the AGL error clears any error left by an earlier test, so the message printed when
    // aglSetOffScreen fails belongs to this test.
    aglGetError();
    // A failed assertion here ends SetUp, so the test body does not run. The world then stays
    // null, which TearDown checks for.
    ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
    pixels = GetGWorldPixMap(world);
    // Locking keeps the pixel base address fixed while AGL draws into it and At reads it.
    LockPixels(pixels);
    // The world is the current port, as a pane's port is while it exports.
    SetGWorld(world, nullptr);
  }
  void TearDown() override {
    aglSetCurrentContext(nullptr);
    // The world is null only when NewGWorld failed in SetUp.
    if (world) DisposeGWorld(world);
  }
  // Reads the pixel at x from the left and y from the top.
  std::uint32_t At(int x, int y) const {
    // The row is found by its byte stride, which may be larger than four bytes times the width,
    // and not by the width alone.
    const auto* row = reinterpret_cast<const std::uint32_t*>(GetPixBaseAddr(pixels) +
                                                             std::ptrdiff_t(y) * GetPixRowBytes(pixels));
    // The mask drops the top byte and keeps only the colour, so 0xFFFF0000 reads as 0xFF0000.
    return row[x] & 0xFFFFFF;
  }
  // Blue with a red block over OpenGL's top-left quarter: the world's top-left quarter.
  void Render(AGLContext ctx) {
    // The context draws straight into the world's pixels, with the world's own row stride, so each
    // GL row lands on one world row.
    ASSERT_TRUE(aglSetOffScreen(ctx, kWidth, kHeight, GetPixRowBytes(pixels),
                                GetPixBaseAddr(pixels)))
        << aglErrorString(aglGetError());
    ASSERT_TRUE(aglSetCurrentContext(ctx));
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel, with y counting up from the bottom. glRecti(0, 24, 32, 48) covers GL
    // rows 24 to 47, which are world rows 23 down to 0.
    glOrtho(0, kWidth, 0, kHeight, -1, 1);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 0, 0);
    glRecti(0, kHeight / 2, kWidth / 2, kHeight);
    // The context is released so that later QuickDraw calls and the next test do not draw through
    // it.
    ASSERT_TRUE(aglSetCurrentContext(nullptr));
  }

  static constexpr int kWidth = 64, kHeight = 48;
  // A Rect is top, left, bottom, right, so {0, 0, 48, 64} is 64 wide and 48 tall.
  Rect bounds{0, 0, kHeight, kWidth};
  GWorldPtr world = nullptr;
  PixMapHandle pixels = nullptr;
};

TEST_F(GWorldRenderingTest, ContextDrawsIntoTheWorldsPixels) {
  ContextOwner ctx(MakeContext());
  Render(ctx.get());
  // (31, 23) is the red block's last pixel. (32, 23) and (0, 24) lie just past it to the right and
  // below.
  EXPECT_EQ(At(0, 0), 0xFF0000u);
  EXPECT_EQ(At(kWidth / 2 - 1, kHeight / 2 - 1), 0xFF0000u);
  EXPECT_EQ(At(kWidth / 2, kHeight / 2 - 1), 0x0000FFu);
  EXPECT_EQ(At(0, kHeight / 2), 0x0000FFu);
  EXPECT_EQ(At(kWidth - 1, kHeight - 1), 0x0000FFu);
}

TEST_F(GWorldRenderingTest, WorldExportsAsJPEGThroughAPictureOfItsPixels) {
  ContextOwner ctx(MakeContext());
  Render(ctx.get());
  CGrafPtr savedPort = nullptr;
  GDHandle savedDevice = nullptr;
  // The current port is saved here and restored after the picture is recorded.
  GetGWorld(&savedPort, &savedDevice);
  SetGWorld(world, nullptr);
  // While the picture is open, the CopyBits of the world onto itself is recorded into it. With
  // srcCopy the pixels stay the same.
  PicHandle picture = OpenPicture(&bounds);
  ASSERT_NE(picture, nullptr);
  const BitMap* bits = GetPortBitMapForCopyBits(world);
  CopyBits(bits, bits, &bounds, &bounds, srcCopy, nullptr);
  ClosePicture();
  SetGWorld(savedPort, savedDevice);

  const std::string fromPicture =
      (std::filesystem::temp_directory_path() / "zidarereri_gworld_picture.jpg").string();
  const std::string fromWorld =
      (std::filesystem::temp_directory_path() / "zidarereri_gworld.jpg").string();
  std::string error;
  // The picture and the world are exported separately at quality 90. The loop below requires both
  // files to decode to the same content.
  ASSERT_TRUE(toolbox::imageio::WritePictureToJPEG(picture, fromPicture, 90, &error)) << error;
  ASSERT_TRUE(toolbox::imageio::WriteJPEG(fromWorld, world, 90, &error)) << error;
  KillPicture(picture);

  for (const std::string& path : {fromPicture, fromWorld}) {
    const Decoded d = Decode(path);
    ASSERT_EQ(d.width, kWidth) << path;
    ASSERT_EQ(d.height, kHeight) << path;
    struct Probe {
      int x, y, r, b;
    } probes[] = {{8, 8, 255, 0}, {48, 8, 0, 255}, {8, 40, 0, 255}, {48, 40, 0, 255}};
    for (const Probe& p : probes) {
      const std::uint8_t* px = &d.rgb[(std::size_t(p.y) * kWidth + p.x) * 3];
      // A tolerance of 10 per channel absorbs JPEG's loss. Green is expected near 0 everywhere.
      EXPECT_NEAR(px[0], p.r, 10) << path << " " << p.x << "," << p.y;
      EXPECT_NEAR(px[1], 0, 10) << path << " " << p.x << "," << p.y;
      EXPECT_NEAR(px[2], p.b, 10) << path << " " << p.x << "," << p.y;
    }
    std::filesystem::remove(path);
  }
}

TEST_F(GWorldRenderingTest, MissingWorldOrPictureIsRefused) {
  std::string error;
  // The cast picks the WriteJPEG overload that takes a world.
  EXPECT_FALSE(toolbox::imageio::WriteJPEG("/tmp/unused.jpg", GWorldPtr(nullptr), 90, &error));
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_FALSE(toolbox::imageio::WritePictureToJPEG(nullptr, "/tmp/unused.jpg", 90, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace toolbox::agl::test
