// The font instances of the program: one per font number, style and size, opened through
// fontconfig and FreeType on first use and kept until the program ends.
#pragma once

#include <cstdint>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "toolbox/fonts/FontInstance.h"

namespace toolbox::fonts {

// The size a text size of 0 (or less) stands for.
inline constexpr int kDefaultTextSize = 12;

// The program's FreeType library, made on first use.
FT_Library FreeTypeLibrary();

// Where fontconfig finds a family in a style, and what the file lacks of the style.
struct FontFile {
  std::string path;
  int index = 0;
  bool emboldenOutlines = false;
  bool slantOutlines = false;
};
// Nothing found (not even a fallback) gives an empty path.
FontFile ResolveFontFile(const std::string& family, bool bold, bool italic);

// The instance of a font number at a style and size; nullptr when no font file can be
// opened at all. Unknown numbers draw in the system font.
FontInstance* FontFor(std::int16_t fontNumber, StyleBits style, int size);

// An installed font that has a glyph for the character, at the style and size, found by
// fontconfig for characters the toolbox's own fonts lack (the ideographs of a file name);
// nullptr when no installed font has one.
FontInstance* FallbackFontFor(char32_t character, StyleBits style, int size);

// One Mac Roman character of a font number, style and size as a glBitmap bitmap (see
// GlyphBitmap), for the bitmap-font display lists of OpenGL panes. False when no font can
// be opened.
bool GlyphBitmapFor(std::int16_t fontNumber, StyleBits style, int size, std::uint8_t character,
                    bool oneBit, GlyphBitmap& out);

}  // namespace toolbox::fonts
