// Colour spaces: only device RGB exists, which is what the program's shadings use.
#pragma once

#include "toolbox/quartz/RefCounted.h"

struct CGColorSpace : toolbox::quartz::RefCounted {
  int components = 3;
};
using CGColorSpaceRef = CGColorSpace*;

CGColorSpaceRef CGColorSpaceCreateDeviceRGB();
CGColorSpaceRef CGColorSpaceRetain(CGColorSpaceRef space);
void CGColorSpaceRelease(CGColorSpaceRef space);
