// JPEG files of 32-bit buffers: written, then decoded back with libjpeg.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/toolbox/agl/JPEGDecode.h"
#include "tests/toolbox/agl/OffscreenBuffer.h"
#include "toolbox/imageio/JPEGWriter.h"

namespace toolbox::imageio {
namespace {

using toolbox::agl::test::Decode;
using toolbox::agl::test::Decoded;
using toolbox::agl::test::OffscreenBuffer;

// Four flat quadrants (red, green, blue, grey), unlike colours in its padding.
OffscreenBuffer Quadrants(int width, int height, int padWords) {
  // The buffer fills every word, padding included, with its padding value. Only the first width
  // words of each row are overwritten below.
  OffscreenBuffer b(width, height, padWords);
  auto* words = static_cast<std::uint32_t*>(b.Base());
  // Indexing uses the full row length in words, so the padWords at the end of each row stay
  // untouched.
  const int rowWords = b.RowBytes() / 4;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // For a 64 by 48 buffer, x of 32 or more is the right half and y of 24 or more is the lower
      // half.
      const bool right = x >= width / 2, lower = y >= height / 2;
      // The four quadrants are red at top left, green with alpha 0 at top right, blue at bottom
      // left, and grey 0x80 (128 per channel) at bottom right.
      words[y * rowWords + x] = !right && !lower ? 0xFFFF0000
                                : right && !lower ? 0x0000FF00  // alpha 0 is ignored
                                : !right          ? 0xFF0000FF
                                                  : 0xFF808080;
    }
  return b;
}

std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

TEST(JPEGWriterTest, RoundTripKeepsSizeAndColours) {
  // With 5 padding words, RowBytes is (64 + 5) * 4 = 276. The writer must step rows by that stride
  // and not by 64 * 4.
  OffscreenBuffer b = Quadrants(64, 48, 5);
  const std::string path = TempPath("zidarereri_jpeg_roundtrip.jpg");
  std::string error;
  // The view holds base, width, height and row bytes, in that order.
  ASSERT_TRUE(WriteJPEG(path, {b.Base(), 64, 48, b.RowBytes()}, 95, &error)) << error;
  const Decoded d = Decode(path);
  ASSERT_EQ(d.width, 64);
  ASSERT_EQ(d.height, 48);
  // The decoder reports three components, so the alpha byte is not written.
  ASSERT_EQ(d.components, 3);
  // Away from the quadrant edges the colours come back within JPEG's error.
  struct Probe {
    int x, y, r, g, b;
  } probes[] = {{8, 8, 255, 0, 0}, {56, 8, 0, 255, 0}, {8, 40, 0, 0, 255}, {56, 40, 128, 128, 128}};
  for (const Probe& p : probes) {
    // Decoded rows are tightly packed RGB, so a pixel starts at (y * 64 + x) * 3.
    const std::uint8_t* px = &d.rgb[(std::size_t(p.y) * 64 + p.x) * 3];
    EXPECT_NEAR(px[0], p.r, 8) << p.x << "," << p.y;
    EXPECT_NEAR(px[1], p.g, 8) << p.x << "," << p.y;
    EXPECT_NEAR(px[2], p.b, 8) << p.x << "," << p.y;
  }
  std::filesystem::remove(path);
}

TEST(JPEGWriterTest, QualityChangesTheFileSize) {
  OffscreenBuffer b(96, 96);
  auto* words = static_cast<std::uint32_t*>(b.Base());
  // A fixed seed makes the noise, and so the file sizes, the same on every run.
  std::srand(7);
  // Random colour noise compresses poorly, so the quality setting changes the size clearly. With
  // no padding, i runs straight through the rows.
  for (int i = 0; i < 96 * 96; ++i) words[i] = 0xFF000000u | std::uint32_t(std::rand() & 0xFFFFFF);
  const std::string low = TempPath("zidarereri_jpeg_q10.jpg");
  const std::string high = TempPath("zidarereri_jpeg_q100.jpg");
  ASSERT_TRUE(WriteJPEG(low, {b.Base(), 96, 96, b.RowBytes()}, 10));
  ASSERT_TRUE(WriteJPEG(high, {b.Base(), 96, 96, b.RowBytes()}, 100));
  EXPECT_LT(std::filesystem::file_size(low), std::filesystem::file_size(high));
  // Written again over an existing file.
  ASSERT_TRUE(WriteJPEG(high, {b.Base(), 96, 96, b.RowBytes()}, 10));
  // Rewriting at quality 10 gives the same size as the first quality 10 file. This shows the old,
  // larger contents were replaced and no old tail was left.
  EXPECT_EQ(std::filesystem::file_size(low), std::filesystem::file_size(high));
  std::filesystem::remove(low);
  std::filesystem::remove(high);
}

TEST(JPEGWriterTest, RefusedArguments) {
  OffscreenBuffer b(8, 8);
  const std::string path = TempPath("zidarereri_jpeg_refused.jpg");
  // The file is removed first, so the final exists check reflects only these refused calls.
  std::filesystem::remove(path);
  struct Case {
    const char* what;
    std::string path;
    PixelBufferView view;
    int quality;
  } cases[] = {
      {"no pixels", path, {nullptr, 8, 8, 32}, 90},
      {"zero width", path, {b.Base(), 0, 8, 32}, 90},
      {"zero height", path, {b.Base(), 8, 0, 32}, 90},
      {"rows too short", path, {b.Base(), 8, 8, 28}, 90},
      {"quality 0", path, {b.Base(), 8, 8, 32}, 0},
      {"quality 101", path, {b.Base(), 8, 8, 32}, 101},
      {"no such folder", "/nonexistent-folder/x.jpg", {b.Base(), 8, 8, 32}, 90},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(WriteJPEG(c.path, c.view, c.quality, &error)) << c.what;
    // Every refusal must also explain itself through the error string.
    EXPECT_FALSE(error.empty()) << c.what;
  }
  // No refused call may leave a file at the path.
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace toolbox::imageio
