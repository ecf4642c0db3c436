// Rectangle and point utilities.
#include "toolbox/quickdraw/QDRects.h"

#include <algorithm>
#include <cmath>

// Rect's fields run top, left, bottom, right, so the arguments are reordered here; a null r is
// left alone.
void SetRect(Rect* r, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) {
  if (r) *r = Rect{top, left, bottom, right};
}

// Each sum is narrowed back to SInt16 with no clamping, so moving past the 16-bit range wraps
// instead of stopping at the edge.
void OffsetRect(Rect* r, SInt16 dh, SInt16 dv) {
  if (!r) return;
  r->left = SInt16(r->left + dh);
  r->right = SInt16(r->right + dh);
  r->top = SInt16(r->top + dv);
  r->bottom = SInt16(r->bottom + dv);
}

// Positive dh or dv shrink the rectangle and negative ones grow it. For example, (0,0,10,10) inset
// by 5 has left and right both at 5, so it becomes empty.
void InsetRect(Rect* r, SInt16 dh, SInt16 dv) {
  if (!r) return;
  r->left = SInt16(r->left + dh);
  r->right = SInt16(r->right - dh);
  r->top = SInt16(r->top + dv);
  r->bottom = SInt16(r->bottom - dv);
  // An emptied rectangle is set to all zeros rather than left inverted, so callers never see right
  // < left.
  if (r->right <= r->left || r->bottom <= r->top) *r = Rect{};
}

Boolean EmptyRect(const Rect* r) {
  return !r || r->bottom <= r->top || r->right <= r->left;
}

// a and b are read without a null check. dst may be null or the same as a or b, because the result
// is built in out before it is stored.
Boolean SectRect(const Rect* a, const Rect* b, Rect* dst) {
  Rect out{std::max(a->top, b->top), std::max(a->left, b->left),
           std::min(a->bottom, b->bottom), std::min(a->right, b->right)};
  if (EmptyRect(&out)) out = Rect{};
  if (dst) *dst = out;
  return !EmptyRect(&out);
}

// An empty rectangle contributes nothing, so the other one is copied unchanged.
void UnionRect(const Rect* a, const Rect* b, Rect* dst) {
  if (!dst) return;
  if (EmptyRect(a)) {
    *dst = *b;
    return;
  }
  if (EmptyRect(b)) {
    *dst = *a;
    return;
  }
  *dst = Rect{std::min(a->top, b->top), std::min(a->left, b->left),
              std::max(a->bottom, b->bottom), std::max(a->right, b->right)};
}

// Half-open: a point on the right or bottom edge is outside.
Boolean PtInRect(Point pt, const Rect* r) {
  return r && pt.h >= r->left && pt.h < r->right && pt.v >= r->top && pt.v < r->bottom;
}

Boolean EqualRect(const Rect* a, const Rect* b) {
  return a && b && *a == *b;
}

void Pt2Rect(Point a, Point b, Rect* dst) {
  if (dst)
    *dst = Rect{std::min(a.v, b.v), std::min(a.h, b.h), std::max(a.v, b.v), std::max(a.h, b.h)};
}

void SetPt(Point* pt, SInt16 h, SInt16 v) {
  if (pt) *pt = Point{v, h};
}

Boolean EqualPt(Point a, Point b) {
  return a == b;
}

void AddPt(Point src, Point* dst) {
  if (dst) *dst = Point{SInt16(dst->v + src.v), SInt16(dst->h + src.h)};
}

void SubPt(Point src, Point* dst) {
  if (dst) *dst = Point{SInt16(dst->v - src.v), SInt16(dst->h - src.h)};
}

SInt16 PtToAngle(const Rect* r, Point pt) {
  if (!r) return 0;
  // Dividing the offsets by width and height treats the box as a circle. In a 200 × 100 rectangle,
  // its top-right corner gives dx = 0.5 and dy = 0.5, so the angle is 45.
  const double w = std::max(1, r->right - r->left), h = std::max(1, r->bottom - r->top);
  const double dx = (pt.h - (r->left + r->right) / 2.0) / w;
  // dy is measured upward, against the screen's v.
  const double dy = ((r->top + r->bottom) / 2.0 - pt.v) / h;
  if (dx == 0 && dy == 0) return 0;
  // Swapping the usual argument order of atan2 measures from the upward axis towards +h, which is
  // clockwise on screen.
  double deg = std::atan2(dx, dy) * 180.0 / M_PI;  // clockwise from twelve o'clock
  if (deg < 0) deg += 360.0;
  int a = int(std::lround(deg));
  // Rounding can give 360 for angles from 359.5 up, and the modulo folds that to 0.
  return SInt16(a % 360);
}
