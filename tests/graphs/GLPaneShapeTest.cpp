// The surface panes: box and parameter texts, grid and cell counts, normals in the drawing
// axes, the parametric split, replacing the expression, absurd or broken boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "expression/polonais.h"
#include "framework/UDebugging.h"
#include "graphs/GLPaneShape_CART.h"
#include "graphs/GLPaneShape_PARAM.h"
#include "tests/graphs/GLPaneTestSupport.h"

namespace graphs3d_test {
namespace {

class GLPaneShapeTest : public ::testing::Test {
 protected:
  void TearDown() override { aglSetCurrentContext(nullptr); }
  GLPaneShape_CART* Cart(const std::string& f, const std::string& box, SInt16 h = 100) {
    return MakePane<GLPaneShape_CART>(window, LayoutBytes(0, 0, 100, h).Text("").Text(f).Text(box));
  }
  GLPaneShape_PARAM* Param(const std::string& f, const std::string& box,
                           const std::string& params) {
    return MakePane<GLPaneShape_PARAM>(
        window, LayoutBytes(0, 0, 100, 100).Text("").Text(f).Text(box).Text(params));
  }
  PortView window{200, 200};
};

struct GridCase {
  const char* name;
  const char* f;
  const char* box;
  int rows, columns, drawn;
};

class GLPaneCartGridTest : public GLPaneShapeTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GLPaneCartGridTest, GridAndDrawnCells) {
  const GridCase& c = GetParam();
  auto* pane = Cart(c.f, c.box);
  EXPECT_EQ(pane->GridRows(), c.rows);
  EXPECT_EQ(pane->GridColumns(), c.columns);
  if (c.drawn >= 0) {
    EXPECT_EQ(pane->CountDrawnCells(), c.drawn);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, GLPaneCartGridTest,
    ::testing::Values(
        // The running sums end at 1.0000001: three corner cells rise above the cube.
        GridCase{"ProductOfTwenty", "X*Y", "-1;1;20;-1;1;20;-1;1", 21, 21, 397},
        GridCase{"FlatPlane", "0", "-1;1;20;-1;1;20;-1;1", 21, 21, 400},
        GridCase{"HalfSteps", "X", "-1;1;2.5;-1;1;4;-1;1", 3, 5, 8},
        GridCase{"NoExpression", "", "-1;1;20;-1;1;20;-1;1", 0, 0, 0},
        GridCase{"DoesNotCompile", "X*(", "-1;1;20;-1;1;20;-1;1", 0, 0, 0},
        // Counts missing, zero, negative or absurd get a default or a cap.
        GridCase{"EmptyBoxText", "X", "", 21, 21, -1},
        GridCase{"CountsMissing", "X", "-2;2", 21, 21, -1},
        GridCase{"ZeroCounts", "X", "-1;1;0;-1;1;0;-1;1", 21, 21, -1},
        GridCase{"NegativeCounts", "X", "-1;1;-5;-1;1;-3;-1;1", 21, 21, -1},
        GridCase{"NotNumbers", "X", "-1;1;abc;-1;1;;-1;1", 21, 21, -1},
        GridCase{"AbsurdCounts", "0", "-1;1;1e9;-1;1;1e30;-1;1", 1001, 1001, -1},
        // A range of zero span is widened: the grid stays finite and every cell draws.
        GridCase{"ZeroSpans", "0", "3;3;10;0;0;10;0;0", 11, 11, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GLPaneShapeTest, ZeroSpanBoxGivesFinitePoints) {
  auto* pane = Cart("X+Y", "3;3;10;0;0;10;5;5");
  for (int i = 0; i < pane->GridRows(); ++i)
    for (int j = 0; j < pane->GridColumns(); ++j) {
      const GLPoint& p = pane->PointAt(i, j);
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
}

TEST_F(GLPaneShapeTest, BoxTextFillsTheFieldsInOrderAndStartsTheView) {
  auto* pane = Cart("X", "-2;3;10;-4;5;8;-6;7;99");
  EXPECT_EQ(pane->xmin, -2);
  EXPECT_EQ(pane->xmax, 3);
  EXPECT_EQ(pane->nx, 10);
  EXPECT_EQ(pane->ymin, -4);
  EXPECT_EQ(pane->ymax, 5);
  EXPECT_EQ(pane->ny, 8);
  EXPECT_EQ(pane->zmin, -6);
  EXPECT_EQ(pane->zmax, 7);
  EXPECT_EQ(pane->nz, 10);  // nz follows nx
  EXPECT_EQ(pane->GetPhi(), 10);
  EXPECT_EQ(pane->GetTheta(), 30);
  EXPECT_EQ(pane->GetDepth(), 1);
  EXPECT_TRUE(pane->GetShapeFlag());
  EXPECT_EQ(pane->GetShapeCount(), 0);
  EXPECT_STREQ(pane->GetExpressionText(), "X");
  EXPECT_NE(pane->GetLabelFont(), 0u);
}

TEST_F(GLPaneShapeTest, BoxMapsOntoTheModelCube) {
  auto* pane = Cart("X*Y", "-1;1;20;-1;1;20;-1;1");
  EXPECT_FLOAT_EQ(pane->PointAt(0, 0).x, rmin);
  EXPECT_FLOAT_EQ(pane->PointAt(0, 0).y, rmin);
  EXPECT_NEAR(pane->PointAt(10, 10).x, 0, 1e-6);
  EXPECT_NEAR(pane->PointAt(20, 0).x, rmax, 1e-5);
  EXPECT_NEAR(pane->PointAt(0, 0).z, rmax, 1e-5);  // (−1)(−1) = 1 at the top
}

TEST_F(GLPaneShapeTest, NormalsGoThroughTheSameAxisSwapAsTheCorners) {
  // Flat: the normal points up the model's y axis, the height.
  auto* flat = Cart("0", "-1;1;4;-1;1;4;-1;1");
  const GLPoint up = GLPaneShape::NormalForGL(flat->NormalAt(1, 2));
  EXPECT_FLOAT_EQ(up.x, 0);
  EXPECT_FLOAT_EQ(up.y, 1);
  EXPECT_FLOAT_EQ(up.z, 0);
  // z = x rises along model x: the normal leans back towards −x and stays up; it has no
  // component along model z (world y), where the surface is level.
  auto* slope = Cart("X", "-1;1;4;-1;1;4;-1;1");
  const GLPoint n = GLPaneShape::NormalForGL(slope->NormalAt(1, 1));
  EXPECT_NEAR(n.x, -std::sqrt(0.5), 1e-5);
  EXPECT_NEAR(n.y, std::sqrt(0.5), 1e-5);
  EXPECT_NEAR(n.z, 0, 1e-6);
  // z = y rises along model z (the evaluator binds a first variable named y to y).
  auto* side = Cart("y", "-1;1;4;-1;1;4;-1;1");
  const GLPoint m = GLPaneShape::NormalForGL(side->NormalAt(1, 1));
  EXPECT_NEAR(m.x, 0, 1e-6);
  EXPECT_NEAR(m.y, std::sqrt(0.5), 1e-5);
  EXPECT_NEAR(m.z, -std::sqrt(0.5), 1e-5);
}

TEST_F(GLPaneShapeTest, ParaboloidLeavesOutTheCornersAboveTheCube) {
  auto* pane = Cart("X*X+Y*Y", "-1;1;20;-1;1;20;-1;1");
  const int drawn = pane->CountDrawnCells();
  EXPECT_LT(drawn, 400);
  EXPECT_GT(drawn, 250);
}

TEST_F(GLPaneShapeTest, SetReplacesTextBoxAndView) {
  auto* pane = Cart("X", "-1;1;4;-1;1;4;-1;1");
  pane->Set_GLPaneShape_CART(const_cast<char*>("X*Y"), -2, 2, 6, -2, 2, 8, -4, 4, 3, 45, 15, 1.5f);
  EXPECT_STREQ(pane->GetExpressionText(), "X*Y");
  EXPECT_EQ(pane->GridRows(), 7);
  EXPECT_EQ(pane->GridColumns(), 9);
  EXPECT_EQ(pane->nz, 3);
  EXPECT_EQ(pane->GetPhi(), 45);
  EXPECT_EQ(pane->GetTheta(), 15);
  EXPECT_EQ(pane->GetDepth(), 1.5f);
  // No text: the expression stays; the box changes (a zero count gets the default).
  pane->Set_GLPaneShape_CART(nullptr, -1, 1, 0, -1, 1, 2, -1, 1, 2, 0, 0, 1);
  EXPECT_STREQ(pane->GetExpressionText(), "X*Y");
  EXPECT_EQ(pane->GridRows(), 21);
  EXPECT_EQ(pane->GridColumns(), 3);
}

TEST_F(GLPaneShapeTest, SetShapeAndSolidAreStored) {
  auto* pane = Cart("X", "");
  pane->SetShape(nullptr, 42, false);
  pane->SetSolid(true);
  EXPECT_FALSE(pane->GetShapeFlag());
  EXPECT_EQ(pane->GetShapeCount(), 42);
  EXPECT_TRUE(pane->GetSolid());
}

TEST_F(GLPaneShapeTest, ResizeRebuildsTheLabelFont) {
  auto* pane = Cart("X", "");
  pane->ResizeFrameBy(10, 10, false);
  EXPECT_NE(pane->GetLabelFont(), 0u);
  ASSERT_TRUE(aglSetCurrentContext(pane->GetContext()));
  EXPECT_TRUE(glIsList(static_cast<GLuint>(pane->GetLabelFont()) + 'A'));
}

struct SplitCase {
  const char* name;
  const char* f;
  int xTokens, yTokens, zTokens;  // -1: empty
};

int Tokens(const polonais* p) { return p && p->nb_pile > 0 ? p->nb_pile : -1; }

class GLPaneParamSplitTest : public GLPaneShapeTest,
                             public ::testing::WithParamInterface<SplitCase> {};

TEST_P(GLPaneParamSplitTest, PartsGoToXYZ) {
  const SplitCase& c = GetParam();
  auto* pane = Param(c.f, "-1;1;10;-1;1;10;-1;1", "0;1;10;0;1;10");
  EXPECT_EQ(Tokens(pane->GetX()), c.xTokens);
  EXPECT_EQ(Tokens(pane->GetY()), c.yTokens);
  EXPECT_EQ(Tokens(pane->GetZ()), c.zTokens);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GLPaneParamSplitTest,
    ::testing::Values(SplitCase{"Three", "t;u;t*u", 1, 1, 3},
                      SplitCase{"FourthReplacesThird", "t;u;t*u;2", 1, 1, 1},
                      SplitCase{"Two", "t;u", 1, 1, -1}, SplitCase{"Empty", "", -1, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GLPaneShapeTest, ParametricGridAndCheckerCells) {
  auto* pane = Param("t;u;0", "-1;1;10;-1;1;10;-1;1", "-1;1;8;-1;1;4");
  // usteps + 1 rows of tsteps + 1 points.
  EXPECT_EQ(pane->GridRows(), 5);
  EXPECT_EQ(pane->GridColumns(), 9);
  EXPECT_EQ(pane->tmin, -1);
  EXPECT_EQ(pane->usteps, 4);
  EXPECT_EQ(pane->CountDrawnCells(), 32);
  // x follows t along a row, y follows u down the rows.
  EXPECT_FLOAT_EQ(pane->PointAt(0, 0).x, rmin);
  EXPECT_FLOAT_EQ(pane->PointAt(0, 0).y, rmin);
  EXPECT_GT(pane->PointAt(0, 1).x, pane->PointAt(0, 0).x);
  EXPECT_GT(pane->PointAt(1, 0).y, pane->PointAt(0, 0).y);
}

TEST_F(GLPaneShapeTest, ParametricWithoutZDrawsNoCell) {
  auto* pane = Param("t;u", "-1;1;10;-1;1;10;-1;1", "-1;1;8;-1;1;4");
  EXPECT_EQ(pane->CountDrawnCells(), 0);
}

TEST_F(GLPaneShapeTest, ParametricCountsGetDefaultsAndCaps) {
  auto* pane = Param("t;u;0", "", "0;1;0;0;1;1e12");
  EXPECT_EQ(pane->GridColumns(), 21);
  EXPECT_EQ(pane->GridRows(), 1001);
}

// Layouts cut short after part of a surface pane's data: the constructor throws, and what it
// had already made (the expression text, the compiled parts) is released (caught by the
// leak checker of the sanitizer build).
struct CutCase {
  const char* name;
  bool parametric;
  std::vector<std::string> texts;  // after the pane record
};

const CutCase kCuts[] = {
    {"surface without its box", false, {"", "X*Y"}},
    {"parametric without its parameters", true, {"", "X;Y;X*Y", "-1;1;10;-1;1;10;-1;1"}},
    {"parametric without its box", true, {"", "X;Y;X*Y"}},
};

TEST_F(GLPaneShapeTest, LayoutCutShortThrowsAndLeavesNothing) {
  for (const CutCase& c : kCuts) {
    SCOPED_TRACE(c.name);
    LayoutBytes layout(0, 0, 100, 100);
    for (const std::string& t : c.texts) layout.Text(t);
    if (c.parametric) {
      EXPECT_THROW(MakeUnfinishedPane<GLPaneShape_PARAM>(window, layout), LException);
    } else {
      EXPECT_THROW(MakeUnfinishedPane<GLPaneShape_CART>(window, layout), LException);
    }
    LPane::SetDefaultView(nullptr);  // the throw left the layout's default in place
    EXPECT_TRUE(window.GetSubPanes().empty());
  }
}

}  // namespace
}  // namespace graphs3d_test
