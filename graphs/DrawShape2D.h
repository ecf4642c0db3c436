// The curve plotters of the 2D kinds: they sample a compiled expression, map the samples to
// pixels of the plot box and join neighbours that both lie inside it with red segments, into
// the current port or the picture being recorded. r's top-left corner is (0, 0). A segment
// whose pixels the last one drawn already covers is left out unless the pen mode is XOR or
// arithmetic: the pixels, and those of the picture played back, are the same.
//
// A plotter draws nothing in a rectangle of 40 pixels or less either way, for a range that
// cannot be mapped, or for a parameter step that is not positive and finite. A sample that
// is NaN or infinite lies outside the box; 1e7 (undefined) is a value like any other.
#pragma once

#include "toolbox/base/MacTypes.h"

class polonais;

void DrawShape_CART(polonais* pol, double xmin, double xmax, double ymin, double ymax, Rect r);
void DrawShape_PARAM(polonais* XT, polonais* YT, double tmin, double tmax, double tstep,
                     double xmin, double xmax, double ymin, double ymax, Rect r);
void DrawShape_POL(polonais* pol, double thetaMin, double thetaMax, double thetaStep,
                   double xmin, double xmax, double ymin, double ymax, Rect r);

namespace graphs {

// The most samples a parametric or polar plotter takes in one draw.
inline constexpr long kMaxCurveSamples = 1000000;

// The pixel of a world point as the plotters compute it; false when it lies outside the
// plot box (20 ≤ px ≤ w − 20, 20 ≤ py < h − 20) or does not fit a 32-bit integer.
bool PlotPixel(double x, double y, double xmin, double xmax, double ymin, double ymax, int w,
               int h, int& px, int& py);

}  // namespace graphs
