// The cartesian kind: plots y = f(x), one sample per pixel column of the plot box.
#pragma once

#include "graphs/Graph2D.h"

class polonais;

class Graph2D_CART : public Graph2D {
 public:
  static constexpr ClassIDT class_ID = FourCC("Gr2C");

  // The Graph2D data, then the text of f(x) (a Str255).
  explicit Graph2D_CART(LStream* stream);
  ~Graph2D_CART() override;

  void DrawShape(Rect r) override;
  polonais* GetCompiled() const { return pol; }

 protected:
  polonais* pol = nullptr;
};
