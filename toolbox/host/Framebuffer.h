// A view of the screen's pixels as the hosts show and save them, and an image that owns
// such pixels. Pixels are 32-bit native words 0xAARRGGBB (Cairo's ARGB32 layout), rows top
// to bottom, `rowBytes` apart. The screen is opaque: hosts ignore the alpha byte.
#pragma once

#include <cstddef>
#include <vector>

#include "toolbox/base/MacTypes.h"
#include "toolbox/base/PixelMemory.h"

namespace toolbox::host {

struct Framebuffer {
  const UInt32* pixels = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t rowBytes = 0;

  const UInt32* Row(int y) const {
    return reinterpret_cast<const UInt32*>(reinterpret_cast<const char*>(pixels) + y * rowBytes);
  }
  UInt32 Pixel(int x, int y) const { return Row(y)[x]; }
  bool IsValid() const {
    return pixels != nullptr && width > 0 && height > 0 &&
           rowBytes >= std::ptrdiff_t(width * sizeof(UInt32));
  }
};

// A part of the screen: columns [left, right), rows [top, bottom).
struct ScreenRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  long long Area() const {
    return right > left && bottom > top ? (long long)(right - left) * (bottom - top) : 0;
  }
};

// Pixels owned in one block, rows packed (rowBytes = 4 × width); a screen-sized block is
// mapped in huge pages.
struct ScreenImage {
  int width = 0;
  int height = 0;
  std::vector<UInt32, base::PixelAllocator<UInt32>> pixels;

  ScreenImage() = default;
  ScreenImage(int w, int h, UInt32 fill) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}

  Framebuffer View() const {
    return Framebuffer{pixels.data(), width, height, std::ptrdiff_t(width) * 4};
  }
  UInt32& At(int x, int y) { return pixels[std::size_t(y) * width + x]; }
  UInt32 At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }

  // Copies `from` (any row stride) into this image, resizing it to match.
  void CopyFrom(const Framebuffer& from);
};

}  // namespace toolbox::host
