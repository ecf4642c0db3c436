// PNG reading and writing through libpng's simplified interface.
#include "toolbox/quickdraw/QDPng.h"

#include <png.h>

#include <cstring>
#include <list>

namespace toolbox::quickdraw {
namespace {

// Packs each 32-bit word into three bytes: bits 16 to 23 become red, 8 to 15 green and 0 to 7
// blue. The top byte is dropped. rowBytes may exceed width * 4, so each row is found from its own
// offset.
std::vector<std::uint8_t> ToRGB(const void* baseAddr, SInt32 rowBytes, int width, int height) {
  std::vector<std::uint8_t> rgb(std::size_t(width) * std::size_t(height) * 3);
  const auto* base = static_cast<const std::uint8_t*>(baseAddr);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(base + std::ptrdiff_t(y) * rowBytes);
    std::uint8_t* out = rgb.data() + std::size_t(y) * std::size_t(width) * 3;
    for (int x = 0; x < width; ++x) {
      *out++ = std::uint8_t(row[x] >> 16);
      *out++ = std::uint8_t(row[x] >> 8);
      *out++ = std::uint8_t(row[x]);
    }
  }
  return rgb;
}

bool Valid(const void* baseAddr, SInt32 rowBytes, int width, int height) {
  // Each row must hold at least width 4-byte pixels.
  return baseAddr && width > 0 && height > 0 && rowBytes >= width * 4;
}

// The last few small pictures decoded, by their exact bytes: a control or window background
// drawn from the same picture on every redraw (a progress bar from an idle timer) is
// decoded once.
struct DecodedImage {
  // The exact PNG bytes act as the cache key.
  std::vector<std::uint8_t> png;
  std::vector<std::uint32_t> pixels;
  int width, height;
};
// The list is kept in most-recently-used order. Past 16 entries, the oldest is dropped.
constexpr std::size_t kCachedImages = 16;
// With 4 bytes per pixel, this admits images of up to 65536 pixels.
constexpr std::size_t kCachedBytesMax = 256 * 1024;  // of one image's pixels

std::list<DecodedImage>& Decoded() {
  static std::list<DecodedImage> images;
  return images;
}

// DecodeUncached is declared ahead of DecodePNG so the definition can sit below it.
bool DecodeUncached(const void* bytes, std::size_t size, std::vector<std::uint32_t>& pixels,
                    int& width, int& height);

}  // namespace

bool WritePNG(const char* path, const void* baseAddr, SInt32 rowBytes, int width, int height) {
  if (!path || !Valid(baseAddr, rowBytes, width, height)) return false;
  const std::vector<std::uint8_t> rgb = ToRGB(baseAddr, rowBytes, width, height);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_RGB;
  // Stride 0 lets libpng derive the row length from the width and format, which matches ToRGB's
  // tightly packed rows.
  const int ok = png_image_write_to_file(&image, path, 0, rgb.data(), 0, nullptr);
  png_image_free(&image);
  return ok != 0;
}

bool WritePNG(const char* path, GWorldPtr world) {
  if (!world || !world->portPixMap) return false;
  const PixMap& pm = **world->portPixMap;
  return WritePNG(path, pm.baseAddr, pm.rowBytes, pm.bounds.right - pm.bounds.left,
                  pm.bounds.bottom - pm.bounds.top);
}

bool EncodePNG(const void* baseAddr, SInt32 rowBytes, int width, int height,
               std::vector<std::uint8_t>& out) {
  out.clear();
  if (!Valid(baseAddr, rowBytes, width, height)) return false;
  const std::vector<std::uint8_t> rgb = ToRGB(baseAddr, rowBytes, width, height);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // The first call passes a null buffer so libpng reports the encoded size. The second call writes
  // into a buffer of that size.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  out.resize(size);
  const int ok = png_image_write_to_memory(&image, out.data(), &size, 0, rgb.data(), 0, nullptr);
  png_image_free(&image);
  if (!ok) out.clear();
  out.resize(size);
  return ok != 0;
}

bool IsPNG(const void* bytes, std::size_t size) {
  return bytes && size >= 8 && png_sig_cmp(static_cast<png_const_bytep>(bytes), 0, 8) == 0;
}

bool DecodePNG(const void* bytes, std::size_t size, std::vector<std::uint32_t>& pixels,
               int& width, int& height) {
  auto& images = Decoded();
  for (auto it = images.begin(); it != images.end(); ++it) {
    // An entry matches only if it has the same length and identical bytes.
    if (it->png.size() != size || std::memcmp(it->png.data(), bytes, size) != 0) continue;
    // A hit moves the entry to the front, so frequently used images survive eviction.
    images.splice(images.begin(), images, it);
    pixels = it->pixels;
    width = it->width;
    height = it->height;
    return true;
  }
  if (!DecodeUncached(bytes, size, pixels, width, height)) return false;
  // Only small images are cached. A large decode is returned without being stored.
  if (pixels.size() * 4 <= kCachedBytesMax) {
    const auto* b = static_cast<const std::uint8_t*>(bytes);
    images.push_front({std::vector<std::uint8_t>(b, b + size), pixels, width, height});
    if (images.size() > kCachedImages) images.pop_back();
  }
  return true;
}

namespace {

bool DecodeUncached(const void* bytes, std::size_t size, std::vector<std::uint32_t>& pixels,
                    int& width, int& height) {
  pixels.clear();
  width = height = 0;
  // The 8-byte PNG signature is checked before libpng is asked to read anything.
  if (!IsPNG(bytes, size)) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes, size)) return false;
  // Images above 32767 a side are refused, so that sizes fit SInt16 rects.
  if (image.width == 0 || image.height == 0 || image.width > 32767 || image.height > 32767) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  png_color white{255, 255, 255};
  // Reading into plain RGB composites any transparency onto this white background, which is why
  // every decoded pixel is opaque.
  if (!png_image_finish_read(&image, &white, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  width = int(image.width);
  height = int(image.height);
  pixels.resize(std::size_t(width) * std::size_t(height));
  // Each pixel becomes 0xFF in the alpha byte with red, green and blue below it, the word layout
  // QDPng.h describes.
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = 0xFF000000u | (std::uint32_t(rgb[3 * i]) << 16) |
                (std::uint32_t(rgb[3 * i + 1]) << 8) | rgb[3 * i + 2];
  png_image_free(&image);
  return true;
}

}  // namespace

}  // namespace toolbox::quickdraw
