// The pixel map's bounds are in local coordinates; the context spans the whole buffer, so
// its user space does not move with SetOrigin.
#include "toolbox/quartz/QuartzPort.h"

#include <pixman.h>

#include "toolbox/quartz/CGContextImpl.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRegions.h"

// Wraps the port's pixel buffer in a context sized from the pixel map's bounds; on any failure
// *context is left null and kQuartzParamErr is returned.
OSStatus CreateCGContextForPort(CGrafPtr port, CGContextRef* context) {
  if (!context) return kQuartzParamErr;
  *context = nullptr;
  if (!port || !port->portPixMap || !*port->portPixMap) return kQuartzParamErr;
  const PixMap& pm = **port->portPixMap;
  const int width = pm.bounds.right - pm.bounds.left;
  const int height = pm.bounds.bottom - pm.bounds.top;
  *context = toolbox::quartz::CreateContextForPixels(reinterpret_cast<std::uint8_t*>(pm.baseAddr),
                                                     width, height, pm.rowBytes);
  return *context ? noErr : kQuartzParamErr;
}

OSStatus QDBeginCGContext(CGrafPtr port, CGContextRef* context) {
  OSStatus err = CreateCGContextForPort(port, context);
  if (err != noErr) return err;
  // Visible ∩ clip, moved from local coordinates to the buffer's pixels.
  const PixMap& pm = **port->portPixMap;
  // Visible region ∩ clip region, shifted by minus the bounds' origin: with bounds.left = -10,
  // local x = -10 lands on buffer pixel 0.
  RgnHandle vis = NewRgn();
  RgnHandle clip = NewRgn();
  GetPortVisibleRegion(port, vis);
  GetPortClipRegion(port, clip);
  SectRgn(vis, clip, vis);
  OffsetRgn(vis, SInt16(-pm.bounds.left), SInt16(-pm.bounds.top));
  cairo_t* cr = (*context)->cr;
  cairo_save(cr);
  // Under the identity matrix the rectangles are buffer pixels; Cairo keeps the path across
  // cairo_restore, so the clip taken after restoring still uses these pixel rectangles.
  cairo_identity_matrix(cr);
  cairo_new_path(cr);
  int n = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(&(*vis)->rgn, &n);
  for (int i = 0; i < n; ++i)
    cairo_rectangle(cr, boxes[i].x1, boxes[i].y1, boxes[i].x2 - boxes[i].x1,
                    boxes[i].y2 - boxes[i].y1);
  cairo_restore(cr);
  cairo_clip(cr);
  // Both regions can go now, since Cairo holds its own copy of the clip.
  DisposeRgn(vis);
  DisposeRgn(clip);
  return noErr;
}

// Flushes drawing into the pixels before the release, then nulls the caller's reference.
OSStatus QDEndCGContext(CGrafPtr port, CGContextRef* context) {
  if (!context) return kQuartzParamErr;
  CGContextFlush(*context);
  CGContextRelease(*context);
  *context = nullptr;
  return noErr;
}
