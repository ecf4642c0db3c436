// Each entry point maps onto Cairo; Quartz's separate fill and stroke colours and its
// global alpha live in the context's own state stack beside Cairo's.
#include "toolbox/quartz/CGContext.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "toolbox/quartz/CGContextImpl.h"
#include "toolbox/quickdraw/QDPorts.h"

// The context takes over the caller's reference to the surface, since the destructor destroys it,
// while cairo_create keeps its own reference for cr.
CGContext::CGContext(cairo_surface_t* s, int w, int h) : surface(s), width(w), height(h) {
  cr = cairo_create(surface);
  // Nothing tells where Cairo draws: while the context lives its buffer counts as drawn
  // everywhere.
  toolbox::quickdraw::NoteDrawingContext(cairo_image_surface_get_data(surface), +1);
  // User space: origin at the bottom-left corner, y up.
  cairo_translate(cr, 0, height);
  // Translate then flip maps user (x, y) to device (x, height - y): with height 100, user point
  // (10, 0) lands on device row 100, the bottom edge.
  cairo_scale(cr, 1, -1);
  // Set here because Cairo's own default width is 2.
  cairo_set_line_width(cr, 1.0);
}

CGContext::~CGContext() {
  // Flushed before the drawing count drops, so the pixel buffer holds everything Cairo drew when
  // others read it.
  cairo_surface_flush(surface);
  toolbox::quickdraw::NoteDrawingContext(cairo_image_surface_get_data(surface), -1);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

// The global alpha is multiplied in at each use, so a later CGContextSetAlpha still applies: fill
// alpha 0.8 with alpha 0.5 gives a source alpha of 0.4.
void CGContext::UseFill() {
  cairo_set_source_rgba(cr, state.fill[0], state.fill[1], state.fill[2],
                        state.fill[3] * state.alpha);
}

void CGContext::UseStroke() {
  cairo_set_source_rgba(cr, state.stroke[0], state.stroke[1], state.stroke[2],
                        state.stroke[3] * state.alpha);
}

namespace toolbox::quartz {

CGContextRef CreateContextForPixels(std::uint8_t* base, int width, int height, int rowBytes) {
  // Each row must hold width 32-bit pixels: width 10 needs rowBytes of at least 40, and a multiple
  // of 4. Cairo draws straight into base, which stays the caller's.
  if (!base || width <= 0 || height <= 0 || rowBytes < width * 4 || rowBytes % 4 != 0)
    return nullptr;
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(base, CAIRO_FORMAT_ARGB32, width, height, rowBytes);
  // Cairo reports failure through an error surface rather than null, and that surface still has to
  // be destroyed.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  return new CGContext(surface, width, height);
}

}  // namespace toolbox::quartz

namespace {

// Colour and alpha values outside 0 to 1 are pinned: 1.5 becomes 1, -0.2 becomes 0.
double Clamp01(CGFloat v) { return std::clamp(double(v), 0.0, 1.0); }

// Fills or strokes a rectangle without disturbing the path being built.
template <typename Draw>
void WithOwnPath(CGContextRef c, Draw draw) {
  // With no current point nothing is kept and the path is left empty afterwards.
  cairo_path_t* kept = cairo_has_current_point(c->cr) ? cairo_copy_path(c->cr) : nullptr;
  cairo_new_path(c->cr);
  draw();
  // Cleared again so the rectangle never joins the path put back below.
  cairo_new_path(c->cr);
  if (kept) {
    cairo_append_path(c->cr, kept);
    cairo_path_destroy(kept);
  }
}

}  // namespace

CGContextRef CGContextRetain(CGContextRef c) { return toolbox::quartz::RetainObject(c); }
void CGContextRelease(CGContextRef c) { toolbox::quartz::ReleaseObject(c); }

void CGContextFlush(CGContextRef c) {
  if (c) cairo_surface_flush(c->surface);
}

void CGContextSynchronize(CGContextRef c) { CGContextFlush(c); }

void CGContextSaveGState(CGContextRef c) {
  if (!c) return;
  cairo_save(c->cr);
  // Colours and alpha are pushed in step with cairo_save, so saved stays as deep as Cairo's own
  // stack.
  c->saved.push_back(c->state);
}

void CGContextRestoreGState(CGContextRef c) {
  // An unbalanced restore is ignored, as Quartz does.
  if (!c || c->saved.empty()) return;
  // Only reached with a matching save: restoring Cairo past its base would put cr into an error
  // state.
  cairo_restore(c->cr);
  c->state = c->saved.back();
  c->saved.pop_back();
}

void CGContextTranslateCTM(CGContextRef c, CGFloat tx, CGFloat ty) {
  if (c) cairo_translate(c->cr, tx, ty);
}

void CGContextScaleCTM(CGContextRef c, CGFloat sx, CGFloat sy) {
  // A zero scale would make the matrix singular, which Cairo cannot recover from.
  if (c && sx != 0 && sy != 0) cairo_scale(c->cr, sx, sy);
}

// The angle is in radians; with y up, a positive angle turns counter-clockwise.
void CGContextRotateCTM(CGContextRef c, CGFloat angle) {
  if (c) cairo_rotate(c->cr, angle);
}

void CGContextSetRGBFillColor(CGContextRef c, CGFloat r, CGFloat g, CGFloat b, CGFloat a) {
  if (!c) return;
  c->state.fill[0] = Clamp01(r);
  c->state.fill[1] = Clamp01(g);
  c->state.fill[2] = Clamp01(b);
  c->state.fill[3] = Clamp01(a);
}

void CGContextSetRGBStrokeColor(CGContextRef c, CGFloat r, CGFloat g, CGFloat b, CGFloat a) {
  if (!c) return;
  c->state.stroke[0] = Clamp01(r);
  c->state.stroke[1] = Clamp01(g);
  c->state.stroke[2] = Clamp01(b);
  c->state.stroke[3] = Clamp01(a);
}

// Gray 0.5 with alpha 1 becomes the fill (0.5, 0.5, 0.5, 1).
void CGContextSetGrayFillColor(CGContextRef c, CGFloat gray, CGFloat alpha) {
  CGContextSetRGBFillColor(c, gray, gray, gray, alpha);
}

void CGContextSetGrayStrokeColor(CGContextRef c, CGFloat gray, CGFloat alpha) {
  CGContextSetRGBStrokeColor(c, gray, gray, gray, alpha);
}

void CGContextSetAlpha(CGContextRef c, CGFloat alpha) {
  if (c) c->state.alpha = Clamp01(alpha);
}

void CGContextSetLineWidth(CGContextRef c, CGFloat width) {
  // A negative width is ignored and the previous width stays; zero is passed on.
  if (c && width >= 0) cairo_set_line_width(c->cr, width);
}

void CGContextSetShouldAntialias(CGContextRef c, bool shouldAntialias) {
  // DEFAULT leaves the choice of antialiasing to Cairo.
  if (c) cairo_set_antialias(c->cr, shouldAntialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void CGContextFillRect(CGContextRef c, CGRect r) {
  if (!c) return;
  // Unlike CGContextFillPath, the path being built survives the fill.
  WithOwnPath(c, [&] {
    cairo_rectangle(c->cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
    c->UseFill();
    cairo_fill(c->cr);
  });
}

void CGContextStrokeRect(CGContextRef c, CGRect r) {
  if (!c) return;
  WithOwnPath(c, [&] {
    cairo_rectangle(c->cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
    c->UseStroke();
    cairo_stroke(c->cr);
  });
}

void CGContextStrokeRectWithWidth(CGContextRef c, CGRect r, CGFloat width) {
  if (!c) return;
  // Save and restore bring back the previous line width; a negative width is ignored by
  // CGContextSetLineWidth, so the current one is used then.
  cairo_save(c->cr);
  CGContextSetLineWidth(c, width);
  CGContextStrokeRect(c, r);
  cairo_restore(c->cr);
}

void CGContextClearRect(CGContextRef c, CGRect r) {
  if (!c) return;
  WithOwnPath(c, [&] {
    cairo_save(c->cr);
    // CLEAR makes covered pixels fully transparent whatever the fill colour; the restore puts the
    // previous operator back.
    cairo_set_operator(c->cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(c->cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
    cairo_fill(c->cr);
    cairo_restore(c->cr);
  });
}

void CGContextBeginPath(CGContextRef c) {
  if (c) cairo_new_path(c->cr);
}

void CGContextMoveToPoint(CGContextRef c, CGFloat x, CGFloat y) {
  if (c) cairo_move_to(c->cr, x, y);
}

void CGContextAddLineToPoint(CGContextRef c, CGFloat x, CGFloat y) {
  if (!c) return;
  // A line with no current point starts where it is, as Cairo's line_to does.
  cairo_line_to(c->cr, x, y);
}

void CGContextAddRect(CGContextRef c, CGRect r) {
  if (c) cairo_rectangle(c->cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
}

void CGContextAddArc(CGContextRef c, CGFloat x, CGFloat y, CGFloat radius, CGFloat startAngle,
                     CGFloat endAngle, int clockwise) {
  // A negative radius adds nothing; angles are in radians.
  if (!c || radius < 0) return;
  // User space has y up, so Cairo's direction of growing angles is counter-clockwise here.
  if (clockwise)
    cairo_arc_negative(c->cr, x, y, radius, startAngle, endAngle);
  else
    cairo_arc(c->cr, x, y, radius, startAngle, endAngle);
}

void CGContextClosePath(CGContextRef c) {
  if (c) cairo_close_path(c->cr);
}

void CGContextFillPath(CGContextRef c) {
  if (!c) return;
  c->UseFill();
  // The rule is set at each fill because CGContextEOFillPath changes it; cairo_fill consumes the
  // path.
  cairo_set_fill_rule(c->cr, CAIRO_FILL_RULE_WINDING);
  cairo_fill(c->cr);
}

void CGContextEOFillPath(CGContextRef c) {
  if (!c) return;
  c->UseFill();
  cairo_set_fill_rule(c->cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(c->cr);
  // Even-odd holds for this one fill only.
  cairo_set_fill_rule(c->cr, CAIRO_FILL_RULE_WINDING);
}

void CGContextStrokePath(CGContextRef c) {
  if (!c) return;
  c->UseStroke();
  cairo_stroke(c->cr);
}

void CGContextClip(CGContextRef c) {
  if (!c) return;
  cairo_set_fill_rule(c->cr, CAIRO_FILL_RULE_WINDING);
  // The path is consumed and intersects the current clip, which only a restore of the saved state
  // widens again.
  cairo_clip(c->cr);
}

void CGContextClipToRect(CGContextRef c, CGRect r) {
  if (!c) return;
  WithOwnPath(c, [&] {
    cairo_rectangle(c->cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
    // Intersects the clip with the rectangle while the path being built is kept.
    cairo_clip(c->cr);
  });
}

void CGContextDrawShading(CGContextRef c, CGShadingRef shading) {
  if (!c || !shading) return;
  cairo_t* cr = c->cr;
  // The device pixels the clip lets through.
  double x1, y1, x2, y2;
  cairo_save(cr);
  // The identity matrix gives the extents in device pixels: extents (10.3, 5, 40.7, 20) become
  // columns 10 to 41, rows 5 to 20, then cut to the surface.
  cairo_identity_matrix(cr);
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  cairo_restore(cr);
  const int left = std::max(0, int(std::floor(x1)));
  const int top = std::max(0, int(std::floor(y1)));
  const int right = std::min(c->width, int(std::ceil(x2)));
  const int bottom = std::min(c->height, int(std::ceil(y2)));
  // An empty clip draws nothing.
  if (left >= right || top >= bottom) return;

  // Every pixel takes the function's value at its centre, mapped back to user space. Along
  // an axis the value repeats across the pixels of a row or column, so equal inputs reuse
  // the last evaluation.
  cairo_matrix_t toUser;
  cairo_get_matrix(cr, &toUser);
  // A matrix that cannot be inverted has no user point for a pixel, so nothing is drawn.
  if (cairo_matrix_invert(&toUser) != CAIRO_STATUS_SUCCESS) return;
  const int w = right - left, h = bottom - top;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return;
  }
  // Flushed before its pixels are written directly; mark_dirty afterwards tells Cairo they
  // changed.
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  const double dx = double(shading->end.x) - shading->start.x;
  const double dy = double(shading->end.y) - shading->start.y;
  double lastKey = 0;
  bool haveLast = false;
  bool lastInside = false;
  std::uint32_t lastPixel = 0;
  auto toByte = [](double v) { return std::uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
  for (int py = 0; py < h; ++py) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(py) * stride);
    for (int px = 0; px < w; ++px) {
      // The pixel centre in device space, offset by the region's corner.
      double ux = left + px + 0.5, uy = top + py + 0.5;
      cairo_matrix_transform_point(&toUser, &ux, &uy);
      // Only the projection onto the axis matters: equal projections give equal colours.
      const double key = (ux - shading->start.x) * dx + (uy - shading->start.y) * dy;
      if (!haveLast || key != lastKey) {
        CGFloat rgba[4];
        // Pixels for which ColorAt returns false stay fully transparent.
        lastInside = shading->ColorAt(ux, uy, rgba);
        if (lastInside) {
          const double a = std::clamp(double(rgba[3]), 0.0, 1.0);
          // Cairo's ARGB32 holds premultiplied colour: red (1, 0, 0) at alpha 0.5 gives
          // 0x80800000, since 0.5 times 255 rounds to 128.
          lastPixel = (toByte(a) << 24) | (toByte(rgba[0] * a) << 16) |
                      (toByte(rgba[1] * a) << 8) | toByte(rgba[2] * a);
        }
        lastKey = key;
        haveLast = true;
      }
      // Only a key exactly equal to the last one reuses its pixel.
      row[px] = lastInside ? lastPixel : 0;
    }
  }
  cairo_surface_mark_dirty(image);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  // Painted with the identity matrix, so the image lands on the device pixels it was computed for.
  cairo_set_source_surface(cr, image, left, top);
  // The global alpha applies once here, to the whole image.
  cairo_paint_with_alpha(cr, c->state.alpha);
  cairo_restore(cr);
  // The image can go once the restore has dropped it as the source.
  cairo_surface_destroy(image);
}
