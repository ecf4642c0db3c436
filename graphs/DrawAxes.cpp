#include "graphs/DrawAxes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "expression/string.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/quickdraw/QDText.h"

namespace graphs {

namespace {

int ClampedAxis(double pos, int lo, int hi) {
  if (!(pos >= lo)) return lo;  // NaN goes to the low edge too
  if (pos > hi) return hi;
  return static_cast<int>(pos);
}

// Calls visit(k, t) for the steps of the tick loop: t from 0 by `tick` while t ≤ the largest
// absolute bound, k counting the steps. Few steps: the running sum itself. Many: only the
// steps whose +t or −t lies in [lo, hi], with t = k × tick. Returns false when it visited
// nothing because even the visible steps are too many.
template <class Visit>
bool VisitTickSteps(double lo, double hi, double tick, Visit&& visit) {
  const double bound = std::max(std::fabs(lo), std::fabs(hi));
  if (bound / tick <= kMaxTickVisits) {
    double t = 0.0;
    // The running sum ends close to bound / tick steps; the counter only guards the loop.
    for (double k = 0; t <= bound && k <= kMaxTickVisits + 16; t += tick, k += 1) visit(k, t);
    return true;
  }
  // Steps whose +t lies in [lo, hi] and steps whose −t does, merged into one interval list.
  double ranges[2][2];
  int n = 0;
  if (hi >= 0) {
    ranges[n][0] = std::max(0.0, std::ceil(std::max(lo, 0.0) / tick) - 1);
    ranges[n][1] = std::floor(hi / tick) + 1;
    ++n;
  }
  if (lo <= 0) {
    ranges[n][0] = std::max(0.0, std::ceil(std::max(-hi, 0.0) / tick) - 1);
    ranges[n][1] = std::floor(-lo / tick) + 1;
    ++n;
  }
  if (n == 2 && ranges[1][0] < ranges[0][0]) std::swap(ranges[0], ranges[1]);
  if (n == 2 && ranges[1][0] <= ranges[0][1] + 1) {
    ranges[0][1] = std::max(ranges[0][1], ranges[1][1]);
    n = 1;
  }
  double total = 0;
  for (int i = 0; i < n; ++i) total += ranges[i][1] - ranges[i][0] + 1;
  if (!(total <= kMaxTickVisits)) return false;
  for (int i = 0; i < n; ++i) {
    for (double k = ranges[i][0]; k <= ranges[i][1]; k += 1) visit(k, k * tick);
  }
  return true;
}

bool IsLongTick(double k) { return std::fmod(k, 10.0) == 0.0; }

struct Label {
  char text[kDouble2CharBufferSize];
  SInt16 length = 0;
  SInt16 width = 0;
};

void MakeLabel(double v, Label& label) {
  double2char(v, label.text);
  label.length = static_cast<SInt16>(std::strlen(label.text));
  label.width = TextWidth(label.text, 0, label.length);
}

}  // namespace

AxisPositions CalcAxisPositions(const RectD& range, int w, int h) {
  AxisPositions p;
  const double ax = std::trunc((w - 40) * (-range.xmin / (range.xmax - range.xmin))) + 20;
  const double ay = (h - 20) - std::trunc((h - 40) * (-range.ymin / (range.ymax - range.ymin)));
  p.ax = ClampedAxis(ax, 20, w - 20);
  p.ay = ClampedAxis(ay, 20, h - 20);
  return p;
}

float AxisColumn(double v, double xmin, double xmax, int w) {
  const float product = static_cast<float>((w - 40) * ((v - xmin) / (xmax - xmin)));
  return 20.0f + std::round(product);
}

float AxisRow(double v, double ymin, double ymax, int h) {
  const float product = static_cast<float>((h - 40) * ((v - ymin) / (ymax - ymin)));
  return static_cast<float>(h - 20) - std::round(product);
}

}  // namespace graphs

void DrawAxes(double xmin, double xmax, double ymin, double ymax, double xtick, double ytick,
              Rect r) {
  using namespace graphs;
  const int w = r.right;
  const int h = r.bottom;
  if (w < 41 || h < 41) return;
  RectD range{xmin, xmax, ymin, ymax, xtick, ytick};
  if (!std::isfinite(xmin) || !std::isfinite(xmax) || !std::isfinite(ymin) ||
      !std::isfinite(ymax) || !(xmax - xmin > 0) || !(ymax - ymin > 0) ||
      !std::isfinite(xmax - xmin) || !std::isfinite(ymax - ymin)) {
    return;
  }
  const bool xTicks = std::isfinite(xtick) && xtick > 0;
  const bool yTicks = std::isfinite(ytick) && ytick > 0;
  const AxisPositions axes = CalcAxisPositions(range, w, h);
  const int ax = axes.ax;
  const int ay = axes.ay;

  ForeColor(blackColor);
  BackColor(whiteColor);

  // The x axis, its ticks pointing up and its labels below.
  MoveTo(20, static_cast<SInt16>(ay));
  LineTo(static_cast<SInt16>(w - 20), static_cast<SInt16>(ay));
  Label label;
  auto xTick = [&](double k, double v) {
    const float px = AxisColumn(v, xmin, xmax, w);
    if (!(px >= 20 && px <= w - 20 && (px > ax + 2 || px < ax - 2))) return;
    const bool isLong = IsLongTick(k);
    const auto col = static_cast<SInt16>(px);
    MoveTo(col, static_cast<SInt16>(ay));
    LineTo(col, static_cast<SInt16>(ay - (isLong ? 8 : 3)));
    if (isLong && (px > ax + 15 || px < ax - 15)) {
      MakeLabel(v, label);
      MoveTo(static_cast<SInt16>(px - static_cast<float>(label.width / 2)),
             static_cast<SInt16>(ay + 17));
      DrawText(label.text, 0, label.length);
    }
  };
  if (xTicks) {
    VisitTickSteps(xmin, xmax, xtick, [&](double k, double t) {
      xTick(k, t);
      xTick(k, -t);
    });
  }

  // The y axis.
  MoveTo(static_cast<SInt16>(ax), 20);
  LineTo(static_cast<SInt16>(ax), static_cast<SInt16>(h - 20));
  if (!yTicks) return;

  // The y labels go left of the axis unless one of them would not fit there.
  bool labelsLeft = true;
  auto tooWide = [&](double k, double t) {
    if (!labelsLeft || !IsLongTick(k)) return;
    MakeLabel(-t, label);
    if (label.width + 17 > ax) labelsLeft = false;
  };
  const double bound = std::max(std::fabs(ymin), std::fabs(ymax));
  const bool exact = bound / ytick <= kMaxTickVisits;
  VisitTickSteps(ymin, ymax, ytick, tooWide);
  if (!exact) {
    // Only the visible steps were measured: the farthest long tick has the widest label.
    const double last = std::floor(bound / ytick / 10.0) * 10.0;
    tooWide(last, last * ytick);
  }

  const int d = labelsLeft ? 1 : -1;
  auto yTick = [&](double k, double v) {
    const float py = AxisRow(v, ymin, ymax, h);
    if (!(py >= 20 && py <= h - 20 && (py > ay + 2 || py < ay - 2))) return;
    const bool isLong = IsLongTick(k);
    const auto row = static_cast<SInt16>(py);
    MoveTo(static_cast<SInt16>(ax), row);
    LineTo(static_cast<SInt16>(ax + d * (isLong ? 8 : 3)), row);
    if (isLong && (py > ay + 20 || py < ay - 20)) {
      MakeLabel(v, label);
      const int left = labelsLeft ? ax - label.width - 7 : ax + 10;
      MoveTo(static_cast<SInt16>(left), static_cast<SInt16>(py + 5));
      DrawText(label.text, 0, label.length);
    }
  };
  VisitTickSteps(ymin, ymax, ytick, [&](double k, double t) {
    yTick(k, t);
    yTick(k, -t);
  });
}
