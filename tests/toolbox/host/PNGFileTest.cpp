// Screens written as PNG files read back pixel for pixel.
#include "toolbox/host/PNGFile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace toolbox::host {
namespace {

std::string TempFile(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

TEST(PNGFile, WritesEveryPixelExactly) {
  ScreenImage image(256, 3, 0);
  for (int x = 0; x < 256; ++x) {
    image.At(x, 0) = 0xFF000000u | UInt32(x) << 16;           // red ramp
    image.At(x, 1) = 0xFF000000u | UInt32(x) << 8 | (255 - x);  // green up, blue down
    image.At(x, 2) = 0xFF000000u | UInt32(x * 0x010101u);     // grey
  }
  const std::string file = TempFile("pngfile-ramp.png");
  std::string error;
  ASSERT_TRUE(WritePNG(file, image.View(), &error)) << error;
  auto back = ReadPNG(file, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width, 256);
  EXPECT_EQ(back->height, 3);
  EXPECT_EQ(back->pixels, image.pixels);
}

TEST(PNGFile, TheScreenIsOpaqueAndRowsMayBeWider) {
  // Two rows of two pixels, 3 words apart; the alpha byte is not part of the screen.
  const UInt32 pixels[] = {0x00112233, 0x80445566, 0xDEADBEEF, 0xFF778899, 0x01AABBCC, 0};
  const std::string file = TempFile("pngfile-stride.png");
  ASSERT_TRUE(WritePNG(file, Framebuffer{pixels, 2, 2, 12}));
  auto back = ReadPNG(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixels,
            (std::vector<UInt32>{0xFF112233, 0xFF445566, 0xFF778899, 0xFFAABBCC}));
}

TEST(PNGFile, FailuresSayWhy) {
  std::string error;
  ScreenImage image(2, 2, 0xFFFFFFFF);
  EXPECT_FALSE(WritePNG("/nonexistent/dir/a.png", image.View(), &error));
  EXPECT_NE(error.find("/nonexistent/dir/a.png"), std::string::npos);
  EXPECT_FALSE(WritePNG(TempFile("pngfile-empty.png"), Framebuffer{}, &error));
  EXPECT_FALSE(ReadPNG("/nonexistent/a.png", &error));
  const std::string notPNG = TempFile("pngfile-not.png");
  FILE* f = std::fopen(notPNG.c_str(), "wb");
  std::fputs("not a picture", f);
  std::fclose(f);
  EXPECT_FALSE(ReadPNG(notPNG, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace toolbox::host
