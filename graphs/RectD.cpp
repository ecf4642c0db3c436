#include "graphs/RectD.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace graphs {

RectD ParseRangeText(const char* text, int* valuesRead) {
  RectD r = kResetRange;
  double* fields[6] = {&r.xmin, &r.xmax, &r.ymin, &r.ymax, &r.xtick, &r.ytick};
  int count = 0;
  if (text) {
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
  if (!PositiveFinite(hi - lo)) {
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
         PositiveFinite(r.ymax - r.ymin) && PositiveFinite(r.xtick) && PositiveFinite(r.ytick);
}

}  // namespace graphs
