#include "toolbox/host/PNGFile.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace toolbox::host {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

// libpng reports errors by longjmp; its messages are kept for the caller.
void OnPNGError(png_structp png, png_const_charp message) {
  auto* text = static_cast<std::string*>(png_get_error_ptr(png));
  if (text) *text = message;
  png_longjmp(png, 1);
}
void OnPNGWarning(png_structp, png_const_charp) {}

struct Decoded {
  int width = 0;
  int height = 0;
  std::vector<std::vector<png_byte>> rows;
  std::vector<png_bytep> pointers;
};

// Reads the whole image as 8-bit RGBA rows, whatever the file holds.
void DecodeRows(png_structp png, png_infop info, Decoded* out) {
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  out->width = int(png_get_image_width(png, info));
  out->height = int(png_get_image_height(png, info));
  out->rows.assign(std::size_t(out->height), std::vector<png_byte>(png_get_rowbytes(png, info)));
  for (auto& r : out->rows) out->pointers.push_back(r.data());
  png_read_image(png, out->pointers.data());
  png_read_end(png, nullptr);
}

// Opens `path` for writing only when it is (or becomes) a regular file: the open never
// blocks (a FIFO without a reader fails at once, one with a reader is refused like a
// device), a terminal never becomes the controlling one, and the file is emptied only once
// it is known to be regular, so a link into a device is refused untouched.
std::FILE* OpenRegularFileForWriting(const std::string& path, std::string* why) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    *why = std::strerror(errno);
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    *why = "not a regular file";
    ::close(fd);
    return nullptr;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (::ftruncate(fd, 0) != 0 || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    *why = std::strerror(errno);
    ::close(fd);
    return nullptr;
  }
  std::FILE* f = ::fdopen(fd, "wb");
  if (!f) {
    *why = std::strerror(errno);
    ::close(fd);
  }
  return f;
}

}  // namespace

bool WritePNG(const std::string& path, const Framebuffer& image, std::string* error) {
  if (!image.IsValid()) {
    SetError(error, path + ": no image to write");
    return false;
  }
  std::string why;
  File file(OpenRegularFileForWriting(path, &why));
  if (!file) {
    SetError(error, path + ": " + why);
    return false;
  }
  std::string message;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, OnPNGError,
                                            OnPNGWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    SetError(error, path + ": out of memory");
    return false;
  }
  std::vector<png_byte> row(std::size_t(image.width) * 3);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    SetError(error, path + ": " + message);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    const UInt32* src = image.Row(y);
    for (int x = 0; x < image.width; ++x) {
      row[std::size_t(x) * 3 + 0] = png_byte(src[x] >> 16);
      row[std::size_t(x) * 3 + 1] = png_byte(src[x] >> 8);
      row[std::size_t(x) * 3 + 2] = png_byte(src[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  if (std::fflush(file.get()) != 0 || std::ferror(file.get())) {
    SetError(error, path + ": " + std::strerror(errno));
    return false;
  }
  return true;
}

std::optional<ScreenImage> ReadPNG(const std::string& path, std::string* error) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    SetError(error, path + ": " + std::strerror(errno));
    return std::nullopt;
  }
  std::string message;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, OnPNGError,
                                           OnPNGWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    SetError(error, path + ": out of memory");
    return std::nullopt;
  }
  // Everything with a destructor lives outside the frame that libpng may jump out of.
  Decoded decoded;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    SetError(error, path + ": " + message);
    return std::nullopt;
  }
  png_init_io(png, file.get());
  DecodeRows(png, info, &decoded);
  png_destroy_read_struct(&png, &info, nullptr);
  const int width = decoded.width, height = decoded.height;
  ScreenImage image(width, height, 0);
  const std::vector<std::vector<png_byte>>& rows = decoded.rows;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const png_byte* p = &rows[std::size_t(y)][std::size_t(x) * 4];
      image.At(x, y) = (UInt32(p[3]) << 24) | (UInt32(p[0]) << 16) | (UInt32(p[1]) << 8) | p[2];
    }
  return image;
}

}  // namespace toolbox::host
