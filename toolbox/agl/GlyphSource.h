// Where aglUseFont gets its glyph bitmaps from: the toolbox's font engine, one bit a pixel,
// rows bottom to top and packed, as glBitmap takes them with an unpack alignment of 1.
#pragma once

#include <cstdint>
#include <vector>

namespace toolbox::fonts {
class FontInstance;
}

namespace toolbox::agl {

struct Glyph {
  int width = 0;
  int height = 0;
  float xorig = 0;  // raster position inside the bitmap, from its bottom-left corner
  float yorig = 0;
  float advance = 0;
  std::vector<std::uint8_t> bits;
};

class GlyphSource {
 public:
  // A toolbox font number (unknown numbers draw as the system font), style bits and pixel
  // size (0: the default size).
  GlyphSource(std::int16_t fontNumber, std::uint8_t style, int size);
  bool Valid() const { return font_ != nullptr; }
  Glyph GlyphOf(std::uint8_t macRomanCode) const;

 private:
  toolbox::fonts::FontInstance* font_;
};

// Sets the current context's pixel unpacking to read glyph bitmaps as they are kept: rows
// packed to the byte, no row length or skips, bits from the high end. The caller saves and
// restores the client pixel-store state around it.
void UnpackGlyphBitmaps();

}  // namespace toolbox::agl
