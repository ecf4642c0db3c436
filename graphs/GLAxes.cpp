#include "graphs/GLAxes.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "expression/string.h"
#include "graphs/GLFontGL.h"

namespace {

constexpr float m = rmin;
constexpr float M = rmax;
constexpr float kTick = 0.02f;

bool UsableAxis(float lo, float hi, float n) {
  const float span = hi - lo;
  return std::isfinite(lo) && std::isfinite(hi) && std::isfinite(span) && span != 0 &&
         std::isfinite(n) && n > 0;
}

bool Inside(float c) { return m <= c && c <= M; }

// Walks t = 0, step, 2 step … while t ≤ bound, single precision, calling f(t, k).
template <class F>
void WalkSymmetric(float lo, float hi, float n, F f) {
  // Two steps of the span: divided first, so a span above half the largest float does
  // not overflow (doubling a quotient is exact, so the step is the same elsewhere).
  const float step = std::fabs(2 * ((hi - lo) / n));
  const float bound = std::fmax(std::fabs(lo), std::fabs(hi));
  if (!std::isfinite(step) || step == 0) return;
  float t = 0;
  for (int k = 0; k < kMaxTickPasses && t <= bound; ++k) {
    f(t, k);
    const float next = t + step;
    if (next == t) break;
    t = next;
  }
}

// The world value a of [lo, hi] at its model coordinate.
struct Axis {
  float lo, hi, n;
};

void SetRasterPosition(const GLPoint& p) { glRasterPos3d(p.x, p.y, p.z); }

bool RasterPositionValid() {
  GLint valid = GL_FALSE;
  glGetIntegerv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
  return valid != GL_FALSE;
}

void AddSegment(GLAxisMarks& marks, GLPoint a, GLPoint b) {
  marks.ticks.push_back(a);
  marks.ticks.push_back(b);
}

// Labels of one axis: place(c) gives the raster position for the model coordinate c.
template <class Place>
void AddLabels(GLAxisMarks& marks, int axis, const Axis& a, Place place) {
  const int every = static_cast<int>(std::trunc(a.n)) / 10;
  WalkSymmetric(a.lo, a.hi, a.n, [&](float t, int k) {
    const bool show = every == 0 ? k == 0 : k % every == 0;
    for (int sign = 1; sign >= -1; sign -= 2) {
      if (sign < 0 && t == 0) break;
      const float v = sign * t;
      const float c = MapToCube(v, a.lo, a.hi);
      if (!Inside(c)) continue;
      GLAxisLabel label;
      label.axis = axis;
      label.position = place(c);
      label.value = v;
      label.drawn = show;
      if (show) label.text = AxisLabelText(v, t);
      marks.labels.push_back(std::move(label));
    }
  });
}

}  // namespace

std::string AxisLabelText(float v, float t) {
  char buf[kDouble2CharBufferSize];
  double2char(static_cast<double>(v), buf);
  std::string text(buf);
  if (std::trunc(t) != 0) {
    const std::size_t dot = text.find('.');
    if (dot != std::string::npos && text.size() >= dot + 3) text.resize(dot + 2);
  } else if (text.size() > 5) {
    text.resize(5);
  }
  return text;
}

GLAxisMarks ComputeAxisMarks(float xmin, float xmax, float ymin, float ymax, float zmin,
                             float zmax, float nx, float ny, float nz) {
  GLAxisMarks marks;
  const Axis ax{xmin, xmax, nx}, ay{ymin, ymax, ny}, az{zmin, zmax, nz};
  // Ticks: world x along the top front edge, world z up the left front edge, both placed
  // symmetrically about 0; world y along the top left edge from ymin.
  if (UsableAxis(xmin, xmax, nx)) {
    WalkSymmetric(xmin, xmax, nx, [&](float t, int) {
      for (float v : {t, -t}) {
        const float X = MapToCube(v, xmin, xmax);
        if (Inside(X)) AddSegment(marks, {X, M, M}, {X, M + kTick, M});
      }
    });
  }
  if (UsableAxis(zmin, zmax, nz)) {
    WalkSymmetric(zmin, zmax, nz, [&](float t, int) {
      for (float v : {t, -t}) {
        const float Y = MapToCube(v, zmin, zmax);
        if (Inside(Y)) AddSegment(marks, {m, Y, M}, {m, Y, M + kTick});
      }
    });
  }
  if (UsableAxis(ymin, ymax, ny)) {
    const float dy = (ymax - ymin) / ny;
    float y = ymin;
    for (int i = 0; i < ny && i < kMaxTickPasses; ++i) {
      const float Z = MapToCube(y, ymin, ymax);
      AddSegment(marks, {m, M, Z}, {m, M + kTick, Z});
      y += dy;
    }
  }
  // Labels.
  if (UsableAxis(xmin, xmax, nx))
    AddLabels(marks, 0, ax, [](float X) { return GLPoint{X, M + kTick, M - kTick}; });
  if (UsableAxis(ymin, ymax, ny))
    AddLabels(marks, 1, ay, [](float Z) { return GLPoint{m + kTick, M + kTick, Z}; });
  if (UsableAxis(zmin, zmax, nz))
    AddLabels(marks, 2, az, [](float Y) { return GLPoint{m, Y, M + kTick}; });
  return marks;
}

void DrawAxes(float xmin, float xmax, float ymin, float ymax, float zmin, float zmax, float nx,
              float ny, float nz, unsigned long fontBase) {
  DrawAxisMarks(ComputeAxisMarks(xmin, xmax, ymin, ymax, zmin, zmax, nx, ny, nz), fontBase);
}

void DrawAxisMarks(const GLAxisMarks& marks, unsigned long fontBase) {
  glColor3f(0, 1, 0);
  glBegin(GL_LINES);
  // The twelve edges of the cube: four along each axis.
  for (float a : {m, M}) {
    for (float b : {m, M}) {
      glVertex3f(m, a, b);
      glVertex3f(M, a, b);
      glVertex3f(a, m, b);
      glVertex3f(a, M, b);
      glVertex3f(a, b, m);
      glVertex3f(a, b, M);
    }
  }
  for (const GLPoint& p : marks.ticks) glVertex3f(p.x, p.y, p.z);
  glEnd();

  // Only a place with a text needs its raster position: setting one draws nothing, and each
  // text sets its own first. A fine grid has hundreds of places for a few texts, and every
  // raster position is a vertex through the whole transform and clip pipeline.
  glColor3f(1, 0, 0);
  const std::size_t count = marks.labels.size();
  std::vector<unsigned char> valid(count, 0);
  for (std::size_t i = 0; i < count; ++i) {
    const GLAxisLabel& label = marks.labels[i];
    if (!label.drawn) continue;
    SetRasterPosition(label.position);
    valid[i] = RasterPositionValid();
    DrawCStringGL(label.text.c_str(), static_cast<long>(fontBase));
  }
  // The raster state a frame leaves is still what setting every place leaves: the last
  // place's validity, and the values of the last place (or text) that was valid, since a
  // place outside the picture keeps them. The places after the last text are set back from
  // the end until one is valid (usually the last one at once).
  bool changed = false;
  for (std::size_t i = count; i-- > 0;) {
    const GLAxisLabel& label = marks.labels[i];
    if (label.drawn) {
      if (valid[i]) break;
      continue;
    }
    SetRasterPosition(label.position);
    changed = i != count - 1;
    if (RasterPositionValid()) break;
  }
  if (changed) SetRasterPosition(marks.labels.back().position);
}
