// Axial shadings: a function of one input painted along the line from a start point to an
// end point (t0 of the domain at the start, t1 at the end) and constant across it.
#pragma once

#include "toolbox/quartz/CGColorSpace.h"
#include "toolbox/quartz/CGFunction.h"
#include "toolbox/quartz/CGGeometry.h"
#include "toolbox/quartz/RefCounted.h"

struct CGShading : toolbox::quartz::RefCounted {
  ~CGShading() override;

  // The colour (red, green, blue, alpha in 0..1) at a point of user space, or false when the
  // point lies beyond an end that is not extended (nothing is painted there).
  bool ColorAt(double x, double y, CGFloat rgba[4]) const;

  CGColorSpaceRef space = nullptr;
  CGFunctionRef function = nullptr;
  CGPoint start;
  CGPoint end;
  bool extendStart = false;
  bool extendEnd = false;
};
using CGShadingRef = CGShading*;

// Retains the colour space and the function; null when either is missing.
CGShadingRef CGShadingCreateAxial(CGColorSpaceRef space, CGPoint start, CGPoint end,
                                  CGFunctionRef function, bool extendStart, bool extendEnd);
CGShadingRef CGShadingRetain(CGShadingRef shading);
void CGShadingRelease(CGShadingRef shading);
