// Screen images as PNG files (8-bit RGB; the screen is opaque, so alpha is not written).
#pragma once

#include <optional>
#include <string>

#include "toolbox/host/Framebuffer.h"

namespace toolbox::host {

// Writes `image` to a regular file, made when missing; on failure returns false and says
// why in `error`. A FIFO, a device, a folder (or a link to one) is refused at once, never
// waited on or written into.
bool WritePNG(const std::string& path, const Framebuffer& image, std::string* error = nullptr);

// Reads a PNG file of any colour type into opaque 0xFFRRGGBB pixels (alpha kept when the
// file has it), or nothing when it is not a readable PNG file.
std::optional<ScreenImage> ReadPNG(const std::string& path, std::string* error = nullptr);

}  // namespace toolbox::host
