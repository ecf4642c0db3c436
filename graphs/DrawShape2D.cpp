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

// True when drawing a line again over itself leaves the pixels as they were: the copy, or
// and bic modes (and their not-forms), not XOR nor the arithmetic modes.
bool RedrawsIdempotently(SInt16 mode) {
  if (mode < srcCopy || mode > notPatBic) return false;
  const int m = mode & 7;
  return m != srcXor && m != notSrcXor;
}

// Joins consecutive samples that both fall inside the box. A segment whose pixels the last
// one drawn already covers (the same segment again, either way, or a sample that stays on
// one of its ends) is left out when the pen mode makes a second drawing change nothing: a
// curve sampled more finely than its pixels is mostly such segments. The pen is left where
// drawing every segment would have left it.
class CurvePen {
 public:
  CurvePen(double xmin, double xmax, double ymin, double ymax, const Rect& r)
      : mXmin(xmin), mXmax(xmax), mYmin(ymin), mYmax(ymax), mW(r.right), mH(r.bottom) {
    const RGBColor red{0xFFFF, 0, 0};
    const RGBColor black{0, 0, 0};
    RGBForeColor(&red);
    RGBBackColor(&black);
    PenState pen;
    GetPenState(&pen);
    mSkipRepeats = RedrawsIdempotently(pen.pnMode);
  }
  ~CurvePen() {
    if (mSkipped) MoveTo(static_cast<SInt16>(mPenH), static_cast<SInt16>(mPenV));
  }
  CurvePen(const CurvePen&) = delete;
  CurvePen& operator=(const CurvePen&) = delete;

  void Add(double x, double y) {
    int px = -1;
    int py = -1;
    const bool inside = PlotPixel(x, y, mXmin, mXmax, mYmin, mYmax, mW, mH, px, py);
    if (inside && mPrevInside) Segment(mPrevH, mPrevV, px, py);
    mPrevH = px;
    mPrevV = py;
    mPrevInside = inside;
  }

 private:
  void Segment(int h0, int v0, int h1, int v1) {
    mPenH = h1;
    mPenV = v1;
    if (mSkipRepeats && mDrawn && Covered(h0, v0, h1, v1)) {
      mSkipped = true;
      return;
    }
    MoveTo(static_cast<SInt16>(h0), static_cast<SInt16>(v0));
    LineTo(static_cast<SInt16>(h1), static_cast<SInt16>(v1));
    mSkipped = false;
    mDrawn = true;
    mLast[0] = h0;
    mLast[1] = v0;
    mLast[2] = h1;
    mLast[3] = v1;
  }
  // The last segment drawn covers every pixel this one would.
  bool Covered(int h0, int v0, int h1, int v1) const {
    const bool fromA = h0 == mLast[0] && v0 == mLast[1], fromB = h0 == mLast[2] && v0 == mLast[3];
    const bool toA = h1 == mLast[0] && v1 == mLast[1], toB = h1 == mLast[2] && v1 == mLast[3];
    const bool point = h0 == h1 && v0 == v1;
    return (fromA && toB) || (fromB && toA) || (point && (fromA || fromB));
  }

  double mXmin, mXmax, mYmin, mYmax;
  int mW, mH;
  int mPrevH = -1;
  int mPrevV = -1;
  bool mPrevInside = false;  // the previous point starts as (−1, −1), outside the box
  bool mSkipRepeats = false;
  bool mDrawn = false;       // mLast holds the last segment drawn
  bool mSkipped = false;     // the pen stands at the end of the last segment drawn, not mPen
  int mLast[4] = {};
  int mPenH = 0, mPenV = 0;  // where the pen would stand had every segment been drawn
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
