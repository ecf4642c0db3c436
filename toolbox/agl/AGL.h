// The AGL calls of the program's 3D panes over OSMesa: off-screen RGBA contexts that render
// straight into a caller's 32-bit pixel buffer, and bitmap-font display lists.
//
// Buffers hold native 32-bit words 0xAARRGGBB, row 0 at the top of the picture (the layout
// of a 32-bit offscreen graphics world); rows are rowBytes apart (a multiple of 4, at least
// width × 4). OSMesa keeps its own colour buffer and copies it into the caller's pixels when
// the context's commands are finished: at glFinish, glFlush, aglSwapBuffers, and whenever
// another context (or none) is made current or the buffer is changed. Read the pixels after
// one of these.
//
// Every context has a 24-bit depth buffer (also when the attribute list asks for none or
// less) and an 8-bit stencil buffer when one is asked for. Each context keeps its own
// state, display lists and buffer; aglSetCurrentContext switches between them.
//
// Linkage: libOSMesa exports the whole OpenGL API itself. It is opened by the first
// aglCreateContext, not at the program's start (see GLLibraries.h); when it cannot be,
// aglCreateContext fails with AGL_BAD_LIBRARY and aglErrorString tells why. The gl*
// symbols of the program and of libglut must resolve to libOSMesa, not to libGL (which
// libglut brings in for GLX): libOSMesa is opened first, into the global scope. The first
// context made current checks this and fails with AGL_BAD_MODULE when OpenGL calls do not
// reach OSMesa.
//
// No GLX context may exist in the same process: Mesa's GLX driver and OSMesa share one
// current-context slot (libglapi), and Mesa crashes once both have made a context current.
// A host window shown through SDL therefore uses SDL's software renderer with framebuffer
// acceleration off (SDL_HINT_RENDER_DRIVER "software", SDL_HINT_FRAMEBUFFER_ACCELERATION "0").
//
// Failures return NULL or GL_FALSE and leave an error for aglGetError.
#pragma once

#include <GL/gl.h>

namespace toolbox::agl {
struct PixelFormat;
struct Context;
}  // namespace toolbox::agl

using AGLPixelFormat = toolbox::agl::PixelFormat*;
using AGLContext = toolbox::agl::Context*;
using AGLDevice = const void*;  // screens do not take part in off-screen rendering
using AGLDrawable = void*;      // a window port; only NULL (detach) is accepted

// Attributes of aglChoosePixelFormat, a list ended by AGL_NONE. Those marked (n) are
// followed by a value.
inline constexpr GLint AGL_NONE = 0;
inline constexpr GLint AGL_RGBA = 1;             // required: there are no colour-index formats
inline constexpr GLint AGL_OFFSCREEN = 2;        // required: only off-screen formats exist
inline constexpr GLint AGL_PIXEL_SIZE = 3;       // (n) at most 32; the buffer is 32 bits a pixel
inline constexpr GLint AGL_RED_SIZE = 4;         // (n) at most 8
inline constexpr GLint AGL_GREEN_SIZE = 5;       // (n) at most 8
inline constexpr GLint AGL_BLUE_SIZE = 6;        // (n) at most 8
inline constexpr GLint AGL_ALPHA_SIZE = 7;       // (n) at most 8
inline constexpr GLint AGL_DEPTH_SIZE = 8;       // (n) at most 32; 24 bits are given
inline constexpr GLint AGL_STENCIL_SIZE = 9;     // (n) at most 8; any non-zero value gives 8
inline constexpr GLint AGL_CLOSEST_POLICY = 10;  // sizes are matched as closely as possible
inline constexpr GLint AGL_MINIMUM_POLICY = 11;
inline constexpr GLint AGL_MAXIMUM_POLICY = 12;
inline constexpr GLint AGL_NO_RECOVERY = 13;
inline constexpr GLint AGL_ACCELERATED = 14;     // refused: rendering is in software

// Error codes of aglGetError.
inline constexpr GLenum AGL_NO_ERROR = 0;
inline constexpr GLenum AGL_BAD_ATTRIBUTE = 10000;  // unknown or unsatisfiable attribute
inline constexpr GLenum AGL_BAD_PIXELFMT = 10001;   // not a pixel format, or no format matches
inline constexpr GLenum AGL_BAD_CONTEXT = 10002;    // not a live context
inline constexpr GLenum AGL_BAD_DRAWABLE = 10003;   // a window drawable was given
inline constexpr GLenum AGL_BAD_VALUE = 10004;      // a size, count or list base out of range
inline constexpr GLenum AGL_BAD_POINTER = 10005;    // a NULL buffer or list
inline constexpr GLenum AGL_BAD_OFFSCREEN = 10006;  // OSMesa refused the buffer
inline constexpr GLenum AGL_BAD_ALLOC = 10007;      // OSMesa could not make a context
inline constexpr GLenum AGL_BAD_MODULE = 10008;     // OpenGL calls do not reach OSMesa
inline constexpr GLenum AGL_BAD_FONT = 10009;       // no font file for the font number
inline constexpr GLenum AGL_BAD_LIBRARY = 10010;    // libOSMesa cannot be loaded

AGLPixelFormat aglChoosePixelFormat(const AGLDevice* gdevs, GLint ndev, const GLint* attribs);
void aglDestroyPixelFormat(AGLPixelFormat pix);

// share: a context whose display lists and textures the new one shares, or NULL.
AGLContext aglCreateContext(AGLPixelFormat pix, AGLContext share);
// The context stops being current first, if it is.
GLboolean aglDestroyContext(AGLContext ctx);

// Attaches the caller's buffer; the context renders into it from then on. The buffer must
// outlive the attachment (until another aglSetOffScreen, aglSetDrawable(ctx, NULL) or
// aglDestroyContext).
GLboolean aglSetOffScreen(AGLContext ctx, GLsizei width, GLsizei height, GLsizei rowbytes,
                          GLvoid* baseaddr);
namespace toolbox::agl {
// The largest width and height aglSetOffScreen takes (the renderer's limit).
GLsizei MaxOffScreenSide();
}  // namespace toolbox::agl
// NULL detaches the buffer (the context stays current if it was, drawing nowhere); a window
// drawable is refused with AGL_BAD_DRAWABLE.
GLboolean aglSetDrawable(AGLContext ctx, AGLDrawable draw);

// Makes ctx current (NULL: none). A context without a buffer can be current; it draws
// nowhere but keeps its state and display lists. Making the current context current again,
// with the buffer it is bound to, does nothing: its commands are not finished by it.
GLboolean aglSetCurrentContext(AGLContext ctx);
AGLContext aglGetCurrentContext();

// The drawable may have moved or changed: binds the context's buffer again if it is current.
GLboolean aglUpdateContext(AGLContext ctx);

// Single-buffered: finishes the context's commands so that its buffer holds the picture.
void aglSwapBuffers(AGLContext ctx);

// Fills count display lists from base with the glyphs of characters first … first+count−1
// (Mac Roman codes) of a toolbox font number, face (style bits, bold 1, italic 2, …) and
// size in pixels (0: 12). Each list draws its glyph with glBitmap at the raster position
// and advances the raster position by the glyph's advance width. The lists belong to ctx
// (and the contexts sharing with it); the current context is left as it was. The pixel
// store's unpack state is saved and restored.
GLboolean aglUseFont(AGLContext ctx, GLint fontID, unsigned char face, GLint size, GLint first,
                     GLint count, GLint base);

// The last error, then AGL_NO_ERROR until the next failure.
GLenum aglGetError();
// The text of an error code; AGL_BAD_LIBRARY's names the library and the loader's reason.
const GLubyte* aglErrorString(GLenum code);
