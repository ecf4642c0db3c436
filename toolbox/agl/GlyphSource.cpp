#include "toolbox/agl/GlyphSource.h"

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
  g.bits = std::move(b.bits);
  return g;
}

}  // namespace toolbox::agl
