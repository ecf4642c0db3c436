/*
 * Paints the Aqua look and answers its metric, brush, text-colour and font queries from fixed
 * tables, returning std::nullopt for any ID the tables don't list. DrawButton opens a ThemeCanvas
 * per call and hands the button to one private Draw routine chosen by kind. Most routines start
 * from ButtonShape, which ButtonContentBounds and ButtonRegion also use, so painting, content and
 * region share one outline. A routine then picks a Gel from the draw state, builds a cairo path,
 * and calls PaintGel to fill and outline it and PaintTriangle for arrows. The blue and pressed
 * gels change with theme_.graphite(), and the pulsing default gel follows theme_'s animation
 * phase.
 */
#include "toolbox/controls/ThemeAquaPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "toolbox/controls/Theme.h"
#include "toolbox/controls/ThemeCanvas.h"
#include "toolbox/controls/ThemeColors.h"
#include "toolbox/controls/ThemeGeometry.h"
#include "toolbox/quickdraw/QDRegions.h"

namespace toolbox::controls {

namespace {

// Scales each channel fraction to the 16-bit range and rounds it, e.g. 0.5 becomes lround(32767.5)
// = 32768 and 1 becomes 65535; the input is not clamped, so it is expected to lie in 0..1.
RGBColor F(double r, double g, double b) {
  return RGBColor{UInt16(std::lround(r * 65535)), UInt16(std::lround(g * 65535)),
                  UInt16(std::lround(b * 65535))};
}



}  // namespace

// Blends all five colours field by field with the same factor t through MixColor, so border and
// both gloss halves move together.
Gel MixGel(const Gel& a, const Gel& b, double t) {
  return Gel{MixColor(a.border, b.border, t), MixColor(a.t0, b.t0, t), MixColor(a.t1, b.t1, t),
             MixColor(a.b0, b.b0, t), MixColor(a.b1, b.b1, t)};
}

Gel ThemeAquaPainter::WhiteGel() const {
  return Gel{F(0.50, 0.50, 0.50), F(1, 1, 1), F(0.94, 0.94, 0.94), F(0.83, 0.83, 0.83),
             F(0.99, 0.99, 0.99)};
}
Gel ThemeAquaPainter::BlueGel() const {
  // Graphite variant: the same five roles in greyish blues instead of the saturated blue below.
  if (theme_.graphite())
    return Gel{F(0.33, 0.36, 0.42), F(0.90, 0.92, 0.95), F(0.70, 0.75, 0.81), F(0.54, 0.60, 0.68),
               F(0.84, 0.88, 0.92)};
  return Gel{F(0.16, 0.32, 0.62), F(0.80, 0.89, 0.99), F(0.49, 0.71, 0.95), F(0.24, 0.55, 0.91),
             F(0.68, 0.89, 1.0)};
}
Gel ThemeAquaPainter::PressedGel() const {
  if (theme_.graphite())
    return Gel{F(0.22, 0.25, 0.30), F(0.72, 0.76, 0.81), F(0.50, 0.55, 0.62), F(0.38, 0.44, 0.52),
               F(0.66, 0.71, 0.78)};
  return Gel{F(0.08, 0.20, 0.46), F(0.60, 0.74, 0.91), F(0.30, 0.52, 0.82), F(0.10, 0.36, 0.75),
             F(0.42, 0.68, 0.94)};
}
Gel ThemeAquaPainter::InactiveGel() const {
  return Gel{F(0.72, 0.72, 0.72), F(0.99, 0.99, 0.99), F(0.96, 0.96, 0.96), F(0.92, 0.92, 0.92),
             F(0.98, 0.98, 0.98)};
}
Gel ThemeAquaPainter::PulsingDefaultGel() const {
  // The default button breathes: about once in 1.4 s between its blue and a paler blue.
  const double phase = theme_.AnimationPhase(84);
  // Raised-cosine ease: phase 0 gives t = 0 (plain BlueGel), 0.25 gives 0.5, and 0.5 gives 1
  // (fully pale). It falls back to 0 at phase 1, so the colour has no jump where the phase wraps.
  const double t = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * phase);
  // The pale gel keeps the blue border and t0, so only the lower part of the gloss lightens.
  Gel pale = BlueGel();
  const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
  // t1 and b0 move 45% of the way to white and b1 only 30%, keeping the bottom edge a little
  // deeper than the middle.
  pale.t1 = MixColor(pale.t1, white, 0.45), pale.b0 = MixColor(pale.b0, white, 0.45);
  pale.b1 = MixColor(pale.b1, white, 0.3);
  return MixGel(BlueGel(), pale, t);
}

// The caller must have built the outline as the current path. It is copied and cleared so the same
// outline can be replayed for the shadow, the clip and the stroke.
void PaintGel(ThemeCanvas& c, const Gel& g, double top, double bottom, bool shadow) {
  cairo_t* cr = c.cr();
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_new_path(cr);
  // The shadow is the outline shifted one pixel down and filled with 14% black before the gel.
  // Save/Restore keeps the translation from reaching the later steps.
  if (shadow) {
    c.Save();
    cairo_translate(cr, 0, 1);
    cairo_append_path(cr, path);
    c.Fill(RGBColor{0, 0, 0}, 0.14);
    c.Restore();
  }
  // Floored midpoint where the two gradients meet, e.g. top 0 and bottom 21 give mid 10.
  const double mid = std::floor((top + bottom) / 2);
  c.Save();
  cairo_append_path(cr, path);
  // Clipping to the outline lets the gradient bands be plain rectangles that are 65536 wide, so
  // they cover the shape at any x.
  cairo_clip(cr);
  // The top band starts one pixel above top so the antialiased top edge of the outline is covered.
  // It ends at mid, where the bottom band begins.
  cairo_rectangle(cr, -32768, top - 1, 65536, mid - top + 1);
  c.FillGradient(0, top, 0, mid, {{0, g.t0}, {1, g.t1}});
  // The bottom band runs one pixel past bottom for the same reason at the lower edge.
  cairo_rectangle(cr, -32768, mid, 65536, bottom - mid + 1);
  c.FillGradient(0, mid, 0, bottom, {{0, g.b0}, {1, g.b1}});
  // Dropping the clip before stroking keeps the outer half of the 1-pixel border from being cut
  // off.
  c.Restore();
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  // The border is stroked last so it lies on top of both gradient halves.
  c.Stroke(g.border, 1);
  // Frees the copy taken at entry; the path was consumed by every use above.
  cairo_path_destroy(path);
}

void PaintTriangle(ThemeCanvas& c, const Rect& r, ThemeArrowOrientation dir, double base,
                   const RGBColor& colour, double alpha) {
  // h is half the base and d a quarter, so the triangle is base wide and base/2 deep, plus a 0.5
  // nudge at the apex. For base 7 pointing down, the flat edge runs from cx-3.5 to cx+3.5 at
  // cy-1.75, and the apex sits at cy+2.25.
  const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  const double h = base / 2, d = base / 4;  // half the base; a quarter for the apex offset
  cairo_t* cr = c.cr();
  // Discards any path the caller left, so only the triangle is filled.
  cairo_new_path(cr);
  switch (dir) {
    case kThemeArrowDown:
      cairo_move_to(cr, cx - h, cy - d), cairo_line_to(cr, cx + h, cy - d), cairo_line_to(cr, cx, cy + d + 0.5);
      break;
    case kThemeArrowUp:
      cairo_move_to(cr, cx - h, cy + d), cairo_line_to(cr, cx + h, cy + d), cairo_line_to(cr, cx, cy - d - 0.5);
      break;
    case kThemeArrowLeft:
      cairo_move_to(cr, cx + d, cy - h), cairo_line_to(cr, cx + d, cy + h), cairo_line_to(cr, cx - d - 0.5, cy);
      break;
    // Right and any orientation not named above draw a right-pointing triangle.
    default:
      cairo_move_to(cr, cx - d, cy - h), cairo_line_to(cr, cx - d, cy + h), cairo_line_to(cr, cx + d + 0.5, cy);
      break;
  }
  cairo_close_path(cr);
  c.Fill(colour, alpha);
}

// ---------------------------------------------------------------------------------------
// Metrics, brushes, text colours, fonts.

const TrackMetrics& ThemeAquaPainter::trackMetrics() const {
  // Built once on first use; the returned reference stays valid for the life of the program.
  static const TrackMetrics m{16, 24, true, 15, 18, 5, 5};
  return m;
}

// Fixed values for this look. Any metric not listed returns no value.
std::optional<SInt32> ThemeAquaPainter::Metric(ThemeMetric metric) const {
  switch (metric) {
    case kThemeMetricScrollBarWidth: return 15;
    case kThemeMetricSmallScrollBarWidth: return 11;
    case kThemeMetricCheckBoxHeight: return 14;
    case kThemeMetricRadioButtonHeight: return 16;
    case kThemeMetricEditTextWhitespace: return 2;
    case kThemeMetricEditTextFrameOutset: return 1;
    case kThemeMetricListBoxFrameOutset: return 1;
    case kThemeMetricFocusRectOutset: return 3;
    case kThemeMetricImageWellThickness: return 2;
    case kThemeMetricScrollBarOverlap: return 0;
    case kThemeMetricLargeTabHeight: return 22;
    case kThemeMetricLargeTabCapsWidth: return 8;
    case kThemeMetricTabFrameOverlap: return 11;
    case kThemeMetricTabIndentOrStyle: return 0;
    case kThemeMetricTabOverlap: return 1;
    case kThemeMetricSmallTabHeight: return 18;
    case kThemeMetricSmallTabCapsWidth: return 6;
    case kThemeMetricDisclosureButtonHeight: return 21;
    case kThemeMetricRoundButtonSize: return 20;
    case kThemeMetricPushButtonHeight: return 20;
    case kThemeMetricListHeaderHeight: return 17;
    case kThemeMetricSmallCheckBoxHeight: return 12;
    case kThemeMetricDisclosureButtonWidth: return 21;
    case kThemeMetricSmallDisclosureButtonHeight: return 17;
    case kThemeMetricSmallDisclosureButtonWidth: return 17;
    case kThemeMetricDisclosureTriangleHeight: return 13;
    case kThemeMetricDisclosureTriangleWidth: return 13;
    case kThemeMetricLittleArrowsHeight: return 23;
    case kThemeMetricLittleArrowsWidth: return 13;
    case kThemeMetricPaneSplitterHeight: return 10;
    case kThemeMetricPopupButtonHeight: return 20;
    case kThemeMetricSmallPopupButtonHeight: return 17;
    case kThemeMetricLargeProgressBarThickness: return 16;
    case kThemeMetricPullDownHeight: return 20;
    case kThemeMetricSmallPullDownHeight: return 17;
    case kThemeMetricSmallPushButtonHeight: return 17;
    case kThemeMetricSmallRadioButtonHeight: return 12;
    case kThemeMetricRelevanceIndicatorHeight: return 12;
    case kThemeMetricCheckBoxWidth: return 14;
    case kThemeMetricSmallCheckBoxWidth: return 12;
    case kThemeMetricRadioButtonWidth: return 16;
    case kThemeMetricSmallRadioButtonWidth: return 12;
    case kThemeMetricNormalProgressBarThickness: return 14;
    case kThemeMetricProgressBarShadowOutset: return 1;
    case kThemeMetricSmallProgressBarShadowOutset: return 1;
    case kThemeMetricPrimaryGroupBoxContentInset: return 6;
    case kThemeMetricSecondaryGroupBoxContentInset: return 4;
    default: return std::nullopt;
  }
}

std::optional<ThemeBrushFill> ThemeAquaPainter::Brush(ThemeBrush brush) const {
  // An all-ones pattern with fore equal to back gives a flat fill whatever the pattern is used
  // for.
  auto solid = [](RGBColor c) {
    ThemeBrushFill s;
    s.fore = c, s.back = c;
    s.pattern = Pattern{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    return s;
  };
  // The window backgrounds of the period: fine horizontal stripes, two rows light, two darker.
  auto stripes = [](RGBColor light, RGBColor dark) {
    ThemeBrushFill s;
    s.fore = dark, s.back = light;
    // In the 8-row pattern, rows 0, 1, 4 and 5 are set and take fore (dark), and rows 2, 3, 6 and
    // 7 take back (light). The stripe therefore repeats every four rows.
    s.pattern = Pattern{{0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}};
    return s;
  };
  const RGBColor stripeLight = Grey(0xEEEE), stripeDark = Grey(0xE5E5);
  switch (brush) {
    case kThemeBrushBlack: return solid(Grey(0));
    case kThemeBrushWhite: return solid(Grey(0xFFFF));
    case kThemeBrushPrimaryHighlightColor: return solid(theme_.highlight());
    case kThemeBrushSecondaryHighlightColor: return solid(Grey(0xD4D4));
    case kThemeBrushDialogBackgroundActive:
    case kThemeBrushAlertBackgroundActive:
    case kThemeBrushModelessDialogBackgroundActive:
    case kThemeBrushMovableModalBackground:
    case kThemeBrushSheetBackgroundOpaque:
    case kThemeBrushNotificationWindowBackground:
      return stripes(stripeLight, stripeDark);
    case kThemeBrushDialogBackgroundInactive:
    case kThemeBrushAlertBackgroundInactive:
    case kThemeBrushModelessDialogBackgroundInactive:
      return stripes(Grey(0xF2F2), Grey(0xEDED));
    case kThemeBrushUtilityWindowBackgroundActive:
    case kThemeBrushUtilityWindowBackgroundInactive:
    case kThemeBrushDrawerBackground:
    case kThemeBrushToolbarBackground:
      return stripes(Grey(0xE8E8), Grey(0xE0E0));
    case kThemeBrushSheetBackgroundTransparent: {
      // Same stripes as the opaque sheet, flagged transparent.
      ThemeBrushFill s = stripes(stripeLight, stripeDark);
      s.transparent = true;
      return s;
    }
    case kThemeBrushListViewSortColumnBackground: return solid(Rgb8(0xED, 0xF3, 0xFE));
    case kThemeBrushListViewBackground: return solid(Grey(0xFFFF));
    case kThemeBrushIconLabelBackground: return solid(Grey(0xFFFF));
    case kThemeBrushListViewSeparator: return solid(Grey(0xD9D9));
    case kThemeBrushChasingArrows: return solid(Grey(0x5555));
    case kThemeBrushDragHilite: return solid(theme_.highlight());
    case kThemeBrushDocumentWindowBackground: return solid(Grey(0xFFFF));
    case kThemeBrushFinderWindowBackground: return solid(Grey(0xFFFF));
    case kThemeBrushScrollBarDelimiterActive: return solid(Grey(0x9999));
    case kThemeBrushScrollBarDelimiterInactive: return solid(Grey(0xCCCC));
    case kThemeBrushFocusHighlight: return solid(theme_.graphite() ? Rgb8(0x8A, 0x98, 0xAA) : Rgb8(0x5B, 0x91, 0xD9));
    case kThemeBrushPopupArrowActive: return solid(Grey(0));
    case kThemeBrushPopupArrowPressed: return solid(Grey(0x3333));
    case kThemeBrushPopupArrowInactive: return solid(Grey(0x9999));
    case kThemeBrushIconLabelBackgroundSelected: return solid(theme_.highlight());
    case kThemeBrushStaticAreaFill: return solid(Grey(0xEEEE));
    case kThemeBrushActiveAreaFill: return solid(Grey(0xFFFF));
    case kThemeBrushButtonFrameActive: return solid(Grey(0x8585));
    case kThemeBrushButtonFrameInactive: return solid(Grey(0xB8B8));
    case kThemeBrushButtonFaceActive: return solid(Grey(0xF2F2));
    case kThemeBrushButtonFaceInactive: return solid(Grey(0xF8F8));
    case kThemeBrushButtonFacePressed: return solid(Grey(0xC8C8));
    case kThemeBrushMenuBackground: return solid(Grey(0xFFFF));
    case kThemeBrushMenuBackgroundSelected: return solid(theme_.tint());
    default:
      // Brushes in this ID range alternate by offset from kThemeBrushButtonActiveDarkShadow. Even
      // offsets such as 0 and 2 get grey 0x9999, odd offsets such as 1 get white.
      if (brush >= kThemeBrushButtonActiveDarkShadow && brush <= kThemeBrushBevelInactiveDark) {
        const bool dark = (brush - kThemeBrushButtonActiveDarkShadow) % 2 == 0;
        return solid(dark ? Grey(0x9999) : Grey(0xFFFF));
      }
      // Brush IDs outside every case above have no Aqua fill.
      return std::nullopt;
  }
}

std::optional<RGBColor> ThemeAquaPainter::TextColor(ThemeTextColor color) const {
  const RGBColor black = Grey(0), white = Grey(0xFFFF), dim = Grey(0x7F7F);
  switch (color) {
    case kThemeTextColorBlack: return black;
    case kThemeTextColorWhite: return white;
    case kThemeTextColorMenuItemSelected:
    case kThemeTextColorRootMenuSelected:
    case kThemeTextColorIconLabelSelected:
      return white;
    case kThemeTextColorDialogInactive:
    case kThemeTextColorAlertInactive:
    case kThemeTextColorModelessDialogInactive:
    case kThemeTextColorWindowHeaderInactive:
    case kThemeTextColorPlacardInactive:
    case kThemeTextColorPushButtonInactive:
    case kThemeTextColorBevelButtonInactive:
    case kThemeTextColorPopupButtonInactive:
    case kThemeTextColorDocumentWindowTitleInactive:
    case kThemeTextColorMovableModalWindowTitleInactive:
    case kThemeTextColorUtilityWindowTitleInactive:
    case kThemeTextColorPopupWindowTitleInactive:
    case kThemeTextColorRootMenuDisabled:
    case kThemeTextColorMenuItemDisabled:
    case kThemeTextColorPopupLabelInactive:
    case kThemeTextColorTabFrontInactive:
    case kThemeTextColorTabNonFrontInactive:
    case kThemeTextColorBevelButtonStickyInactive:
      return dim;
    case kThemeTextColorSystemDetail: return Grey(0x6666);
    default:
      // Any ID from 1 through kThemeTextColorNotification not matched above is black. Zero,
      // negative or larger IDs return no value.
      if (color >= 1 && color <= kThemeTextColorNotification) return black;
      return std::nullopt;
  }
}

std::optional<ThemeFontChoice> ThemeAquaPainter::Font(ThemeFontID font) const {
  switch (font) {
    case kThemeSystemFont: case kThemeMenuTitleFont: case kThemeMenuItemFont:
    case kThemeMenuItemMarkFont: case kThemeMenuItemCmdKeyFont: case kThemePushButtonFont:
    case kThemeApplicationFont:
      return ThemeFontChoice{"Lucida Grande", 13, normal};
    case kThemeSmallSystemFont: return ThemeFontChoice{"Lucida Grande", 11, normal};
    case kThemeSmallEmphasizedSystemFont: return ThemeFontChoice{"Lucida Grande", 11, bold};
    case kThemeViewsFont: return ThemeFontChoice{"Lucida Grande", 12, normal};
    case kThemeEmphasizedSystemFont: case kThemeAlertHeaderFont:
      return ThemeFontChoice{"Lucida Grande", 13, bold};
    case kThemeLabelFont: return ThemeFontChoice{"Lucida Grande", 10, normal};
    case kThemeWindowTitleFont: return ThemeFontChoice{"Lucida Grande", 13, normal};
    case kThemeUtilityWindowTitleFont: return ThemeFontChoice{"Lucida Grande", 11, normal};
    case kThemeToolbarFont: return ThemeFontChoice{"Lucida Grande", 11, normal};
    case kThemeMiniSystemFont: return ThemeFontChoice{"Lucida Grande", 9, normal};
    // Fonts not listed return no value.
    default: return std::nullopt;
  }
}

// ---------------------------------------------------------------------------------------
// Buttons.

Rect ThemeAquaPainter::ButtonShape(const Rect& r, ThemeButtonKind kind) const {
  // Push and popup buttons keep the full width but cap their height at 21 (18 small), then take
  // one pixel less. For r 100 wide and 30 high, the result is a box 100 by 20 centred in r.
  const int w = r.right - r.left, h = r.bottom - r.top;
  switch (kind) {
    case kThemePushButton: case kThemePushButtonSmall: {
      const int bh = std::min(h, kind == kThemePushButton ? 21 : 18);
      return CenteredBox(r, w, bh - 1, false);
    }
    case kThemePopupButton: case kThemePopupButtonSmall: {
      const int bh = std::min(h, kind == kThemePopupButton ? 21 : 18);
      return CenteredBox(r, w, bh - 1, false);
    }
    case kThemeCheckBox: return CenteredBox(r, 14, std::min(h, 14), true);
    case kThemeSmallCheckBox: return CenteredBox(r, 12, std::min(h, 12), true);
    case kThemeRadioButton: return CenteredBox(r, 16, std::min(h, 16), true);
    case kThemeSmallRadioButton: return CenteredBox(r, 12, std::min(h, 12), true);
    case kThemeRoundButton: case kThemeLargeRoundButton: case kThemeDisclosureRoundButton: {
      // Round buttons are a square one pixel smaller than the shorter side, e.g. 24 by 20 gives 19
      // by 19.
      const int d = std::min(w, h) - 1;
      return CenteredBox(r, d, d, false);
    }
    case kThemeDisclosureButton: return CenteredBox(r, std::min(w, 13), std::min(h, 13), false);
    case kThemeIncDecButton: return CenteredBox(r, std::min(w, 13), std::min(h, 23), false);
    // Bevels, list headers, arrow buttons and combo boxes fill r unchanged.
    default: return r;
  }
}

Rect ThemeAquaPainter::ButtonBackgroundBounds(const Rect& r, ThemeButtonKind kind,
                                              const ThemeButtonDrawInfo& info) const {
  Rect b = r;
  // A focused button grows by 3 on every side for its ring, the same as the
  // kThemeMetricFocusRectOutset value in Metric.
  if (info.adornment & kThemeAdornmentFocus) b = Inset(b, -3, -3);
  return b;
}

Rect ThemeAquaPainter::ButtonContentBounds(const Rect& r, ThemeButtonKind kind,
                                           const ThemeButtonDrawInfo& info) const {
  const Rect s = ButtonShape(r, kind);
  switch (kind) {
    case kThemePushButton: case kThemePushButtonSmall: {
      // cap is half the shape height, the radius of the rounded ends. For a 20-high shape, content
      // is inset 10 horizontally and 2 vertically, which keeps text off the curves.
      const int cap = (s.bottom - s.top) / 2;
      return MakeRect(s.left + cap, s.top + 2, s.right - cap, s.bottom - 2);
    }
    case kThemePopupButton: case kThemePopupButtonSmall:
      // The 24-pixel right inset clears the 20-wide blue end that DrawPopup paints (16 when small)
      // with a few pixels to spare.
      return MakeRect(s.left + 8, s.top + 2, s.right - 24, s.bottom - 2);
    case kThemeCheckBox: case kThemeSmallCheckBox: case kThemeRadioButton: case kThemeSmallRadioButton:
      // Label area starts 4 pixels right of the box and spans the rest of r at r's full height.
      return MakeRect(s.right + 4, r.top, r.right, r.bottom);
    case kThemeBevelButton: case kThemeSmallBevelButton: case kThemeLargeBevelButton:
    case kThemeRoundedBevelButton: case kThemeListHeaderButton:
      // Bevel kinds inset from r, not the shape, because ButtonShape leaves them as r.
      return Inset(r, 4, 2);
    case kThemeRoundButton: case kThemeLargeRoundButton: case kThemeDisclosureRoundButton:
      return Inset(s, 3, 3);
    case kThemeComboBox: case kThemeComboBoxSmall: return Inset(r, 2, 2);
    default: return Inset(s, 1, 1);
  }
}

void ThemeAquaPainter::ButtonRegion(const Rect& r, ThemeButtonKind kind,
                                    const ThemeButtonDrawInfo& info, RgnHandle out) const {
  const Rect s = ButtonShape(r, kind);
  switch (kind) {
    case kThemePushButton: case kThemePushButtonSmall:
      // Corner ovals as large as the height make both ends semicircles, like the height/2 radius
      // DrawPushButton strokes.
      toolbox::quickdraw::RoundRectRgn(out, s, s.bottom - s.top, s.bottom - s.top);
      break;
    case kThemePopupButton: case kThemePopupButtonSmall: case kThemeRoundedBevelButton:
      // A 10-pixel oval corresponds to the radius-5 corners DrawPopup paints.
      toolbox::quickdraw::RoundRectRgn(out, s, 10, 10);
      break;
    case kThemeRadioButton: case kThemeSmallRadioButton: case kThemeRoundButton:
    case kThemeLargeRoundButton: case kThemeDisclosureRoundButton:
      toolbox::quickdraw::OvalRgn(out, s);
      break;
    case kThemeCheckBox: case kThemeSmallCheckBox:
      toolbox::quickdraw::RoundRectRgn(out, s, 6, 6);
      break;
    default: RectRgn(out, &s); break;
  }
}

void ThemeAquaPainter::DrawButton(const Rect& r, ThemeButtonKind kind,
                                  const ThemeButtonDrawInfo& info) {
  ThemeCanvas c;
  // When the canvas cannot be set up, nothing is drawn and no error is reported.
  if (!c.ok()) return;
  switch (kind) {
    case kThemePushButton: DrawPushButton(c, r, info, false); break;
    case kThemePushButtonSmall: DrawPushButton(c, r, info, true); break;
    case kThemeCheckBox: DrawCheckOrRadio(c, r, info, false, false); break;
    case kThemeSmallCheckBox: DrawCheckOrRadio(c, r, info, false, true); break;
    case kThemeRadioButton: DrawCheckOrRadio(c, r, info, true, false); break;
    case kThemeSmallRadioButton: DrawCheckOrRadio(c, r, info, true, true); break;
    case kThemePopupButton: DrawPopup(c, r, info, false); break;
    case kThemePopupButtonSmall: DrawPopup(c, r, info, true); break;
    case kThemeBevelButton: case kThemeSmallBevelButton: case kThemeLargeBevelButton:
      DrawBevel(c, r, info, false);
      break;
    case kThemeRoundedBevelButton: DrawBevel(c, r, info, true); break;
    case kThemeListHeaderButton: DrawListHeader(c, r, info); break;
    case kThemeDisclosureButton: DrawTriangle(c, r, info); break;
    case kThemeIncDecButton: DrawLittleArrows(c, r, info); break;
    case kThemeRoundButton: case kThemeLargeRoundButton: DrawRound(c, r, info, false); break;
    case kThemeDisclosureRoundButton: DrawRound(c, r, info, true); break;
    case kThemeArrowButton: DrawArrowBox(c, r, info, false); break;
    case kThemeComboBox: case kThemeComboBoxSmall: DrawArrowBox(c, r, info, true); break;
    // Unlisted kinds fall back to the square bevel.
    default: DrawBevel(c, r, info, false); break;
  }
}

void ThemeAquaPainter::DrawPushButton(ThemeCanvas& c, const Rect& r,
                                      const ThemeButtonDrawInfo& info, bool small) {
  const Rect s = ButtonShape(r, small ? kThemePushButtonSmall : kThemePushButton);
  Gel g = WhiteGel();
  // Inactive wins over pressed, and pressed wins over the default adornment, so a pressed default
  // button stops pulsing.
  if (StateIsInactive(info.state)) g = InactiveGel();
  else if (StateIsPressed(info.state)) g = PressedGel();
  else if (info.adornment & kThemeAdornmentDefault) g = PulsingDefaultGel();
  const double radius = (s.bottom - s.top) / 2.0;
  // The half-pixel inset puts the 1-pixel border on pixel centres so it renders crisp.
  c.RoundRect(s.left + 0.5, s.top + 0.5, s.right - 0.5, s.bottom - 0.5, radius);
  PaintGel(c, g, s.top, s.bottom);
  // A soft white shine across the top of the gloss.
  c.RoundRect(s.left + radius / 2, s.top + 1.5, s.right - radius / 2, s.top + (s.bottom - s.top) * 0.45, radius / 2);
  c.FillGradient(0, s.top + 1, 0, s.top + (s.bottom - s.top) * 0.45,
                 {{0, Grey(0xFFFF), 0.55}, {1, Grey(0xFFFF), 0.05}});
}

void ThemeAquaPainter::DrawCheckOrRadio(ThemeCanvas& c, const Rect& r,
                                        const ThemeButtonDrawInfo& info, bool radio, bool small) {
  const Rect s = ButtonShape(r, radio ? (small ? kThemeSmallRadioButton : kThemeRadioButton)
                                      : (small ? kThemeSmallCheckBox : kThemeCheckBox));
  // Mixed also counts as marked, so a mixed box gets the blue gel as well as the dash below.
  const bool marked = info.value != kThemeButtonOff;
  const bool inactive = StateIsInactive(info.state);
  Gel g = marked ? BlueGel() : WhiteGel();
  if (inactive) g = InactiveGel();
  else if (StateIsPressed(info.state)) g = marked ? PressedGel() : MixGel(WhiteGel(), PressedGel(), 0.25);
  if (radio) {
    // Radius is half the width less 0.5 so the stroke stays inside the box, e.g. 7.5 for a 16-wide
    // radio button.
    c.Circle((s.left + s.right) / 2.0, (s.top + s.bottom) / 2.0, (s.right - s.left) / 2.0 - 0.5);
  } else {
    c.RoundRect(s.left + 0.5, s.top + 0.5, s.right - 0.5, s.bottom - 0.5, small ? 2 : 3);
  }
  PaintGel(c, g, s.top, s.bottom);
  const RGBColor ink = inactive ? Grey(0x8080) : Grey(0x1111);
  const double w = s.right - s.left, cx = (s.left + s.right) / 2.0, cy = (s.top + s.bottom) / 2.0;
  cairo_t* cr = c.cr();
  // Mixed is tested first, so a mixed radio button shows the dash rather than the dot.
  if (info.value == kThemeButtonMixed) {
    cairo_new_path(cr);
    // A bar half the box wide and 2 pixels high, centred vertically.
    cairo_rectangle(cr, s.left + w * 0.25, cy - 1, w * 0.5, 2);
    c.Fill(ink);
  } else if (marked && radio) {
    // Dot radius is a fifth of the width, 3.2 for a 16-wide radio button.
    c.Circle(cx, cy, w * 0.2);
    c.Fill(ink);
  } else if (marked) {
    cairo_new_path(cr);
    // Check points scale with the width. For w 14 they sit at (3.08, cy), (6.3, 10.5) and (11.76,
    // 1.68), measured from the box's left and top.
    cairo_move_to(cr, s.left + w * 0.22, cy);
    cairo_line_to(cr, s.left + w * 0.45, s.top + w * 0.75);
    cairo_line_to(cr, s.left + w * 0.84, s.top + w * 0.12);
    // Round caps soften the stroke ends. The cap is set on the cairo context before Stroke uses
    // it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    c.Stroke(ink, small ? 1.6 : 2.0);
  }
}

void ThemeAquaPainter::DrawPopup(ThemeCanvas& c, const Rect& r, const ThemeButtonDrawInfo& info,
                                 bool small) {
  const Rect s = ButtonShape(r, small ? kThemePopupButtonSmall : kThemePopupButton);
  const bool inactive = StateIsInactive(info.state);
  // Pressed only darkens the white body 30% toward the pressed gel; the blue end below takes the
  // full pressed gel.
  Gel body = inactive ? InactiveGel() : StateIsPressed(info.state) ? MixGel(WhiteGel(), PressedGel(), 0.3) : WhiteGel();
  c.RoundRect(s.left + 0.5, s.top + 0.5, s.right - 0.5, s.bottom - 0.5, 5);
  PaintGel(c, body, s.top, s.bottom);
  // The blue end with the double arrow.
  const int endW = small ? 16 : 20;
  const Rect e = MakeRect(s.right - endW, s.top, s.right, s.bottom);
  c.Save();
  // The end reuses the body's rounded outline but clipped to the rightmost endW pixels, so it
  // follows the right-hand corners. Its shadow is off because the body already drew one.
  c.ClipTo(e);
  c.RoundRect(s.left + 0.5, s.top + 0.5, s.right - 0.5, s.bottom - 0.5, 5);
  PaintGel(c, inactive ? InactiveGel() : StateIsPressed(info.state) ? PressedGel() : BlueGel(), s.top, s.bottom, false);
  c.Restore();
  // Thin divider where the blue end starts.
  c.VLine(e.left, s.top + 1, s.bottom - 1, inactive ? Grey(0xBBBB) : BlueGel().border, 0.6);
  const RGBColor arrow = inactive ? Grey(0x9999) : Grey(0xFFFF);
  const double cy = (s.top + s.bottom) / 2.0;
  // int(cy) truncates the centre. For s.top 0 and bottom 20, cy is 10, the up arrow fills rows 5
  // to 9 and the down arrow rows 11 to 15.
  Rect up = MakeRect(e.left, int(cy) - 5, e.right, int(cy) - 1);
  Rect down = MakeRect(e.left, int(cy) + 1, e.right, int(cy) + 5);
  PaintTriangle(c, up, kThemeArrowUp, small ? 6 : 7, arrow);
  PaintTriangle(c, down, kThemeArrowDown, small ? 6 : 7, arrow);
}

void ThemeAquaPainter::DrawBevel(ThemeCanvas& c, const Rect& r, const ThemeButtonDrawInfo& info,
                                 bool rounded) {
  const bool inactive = StateIsInactive(info.state);
  // Plain grey gel. The checks below overwrite it in order, so inactive beats pressed and pressed
  // beats on.
  Gel g{Grey(0x8A8A), Grey(0xFFFF), Grey(0xF3F3), Grey(0xE6E6), Grey(0xF7F7)};
  if (info.value == kThemeButtonOn) g = Gel{Grey(0x7070), Grey(0xD6D6), Grey(0xC8C8), Grey(0xBABA), Grey(0xCDCD)};
  if (StateIsPressed(info.state)) g = Gel{Grey(0x5C5C), Grey(0xBFBF), Grey(0xB0B0), Grey(0xA0A0), Grey(0xB8B8)};
  if (inactive) g = InactiveGel();
  c.RoundRect(r.left + 0.5, r.top + 0.5, r.right - 0.5, r.bottom - 0.5, rounded ? 4 : 0);
  PaintGel(c, g, r.top, r.bottom, false);
  const ThemeButtonAdornment a = info.adornment;
  const RGBColor ink = inactive ? Grey(0x9999) : Grey(0x2222);
  // Arrows are drawn only when an up, down or double bit is set. The left-arrow bit just moves the
  // 10-pixel box from 2 pixels inside the right edge to 2 pixels inside the left.
  if (a & (kThemeAdornmentArrowDownArrow | kThemeAdornmentArrowUpArrow | kThemeAdornmentArrowDoubleArrow)) {
    const Rect box = (a & kThemeAdornmentArrowLeftArrow) ? MakeRect(r.left + 2, r.top, r.left + 12, r.bottom)
                                                        : MakeRect(r.right - 12, r.top, r.right - 2, r.bottom);
    if (a & kThemeAdornmentArrowDoubleArrow) {
      const int cy = (r.top + r.bottom) / 2;
      PaintTriangle(c, MakeRect(box.left, cy - 5, box.right, cy - 1), kThemeArrowUp, 6, ink);
      PaintTriangle(c, MakeRect(box.left, cy + 1, box.right, cy + 5), kThemeArrowDown, 6, ink);
    } else {
      PaintTriangle(c, box, (a & kThemeAdornmentArrowUpArrow) ? kThemeArrowUp : kThemeArrowDown, 7, ink);
    }
  }
}

void ThemeAquaPainter::DrawListHeader(ThemeCanvas& c, const Rect& r, const ThemeButtonDrawInfo& info) {
  // The blue sort fill needs the header to be on and active. The sort triangle below only needs it
  // on and turns grey when inactive.
  const bool on = info.value == kThemeButtonOn && !StateIsInactive(info.state);
  cairo_new_path(c.cr());
  c.RectPath(r);
  if (StateIsPressed(info.state))
    c.FillGradient(0, r.top, 0, r.bottom, {{0, Grey(0xD0D0)}, {1, Grey(0xB8B8)}});
  else if (on)
    c.FillGradient(0, r.top, 0, r.bottom, {{0, BlueGel().t0}, {0.5, BlueGel().t1}, {0.5, BlueGel().b0}, {1, BlueGel().b1}});
  else
    c.FillGradient(0, r.top, 0, r.bottom, {{0, Grey(0xFFFF)}, {0.5, Grey(0xF3F3)}, {0.5, Grey(0xE9E9)}, {1, Grey(0xF5F5)}});
  // Bottom rule across the whole header, and a shorter column divider on the right inset 2 from
  // the top and 3 from the bottom.
  c.HLine(r.left, r.right, r.bottom - 1, Grey(0x9999));
  c.VLine(r.right - 1, r.top + 2, r.bottom - 3, Grey(0xBBBB));
  if (info.value == kThemeButtonOn) {
    const Rect box = MakeRect(r.right - 16, r.top, r.right - 4, r.bottom - 1);
    PaintTriangle(c, box, (info.adornment & kThemeAdornmentHeaderButtonSortUp) ? kThemeArrowUp : kThemeArrowDown,
                  7, StateIsInactive(info.state) ? Grey(0x9999) : Grey(0x3333));
  }
}

void ThemeAquaPainter::DrawTriangle(ThemeCanvas& c, const Rect& r, const ThemeButtonDrawInfo& info) {
  const Rect s = ButtonShape(r, kThemeDisclosureButton);
  // Only down and left are matched; any other value points right.
  const ThemeArrowOrientation dir = info.value == kThemeDisclosureDown ? kThemeArrowDown
                                    : info.value == kThemeDisclosureLeft ? kThemeArrowLeft
                                                                         : kThemeArrowRight;
  const RGBColor fill = StateIsInactive(info.state) ? Grey(0xAAAA) : StateIsPressed(info.state) ? Grey(0x3333) : Grey(0x6E6E);
  PaintTriangle(c, s, dir, 10, fill);
}

void ThemeAquaPainter::DrawLittleArrows(ThemeCanvas& c, const Rect& r, const ThemeButtonDrawInfo& info) {
  const Rect s = ButtonShape(r, kThemeIncDecButton);
  const int mid = (s.top + s.bottom) / 2;
  const bool inactive = StateIsInactive(info.state);
  const Rect halves[2] = {MakeRect(s.left, s.top, s.right, mid), MakeRect(s.left, mid, s.right, s.bottom)};
  for (int i = 0; i < 2; ++i) {
    // Each half lights only for its own pressed state, so pressing one arrow leaves the other
    // white.
    const bool pressed = info.state == (i == 0 ? kThemeStatePressedUp : kThemeStatePressedDown);
    c.Save();
    c.ClipTo(halves[i]);
    // Both passes add the whole rounded outline but clip it to one half, so each half gets its own
    // complete gel gradient inside the shared shape.
    c.RoundRect(s.left + 0.5, s.top + 0.5, s.right - 0.5, s.bottom - 1.5, 4);
    PaintGel(c, inactive ? InactiveGel() : pressed ? PressedGel() : WhiteGel(), halves[i].top,
             halves[i].bottom, i == 1);
    c.Restore();
    PaintTriangle(c, halves[i], i == 0 ? kThemeArrowUp : kThemeArrowDown, 7,
                  inactive ? Grey(0x9999) : pressed ? Grey(0xFFFF) : Grey(0x1111));
  }
  // Divider drawn after both halves so it sits on top of the strokes where they meet.
  c.HLine(s.left + 1, s.right - 1, mid, inactive ? Grey(0xBBBB) : Grey(0x8888));
}

void ThemeAquaPainter::DrawRound(ThemeCanvas& c, const Rect& r, const ThemeButtonDrawInfo& info, bool chevron) {
  const Rect s = ButtonShape(r, chevron ? kThemeDisclosureRoundButton : kThemeRoundButton);
  const bool inactive = StateIsInactive(info.state);
  Gel g = inactive ? InactiveGel() : StateIsPressed(info.state) ? PressedGel() : WhiteGel();
  const double cx = (s.left + s.right) / 2.0, cy = (s.top + s.bottom) / 2.0, rad = (s.right - s.left) / 2.0 - 0.5;
  c.Circle(cx, cy, rad);
  PaintGel(c, g, s.top, s.bottom);
  if (chevron) {
    // Closed shows a chevron pointing down (it opens below), open one pointing up.
    const double d = rad * 0.32;
    const bool open = info.value == kThemeDisclosureDown;
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx - d * 1.3, cy + (open ? d * 0.6 : -d * 0.6));
    cairo_line_to(cr, cx, cy + (open ? -d * 0.7 : d * 0.7));
    cairo_line_to(cr, cx + d * 1.3, cy + (open ? d * 0.6 : -d * 0.6));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    c.Stroke(inactive ? Grey(0x9999) : StateIsPressed(info.state) ? Grey(0xFFFF) : Grey(0x3333), 2);
  }
}

void ThemeAquaPainter::DrawArrowBox(ThemeCanvas& c, const Rect& r, const ThemeButtonDrawInfo& info, bool combo) {
  const bool inactive = StateIsInactive(info.state);
  Gel g = inactive ? InactiveGel() : StateIsPressed(info.state) ? PressedGel() : BlueGel();
  if (combo) {
    // Square on the left where it meets the field, round on the right.
    c.Save();
    c.ClipTo(r);
    // The outline starts 6 pixels left of r and is clipped to r, so the left corners are cut off
    // square while the right ones stay round.
    c.RoundRect(r.left - 6 + 0.5, r.top + 0.5, r.right - 0.5, r.bottom - 1.5, 5);
    PaintGel(c, g, r.top, r.bottom - 1);
    c.Restore();
  } else {
    // The gel stops one row short of the bottom, leaving room for the shadow PaintGel draws one
    // pixel lower.
    c.RoundRect(r.left + 0.5, r.top + 0.5, r.right - 0.5, r.bottom - 1.5, 3);
    PaintGel(c, g, r.top, r.bottom - 1);
  }
  // The arrow is centred in r less its last row, matching the painted gel.
  PaintTriangle(c, MakeRect(r.left, r.top, r.right, r.bottom - 1), kThemeArrowDown, 7,
                inactive ? Grey(0x9999) : Grey(0xFFFF));
}

}  // namespace toolbox::controls
