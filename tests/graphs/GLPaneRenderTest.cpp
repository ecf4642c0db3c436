// Frames of the three panes read back from the window: the demonstration scene with its
// torus, a lit surface in its green box with red labels, a parametric torus. With
// Z_PNG_OUT set, the window is written there as a PNG for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "graphs/GLPane.h"
#include "graphs/GLPaneShape_CART.h"
#include "graphs/GLPaneShape_PARAM.h"
#include "tests/graphs/GLPaneTestSupport.h"
#include "toolbox/agl/GlutSupport.h"
#include "toolbox/quickdraw/QDPng.h"

namespace graphs3d_test {
namespace {

struct Counts {
  int green = 0, red = 0, lit = 0, white = 0, black = 0;
};

Counts CountColours(const PortView& w, int left, int top, int size) {
  Counts c;
  for (int v = top; v < top + size; ++v) {
    for (int h = left; h < left + size; ++h) {
      const std::uint32_t p = w.Pixel(h, v);
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (p == 0) ++c.black;
      if (g > 200 && r < 60 && b < 60) ++c.green;
      if (r > 200 && g < 60 && b < 60) ++c.red;
      if (r + g + b > 120) ++c.lit;  // anything the lights or colours reach
      if (r > 200 && g > 200 && b > 200) ++c.white;
    }
  }
  return c;
}

void WriteIfAsked(const PortView& w, const char* name) {
  if (const char* out = std::getenv("Z_PNG_OUT"))
    toolbox::quickdraw::WritePNG((std::string(out) + "/" + name).c_str(), w.World());
}

class GLPaneRenderTest : public ::testing::Test {
 protected:
  void TearDown() override { aglSetCurrentContext(nullptr); }
  PortView window{400, 400};
};

TEST_F(GLPaneRenderTest, DemonstrationSceneShowsTheTorus) {
  if (!toolbox::agl::GlutAvailable()) GTEST_SKIP() << "no X display: GLUT cannot start";
  auto* pane = MakePane<GLPane>(window, LayoutBytes(0, 0, 400, 400).Text(""));
  pane->SetView(0, 90, 1);  // from above: the torus lies edge-on, in front of the pyramid
  pane->Redraw();
  WriteIfAsked(window, "glpane-demo.png");
  const Counts c = CountColours(window, 0, 0, 400);
  EXPECT_GT(c.lit, 2000);
  EXPECT_GT(c.black, 20000);  // cleared background around the scene
}

TEST_F(GLPaneRenderTest, SurfaceIsLitInsideAGreenBoxWithRedLabels) {
  auto* pane = MakePane<GLPaneShape_CART>(
      window, LayoutBytes(0, 0, 400, 400).Text("").Text("x*x-y*y").Text("-1;1;30;-1;1;30;-1;1"));
  pane->Redraw();
  WriteIfAsked(window, "glpane-surface.png");
  const Counts c = CountColours(window, 0, 0, 400);
  EXPECT_GT(c.green, 300);  // box edges and ticks
  EXPECT_GT(c.red, 30);     // label glyphs
  EXPECT_GT(c.lit, 5000);   // the surface catches the lights
}

TEST_F(GLPaneRenderTest, ParametricTorusIsDrawn) {
  auto* pane = MakePane<GLPaneShape_PARAM>(
      window, LayoutBytes(0, 0, 400, 400)
                  .Text("")
                  .Text("(2+cos(u))*cos(t);(2+cos(u))*sin(t);sin(u)")
                  .Text("-3;3;12;-3;3;12;-3;3")
                  .Text("0;6.2832;48;0;6.2832;24"));
  EXPECT_GT(pane->CountDrawnCells(), 1000);
  pane->Redraw();
  WriteIfAsked(window, "glpane-param.png");
  const Counts c = CountColours(window, 0, 0, 400);
  EXPECT_GT(c.green, 300);
  EXPECT_GT(c.red, 30);
  EXPECT_GT(c.lit, 5000);
}

int Brightness(std::uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF); }

// A flat parametric square facing up (x = u, y = t), seen from above, 4 × 4 cells: the grey checker shows under the
// lights, a cell of grey 0.58 beside one of grey 1.0 about 0.58 times as bright.
TEST_F(GLPaneRenderTest, ParametricCheckerShowsUnderTheLights) {
  auto* pane = MakePane<GLPaneShape_PARAM>(
      window, LayoutBytes(0, 0, 400, 400)
                  .Text("")
                  .Text("u;t;0")
                  .Text("-1;1;10;-1;1;10;-1;1")
                  .Text("-1;1;4;-1;1;4"));
  pane->SetView(0, 45, 1);  // tilted towards the light from above
  pane->Redraw();
  WriteIfAsked(window, "glpane-param-checker.png");
  // Four neighbouring cells around the centre, one cell's width apart on the screen.
  const int a = Brightness(window.Pixel(170, 170));
  const int b = Brightness(window.Pixel(230, 170));
  const int c = Brightness(window.Pixel(230, 230));
  const int d = Brightness(window.Pixel(170, 230));
  ASSERT_GT(std::max(a, b), 120) << "the square is lit";
  const double ratio = static_cast<double>(std::min(a, b)) / std::max(a, b);
  EXPECT_NEAR(ratio, 0.58, 0.06) << a << " " << b;
  // Diagonal cells have the same grey.
  EXPECT_NEAR(a, c, 6);
  EXPECT_NEAR(b, d, 6);
}

TEST_F(GLPaneRenderTest, TwoSurfacePanesInOneWindowBothRender) {
  PortView wide{400, 200};
  auto* a = MakeUnfinishedPane<GLPaneShape_CART>(
      wide, LayoutBytes(0, 0, 200, 200).Text("").Text("x*y").Text("-1;1;20;-1;1;20;-1;1"));
  auto* b = MakeUnfinishedPane<GLPaneShape_CART>(
      wide, LayoutBytes(200, 0, 200, 200).Text("").Text("x*y").Text("-1;1;20;-1;1;20;-1;1"));
  a->FinishCreate();
  b->FinishCreate();
  a->Redraw();
  b->Redraw();
  a->Redraw();
  WriteIfAsked(wide, "glpane-two.png");
  const Counts left = CountColours(wide, 0, 0, 200);
  const Counts right = CountColours(wide, 200, 0, 200);
  EXPECT_GT(left.lit, 1000);
  EXPECT_EQ(left.lit, right.lit);
  EXPECT_EQ(left.red, right.red);
  EXPECT_GT(left.red, 10);
}

}  // namespace
}  // namespace graphs3d_test
