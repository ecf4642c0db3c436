// A destroyed context's Mesa context is handed to the next context made: that context must
// start as a new one does, whatever the one before it left (state, matrices, the viewport of
// another buffer, errors), and one left mid-way (its stacks pushed, a list open) is not
// handed on. Its state and its first picture are held to those of a context made new.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "tests/toolbox/agl/AGLTestContext.h"
#include "toolbox/agl/AGL.h"

namespace toolbox::agl::test {
namespace {

// What a context's state reads, as far as the panes' drawing uses it.
std::vector<double> StateOf() {
  std::vector<double> out;
  for (GLenum cap : {GL_LIGHTING, GL_LIGHT0, GL_LIGHT1, GL_DEPTH_TEST, GL_BLEND, GL_LINE_SMOOTH,
                     GL_COLOR_MATERIAL, GL_CULL_FACE, GL_SCISSOR_TEST, GL_NORMALIZE, GL_FOG,
                     GL_TEXTURE_2D})
    out.push_back(glIsEnabled(cap));
  for (GLenum array : {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY})
    out.push_back(glIsEnabled(array));
  for (GLenum name : {GL_COLOR_CLEAR_VALUE, GL_CURRENT_COLOR, GL_VIEWPORT, GL_SCISSOR_BOX,
                      GL_MODELVIEW_MATRIX, GL_PROJECTION_MATRIX, GL_CURRENT_RASTER_POSITION}) {
    GLfloat v[16] = {};
    glGetFloatv(name, v);
    out.insert(out.end(), v, v + 16);
  }
  for (GLenum name : {GL_MATRIX_MODE, GL_SHADE_MODEL, GL_BLEND_SRC, GL_BLEND_DST,
                      GL_LINE_SMOOTH_HINT, GL_UNPACK_ALIGNMENT, GL_UNPACK_ROW_LENGTH,
                      GL_LIST_BASE, GL_DEPTH_FUNC, GL_MODELVIEW_STACK_DEPTH,
                      GL_ATTRIB_STACK_DEPTH}) {
    GLint v = 0;
    glGetIntegerv(name, &v);
    out.push_back(v);
  }
  GLfloat light[4] = {};
  glGetLightfv(GL_LIGHT0, GL_POSITION, light);
  out.insert(out.end(), light, light + 4);
  glGetLightfv(GL_LIGHT1, GL_DIFFUSE, light);
  out.insert(out.end(), light, light + 4);
  for (GLuint list : {1u, 2u, 5000u}) out.push_back(glIsList(list));
  out.push_back(glGetError());
  return out;
}

// A lit, blended frame with the default matrices: what a context draws before it sets
// anything of its own.
std::vector<std::uint32_t> FirstFrame(PaneContext& c) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBegin(GL_TRIANGLES);
  glColor3f(0.2f, 0.6f, 1.0f);
  glVertex3f(-0.9f, -0.8f, 0);
  glVertex3f(0.8f, -0.5f, 0);
  glVertex3f(0.1f, 0.9f, 0);
  glEnd();
  glFinish();
  std::vector<std::uint32_t> out;
  for (int y = 0; y < c.buffer.Height(); ++y)
    for (int x = 0; x < c.buffer.Width(); ++x) out.push_back(c.buffer.RGB(x, y));
  return out;
}

void Scribble() {
  glClearColor(0.3f, 0.1f, 0.7f, 1);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glEnable(GL_LINE_SMOOTH);
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_SCISSOR_TEST);
  glScissor(1, 2, 3, 4);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glShadeModel(GL_FLAT);
  glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 7);
  glListBase(40);
  glDepthFunc(GL_GREATER);
  const GLfloat position[4] = {2.5f, 0, 0, 0}, diffuse[4] = {1, 0.15f, 0.15f, 1};
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glMatrixMode(GL_PROJECTION);
  glFrustum(-1, 1, -1, 1, 1.75, 10);
  glMatrixMode(GL_MODELVIEW);
  glTranslatef(0, 0, -5);
  glRotatef(30, 1, 0, 0);
  glColor4f(0.5f, 0.5f, 0.5f, 0.5f);
  glRasterPos2f(0.25f, 0.5f);
  const GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  glBegin(GL_LINES);
  glVertex2f(0, 0);
  glVertex2f(1, 1);
  glEnd();
  glEndList();
  glCallList(list);
  glNewList(5000, GL_COMPILE);
  glEndList();
  glGetError();
  glEnable(GLenum(0x7FFF));  // leaves an error behind
}

struct EndCase {
  const char* name;
  std::function<void()> leave;  // what the first context does last
};

class AGLContextReuseTest : public ::testing::TestWithParam<EndCase> {
 protected:
  void TearDown() override { aglSetCurrentContext(nullptr); }
};

TEST_P(AGLContextReuseTest, NextContextStartsAsANewOne) {
  {
    PaneContext used(23, 17);  // another size: the next one must not keep its viewport
    ASSERT_TRUE(used.Ready());
    Scribble();
    GetParam().leave();
  }
  // A context taken from the spares, if any, and one made new while it lives (the spares
  // taken by others first).
  PaneContext next(12, 10);
  std::vector<ContextOwner> drain;
  for (int i = 0; i < 3; ++i) drain.emplace_back(MakeContext());
  PaneContext fresh(12, 10);
  ASSERT_TRUE(next.Ready() && fresh.Ready());
  for (PaneContext* c : {&next, &fresh}) {
    c->MakeCurrent();
    // The helper set its own viewport and matrices: put them back as a new context has them.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
  }
  next.MakeCurrent();
  const std::vector<double> nextState = StateOf();
  const std::vector<std::uint32_t> nextFrame = FirstFrame(next);
  fresh.MakeCurrent();
  const std::vector<double> freshState = StateOf();
  const std::vector<std::uint32_t> freshFrame = FirstFrame(fresh);
  EXPECT_EQ(nextState, freshState);
  EXPECT_EQ(nextFrame, freshFrame);
}

// The helper sets a viewport of its own: a context taken from the spares and bound to a
// buffer of another size has the viewport of that buffer before anything sets it.
TEST(AGLContextReuse, FirstBindingGivesTheBuffersViewport) {
  {
    PaneContext used(31, 9);
    ASSERT_TRUE(used.Ready());
  }
  OffscreenBuffer buffer(14, 6);
  ContextOwner context(MakeContext());
  ASSERT_TRUE(context);
  ASSERT_TRUE(aglSetOffScreen(context.get(), 14, 6, buffer.RowBytes(), buffer.Base()));
  ASSERT_TRUE(aglSetCurrentContext(context.get()));
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 14);
  EXPECT_EQ(viewport[3], 6);
  aglSetCurrentContext(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, AGLContextReuseTest,
    ::testing::Values(EndCase{"Balanced", [] {}},
                      EndCase{"AttributesPushed", [] { glPushAttrib(GL_ENABLE_BIT); }},
                      EndCase{"ClientAttributesPushed",
                              [] { glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT); }},
                      EndCase{"MatricesPushed",
                              [] {
                                glPushMatrix();
                                glMatrixMode(GL_PROJECTION);
                                glPushMatrix();
                              }},
                      EndCase{"ListOpen", [] { glNewList(glGenLists(1), GL_COMPILE); }},
                      EndCase{"NotCurrent", [] { aglSetCurrentContext(nullptr); }}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

}  // namespace
}  // namespace toolbox::agl::test
