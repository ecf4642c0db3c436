/*
 * Paints the grey, bevelled look of the controls onto a ThemeCanvas: buttons, scroll bars,
 * sliders, progress bars, frames, tabs and small glyphs, along with the tables of metrics, brushes
 * and fonts for this look. Each drawing method opens its own ThemeCanvas and does nothing when it
 * is not ok, and any regions it builds are disposed before it returns. Button drawing, regions and
 * content bounds all start from ButtonShape, so the painted box, the clickable region and the
 * label area agree. Track drawing and tick marks rely on LayoutTrack with this look's
 * TrackMetrics. Text colours are taken from the Aqua painter apart from pressed buttons.
 */
#include "toolbox/controls/ThemeGrayPainter.h"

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

// kPressedFace is dark enough that glyphs on pressed parts switch to white ink, as the arrow and
// triangle calls below do.
const RGBColor kBlack = Grey(0), kWhite = Grey(0xFFFF), kFace = Grey(0xDDDD), kShadow = Grey(0x8888),
               kDim = Grey(0x9999), kPressedFace = Grey(0x6666), kPurple = Rgb8(0x66, 0x66, 0xCC);



// A 1-pixel outline just inside r.
void Outline(ThemeCanvas& c, const Rect& r, const RGBColor& e) {
  // Line ends are exclusive, so HLine(r.left, r.right) covers exactly the width of r and the
  // outline stays inside it.
  c.HLine(r.left, r.right, r.top, e), c.HLine(r.left, r.right, r.bottom - 1, e);
  c.VLine(r.left, r.top, r.bottom, e), c.VLine(r.right - 1, r.top, r.bottom, e);
}
// Light top and left, dark bottom and right, just inside r.
void Bevel(ThemeCanvas& c, const Rect& r, const RGBColor& light, const RGBColor& dark) {
  // The light lines stop one pixel short and the dark lines start one pixel in, so the top-right
  // and bottom-left corner pixels are not painted and keep whatever colour lies beneath.
  c.HLine(r.left, r.right - 1, r.top, light), c.VLine(r.left, r.top, r.bottom - 1, light);
  c.HLine(r.left + 1, r.right, r.bottom - 1, dark), c.VLine(r.right - 1, r.top + 1, r.bottom, dark);
}
// An outlined, bevelled grey box: the classic raised face.
void RaisedBox(ThemeCanvas& c, const Rect& r, bool pressed, bool inactive, const RGBColor& edge = kBlack) {
  // The face is filled first so that the outline and bevel land on top of it. Pressed boxes swap
  // to a darker face with a darker bevel, and inactive boxes get a pale face, a dim edge and no
  // bevel.
  c.FillRect(r, inactive ? Grey(0xEEEE) : pressed ? kPressedFace : kFace);
  Outline(c, r, inactive ? kDim : edge);
  if (!inactive) {
    if (pressed) Bevel(c, Inset(r, 1, 1), Grey(0x4444), Grey(0x8888));
    else Bevel(c, Inset(r, 1, 1), kWhite, kShadow);
  }
}
void FillRgnColour(ThemeCanvas& c, RgnHandle r, const RGBColor& colour) { c.FillRegion(r, colour); }

// Draws the triangle centred in r with its wide row at the back and its point toward dir; with
// exclusive ends, base 7 gives rows of 7, 5, 3 and 1 pixels.
void Triangle(ThemeCanvas& c, const Rect& r, ThemeArrowOrientation dir, int base, const RGBColor& ink) {
  // Pixel rows of a solid triangle: base pixels wide, shrinking by 2 each row.
  const int rows = (base + 1) / 2;
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  for (int i = 0; i < rows; ++i) {
    // Row i is (base − 1)/2 − i pixels each side of the centre, plus the extra pixel at cx − half
    // − 1, so the row width is 2·half + 1.
    const int half = (base - 1) / 2 - i;
    switch (dir) {
      // Pointing down, the wide row goes first at cy − rows/2; for base 7 (4 rows) the rows lie at
      // cy−2 to cy+1.
      case kThemeArrowDown: c.HLine(cx - half - 1, cx + half, cy - rows / 2 + i, ink); break;
      // Pointing up, the same rows run upward from the bottom; the rows % 2 term keeps an odd row
      // count centred just as in the downward case.
      case kThemeArrowUp: c.HLine(cx - half - 1, cx + half, cy + rows / 2 - i - 1 + (rows % 2), ink); break;
      // Left and right mirror the vertical cases with VLine, so the columns shrink toward the
      // point on the x axis.
      case kThemeArrowLeft: c.VLine(cx + rows / 2 - i - 1 + (rows % 2), cy - half - 1, cy + half, ink); break;
      default: c.VLine(cx - rows / 2 + i, cy - half - 1, cy + half, ink); break;
    }
  }
}

}  // namespace

const TrackMetrics& ThemeGrayPainter::trackMetrics() const {
  // Arrows and the shortest scroll thumb are both 16 pixels, and the false value puts one arrow at
  // each end of the bar. The slider thumb is 11 pixels along the track and 16 across, the groove
  // is 5 pixels and ticks are 4 pixels long.
  static const TrackMetrics m{16, 16, false, 11, 16, 5, 4};
  return m;
}

std::optional<SInt32> ThemeGrayPainter::Metric(ThemeMetric metric) const {
  // Any metric not listed gives no value. Several of the values match what this painter draws: the
  // 16-pixel scroll bar width matches the arrow length above, the 12-pixel check box matches
  // ButtonShape, and the focus outset of 3 matches DrawFocusRing.
  switch (metric) {
    case kThemeMetricScrollBarWidth: return 16;
    case kThemeMetricSmallScrollBarWidth: return 13;
    case kThemeMetricCheckBoxHeight: case kThemeMetricRadioButtonHeight: return 12;
    case kThemeMetricCheckBoxWidth: case kThemeMetricRadioButtonWidth: return 12;
    case kThemeMetricSmallCheckBoxHeight: case kThemeMetricSmallRadioButtonHeight: return 10;
    case kThemeMetricSmallCheckBoxWidth: case kThemeMetricSmallRadioButtonWidth: return 10;
    case kThemeMetricEditTextWhitespace: return 3;
    case kThemeMetricEditTextFrameOutset: return 1;
    case kThemeMetricListBoxFrameOutset: return 1;
    case kThemeMetricFocusRectOutset: return 3;
    case kThemeMetricImageWellThickness: return 2;
    case kThemeMetricScrollBarOverlap: return 1;
    case kThemeMetricLargeTabHeight: return 24;
    case kThemeMetricLargeTabCapsWidth: return 6;
    case kThemeMetricTabFrameOverlap: return 1;
    case kThemeMetricTabIndentOrStyle: return 4;
    case kThemeMetricTabOverlap: return 0;
    case kThemeMetricSmallTabHeight: return 18;
    case kThemeMetricSmallTabCapsWidth: return 4;
    case kThemeMetricDisclosureButtonHeight: case kThemeMetricDisclosureButtonWidth: return 20;
    case kThemeMetricSmallDisclosureButtonHeight: case kThemeMetricSmallDisclosureButtonWidth: return 16;
    case kThemeMetricRoundButtonSize: return 20;
    case kThemeMetricPushButtonHeight: return 20;
    case kThemeMetricSmallPushButtonHeight: return 17;
    case kThemeMetricListHeaderHeight: return 18;
    case kThemeMetricDisclosureTriangleHeight: case kThemeMetricDisclosureTriangleWidth: return 12;
    case kThemeMetricLittleArrowsHeight: return 22;
    case kThemeMetricLittleArrowsWidth: return 13;
    case kThemeMetricPaneSplitterHeight: return 7;
    case kThemeMetricPopupButtonHeight: case kThemeMetricPullDownHeight: return 20;
    case kThemeMetricSmallPopupButtonHeight: case kThemeMetricSmallPullDownHeight: return 17;
    case kThemeMetricLargeProgressBarThickness: return 16;
    case kThemeMetricNormalProgressBarThickness: return 14;
    case kThemeMetricRelevanceIndicatorHeight: return 12;
    case kThemeMetricProgressBarShadowOutset: case kThemeMetricSmallProgressBarShadowOutset: return 0;
    case kThemeMetricPrimaryGroupBoxContentInset: case kThemeMetricSecondaryGroupBoxContentInset: return 4;
    default: return std::nullopt;
  }
}

std::optional<ThemeBrushFill> ThemeGrayPainter::Brush(ThemeBrush brush) const {
  // Each brush is a single colour: fore and back are the same and the pattern has every bit set,
  // so every pixel of a patterned fill comes out in that colour.
  auto solid = [](RGBColor c) {
    ThemeBrushFill s;
    s.fore = c, s.back = c;
    s.pattern = Pattern{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    return s;
  };
  switch (brush) {
    case kThemeBrushBlack: return solid(kBlack);
    case kThemeBrushWhite: return solid(kWhite);
    case kThemeBrushPrimaryHighlightColor: case kThemeBrushDragHilite:
    case kThemeBrushIconLabelBackgroundSelected:
      return solid(Rgb8(0xCC, 0xCC, 0xFF));
    case kThemeBrushSecondaryHighlightColor: return solid(Grey(0xCCCC));
    case kThemeBrushFocusHighlight: return solid(kPurple);
    case kThemeBrushListViewBackground: case kThemeBrushDocumentWindowBackground:
    case kThemeBrushFinderWindowBackground: case kThemeBrushIconLabelBackground:
    case kThemeBrushActiveAreaFill: case kThemeBrushMenuBackground:
      return solid(kWhite);
    case kThemeBrushListViewSortColumnBackground: return solid(Grey(0xEEEE));
    case kThemeBrushListViewSeparator: return solid(Grey(0xBBBB));
    case kThemeBrushChasingArrows: case kThemeBrushPopupArrowActive: return solid(kBlack);
    case kThemeBrushPopupArrowPressed: return solid(kWhite);
    case kThemeBrushPopupArrowInactive: case kThemeBrushScrollBarDelimiterInactive: return solid(kDim);
    case kThemeBrushScrollBarDelimiterActive: case kThemeBrushButtonFrameActive: return solid(kBlack);
    case kThemeBrushButtonFrameInactive: return solid(kDim);
    case kThemeBrushButtonFaceActive: return solid(kFace);
    case kThemeBrushButtonFaceInactive: return solid(Grey(0xEEEE));
    case kThemeBrushButtonFacePressed: return solid(kPressedFace);
    case kThemeBrushMenuBackgroundSelected: return solid(Rgb8(0x33, 0x33, 0x99));
    // The sheet background keeps the face colour but is marked transparent.
    case kThemeBrushSheetBackgroundTransparent: {
      ThemeBrushFill s = solid(kFace);
      s.transparent = true;
      return s;
    }
    default:
      // Inside this run of window-background brushes the parity of the brush number picks the
      // shade: odd numbers get the face grey and even numbers the paler 0xEEEE.
      if (brush >= kThemeBrushDialogBackgroundActive && brush <= kThemeBrushUtilityWindowBackgroundInactive)
        return solid((brush % 2) ? kFace : Grey(0xEEEE));
      if (brush >= kThemeBrushNotificationWindowBackground && brush <= kThemeBrushToolbarBackground)
        return solid(kFace);
      if (brush == kThemeBrushStaticAreaFill) return solid(Grey(0xEEEE));
      // Shadow brushes alternate starting from ButtonActiveDarkShadow: an even offset gives the
      // shadow grey and an odd offset gives white. Brushes that match no case give no value.
      if (brush >= kThemeBrushButtonActiveDarkShadow && brush <= kThemeBrushBevelInactiveDark) {
        const bool dark = (brush - kThemeBrushButtonActiveDarkShadow) % 2 == 0;
        return solid(dark ? kShadow : kWhite);
      }
      return std::nullopt;
  }
}

std::optional<RGBColor> ThemeGrayPainter::TextColor(ThemeTextColor color) const {
  // The grey look uses the same text colours as Aqua, with white on pressed push buttons.
  ThemeAquaPainter aqua(theme_);
  // White text matches the white glyphs drawn on the dark pressed face.
  if (color == kThemeTextColorPushButtonPressed || color == kThemeTextColorBevelButtonPressed)
    return kWhite;
  return aqua.TextColor(color);
}

std::optional<ThemeFontChoice> ThemeGrayPainter::Font(ThemeFontID font) const {
  // Fonts come in three sizes, 12, 10 and 9 points, with bold only for the two emphasized system
  // fonts. Any other font ID gives no value.
  switch (font) {
    case kThemeSystemFont: case kThemeMenuTitleFont: case kThemeMenuItemFont:
    case kThemeMenuItemMarkFont: case kThemeMenuItemCmdKeyFont: case kThemePushButtonFont:
    case kThemeWindowTitleFont: case kThemeAlertHeaderFont:
      return ThemeFontChoice{"Charcoal", 12, normal};
    case kThemeEmphasizedSystemFont: return ThemeFontChoice{"Charcoal", 12, bold};
    case kThemeSmallSystemFont: case kThemeViewsFont: case kThemeUtilityWindowTitleFont:
    case kThemeToolbarFont:
      return ThemeFontChoice{"Geneva", 10, normal};
    case kThemeSmallEmphasizedSystemFont: return ThemeFontChoice{"Geneva", 10, bold};
    case kThemeApplicationFont: return ThemeFontChoice{"Geneva", 12, normal};
    case kThemeLabelFont: case kThemeMiniSystemFont: return ThemeFontChoice{"Geneva", 9, normal};
    default: return std::nullopt;
  }
}

// ---------------------------------------------------------------------------------------

Rect ThemeGrayPainter::ButtonShape(const Rect& r, ThemeButtonKind kind) const {
  // Check boxes and radio buttons become a fixed square at the left of r, centred vertically and
  // capped at r's height. Round buttons become the largest centred circle box. Kinds with no case
  // fill all of r.
  const int w = r.right - r.left, h = r.bottom - r.top;
  switch (kind) {
    case kThemeCheckBox: case kThemeRadioButton: return CenteredBox(r, 12, std::min(h, 12), true);
    case kThemeSmallCheckBox: case kThemeSmallRadioButton: return CenteredBox(r, 10, std::min(h, 10), true);
    case kThemeDisclosureButton: return CenteredBox(r, std::min(w, 12), std::min(h, 12), false);
    case kThemeIncDecButton: return CenteredBox(r, std::min(w, 13), std::min(h, 22), false);
    case kThemeRoundButton: case kThemeLargeRoundButton: case kThemeDisclosureRoundButton: {
      const int d = std::min(w, h);
      return CenteredBox(r, d, d, false);
    }
    default: return r;
  }
}

Rect ThemeGrayPainter::ButtonBackgroundBounds(const Rect& r, ThemeButtonKind kind,
                                              const ThemeButtonDrawInfo& info) const {
  Rect b = r;
  // A default push button needs 4 more pixels on each side for its ring, and focus adds 3 more, so
  // a default button that has focus grows by 7 on each side.
  if ((kind == kThemePushButton || kind == kThemePushButtonSmall) && (info.adornment & kThemeAdornmentDefault))
    b = Inset(b, -4, -4);
  if (info.adornment & kThemeAdornmentFocus) b = Inset(b, -3, -3);
  return b;
}

Rect ThemeGrayPainter::ButtonContentBounds(const Rect& r, ThemeButtonKind kind,
                                           const ThemeButtonDrawInfo& info) const {
  const Rect s = ButtonShape(r, kind);
  switch (kind) {
    case kThemeCheckBox: case kThemeRadioButton: case kThemeSmallCheckBox: case kThemeSmallRadioButton:
      // The label starts 4 pixels past the box. With r.left = 10 and a 12-pixel box, s.right is 22
      // and the text starts at 26.
      return MakeRect(s.right + 4, r.top, r.right, r.bottom);
    case kThemePopupButton: case kThemePopupButtonSmall:
      // The 22 pixels kept free on the right cover the 18-pixel arrow section drawn by DrawButton,
      // plus a margin.
      return MakeRect(r.left + 6, r.top + 2, r.right - 22, r.bottom - 2);
    default: return Inset(s, 4, 2);
  }
}

void ThemeGrayPainter::ButtonRegion(const Rect& r, ThemeButtonKind kind,
                                    const ThemeButtonDrawInfo& info, RgnHandle out) const {
  const Rect s = ButtonShape(r, kind);
  switch (kind) {
    case kThemePushButton: case kThemePushButtonSmall:
      // The 8×8 corner rounding matches the outline that DrawButton fills for push buttons, so
      // clicks on the clipped corners fall outside the button.
      toolbox::quickdraw::RoundRectRgn(out, s, 8, 8);
      break;
    case kThemeRadioButton: case kThemeSmallRadioButton: case kThemeRoundButton:
    case kThemeLargeRoundButton: case kThemeDisclosureRoundButton:
      toolbox::quickdraw::OvalRgn(out, s);
      break;
    default: RectRgn(out, &s); break;
  }
}

void ThemeGrayPainter::DrawButton(const Rect& r, ThemeButtonKind kind, const ThemeButtonDrawInfo& info) {
  ThemeCanvas c;
  // Every branch draws in place on this canvas and the canvas ends with the call.
  if (!c.ok()) return;
  const bool inactive = StateIsInactive(info.state), pressed = StateIsPressed(info.state);
  const Rect s = ButtonShape(r, kind);
  const RGBColor ink = inactive ? kDim : kBlack;
  switch (kind) {
    case kThemePushButton: case kThemePushButtonSmall: {
      RgnHandle a = NewRgn(), b = NewRgn();
      // The ring is built by painting nested round rects from the outside in: ink at −4, a grey
      // band from −3, then ink again at −1. The button's own outline is painted after it, so a
      // dark edge 2 pixels thick separates the band from the face.
      if (info.adornment & kThemeAdornmentDefault) {
        // The default ring: a black outline round a grey band, 4 pixels outside the button.
        toolbox::quickdraw::RoundRectRgn(a, Inset(s, -4, -4), 16, 16);
        FillRgnColour(c, a, ink);
        toolbox::quickdraw::RoundRectRgn(a, Inset(s, -3, -3), 14, 14);
        FillRgnColour(c, a, inactive ? Grey(0xEEEE) : Grey(0xAAAA));
        toolbox::quickdraw::RoundRectRgn(a, Inset(s, -1, -1), 10, 10);
        FillRgnColour(c, a, ink);
      }
      // Region a is reused: each RoundRectRgn call replaces its shape before the next fill.
      toolbox::quickdraw::RoundRectRgn(a, s, 8, 8);
      FillRgnColour(c, a, ink);
      toolbox::quickdraw::RoundRectRgn(b, Inset(s, 1, 1), 6, 6);
      FillRgnColour(c, b, inactive ? Grey(0xEEEE) : pressed ? kPressedFace : kFace);
      if (!inactive) {
        const RGBColor lt = pressed ? Grey(0x4444) : kWhite, dk = pressed ? Grey(0x8888) : kShadow;
        // The highlight and shadow lines stop 3 pixels short of each corner so they stay inside
        // the 8-pixel rounding.
        c.HLine(s.left + 3, s.right - 3, s.top + 1, lt), c.VLine(s.left + 1, s.top + 3, s.bottom - 3, lt);
        c.HLine(s.left + 3, s.right - 3, s.bottom - 2, dk), c.VLine(s.right - 2, s.top + 3, s.bottom - 3, dk);
      }
      DisposeRgn(a), DisposeRgn(b);
      break;
    }
    case kThemeCheckBox: case kThemeSmallCheckBox: {
      c.FillRect(s, inactive ? Grey(0xEEEE) : pressed ? Grey(0x8888) : Grey(0xEEEE));
      Outline(c, s, ink);
      if (!inactive && !pressed) Bevel(c, Inset(s, 1, 1), kWhite, Grey(0xAAAA));
      if (info.value == kThemeButtonOn) {
        // Two diagonals form the cross, running from 2 pixels in to 2 pixels short of the far
        // side. For a 12-pixel box that is i = 2 to 9 along each diagonal.
        for (int i = 2; i < s.right - s.left - 2; ++i) {
          c.FillRect(MakeRect(s.left + i, s.top + i, s.left + i + 1, s.top + i + 1), ink);
          c.FillRect(MakeRect(s.right - 1 - i, s.top + i, s.right - i, s.top + i + 1), ink);
        }
      } else if (info.value == kThemeButtonMixed) {
        // Mixed state draws a 2-pixel bar centred vertically, 3 pixels in from each side.
        const int cy = (s.top + s.bottom) / 2;
        c.FillRect(MakeRect(s.left + 3, cy - 1, s.right - 3, cy + 1), ink);
      }
      break;
    }
    case kThemeRadioButton: case kThemeSmallRadioButton: {
      RgnHandle a = NewRgn();
      toolbox::quickdraw::OvalRgn(a, s);
      FillRgnColour(c, a, ink);
      // The ink oval is overdrawn by the face oval inset by one, which leaves a 1-pixel ring.
      // Inactive buttons keep the light face and lose only the highlight lines.
      toolbox::quickdraw::OvalRgn(a, Inset(s, 1, 1));
      FillRgnColour(c, a, pressed ? Grey(0x8888) : Grey(0xEEEE));
      if (!inactive && !pressed) {
        c.HLine(s.left + 4, s.right - 4, s.top + 1, kWhite), c.VLine(s.left + 1, s.top + 4, s.bottom - 4, kWhite);
        c.HLine(s.left + 4, s.right - 4, s.bottom - 2, Grey(0xAAAA)), c.VLine(s.right - 2, s.top + 4, s.bottom - 4, Grey(0xAAAA));
      }
      if (info.value == kThemeButtonOn) {
        // The dot is inset 3 on each side; a 12-pixel button gets a 6-pixel dot.
        toolbox::quickdraw::OvalRgn(a, Inset(s, 3, 3));
        FillRgnColour(c, a, ink);
      } else if (info.value == kThemeButtonMixed) {
        const int cy = (s.top + s.bottom) / 2;
        c.FillRect(MakeRect(s.left + 3, cy - 1, s.right - 3, cy + 1), ink);
      }
      DisposeRgn(a);
      break;
    }
    case kThemePopupButton: case kThemePopupButtonSmall: {
      RaisedBox(c, r, pressed, inactive);
      // The arrow section is the rightmost 18 pixels. A shadow line followed by a white line forms
      // its etched separator.
      const Rect e = MakeRect(r.right - 18, r.top, r.right, r.bottom);
      c.VLine(e.left, r.top + 1, r.bottom - 1, inactive ? kDim : kShadow);
      c.VLine(e.left + 1, r.top + 1, r.bottom - 1, inactive ? Grey(0xEEEE) : kWhite);
      Triangle(c, Inset(e, 1, 0), kThemeArrowDown, 7, pressed ? kWhite : ink);
      break;
    }
    case kThemeDisclosureButton: {
      // A value of down points the triangle down, left points it left, and any other value points
      // it right.
      const ThemeArrowOrientation dir = info.value == kThemeDisclosureDown ? kThemeArrowDown
                                        : info.value == kThemeDisclosureLeft ? kThemeArrowLeft
                                                                             : kThemeArrowRight;
      // An 11-pixel ink triangle with a 7-pixel triangle on top makes an outlined arrow; the inner
      // colour shows the pressed and inactive states.
      Triangle(c, s, dir, 11, ink);
      Triangle(c, s, dir, 7, pressed ? kBlack : inactive ? Grey(0xEEEE) : Grey(0x9999));
      break;
    }
    case kThemeIncDecButton: {
      const int mid = (s.top + s.bottom) / 2;
      // The upper half ends at mid + 1 and the lower half starts at mid, so the two boxes share
      // one outline row. Each half reads its own pressed state.
      const Rect up = MakeRect(s.left, s.top, s.right, mid + 1), down = MakeRect(s.left, mid, s.right, s.bottom);
      RaisedBox(c, up, info.state == kThemeStatePressedUp, inactive);
      RaisedBox(c, down, info.state == kThemeStatePressedDown, inactive);
      Triangle(c, up, kThemeArrowUp, 7, info.state == kThemeStatePressedUp ? kWhite : ink);
      Triangle(c, down, kThemeArrowDown, 7, info.state == kThemeStatePressedDown ? kWhite : ink);
      break;
    }
    case kThemeRoundButton: case kThemeLargeRoundButton: case kThemeDisclosureRoundButton: {
      RgnHandle a = NewRgn();
      toolbox::quickdraw::OvalRgn(a, s);
      FillRgnColour(c, a, ink);
      toolbox::quickdraw::OvalRgn(a, Inset(s, 1, 1));
      FillRgnColour(c, a, pressed ? kPressedFace : inactive ? Grey(0xEEEE) : kFace);
      DisposeRgn(a);
      if (!inactive) {
        // The bevel follows the circle: light above and left, dark below and right.
        const double cx = (s.left + s.right) / 2.0, cy = (s.top + s.bottom) / 2.0;
        // The radius sits 2 pixels inside the circle's edge, just inside the 1-pixel ink ring.
        const double rad = (s.right - s.left) / 2.0 - 2;
        cairo_new_path(c.cr());
        // With y pointing down, angles run clockwise: 0.75π is the lower-left, and the arc passes
        // left and top to 1.75π at the upper-right, so the light half covers the upper-left.
        cairo_arc(c.cr(), cx, cy, rad, std::numbers::pi * 0.75, std::numbers::pi * 1.75);
        c.Stroke(pressed ? Grey(0x4444) : kWhite, 1.2);
        cairo_new_path(c.cr());
        // The second arc runs from the upper-right through right and bottom back to the
        // lower-left, which completes the circle in the dark colour.
        cairo_arc(c.cr(), cx, cy, rad, -std::numbers::pi * 0.25, std::numbers::pi * 0.75);
        c.Stroke(pressed ? Grey(0x8888) : kShadow, 1.2);
      }
      if (kind == kThemeDisclosureRoundButton)
        Triangle(c, s, info.value == kThemeDisclosureDown ? kThemeArrowUp : kThemeArrowDown, 7, pressed ? kWhite : ink);
      break;
    }
    case kThemeListHeaderButton: {
      RaisedBox(c, r, pressed, inactive, kShadow);
      // Only the sort column shows its darker inner face and a sort triangle. The triangle sits in
      // a 10-pixel box 4 pixels from the right and points up only when the SortUp adornment is
      // set.
      if (info.value == kThemeButtonOn) {
        c.FillRect(Inset(r, 2, 2), Grey(0xBBBB));
        Triangle(c, MakeRect(r.right - 14, r.top, r.right - 4, r.bottom),
                 (info.adornment & kThemeAdornmentHeaderButtonSortUp) ? kThemeArrowUp : kThemeArrowDown, 7, ink);
      }
      break;
    }
    case kThemeArrowButton: case kThemeComboBox: case kThemeComboBoxSmall:
      RaisedBox(c, r, pressed, inactive);
      Triangle(c, r, kThemeArrowDown, 7, pressed ? kWhite : ink);
      break;
    default: {  // bevel buttons
      const bool on = info.value == kThemeButtonOn;
      // An on bevel button is drawn with the pressed look; when it is not actually pressed, a
      // lighter inner fill tells it apart from a real press.
      RaisedBox(c, r, pressed || on, inactive, Grey(0x5555));
      if (on && !pressed) c.FillRect(Inset(r, 2, 2), Grey(0xAAAA));
      const ThemeButtonAdornment a = info.adornment;
      if (a & (kThemeAdornmentArrowDownArrow | kThemeAdornmentArrowUpArrow | kThemeAdornmentArrowDoubleArrow)) {
        // The arrow goes at the left only when the LeftArrow flag is set. It points up only with
        // UpArrow, so a double-arrow adornment draws a single down arrow.
        const Rect box = (a & kThemeAdornmentArrowLeftArrow) ? MakeRect(r.left + 2, r.top, r.left + 12, r.bottom)
                                                            : MakeRect(r.right - 12, r.top, r.right - 2, r.bottom);
        Triangle(c, box, (a & kThemeAdornmentArrowUpArrow) ? kThemeArrowUp : kThemeArrowDown, 7, ink);
      }
      break;
    }
  }
}

// ---------------------------------------------------------------------------------------

void ThemeGrayPainter::DrawTrack(const ThemeTrackDrawInfo& info, RgnHandle ghost) {
  ThemeCanvas c;
  if (!c.ok()) return;
  // Any kind that is neither a scroll bar nor a slider is drawn as a progress bar.
  switch (info.kind) {
    case kThemeScrollBar: case kThemeSmallScrollBar: DrawScrollBar(c, info); break;
    case kThemeSlider: case kThemeSmallSlider: DrawSlider(c, info); break;
    default: DrawProgress(c, info); break;
  }
  // The ghost is shown only as a shadow outline of its bounding box, drawn over the finished
  // track.
  if (ghost && !EmptyRgn(ghost)) {
    Rect gb;
    GetRegionBounds(ghost, &gb);
    Outline(c, gb, kShadow);
  }
}

void ThemeGrayPainter::DrawScrollBarArrows(const Rect& bounds, ThemeTrackEnableState enable,
                                           ThemeTrackPressState press, bool horizontal) {
  // Only the bounds, enable state and orientation feed this layout, which is enough for the arrow
  // rects. When the layout places no arrows, nothing is drawn.
  const TrackLayout l = LayoutScrollBarArrows(bounds, enable, horizontal, trackMetrics());
  if (!l.hasArrows) return;
  ThemeCanvas c;
  if (!c.ok()) return;
  // Any enable state other than active counts as inactive, and inactive arrows are drawn as blank
  // boxes with no triangle.
  const bool inactive = enable != kThemeTrackActive;
  // Both the outside and inside press flags of one side light the same arrow, because this look
  // has a single arrow at each end.
  const bool decP = press & (kThemeLeftOutsideArrowPressed | kThemeLeftInsideArrowPressed);
  const bool incP = press & (kThemeRightOutsideArrowPressed | kThemeRightInsideArrowPressed);
  RaisedBox(c, l.decArrow, decP, inactive);
  RaisedBox(c, l.incArrow, incP, inactive);
  if (!inactive) {
    Triangle(c, l.decArrow, horizontal ? kThemeArrowLeft : kThemeArrowUp, 7, decP ? kWhite : kBlack);
    Triangle(c, l.incArrow, horizontal ? kThemeArrowRight : kThemeArrowDown, 7, incP ? kWhite : kBlack);
  }
}

void ThemeGrayPainter::DrawScrollBar(ThemeCanvas& c, const ThemeTrackDrawInfo& info) {
  const TrackLayout l = LayoutTrack(info, trackMetrics());
  const bool active = info.enableState == kThemeTrackActive;
  // Only the track between the arrows is filled, while the outline takes the whole bounds and so
  // also borders the arrows.
  c.FillRect(l.track, active ? Grey(0xAAAA) : Grey(0xEEEE));
  Outline(c, info.bounds, active ? kBlack : kDim);
  if (active) {
    const Rect in = Inset(l.track, 1, 1);
    // The dark inner lines along the top and left make the track look sunken.
    c.HLine(in.left, in.right, in.top, Grey(0x7777)), c.VLine(in.left, in.top, in.bottom, Grey(0x7777));
  }
  // The arrows are drawn through DrawScrollBarArrows, so a bar repainted whole matches arrows
  // repainted alone.
  if (l.hasArrows) DrawScrollBarArrows(info.bounds, info.enableState, info.trackInfo.scrollbar.pressState, l.horizontal);
  // The thumb needs three things: an active bar, room in the layout and the ShowThumb attribute;
  // an inactive bar shows an empty track.
  if (active && l.hasThumb && (info.attributes & kThemeTrackShowThumb)) {
    const bool pressed = info.trackInfo.scrollbar.pressState & kThemeThumbPressed;
    RaisedBox(c, l.thumb, false, false);
    // A pressed thumb keeps its raised bevel and only lightens its centre, 2 pixels in.
    if (pressed) c.FillRect(Inset(l.thumb, 2, 2), Grey(0xBBBB));
    // Grip ridges across the middle of the thumb.
    const int cx = (l.thumb.left + l.thumb.right) / 2, cy = (l.thumb.top + l.thumb.bottom) / 2;
    // Five ridges at offsets −4, −2, 0, 2 and 4 from the centre. Each is a white line followed by
    // a shadow line, 4 pixels in from the thumb's sides.
    for (int i = -4; i <= 4; i += 2) {
      if (l.horizontal) {
        c.VLine(cx + i - 1, l.thumb.top + 4, l.thumb.bottom - 4, kWhite);
        c.VLine(cx + i, l.thumb.top + 4, l.thumb.bottom - 4, kShadow);
      } else {
        c.HLine(l.thumb.left + 4, l.thumb.right - 4, cy + i - 1, kWhite);
        c.HLine(l.thumb.left + 4, l.thumb.right - 4, cy + i, kShadow);
      }
    }
  }
}

void ThemeGrayPainter::DrawSlider(ThemeCanvas& c, const ThemeTrackDrawInfo& info) {
  const TrackMetrics& m = trackMetrics();
  const TrackLayout l = LayoutTrack(info, m);
  const Rect& b = info.bounds;
  const bool h = l.horizontal, active = info.enableState == kThemeTrackActive;
  const Rect t = l.thumb;
  const int centre = h ? (t.top + t.bottom) / 2 : (t.left + t.right) / 2;
  // The groove is centred on the thumb's centre line across the track: with a groove of 5 and a
  // centre of 40, it spans 38 to 43.
  const int g0 = centre - m.sliderGroove / 2, g1 = g0 + m.sliderGroove;
  const Rect groove = h ? MakeRect(b.left + 1, g0, b.right - 1, g1) : MakeRect(g0, b.top + 1, g1, b.bottom - 1);
  c.FillRect(groove, active ? Grey(0x7777) : Grey(0xCCCC));
  Outline(c, groove, active ? kBlack : kDim);
  if (!l.hasThumb) return;
  const bool pressed = info.trackInfo.slider.pressState & kThemeThumbPressed;
  const ThemeThumbDirection dir = info.trackInfo.slider.thumbDir;
  // A plain thumb is a raised box. The pointed shapes below cut the box short and add the point
  // inside the thumb's own rect.
  if (dir == kThemeThumbPlain) {
    RaisedBox(c, t, pressed, !active);
    return;
  }
  // A pointed thumb: the box, then its point drawn row by row.
  const int point = 4;
  Rect box = t;
  // Downward shortens the bottom (horizontal) or right (vertical) edge by 4; any other direction
  // shortens the top or left edge.
  if (h) (dir == kThemeThumbDownward ? box.bottom : box.top) += SInt16(dir == kThemeThumbDownward ? -point : point);
  else (dir == kThemeThumbDownward ? box.right : box.left) += SInt16(dir == kThemeThumbDownward ? -point : point);
  RaisedBox(c, box, pressed, !active);
  const RGBColor edge = active ? kBlack : kDim, face = !active ? Grey(0xEEEE) : pressed ? kPressedFace : kFace;
  const int w = h ? t.right - t.left : t.bottom - t.top;
  for (int i = 0; i < point; ++i) {
    // The point narrows evenly. For an 11-pixel thumb, w/2 is 5 and the insets are 1, 2, 3 and 4,
    // so the rows are 9, 7, 5 and 3 pixels wide with one edge pixel at each end.
    const int inset = (i + 1) * (w / 2) / (point + 1);
    if (h) {
      // Point rows fill the 4 pixels removed from the box, starting next to its shortened edge and
      // moving outward.
      const int v = dir == kThemeThumbDownward ? box.bottom + i : box.top - 1 - i;
      c.HLine(t.left + inset, t.right - inset, v, face);
      c.HLine(t.left + inset, t.left + inset + 1, v, edge), c.HLine(t.right - inset - 1, t.right - inset, v, edge);
    } else {
      const int x = dir == kThemeThumbDownward ? box.right + i : box.left - 1 - i;
      c.VLine(x, t.top + inset, t.bottom - inset, face);
      c.VLine(x, t.top + inset, t.top + inset + 1, edge), c.VLine(x, t.bottom - inset - 1, t.bottom - inset, edge);
    }
  }
}

void ThemeGrayPainter::DrawTickMarks(const ThemeTrackDrawInfo& info, UInt32 count) {
  // One tick gives no spacing, and with count − 1 as the divisor below, a count of 1 would divide
  // by zero.
  if (count < 2) return;
  const TrackMetrics& m = trackMetrics();
  ThemeTrackDrawInfo probe = info;
  // Laying out at the minimum puts the thumb at the min end, which gives its length, its
  // cross-axis position and the travel that the ticks spread over.
  probe.value = probe.min;
  const TrackLayout lo = LayoutTrack(probe, m);
  if (!lo.hasThumb) return;
  ThemeCanvas c;
  if (!c.ok()) return;
  c.ClipTo(info.bounds);  // ticks go where the bounds leave room beside the thumb
  // Ticks go below (or to the right of) the track unless the thumb points upward; plain thumbs
  // also get them after.
  const bool after = info.trackInfo.slider.thumbDir != kThemeThumbUpward;
  const Rect& b = info.bounds;
  const Rect& t = lo.thumb;
  for (UInt32 i = 0; i < count; ++i) {
    // Ticks are spread evenly over the travel: with a travel of 100 and 5 ticks, the offsets are
    // 0, 25, 50, 75 and 100.
    const int off = int(std::lround(double(lo.travel) * i / (count - 1)));
    // Each tick sits where the thumb's centre would be at that step, measured from the max end
    // when the track is reversed.
    const int pos = (lo.horizontal ? b.left : b.top) + (lo.reversed ? lo.travel - off : off) + lo.thumbLength / 2;
    if (lo.horizontal) {
      // A 1-pixel gap separates each tick from the thumb's edge.
      const int v0 = after ? t.bottom + 1 : t.top - 1 - m.tickLength;
      c.VLine(pos, v0, v0 + m.tickLength, kBlack);
    } else {
      const int h0 = after ? t.right + 1 : t.left - 1 - m.tickLength;
      c.HLine(h0, h0 + m.tickLength, pos, kBlack);
    }
  }
}

void ThemeGrayPainter::DrawProgress(ThemeCanvas& c, const ThemeTrackDrawInfo& info) {
  const Rect& b = info.bounds;
  const bool active = info.enableState == kThemeTrackActive;
  const bool indeterminate = info.kind == kThemeIndeterminateBar || info.kind == kThemeLargeIndeterminateBar;
  const TrackLayout l = LayoutTrack(info, trackMetrics());
  const Rect in = Inset(b, 1, 1);
  // The interior is filled first and the outline goes around the full bounds, so the fill never
  // covers the border.
  c.FillRect(in, active ? Grey(0xBBBB) : Grey(0xEEEE));
  Outline(c, b, active ? kBlack : kDim);
  const RGBColor fillColour = active ? kPurple : Grey(0x9999);
  if (indeterminate) {
    c.Save();
    c.ClipTo(in);
    // Stripes repeat every 16 pixels and move with the phase, so successive phases animate the
    // stripes and every 16th phase repeats the same picture.
    const int period = 16, shift = int(info.trackInfo.progress.phase) % period;
    const int height = in.bottom - in.top;
    // Each stripe is a parallelogram 8 pixels wide at its base that leans by the bar's height.
    // Starting a height plus a period before the left edge covers the slanted left end, and the
    // clip trims the overhang.
    for (int x = in.left - height - period + shift; x < in.right + period; x += period) {
      cairo_t* cr = c.cr();
      cairo_new_path(cr);
      cairo_move_to(cr, x, in.bottom), cairo_line_to(cr, x + period / 2.0, in.bottom);
      cairo_line_to(cr, x + period / 2.0 + height, in.top), cairo_line_to(cr, x + height, in.top);
      cairo_close_path(cr);
      c.Fill(fillColour);
    }
    c.Restore();
    return;
  }
  const bool h = l.horizontal;
  const int len = h ? in.right - in.left : in.bottom - in.top;
  // The filled length is the fraction of the interior, rounded: 98 pixels at 0.5 gives 49, and
  // anything that rounds to zero draws no fill.
  const int n = int(std::lround(len * l.fraction));
  if (n <= 0) return;
  Rect f = in;
  if (h) {
    // A reversed horizontal bar fills from the right. A vertical bar always fills up from the
    // bottom.
    if (l.reversed) f.left = SInt16(in.right - n);
    else f.right = SInt16(in.left + n);
  } else {
    f.top = SInt16(in.bottom - n);
  }
  c.FillRect(f, fillColour);
  // The light and dark purple bevel appears only when the bar is active.
  if (active) Bevel(c, f, Rgb8(0x99, 0x99, 0xFF), Rgb8(0x33, 0x33, 0x99));
}

// ---------------------------------------------------------------------------------------

void ThemeGrayPainter::DrawEditTextFrame(const Rect& r, ThemeDrawState state) {
  ThemeCanvas c;
  if (!c.ok()) return;
  // The frame lies 1 pixel outside r, matching the edit-text frame outset of 1. It is dark on the
  // top and left and light on the bottom and right, so it looks sunken.
  const Rect o = Inset(r, -1, -1);
  const RGBColor dark = StateIsInactive(state) ? Grey(0xAAAA) : Grey(0x5555), light = Grey(0xBBBB);
  c.HLine(o.left, o.right, o.top, dark), c.VLine(o.left, o.top, o.bottom, dark);
  c.HLine(o.left + 1, o.right, o.bottom - 1, light), c.VLine(o.right - 1, o.top + 1, o.bottom, light);
}

void ThemeGrayPainter::DrawListBoxFrame(const Rect& r, ThemeDrawState state) {
  ThemeCanvas c;
  if (!c.ok()) return;
  // The outline lies 1 pixel outside r, matching the list-box frame outset of 1.
  Outline(c, Inset(r, -1, -1), StateIsInactive(state) ? kDim : kBlack);
}

void ThemeGrayPainter::DrawFocusRing(RgnHandle rgn, bool hasFocus) {
  // Two pixels of the accent colour with one pixel left free next to the shape.
  RgnHandle inner = NewRgn(), outer = NewRgn(), ring = NewRgn();
  CopyRgn(rgn, inner);
  // Growing the shape by 1 and by 3 and taking the difference gives a 2-pixel ring with a 1-pixel
  // gap, matching the focus outset metric of 3.
  InsetRgn(inner, -1, -1);
  CopyRgn(rgn, outer);
  InsetRgn(outer, -3, -3);
  if (hasFocus) {
    DiffRgn(outer, inner, ring);
    ThemeCanvas c;
    if (c.ok()) c.FillRegion(ring, kPurple);
  } else {
    // Without focus, everything from the shape out to 3 pixels is erased, gap included, which
    // removes a ring drawn earlier.
    DiffRgn(outer, rgn, ring);
    EraseRgn(ring);
  }
  DisposeRgn(inner), DisposeRgn(outer), DisposeRgn(ring);
}

void ThemeGrayPainter::DrawGroup(const Rect& r, ThemeDrawState state, bool primary) {
  ThemeCanvas c;
  if (!c.ok()) return;
  const RGBColor dark = StateIsInactive(state) ? Grey(0xBBBB) : primary ? kShadow : Grey(0xAAAA);
  // The dark outline is 1 pixel short on the right and bottom, and the white one is shifted 1
  // pixel down and right, which gives an etched line.
  Outline(c, MakeRect(r.left, r.top, r.right - 1, r.bottom - 1), dark);
  Outline(c, MakeRect(r.left + 1, r.top + 1, r.right, r.bottom), kWhite);
  // The dark outline is drawn again after the white one, so the dark lines stay on top where the
  // two outlines cross.
  Outline(c, MakeRect(r.left, r.top, r.right - 1, r.bottom - 1), dark);
}

void ThemeGrayPainter::DrawSeparator(const Rect& r, ThemeDrawState state) {
  ThemeCanvas c;
  if (!c.ok()) return;
  const RGBColor dark = StateIsInactive(state) ? Grey(0xBBBB) : kShadow;
  // A rect as wide as it is tall counts as horizontal. The two lines are centred: a height of 10
  // puts the dark line at top + 4 and the white line at top + 5.
  if (r.right - r.left >= r.bottom - r.top) {
    const int v = r.top + (r.bottom - r.top - 2) / 2;
    c.HLine(r.left, r.right, v, dark), c.HLine(r.left, r.right, v + 1, kWhite);
  } else {
    const int h = r.left + (r.right - r.left - 2) / 2;
    c.VLine(h, r.top, r.bottom, dark), c.VLine(h + 1, r.top, r.bottom, kWhite);
  }
}

void ThemeGrayPainter::DrawWindowHeader(const Rect& r, ThemeDrawState state, bool listView) {
  ThemeCanvas c;
  if (!c.ok()) return;
  c.FillRect(r, kFace);
  // The bevel stops one row short of the bottom, which is kept for the dark bottom edge.
  if (!StateIsInactive(state)) Bevel(c, MakeRect(r.left, r.top, r.right, r.bottom - 1), kWhite, kShadow);
  c.HLine(r.left, r.right, r.bottom - 1, StateIsInactive(state) ? kDim : kBlack);
  if (listView) c.HLine(r.left, r.right, r.top, StateIsInactive(state) ? kDim : kShadow);
}

void ThemeGrayPainter::DrawPlacard(const Rect& r, ThemeDrawState state) {
  ThemeCanvas c;
  if (!c.ok()) return;
  RaisedBox(c, r, state == kThemeStatePressed, StateIsInactive(state));
}

void ThemeGrayPainter::DrawWell(const Rect& r, ThemeDrawState state, bool fillCenter) {
  ThemeCanvas c;
  if (!c.ok()) return;
  // The centre is filled first, so the frame drawn next lies over its edges.
  if (fillCenter) c.FillRect(Inset(r, 2, 2), kWhite);
  // The bevel colours are reversed from Bevel's usual use, with shadow at the top-left, so the
  // well looks sunken inside its outline.
  Bevel(c, r, kShadow, kWhite);
  Outline(c, Inset(r, 1, 1), StateIsInactive(state) ? kDim : kBlack);
}

void ThemeGrayPainter::DrawTabPane(const Rect& r, ThemeDrawState state) {
  ThemeCanvas c;
  if (!c.ok()) return;
  // The pane's face is the same grey as a front tab, so the front tab blends into it.
  c.FillRect(r, Grey(0xEEEE));
  Outline(c, r, StateIsInactive(state) ? kDim : kBlack);
  if (!StateIsInactive(state)) Bevel(c, Inset(r, 1, 1), kWhite, Grey(0xAAAA));
}

// The inset is the same for every direction.
Rect ThemeGrayPainter::TabContentBounds(const Rect& r, ThemeTabDirection) const { return Inset(r, 6, 3); }

void ThemeGrayPainter::TabRegion(const Rect& r, ThemeTabStyle, ThemeTabDirection dir, RgnHandle out) const {
  // Rounded where the tab stands free, square on the side where it meets the pane.
  RgnHandle low = NewRgn();
  toolbox::quickdraw::RoundRectRgn(out, r, 8, 8);
  const int mh = (r.left + r.right) / 2, mv = (r.top + r.bottom) / 2;
  // The half of r toward the pane is added as a plain rect, which squares the corners on that
  // side. South tabs square the top half, East the left, West the right, and any other direction
  // the bottom half.
  const Rect bottom = dir == kThemeTabSouth ? MakeRect(r.left, r.top, r.right, mv)
                      : dir == kThemeTabEast ? MakeRect(r.left, r.top, mh, r.bottom)
                      : dir == kThemeTabWest ? MakeRect(mh, r.top, r.right, r.bottom)
                                             : MakeRect(r.left, mv, r.right, r.bottom);
  RectRgn(low, &bottom);
  UnionRgn(out, low, out);
  DisposeRgn(low);
}

void ThemeGrayPainter::DrawTab(const Rect& r, ThemeTabStyle style, ThemeTabDirection dir) {
  ThemeCanvas c;
  if (!c.ok()) return;
  const bool front = style == kThemeTabFront || style == kThemeTabFrontInactive || style == kThemeTabFrontUnavailable;
  const bool inactive = style == kThemeTabNonFrontInactive || style == kThemeTabFrontInactive ||
                        style == kThemeTabNonFrontUnavailable || style == kThemeTabFrontUnavailable;
  const bool pressed = style == kThemeTabNonFrontPressed;
  RgnHandle shape = NewRgn(), inner = NewRgn();
  TabRegion(r, style, dir, shape);
  c.FillRegion(shape, inactive ? kDim : kBlack);
  // The front tab opens into the pane: its inner face reaches the pane's side.
  const int open = front ? 1 : 0;
  // The inner rect is inset 1 from r, except that a front tab reaches 1 pixel further on the pane
  // side. That covers its outline there, so the tab opens into the pane.
  const Rect in = MakeRect(r.left + 1 - (dir == kThemeTabEast ? open : 0), r.top + 1 - (dir == kThemeTabSouth ? open : 0),
                           r.right - 1 + (dir == kThemeTabWest ? open : 0),
                           r.bottom - 1 + (dir == kThemeTabNorth ? open : 0));
  TabRegion(in, style, dir, inner);
  // Front tabs take the pane's grey; other tabs take the darker face, or the pressed face when
  // pressed.
  c.FillRegion(inner, pressed ? kPressedFace : front ? Grey(0xEEEE) : kFace);
  // The white and shadow edge lines are drawn only for north tabs.
  if (!inactive && !pressed && dir == kThemeTabNorth) {
    c.HLine(in.left + 3, in.right - 3, in.top, kWhite), c.VLine(in.left, in.top + 3, in.bottom, kWhite);
    c.VLine(in.right - 1, in.top + 3, in.bottom, kShadow);
  }
  DisposeRgn(shape), DisposeRgn(inner);
}

void ThemeGrayPainter::DrawPopupArrow(const Rect& r, ThemeArrowOrientation orientation,
                                      ThemePopupArrowSize size, ThemeDrawState state) {
  ThemeCanvas c;
  if (!c.ok()) return;
  // Arrow sizes map to triangle bases of 5, 7 and 9; any other size gets 11.
  const int base = size == kThemeArrow3pt ? 5 : size == kThemeArrow5pt ? 7 : size == kThemeArrow7pt ? 9 : 11;
  Triangle(c, r, orientation, base, StateIsInactive(state) ? kDim : kBlack);
}

void ThemeGrayPainter::DrawChasingArrows(const Rect& r, UInt32 index, ThemeDrawState state) {
  ThemeCanvas c;
  if (!c.ok()) return;
  // Two arrows chasing each other round a circle, a twelfth of a turn a step.
  const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  // The radius fits the smaller side with 2.5 pixels to spare for the 2-pixel stroke and the
  // arrowheads.
  const double R = std::min(r.right - r.left, r.bottom - r.top) / 2.0 - 2.5;
  // The index wraps every 12 steps; index 3, for example, starts the first arrow a quarter turn
  // round, at π/2.
  const double a0 = 2 * std::numbers::pi * (index % 12) / 12;
  cairo_t* cr = c.cr();
  const RGBColor ink = StateIsInactive(state) ? kDim : kBlack;
  for (int k = 0; k < 2; ++k) {
    // The two arrows start half a turn apart and each sweeps 0.7π, which leaves equal gaps between
    // them.
    const double s = a0 + k * std::numbers::pi, e = s + std::numbers::pi * 0.7;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, R, s, e);
    c.Stroke(ink, 2);
    const double hx = cx + std::cos(e) * R, hy = cy + std::sin(e) * R;
    const double tx = -std::sin(e), ty = std::cos(e);  // tangent, in the direction of travel
    cairo_new_path(cr);
    // The tip lies 3.5 pixels ahead of the arc's end along the direction of travel.
    cairo_move_to(cr, hx + tx * 3.5, hy + ty * 3.5);
    // (−ty, tx) points toward the centre, so the two base corners lie 3 pixels inward and outward
    // of the arc's end and 1 pixel behind it.
    cairo_line_to(cr, hx - ty * 3 - tx * 1, hy + tx * 3 - ty * 1);
    cairo_line_to(cr, hx + ty * 3 - tx * 1, hy - tx * 3 - ty * 1);
    cairo_close_path(cr);
    c.Fill(ink);
  }
}

void ThemeGrayPainter::DrawGrowBox(const Rect& r, ThemeGrowDirection, bool, ThemeDrawState state) {
  ThemeCanvas c;
  if (!c.ok()) return;
  c.FillRect(r, kFace);
  // An inactive grow box is only the face colour.
  if (StateIsInactive(state)) return;
  const Rect big = MakeRect(r.left + 4, r.top + 4, r.right - 2, r.bottom - 2);
  const Rect small = MakeRect(r.left + 2, r.top + 2, r.left + 9, r.top + 9);
  Outline(c, big, kBlack);
  // The small square's interior is refilled with the face colour before its outline is drawn,
  // which hides the big square's corner behind it.
  c.FillRect(Inset(small, 1, 1), kFace);
  Outline(c, small, kBlack);
}

}  // namespace toolbox::controls
