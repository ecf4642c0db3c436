// The wire box of the model cube with ticks along three of its edges and numeric labels,
// drawn in model coordinates into the current OpenGL context.
#pragma once

#include <string>
#include <vector>

#include "graphs/GLPoint.h"

// What DrawAxes draws, computed apart so that it can be looked at.
struct GLAxisLabel {
  int axis = 0;  // 0: world x, 1: world y, 2: world z
  GLPoint position;  // the raster position
  float value = 0;
  std::string text;
  bool drawn = false;  // the raster position is set for every label place, text on some
};
struct GLAxisMarks {
  std::vector<GLPoint> ticks;  // segments: two points each
  std::vector<GLAxisLabel> labels;
};

// The tick segments and label places of a box. An axis whose step count is not positive
// or whose range has no finite non-zero span gets neither; a tick walk gives up after
// kMaxTickPasses passes or when its running sum stops moving.
GLAxisMarks ComputeAxisMarks(float xmin, float xmax, float ymin, float ymax, float zmin,
                             float zmax, float nx, float ny, float nz);
inline constexpr int kMaxTickPasses = 10000;

// The label of value v on step position t: the value printed with ten decimals and no
// trailing zeros, then one decimal kept when trunc(t) is not 0, else five characters.
std::string AxisLabelText(float v, float t);

// Draws box, ticks and labels; lighting must be off. fontBase 0 draws no label text.
void DrawAxes(float xmin, float xmax, float ymin, float ymax, float zmin, float zmax, float nx,
              float ny, float nz, unsigned long fontBase);
// The same from marks already computed for the box (a pane keeps them between frames).
void DrawAxisMarks(const GLAxisMarks& marks, unsigned long fontBase);
