// aglUseFont: one display list a character, each a glBitmap of the glyph rendered one bit a
// pixel by the toolbox's font engine, whose raster-position advance is the glyph's width.
#include <GL/gl.h>

#include <cstdint>

#include "toolbox/agl/AGL.h"
#include "toolbox/agl/AGLContextState.h"
#include "toolbox/agl/GlyphSource.h"

using namespace toolbox::agl;

GLboolean aglUseFont(AGLContext ctx, GLint fontID, unsigned char face, GLint size, GLint first,
                     GLint count, GLint base) {
  if (!IsLiveContext(ctx)) return Fail(AGL_BAD_CONTEXT);
  if (first < 0 || count < 0 || first > 256 || count > 256 - first || base <= 0 ||
      size < 0 || fontID < INT16_MIN || fontID > INT16_MAX)
    return Fail(AGL_BAD_VALUE);
  GlyphSource glyphs(static_cast<std::int16_t>(fontID), face, size);
  if (!glyphs.Valid()) return Fail(AGL_BAD_FONT);

  // The lists are compiled into ctx: make it current for the time being.
  AGLContext previous = aglGetCurrentContext();
  if (previous != ctx && !aglSetCurrentContext(ctx)) return GL_FALSE;

  while (glGetError() != GL_NO_ERROR) {
  }
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  UnpackGlyphBitmaps();
  for (GLint i = 0; i < count; ++i) {
    const Glyph g = glyphs.GlyphOf(static_cast<std::uint8_t>(first + i));
    glNewList(static_cast<GLuint>(base + i), GL_COMPILE);
    glBitmap(g.width, g.height, g.xorig, g.yorig, g.advance, 0.0f,
             g.bits.empty() ? nullptr : g.bits.data());
    glEndList();
  }
  glPopClientAttrib();
  const bool ok = glGetError() == GL_NO_ERROR;

  if (previous != ctx) aglSetCurrentContext(previous);
  return ok ? GL_TRUE : Fail(AGL_BAD_ALLOC);
}
