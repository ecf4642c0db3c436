/*
 * Wraps the current port's pixel map as a Cairo ARGB32 surface in the port's local coordinates,
 * clipped to where the port's clip region, visible region and pixel map bounds overlap.
 * Construction reports the clip's bounding box as drawn. Destruction flushes Cairo's writes and,
 * on a one-bit map, rounds every pixel of that box to black or white. When the port has no pixel
 * memory, cr_ stays null and ok() is false, so callers check it before drawing. Paths build up
 * across calls, and each fill or stroke consumes its path unless asked to preserve it.
 */
#include "toolbox/controls/ThemeCanvas.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRegions.h"

namespace toolbox::controls {

namespace {
// Maps a 16-bit channel to Cairo's 0..1 range: 0xFFFF gives 1.0 and 0x8000 about 0.5.
double C(UInt16 v) { return v / 65535.0; }
}  // namespace

ThemeCanvas::ThemeCanvas() {
  GrafPtr port = toolbox::quickdraw::CurrentPort();
  if (!port || !port->portPixMap || !*port->portPixMap) return;
  PixMap& pm = **port->portPixMap;
  const int w = pm.bounds.right - pm.bounds.left, h = pm.bounds.bottom - pm.bounds.top;
  if (!pm.baseAddr || w <= 0 || h <= 0) return;
  // Cairo draws straight into the port's pixel memory using its row stride, and destroying the
  // surface later leaves that memory in place.
  surface_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pm.baseAddr),
                                                 CAIRO_FORMAT_ARGB32, w, h, pm.rowBytes);
  cr_ = cairo_create(surface_);
  // The translation lets callers pass local coordinates: if the port's bounds start at (−20, −40),
  // local point (−20, −40) lands on pixel (0, 0).
  cairo_translate(cr_, -pm.bounds.left, -pm.bounds.top);
  // Clip to the visible region, the clip region and the pixel map.
  RgnHandle clip = NewRgn(), vis = NewRgn(), area = NewRgn();
  GetPortClipRegion(port, clip);
  GetPortVisibleRegion(port, vis);
  SectRgn(clip, vis, area);
  // Once it has been intersected, vis is reused to hold the pixel map bounds.
  RectRgn(vis, &pm.bounds);
  SectRgn(area, vis, area);
  int n = 0;
  pixman_box32_t* boxes = pixman_region32_rectangles(toolbox::quickdraw::RegionData(area), &n);
  // Each region box becomes a clip rectangle. An empty area gives an empty clip, so nothing is
  // drawn even though ok() still holds.
  for (int i = 0; i < n; ++i)
    cairo_rectangle(cr_, boxes[i].x1, boxes[i].y1, boxes[i].x2 - boxes[i].x1, boxes[i].y2 - boxes[i].y1);
  cairo_clip(cr_);
  monochrome_ = pm.logicalDepth == 1;
  pixels_ = &pm;
  // area_ is the bounding box of the final clip, kept for the monochrome pass.
  GetRegionBounds(area, &area_);
  // Cairo draws only within the clip.
  toolbox::quickdraw::NoteDrawn(pm, area_.left, area_.top, area_.right, area_.bottom);
  DisposeRgn(clip), DisposeRgn(vis), DisposeRgn(area);
}

ThemeCanvas::~ThemeCanvas() {
  if (cr_) cairo_destroy(cr_);
  if (surface_) {
    // The context is destroyed and the surface flushed before the pixels are read, so all of
    // Cairo's writes are in memory.
    cairo_surface_flush(surface_);
    cairo_surface_destroy(surface_);
  }
  if (monochrome_ && pixels_) {
    // Pixels outside what we drew are black or white already, so the whole area may be
    // rounded to the nearer of the two by its luminance.
    for (int v = area_.top; v < area_.bottom; ++v) {
      auto* row = reinterpret_cast<std::uint32_t*>(pixels_->baseAddr + std::ptrdiff_t(v - pixels_->bounds.top) *
                                                                          pixels_->rowBytes);
      for (int h = area_.left; h < area_.right; ++h) {
        std::uint32_t& p = row[h - pixels_->bounds.left];
        // Luminance uses 30/59/11 weights and a midpoint threshold: pure blue (255) gives 28 and
        // turns black, while grey 0x80 gives 128 and turns white.
        const unsigned lum = (((p >> 16) & 0xFF) * 30 + ((p >> 8) & 0xFF) * 59 + (p & 0xFF) * 11) / 100;
        p = lum < 128 ? 0xFF000000u : 0xFFFFFFFFu;
      }
    }
  }
}

void ThemeCanvas::Color(const RGBColor& c, double alpha) {
  cairo_set_source_rgba(cr_, C(c.red), C(c.green), C(c.blue), alpha);
}

// The radius is clamped to half the shorter side, so a 20×8 box asked for radius 10 gets 4 and
// becomes a pill; a radius of zero or less gives a plain rectangle. new_sub_path keeps the first
// arc from joining a previous point, and the arcs run clockwise from the top-right corner.
void ThemeCanvas::RoundRect(double l, double t, double r, double b, double radius) {
  const double maxr = std::min((r - l) / 2, (b - t) / 2);
  if (radius > maxr) radius = maxr;
  if (radius <= 0) {
    cairo_rectangle(cr_, l, t, r - l, b - t);
    return;
  }
  constexpr double pi = 3.14159265358979323846;
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, r - radius, t + radius, radius, -pi / 2, 0);
  cairo_arc(cr_, r - radius, b - radius, radius, 0, pi / 2);
  cairo_arc(cr_, l + radius, b - radius, radius, pi / 2, pi);
  cairo_arc(cr_, l + radius, t + radius, radius, pi, 3 * pi / 2);
  cairo_close_path(cr_);
}

void ThemeCanvas::Circle(double cx, double cy, double radius) {
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, cx, cy, radius, 0, 2 * 3.14159265358979323846);
  cairo_close_path(cr_);
}

void ThemeCanvas::FillGradient(double x0, double y0, double x1, double y1,
                               std::initializer_list<GradientStop> stops, bool preserve) {
  // The gradient line is in user space, so (0, top)–(0, bottom) shades vertically whatever the x.
  // The pattern can be released right after the fill.
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  for (const GradientStop& s : stops)
    cairo_pattern_add_color_stop_rgba(p, s.offset, C(s.color.red), C(s.color.green),
                                      C(s.color.blue), s.alpha);
  cairo_set_source(cr_, p);
  if (preserve) cairo_fill_preserve(cr_);
  else cairo_fill(cr_);
  cairo_pattern_destroy(p);
}

void ThemeCanvas::Fill(const RGBColor& c, double alpha, bool preserve) {
  Color(c, alpha);
  if (preserve) cairo_fill_preserve(cr_);
  else cairo_fill(cr_);
}

void ThemeCanvas::Stroke(const RGBColor& c, double width, double alpha, bool preserve) {
  Color(c, alpha);
  // The width is set every time because it stays in Cairo's state for later strokes.
  cairo_set_line_width(cr_, width);
  if (preserve) cairo_stroke_preserve(cr_);
  else cairo_stroke(cr_);
}

void ThemeCanvas::FillRect(const Rect& r, const RGBColor& c, double alpha) {
  // An empty or inverted rect returns before the path is cleared, so the current path is left as
  // it was.
  if (r.right <= r.left || r.bottom <= r.top) return;
  cairo_new_path(cr_);
  RectPath(r);
  Fill(c, alpha);
}

void ThemeCanvas::FillRegion(RgnHandle rgn, const RGBColor& c, double alpha) {
  int n = 0;
  // All boxes go into one path and one fill. Region boxes do not overlap, so no pixel is blended
  // twice.
  pixman_box32_t* boxes = pixman_region32_rectangles(toolbox::quickdraw::RegionData(rgn), &n);
  cairo_new_path(cr_);
  for (int i = 0; i < n; ++i)
    cairo_rectangle(cr_, boxes[i].x1, boxes[i].y1, boxes[i].x2 - boxes[i].x1, boxes[i].y2 - boxes[i].y1);
  Fill(c, alpha);
}

// The new clip intersects the current one and lasts until Restore or the end of the canvas.
// cairo_clip also clears the path.
void ThemeCanvas::ClipTo(const Rect& r) {
  cairo_new_path(cr_);
  RectPath(r);
  cairo_clip(cr_);
}

}  // namespace toolbox::controls
