/*
 * Picks one image out of an icon-family handle and returns it as a square 0xAARRGGBB bitmap.
 * Entries walks the handle's header to find each embedded PNG without copying it. IconFromSuite
 * chooses the entry whose width best fits the requested size. Decode runs that entry through
 * libpng's simplified API. Scaled then resizes the result when it is not already size × size.
 * IconFromPNG skips the choosing step and feeds raw PNG bytes straight through Decode and Scaled.
 */
#include "toolbox/menus/MenuIcons.h"

#include <png.h>

#include <algorithm>
#include <cstring>

#include "toolbox/memory/MacMemory.h"

namespace toolbox::menus {
namespace {

// A view into the handle's bytes: `png` points inside the suite, so an Entry is valid only while
// the handle is neither moved nor disposed.
struct Entry {
  int width;
  int height;
  const unsigned char* png;
  std::size_t length;
};

// Layout, all big-endian: a 2-byte count, then per image 2-byte width, 2-byte height, 4-byte
// length and that many PNG bytes. A truncated header or body ends the walk, keeping the entries
// already read; a null or empty handle gives none.
std::vector<Entry> Entries(Handle suite) {
  std::vector<Entry> entries;
  if (!suite || !*suite) return entries;
  const auto* p = reinterpret_cast<const unsigned char*>(*suite);
  const std::size_t size = std::size_t(GetHandleSize(suite));
  if (size < 2) return entries;
  const int count = (p[0] << 8) | p[1];
  std::size_t at = 2;
  for (int i = 0; i < count; ++i) {
    if (at + 8 > size) break;
    const int w = (p[at] << 8) | p[at + 1];
    const int h = (p[at + 2] << 8) | p[at + 3];
    const std::size_t len = (std::size_t(p[at + 4]) << 24) | (std::size_t(p[at + 5]) << 16) |
                            (std::size_t(p[at + 6]) << 8) | p[at + 7];
    at += 8;
    // Written as `len > size - at` rather than `at + len > size`, so a huge length cannot overflow
    // the sum.
    if (len > size - at) break;
    entries.push_back({w, h, p + at, len});
    at += len;
  }
  return entries;
}

bool Decode(const Entry& e, IconImage& out) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, e.png, e.length)) return false;
  // Rejects empty images and anything over 1024 on a side before allocating the pixel buffer.
  if (image.width == 0 || image.height == 0 || image.width > 1024 || image.height > 1024) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB words on a little-endian machine
  std::vector<unsigned char> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  out.width = int(image.width);
  out.height = int(image.height);
  out.pixels.resize(std::size_t(out.width) * out.height);
  for (std::size_t i = 0; i < out.pixels.size(); ++i) {
    const unsigned char* b = &bytes[4 * i];
    out.pixels[i] = (UInt32(b[3]) << 24) | (UInt32(b[2]) << 16) | (UInt32(b[1]) << 8) | b[0];
  }
  png_image_free(&image);
  return true;
}

// Box-filters (down) or repeats (up) the image to size × size.
IconImage Scaled(const IconImage& src, int size) {
  IconImage out;
  out.width = out.height = size;
  out.pixels.resize(std::size_t(size) * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Each output pixel covers source columns [x0, x1), widened to at least one. Going from 32
      // to 16, x = 3 averages columns 6 and 7. Going from 16 to 32, x = 3 gives x0 = 1 and x1 = 2,
      // so it repeats column 1.
      const int x0 = x * src.width / size, x1 = std::max(x0 + 1, (x + 1) * src.width / size);
      const int y0 = y * src.height / size, y1 = std::max(y0 + 1, (y + 1) * src.height / size);
      UInt32 a = 0, r = 0, g = 0, b = 0, n = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const UInt32 p = src.pixels[std::size_t(sy) * src.width + sx];
          const UInt32 pa = p >> 24;
          a += pa;
          // Colour sums are weighted by alpha so transparent pixels do not darken the edges. A
          // block that is fully transparent comes out as 0 in every channel.
          r += ((p >> 16) & 0xFF) * pa;
          g += ((p >> 8) & 0xFF) * pa;
          b += (p & 0xFF) * pa;
          ++n;
        }
      const UInt32 oa = a / n;
      const UInt32 orr = a ? r / a : 0, og = a ? g / a : 0, ob = a ? b / a : 0;
      out.pixels[std::size_t(y) * size + x] = (oa << 24) | (orr << 16) | (og << 8) | ob;
    }
  }
  return out;
}

}  // namespace

bool IconFromSuite(Handle suite, int size, IconImage& out) {
  const std::vector<Entry> entries = Entries(suite);
  const Entry* best = nullptr;
  for (const Entry& e : entries) {
    if (!best) {
      best = &e;
      continue;
    }
    // Prefers the narrowest entry at least `size` wide, and otherwise the widest. For size 16 with
    // widths 32, 16 and 64, it picks 16. With only 8 and 12, it picks 12.
    const bool bigEnough = e.width >= size, bestBigEnough = best->width >= size;
    if (bigEnough && (!bestBigEnough || e.width < best->width)) best = &e;
    else if (!bigEnough && !bestBigEnough && e.width > best->width) best = &e;
  }
  if (!best) return false;
  IconImage decoded;
  if (!Decode(*best, decoded)) return false;
  out = (decoded.width == size && decoded.height == size) ? decoded : Scaled(decoded, size);
  return true;
}

bool IconFromPNG(const void* bytes, std::size_t length, int size, IconImage& out) {
  if (!bytes || length == 0) return false;
  IconImage decoded;
  // The width and height fields are unused by Decode, which reads the real dimensions from the PNG
  // itself.
  const Entry entry{0, 0, static_cast<const unsigned char*>(bytes), length};
  if (!Decode(entry, decoded)) return false;
  out = (decoded.width == size && decoded.height == size) ? decoded : Scaled(decoded, size);
  return true;
}

}  // namespace toolbox::menus
