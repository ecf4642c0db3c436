#include "graphs/GLFontGL.h"

#include <GL/gl.h>

#include <cstring>

namespace {
constexpr GLsizei kListCount = 256;
}

unsigned long BuildFontGL(AGLContext context, short fontID, Style face, short size) {
  if (!context) return 0;
  AGLContext previous = aglGetCurrentContext();
  if (previous != context && !aglSetCurrentContext(context)) return 0;
  GLuint base = glGenLists(kListCount);
  if (base != 0) {
    if (aglUseFont(context, fontID, face, size, 0, kListCount, static_cast<GLint>(base))) {
      glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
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
  // One call for the whole text: the renderer then draws the glyphs of a font's lists as
  // one batch from a texture of them, not one bitmap draw a character.
  GLint savedBase = 0;
  glGetIntegerv(GL_LIST_BASE, &savedBase);
  glListBase(static_cast<GLuint>(base));
  glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_UNSIGNED_BYTE, text);
  glListBase(static_cast<GLuint>(savedBase));
}

void DeleteFontGL(long base) {
  if (base != 0) glDeleteLists(static_cast<GLuint>(base), kListCount);
}
