// Vertical Aqua gradients: a Quartz axial shading drawn into a 32-bit offscreen buffer and
// copied onto a pane, optionally edged with a translucent outline. The page tabs, the combo
// box list and the places list each use it with their own ramp and geometry.
#pragma once

#include <optional>

#include "toolbox/quartz/CGFunction.h"
#include "toolbox/quartz/CGGeometry.h"
#include "toolbox/quickdraw/QDTypes.h"

class LPane;

namespace framework::shading {

struct Recipe {
  Rect destination{};         // in the pane's local coordinates
  SInt16 width = 0;           // the buffer's size
  SInt16 height = 0;
  CGFloat domain[2] = {0, 1};  // t0 painted at the start point, t1 at the end point
  CGFunctionEvaluateCallback ramp = nullptr;  // four outputs: red, green, blue, alpha
  void* info = nullptr;                       // handed to the ramp
  CGPoint start{};            // Quartz coordinates of the buffer (y up from its bottom)
  CGPoint end{};
  // When given, stroked after the shading in black at the outline alpha, line width 1.
  std::optional<CGRect> outline;
  CGFloat outlineAlpha = 0.4f;
};

// Draws the recipe onto the pane. Leaves the pane focused with its port current. false,
// and nothing drawn, when the buffer cannot be made (an empty size among others) or the
// pane cannot be focused.
bool DrawShading(LPane& pane, const Recipe& recipe);

// The recipe's shading (and outline) in a new 32-bit offscreen world of the recipe's size,
// for a list that copies one band many times; null when it cannot be made. The caller
// disposes of it. The destination is not used.
GWorldPtr NewShadingWorld(const Recipe& recipe);

// The page tabs' gradient: pen and colours normalised, the pane's local frame less its
// lowest 11 pixels, the ramp over [-1, 1] from the bottom edge (-1) to the top (1), then a
// 40% black outline at (x, 0, W + widthDelta, H) in the buffer's Quartz coordinates.
bool DrawPageTabGradient(LPane& pane, CGFunctionEvaluateCallback ramp, CGFloat outlineX,
                         CGFloat outlineWidthDelta);

}  // namespace framework::shading

// True when the system version can be read and is 10.0 or later.
Boolean onOSX();

// The page tabs' ramps, as Quartz function callbacks (info unused): grey for the tabs, the
// strip and the arrows, blue for the selected tab. Computed in double precision, stored as
// single precision; t = 0 takes the upper formula.
void InterpolateGray(void* info, const CGFloat* input, CGFloat* outputs);
void InterpolateBlue(void* info, const CGFloat* input, CGFloat* outputs);
