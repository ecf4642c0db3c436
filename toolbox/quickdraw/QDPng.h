// PNG files and bytes for pixel buffers (32-bit words 0xAARRGGBB, see QDTypes.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolbox/quickdraw/QDTypes.h"

namespace toolbox::quickdraw {

// Writes an opaque RGB image (alpha ignored). False on any failure.
bool WritePNG(const char* path, const void* baseAddr, SInt32 rowBytes, int width, int height);
bool WritePNG(const char* path, GWorldPtr world);
bool EncodePNG(const void* baseAddr, SInt32 rowBytes, int width, int height,
               std::vector<std::uint8_t>& out);
// Decodes into words 0xAARRGGBB composited on white (opaque). False when not a PNG image.
bool DecodePNG(const void* bytes, std::size_t size, std::vector<std::uint32_t>& pixels,
               int& width, int& height);
bool IsPNG(const void* bytes, std::size_t size);

}  // namespace toolbox::quickdraw
