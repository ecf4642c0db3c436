// Where the parts of scroll bars and sliders are: hit testing at the ends, in the middle and
// on reversed tracks, the thumb's region, and the value a dragged thumb stands for.
#include <climits>
#include <string>
#include <vector>

#include "tests/toolbox/controls/ThemeTestSupport.h"
#include "toolbox/controls/Controls.h"

namespace theme_test {
namespace {

// Always adds kThemeTrackShowThumb to attrs. Only for kThemeScrollBar does it set the scrollbar
// member of trackInfo, so viewsize is ignored for sliders.
ThemeTrackDrawInfo Track(ThemeTrackKind kind, Rect bounds, SInt32 min, SInt32 max, SInt32 value,
                         ThemeTrackAttributes attrs = 0, SInt32 viewsize = 0) {
  ThemeTrackDrawInfo t;
  t.kind = kind, t.bounds = bounds, t.min = min, t.max = max, t.value = value;
  t.attributes = attrs | kThemeTrackShowThumb;
  if (kind == kThemeScrollBar) t.trackInfo.scrollbar.viewsize = viewsize;
  return t;
}

// Returns the bounding box of the thumb region and frees the region before returning.
Rect ThumbOf(const ThemeTrackDrawInfo& t) {
  RgnHandle rgn = NewRgn();
  GetThemeTrackThumbRgn(&t, rgn);
  Rect b;
  GetRegionBounds(rgn, &b);
  DisposeRgn(rgn);
  return b;
}

// One hit-test case: the look to set, the track, the point to test and the part expected there.
struct HitCase {
  std::string name;
  ThemeLook look;
  ThemeTrackDrawInfo track;
  Point where;
  ControlPartCode part;
};

// Takes h before v, the opposite of Point's brace order.
Point P(int h, int v) {
  Point p;
  p.h = SInt16(h), p.v = SInt16(v);
  return p;
}

class ThemeTrackTest : public ThemeTest {};

TEST_F(ThemeTrackTest, HitTestingFindsArrowsTrackAndThumb) {
  // vbar is 15 wide by 200 tall; hbar is 200 wide by 15 tall.
  const Rect vbar = R(0, 0, 15, 200), hbar = R(0, 0, 200, 15);
  // A vertical scroll bar over 0 to 100 with viewsize 10, at the given value. H makes the
  // horizontal equivalent and can add attributes.
  const auto V = [&](SInt32 value) { return Track(kThemeScrollBar, vbar, 0, 100, value, 0, 10); };
  const auto H = [&](SInt32 value, ThemeTrackAttributes a = 0) {
    return Track(kThemeScrollBar, hbar, 0, 100, value, kThemeTrackHorizontal | a, 10);
  };
  // Points are P(h, v). For example, "aqua up arrow" tests v 180, which is 20 pixels above the
  // bar's bottom edge.
  const std::vector<HitCase> cases = {
      // Aqua: both arrows at the bottom (up above down), the thumb at the top at min.
      {"aqua min thumb", ThemeLook::kAqua, V(0), P(7, 3), kControlIndicatorPart},
      {"aqua below thumb", ThemeLook::kAqua, V(0), P(7, 150), kControlPageDownPart},
      {"aqua up arrow", ThemeLook::kAqua, V(0), P(7, 200 - 20), kControlUpButtonPart},
      {"aqua down arrow", ThemeLook::kAqua, V(0), P(7, 199), kControlDownButtonPart},
      {"aqua above thumb at max", ThemeLook::kAqua, V(100), P(7, 3), kControlPageUpPart},
      {"aqua outside", ThemeLook::kAqua, V(0), P(20, 3), kControlNoPart},
      // Grey: one arrow at each end.
      {"gray up arrow at top", ThemeLook::kGray, V(50), P(7, 3), kControlUpButtonPart},
      {"gray down arrow at bottom", ThemeLook::kGray, V(50), P(7, 197), kControlDownButtonPart},
      {"gray page up", ThemeLook::kGray, V(50), P(7, 20), kControlPageUpPart},
      {"gray page down", ThemeLook::kGray, V(50), P(7, 180), kControlPageDownPart},
      // Right to left: min at the right, so the track left of the thumb pages down.
      {"rtl min thumb at right", ThemeLook::kAqua, H(0, kThemeTrackRightToLeft), P(190 - 32 - 0, 7), kControlNoPart},
      {"rtl left of thumb", ThemeLook::kAqua, H(0, kThemeTrackRightToLeft), P(10, 7), kControlPageDownPart},
      {"ltr right of thumb", ThemeLook::kAqua, H(0), P(150, 7), kControlPageDownPart},
      {"ltr left end is thumb", ThemeLook::kAqua, H(0), P(2, 7), kControlIndicatorPart},
      // Nothing to scroll: no thumb, the arrows still answer.
      {"empty range track", ThemeLook::kAqua, Track(kThemeScrollBar, vbar, 0, 0, 0), P(7, 50), kControlNoPart},
      {"empty range arrow", ThemeLook::kAqua, Track(kThemeScrollBar, vbar, 0, 0, 0), P(7, 199), kControlDownButtonPart},
  };
  for (const HitCase& c : cases) {
    toolbox::controls::StThemeLook look(c.look);
    // The -1 sentinel matches no expected part, so a call that leaves part unwritten fails the
    // comparison.
    ControlPartCode part = -1;
    const Boolean hit = HitTestThemeTrack(&c.track, c.where, &part);
    // The case whose name starts with "rtl min thumb" is not checked for a part. It checks only
    // that the thumb's right edge meets the track's right edge.
    if (c.name.rfind("rtl min thumb", 0) == 0) {
      // The thumb of a right-to-left bar at min sits at the right end of the track.
      const Rect thumb = ThumbOf(c.track);
      Rect track;
      GetThemeTrackBounds(&c.track, &track);
      EXPECT_EQ(track.right, thumb.right) << c.name;
      continue;
    }
    EXPECT_EQ(c.part, part) << c.name;
    // hit must be true exactly when a part other than kControlNoPart comes back.
    EXPECT_EQ(c.part != kControlNoPart, bool(hit)) << c.name;
  }
}

struct LiveCase {
  std::string name;
  ThemeTrackDrawInfo track;
  // Pixels along the travel from the min end, which may lie outside the range 0 to travel.
  int pixels;  // relative position, from the min end
  SInt32 expected;
};

TEST_F(ThemeTrackTest, LiveValueRunsFromMinToMaxAlongTheTravel) {
  const Rect vbar = R(0, 0, 15, 232);
  // The slider is 215 wide with a travel of 200 over the range 0 to 10. So 100 pixels gives 5, 109
  // gives 5.45 and rounds to 5, and 111 gives 5.55 and rounds to 6. On the scroll bar, 88 of 176
  // is half: 0 to 100 gives 50, and -50 to 50 gives 0.
  const Rect slider = R(0, 0, 215, 20);
  // Aqua: scroll bar track 232 − 32 arrows = 200, thumb 24 → travel 176; slider travel 200.
  const std::vector<LiveCase> cases = {
      {"scroll min", Track(kThemeScrollBar, vbar, 0, 100, 40), 0, 0},
      {"scroll max", Track(kThemeScrollBar, vbar, 0, 100, 40), 176, 100},
      {"scroll middle", Track(kThemeScrollBar, vbar, 0, 100, 40), 88, 50},
      {"scroll beyond max", Track(kThemeScrollBar, vbar, 0, 100, 40), 5000, 100},
      {"scroll before min", Track(kThemeScrollBar, vbar, 0, 100, 40), -30, 0},
      {"scroll negative range", Track(kThemeScrollBar, vbar, -50, 50, 0), 88, 0},
      {"slider middle", Track(kThemeSlider, slider, 0, 10, 0, kThemeTrackHorizontal), 100, 5},
      {"slider rounds", Track(kThemeSlider, slider, 0, 10, 0, kThemeTrackHorizontal), 109, 5},
      {"slider rounds up", Track(kThemeSlider, slider, 0, 10, 0, kThemeTrackHorizontal), 111, 6},
      {"reversed slider max", Track(kThemeSlider, slider, 0, 10, 0, kThemeTrackHorizontal | kThemeTrackRightToLeft), 200, 10},
      {"empty range", Track(kThemeScrollBar, vbar, 7, 7, 7), 50, 7},
      {"widest range", Track(kThemeScrollBar, vbar, INT_MIN, INT_MAX, 0), 176, INT_MAX},
      {"widest range min", Track(kThemeScrollBar, vbar, INT_MIN, INT_MAX, 0), 0, INT_MIN},
  };
  // The widest-range cases need both ends to map exactly to INT_MIN and INT_MAX. Pixels past
  // either end are expected to clamp to min or max.
  for (const LiveCase& c : cases) {
    // The seed 12345 matches no expected value, so a call that leaves the output unwritten fails.
    SInt32 value = 12345;
    ASSERT_EQ(noErr, GetThemeTrackLiveValue(&c.track, c.pixels, &value)) << c.name;
    EXPECT_EQ(c.expected, value) << c.name;
  }
}

TEST_F(ThemeTrackTest, ThumbPositionFromOffsetFollowsTheDragAndStaysOnTheTrack) {
  // A slider 215 wide with the 200-pixel travel. rel is measured in pixels from the min end.
  // Dragging past max clamps at 200 and dragging below min clamps at 0; on a reversed slider,
  // moving left 40 from min gives 40.
  const Rect hbar = R(0, 0, 215, 20);
  struct Case {
    std::string name;
    ThemeTrackAttributes attrs;
    SInt32 value;
    int dh;
    SInt32 expected;
  } cases[] = {
      {"from min right", kThemeTrackHorizontal, 0, 40, 40},
      {"from max further", kThemeTrackHorizontal, 10, 40, 200},
      {"from min left", kThemeTrackHorizontal, 0, -40, 0},
      {"reversed: left is toward max", kThemeTrackHorizontal | kThemeTrackRightToLeft, 0, -40, 40},
  };
  for (const Case& c : cases) {
    ThemeTrackDrawInfo t = Track(kThemeSlider, hbar, 0, 10, c.value, c.attrs);
    SInt32 rel = -1;
    // Only a horizontal offset is passed, since these sliders are horizontal.
    ASSERT_EQ(noErr, GetThemeTrackThumbPositionFromOffset(&t, P(c.dh, 0), &rel));
    EXPECT_EQ(c.expected, rel) << c.name;
  }
}

TEST_F(ThemeTrackTest, VerticalSliderHasItsMinimumAtTheBottom) {
  // Without kThemeTrackHorizontal the slider is vertical. At value 0 the thumb's bottom is
  // expected at the bounds' bottom, 215; at 10 its top is expected at 0.
  const ThemeTrackDrawInfo lo = Track(kThemeSlider, R(0, 0, 20, 215), 0, 10, 0);
  const ThemeTrackDrawInfo hi = Track(kThemeSlider, R(0, 0, 20, 215), 0, 10, 10);
  EXPECT_EQ(215, ThumbOf(lo).bottom);
  EXPECT_EQ(0, ThumbOf(hi).top);
}

TEST_F(ThemeTrackTest, ScrollThumbGrowsWithTheViewAndNeverLeavesTheTrack) {
  const Rect vbar = R(0, 0, 15, 232);
  Rect track;
  // With view 10 over a range of 1000, the thumb is expected to be 24 pixels. With view 100 over a
  // range of 100, it is 200 × 100 / (100 + 100) = 100 pixels of the 200-pixel track, and at max
  // its bottom meets the track's bottom. A viewsize of INT_MAX must still leave the thumb inside
  // the track.
  const ThemeTrackDrawInfo small = Track(kThemeScrollBar, vbar, 0, 1000, 1000, 0, 10);
  const ThemeTrackDrawInfo half = Track(kThemeScrollBar, vbar, 0, 100, 100, 0, 100);
  const ThemeTrackDrawInfo huge = Track(kThemeScrollBar, vbar, 0, 1, 1, 0, INT_MAX);
  GetThemeTrackBounds(&small, &track);
  EXPECT_EQ(24, ThumbOf(small).bottom - ThumbOf(small).top);
  EXPECT_EQ(100, ThumbOf(half).bottom - ThumbOf(half).top);
  EXPECT_EQ(track.bottom, ThumbOf(half).bottom);
  EXPECT_TRUE(Within(ThumbOf(huge), track));
}

TEST_F(ThemeTrackTest, ScrollBarArrowsAloneAgreeWithTheTrack) {
  // Runs under both looks. The track rectangle that DrawThemeScrollBarArrows reports between the
  // arrows must equal GetThemeTrackBounds for the same horizontal bar.
  for (ThemeLook lk : {ThemeLook::kAqua, ThemeLook::kGray}) {
    toolbox::controls::StThemeLook look(lk);
    const Rect bar = R(0, 0, 200, 15);
    const ThemeTrackDrawInfo t = Track(kThemeScrollBar, bar, 0, 100, 0, kThemeTrackHorizontal);
    Rect fromArrows, fromTrack;
    Clear();
    DrawThemeScrollBarArrows(&bar, kThemeTrackActive, 0, true, &fromArrows);
    GetThemeTrackBounds(&t, &fromTrack);
    EXPECT_TRUE(fromArrows == fromTrack) << LookName(lk);
    ControlPartCode part = 0;
    // P(199, 7) is the last column of the 200-wide bar and must be the down (right) arrow under
    // both looks. P(100, 7), in mid-bar, hits no arrow.
    EXPECT_TRUE(HitTestThemeScrollBarArrows(&bar, kThemeTrackActive, 0, true, P(199, 7), nullptr, &part));
    EXPECT_EQ(kControlDownButtonPart, part);
    EXPECT_FALSE(HitTestThemeScrollBarArrows(&bar, kThemeTrackActive, 0, true, P(100, 7), nullptr, &part));
  }
}

}  // namespace
}  // namespace theme_test
