#include "toolbox/host/Framebuffer.h"

#include <algorithm>
#include <cstring>

namespace toolbox::host {

void ScreenImage::CopyFrom(const Framebuffer& from) {
  const std::size_t n = std::size_t(std::max(from.width, 0)) * std::max(from.height, 0);
  if (width != from.width || height != from.height || pixels.size() != n) {
    // A new block is written once, row by row, rather than cleared and then copied over.
    width = from.width;
    height = from.height;
    pixels.clear();
    pixels.shrink_to_fit();
    pixels.reserve(n);
    for (int y = 0; y < height; ++y) pixels.insert(pixels.end(), from.Row(y), from.Row(y) + width);
    return;
  }
  for (int y = 0; y < height; ++y)
    std::memcpy(&pixels[std::size_t(y) * width], from.Row(y), std::size_t(width) * 4);
}

}  // namespace toolbox::host
