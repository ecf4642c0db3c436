// Off-screen contexts: what they draw lands in the caller's buffer, top row first, with a
// depth buffer, and several contexts on several buffers keep apart.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "tests/toolbox/agl/AGLTestContext.h"
#include "toolbox/agl/AGL.h"

namespace toolbox::agl::test {
namespace {

// RGB gives a pixel as 0xRRGGBB. At gives the whole pixel with alpha in the top byte, so cleared
// opaque blue reads 0xFF0000FF.
constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

class AGLContextTest : public ::testing::Test {
 protected:
  // Reading the error also resets it, so each test's checks see only errors raised by its own
  // calls.
  void SetUp() override { aglGetError(); }
  // No context stays current once the PaneContext objects that own them go away.
  void TearDown() override { aglSetCurrentContext(nullptr); }
};

// Draws an axis-aligned quad at depth z in a PaneContext's pixel coordinates. The far edges are
// exclusive, so FillRect(0, 27, 4, 30, 0) covers columns 0–3 and OpenGL rows 27–29.
void FillRect(float x0, float y0, float x1, float y1, float z) {
  glBegin(GL_QUADS);
  glVertex3f(x0, y0, z);
  glVertex3f(x1, y0, z);
  glVertex3f(x1, y1, z);
  glVertex3f(x0, y1, z);
  glEnd();
}

// The triangle's long edge runs from (40, 0) to (0, 30), so a pixel is red when its centre lies
// below y = 30 − 0.75x in OpenGL's coordinates.
TEST_F(AGLContextTest, ClearAndTriangleLandTopRowFirst) {
  PaneContext pane(40, 30);
  ASSERT_TRUE(pane.Ready()) << aglErrorString(aglGetError());
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // The lower-left half of the picture, in OpenGL's bottom-up coordinates.
  glColor3f(1, 0, 0);
  glBegin(GL_TRIANGLES);
  glVertex2f(0, 0);
  glVertex2f(40, 0);
  glVertex2f(0, 30);
  glEnd();
  // A 4 × 3 green block in OpenGL's top-left corner: rows 0 to 2 of the buffer.
  glColor3f(0, 1, 0);
  FillRect(0, 27, 4, 30, 0);
  glFinish();

  const OffscreenBuffer& b = pane.buffer;
  EXPECT_EQ(b.At(39, 29), 0xFF0000FFu);  // bottom right: cleared, full alpha
  EXPECT_EQ(b.RGB(1, 28), kRed);         // bottom left lies in the triangle
  EXPECT_EQ(b.RGB(38, 1), kBlue);        // top right does not
  // Buffer row 20 is OpenGL row 9, with its centre at 9.5. The edge at x 10.5 lies at about 22.1,
  // so the pixel is red. Buffer (30, 5) is OpenGL row 24 (centre 24.5), but the edge at x 30.5 is
  // near 7.1, so that pixel stays blue.
  EXPECT_EQ(b.RGB(10, 20), kRed);
  EXPECT_EQ(b.RGB(30, 5), kBlue);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(b.RGB(x, y), kGreen) << x << "," << y;
  // These two neighbours, just past the block's right and lower edges, show that the quad stops at
  // column 4 and buffer row 3.
  EXPECT_NE(b.RGB(4, 0), kGreen);
  EXPECT_NE(b.RGB(0, 3), kGreen);
}

TEST_F(AGLContextTest, PixelsReachTheBufferWhenAnotherContextBecomesCurrent) {
  PaneContext pane(8, 8);
  ASSERT_TRUE(pane.Ready());
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // There is no glFinish before this: the release of the current context must itself push the
  // pending clear into the buffer.
  ASSERT_TRUE(aglSetCurrentContext(nullptr));
  EXPECT_EQ(pane.buffer.RGB(3, 3), kGreen);
  EXPECT_EQ(aglGetCurrentContext(), nullptr);
}

TEST_F(AGLContextTest, SwapBuffersFinishesThePicture) {
  PaneContext pane(8, 8);
  ASSERT_TRUE(pane.Ready());
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // The swap is the only flush here before the buffer is read.
  aglSwapBuffers(pane.Get());
  EXPECT_EQ(pane.buffer.RGB(7, 7), kRed);
}

// One case requests no depth, one requests zero depth, and one requests a stencil of 1, which
// comes back as 8 bits. The depth is 24 in every case.
TEST_F(AGLContextTest, EveryContextHasA24BitDepthBuffer) {
  const GLint withoutDepth[] = {AGL_RGBA, AGL_OFFSCREEN, AGL_DEPTH_SIZE, 0, AGL_NONE};
  const GLint withStencil[] = {AGL_RGBA, AGL_OFFSCREEN, AGL_STENCIL_SIZE, 1, AGL_NONE};
  struct Case {
    const GLint* attributes;
    GLint stencil;
  } cases[] = {{kPaneAttributes, 0}, {withoutDepth, 0}, {withStencil, 8}};
  for (const Case& c : cases) {
    OffscreenBuffer buffer(4, 4);
    ContextOwner ctx(MakeContext(c.attributes));
    ASSERT_TRUE(ctx);
    ASSERT_TRUE(aglSetOffScreen(ctx.get(), 4, 4, buffer.RowBytes(), buffer.Base()));
    ASSERT_TRUE(aglSetCurrentContext(ctx.get()));
    // The stencil starts at −1, so a query that writes nothing fails against the expected value of
    // 0.
    GLint depth = 0, stencil = -1;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    EXPECT_EQ(depth, 24);
    EXPECT_EQ(stencil, c.stencil);
  }
}

TEST_F(AGLContextTest, DepthTestKeepsTheNearerQuad) {
  PaneContext pane(20, 20);
  ASSERT_TRUE(pane.Ready());
  glEnable(GL_DEPTH_TEST);
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColor3f(1, 0, 0);
  FillRect(0, 0, 12, 12, 0.5f);  // near, drawn first
  glColor3f(0, 0, 1);
  // With glOrtho(…, −1, 1) and the default GL_LESS, z 0.5 stores depth 0.25 and z −0.5 gives 0.75.
  // The later quad therefore loses in the overlap, columns 8–11 and OpenGL rows 8–11.
  FillRect(8, 8, 20, 20, -0.5f);  // far, drawn over it
  glFinish();
  // Buffer rows count from the top: OpenGL y = 19 − row.
  EXPECT_EQ(pane.buffer.RGB(10, 10), kRed);   // overlap
  EXPECT_EQ(pane.buffer.RGB(2, 17), kRed);    // near quad only
  EXPECT_EQ(pane.buffer.RGB(17, 2), kBlue);   // far quad only
  EXPECT_EQ(pane.buffer.RGB(17, 17), 0xFFFFFFu);
}

TEST_F(AGLContextTest, TwoContextsOnTwoBuffersRenderAlternately) {
  PaneContext a(16, 12);
  PaneContext b(10, 20);
  ASSERT_TRUE(a.Ready() && b.Ready());
  // State set once in each context stays that context's.
  a.MakeCurrent();
  glClearColor(1, 0, 0, 1);
  glEnable(GL_LIGHTING);
  b.MakeCurrent();
  glClearColor(0, 0, 1, 1);
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));

  // Each frame widens a's green strip by one column and b's by one row. At frame 1, a's columns
  // 0–1 and b's buffer rows 18–19 are green.
  for (int frame = 0; frame < 3; ++frame) {
    a.MakeCurrent();
    EXPECT_EQ(aglGetCurrentContext(), a.Get());
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    // While lighting is on, the colour comes from the material and lights, not from glColor3f. So
    // it is off while drawing, then turned back on so the next frame can check that it was kept.
    glDisable(GL_LIGHTING);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(0, 1, 0);
    FillRect(0, 0, float(frame + 1), 12, 0);
    glEnable(GL_LIGHTING);

    b.MakeCurrent();
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(0, 1, 0);
    FillRect(0, 0, 10, float(frame + 1), 0);

    // Switching back to a finished b's frame; a's frame was finished when b became current.
    a.MakeCurrent();
    for (int x = 0; x < 16; ++x)
      EXPECT_EQ(a.buffer.RGB(x, 5), x <= frame ? kGreen : kRed) << frame << " " << x;
    for (int y = 0; y < 20; ++y)
      EXPECT_EQ(b.buffer.RGB(5, y), 19 - y <= frame ? kGreen : kBlue) << frame << " " << y;
  }
}

TEST_F(AGLContextTest, RowBytesWiderThanTheRowsLeaveThePaddingAlone) {
  // Three pad words of 4 bytes each give 13 × 4 + 3 × 4 = 64 row bytes. The assert confirms this
  // before anything is drawn.
  PaneContext pane(13, 9, 3);
  ASSERT_TRUE(pane.Ready());
  ASSERT_EQ(pane.buffer.RowBytes(), 64);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(1, 0, 0);
  FillRect(5, 0, 6, 9, 0);  // column 5
  glColor3f(0, 1, 0);
  FillRect(0, 6, 13, 7, 0);  // OpenGL row 6: buffer row 2
  glFinish();
  EXPECT_TRUE(pane.buffer.PaddingUntouched());
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 13; ++x) {
      // The green row is drawn after the red column, so the shared pixel at (5, 2) is green.
      const std::uint32_t want = y == 2 ? kGreen : x == 5 ? kRed : kBlue;
      EXPECT_EQ(pane.buffer.RGB(x, y), want) << x << "," << y;
    }
  }
}

TEST_F(AGLContextTest, AttachingAnotherContextsBufferKeepsTheCurrentOne) {
  PaneContext a(6, 6);
  ASSERT_TRUE(a.Ready());
  OffscreenBuffer other(6, 6);
  ContextOwner b(MakeContext());
  ASSERT_TRUE(aglSetOffScreen(b.get(), 6, 6, other.RowBytes(), other.Base()));
  EXPECT_EQ(aglGetCurrentContext(), a.Get());
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glFinish();
  EXPECT_EQ(a.buffer.RGB(0, 0), kGreen);
  // The other buffer still holds kPadding: attaching it to b drew nothing into it.
  EXPECT_EQ(other.At(0, 0), kPadding);
}

TEST_F(AGLContextTest, ReattachingTheCurrentContextMovesItsDrawing) {
  PaneContext pane(6, 6);
  ASSERT_TRUE(pane.Ready());
  OffscreenBuffer bigger(12, 10);
  ASSERT_TRUE(aglSetOffScreen(pane.Get(), 12, 10, bigger.RowBytes(), bigger.Base()));
  ASSERT_TRUE(aglUpdateContext(pane.Get()));
  glViewport(0, 0, 12, 10);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glFinish();
  EXPECT_EQ(bigger.RGB(11, 9), kRed);
  // The pane's own buffer was never drawn into, so only the bigger buffer received the clear.
  EXPECT_EQ(pane.buffer.At(0, 0), kPadding);
}

// A pane makes its context current several times a frame. Doing so again changes nothing:
// the frame drawn across such calls is the frame drawn without them, and it reaches the
// buffer when finished; a buffer attached meanwhile is bound by the next call.
TEST_F(AGLContextTest, MakingTheCurrentContextCurrentAgainKeepsItsFrame) {
  // This draws the same picture as the depth test. With rebind set, it adds an update and a
  // rebinding between the clear and the first quad, and another rebinding between the quads. An
  // ASSERT inside the lambda returns only from the lambda.
  auto drawFrame = [](PaneContext& pane, bool rebind) {
    glEnable(GL_DEPTH_TEST);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (rebind) {
      ASSERT_TRUE(aglUpdateContext(pane.Get()) && aglSetCurrentContext(pane.Get()));
    }
    glColor3f(1, 0, 0);
    FillRect(0, 0, 12, 12, 0.5f);
    if (rebind) {
      ASSERT_TRUE(aglSetCurrentContext(pane.Get()));
    }
    glColor3f(0, 0, 1);
    FillRect(8, 8, 20, 20, -0.5f);
    glFinish();
  };
  PaneContext plain(20, 20), rebound(20, 20);
  ASSERT_TRUE(plain.Ready() && rebound.Ready());
  plain.MakeCurrent();
  drawFrame(plain, false);
  rebound.MakeCurrent();
  drawFrame(rebound, true);
  // At compares alpha as well, so the rebound frame must match the plain one byte for byte.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(rebound.buffer.At(x, y), plain.buffer.At(x, y));

  OffscreenBuffer other(20, 20);
  // The drawFrame call that follows must bind this newly attached buffer through its update and
  // rebinding, so the whole frame lands in other.
  ASSERT_TRUE(aglSetOffScreen(rebound.Get(), 20, 20, other.RowBytes(), other.Base()));
  ASSERT_TRUE(aglSetCurrentContext(rebound.Get()));
  drawFrame(rebound, true);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(other.At(x, y), plain.buffer.At(x, y));
}

TEST_F(AGLContextTest, DetachedContextNoLongerWritesTheBuffer) {
  PaneContext pane(6, 6);
  ASSERT_TRUE(pane.Ready());
  // The buffer is kept on the heap so that reset frees it while the context lives on.
  auto freed = std::make_unique<OffscreenBuffer>(6, 6);
  ASSERT_TRUE(aglSetOffScreen(pane.Get(), 6, 6, freed->RowBytes(), freed->Base()));
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(aglSetDrawable(pane.Get(), nullptr));
  EXPECT_EQ(freed->RGB(2, 2), kGreen);  // what was drawn before reached the buffer
  freed.reset();  // the sanitizer build sees any later write into it
  EXPECT_EQ(aglGetCurrentContext(), pane.Get());
  // With no buffer attached, this clear must neither fail nor write into the freed memory.
  glClear(GL_COLOR_BUFFER_BIT);
  glFinish();
  // Attaching the pane's own buffer again shows that a detached context still takes a buffer.
  ASSERT_TRUE(aglSetOffScreen(pane.Get(), 6, 6, pane.buffer.RowBytes(), pane.buffer.Base()));
}

TEST_F(AGLContextTest, DestroyingTheCurrentContextLeavesNoneCurrent) {
  OffscreenBuffer buffer(4, 4);
  // This is a raw handle rather than a ContextOwner, because the test destroys it itself. The
  // buffer outlives it.
  AGLContext ctx = MakeContext();
  ASSERT_TRUE(aglSetOffScreen(ctx, 4, 4, buffer.RowBytes(), buffer.Base()));
  ASSERT_TRUE(aglSetCurrentContext(ctx));
  ASSERT_TRUE(aglDestroyContext(ctx));
  EXPECT_EQ(aglGetCurrentContext(), nullptr);
}

TEST_F(AGLContextTest, ContextWithoutBufferCanBeCurrent) {
  ContextOwner ctx(MakeContext());
  ASSERT_TRUE(aglSetCurrentContext(ctx.get()));
  EXPECT_EQ(aglGetCurrentContext(), ctx.get());
  glClear(GL_COLOR_BUFFER_BIT);
  // A clear with no buffer attached raises no GL error.
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(AGLContextTest, PixelFormats) {
  struct Case {
    std::vector<GLint> attributes;
    GLenum error;
  } cases[] = {
      {{kPaneAttributes, kPaneAttributes + 6}, AGL_NO_ERROR},
      {{AGL_RGBA, AGL_OFFSCREEN, AGL_DEPTH_SIZE, 32, AGL_STENCIL_SIZE, 8, AGL_NONE},
       AGL_NO_ERROR},
      {{AGL_OFFSCREEN, AGL_PIXEL_SIZE, 32, AGL_NONE}, AGL_BAD_PIXELFMT},  // colour index
      {{AGL_RGBA, AGL_PIXEL_SIZE, 32, AGL_NONE}, AGL_BAD_PIXELFMT},       // a window format
      {{AGL_NONE}, AGL_BAD_PIXELFMT},
      {{AGL_RGBA, AGL_OFFSCREEN, AGL_PIXEL_SIZE, 64, AGL_NONE}, AGL_BAD_ATTRIBUTE},
      {{AGL_RGBA, AGL_OFFSCREEN, AGL_DEPTH_SIZE, -1, AGL_NONE}, AGL_BAD_ATTRIBUTE},
      {{AGL_RGBA, AGL_OFFSCREEN, AGL_ACCELERATED, AGL_NONE}, AGL_BAD_ATTRIBUTE},
      {{AGL_RGBA, AGL_OFFSCREEN, 9999, AGL_NONE}, AGL_BAD_ATTRIBUTE},
  };
  // Each case must report its error, and a format comes back exactly when no error is reported.
  // The first case copies all six entries of kPaneAttributes, AGL_NONE included.
  for (const Case& c : cases) {
    AGLPixelFormat pix = aglChoosePixelFormat(nullptr, 0, c.attributes.data());
    EXPECT_EQ(aglGetError(), c.error) << c.attributes[0] << " " << c.attributes.size();
    EXPECT_EQ(pix != nullptr, c.error == AGL_NO_ERROR);
    if (pix) aglDestroyPixelFormat(pix);
  }
  // A null attribute list is a bad pixel format, while a negative device count is a bad value.
  EXPECT_EQ(aglChoosePixelFormat(nullptr, 0, nullptr), nullptr);
  EXPECT_EQ(aglGetError(), AGL_BAD_PIXELFMT);
  EXPECT_EQ(aglChoosePixelFormat(nullptr, -1, kPaneAttributes), nullptr);
  EXPECT_EQ(aglGetError(), AGL_BAD_VALUE);
}

TEST_F(AGLContextTest, BadArgumentsGiveAnErrorNotACrash) {
  OffscreenBuffer buffer(8, 8);
  ContextOwner ctx(MakeContext());
  ASSERT_TRUE(ctx);
  AGLContext c = ctx.get();
  int notAContext = 0;
  // This is the address of an int cast to a context handle. Every call given it must report
  // AGL_BAD_CONTEXT instead of using it.
  AGLContext stranger = reinterpret_cast<AGLContext>(&notAContext);
  struct Case {
    const char* what;
    AGLContext ctx;
    GLsizei width, height, rowBytes;
    void* base;
    GLenum error;
  } cases[] = {
      {"zero width", c, 0, 8, 32, buffer.Base(), AGL_BAD_VALUE},
      {"zero height", c, 8, 0, 32, buffer.Base(), AGL_BAD_VALUE},
      {"negative width", c, -8, 8, 32, buffer.Base(), AGL_BAD_VALUE},
      {"null buffer", c, 8, 8, 32, nullptr, AGL_BAD_POINTER},
      {"rows too short", c, 8, 8, 28, buffer.Base(), AGL_BAD_VALUE},
      {"row bytes not whole pixels", c, 8, 8, 34, buffer.Base(), AGL_BAD_VALUE},
      {"wider than OSMesa draws", c, 20000, 1, 80000, buffer.Base(), AGL_BAD_VALUE},
      {"null context", nullptr, 8, 8, 32, buffer.Base(), AGL_BAD_CONTEXT},
      {"not a context", stranger, 8, 8, 32, buffer.Base(), AGL_BAD_CONTEXT},
  };
  // 8 pixels of 4 bytes need at least 32 row bytes, so 28 is short and 34 is not whole pixels. The
  // second read of the error shows that each refusal sets the error once.
  for (const Case& k : cases) {
    EXPECT_FALSE(aglSetOffScreen(k.ctx, k.width, k.height, k.rowBytes, k.base)) << k.what;
    EXPECT_EQ(aglGetError(), k.error) << k.what;
    EXPECT_EQ(aglGetError(), AGL_NO_ERROR) << k.what;
  }
  // None of the refused attachments wrote into the buffer.
  EXPECT_EQ(buffer.At(0, 0), kPadding);

  EXPECT_FALSE(aglSetCurrentContext(stranger));
  EXPECT_EQ(aglGetError(), AGL_BAD_CONTEXT);
  EXPECT_FALSE(aglUpdateContext(nullptr));
  EXPECT_EQ(aglGetError(), AGL_BAD_CONTEXT);
  EXPECT_FALSE(aglDestroyContext(stranger));
  EXPECT_EQ(aglGetError(), AGL_BAD_CONTEXT);
  EXPECT_EQ(aglCreateContext(nullptr, nullptr), nullptr);
  EXPECT_EQ(aglGetError(), AGL_BAD_PIXELFMT);
  int window = 0;
  // A null drawable detaches, as the detach test shows, but a window pointer is refused.
  EXPECT_FALSE(aglSetDrawable(c, &window));
  EXPECT_EQ(aglGetError(), AGL_BAD_DRAWABLE);
  EXPECT_STRNE(reinterpret_cast<const char*>(aglErrorString(AGL_BAD_VALUE)),
               reinterpret_cast<const char*>(aglErrorString(AGL_NO_ERROR)));
}

TEST_F(AGLContextTest, RefusedBufferLeavesTheOldAttachment) {
  PaneContext pane(6, 6);
  ASSERT_TRUE(pane.Ready());
  // A width of 0 is refused, so the pane keeps its buffer and stays current.
  EXPECT_FALSE(aglSetOffScreen(pane.Get(), 0, 6, 24, pane.buffer.Base()));
  EXPECT_EQ(aglGetCurrentContext(), pane.Get());
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glFinish();
  EXPECT_EQ(pane.buffer.RGB(5, 5), kGreen);
}

TEST_F(AGLContextTest, SharedContextSeesTheDisplayLists) {
  PaneContext a(4, 4);
  ASSERT_TRUE(a.Ready());
  AGLPixelFormat pix = aglChoosePixelFormat(nullptr, 0, kPaneAttributes);
  ContextOwner b(aglCreateContext(pix, a.Get()));
  aglDestroyPixelFormat(pix);
  ASSERT_TRUE(b);
  // The pane a is still current from its constructor, so the list is made there, and b must see it
  // through sharing.
  const GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  glEndList();
  ASSERT_TRUE(aglSetCurrentContext(b.get()));
  EXPECT_TRUE(glIsList(list));
}

}  // namespace
}  // namespace toolbox::agl::test
