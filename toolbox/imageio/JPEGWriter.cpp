// libjpeg reports errors through a handler that must not return; it jumps back here.
#include "toolbox/imageio/JPEGWriter.h"

#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace toolbox::imageio {
namespace {

// libjpeg keeps a pointer to base only, so base must stay the first member: OnError casts that
// pointer back to the whole ErrorManager to reach escape and message.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf escape;
  char message[JMSG_LENGTH_MAX];
};

// Called by libjpeg on any fatal error. It formats the message into the buffer first, because
// after the jump Encode's setjmp branch reports it through Refuse.
void OnError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->message);
  std::longjmp(manager->escape, 1);
}

// Warnings and trace messages are dropped; only fatal errors reach the caller.
void OnMessage(j_common_ptr, int) {}

// Always returns false so callers can write `return Refuse(...)`; a null error just skips the
// message.
bool Refuse(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

// Everything with a destructor lives outside the function that calls setjmp.
struct Encoding {
  jpeg_compress_struct info;
  ErrorManager errors;
  std::FILE* file = nullptr;
  std::vector<JSAMPLE> row;
};

// Any fatal libjpeg error in the calls below lands back at the setjmp with a nonzero value; that
// branch destroys the compressor and returns the formatted message.
bool Encode(Encoding& e, const PixelBufferView& image, int quality, std::string* error) {
  if (setjmp(e.errors.escape) != 0) {
    jpeg_destroy_compress(&e.info);
    return Refuse(error, e.errors.message);
  }
  jpeg_create_compress(&e.info);
  jpeg_stdio_dest(&e.info, e.file);
  e.info.image_width = static_cast<JDIMENSION>(image.width);
  e.info.image_height = static_cast<JDIMENSION>(image.height);
  // Three components per pixel: alpha is dropped, so each row buffer holds width × 3 samples, as
  // EncodeTo sized it.
  e.info.input_components = 3;
  e.info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&e.info);
  // TRUE limits the quantization tables to baseline-compatible values.
  jpeg_set_quality(&e.info, quality, TRUE);
  jpeg_start_compress(&e.info, TRUE);
  const auto* base = static_cast<const std::uint8_t*>(image.base);
  // Each jpeg_write_scanlines call below advances next_scanline by one row.
  while (e.info.next_scanline < e.info.image_height) {
    // The offset is computed in ptrdiff_t so scanline × rowBytes cannot overflow int on tall
    // images.
    const std::uint8_t* src = base + std::ptrdiff_t(e.info.next_scanline) * image.rowBytes;
    for (int x = 0; x < image.width; ++x) {
      std::uint32_t word;
      // memcpy reads the native word without relying on alignment, and the shifts pick bytes by
      // value, not by memory order: 0xFF112233 gives R 0x11, G 0x22, B 0x33.
      std::memcpy(&word, src + std::size_t(x) * 4, 4);
      e.row[std::size_t(x) * 3 + 0] = JSAMPLE((word >> 16) & 0xFF);
      e.row[std::size_t(x) * 3 + 1] = JSAMPLE((word >> 8) & 0xFF);
      e.row[std::size_t(x) * 3 + 2] = JSAMPLE(word & 0xFF);
    }
    JSAMPROW rows[1] = {e.row.data()};
    jpeg_write_scanlines(&e.info, rows, 1);
  }
  jpeg_finish_compress(&e.info);
  jpeg_destroy_compress(&e.info);
  return true;
}

bool CheckImage(const PixelBufferView& image, int quality, std::string* error) {
  if (image.base == nullptr) return Refuse(error, "no pixels");
  // JPEG sizes are 16-bit.
  if (image.width <= 0 || image.height <= 0 || image.width > 65500 || image.height > 65500)
    return Refuse(error, "image size out of range");
  // Four bytes per pixel: width 100 needs rowBytes of at least 400, and a negative rowBytes is
  // refused.
  if (image.rowBytes < std::ptrdiff_t(image.width) * 4) return Refuse(error, "rows too short");
  if (quality < 1 || quality > 100) return Refuse(error, "quality out of range");
  return true;
}

bool EncodeTo(std::FILE* file, const PixelBufferView& image, int quality, std::string* error) {
  Encoding e;
  // Zeroed so the compressor has a known state before the error manager and jpeg_create_compress
  // fill it in.
  std::memset(&e.info, 0, sizeof e.info);
  e.info.err = jpeg_std_error(&e.errors.base);
  e.errors.base.error_exit = OnError;
  e.errors.base.emit_message = OnMessage;
  e.errors.message[0] = '\0';
  // The row buffer is sized here, outside the function that calls setjmp.
  e.row.resize(std::size_t(image.width) * 3);
  e.file = file;
  return Encode(e, image, quality, error);
}

}  // namespace

bool WriteJPEG(const std::string& path, const PixelBufferView& image, int quality,
               std::string* error) {
  if (!CheckImage(image, quality, error)) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return Refuse(error, std::strerror(errno));
  bool ok = EncodeTo(file, image, quality, error);
  // A close failure is reported only when encoding succeeded, so an earlier libjpeg message is not
  // overwritten.
  if (std::fclose(file) != 0 && ok) ok = Refuse(error, std::strerror(errno));
  return ok;
}

bool WriteJPEG(std::FILE* file, const PixelBufferView& image, int quality, std::string* error) {
  if (file == nullptr) return Refuse(error, "no file");
  if (!CheckImage(image, quality, error)) return false;
  bool ok = EncodeTo(file, image, quality, error);
  // The caller's stream is flushed and its error flag checked but left open; as above, an encoding
  // message takes precedence.
  if ((std::fflush(file) != 0 || std::ferror(file)) && ok) ok = Refuse(error, std::strerror(errno));
  return ok;
}

}  // namespace toolbox::imageio
