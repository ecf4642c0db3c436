// The axes of a 2D graph: the two axis lines through the origin (or along the nearer edge of
// the plot box), ticks every tick spacing, a long tick with a numeric label every tenth.
#pragma once

#include "graphs/RectD.h"
#include "toolbox/base/MacTypes.h"

// Draws into the current port (or the picture being recorded) with its current font. r's
// top-left corner is (0, 0); the plot box runs from 20 to r.right − 20 and r.bottom − 20.
// Draws nothing for a range that cannot be mapped (a bound that is not finite, a span that
// is not positive) or a rectangle of 40 pixels or less either way; an axis whose tick
// spacing is not positive and finite gets its line but no ticks.
void DrawAxes(double xmin, double xmax, double ymin, double ymax, double xtick, double ytick,
              Rect r);

namespace graphs {

// Where the axes lie in a w × h pane: column of the y axis, row of the x axis, clamped to
// the plot box. The range must be usable (see IsUsableRange).
struct AxisPositions {
  int ax = 20;
  int ay = 20;
};
AxisPositions CalcAxisPositions(const RectD& range, int w, int h);

// The axes' pixel of a world value (float narrowing and rounding as the ticks use them).
float AxisColumn(double v, double xmin, double xmax, int w);
float AxisRow(double v, double ymin, double ymax, int h);

// The tick loops walk a running sum from 0 to the largest absolute bound of the range. While
// that takes at most this many steps they run as such; beyond it only the steps whose ticks
// can show are visited, and when even those are more than this the ticks are left out.
inline constexpr double kMaxTickVisits = 20000;

}  // namespace graphs
