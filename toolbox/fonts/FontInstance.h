// One font at one pixel size and style: its metrics, its advance widths and its glyphs,
// rendered on demand and kept. Text is Mac Roman bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace toolbox::fonts {

// Style bits of a text face, as QuickDraw numbers them.
using StyleBits = std::uint8_t;
inline constexpr StyleBits kStyleBold = 0x01;
inline constexpr StyleBits kStyleItalic = 0x02;
inline constexpr StyleBits kStyleUnderline = 0x04;
inline constexpr StyleBits kStyleOutline = 0x08;
inline constexpr StyleBits kStyleShadow = 0x10;
inline constexpr StyleBits kStyleCondense = 0x20;
inline constexpr StyleBits kStyleExtend = 0x40;

struct FontMetrics {
  int ascent = 0;   // pixels above the baseline
  int descent = 0;  // pixels below the baseline
  int leading = 0;  // extra pixels between lines
  int widMax = 0;   // widest advance
};

// An 8-bit coverage mask placed relative to a pen point on the baseline: its top-left pixel
// lies at (pen.h + left, pen.v + top). Rows are `width` bytes apart; 255 is full coverage.
struct CoverageMask {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  bool empty() const { return width <= 0 || height <= 0; }
  std::uint8_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

// One character as a bitmap for OpenGL's glBitmap: rows run bottom to top, rows are packed
// with no padding (GL_UNPACK_ALIGNMENT 1); one bit a pixel (most significant bit first) or
// one byte a pixel. xorig and yorig place the raster position inside the bitmap, measured
// from its bottom-left corner, as glBitmap takes them; advance moves the raster position.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int stride = 0;  // bytes a row
  float xorig = 0;
  float yorig = 0;
  float advance = 0;
  bool oneBit = true;
  std::vector<std::uint8_t> bits;
};

enum class RenderMode { kAntialiased, kMonochrome };

class FontInstance {
 public:
  // Opens the font file at a pixel size; a style the file lacks (bold, italic) is made from
  // the outlines. Throws std::runtime_error when the file cannot be opened.
  FontInstance(FT_Library library, const std::string& path, int faceIndex, int pixelSize,
               StyleBits style, bool emboldenOutlines, bool slantOutlines);
  ~FontInstance();
  FontInstance(const FontInstance&) = delete;
  FontInstance& operator=(const FontInstance&) = delete;

  // All the metrics; the widest advance is measured from every printable character the
  // first time it is asked for.
  const FontMetrics& Metrics();
  int Ascent() const { return metrics_.ascent; }
  int Descent() const { return metrics_.descent; }
  int Leading() const { return metrics_.leading; }
  int PixelSize() const { return pixelSize_; }
  StyleBits Style() const { return style_; }
  const std::string& FilePath() const { return path_; }
  int FaceIndex() const { return faceIndex_; }
  bool EmboldensOutlines() const { return embolden_; }
  bool SlantsOutlines() const { return slant_; }

  // The font's glyph index of a Mac Roman byte (0 when it has none).
  unsigned GlyphIndex(std::uint8_t c);

  // Advance of one character in whole pixels, condense and extend applied.
  int CharWidth(std::uint8_t c);
  int TextWidth(const std::uint8_t* text, std::size_t length);

  // The text drawn from a pen point at the origin, underline included.
  CoverageMask RenderText(const std::uint8_t* text, std::size_t length, RenderMode mode);

  GlyphBitmap RenderGlyphBitmap(std::uint8_t c, bool oneBit);

  // Unicode characters, for texts that are not Mac Roman (file names): whether the face has
  // a glyph for the character, its advance (condense and extend applied), and its coverage
  // placed from a pen point at the origin.
  bool HasCharacter(char32_t character);
  int CharacterWidth(char32_t character);
  const CoverageMask& CharacterMask(char32_t character, RenderMode mode);

 private:
  struct Glyph {
    bool loaded = false;
    int left = 0;     // bitmap offset from the pen point
    int top = 0;      // rows above the baseline of the bitmap's top row
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // width × height, 0..255
  };

  const Glyph& LoadGlyph(std::uint8_t c, RenderMode mode);
  int Advance(std::uint8_t c);  // whole pixels, before condense/extend
  bool RenderIntoSlot(std::uint8_t c, RenderMode mode);

  FT_Face face_ = nullptr;
  std::string path_;
  int faceIndex_ = 0;
  int pixelSize_ = 0;
  StyleBits style_ = 0;
  bool embolden_ = false;
  bool slant_ = false;
  FontMetrics metrics_;
  bool widestMeasured_ = false;
  std::array<Glyph, 256> antialiased_;
  std::array<Glyph, 256> monochrome_;
  std::array<int, 256> glyphIndex_;
  std::array<int, 256> advance_;  // -1 until measured
  std::unordered_map<char32_t, CoverageMask> characterMasks_[2];  // by RenderMode
  std::unordered_map<char32_t, int> characterAdvances_;
};

}  // namespace toolbox::fonts
