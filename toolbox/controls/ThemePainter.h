// What a look of the theme draws: every element of the Appearance Manager, on the current
// port in local coordinates. One painter per look (ThemeAquaPainter, ThemeGrayPainter); the
// theme object (Theme.h) holds both and hands out the current one.
#pragma once

#include <optional>
#include <string>

#include "toolbox/controls/Appearance.h"
#include "toolbox/controls/ThemeGeometry.h"

namespace toolbox::controls {

// A brush: solid (pattern all ones in fore) or a two-colour 8×8 pattern.
struct ThemeBrushSpec {
  RGBColor fore;
  RGBColor back;
  Pattern pattern;  // 1 bits in fore, 0 bits in back
  bool transparent = false;
};

struct ThemeFontSpec {
  const char* name = "Lucida Grande";
  SInt16 size = 13;
  Style style = normal;
};

class ThemePainter {
 public:
  virtual ~ThemePainter() = default;

  virtual ThemeLook look() const = 0;
  virtual const TrackMetrics& trackMetrics() const = 0;

  virtual std::optional<SInt32> Metric(ThemeMetric metric) const = 0;
  virtual std::optional<ThemeBrushSpec> Brush(ThemeBrush brush) const = 0;
  virtual std::optional<RGBColor> TextColor(ThemeTextColor color) const = 0;
  virtual std::optional<ThemeFontSpec> Font(ThemeFontID font) const = 0;

  // Buttons.
  virtual void DrawButton(const Rect& r, ThemeButtonKind kind, const ThemeButtonDrawInfo& info) = 0;
  virtual Rect ButtonBackgroundBounds(const Rect& r, ThemeButtonKind kind,
                                      const ThemeButtonDrawInfo& info) const = 0;
  virtual Rect ButtonContentBounds(const Rect& r, ThemeButtonKind kind,
                                   const ThemeButtonDrawInfo& info) const = 0;
  virtual void ButtonRegion(const Rect& r, ThemeButtonKind kind, const ThemeButtonDrawInfo& info,
                            RgnHandle out) const = 0;

  // Tracks (geometry from ThemeGeometry with this look's metrics).
  virtual void DrawTrack(const ThemeTrackDrawInfo& info, RgnHandle ghost) = 0;
  virtual void DrawTickMarks(const ThemeTrackDrawInfo& info, UInt32 count) = 0;
  virtual void DrawScrollBarArrows(const Rect& bounds, ThemeTrackEnableState enable,
                                   ThemeTrackPressState press, bool horizontal) = 0;

  // Frames and surfaces.
  virtual void DrawEditTextFrame(const Rect& r, ThemeDrawState state) = 0;
  virtual void DrawListBoxFrame(const Rect& r, ThemeDrawState state) = 0;
  virtual void DrawFocusRing(RgnHandle rgn, bool hasFocus) = 0;
  virtual void DrawGroup(const Rect& r, ThemeDrawState state, bool primary) = 0;
  virtual void DrawSeparator(const Rect& r, ThemeDrawState state) = 0;
  virtual void DrawWindowHeader(const Rect& r, ThemeDrawState state, bool listView) = 0;
  virtual void DrawPlacard(const Rect& r, ThemeDrawState state) = 0;
  virtual void DrawWell(const Rect& r, ThemeDrawState state, bool fillCenter) = 0;
  virtual void DrawTabPane(const Rect& r, ThemeDrawState state) = 0;
  virtual void DrawTab(const Rect& r, ThemeTabStyle style, ThemeTabDirection dir) = 0;
  virtual void TabRegion(const Rect& r, ThemeTabStyle style, ThemeTabDirection dir,
                         RgnHandle out) const = 0;
  virtual Rect TabContentBounds(const Rect& r, ThemeTabDirection dir) const = 0;
  virtual void DrawPopupArrow(const Rect& r, ThemeArrowOrientation orientation,
                              ThemePopupArrowSize size, ThemeDrawState state) = 0;
  virtual void DrawChasingArrows(const Rect& r, UInt32 index, ThemeDrawState state) = 0;
  virtual void DrawGrowBox(const Rect& r, ThemeGrowDirection dir, bool small,
                           ThemeDrawState state) = 0;
};

}  // namespace toolbox::controls
