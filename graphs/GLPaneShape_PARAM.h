// A surface pane plotting the parametric surface x(t, u);y(t, u);z(t, u), given as one text
// whose three parts are separated by ";", over tsteps × usteps steps of the parameters.
#pragma once

#include <memory>

#include "graphs/GLPaneShape.h"

class polonais;

class GLPaneShape_PARAM : public GLPaneShape {
 public:
  static constexpr ClassIDT class_ID = FourCC("OpGP");

  // Reads the parameter text "tmin;tmax;tsteps;umin;umax;usteps" after the surface data.
  explicit GLPaneShape_PARAM(LStream* stream);
  ~GLPaneShape_PARAM() override;

  void InitGLPaneShape() override;
  void DrawGLShape() override;
  int CountDrawnCells() const override;

  const polonais* GetX() const { return X.get(); }
  const polonais* GetY() const { return Y.get(); }
  const polonais* GetZ() const { return Z.get(); }

  double umin = 0, umax = 1, usteps = kDefaultSteps;
  double tmin = 0, tmax = 1, tsteps = kDefaultSteps;

 private:
  // Cuts the compiled text at its ";" into X, Y and Z (a fourth part replaces the third).
  void SplitExpression();
  void PlacePart(std::unique_ptr<polonais> part);

  // Owned, so that a constructor that throws after the split leaks none of them.
  std::unique_ptr<polonais> X;
  std::unique_ptr<polonais> Y;
  std::unique_ptr<polonais> Z;
};
