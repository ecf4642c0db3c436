// The grey look of the earlier system: grey bevelled faces with black outlines, square check
// boxes with an X, round radio buttons, grey scroll bars with an arrow at each end.
#pragma once

#include "toolbox/controls/ThemePainter.h"

namespace toolbox::controls {

class Theme;
class ThemeCanvas;

// Implements every ThemePainter operation for the grey look and reports ThemeLook::kGray from
// look(); it holds only a reference to the Theme it was built with.
class ThemeGrayPainter : public ThemePainter {
 public:
  // The theme is stored by reference and not copied, so the Theme passed in must outlive this
  // painter.
  explicit ThemeGrayPainter(Theme& theme) : theme_(theme) {}

  ThemeLook look() const override { return ThemeLook::kGray; }
  const TrackMetrics& trackMetrics() const override;
  // Each lookup returns an optional, so callers must handle an empty result for a metric, brush,
  // text colour or font.
  std::optional<SInt32> Metric(ThemeMetric metric) const override;
  std::optional<ThemeBrushSpec> Brush(ThemeBrush brush) const override;
  std::optional<RGBColor> TextColor(ThemeTextColor color) const override;
  std::optional<ThemeFontSpec> Font(ThemeFontID font) const override;

  void DrawButton(const Rect& r, ThemeButtonKind kind, const ThemeButtonDrawInfo& info) override;
  // The bounds methods are const: they compute rectangles from r, kind and info without drawing
  // anything.
  Rect ButtonBackgroundBounds(const Rect& r, ThemeButtonKind kind,
                              const ThemeButtonDrawInfo& info) const override;
  Rect ButtonContentBounds(const Rect& r, ThemeButtonKind kind,
                           const ThemeButtonDrawInfo& info) const override;
  // Writes the button's shape into the caller's region `out` instead of returning one.
  void ButtonRegion(const Rect& r, ThemeButtonKind kind, const ThemeButtonDrawInfo& info,
                    RgnHandle out) const override;

  // DrawTrack takes a `ghost` region beside the draw info. The private track helpers below draw
  // through a ThemeCanvas.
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

 private:
  // A const rectangle derived from r and kind alone, without the draw info that the public bounds
  // methods take.
  Rect ButtonShape(const Rect& r, ThemeButtonKind kind) const;
  void DrawScrollBar(ThemeCanvas& c, const ThemeTrackDrawInfo& info);
  void DrawSlider(ThemeCanvas& c, const ThemeTrackDrawInfo& info);
  void DrawProgress(ThemeCanvas& c, const ThemeTrackDrawInfo& info);

  // Because this is a reference member, the painter cannot be copy-assigned and never owns the
  // theme.
  Theme& theme_;
};

}  // namespace toolbox::controls
