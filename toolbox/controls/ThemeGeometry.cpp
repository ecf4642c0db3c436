/*
 * Turns a track's draw info and metrics into pixel rectangles (arrow cells, track, thumb) plus the
 * fraction, travel and thumb position. That layout then drives hit testing and the mapping of a
 * drag back to a value. Positions are measured along the axis from the start of the bounds, and
 * reversed tracks (right-to-left horizontal ones and every vertical slider) run from the far end.
 * Hit testing and the drag helpers expect a layout computed from the same info and metrics.
 */
#include "toolbox/controls/ThemeGeometry.h"

#include <algorithm>
#include <cmath>

#include "toolbox/controls/Controls.h"

namespace toolbox::controls {

namespace {

bool IsScrollBar(ThemeTrackKind k) { return k == kThemeScrollBar || k == kThemeSmallScrollBar; }
bool IsSlider(ThemeTrackKind k) { return k == kThemeSlider || k == kThemeSmallSlider; }

// A rectangle along the axis from a to b (pixels from the start of `along`), full across.
Rect Along(const Rect& r, bool horizontal, int a, int b) {
  return horizontal ? MakeRect(r.left + a, r.top, r.left + b, r.bottom)
                    : MakeRect(r.left, r.top + a, r.right, r.top + b);
}

}  // namespace

TrackLayout LayoutTrack(const ThemeTrackDrawInfo& info, const TrackMetrics& m) {
  TrackLayout out;
  const Rect& b = info.bounds;
  out.horizontal = (info.attributes & kThemeTrackHorizontal) != 0;
  const int length = std::max(0, out.horizontal ? b.right - b.left : b.bottom - b.top);
  const int across = std::max(0, out.horizontal ? b.bottom - b.top : b.right - b.left);
  out.track = b;
  const double range = double(info.max) - double(info.min);
  // Without a positive range, fraction keeps its default. Otherwise the value is clamped first:
  // min 0, max 200 and value 50 give 0.25.
  if (range > 0) {
    const double v = std::clamp(double(info.value), double(info.min), double(info.max));
    out.fraction = (v - info.min) / range;
  }

  if (IsScrollBar(info.kind)) {
    out.reversed = out.horizontal && (info.attributes & kThemeTrackRightToLeft);
    const int a = m.scrollArrowLength;
    int start = 0, end = length;
    // Arrows need room for two cells. When together, both sit at the far end with the decrement
    // cell first; otherwise there is one at each end. Reversing swaps them.
    if (!(info.attributes & kThemeTrackNoScrollBarArrows) && length >= 2 * a) {
      out.hasArrows = true;
      if (m.arrowsTogether) {
        out.decArrow = Along(b, out.horizontal, length - 2 * a, length - a);
        out.incArrow = Along(b, out.horizontal, length - a, length);
        end = length - 2 * a;
      } else {
        out.decArrow = Along(b, out.horizontal, 0, a);
        out.incArrow = Along(b, out.horizontal, length - a, length);
        start = a, end = length - a;
      }
      if (out.reversed) std::swap(out.decArrow, out.incArrow);
    }
    out.track = Along(b, out.horizontal, start, end);
    const int trackLen = end - start;
    // A thumb needs a positive range, something to scroll, and a track at least as long as the
    // minimum thumb.
    if (range > 0 && info.enableState != kThemeTrackNothingToScroll && trackLen >= m.scrollMinThumb) {
      int thumb = m.scrollMinThumb;
      // A positive viewsize makes the thumb proportional: a track of 100, range 300 and viewsize
      // 100 give 25, which is then clamped between the minimum and the track length.
      if (info.trackInfo.scrollbar.viewsize > 0) {
        const double vs = info.trackInfo.scrollbar.viewsize;
        thumb = int(std::lround(trackLen * vs / (range + vs)));
      }
      out.thumbLength = std::clamp(thumb, m.scrollMinThumb, trackLen);
      out.hasThumb = true;
    }
    out.travel = trackLen - out.thumbLength;
  } else if (IsSlider(info.kind)) {
    // Vertical sliders are always reversed, so their minimum sits at the bottom.
    out.reversed = out.horizontal ? (info.attributes & kThemeTrackRightToLeft) != 0 : true;
    out.thumbLength = std::min(m.sliderThumbLength, length);
    out.travel = length - out.thumbLength;
    out.hasThumb = length > 0 && across > 0;
  } else {
    out.reversed = out.horizontal && (info.attributes & kThemeTrackRightToLeft);
    return out;  // progress bars: no thumb
  }

  if (out.hasThumb) {
    out.position = int(std::lround(out.travel * out.fraction));
    const int trackStart = out.horizontal ? out.track.left - b.left : out.track.top - b.top;
    const int trackLen = out.travel + out.thumbLength;
    // Reversed tracks mirror the lead: a track of 100, a thumb of 20 and fraction 0.25 give
    // position 20 and, reversed, a lead of 60.
    const int lead = out.reversed ? trackLen - out.position - out.thumbLength : out.position;
    Rect t = Along(b, out.horizontal, trackStart + lead, trackStart + lead + out.thumbLength);
    if (IsSlider(info.kind)) {
      // Across the track: the thumb's thickness, at the side its point leaves room for ticks.
      const int thick = std::min(m.sliderThumbThickness, across);
      const int dir = info.trackInfo.slider.thumbDir;
      // A downward-pointing thumb hugs the top edge and an upward one the bottom, which leaves
      // room on the pointed side.
      int offset = (across - thick) / 2;
      if (dir == kThemeThumbDownward) offset = 0;
      if (dir == kThemeThumbUpward) offset = across - thick;
      if (out.horizontal) t.top = SInt16(b.top + offset), t.bottom = SInt16(t.top + thick);
      else t.left = SInt16(b.left + offset), t.right = SInt16(t.left + thick);
    }
    out.thumb = t;
  }
  return out;
}

ControlPartCode HitTrack(const TrackLayout& layout, const ThemeTrackDrawInfo& info, Point pt) {
  if (!InRect(pt, info.bounds)) return kControlNoPart;
  if (layout.hasArrows) {
    if (InRect(pt, layout.decArrow)) return kControlUpButtonPart;
    if (InRect(pt, layout.incArrow)) return kControlDownButtonPart;
  }
  // Without a thumb, a point outside the arrows hits no part.
  if (!layout.hasThumb) return kControlNoPart;
  if (InRect(pt, layout.thumb)) return kControlIndicatorPart;
  if (!InRect(pt, layout.track)) return kControlNoPart;
  const int p = layout.horizontal ? pt.h : pt.v;
  const int lo = layout.horizontal ? layout.thumb.left : layout.thumb.top;
  const bool beforeLead = p < lo;  // above or left of the thumb
  // A point before the thumb means page up, and reversing flips that to page down.
  return beforeLead != layout.reversed ? kControlPageUpPart : kControlPageDownPart;
}

SInt32 RelativeFromOffset(const TrackLayout& layout, Point offset) {
  int delta = layout.horizontal ? offset.h : offset.v;
  if (layout.reversed) delta = -delta;
  // The drag is added to the position the layout was built with, negated when reversed, and
  // clamped to 0..travel.
  return std::clamp(layout.position + delta, 0, std::max(0, layout.travel));
}

SInt32 LiveValueAt(const TrackLayout& layout, const ThemeTrackDrawInfo& info, SInt32 relative) {
  // Maps a thumb position linearly back to a value: min 0, max 200, travel 80 and relative 20 give
  // 50. With no travel or no range, the result is min.
  if (layout.travel <= 0 || info.max <= info.min) return info.min;
  const double r = std::clamp(double(relative), 0.0, double(layout.travel));
  const double v = info.min + r * (double(info.max) - info.min) / layout.travel;
  return SInt32(std::clamp(std::llround(v), (long long)info.min, (long long)info.max));
}

}  // namespace toolbox::controls
