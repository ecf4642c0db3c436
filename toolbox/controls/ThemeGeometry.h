// Where the parts of a track lie: the arrows and track of a scroll bar, the thumb of a scroll
// bar or slider, the filled part of a progress bar; hit testing and the value a dragged thumb
// stands for. Both looks share the rules and differ in their metrics.
#pragma once

#include "toolbox/controls/Appearance.h"

namespace toolbox::controls {

struct TrackMetrics {
  int scrollArrowLength = 16;   // along the bar
  int scrollMinThumb = 24;      // shortest scroll bar thumb
  bool arrowsTogether = true;   // both arrows at the max end (else one at each end)
  int sliderThumbLength = 15;   // along the track
  int sliderThumbThickness = 16;  // across it (pointed thumbs include the point)
  int sliderGroove = 5;
  int tickLength = 5;
};

struct TrackLayout {
  bool horizontal = false;
  bool reversed = false;   // the min end is at the right (horizontal) or bottom (vertical)
  Rect track;              // the part between the arrows
  bool hasArrows = false;
  Rect decArrow;           // toward min (up or left)
  Rect incArrow;
  bool hasThumb = false;
  Rect thumb;
  int thumbLength = 0;     // along the axis
  int travel = 0;          // how far the thumb's leading edge moves from min to max
  int position = 0;        // its distance from the min end now
  double fraction = 0;     // (value − min) / (max − min), clamped
};

TrackLayout LayoutTrack(const ThemeTrackDrawInfo& info, const TrackMetrics& m);
// kControlNoPart when the point misses the bounds or no part is there.
ControlPartCode HitTrack(const TrackLayout& layout, const ThemeTrackDrawInfo& info, Point pt);
// Relative position of the thumb once moved by offset from where it is now, clamped.
SInt32 RelativeFromOffset(const TrackLayout& layout, Point offset);
SInt32 LiveValueAt(const TrackLayout& layout, const ThemeTrackDrawInfo& info, SInt32 relative);

inline bool InRect(Point p, const Rect& r) {
  return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom;
}
inline Rect MakeRect(int left, int top, int right, int bottom) {
  Rect r;
  r.left = SInt16(left), r.top = SInt16(top), r.right = SInt16(right), r.bottom = SInt16(bottom);
  return r;
}
inline Rect Inset(const Rect& r, int dh, int dv) {
  return MakeRect(r.left + dh, r.top + dv, r.right - dh, r.bottom - dv);
}
// A w × h box centred in r, or at its left edge and centred vertically.
inline Rect CenteredBox(const Rect& r, int w, int h, bool left) {
  const int top = r.top + (r.bottom - r.top - h) / 2;
  const int l = left ? r.left : r.left + (r.right - r.left - w) / 2;
  return MakeRect(l, top, l + w, top + h);
}

inline bool StateIsInactive(ThemeDrawState s) {
  return s == kThemeStateInactive || s == kThemeStateUnavailable ||
         s == kThemeStateUnavailableInactive;
}
inline bool StateIsPressed(ThemeDrawState s) { return s == kThemeStatePressed; }

// Where a scroll bar's arrows lie, for drawing them alone.
inline TrackLayout LayoutScrollBarArrows(const Rect& bounds, ThemeTrackEnableState enable,
                                         bool horizontal, const TrackMetrics& m) {
  ThemeTrackDrawInfo info;
  info.kind = kThemeScrollBar;
  info.bounds = bounds;
  info.attributes = horizontal ? kThemeTrackHorizontal : 0;
  info.enableState = enable;
  return LayoutTrack(info, m);
}

}  // namespace toolbox::controls
