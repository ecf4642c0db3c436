// Quartz contexts on QuickDraw ports and offscreen worlds: the context draws into the
// port's 32-bit pixels with its origin at the bottom-left corner of the port's pixel map.
#pragma once

#include "toolbox/base/MacTypes.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quickdraw/QDTypes.h"

inline constexpr OSStatus kQuartzParamErr = -50;

// A context the caller releases (CGContextRelease). The port's pixels must outlive it.
// paramErr (-50) for a missing port or pixel map.
OSStatus CreateCGContextForPort(CGrafPtr port, CGContextRef* context);

// A context for a stretch of Quartz drawing on the port, clipped to the port's visible and
// clip regions; QDEndCGContext flushes and releases it and clears the reference.
OSStatus QDBeginCGContext(CGrafPtr port, CGContextRef* context);
OSStatus QDEndCGContext(CGrafPtr port, CGContextRef* context);
