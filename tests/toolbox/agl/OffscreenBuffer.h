// A 32-bit buffer as offscreen graphics worlds hold it (native words 0xAARRGGBB, row 0 at the
// top), with room at the end of each row when asked, pixel reads and a PNG dump for looking.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace toolbox::agl::test {

inline constexpr std::uint32_t kPadding = 0xDEADBEEF;

class OffscreenBuffer {
 public:
  OffscreenBuffer(int width, int height, int padWords = 0)
      : width_(width), height_(height), rowWords_(width + padWords),
        words_(std::size_t(rowWords_) * height, kPadding) {}
  void* Base() { return words_.data(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int RowBytes() const { return rowWords_ * 4; }
  // x from the left, y from the top.
  std::uint32_t At(int x, int y) const { return words_[std::size_t(y) * rowWords_ + x]; }
  std::uint32_t RGB(int x, int y) const { return At(x, y) & 0xFFFFFF; }
  // The words past the width of every row.
  bool PaddingUntouched() const {
    for (int y = 0; y < height_; ++y)
      for (int x = width_; x < rowWords_; ++x)
        if (At(x, y) != kPadding) return false;
    return true;
  }

  // Writes the picture (alpha ignored) where the test runs, for a person to look at.
  void WritePNG(const std::string& name) const {
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (!file) return;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)) == 0) {
      png_init_io(png, file);
      png_set_IHDR(png, info, width_, height_, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                   PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
      png_write_info(png, info);
      std::vector<png_byte> row(std::size_t(width_) * 3);
      for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
          const std::uint32_t w = At(x, y);
          row[std::size_t(x) * 3 + 0] = png_byte(w >> 16);
          row[std::size_t(x) * 3 + 1] = png_byte(w >> 8);
          row[std::size_t(x) * 3 + 2] = png_byte(w);
        }
        png_write_row(png, row.data());
      }
      png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
  }

 private:
  int width_, height_, rowWords_;
  std::vector<std::uint32_t> words_;
};

}  // namespace toolbox::agl::test
