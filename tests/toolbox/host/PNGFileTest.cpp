// Screens written as PNG files read back pixel for pixel.
#include "toolbox/host/PNGFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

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

// Only regular files are written: a FIFO (read by no one, or by someone), a device behind a
// link and a folder are refused at once, never waited on.
TEST(PNGFile, WritesOnlyRegularFilesAndNeverWaits) {
  const auto dir = std::filesystem::temp_directory_path() / "pngfile-special";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string fifo = (dir / "fifo.png").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string device = (dir / "null.png").string();
  std::filesystem::create_symlink("/dev/null", device);
  const std::string regular = (dir / "regular.png").string();
  std::ofstream(regular) << "an older and much longer content than the image will have, "
                            "so that a file not emptied first would not read back";
  std::filesystem::create_symlink(regular, dir / "link.png");
  ScreenImage image(3, 2, 0xFF102030);
  struct Case {
    std::string path;
    bool written;
    const char* why;
  } cases[] = {
      {fifo, false, "No such device or address"},
      {device, false, "not a regular file"},
      {dir.string(), false, "Is a directory"},
      {regular, true, ""},
      {(dir / "link.png").string(), true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    auto done = std::async(std::launch::async, [&] { return WritePNG(c.path, image.View(), &error); });
    if (done.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      // The writer waits for a reader: give it one, so that the test can end.
      const int fd = open(c.path.c_str(), O_RDONLY | O_NONBLOCK);
      ADD_FAILURE() << "the write blocked";
      done.wait();
      if (fd >= 0) close(fd);
      continue;
    }
    EXPECT_EQ(done.get(), c.written) << error;
    if (!c.written) {
      EXPECT_NE(error.find(c.why), std::string::npos) << error;
    } else {
      auto back = ReadPNG(c.path);
      ASSERT_TRUE(back);
      EXPECT_EQ(back->pixels, image.pixels);
    }
  }
  // A FIFO someone reads is refused as well: nothing is written into it.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::string error;
  EXPECT_FALSE(WritePNG(fifo, image.View(), &error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  char byte;
  EXPECT_LE(read(reader, &byte, 1), 0);
  close(reader);
  std::filesystem::remove_all(dir);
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
