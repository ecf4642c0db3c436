// The context record behind CGContextRef, for the Quartz files that draw into it.
#pragma once

#include <cairo.h>

#include <vector>

#include "toolbox/quartz/CGContext.h"
#include "toolbox/quartz/RefCounted.h"

struct CGContext : toolbox::quartz::RefCounted {
  // What Quartz keeps in a graphics state beyond Cairo's own (matrix, clip, line width).
  struct State {
    double fill[4] = {0, 0, 0, 1};
    double stroke[4] = {0, 0, 0, 1};
    double alpha = 1;
  };

  CGContext(cairo_surface_t* surface, int width, int height);
  ~CGContext() override;

  // Sets the fill or stroke colour, alpha applied, as Cairo's source.
  void UseFill();
  void UseStroke();

  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  int width = 0;
  int height = 0;
  State state;
  std::vector<State> saved;
};
