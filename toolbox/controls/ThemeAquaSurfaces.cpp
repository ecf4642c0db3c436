// The Aqua look's frames, rings, group borders, headers, tabs, arrows and tracks.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "toolbox/controls/Theme.h"
#include "toolbox/controls/ThemeAquaPainter.h"
#include "toolbox/controls/ThemeCanvas.h"
#include "toolbox/controls/ThemeColors.h"
#include "toolbox/controls/ThemeGeometry.h"
#include "toolbox/quickdraw/QDRegions.h"

namespace toolbox::controls {

namespace {

// The ring of pixels between r and r outset by n (n ≥ 1), as four rectangles.
void FrameRing(ThemeCanvas& c, const Rect& r, int n, const RGBColor& top, const RGBColor& sides,
               const RGBColor& bottom) {
  // Outsetting r by n gives the outer edge. The top and bottom bands span the full outer width,
  // corners included, while the side bands cover only r's own height, so no pixel is painted
  // twice. For n = 1 and r = (10,10)-(20,30), the top band is row 9, columns 9 to 20.
  const Rect o = Inset(r, -n, -n);
  c.FillRect(MakeRect(o.left, o.top, o.right, r.top), top);
  c.FillRect(MakeRect(o.left, r.bottom, o.right, o.bottom), bottom);
  c.FillRect(MakeRect(o.left, r.top, r.left, r.bottom), sides);
  c.FillRect(MakeRect(r.right, r.top, o.right, r.bottom), sides);
}

}  // namespace

// The ring sits just outside r and is darkest on top and lightest at the bottom, so the field
// reads as sunken. Inactive fields use paler greys and a fainter inner shadow.
void ThemeAquaPainter::DrawEditTextFrame(const Rect& r, ThemeDrawState state) {
  ThemeCanvas c;
  // This painter, like every painter here, returns at once when the current port has no usable
  // pixel map, and draws nothing.
  if (!c.ok()) return;
  if (StateIsInactive(state)) FrameRing(c, r, 1, Grey(0xBCBC), Grey(0xD0D0), Grey(0xDCDC));
  else FrameRing(c, r, 1, Grey(0x8686), Grey(0xAAAA), Grey(0xC4C4));
  // The inner top shadow of the sunken field.
  c.HLine(r.left, r.right, r.top, Grey(0), StateIsInactive(state) ? 0.04 : 0.09);
}

// A single flat one-pixel ring outside r, the same grey on all four sides, paler when inactive.
void ThemeAquaPainter::DrawListBoxFrame(const Rect& r, ThemeDrawState state) {
  ThemeCanvas c;
  if (!c.ok()) return;
  const RGBColor e = StateIsInactive(state) ? Grey(0xBBBB) : Grey(0x8F8F);
  FrameRing(c, r, 1, e, e, e);
}

// Without focus, the 3-pixel band around rgn is erased to the port's background, which clears any
// halo drawn earlier. With focus, three one-pixel rings are blended outward with falling alpha
// (0.85, 0.55, 0.25). The scratch regions outer and ring are disposed on both paths.
void ThemeAquaPainter::DrawFocusRing(RgnHandle rgn, bool hasFocus) {
  const int outset = 3;
  RgnHandle outer = NewRgn(), ring = NewRgn();
  if (!hasFocus) {
    CopyRgn(rgn, outer);
    InsetRgn(outer, -outset, -outset);
    // DiffRgn keeps only the band between rgn and its outset copy, so rgn itself is not erased.
    DiffRgn(outer, rgn, ring);
    EraseRgn(ring);
    DisposeRgn(outer), DisposeRgn(ring);
    return;
  }
  ThemeCanvas c;
  if (c.ok()) {
    const RGBColor halo = Brush(kThemeBrushFocusHighlight)->fore;
    const double alpha[outset] = {0.85, 0.55, 0.25};
    RgnHandle inner = NewRgn();
    CopyRgn(rgn, inner);
    // Each pass grows the previous outer edge by one pixel and fills only the new band, so the
    // rings never overlap. Pass 0 covers the first pixel around rgn at alpha 0.85, and pass 2
    // covers the third at 0.25.
    for (int i = 0; i < outset; ++i) {
      CopyRgn(inner, outer);
      InsetRgn(outer, -1, -1);
      DiffRgn(outer, inner, ring);
      c.FillRegion(ring, halo, alpha[i]);
      // The grown region becomes the inner edge of the next pass.
      CopyRgn(outer, inner);
    }
    DisposeRgn(inner);
  }
  DisposeRgn(outer), DisposeRgn(ring);
}

// A rounded box of radius 4 on half-pixel coordinates, so its one-pixel stroke lands on pixel
// centres. The fill keeps the path for the stroke. Inactive scales both alphas by 0.6: a primary
// group's fill goes from 0.055 to 0.033 and its edge from 0.24 to 0.144.
void ThemeAquaPainter::DrawGroup(const Rect& r, ThemeDrawState state, bool primary) {
  ThemeCanvas c;
  if (!c.ok()) return;
  const double k = StateIsInactive(state) ? 0.6 : 1.0;
  c.RoundRect(r.left + 0.5, r.top + 0.5, r.right - 0.5, r.bottom - 0.5, 4);
  c.Fill(Grey(0), (primary ? 0.055 : 0.03) * k, true);
  c.Stroke(Grey(0), (primary ? 0.24 : 0.14) * k);
}

// Bounds that are wider than tall, or square, get a horizontal line; others get a vertical one.
// The line goes on the middle row or column, rounded toward the top or left: top 10 and bottom 14
// give row 11, and a one-pixel-high rect gives its own row.
void ThemeAquaPainter::DrawSeparator(const Rect& r, ThemeDrawState state) {
  ThemeCanvas c;
  if (!c.ok()) return;
  const RGBColor line = StateIsInactive(state) ? Grey(0xD6D6) : Grey(0xBDBD);
  if (r.right - r.left >= r.bottom - r.top) {
    const int v = r.top + (r.bottom - r.top - 1) / 2;
    c.HLine(r.left, r.right, v, line);
  } else {
    const int h = r.left + (r.right - r.left - 1) / 2;
    c.VLine(h, r.top, r.bottom, line);
  }
}

void ThemeAquaPainter::DrawWindowHeader(const Rect& r, ThemeDrawState state, bool listView) {
  ThemeCanvas c;
  if (!c.ok()) return;
  // The path is cleared first because FillGradient fills whatever path is current.
  cairo_new_path(c.cr());
  c.RectPath(r);
  // The list-view gradient has two stops at 0.5, which makes a hard break between a light top half
  // and a darker bottom half. The other style is one smooth ramp, paler at the bottom when
  // inactive.
  if (listView)
    c.FillGradient(0, r.top, 0, r.bottom, {{0, Grey(0xFFFF)}, {0.5, Grey(0xF3F3)}, {0.5, Grey(0xE9E9)}, {1, Grey(0xF5F5)}});
  else
    c.FillGradient(0, r.top, 0, r.bottom, {{0, Grey(0xF2F2)}, {1, StateIsInactive(state) ? Grey(0xE6E6) : Grey(0xD2D2)}});
  // A white highlight goes on r's top row and a darker rule on its bottom row, both inside r.
  c.HLine(r.left, r.right, r.top, Grey(0xFFFF), 0.8);
  c.HLine(r.left, r.right, r.bottom - 1, StateIsInactive(state) ? Grey(0xB4B4) : Grey(0x8C8C));
}

// The gradient fills all of r. The ring around Inset(r, 1, 1) lands on r's own outermost pixels,
// so the border stays inside the bounds.
void ThemeAquaPainter::DrawPlacard(const Rect& r, ThemeDrawState state) {
  ThemeCanvas c;
  if (!c.ok()) return;
  cairo_new_path(c.cr());
  c.RectPath(r);
  c.FillGradient(0, r.top, 0, r.bottom, {{0, Grey(0xFFFF)}, {1, Grey(0xE4E4)}});
  const RGBColor e = StateIsInactive(state) ? Grey(0xC4C4) : Grey(0xA0A0);
  FrameRing(c, Inset(r, 1, 1), 1, e, e, e);
}

// Two rings cover r's outer two pixel rows: a flat dark edge outside, and an inner shade that
// lightens from top to bottom for a sunken look. With fillCenter, only the area inside both rings
// is painted white.
void ThemeAquaPainter::DrawWell(const Rect& r, ThemeDrawState state, bool fillCenter) {
  ThemeCanvas c;
  if (!c.ok()) return;
  if (fillCenter) c.FillRect(Inset(r, 2, 2), Grey(0xFFFF));
  const RGBColor o = StateIsInactive(state) ? Grey(0xC0C0) : Grey(0x8E8E);
  FrameRing(c, Inset(r, 1, 1), 1, o, o, o);
  FrameRing(c, Inset(r, 2, 2), 1, Grey(0xCCCC), Grey(0xE4E4), Grey(0xF2F2));
}

// A tab pane is drawn as the primary group box.
void ThemeAquaPainter::DrawTabPane(const Rect& r, ThemeDrawState state) {
  DrawGroup(r, state, true);
}

// The content sits 8 pixels in from left and right and 2 from top and bottom, whatever the
// direction.
Rect ThemeAquaPainter::TabContentBounds(const Rect& r, ThemeTabDirection dir) const {
  return Inset(r, 8, 2);
}

// The hit region is a rounded rectangle over r without its last row, with 10-pixel corner ovals.
// This matches the radius-5 outline DrawTab paints, and neither style nor direction changes it.
void ThemeAquaPainter::TabRegion(const Rect& r, ThemeTabStyle, ThemeTabDirection, RgnHandle out) const {
  toolbox::quickdraw::RoundRectRgn(out, MakeRect(r.left, r.top, r.right, r.bottom - 1), 10, 10);
}

// The gel is chosen by style, and styles not listed, such as a plain non-front tab, keep the white
// gel. Like TabRegion, the outline leaves r's last row out, and the gel runs from r.top to
// r.bottom − 1.
void ThemeAquaPainter::DrawTab(const Rect& r, ThemeTabStyle style, ThemeTabDirection dir) {
  ThemeCanvas c;
  if (!c.ok()) return;
  Gel g = WhiteGel();
  switch (style) {
    case kThemeTabFront: g = BlueGel(); break;
    case kThemeTabNonFrontPressed: g = MixGel(WhiteGel(), PressedGel(), 0.3); break;
    case kThemeTabFrontInactive: g = Gel{Grey(0x9D9D), Grey(0xF0F0), Grey(0xDCDC), Grey(0xCCCC), Grey(0xE4E4)}; break;
    case kThemeTabNonFrontInactive: case kThemeTabNonFrontUnavailable: case kThemeTabFrontUnavailable:
      g = InactiveGel();
      break;
    default: break;
  }
  c.RoundRect(r.left + 0.5, r.top + 0.5, r.right - 0.5, r.bottom - 1.5, 5);
  PaintGel(c, g, r.top, r.bottom - 1);
}

void ThemeAquaPainter::DrawPopupArrow(const Rect& r, ThemeArrowOrientation orientation,
                                      ThemePopupArrowSize size, ThemeDrawState state) {
  ThemeCanvas c;
  if (!c.ok()) return;
  // The triangle's base width depends on size: 3pt gives 5, 5pt gives 7, 7pt gives 9 pixels, and
  // any other size gives 11.
  const double base = size == kThemeArrow3pt ? 5 : size == kThemeArrow5pt ? 7 : size == kThemeArrow7pt ? 9 : 11;
  // Inactive is checked before pressed, so an inactive pressed arrow is grey, not dark.
  const RGBColor ink = StateIsInactive(state) ? Grey(0x9999) : state == kThemeStatePressed ? Grey(0x3333) : Grey(0);
  PaintTriangle(c, r, orientation, base, ink);
}

void ThemeAquaPainter::DrawChasingArrows(const Rect& r, UInt32 index, ThemeDrawState state) {
  ThemeCanvas c;
  if (!c.ok()) return;
  // Twelve spokes; the one at the step is darkest and the others fade behind it.
  const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  const double R = std::min(r.right - r.left, r.bottom - r.top) / 2.0 - 0.5;
  cairo_t* cr = c.cr();
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const RGBColor ink = StateIsInactive(state) ? Grey(0x9999) : Grey(0x4444);
  for (int i = 0; i < 12; ++i) {
    // age is (index − i) mod 12, and the +12 keeps the unsigned difference from wrapping below
    // zero. With index 3, spoke 3 has age 0 and alpha 1, spoke 2 has age 1 and alpha 0.93, and
    // spoke 4 has age 11 and alpha 0.23.
    const int age = int((index + 12 - unsigned(i) % 12) % 12);
    // Spoke 0 points straight up, and i grows clockwise because y increases downward.
    const double a = 2 * std::numbers::pi * i / 12 - std::numbers::pi / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, cx + std::cos(a) * R * 0.45, cy + std::sin(a) * R * 0.45);
    cairo_line_to(cr, cx + std::cos(a) * R * 0.95, cy + std::sin(a) * R * 0.95);
    c.Stroke(ink, std::max(1.5, R / 4.5), 1.0 - age * 0.07);
  }
}

// Three diagonal grip lines, 4, 8 and 12 steps long, sit at the bottom-right corner. Each step
// moves one pixel up and right and pairs a dark pixel with a white one to its right; the first
// line's step 0 is at column right − 5, row bottom − 2. Steps stop at the box width, and direction
// and the bool do not change the drawing.
void ThemeAquaPainter::DrawGrowBox(const Rect& r, ThemeGrowDirection, bool, ThemeDrawState state) {
  ThemeCanvas c;
  if (!c.ok()) return;
  const RGBColor dark = StateIsInactive(state) ? Grey(0xBBBB) : Grey(0x8080);
  for (int i = 0; i < 3; ++i) {
    const int d = 4 + i * 4;
    for (int k = 0; k < d && k < r.right - r.left; ++k) {
      c.FillRect(MakeRect(r.right - d + k - 1, r.bottom - 2 - k, r.right - d + k, r.bottom - 1 - k), dark);
      c.FillRect(MakeRect(r.right - d + k, r.bottom - 2 - k, r.right - d + k + 1, r.bottom - 1 - k), Grey(0xFFFF));
    }
  }
}

// ---------------------------------------------------------------------------------------
// Tracks.

void ThemeAquaPainter::DrawTrack(const ThemeTrackDrawInfo& info, RgnHandle ghost) {
  // Any kind other than a scroll bar or slider is drawn as a progress bar. A given, non-empty
  // ghost region is tinted translucent blue over the finished track.
  ThemeCanvas c;
  if (!c.ok()) return;
  switch (info.kind) {
    case kThemeScrollBar: case kThemeSmallScrollBar: DrawScrollBar(c, info); break;
    case kThemeSlider: case kThemeSmallSlider: DrawSlider(c, info); break;
    default: DrawProgress(c, info); break;
  }
  if (ghost && !EmptyRgn(ghost)) c.FillRegion(ghost, BlueGel().b0, 0.35);
}

// The gradient runs across the bar, top to bottom for a horizontal bar, and its doubled stops at
// 0.5 split the cell into two glossy halves. The glyph is white on a pressed cell, dark on a
// normal one, and grey when the bar is inactive.
void ThemeAquaPainter::DrawArrowCell(ThemeCanvas& c, const Rect& r, ThemeArrowOrientation dir,
                                     bool pressed, bool active, bool horizontal) {
  cairo_new_path(c.cr());
  c.RectPath(r);
  const Gel g = pressed ? PressedGel() : WhiteGel();
  if (horizontal)
    c.FillGradient(0, r.top, 0, r.bottom, {{0, g.t0}, {0.5, g.t1}, {0.5, g.b0}, {1, g.b1}});
  else
    c.FillGradient(r.left, 0, r.right, 0, {{0, g.t0}, {0.5, g.t1}, {0.5, g.b0}, {1, g.b1}});
  PaintTriangle(c, r, dir, 7, !active ? Grey(0x9999) : pressed ? Grey(0xFFFF) : Grey(0x2222));
}

void ThemeAquaPainter::DrawScrollBarArrows(const Rect& bounds, ThemeTrackEnableState enable,
                                           ThemeTrackPressState press, bool horizontal) {
  // The layout is recomputed from the bounds alone, since only the arrow cells matter here. With
  // no arrows, nothing is drawn and no canvas is made.
  const TrackLayout l = LayoutScrollBarArrows(bounds, enable, horizontal, trackMetrics());
  if (!l.hasArrows) return;
  ThemeCanvas c;
  if (!c.ok()) return;
  const bool active = enable == kThemeTrackActive;
  // A pressed outside arrow or a pressed inside arrow on a side shows that side's cell pressed.
  DrawArrowCell(c, l.decArrow, horizontal ? kThemeArrowLeft : kThemeArrowUp,
                (press & (kThemeLeftOutsideArrowPressed | kThemeLeftInsideArrowPressed)) != 0, active, horizontal);
  DrawArrowCell(c, l.incArrow, horizontal ? kThemeArrowRight : kThemeArrowDown,
                (press & (kThemeRightOutsideArrowPressed | kThemeRightInsideArrowPressed)) != 0, active, horizontal);
  // A rule goes at the leading edge of each cell: darker at the decrement arrow, lighter at the
  // increment arrow.
  const RGBColor sep = Grey(0xA0A0);
  if (horizontal) c.VLine(l.decArrow.left, bounds.top, bounds.bottom, sep), c.VLine(l.incArrow.left, bounds.top, bounds.bottom, Grey(0xC8C8));
  else c.HLine(bounds.left, bounds.right, l.decArrow.top, sep), c.HLine(bounds.left, bounds.right, l.incArrow.top, Grey(0xC8C8));
}

// The groove fills only the track part, with its gradient spanning the full thickness of the bar.
// The arrows, the thumb and the outer edge line are then drawn over it in that order.
void ThemeAquaPainter::DrawScrollBar(ThemeCanvas& c, const ThemeTrackDrawInfo& info) {
  const TrackLayout l = LayoutTrack(info, trackMetrics());
  const Rect& b = info.bounds;
  const bool h = l.horizontal;
  // The groove: darker at its edges, light in the middle, across the bar.
  cairo_new_path(c.cr());
  c.RectPath(l.track);
  if (h) c.FillGradient(0, b.top, 0, b.bottom, {{0, Grey(0xBCBC)}, {0.25, Grey(0xE4E4)}, {0.6, Grey(0xF4F4)}, {1, Grey(0xDEDE)}});
  else c.FillGradient(b.left, 0, b.right, 0, {{0, Grey(0xBCBC)}, {0.25, Grey(0xE4E4)}, {0.6, Grey(0xF4F4)}, {1, Grey(0xDEDE)}});
  const bool active = info.enableState == kThemeTrackActive;
  const ThemeTrackPressState press = info.trackInfo.scrollbar.pressState;
  if (l.hasArrows) DrawScrollBarArrows(b, info.enableState, press, h);
  // The thumb needs both a computed thumb and the show-thumb attribute. Inactive is checked before
  // pressed.
  if (l.hasThumb && (info.attributes & kThemeTrackShowThumb)) {
    Gel g = active ? ((press & kThemeThumbPressed) ? PressedGel() : BlueGel()) : InactiveGel();
    // The thumb is one pixel in from each long edge, and a radius of half its thickness makes its
    // ends fully round. A 15-pixel bar gives a 13-pixel thumb with radius 6.5.
    const Rect t = h ? Inset(l.thumb, 0, 1) : Inset(l.thumb, 1, 0);
    const double rad = (h ? t.bottom - t.top : t.right - t.left) / 2.0;
    c.RoundRect(t.left + 0.5, t.top + 0.5, t.right - 0.5, t.bottom - 0.5, rad);
    // The path is copied because clipping consumes it and Save/Restore does not bring it back. The
    // copy is re-appended below to stroke the border.
    cairo_path_t* path = cairo_copy_path(c.cr());
    if (h) {
      PaintGel(c, g, t.top, t.bottom, false);
    } else {
      // A vertical thumb's gloss runs across it, left to right.
      c.Save();
      cairo_clip(c.cr());
      // The split column is floored so the two halves meet on a whole pixel: left 2 and right 13
      // give 7.
      const double mid = std::floor((t.left + t.right) / 2.0);
      // Each half is filled under the pill-shaped clip, so the plain rectangles take on the
      // thumb's rounded outline.
      cairo_rectangle(c.cr(), t.left, t.top, mid - t.left, t.bottom - t.top);
      c.FillGradient(t.left, 0, mid, 0, {{0, g.t0}, {1, g.t1}});
      cairo_rectangle(c.cr(), mid, t.top, t.right - mid, t.bottom - t.top);
      c.FillGradient(mid, 0, t.right, 0, {{0, g.b0}, {1, g.b1}});
      c.Restore();
      cairo_new_path(c.cr());
      cairo_append_path(c.cr(), path);
      c.Stroke(g.border, 1);
    }
    cairo_path_destroy(path);
  }
  // The outer edge line of the bar.
  if (h) c.HLine(b.left, b.right, b.top, Grey(0x9A9A));
  else c.VLine(b.left, b.top, b.bottom, Grey(0x9A9A));
}

// The groove is drawn whether or not there is a thumb. The thumb is then built as a circle or a
// pointed shape and filled with the gel.
void ThemeAquaPainter::DrawSlider(ThemeCanvas& c, const ThemeTrackDrawInfo& info) {
  const TrackMetrics& m = trackMetrics();
  const TrackLayout l = LayoutTrack(info, m);
  const Rect& b = info.bounds;
  const bool h = l.horizontal, active = info.enableState == kThemeTrackActive;
  const ThemeThumbDirection dir = info.trackInfo.slider.thumbDir;
  // The groove runs through the thumb's round body.
  const Rect t = l.thumb;
  const int bodyLo = h ? t.top : t.left;
  int bodyHi = h ? t.bottom : t.right;
  int body = bodyHi - bodyLo;
  int centre = bodyLo + body / 2;
  // A pointed thumb's groove moves 2 to 3 pixels toward its flat side, so it runs through the
  // round body rather than the point. For a 20-pixel body, the centre is 10 pixels in when plain,
  // 7 for downward and 12 for upward.
  if (dir == kThemeThumbDownward) centre = bodyLo + (body - 5) / 2;
  if (dir == kThemeThumbUpward) centre = bodyLo + (body + 5) / 2;
  const int g0 = centre - m.sliderGroove / 2, g1 = g0 + m.sliderGroove;
  // The groove spans the bounds less 2 pixels at each end along the axis, and is sliderGroove
  // pixels thick across.
  const Rect groove = h ? MakeRect(b.left + 2, g0, b.right - 2, g1) : MakeRect(g0, b.top + 2, g1, b.bottom - 2);
  c.RoundRect(groove.left + 0.5, groove.top + 0.5, groove.right - 0.5, groove.bottom - 0.5, 2.5);
  if (h) c.FillGradient(0, groove.top, 0, groove.bottom, {{0, Grey(0x9090)}, {1, Grey(0xD8D8)}}, true);
  else c.FillGradient(groove.left, 0, groove.right, 0, {{0, Grey(0x9090)}, {1, Grey(0xD8D8)}}, true);
  // The fill kept its path, so this strokes the same rounded groove, fainter when inactive.
  c.Stroke(Grey(0x6A6A), 1, active ? 0.8 : 0.4);
  if (!l.hasThumb) return;
  Gel g = !active ? InactiveGel() : (info.trackInfo.slider.pressState & kThemeThumbPressed) ? PressedGel() : BlueGel();
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  // The last row of the thumb is left for its shadow.
  const double L = t.left + 0.5, T = t.top + 0.5, R = t.right - 0.5, B = t.bottom - 1.5;
  // A plain thumb is the largest circle centred in the box.
  if (dir == kThemeThumbPlain) {
    const double d = std::min(R - L, B - T);
    c.Circle((L + R) / 2, (T + B) / 2, d / 2);
  } else if (h) {
    const double tip = dir == kThemeThumbDownward ? B : T;
    const double base = dir == kThemeThumbDownward ? B - 5 : T + 5;
    const double far = dir == kThemeThumbDownward ? T : B;
    cairo_move_to(cr, L, far + (dir == kThemeThumbDownward ? 2 : -2));
    cairo_line_to(cr, L, base);
    cairo_line_to(cr, (L + R) / 2, tip);
    cairo_line_to(cr, R, base);
    cairo_line_to(cr, R, far + (dir == kThemeThumbDownward ? 2 : -2));
    cairo_curve_to(cr, R, far, R, far, R - 2, far);
    cairo_line_to(cr, L + 2, far);
    cairo_curve_to(cr, L, far, L, far, L, far + (dir == kThemeThumbDownward ? 2 : -2));
    cairo_close_path(cr);
  } else {
    const double tip = dir == kThemeThumbDownward ? R : L;
    const double base = dir == kThemeThumbDownward ? R - 5 : L + 5;
    const double far = dir == kThemeThumbDownward ? L : R;
    cairo_move_to(cr, far, T);
    cairo_line_to(cr, base, T);
    cairo_line_to(cr, tip, (T + B) / 2);
    cairo_line_to(cr, base, B);
    cairo_line_to(cr, far, B);
    cairo_close_path(cr);
  }
  PaintGel(c, g, t.top, t.bottom - 1);
}

// Fewer than two ticks draws nothing, which also keeps count − 1 from being zero. The layout is
// taken at the minimum value to get the thumb's across-axis rectangle, and each tick sits at an
// evenly spaced thumb centre. For travel 100 and count 5, the offsets are 0, 25, 50, 75 and 100,
// and pos adds half the thumb length; reversed tracks count from the far end.
void ThemeAquaPainter::DrawTickMarks(const ThemeTrackDrawInfo& info, UInt32 count) {
  if (count < 2) return;
  const TrackMetrics& m = trackMetrics();
  ThemeTrackDrawInfo probe = info;
  probe.value = probe.min;
  const TrackLayout lo = LayoutTrack(probe, m);
  if (!lo.hasThumb) return;
  ThemeCanvas c;
  if (!c.ok()) return;
  c.ClipTo(info.bounds);  // ticks go where the bounds leave room beside the thumb
  const bool h = lo.horizontal;
  const bool after = info.trackInfo.slider.thumbDir != kThemeThumbUpward;  // below or right
  const Rect& b = info.bounds;
  const Rect& t = lo.thumb;
  for (UInt32 i = 0; i < count; ++i) {
    const int off = int(std::lround(double(lo.travel) * i / (count - 1)));
    const int pos = (h ? b.left : b.top) + (lo.reversed ? lo.travel - off : off) + lo.thumbLength / 2;
    if (h) {
      // Ticks start one pixel beyond the thumb's edge on the side its point faces, and are
      // tickLength long.
      const int v0 = after ? t.bottom + 1 : t.top - 1 - m.tickLength;
      c.VLine(pos, v0, v0 + m.tickLength, Grey(0x5555));
    } else {
      const int h0 = after ? t.right + 1 : t.left - 1 - m.tickLength;
      c.HLine(h0, h0 + m.tickLength, pos, Grey(0x5555));
    }
  }
}

// The empty track is drawn first. A determinate bar then fills n = round(length × fraction)
// pixels: from the left, from the right when reversed, or up from the bottom when vertical. For
// example, 200 pixels at fraction 0.333 gives 67, and n ≤ 0 leaves only the empty track.
// Indeterminate bars fill the whole length.
void ThemeAquaPainter::DrawProgress(ThemeCanvas& c, const ThemeTrackDrawInfo& info) {
  const Rect& b = info.bounds;
  const bool h = (info.attributes & kThemeTrackHorizontal) != 0;
  const bool active = info.enableState == kThemeTrackActive;
  const bool indeterminate = info.kind == kThemeIndeterminateBar || info.kind == kThemeLargeIndeterminateBar;
  // The outline leaves the bar's last pixel row out.
  const double L = b.left + 0.5, T = b.top + 0.5, R = b.right - 0.5, B = b.bottom - 1.5;
  const double rad = 3;
  // The empty track.
  c.RoundRect(L, T, R, B, rad);
  c.FillGradient(0, b.top, 0, b.bottom, {{0, Grey(0xE6E6)}, {0.5, Grey(0xF8F8)}, {1, Grey(0xECECEC >> 8)}}, true);
  c.Stroke(Grey(0x8F8F), 1);
  const TrackLayout l = LayoutTrack(info, trackMetrics());
  Rect fill = b;
  if (!indeterminate) {
    const int len = h ? b.right - b.left : b.bottom - b.top;
    const int n = int(std::lround(len * l.fraction));
    if (h) {
      if (l.reversed) fill.left = SInt16(b.right - n);
      else fill.right = SInt16(b.left + n);
    } else {
      fill.top = SInt16(b.bottom - n);
    }
    if (n <= 0) return;
  }
  c.Save();
  // The fill rect, less its last row, clips both the gel and the stripes, and Restore below
  // removes this clip.
  c.ClipTo(MakeRect(fill.left, fill.top, fill.right, fill.bottom - 1));
  c.RoundRect(L, T, R, B, rad);
  Gel g = active ? BlueGel() : InactiveGel();
  // Inactive fills use the inactive gel with two of its stops set lighter.
  if (!active) g.b0 = Grey(0xC8C8), g.t1 = Grey(0xDCDC);
  PaintGel(c, g, b.top, b.bottom - 1, false);
  // Diagonal stripes, lighter on the blue; the indeterminate ones move with the phase.
  c.RoundRect(L, T, R, B, rad);
  cairo_clip(c.cr());
  const int period = 16;
  const int shift = indeterminate ? int(info.trackInfo.progress.phase) % period : 0;
  cairo_t* cr = c.cr();
  const double height = b.bottom - b.top;
  // Each stripe is a parallelogram 8 pixels wide, leaning right by the bar's height, repeated
  // every 16 pixels. Starting height + 16 pixels left of the bar keeps its left end covered. An
  // indeterminate bar shifts the stripes by phase mod 16, so advancing the phase slides them.
  for (int x = b.left - int(height) - period + shift; x < b.right + period; x += period) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, b.bottom);
    cairo_line_to(cr, x + period / 2.0, b.bottom);
    cairo_line_to(cr, x + period / 2.0 + height, b.top);
    cairo_line_to(cr, x + height, b.top);
    cairo_close_path(cr);
    c.Fill(Grey(0xFFFF), indeterminate ? 0.55 : 0.22);
  }
  c.Restore();
  // After Restore, the border is stroked over the whole track, the filled part and the empty part
  // alike.
  c.RoundRect(L, T, R, B, rad);
  c.Stroke(active ? BlueGel().border : Grey(0x9999), 1, 0.7);
}

}  // namespace toolbox::controls
