// The Aqua look: glossy gel buttons in white and the variant's blue (or graphite), gel scroll
// bar thumbs, candy-striped progress bars, blue focus halos and soft grey frames.
#pragma once

#include "toolbox/controls/ThemePainter.h"

namespace toolbox::controls {

class Theme;
class ThemeCanvas;

// The colours of a gel surface: its outline and the two halves of its gloss (top half from
// t0 to t1, bottom half from b0 to b1).
struct Gel {
  RGBColor border, t0, t1, b0, b1;
};
Gel MixGel(const Gel& a, const Gel& b, double t);

class ThemeAquaPainter : public ThemePainter {
 public:
  explicit ThemeAquaPainter(Theme& theme) : theme_(theme) {}

  ThemeLook look() const override { return ThemeLook::kAqua; }
  const TrackMetrics& trackMetrics() const override;
  std::optional<SInt32> Metric(ThemeMetric metric) const override;
  std::optional<ThemeBrushSpec> Brush(ThemeBrush brush) const override;
  std::optional<RGBColor> TextColor(ThemeTextColor color) const override;
  std::optional<ThemeFontSpec> Font(ThemeFontID font) const override;

  void DrawButton(const Rect& r, ThemeButtonKind kind, const ThemeButtonDrawInfo& info) override;
  Rect ButtonBackgroundBounds(const Rect& r, ThemeButtonKind kind,
                              const ThemeButtonDrawInfo& info) const override;
  Rect ButtonContentBounds(const Rect& r, ThemeButtonKind kind,
                           const ThemeButtonDrawInfo& info) const override;
  void ButtonRegion(const Rect& r, ThemeButtonKind kind, const ThemeButtonDrawInfo& info,
                    RgnHandle out) const override;

  void DrawTrack(const ThemeTrackDrawInfo& info, RgnHandle ghost) override;
  void DrawTickMarks(const ThemeTrackDrawInfo& info, UInt32 count) override;
  void DrawScrollBarArrows(const Rect& bounds, ThemeTrackEnableState enable,
                           ThemeTrackPressState press, bool horizontal) override;

  void DrawEditTextFrame(const Rect& r, ThemeDrawState state) override;
  void DrawListBoxFrame(const Rect& r, ThemeDrawState state) override;
  void DrawFocusRing(RgnHandle rgn, bool hasFocus) override;
  void DrawGroup(const Rect& r, ThemeDrawState state, bool primary) override;
  void DrawSeparator(const Rect& r, ThemeDrawState state) override;
  void DrawWindowHeader(const Rect& r, ThemeDrawState state, bool listView) override;
  void DrawPlacard(const Rect& r, ThemeDrawState state) override;
  void DrawWell(const Rect& r, ThemeDrawState state, bool fillCenter) override;
  void DrawTabPane(const Rect& r, ThemeDrawState state) override;
  void DrawTab(const Rect& r, ThemeTabStyle style, ThemeTabDirection dir) override;
  void TabRegion(const Rect& r, ThemeTabStyle style, ThemeTabDirection dir,
                 RgnHandle out) const override;
  Rect TabContentBounds(const Rect& r, ThemeTabDirection dir) const override;
  void DrawPopupArrow(const Rect& r, ThemeArrowOrientation orientation, ThemePopupArrowSize size,
                      ThemeDrawState state) override;
  void DrawChasingArrows(const Rect& r, UInt32 index, ThemeDrawState state) override;
  void DrawGrowBox(const Rect& r, ThemeGrowDirection dir, bool small,
                   ThemeDrawState state) override;

  // The gels of this look, for the variant in force.
  Gel WhiteGel() const;
  Gel BlueGel() const;
  Gel PressedGel() const;
  Gel InactiveGel() const;
  Gel PulsingDefaultGel() const;

 private:
  // The shape a button of the kind fills inside r (its outline, before the shadow).
  Rect ButtonShape(const Rect& r, ThemeButtonKind kind) const;
  void DrawPushButton(ThemeCanvas& c, const Rect& r, const ThemeButtonDrawInfo& info, bool small);
  void DrawCheckOrRadio(ThemeCanvas& c, const Rect& r, const ThemeButtonDrawInfo& info, bool radio,
                        bool small);
  void DrawPopup(ThemeCanvas& c, const Rect& r, const ThemeButtonDrawInfo& info, bool small);
  void DrawBevel(ThemeCanvas& c, const Rect& r, const ThemeButtonDrawInfo& info, bool rounded);
  void DrawListHeader(ThemeCanvas& c, const Rect& r, const ThemeButtonDrawInfo& info);
  void DrawTriangle(ThemeCanvas& c, const Rect& r, const ThemeButtonDrawInfo& info);
  void DrawLittleArrows(ThemeCanvas& c, const Rect& r, const ThemeButtonDrawInfo& info);
  void DrawRound(ThemeCanvas& c, const Rect& r, const ThemeButtonDrawInfo& info, bool chevron);
  void DrawArrowBox(ThemeCanvas& c, const Rect& r, const ThemeButtonDrawInfo& info, bool combo);
  void DrawScrollBar(ThemeCanvas& c, const ThemeTrackDrawInfo& info);
  void DrawSlider(ThemeCanvas& c, const ThemeTrackDrawInfo& info);
  void DrawProgress(ThemeCanvas& c, const ThemeTrackDrawInfo& info);
  void DrawArrowCell(ThemeCanvas& c, const Rect& r, ThemeArrowOrientation dir, bool pressed,
                     bool active, bool horizontal);

  Theme& theme_;
};

// Paints a gel into the current path: the path is filled in two halves between top and
// bottom, then outlined. Shared by the Aqua elements.
void PaintGel(ThemeCanvas& c, const Gel& g, double top, double bottom, bool shadow = true);
// Fills a solid triangle pointing in the direction, centred in r, of the given base length.
void PaintTriangle(ThemeCanvas& c, const Rect& r, ThemeArrowOrientation dir, double base,
                   const RGBColor& colour, double alpha = 1);

}  // namespace toolbox::controls
