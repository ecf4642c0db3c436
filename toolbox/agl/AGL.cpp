// Contexts are OSMesa contexts. OSMesa renders into a colour buffer of its own and copies it
// into the bound user buffer when the commands are finished, so every switch of current
// context or of buffer first finishes the context that was drawing.
#include "toolbox/agl/AGL.h"

#include <GL/osmesa.h>

#include <bit>
#include <string>
#include <unordered_set>
#include <vector>

#include "toolbox/agl/AGLContextState.h"
#include "toolbox/agl/GLLibraries.h"
#include "toolbox/agl/LeakSuppressions.h"

namespace toolbox::agl {
namespace {

// 0xAARRGGBB native words: bytes B, G, R, A on a little-endian machine.
constexpr GLenum kMesaFormat = std::endian::native == std::endian::little ? OSMESA_BGRA
                                                                            : OSMESA_ARGB;
// OSMesa accepts any size without complaint and fails later; llvmpipe's limit.
constexpr GLsizei kMaxBufferSide = 16384;

// A destroyed context's OSMesa context, its state back as it came new, kept for the next
// context made: Mesa compiles the code of each kind of drawing (lit faces, smooth lines,
// bitmaps) once a context, which is most of what a new pane's first frame costs.
struct Spare {
  OSMesaContext mesa;
  GLint depthBits, stencilBits;
};
constexpr std::size_t kMaxSpares = 2;
constexpr GLuint kMaxListSweep = 1u << 16;

struct State {
  std::vector<Spare> spares;
  std::unordered_set<const PixelFormat*> formats;
  std::unordered_set<const Context*> contexts;
  Context* current = nullptr;
  GLenum error = AGL_NO_ERROR;
  bool linkageChecked = false;
  // libOSMesa is open: the first context opened it.
  bool mesaLoaded = false;
};

State& TheState() {
  static State state;
  return state;
}

// Binds ctx to its buffer (or its scratch pixel) with row 0 at the top of the picture.
bool Bind(Context* ctx) {
  const bool attached = ctx->base != nullptr;
  void* pixels = attached ? ctx->base : &ctx->scratch;
  const GLsizei w = attached ? ctx->width : 1;
  const GLsizei h = attached ? ctx->height : 1;
  if (!OSMesaMakeCurrent(ctx->mesa, pixels, GL_UNSIGNED_BYTE, w, h)) return Fail(AGL_BAD_OFFSCREEN);
  OSMesaPixelStore(OSMESA_ROW_LENGTH, attached ? ctx->rowBytes / 4 : 1);
  OSMesaPixelStore(OSMESA_Y_UP, 0);
  ctx->boundPixels = pixels;
  ctx->boundWidth = w;
  ctx->boundHeight = h;
  ctx->boundRowBytes = ctx->rowBytes;
  if (!ctx->defaultsSaved) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    ctx->defaultsSaved = true;
  }
  if (ctx->recycled) {
    glViewport(0, 0, w, h);
    glScissor(0, 0, w, h);
    ctx->recycled = false;
  }
  State& s = TheState();
  if (!s.linkageChecked) {
    // With libGL ahead of libOSMesa the gl* calls go to GLX, which has no current context
    // and answers nothing.
    if (glGetString(GL_RENDERER) == nullptr) {
      OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
      return Fail(AGL_BAD_MODULE);
    }
    s.linkageChecked = true;
  }
  return true;
}

// Nothing can be bound before libOSMesa is open, and opening it only to unbind would load it
// for nothing.
void Unbind() {
  if (TheState().mesaLoaded) OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
}

// Whether ctx is current and bound to the attachment it has now: binding it again would only
// finish its commands and hand OSMesa the same buffer.
bool BoundAsAttached(const Context* ctx) {
  if (TheState().current != ctx) return false;
  const bool attached = ctx->base != nullptr;
  return ctx->boundPixels == (attached ? ctx->base : &ctx->scratch) &&
         ctx->boundWidth == (attached ? ctx->width : 1) &&
         ctx->boundHeight == (attached ? ctx->height : 1) && ctx->boundRowBytes == ctx->rowBytes;
}

// Finishes the current context's commands, so that its buffer holds its picture.
void FinishCurrent() {
  if (TheState().current) glFinish();
}

// Puts ctx's OSMesa context back as it came new, bound to ctx's scratch pixel: the state
// saved at its first binding, the identity matrices, no error. False (the context is then
// to be destroyed) when its stacks hold more than the saved state or it is compiling a list.
bool ResetToNew(Context* ctx) {
  if (!ctx->defaultsSaved || ctx->shared) return false;
  if (!OSMesaMakeCurrent(ctx->mesa, &ctx->scratch, GL_UNSIGNED_BYTE, 1, 1)) return false;
  GLint attribs = 0, clientAttribs = 0, list = 0, mode = 0;
  glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &attribs);
  glGetIntegerv(GL_CLIENT_ATTRIB_STACK_DEPTH, &clientAttribs);
  glGetIntegerv(GL_LIST_INDEX, &list);
  glGetIntegerv(GL_RENDER_MODE, &mode);
  if (attribs != 1 || clientAttribs != 1 || list != 0 || mode != GL_RENDER) return false;
  // Lists go too, as a new context has none. Mesa hands out list names above the highest
  // one ever used, so every name lies below a block just asked for; a context that used
  // names too high to sweep in a moment is not handed on.
  const GLuint top = glGenLists(1);
  if (top == 0 || top > kMaxListSweep) return false;
  glDeleteLists(1, GLsizei(top));
  glPopClientAttrib();
  glPopAttrib();
  const struct {
    GLenum mode, depth;
  } stacks[] = {{GL_MODELVIEW, GL_MODELVIEW_STACK_DEPTH},
                {GL_PROJECTION, GL_PROJECTION_STACK_DEPTH},
                {GL_TEXTURE, GL_TEXTURE_STACK_DEPTH}};
  GLint matrixMode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
  for (const auto& stack : stacks) {
    glMatrixMode(stack.mode);
    GLint depth = 0;
    glGetIntegerv(stack.depth, &depth);
    for (; depth > 1; --depth) glPopMatrix();
    glLoadIdentity();
  }
  glMatrixMode(GLenum(matrixMode));
  while (glGetError() != GL_NO_ERROR) {
  }
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  glFinish();
  return glGetError() == GL_NO_ERROR;
}

bool ReadSize(GLint value, GLint limit) { return value >= 0 && value <= limit; }

}  // namespace

bool Fail(GLenum code) {
  TheState().error = code;
  return false;
}

bool IsLiveContext(const Context* ctx) {
  return ctx && TheState().contexts.count(ctx) != 0;
}

}  // namespace toolbox::agl

using namespace toolbox::agl;

AGLPixelFormat aglChoosePixelFormat(const AGLDevice* gdevs, GLint ndev, const GLint* attribs) {
  if (ndev < 0 || (ndev > 0 && gdevs == nullptr)) {
    Fail(AGL_BAD_VALUE);
    return nullptr;
  }
  PixelFormat format;
  bool rgba = false, offscreen = false;
  for (const GLint* a = attribs; a && *a != AGL_NONE; ++a) {
    switch (*a) {
      case AGL_RGBA: rgba = true; break;
      case AGL_OFFSCREEN: offscreen = true; break;
      case AGL_CLOSEST_POLICY:
      case AGL_MINIMUM_POLICY:
      case AGL_MAXIMUM_POLICY:
      case AGL_NO_RECOVERY: break;
      case AGL_PIXEL_SIZE:
      case AGL_RED_SIZE:
      case AGL_GREEN_SIZE:
      case AGL_BLUE_SIZE:
      case AGL_ALPHA_SIZE:
      case AGL_DEPTH_SIZE:
      case AGL_STENCIL_SIZE: {
        const GLint name = *a;
        const GLint value = *++a;
        const GLint limit = name == AGL_PIXEL_SIZE || name == AGL_DEPTH_SIZE ? 32 : 8;
        if (!ReadSize(value, limit)) {
          Fail(AGL_BAD_ATTRIBUTE);
          return nullptr;
        }
        if (name == AGL_STENCIL_SIZE) format.stencilBits = value > 0 ? 8 : 0;
        break;
      }
      default:  // AGL_ACCELERATED and anything unknown
        Fail(AGL_BAD_ATTRIBUTE);
        return nullptr;
    }
  }
  if (!rgba || !offscreen) {
    Fail(AGL_BAD_PIXELFMT);
    return nullptr;
  }
  auto* pix = new PixelFormat(format);
  TheState().formats.insert(pix);
  return pix;
}

void aglDestroyPixelFormat(AGLPixelFormat pix) {
  if (!TheState().formats.erase(pix)) {
    Fail(AGL_BAD_PIXELFMT);
    return;
  }
  delete pix;
}

AGLContext aglCreateContext(AGLPixelFormat pix, AGLContext share) {
  State& s = TheState();
  if (!s.formats.count(pix)) {
    Fail(AGL_BAD_PIXELFMT);
    return nullptr;
  }
  if (share && !IsLiveContext(share)) {
    Fail(AGL_BAD_CONTEXT);
    return nullptr;
  }
  if (!s.mesaLoaded) {
    if (!LoadGLLibrary(GLLibrary::kOSMesa)) {
      Fail(AGL_BAD_LIBRARY);
      return nullptr;
    }
    s.mesaLoaded = true;
  }
  OSMesaContext mesa = nullptr;
  bool recycled = false;
  if (!share) {
    for (auto spare = s.spares.begin(); spare != s.spares.end(); ++spare)
      if (spare->depthBits == pix->depthBits && spare->stencilBits == pix->stencilBits) {
        mesa = spare->mesa;
        s.spares.erase(spare);
        recycled = true;
        break;
      }
  }
  if (!mesa)
    mesa = OSMesaCreateContextExt(kMesaFormat, pix->depthBits, pix->stencilBits, 0,
                                  share ? share->mesa : nullptr);
  if (!mesa) {
    Fail(AGL_BAD_ALLOC);
    return nullptr;
  }
  KeepLeakSuppressions();
  auto* ctx = new Context;
  ctx->mesa = mesa;
  ctx->defaultsSaved = recycled;
  ctx->recycled = recycled;
  if (share) {
    ctx->shared = true;
    share->shared = true;
  }
  ctx->depthBits = pix->depthBits;
  ctx->stencilBits = pix->stencilBits;
  s.contexts.insert(ctx);
  return ctx;
}

GLboolean aglDestroyContext(AGLContext ctx) {
  State& s = TheState();
  if (!IsLiveContext(ctx)) return Fail(AGL_BAD_CONTEXT);
  if (s.current == ctx) {
    FinishCurrent();
    Unbind();
    s.current = nullptr;
  }
  // Handed on when it can be put back as new; whatever was current is bound again after.
  bool kept = false;
  if (s.spares.size() < kMaxSpares) {
    FinishCurrent();
    kept = ResetToNew(ctx);
    Unbind();
    if (s.current && !Bind(s.current)) s.current = nullptr;
  }
  if (kept) s.spares.push_back(Spare{ctx->mesa, ctx->depthBits, ctx->stencilBits});
  else OSMesaDestroyContext(ctx->mesa);
  s.contexts.erase(ctx);
  delete ctx;
  return GL_TRUE;
}

GLsizei toolbox::agl::MaxOffScreenSide() { return toolbox::agl::kMaxBufferSide; }

GLboolean aglSetOffScreen(AGLContext ctx, GLsizei width, GLsizei height, GLsizei rowbytes,
                          GLvoid* baseaddr) {
  State& s = TheState();
  if (!IsLiveContext(ctx)) return Fail(AGL_BAD_CONTEXT);
  if (baseaddr == nullptr) return Fail(AGL_BAD_POINTER);
  if (width <= 0 || height <= 0 || width > kMaxBufferSide || height > kMaxBufferSide ||
      rowbytes % 4 != 0 || rowbytes / 4 < width)
    return Fail(AGL_BAD_VALUE);

  // Bind the new buffer once to learn whether OSMesa takes it, then go back to whatever was
  // current before.
  Context* previous = s.current;
  FinishCurrent();
  Context old = *ctx;
  ctx->base = baseaddr;
  ctx->width = width;
  ctx->height = height;
  ctx->rowBytes = rowbytes;
  if (!Bind(ctx)) {
    ctx->base = old.base;
    ctx->width = old.width;
    ctx->height = old.height;
    ctx->rowBytes = old.rowBytes;
    const GLenum error = s.error;
    if (previous && !Bind(previous)) s.current = nullptr;
    if (!previous) Unbind();
    return Fail(error);
  }
  if (previous != ctx) {
    if (!previous) {
      Unbind();
    } else if (!Bind(previous)) {
      s.current = nullptr;
    }
  }
  return GL_TRUE;
}

GLboolean aglSetDrawable(AGLContext ctx, AGLDrawable draw) {
  State& s = TheState();
  if (!IsLiveContext(ctx)) return Fail(AGL_BAD_CONTEXT);
  if (draw != nullptr) return Fail(AGL_BAD_DRAWABLE);
  if (s.current == ctx) FinishCurrent();
  ctx->base = nullptr;
  ctx->width = ctx->height = ctx->rowBytes = 0;
  // A current context must let go of the buffer now: the caller may free it next.
  if (s.current == ctx && !Bind(ctx)) {
    Unbind();
    s.current = nullptr;
    return GL_FALSE;
  }
  return GL_TRUE;
}

GLboolean aglSetCurrentContext(AGLContext ctx) {
  State& s = TheState();
  if (ctx && !IsLiveContext(ctx)) return Fail(AGL_BAD_CONTEXT);
  if (ctx && BoundAsAttached(ctx)) return GL_TRUE;  // already drawing where it should
  FinishCurrent();
  if (!ctx) {
    Unbind();
    s.current = nullptr;
    return GL_TRUE;
  }
  if (!Bind(ctx)) {
    Unbind();
    s.current = nullptr;
    return GL_FALSE;
  }
  s.current = ctx;
  return GL_TRUE;
}

AGLContext aglGetCurrentContext() { return TheState().current; }

GLboolean aglUpdateContext(AGLContext ctx) {
  State& s = TheState();
  if (!IsLiveContext(ctx)) return Fail(AGL_BAD_CONTEXT);
  if (s.current == ctx) return aglSetCurrentContext(ctx);
  return GL_TRUE;
}

void aglSwapBuffers(AGLContext ctx) {
  if (!IsLiveContext(ctx)) {
    Fail(AGL_BAD_CONTEXT);
    return;
  }
  if (TheState().current == ctx) glFinish();
}

GLenum aglGetError() {
  State& s = TheState();
  const GLenum error = s.error;
  s.error = AGL_NO_ERROR;
  return error;
}

const GLubyte* aglErrorString(GLenum code) {
  const char* text = "unknown error";
  switch (code) {
    case AGL_NO_ERROR: text = "no error"; break;
    case AGL_BAD_ATTRIBUTE: text = "invalid pixel format attribute"; break;
    case AGL_BAD_PIXELFMT: text = "invalid or unmatched pixel format"; break;
    case AGL_BAD_CONTEXT: text = "invalid context"; break;
    case AGL_BAD_DRAWABLE: text = "invalid drawable"; break;
    case AGL_BAD_VALUE: text = "numeric value out of range"; break;
    case AGL_BAD_POINTER: text = "invalid pointer"; break;
    case AGL_BAD_OFFSCREEN: text = "off-screen buffer refused"; break;
    case AGL_BAD_ALLOC: text = "cannot make a rendering context"; break;
    case AGL_BAD_MODULE: text = "OpenGL calls do not reach OSMesa (link order)"; break;
    case AGL_BAD_FONT: text = "font not available"; break;
    case AGL_BAD_LIBRARY: {
      static std::string library;
      library = "OSMesa not available (" + GLLibraryError(GLLibrary::kOSMesa) + ")";
      text = library.c_str();
      break;
    }
    default: break;
  }
  return reinterpret_cast<const GLubyte*>(text);
}
