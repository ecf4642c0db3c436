/*
 * Compiles the expression text into a postfix list, evaluates z = f(x, y) at each point of an
 * evenly stepped grid over the world box, and maps the points into the model cube. The grid and
 * its cell normals then come from the shared shape code. Set_GLPaneShape_CART replaces the text,
 * box and view together, then rebuilds and refreshes. Drawing and counting both test the cells by
 * height alone, with no checker.
 */
#include "graphs/GLPaneShape_CART.h"

#include <cmath>
#include <memory>
#include <new>

#include "expression/compil.h"
#include "expression/fonction.h"
#include "expression/polonais.h"
#include "framework/UDebugging.h"

GLPaneShape_CART::GLPaneShape_CART(LStream* stream) : GLPaneShape(stream) {
  if (f) InitGLPaneShape();
}

// Rows step x and columns step y, each from its minimum by span over step count. For example, xmin
// −1, xmax 1 and nx 20 give dx 0.1, so 21 rows reach about 1, with float sums drifting slightly.
void InitGLShape_CART(std::vector<std::vector<GLPoint>>& points, polonais* list, float xmin,
                      float xmax, float ymin, float ymax, float zmin, float zmax, float nx,
                      float ny) {
  const float dx = (xmax - xmin) / nx;
  const float dy = (ymax - ymin) / ny;
  float x = xmin;
  for (auto& row : points) {
    float y = ymin;
    for (GLPoint& p : row) {
      const float z = fonction(x, y, list);
      p = {MapToCube(x, xmin, xmax), MapToCube(y, ymin, ymax), MapToCube(z, zmin, zmax)};
      y += dy;
    }
    x += dx;
  }
}

void GLPaneShape_CART::InitGLPaneShape() {
  ReleaseGrid();
  if (!f) return;
  // Owned for the call: the grid or the evaluation may throw.
  std::unique_ptr<polonais> list(new polonais);
  if (!list) {
    UDebugging::AlertSignalAt("!(pol != 0)", "InitGLPaneShape", __FILE__, __LINE__);
    return;
  }
  Compilation_pol(f.get(), list.get(), true);
  if (list->erreur == 0) {
    // Rows for i = 0, 1, … while i ≤ nx; columns likewise for ny.
    AllocateGrid(static_cast<int>(std::trunc(nx)) + 1, static_cast<int>(std::trunc(ny)) + 1);
    InitGLShape_CART(mPoints, list.get(), xmin, xmax, ymin, ymax, zmin, zmax, nx, ny);
    ComputeNormals();
  }
}

void GLPaneShape_CART::DrawGLShape() { DrawCellsCached(false, false); }

// Uses the same cube test as DrawGLShape, so the count matches the cells drawn.
int GLPaneShape_CART::CountDrawnCells() const { return DrawCells(false, false, false); }

void GLPaneShape_CART::Set_GLPaneShape_CART(const char* text, float xmin_, float xmax_,
                                            float nx_, float ymin_, float ymax_, float ny_,
                                            float zmin_, float zmax_, float nz_, float phi,
                                            float theta, float depth) {
  // A null text keeps the current expression. The grid is dropped before the box changes, so a
  // pane without an expression shows no stale surface.
  if (text) SetExpressionText(text, "Set_GLPaneShape_CART");
  ReleaseGrid();
  mShapeFlag = true;
  mShapeCount = 0;
  xmin = xmin_;
  xmax = xmax_;
  nx = nx_;
  ymin = ymin_;
  ymax = ymax_;
  ny = ny_;
  zmin = zmin_;
  zmax = zmax_;
  nz = nz_;
  SoundBox();
  if (f) InitGLPaneShape();
  SetView(phi, theta, depth);
  Refresh();
}
