#include "graphs/GLFontGL.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "toolbox/agl/GlyphSource.h"

namespace {
constexpr GLsizei kListCount = 256;

// The glyphs a font's lists draw, kept beside them, so that a text can be drawn as one
// bitmap. The renderer gathers the small bitmaps of a text in a cache texture of 512 × 32
// pixels and then draws the whole cache, 16 384 fragments for a label of a few characters;
// a bitmap taller than that cache is drawn on its own, as a rectangle of its own size.
struct FontGlyphs {
  std::vector<toolbox::agl::Glyph> glyphs;
};

// By context and list base. Never destroyed: a pane that outlives the statics at exit still
// deletes its font.
std::map<std::pair<AGLContext, GLuint>, FontGlyphs>& Fonts() {
  static auto* fonts = new std::map<std::pair<AGLContext, GLuint>, FontGlyphs>;
  return *fonts;
}

// Taller than the renderer's bitmap cache, so that a text's bitmap is drawn by itself.
constexpr int kMinTextHeight = 33;
// The rounding of a bitmap's place from the raster position, as glBitmap computes it.
constexpr GLfloat kPlaceEpsilon = 0.0001f;

int PlaceOf(GLfloat raster, GLfloat origin) {
  return static_cast<int>(std::floor(raster + kPlaceEpsilon - origin));
}

// Draws the text's glyphs as one bitmap and advances the raster position glyph by glyph;
// false (having drawn nothing) when a place cannot be matched exactly.
bool DrawTextBitmap(const FontGlyphs& font, const unsigned char* text, std::size_t length) {
  // Feedback and selection record each bitmap; a list being compiled must keep the calls,
  // not a bitmap placed for the raster position of now.
  GLint mode = GL_RENDER, compiling = 0;
  glGetIntegerv(GL_RENDER_MODE, &mode);
  glGetIntegerv(GL_LIST_INDEX, &compiling);
  if (mode != GL_RENDER || compiling != 0) return false;
  GLint valid = GL_FALSE;
  glGetIntegerv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
  if (valid == GL_FALSE) return true;  // the lists would draw nothing and stay in place
  GLfloat raster[4];
  glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
  // Each glyph's corner, from the raster position summed in single precision as the lists
  // move it.
  struct Place {
    int x, y;
    const toolbox::agl::Glyph* glyph;
  };
  std::vector<Place> places;
  places.reserve(length);
  GLfloat x = raster[0];
  int left = 0, bottom = 0, right = 0, top = 0;
  for (std::size_t i = 0; i < length; ++i) {
    const toolbox::agl::Glyph& g = font.glyphs[text[i]];
    if (g.width > 0 && g.height > 0) {
      const Place p{PlaceOf(x, g.xorig), PlaceOf(raster[1], g.yorig), &g};
      if (places.empty()) {
        left = p.x;
        bottom = p.y;
        right = p.x + g.width;
        top = p.y + g.height;
      } else {
        left = std::min(left, p.x);
        bottom = std::min(bottom, p.y);
        right = std::max(right, p.x + g.width);
        top = std::max(top, p.y + g.height);
      }
      places.push_back(p);
    }
    x += g.advance;
  }
  if (!places.empty()) {
    const int width = right - left;
    const int height = std::max(top - bottom, kMinTextHeight);
    // The bitmap's origin, whole numbers, chosen so that glBitmap places it at (left, bottom);
    // checked with the same arithmetic.
    const GLfloat xorig = std::floor(raster[0] + kPlaceEpsilon) - static_cast<GLfloat>(left);
    const GLfloat yorig = std::floor(raster[1] + kPlaceEpsilon) - static_cast<GLfloat>(bottom);
    if (PlaceOf(raster[0], xorig) != left || PlaceOf(raster[1], yorig) != bottom) return false;
    const int rowBytes = (width + 7) / 8;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(rowBytes) * height, 0);
    for (const Place& p : places) {
      const toolbox::agl::Glyph& g = *p.glyph;
      const int glyphRowBytes = (g.width + 7) / 8;
      for (int row = 0; row < g.height; ++row) {
        std::uint8_t* out = bits.data() + static_cast<std::size_t>(p.y - bottom + row) * rowBytes;
        const std::uint8_t* in = g.bits.data() + static_cast<std::size_t>(row) * glyphRowBytes;
        for (int column = 0; column < g.width; ++column) {
          if (!(in[column / 8] & (0x80 >> (column % 8)))) continue;
          const int at = p.x - left + column;
          out[at / 8] |= static_cast<std::uint8_t>(0x80 >> (at % 8));
        }
      }
    }
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    toolbox::agl::UnpackGlyphBitmaps();
    glBitmap(width, height, xorig, yorig, 0, 0, bits.data());
    glPopClientAttrib();
  }
  // A bitmap of no size draws nothing and moves the raster position. One move gives the
  // position the glyphs' moves give one by one when the single-precision sum allows it (it
  // is checked with the same addition); else they are made one by one.
  const GLfloat move = x - raster[0];
  if (raster[0] + move == x) {
    glBitmap(0, 0, 0, 0, move, 0, nullptr);
  } else {
    for (std::size_t i = 0; i < length; ++i)
      glBitmap(0, 0, 0, 0, font.glyphs[text[i]].advance, 0, nullptr);
  }
  return true;
}

}  // namespace

unsigned long BuildFontGL(AGLContext context, short fontID, Style face, short size) {
  if (!context) return 0;
  AGLContext previous = aglGetCurrentContext();
  if (previous != context && !aglSetCurrentContext(context)) return 0;
  GLuint base = glGenLists(kListCount);
  if (base != 0) {
    Fonts().erase({context, base});  // of a context that went without deleting its font
    if (aglUseFont(context, fontID, face, size, 0, kListCount, static_cast<GLint>(base))) {
      glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
      const toolbox::agl::GlyphSource source(fontID, face, size);
      if (source.Valid()) {
        FontGlyphs font;
        font.glyphs.reserve(kListCount);
        for (int c = 0; c < kListCount; ++c)
          font.glyphs.push_back(source.GlyphOf(static_cast<std::uint8_t>(c)));
        Fonts()[{context, base}] = std::move(font);
      }
    } else {
      glDeleteLists(base, kListCount);
      base = 0;
    }
  }
  if (previous != context) aglSetCurrentContext(previous);
  return base;
}

void DrawCStringGL(const char* text, long base) {
  if (!text || base == 0) return;
  const auto font = Fonts().find({aglGetCurrentContext(), static_cast<GLuint>(base)});
  if (font != Fonts().end() && glIsList(static_cast<GLuint>(base)) &&
      DrawTextBitmap(font->second, reinterpret_cast<const unsigned char*>(text),
                     std::strlen(text)))
    return;
  // One call for the whole text: the renderer then draws the glyphs of a font's lists as
  // one batch from a texture of them, not one bitmap draw a character.
  GLint savedBase = 0;
  glGetIntegerv(GL_LIST_BASE, &savedBase);
  glListBase(static_cast<GLuint>(base));
  glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_UNSIGNED_BYTE, text);
  glListBase(static_cast<GLuint>(savedBase));
}

void DeleteFontGL(long base) {
  if (base == 0) return;
  Fonts().erase({aglGetCurrentContext(), static_cast<GLuint>(base)});
  glDeleteLists(static_cast<GLuint>(base), kListCount);
}
