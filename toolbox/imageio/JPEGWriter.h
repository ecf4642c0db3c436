// JPEG files of 32-bit pixel buffers, through libjpeg: the encoder behind the program's
// export of a 3D rendering as a JPEG file.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "toolbox/quickdraw/QDTypes.h"

namespace toolbox::imageio {

// A 32-bit buffer as offscreen graphics worlds hold it: native words 0xAARRGGBB, row 0 at
// the top, rows rowBytes apart. Alpha is ignored.
struct PixelBufferView {
  const void* base = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t rowBytes = 0;
};

// The quality when a caller has no opinion.
inline constexpr int kDefaultJPEGQuality = 90;

// Writes the buffer as a baseline RGB JPEG file at a quality of 1 to 100, replacing any file
// of that name. On failure returns false and says why in *error (when given); a file that
// could be opened may then be left incomplete.
bool WriteJPEG(const std::string& path, const PixelBufferView& image, int quality,
               std::string* error = nullptr);

// The same into a stream the caller opened and closes (a file made with care for where and
// how it was created); the stream is flushed, not closed.
bool WriteJPEG(std::FILE* file, const PixelBufferView& image, int quality,
               std::string* error = nullptr);

// The pixels of a 32-bit offscreen world, its whole bounds.
bool WriteJPEG(const std::string& path, GWorldPtr world, int quality,
               std::string* error = nullptr);
bool WriteJPEG(std::FILE* file, GWorldPtr world, int quality, std::string* error = nullptr);

// A picture drawn at its frame size on white, then written as JPEG: what a graphics importer
// of pictures exports as a JPEG file.
bool WritePictureToJPEG(PicHandle picture, const std::string& path, int quality,
                        std::string* error = nullptr);

}  // namespace toolbox::imageio
