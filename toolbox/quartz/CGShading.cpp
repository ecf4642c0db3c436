/*
 * Builds axial shadings that retain a colour space and a one-input function. ColorAt projects a
 * point onto the start-to-end line and clamps or refuses it at each end by the extend flags. It
 * then scales the result into the function's domain and evaluates it. The destructor releases what
 * creation retained.
 */
#include "toolbox/quartz/CGShading.h"

CGShading::~CGShading() {
  CGFunctionRelease(function);
  CGColorSpaceRelease(space);
}

bool CGShading::ColorAt(double x, double y, CGFloat rgba[4]) const {
  const double dx = double(end.x) - start.x;
  const double dy = double(end.y) - start.y;
  const double length2 = dx * dx + dy * dy;
  // s is the point's fraction along the line: from (0,0) to (10,0), the point (5,7) gives s = 0.5,
  // and with a domain {0, 2} that becomes t = 1. When start equals end, every point takes s = 0.
  double s = length2 > 0 ? ((x - start.x) * dx + (y - start.y) * dy) / length2 : 0.0;
  if (s < 0) {
    if (!extendStart) return false;
    s = 0;
  } else if (s > 1) {
    if (!extendEnd) return false;
    s = 1;
  }
  const double t0 = function->domain.empty() ? 0.0 : function->domain[0];
  const double t1 = function->domain.empty() ? 1.0 : function->domain[1];
  const CGFloat t = CGFloat(t0 + s * (t1 - t0));
  CGFloat out[CGFunction::kMaxDimension] = {};
  function->Evaluate(&t, out);
  rgba[0] = out[0];
  rgba[1] = out[1];
  rgba[2] = out[2];
  // A function of three outputs is opaque.
  rgba[3] = function->rangeDimension >= 4 ? out[3] : CGFloat(1);
  return true;
}

CGShadingRef CGShadingCreateAxial(CGColorSpaceRef space, CGPoint start, CGPoint end,
                                  CGFunctionRef function, bool extendStart, bool extendEnd) {
  if (!space || !function) return nullptr;
  auto* s = new CGShading;
  s->space = CGColorSpaceRetain(space);
  s->function = CGFunctionRetain(function);
  s->start = start;
  s->end = end;
  s->extendStart = extendStart;
  s->extendEnd = extendEnd;
  return s;
}

CGShadingRef CGShadingRetain(CGShadingRef shading) {
  return toolbox::quartz::RetainObject(shading);
}

void CGShadingRelease(CGShadingRef shading) { toolbox::quartz::ReleaseObject(shading); }
