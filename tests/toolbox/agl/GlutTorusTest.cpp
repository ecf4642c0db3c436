// GLUT draws into the current off-screen context: the solid torus of the 3D panes'
// demonstration scene, under a virtual X display.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "tests/toolbox/agl/AGLTestContext.h"
#include "toolbox/agl/AGL.h"
#include "toolbox/agl/GlutSupport.h"

namespace toolbox::agl::test {
namespace {

class GlutTorusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!GlutAvailable()) GTEST_SKIP() << "no X display with GLX: GLUT cannot start";
  }
  void TearDown() override { aglSetCurrentContext(nullptr); }
};

// The torus seen along its axis, white on black, filling −2..2 in both directions.
void DrawFlatTorus() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-2, 2, -2, 2, -2, 2);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(1, 1, 1);
  glutSolidTorus(0.5, 1.0, 30, 50);
  glFinish();
}

TEST_F(GlutTorusTest, TorusLandsInTheCurrentContextsBuffer) {
  PaneContext a(100, 100);
  PaneContext b(100, 100);
  ASSERT_TRUE(a.Ready() && b.Ready());
  b.MakeCurrent();
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  a.MakeCurrent();
  DrawFlatTorus();
  b.MakeCurrent();

  // Ring between radii 0.5 and 1.5 model units: 12.5 to 37.5 pixels from the centre.
  struct Probe {
    int x, y;
    bool ring;
  } probes[] = {{50, 50, false}, {75, 50, true}, {25, 50, true}, {50, 75, true},
                {50, 25, true},  {2, 2, false},  {97, 97, false}, {60, 50, false}};
  for (const Probe& p : probes)
    EXPECT_EQ(a.buffer.RGB(p.x, p.y), p.ring ? 0xFFFFFFu : 0u) << p.x << "," << p.y;
  EXPECT_EQ(b.buffer.RGB(75, 50), 0x0000FFu);  // the other context saw nothing of it
}

// The demonstration scene's lit torus with the panes' three coloured lights, for looking.
TEST_F(GlutTorusTest, LitTorusWithThePanesLights) {
  PaneContext pane(240, 160);
  ASSERT_TRUE(pane.Ready());
  glShadeModel(GL_SMOOTH);
  const GLfloat positions[3][4] = {{2.5f, 0, 0, 0}, {0, 2.5f, 0, 0}, {-2.5f, 0, 0, 0}};
  const GLfloat colours[3][4] = {
      {1.0f, 0.15f, 0.15f, 1}, {0.15f, 1.0f, 0.15f, 1}, {0.15f, 0.15f, 1.0f, 1}};
  for (int i = 0; i < 3; ++i) {
    glLightfv(GL_LIGHT0 + i, GL_POSITION, positions[i]);
    glLightfv(GL_LIGHT0 + i, GL_DIFFUSE, colours[i]);
    glLightfv(GL_LIGHT0 + i, GL_SPECULAR, colours[i]);
    glEnable(GL_LIGHT0 + i);
  }
  glEnable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-1.5, 1.5, -1, 1, 1.75, 10);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0, 0, -5);
  glRotatef(30, 1, 0, 0);
  glRotatef(20, 0, 1, 0);
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColor4f(1, 1, 1, 1);
  glutSolidTorus(0.5, 1.0, 30, 50);
  glFinish();
  pane.buffer.WritePNG("agl_torus.png");

  int lit = 0, reddish = 0, bluish = 0;
  for (int y = 0; y < 160; ++y) {
    for (int x = 0; x < 240; ++x) {
      const std::uint32_t p = pane.buffer.RGB(x, y);
      if (p == 0xFFFFFFu) continue;
      ++lit;
      const int r = int(p >> 16), g = int((p >> 8) & 255), b = int(p & 255);
      reddish += x > 150 && r > g && r > b;  // light 0 shines from +x
      bluish += x < 90 && b > r && b > g;    // light 2 from −x
    }
  }
  EXPECT_GT(lit, 3000);
  EXPECT_GT(reddish, 100);
  EXPECT_GT(bluish, 100);
  EXPECT_EQ(pane.buffer.RGB(0, 0), 0xFFFFFFu);
  // About 28 pixels a unit at the torus's distance: the hole in the middle, the ring around.
  EXPECT_EQ(pane.buffer.RGB(120, 80), 0xFFFFFFu);
  EXPECT_NE(pane.buffer.RGB(92, 80), 0xFFFFFFu);
  EXPECT_NE(pane.buffer.RGB(148, 80), 0xFFFFFFu);
}

TEST_F(GlutTorusTest, InitialisesOnce) {
  EXPECT_TRUE(GlutAvailable());
  EXPECT_EQ(glutGet(GLUT_INIT_STATE), 1);
}

}  // namespace
}  // namespace toolbox::agl::test

namespace toolbox::agl::test {
namespace {

// Run once more by CTest with DISPLAY emptied: GLUT must then be reported unusable rather
// than end the process.
TEST(GlutWithoutDisplay, ReportsUnavailable) {
  const char* display = std::getenv("DISPLAY");
  if (display && *display) GTEST_SKIP() << "a display is set";
  EXPECT_FALSE(GlutAvailable());
}

}  // namespace
}  // namespace toolbox::agl::test

namespace toolbox::agl::test {
namespace {

// Labels of the surface panes: bitmap characters at raster positions given in model space,
// drawn with the font lists beside the demonstration torus, for looking.
TEST_F(GlutTorusTest, LabelsAtModelSpaceRasterPositions) {
  PaneContext pane(300, 200);
  ASSERT_TRUE(pane.Ready());
  constexpr GLint kBase = 3000;
  ASSERT_TRUE(aglUseFont(pane.Get(), 3, 0, 9, 0, 256, kBase));  // "Geneva"
  glEnable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-1.5, 1.5, -1, 1, 1.75, 10);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0, 0, -5);
  glRotatef(30, 1, 0, 0);
  glRotatef(10, 0, 1, 0);
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColor3f(0.6f, 0.6f, 0.6f);
  glutSolidTorus(0.5, 1.0, 30, 50);
  glColor3f(1, 0, 0);
  struct Label {
    double x, y, z;
    const char* text;
  } labels[] = {{-1.5, 1.2, 1.5, "-0.80"}, {0, 1.2, 1.5, "0"}, {1.5, 1.2, 1.5, "0.800"}};
  GLint windowPositions[3][4] = {};
  for (int i = 0; i < 3; ++i) {
    glRasterPos3d(labels[i].x, labels[i].y, labels[i].z);
    glGetIntegerv(GL_CURRENT_RASTER_POSITION, windowPositions[i]);
    glListBase(kBase);
    glCallLists(GLsizei(std::strlen(labels[i].text)), GL_UNSIGNED_BYTE, labels[i].text);
  }
  glFinish();
  pane.buffer.WritePNG("agl_labels.png");

  // Red ink starts at each label's raster position and lies just above its baseline.
  for (int i = 0; i < 3; ++i) {
    const int x0 = windowPositions[i][0];
    const int baseline = pane.buffer.Height() - windowPositions[i][1];
    int red = 0;
    for (int y = baseline - 12; y < baseline + 3; ++y)
      for (int x = x0; x < x0 + 30; ++x)
        if (x >= 0 && y >= 0 && x < 300 && y < 200 && pane.buffer.RGB(x, y) == 0xFF0000u) ++red;
    EXPECT_GT(red, 8) << labels[i].text;
  }
}

}  // namespace
}  // namespace toolbox::agl::test
