// A surface pane plotting z = f(x, y) over a grid of nx × ny steps of the world box.
#pragma once

#include <vector>

#include "graphs/GLPaneShape.h"

class polonais;

class GLPaneShape_CART : public GLPaneShape {
 public:
  static constexpr ClassIDT class_ID = FourCC("OpGC");

  explicit GLPaneShape_CART(LStream* stream);

  // Compiles f and evaluates the grid; a text that does not compile gives no grid (the box
  // and its labels still show).
  void InitGLPaneShape() override;
  void DrawGLShape() override;
  int CountDrawnCells() const override;

  // Replaces the expression (when text is given) and the box, rebuilds the grid, sets the
  // view and invalidates the pane.
  virtual void Set_GLPaneShape_CART(const char* text, float xmin, float xmax, float nx,
                                    float ymin, float ymax, float ny, float zmin, float zmax,
                                    float nz, float phi, float theta, float depth);
};

// Fills the points of rows 0 … trunc(nx) and columns 0 … trunc(ny) with z = f(x, y) mapped
// into the model cube; x and y are single-precision running sums from xmin and ymin.
void InitGLShape_CART(std::vector<std::vector<GLPoint>>& points, polonais* list, float xmin,
                      float xmax, float ymin, float ymax, float zmin, float zmax, float nx,
                      float ny);
