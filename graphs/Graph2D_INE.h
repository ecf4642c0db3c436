// The inequality kind: paints red every pixel of the plot box where an expression in x and y
// is non-zero. One evaluation a pixel, so it draws straight into its port, and a pan shows
// only the blank box and the axes until the button is released.
#pragma once

#include "graphs/Graph2D.h"

class polonais;

class Graph2D_INE : public Graph2D {
 public:
  static constexpr ClassIDT class_ID = FourCC("GrIN");

  // The Graph2D data, then the inequality text (a Str255).
  explicit Graph2D_INE(LStream* stream);
  ~Graph2D_INE() override;

  void DrawShape(Rect r) override;
  void MouseDown(const SMouseDownEvent& mouseDown) override;
  polonais* GetCompiled() const { return pol; }

 protected:
  void DrawSelf() override;

  polonais* pol = nullptr;
};

// Paints the region into the current port or picture with the single-precision evaluator;
// r's top-left corner is (0, 0). A NaN value is not painted; 1e7 (undefined) is non-zero
// and is. Nothing is painted in a rectangle of 40 pixels or less either way or for a range
// that cannot be mapped.
void DrawShape_INE(polonais* pol, double xmin, double xmax, double ymin, double ymax, Rect r);
