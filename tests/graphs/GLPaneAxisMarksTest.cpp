// The surface panes keep their box's ticks and labels between frames, set a raster position
// only for the label places that show a text (and what the raster state needs at the end),
// and draw each label as one bitmap. Their frames must be, pixel for pixel, those of the
// plain way: marks computed again at every frame, every place's raster position set, each
// character's display list called; and the raster state a frame leaves must be the same.
// Cases: coarse and fine grids, a zoom that pushes label places out of the picture, a turn,
// a new box through Set_GLPaneShape_CART and a step count changed in the open field.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphs/GLAxes.h"
#include "graphs/GLPaneShape_CART.h"
#include "tests/graphs/GLPaneTestSupport.h"

namespace graphs3d_test {
namespace {

enum class Path { Kept, Plain };

class Pane : public GLPaneShape_CART {
 public:
  Pane(LStream* stream, Path path) : GLPaneShape_CART(stream), path_(path) {}
  void DrawAxes(unsigned long fontBase) override {
    if (path_ == Path::Kept) {
      GLPaneShape_CART::DrawAxes(fontBase);
      return;
    }
    const GLAxisMarks marks = ComputeAxisMarks(xmin, xmax, ymin, ymax, zmin, zmax, nx, ny, nz);
    glColor3f(0, 1, 0);
    glBegin(GL_LINES);
    for (float a : {rmin, rmax}) {
      for (float b : {rmin, rmax}) {
        glVertex3f(rmin, a, b);
        glVertex3f(rmax, a, b);
        glVertex3f(a, rmin, b);
        glVertex3f(a, rmax, b);
        glVertex3f(a, b, rmin);
        glVertex3f(a, b, rmax);
      }
    }
    for (const GLPoint& p : marks.ticks) glVertex3f(p.x, p.y, p.z);
    glEnd();
    glColor3f(1, 0, 0);
    for (const GLAxisLabel& label : marks.labels) {
      glRasterPos3d(label.position.x, label.position.y, label.position.z);
      if (!label.drawn || fontBase == 0) continue;
      for (const char* c = label.text.c_str(); *c; ++c)
        glCallList(static_cast<GLuint>(fontBase) + static_cast<unsigned char>(*c));
    }
  }

 private:
  Path path_;
};

struct Frame {
  std::vector<std::uint32_t> pixels;
  std::array<GLfloat, 4> rasterPosition{};
  std::array<GLfloat, 4> rasterColour{};
  GLint rasterValid = -1;
  bool operator==(const Frame&) const = default;
};

constexpr int kSide = 240;

Frame Grab(const PortView& w) {
  Frame f;
  for (int v = 0; v < kSide; ++v)
    for (int h = 0; h < kSide; ++h) f.pixels.push_back(w.Pixel(h, v));
  glGetFloatv(GL_CURRENT_RASTER_POSITION, f.rasterPosition.data());
  glGetFloatv(GL_CURRENT_RASTER_COLOR, f.rasterColour.data());
  glGetIntegerv(GL_CURRENT_RASTER_POSITION_VALID, &f.rasterValid);
  return f;
}

struct Case {
  const char* name;
  const char* box;
  float depth;  // the zoom of the view: 2 pushes places out of the picture
};

std::vector<Frame> Frames(const Case& c, Path path) {
  PortView window{kSide, kSide};
  LPane::SetDefaultView(&window);
  const LayoutBytes layout = LayoutBytes(0, 0, kSide, kSide).Text("").Text("x*y").Text(c.box);
  auto stream = layout.Stream();
  auto* pane = new Pane(stream.get(), path);
  LPane::SetDefaultView(nullptr);
  pane->FinishCreate();
  pane->SetView(30, 20, c.depth);
  std::vector<Frame> frames;
  pane->Redraw();
  frames.push_back(Grab(window));
  pane->Redraw();
  frames.push_back(Grab(window));
  pane->SetView(75, -40, c.depth);
  pane->Redraw();
  frames.push_back(Grab(window));
  pane->Set_GLPaneShape_CART(nullptr, -3, 2, 12, -1, 4, 7, -2, 2, 12, 30, 20, c.depth);
  pane->Redraw();
  frames.push_back(Grab(window));
  pane->nx = 40;  // the marks follow a field changed from outside
  pane->Redraw();
  frames.push_back(Grab(window));
  delete pane;
  return frames;
}

class GLPaneAxisMarksTest : public ::testing::TestWithParam<Case> {
 protected:
  void TearDown() override { aglSetCurrentContext(nullptr); }
};

TEST_P(GLPaneAxisMarksTest, FramesAreThoseOfThePlainMarks) {
  const auto kept = Frames(GetParam(), Path::Kept);
  const auto plain = Frames(GetParam(), Path::Plain);
  ASSERT_EQ(kept.size(), plain.size());
  for (std::size_t f = 0; f < kept.size(); ++f) {
    EXPECT_TRUE(kept[f].pixels == plain[f].pixels) << "frame " << f;
    EXPECT_EQ(kept[f].rasterPosition, plain[f].rasterPosition) << "frame " << f;
    EXPECT_EQ(kept[f].rasterColour, plain[f].rasterColour) << "frame " << f;
    EXPECT_EQ(kept[f].rasterValid, plain[f].rasterValid) << "frame " << f;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, GLPaneAxisMarksTest,
    ::testing::Values(Case{"Coarse", "-1;1;10;-1;1;10;-1;1", 1.0f},
                      Case{"Fine", "-2;3;150;-1;1;90;-1;1", 1.0f},
                      Case{"ZoomedIn", "-1;1;40;-1;1;40;-1;1", 2.0f}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace graphs3d_test
