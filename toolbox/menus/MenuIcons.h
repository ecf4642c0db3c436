// Icons of menu items and titles: the image of an icon suite ('icns' icon family handle:
// count, then per image width, height, length and PNG bytes) closest to a size, with alpha.
#pragma once

#include <cstddef>
#include <vector>

#include "toolbox/base/MacTypes.h"

namespace toolbox::menus {

struct IconImage {
  int width = 0;
  int height = 0;
  std::vector<UInt32> pixels;  // 0xAARRGGBB, not premultiplied
};

// The suite's image nearest `size` (the smallest not below it, else the largest), scaled to
// size × size. False when the handle holds no readable image.
bool IconFromSuite(Handle suite, int size, IconImage& out);
// A PNG image (an icon theme's file, say) scaled to size × size; false when it is not one.
bool IconFromPNG(const void* bytes, std::size_t length, int size, IconImage& out);

}  // namespace toolbox::menus
