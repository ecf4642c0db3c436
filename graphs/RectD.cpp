/*
 * Reads range text into a RectD and checks or repairs ranges. ParseRangeText fills the fields in
 * order, and UsableRange swaps any bad axis or tick for the reset range's. IsUsableRange and
 * IsShowableRange tell whether a range can be drawn as it stands.
 */
#include "graphs/RectD.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>

namespace graphs {

RectD ParseRangeText(const char* text, int* valuesRead) {
  RectD r = kResetRange;
  double* fields[6] = {&r.xmin, &r.xmax, &r.ymin, &r.ymax, &r.xtick, &r.ytick};
  int count = 0;
  if (text) {
    // Each "=" starts a value that runs to the next "," or the end. For example, "xmin=-5,xmax=5"
    // gives xmin -5 and xmax 5, the rest from kResetRange, and a count of 2. Values after the
    // sixth are counted but dropped.
    for (const char* p = text; *p; ++p) {
      if (*p != '=') continue;
      const char* start = p + 1;
      const char* end = start;
      while (*end && *end != ',') ++end;
      if (count < 6) *fields[count] = std::atof(std::string(start, end).c_str());
      ++count;
      p = end - 1;  // the scan goes on at the "," (or stops at the end)
    }
  }
  if (valuesRead) *valuesRead = count;
  return r;
}

namespace {
bool PositiveFinite(double v) { return std::isfinite(v) && v > 0.0; }

void FixAxis(double& lo, double& hi, double resetLo, double resetHi) {
  if (!std::isfinite(lo)) lo = resetLo;
  if (!std::isfinite(hi)) hi = resetHi;
  // An axis whose span is inverted, zero, subnormal or overflows to infinity loses both bounds to
  // the reset pair. For example, lo 3 and hi 3 are both reset.
  if (!PositiveFinite(hi - lo) || hi - lo < DBL_MIN) {
    lo = resetLo;
    hi = resetHi;
  }
}
}  // namespace

RectD UsableRange(const RectD& range) {
  RectD r = range;
  FixAxis(r.xmin, r.xmax, kResetRange.xmin, kResetRange.xmax);
  FixAxis(r.ymin, r.ymax, kResetRange.ymin, kResetRange.ymax);
  if (!PositiveFinite(r.xtick)) r.xtick = kResetRange.xtick;
  if (!PositiveFinite(r.ytick)) r.ytick = kResetRange.ytick;
  return r;
}

bool IsUsableRange(const RectD& r) {
  return std::isfinite(r.xmin) && std::isfinite(r.xmax) && std::isfinite(r.ymin) &&
         std::isfinite(r.ymax) && PositiveFinite(r.xmax - r.xmin) &&
         PositiveFinite(r.ymax - r.ymin) && r.xmax - r.xmin >= DBL_MIN &&
         r.ymax - r.ymin >= DBL_MIN && PositiveFinite(r.xtick) && PositiveFinite(r.ytick);
}

namespace {
// One pixel's step of the span moves both bounds of the axis.
bool StepMoves(double lo, double hi, int pixels) {
  if (pixels <= 0) return true;  // no box: nothing is sampled
  // Both bounds must move by one step in doubles. With lo 1e16, hi 1e16+2 and 100 pixels, the step
  // is 0.02 and lo + step == lo, so the range is not showable.
  const double step = (hi - lo) / pixels;
  return step > 0 && lo + step != lo && hi - step != hi;
}
}  // namespace

bool IsShowableRange(const RectD& r, int columns, int rows) {
  return IsUsableRange(r) && StepMoves(r.xmin, r.xmax, columns) &&
         StepMoves(r.ymin, r.ymax, rows);
}

}  // namespace graphs
