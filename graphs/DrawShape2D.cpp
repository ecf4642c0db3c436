#include "graphs/DrawShape2D.h"

#include <cmath>
#include <cstdint>

#include "expression/fonction.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDShapes.h"

namespace graphs {

namespace {

bool FitsInt32(double v) { return v >= INT32_MIN && v <= INT32_MAX; }  // false for NaN

bool Drawable(double xmin, double xmax, double ymin, double ymax, const Rect& r) {
  return r.right >= 41 && r.bottom >= 41 && std::isfinite(xmin) && std::isfinite(xmax) &&
         std::isfinite(ymin) && std::isfinite(ymax) && xmax - xmin > 0 && ymax - ymin > 0 &&
         std::isfinite(xmax - xmin) && std::isfinite(ymax - ymin);
}

// Joins consecutive samples that both fall inside the box.
class CurvePen {
 public:
  CurvePen(double xmin, double xmax, double ymin, double ymax, const Rect& r)
      : mXmin(xmin), mXmax(xmax), mYmin(ymin), mYmax(ymax), mW(r.right), mH(r.bottom) {
    const RGBColor red{0xFFFF, 0, 0};
    const RGBColor black{0, 0, 0};
    RGBForeColor(&red);
    RGBBackColor(&black);
  }
  void Add(double x, double y) {
    int px = -1;
    int py = -1;
    const bool inside = PlotPixel(x, y, mXmin, mXmax, mYmin, mYmax, mW, mH, px, py);
    if (inside && mPrevInside) {
      MoveTo(static_cast<SInt16>(mPrevH), static_cast<SInt16>(mPrevV));
      LineTo(static_cast<SInt16>(px), static_cast<SInt16>(py));
    }
    mPrevH = px;
    mPrevV = py;
    mPrevInside = inside;
  }

 private:
  double mXmin, mXmax, mYmin, mYmax;
  int mW, mH;
  int mPrevH = -1;
  int mPrevV = -1;
  bool mPrevInside = false;  // the previous point starts as (−1, −1), outside the box
};

}  // namespace

bool PlotPixel(double x, double y, double xmin, double xmax, double ymin, double ymax, int w,
               int h, int& px, int& py) {
  const double fx = std::round((w - 40) * (x - xmin) / (xmax - xmin)) + 20;
  const double fy = (h - 20) - std::round((h - 40) * (y - ymin) / (ymax - ymin));
  if (!FitsInt32(fx) || !FitsInt32(fy)) return false;
  px = static_cast<int>(fx);
  py = static_cast<int>(fy);
  return px >= 20 && px <= w - 20 && py >= 20 && py < h - 20;
}

}  // namespace graphs

void DrawShape_CART(polonais* pol, double xmin, double xmax, double ymin, double ymax, Rect r) {
  if (!pol || !graphs::Drawable(xmin, xmax, ymin, ymax, r)) return;
  graphs::CurvePen pen(xmin, xmax, ymin, ymax, r);
  const int columns = r.right - 40;
  const double step = (xmax - xmin) / columns;
  // One sample per column; the running sum may give one more, never many more.
  int samples = 0;
  for (double x = xmin; x < xmax && samples <= columns + 1; x += step, ++samples) {
    pen.Add(x, fonction(x, 0.0, pol));
  }
}

namespace {
bool UsableStep(double lo, double hi, double step) {
  return std::isfinite(lo) && std::isfinite(hi) && std::isfinite(step) && step > 0;
}
}  // namespace

void DrawShape_PARAM(polonais* XT, polonais* YT, double tmin, double tmax, double tstep,
                     double xmin, double xmax, double ymin, double ymax, Rect r) {
  if (!XT || !YT || !graphs::Drawable(xmin, xmax, ymin, ymax, r)) return;
  if (!UsableStep(tmin, tmax, tstep)) return;
  graphs::CurvePen pen(xmin, xmax, ymin, ymax, r);
  long samples = 0;
  for (double t = tmin; t < tmax && samples < graphs::kMaxCurveSamples; t += tstep, ++samples) {
    pen.Add(fonction(t, 0.0, XT), fonction(t, 0.0, YT));
  }
}

void DrawShape_POL(polonais* pol, double thetaMin, double thetaMax, double thetaStep,
                   double xmin, double xmax, double ymin, double ymax, Rect r) {
  if (!pol || !graphs::Drawable(xmin, xmax, ymin, ymax, r)) return;
  if (!UsableStep(thetaMin, thetaMax, thetaStep)) return;
  graphs::CurvePen pen(xmin, xmax, ymin, ymax, r);
  long samples = 0;
  for (double theta = thetaMin; theta < thetaMax && samples < graphs::kMaxCurveSamples;
       theta += thetaStep, ++samples) {
    const double radius = fonction(theta, 0.0, pol);
    pen.Add(radius * std::cos(theta), radius * std::sin(theta));
  }
}
