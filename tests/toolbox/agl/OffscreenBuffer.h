// A 32-bit buffer as offscreen graphics worlds hold it (native words 0xAARRGGBB, row 0 at the
// top), with room at the end of each row when asked, pixel reads and a PNG dump for looking.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolbox/quickdraw/QDPng.h"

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
    toolbox::quickdraw::WritePNG(name.c_str(), words_.data(), RowBytes(), width_, height_);
  }

 private:
  int width_, height_, rowWords_;
  std::vector<std::uint32_t> words_;
};

}  // namespace toolbox::agl::test
