// What AGL.cpp and AGLFont.cpp share: the records behind AGLPixelFormat and AGLContext, the
// error slot and the binding of a context to OSMesa.
#pragma once

#include <GL/osmesa.h>

#include <cstdint>

#include "toolbox/agl/AGL.h"

namespace toolbox::agl {

struct PixelFormat {
  GLint depthBits = 24;
  GLint stencilBits = 0;
};

struct Context {
  OSMesaContext mesa = nullptr;
  GLint depthBits = 24;
  GLint stencilBits = 0;
  // The caller's buffer, or none: then the context is bound to `scratch`, one pixel of its
  // own, so that it can still be current and build display lists.
  void* base = nullptr;
  GLsizei width = 0;
  GLsizei height = 0;
  GLsizei rowBytes = 0;
  std::uint32_t scratch = 0;
  // What the last Bind of this context gave OSMesa. While the context stays current and its
  // attachment still matches, making it current again has nothing to do.
  const void* boundPixels = nullptr;
  GLsizei boundWidth = 0;
  GLsizei boundHeight = 0;
  GLsizei boundRowBytes = 0;
  // The OSMesa context's state as it came new is saved on its attribute stacks (pushed at
  // its first binding), so that a destroyed context can be handed to the next one made.
  bool defaultsSaved = false;
  // Taken from the spares: its first binding sets the viewport and scissor box to what it
  // is bound to, as a new context's first binding does.
  bool recycled = false;
  // Shares its lists with another context, or is shared: never handed on.
  bool shared = false;
};

// Records the error for aglGetError and returns false, so that callers can `return Fail(...)`.
bool Fail(GLenum code);

// Whether ctx is a context made by aglCreateContext and not yet destroyed.
bool IsLiveContext(const Context* ctx);

}  // namespace toolbox::agl
