#include "toolbox/host/Framebuffer.h"

#include <cstring>

namespace toolbox::host {

void ScreenImage::CopyFrom(const Framebuffer& from) {
  if (width != from.width || height != from.height) {
    width = from.width;
    height = from.height;
    pixels.assign(std::size_t(width) * height, 0);
  }
  for (int y = 0; y < height; ++y)
    std::memcpy(&pixels[std::size_t(y) * width], from.Row(y), std::size_t(width) * 4);
}

}  // namespace toolbox::host
