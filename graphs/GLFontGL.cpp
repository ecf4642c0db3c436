#include "graphs/GLFontGL.h"

#include <GL/gl.h>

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
  for (const char* c = text; *c; ++c)
    glCallList(static_cast<GLuint>(base) + static_cast<unsigned char>(*c));
}

void DeleteFontGL(long base) {
  if (base != 0) glDeleteLists(static_cast<GLuint>(base), kListCount);
}
