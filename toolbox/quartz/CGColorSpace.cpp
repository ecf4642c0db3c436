/*
 * Device RGB spaces are allocated on the heap here and shared through the RefCounted retain and
 * release helpers.
 */
#include "toolbox/quartz/CGColorSpace.h"

CGColorSpaceRef CGColorSpaceCreateDeviceRGB() { return new CGColorSpace; }

CGColorSpaceRef CGColorSpaceRetain(CGColorSpaceRef space) {
  return toolbox::quartz::RetainObject(space);
}

void CGColorSpaceRelease(CGColorSpaceRef space) { toolbox::quartz::ReleaseObject(space); }
