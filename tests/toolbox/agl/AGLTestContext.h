// A context of the 3D panes' kind attached to its own buffer, released at the end of a test.
#pragma once

#include <memory>

#include "tests/toolbox/agl/OffscreenBuffer.h"
#include "toolbox/agl/AGL.h"

namespace toolbox::agl::test {

// The attribute list of the program's 3D panes.
inline constexpr GLint kPaneAttributes[] = {AGL_RGBA, AGL_OFFSCREEN, AGL_CLOSEST_POLICY,
                                            AGL_PIXEL_SIZE, 32, AGL_NONE};

inline AGLContext MakeContext(const GLint* attributes = kPaneAttributes) {
  AGLPixelFormat pix = aglChoosePixelFormat(nullptr, 0, attributes);
  if (!pix) return nullptr;
  AGLContext ctx = aglCreateContext(pix, nullptr);
  aglDestroyPixelFormat(pix);
  return ctx;
}

struct ContextDeleter {
  void operator()(toolbox::agl::Context* ctx) const { aglDestroyContext(ctx); }
};
using ContextOwner = std::unique_ptr<toolbox::agl::Context, ContextDeleter>;

// A context drawing into its buffer, made current, with pixel coordinates: x from the left,
// y from the bottom (OpenGL's), z from −1 (far) to 1 (near).
class PaneContext {
 public:
  PaneContext(int width, int height, int padWords = 0)
      : buffer(width, height, padWords), context(MakeContext()) {
    if (!context) return;
    attached = aglSetOffScreen(context.get(), width, height, buffer.RowBytes(), buffer.Base()) &&
               aglSetCurrentContext(context.get());
    if (!attached) return;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  bool Ready() const { return attached; }
  AGLContext Get() const { return context.get(); }
  void MakeCurrent() { aglSetCurrentContext(context.get()); }

  OffscreenBuffer buffer;
  ContextOwner context;
  bool attached = false;
};

}  // namespace toolbox::agl::test
