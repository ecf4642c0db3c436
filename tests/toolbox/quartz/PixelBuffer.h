// A 32-bit pixel buffer for the Quartz tests, with pixel reads and a PNG dump for looking.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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

// How far the painter's column fill of a run of lines may stray from Cairo's fill of the same
// union, in any component: where lines cross or meet in a pixel row Cairo samples it at 15
// heights, so that an edge's coverage may be off by a fifteenth of the pixel (17 of 255),
// and the columns' exact area rounds once more.
inline constexpr int kSweptCoverageBound = 18;

// The largest difference of a colour or alpha component between two buffers of one size.
inline int LargestDifference(const PixelBuffer& a, const PixelBuffer& b) {
  int worst = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(int((a.Word(x, y) >> shift) & 0xFF) -
                                         int((b.Word(x, y) >> shift) & 0xFF)));
  return worst;
}

}  // namespace toolbox::quartz::test
