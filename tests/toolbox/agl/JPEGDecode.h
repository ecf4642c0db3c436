// Decodes a JPEG file back to RGB bytes for the tests that write them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>  // needs size_t and FILE declared first

namespace toolbox::agl::test {

struct Decoded {
  int width = 0, height = 0, components = 0;
  std::vector<std::uint8_t> rgb;
};

inline Decoded Decode(const std::string& path) {
  Decoded d;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return d;
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  jpeg_start_decompress(&info);
  d.width = int(info.output_width);
  d.height = int(info.output_height);
  d.components = info.output_components;
  d.rgb.resize(std::size_t(d.width) * d.height * d.components);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = &d.rgb[std::size_t(info.output_scanline) * d.width * d.components];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(file);
  return d;
}

}  // namespace toolbox::agl::test
