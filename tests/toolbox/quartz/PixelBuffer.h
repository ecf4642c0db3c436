// A 32-bit pixel buffer for the Quartz tests, with pixel reads and a PNG dump for looking.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace toolbox::quartz::test {

struct RGBA {
  int r, g, b, a;
};

class PixelBuffer {
 public:
  PixelBuffer(int width, int height, std::uint32_t fill = 0xFFFFFFFF)
      : width_(width), height_(height), pixels_(std::size_t(width) * height, fill) {}
  std::uint8_t* Base() { return reinterpret_cast<std::uint8_t*>(pixels_.data()); }
  int RowBytes() const { return width_ * 4; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // x, y in pixel rows from the top.
  std::uint32_t Word(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
  RGBA At(int x, int y) const {
    const std::uint32_t w = Word(x, y);
    return RGBA{int((w >> 16) & 255), int((w >> 8) & 255), int(w & 255), int(w >> 24)};
  }
  // Writes the buffer where the test runs, for a person to look at.
  void WritePNG(const std::string& name) {
    cairo_surface_t* s = cairo_image_surface_create_for_data(Base(), CAIRO_FORMAT_ARGB32,
                                                             width_, height_, RowBytes());
    cairo_surface_write_to_png(s, name.c_str());
    cairo_surface_destroy(s);
  }

 private:
  int width_, height_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace toolbox::quartz::test
