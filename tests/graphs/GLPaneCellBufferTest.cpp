// The surface panes draw their cells from a vertex buffer filled at the first frame. Their
// frames must be, pixel for pixel, those of a display list compiled from the calls of
// DrawCells, as the panes drew them before: for a surface and for a parametric checker, at
// the first frame and at the following ones, after a turn of the view and after a new grid
// or a resize. (Cells that are not flat tell the two splits of a quad apart.)
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "graphs/GLPaneShape_CART.h"
#include "graphs/GLPaneShape_PARAM.h"
#include "tests/graphs/GLPaneTestSupport.h"

namespace graphs3d_test {
namespace {

enum class Path { Buffer, List };

// The plain way of drawing the cells: the calls of DrawCells through a display list compiled
// at each frame.
template <class Base>
class Plain : public Base {
 public:
  Plain(LStream* stream, Path path) : Base(stream), path_(path) {}
  void DrawCellsPlain(bool wholeCube, bool checker) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    this->DrawCells(true, wholeCube, checker);
    glEndList();
    glCallList(list);
    glDeleteLists(list, 1);
  }

 protected:
  Path path_;
};

class PlainCart : public Plain<GLPaneShape_CART> {
 public:
  using Plain::Plain;
  void DrawGLShape() override {
    if (path_ == Path::Buffer) GLPaneShape_CART::DrawGLShape();
    else DrawCellsPlain(false, false);
  }
};

class PlainParam : public Plain<GLPaneShape_PARAM> {
 public:
  using Plain::Plain;
  void DrawGLShape() override {
    if (path_ == Path::Buffer) {
      GLPaneShape_PARAM::DrawGLShape();
      return;
    }
    const GLboolean tracking = glIsEnabled(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    DrawCellsPlain(true, true);
    if (!tracking) glDisable(GL_COLOR_MATERIAL);
  }
};

std::vector<std::uint32_t> Frame(const PortView& w) {
  std::vector<std::uint32_t> pixels;
  for (int v = 0; v < 300; ++v)
    for (int h = 0; h < 300; ++h) pixels.push_back(w.Pixel(h, v));
  return pixels;
}

// Frames of one pane: the first, a second, one after a turn, one after a new grid.
template <class Pane>
std::vector<std::vector<std::uint32_t>> Frames(const LayoutBytes& layout, Path path,
                                               const char* newText) {
  PortView window{300, 300};
  LPane::SetDefaultView(&window);
  auto stream = layout.Stream();
  auto* pane = new Pane(stream.get(), path);
  LPane::SetDefaultView(nullptr);
  pane->FinishCreate();
  std::vector<std::vector<std::uint32_t>> frames;
  pane->Redraw();
  frames.push_back(Frame(window));
  pane->Redraw();
  frames.push_back(Frame(window));
  pane->SetView(40, 25, 1.2f);
  pane->Redraw();
  frames.push_back(Frame(window));
  if constexpr (std::is_same_v<Pane, PlainCart>) {
    pane->Set_GLPaneShape_CART(newText, -2, 2, 17, -2, 2, 23, -3, 3, 10, 15, 35, 1);
  } else {
    (void)newText;
    pane->ResizeFrameBy(-20, -20, false);  // a new context: the cells are sent again
  }
  pane->Redraw();
  frames.push_back(Frame(window));
  delete pane;
  return frames;
}

class GLPaneCellBufferTest : public ::testing::Test {
 protected:
  void TearDown() override { aglSetCurrentContext(nullptr); }
};

TEST_F(GLPaneCellBufferTest, SurfaceFramesAreThoseOfTheCompiledList) {
  const LayoutBytes layout =
      LayoutBytes(0, 0, 300, 300).Text("").Text("x*x-y*y").Text("-1;1;30;-1;1;30;-1;1");
  const auto buffer = Frames<PlainCart>(layout, Path::Buffer, "SIN(3x)*COS(2y)");
  const auto list = Frames<PlainCart>(layout, Path::List, "SIN(3x)*COS(2y)");
  for (std::size_t f = 0; f < buffer.size(); ++f) {
    EXPECT_TRUE(buffer[f] == list[f]) << "frame " << f;
  }
}

TEST_F(GLPaneCellBufferTest, ParametricCheckerFramesAreThoseOfTheCompiledList) {
  const LayoutBytes layout = LayoutBytes(0, 0, 300, 300)
                                 .Text("")
                                 .Text("(2+cos(u))*cos(t);(2+cos(u))*sin(t);sin(u)")
                                 .Text("-3;3;12;-3;3;12;-3;3")
                                 .Text("0;6.2832;48;0;6.2832;24");
  const auto buffer = Frames<PlainParam>(layout, Path::Buffer, nullptr);
  const auto list = Frames<PlainParam>(layout, Path::List, nullptr);
  for (std::size_t f = 0; f < buffer.size(); ++f) {
    EXPECT_TRUE(buffer[f] == list[f]) << "frame " << f;
  }
}

}  // namespace
}  // namespace graphs3d_test
