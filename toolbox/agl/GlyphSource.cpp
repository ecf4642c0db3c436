/*
 * Adapts the toolbox font engine to glBitmap: GlyphSource looks up its font instance once, GlyphOf
 * copies one rendered glyph's size, origin and advance into a Glyph, and UnpackGlyphBitmaps sets
 * the unpack state those bits are read with.
 */
#include "toolbox/agl/GlyphSource.h"

#include <GL/gl.h>

#include <utility>

#include "toolbox/fonts/FontCache.h"
#include "toolbox/fonts/FontInstance.h"

namespace toolbox::agl {

GlyphSource::GlyphSource(std::int16_t fontNumber, std::uint8_t style, int size)
    : font_(toolbox::fonts::FontFor(fontNumber, style, size)) {}

Glyph GlyphSource::GlyphOf(std::uint8_t macRomanCode) const {
  toolbox::fonts::GlyphBitmap b = font_->RenderGlyphBitmap(macRomanCode, true);
  Glyph g;
  g.width = b.width;
  g.height = b.height;
  g.xorig = b.xorig;
  g.yorig = b.yorig;
  g.advance = b.advance;
  // The bits are moved out of the local b, so they are not copied a second time.
  g.bits = std::move(b.bits);
  return g;
}

void UnpackGlyphBitmaps() {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
}

}  // namespace toolbox::agl
