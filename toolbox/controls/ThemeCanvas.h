// Cairo drawing on the current QuickDraw port for the theme's painters: the port's pixels in
// its local coordinates, clipped to its visible and clip regions, with the few path and
// gradient helpers the looks share. Pixel (h, v) is the unit square from (h, v) to
// (h + 1, v + 1); a 1-pixel line runs through pixel centres (x + 0.5).
#pragma once

#include <cairo.h>

#include <initializer_list>
#include <utility>

#include "toolbox/quickdraw/QDTypes.h"

namespace toolbox::controls {

struct GradientStop {
  double offset;
  RGBColor color;
  double alpha = 1;
};

class ThemeCanvas {
 public:
  ThemeCanvas();  // on the current port
  ~ThemeCanvas();
  ThemeCanvas(const ThemeCanvas&) = delete;
  ThemeCanvas& operator=(const ThemeCanvas&) = delete;

  bool ok() const { return cr_ != nullptr; }
  cairo_t* cr() const { return cr_; }

  void Save() { cairo_save(cr_); }
  void Restore() { cairo_restore(cr_); }
  void Color(const RGBColor& c, double alpha = 1);
  // Paths.
  void RoundRect(double l, double t, double r, double b, double radius);
  void RectPath(const Rect& r) { cairo_rectangle(cr_, r.left, r.top, r.right - r.left, r.bottom - r.top); }
  void Circle(double cx, double cy, double radius);
  // Fills the current path with a linear gradient from (x0, y0) to (x1, y1).
  void FillGradient(double x0, double y0, double x1, double y1,
                    std::initializer_list<GradientStop> stops, bool preserve = false);
  void Fill(const RGBColor& c, double alpha = 1, bool preserve = false);
  void Stroke(const RGBColor& c, double width = 1, double alpha = 1, bool preserve = false);
  // Pixel-exact fills of rectangles and regions (blended with alpha).
  void FillRect(const Rect& r, const RGBColor& c, double alpha = 1);
  void FillRegion(RgnHandle rgn, const RGBColor& c, double alpha = 1);
  void HLine(int left, int right, int v, const RGBColor& c, double alpha = 1) {
    FillRect(Rect{SInt16(v), SInt16(left), SInt16(v + 1), SInt16(right)}, c, alpha);
  }
  void VLine(int h, int top, int bottom, const RGBColor& c, double alpha = 1) {
    FillRect(Rect{SInt16(top), SInt16(h), SInt16(bottom), SInt16(h + 1)}, c, alpha);
  }
  void ClipTo(const Rect& r);

 private:
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  // In a one-bit world every pixel of the drawn area is made black or white afterwards.
  bool monochrome_ = false;
  PixMap* pixels_ = nullptr;
  Rect area_;
};

}  // namespace toolbox::controls
