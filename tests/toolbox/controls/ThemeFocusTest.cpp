// The edit-text frame lies 1 pixel outside its rectangle and the focus ring outside that, up
// to the focus outset; erasing the ring paints the port's background there and nothing else.
#include <string>

#include "tests/toolbox/controls/ThemeTestSupport.h"

namespace theme_test {
namespace {

class ThemeFocusTest : public ThemeTest, public ::testing::WithParamInterface<ThemeLook> {
 protected:
  // Does any pixel of the ring at distance n outside r differ from white?
  bool RingTouched(const Rect& r, int n, std::uint32_t bg = 0xFFFFFF) const {
    const Rect o = Outset(r, n);
    for (int h = o.left; h < o.right; ++h)
      if (At(h, o.top) != bg || At(h, o.bottom - 1) != bg) return true;
    for (int v = o.top; v < o.bottom; ++v)
      if (At(o.left, v) != bg || At(o.right - 1, v) != bg) return true;
    return false;
  }
  bool InsideTouched(const Rect& r, std::uint32_t bg = 0xFFFFFF) const {
    for (int v = r.top; v < r.bottom; ++v)
      for (int h = r.left; h < r.right; ++h)
        if (At(h, v) != bg) return true;
    return false;
  }
};

const Rect kField = R(60, 60, 200, 82);

TEST_P(ThemeFocusTest, EditFrameIsOnePixelOutsideTheRectangle) {
  toolbox::controls::StThemeLook look(GetParam());
  SInt32 outset = 0;
  ASSERT_EQ(noErr, GetThemeMetric(kThemeMetricEditTextFrameOutset, &outset));
  ASSERT_EQ(1, outset);
  Clear();
  DrawThemeEditTextFrame(&kField, kThemeStateActive);
  EXPECT_TRUE(RingTouched(kField, 1));
  EXPECT_FALSE(RingTouched(kField, 2));
  // Inside, at most the sunken field's top shadow row (never the text's rows below it).
  EXPECT_FALSE(InsideTouched(R(kField.left, kField.top + 1, kField.right, kField.bottom)));
}

TEST_P(ThemeFocusTest, FocusRingLiesOutsideTheFrameUpToTheMetric) {
  toolbox::controls::StThemeLook look(GetParam());
  SInt32 outset = 0;
  ASSERT_EQ(noErr, GetThemeMetric(kThemeMetricFocusRectOutset, &outset));
  Clear();
  DrawThemeFocusRect(&kField, true);
  EXPECT_FALSE(InsideTouched(kField));
  EXPECT_TRUE(RingTouched(kField, 2));  // beyond the edit frame
  EXPECT_TRUE(RingTouched(kField, outset));
  EXPECT_FALSE(RingTouched(kField, outset + 1));
}

TEST_P(ThemeFocusTest, FocusRegionFollowsTheRegionsShape) {
  toolbox::controls::StThemeLook look(GetParam());
  RgnHandle rgn = NewRgn();
  toolbox::quickdraw::RoundRectRgn(rgn, kField, 20, 20);
  Clear();
  DrawThemeFocusRegion(rgn, true);
  // The ring hugs the rounded corner: a rectangle's ring would pass two pixels outside the
  // corner, this one does not; nothing inside the region is painted.
  EXPECT_EQ(0xFFFFFFu, At(kField.left - 2, kField.top - 2));
  EXPECT_NE(0xFFFFFFu, At(kField.left - 2, (kField.top + kField.bottom) / 2));
  EXPECT_FALSE(InsideTouched(Outset(kField, -6)));
  DisposeRgn(rgn);
}

TEST_P(ThemeFocusTest, ErasingTheRingPaintsTheBackgroundOnlyThere) {
  toolbox::controls::StThemeLook look(GetParam());
  Clear();
  DrawThemeFocusRect(&kField, true);
  const RGBColor red{0xFFFF, 0, 0};
  RGBBackColor(&red);
  DrawThemeFocusRect(&kField, false);
  EXPECT_FALSE(InsideTouched(kField));
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(0xFF0000u, At(kField.left - n, kField.top + 5)) << n;
  EXPECT_EQ(0xFFFFFFu, At(kField.left - 4, kField.top + 5));
}

TEST_P(ThemeFocusTest, FocusedButtonRingStaysInsideItsBackgroundBounds) {
  toolbox::controls::StThemeLook look(GetParam());
  const Rect r = R(60, 60, 140, 80);
  ThemeButtonDrawInfo info{kThemeStateActive, kThemeButtonOff, kThemeAdornmentFocus};
  Rect bg;
  ASSERT_EQ(noErr, GetThemeButtonBackgroundBounds(&r, kThemePushButton, &info, &bg));
  Clear();
  DrawThemeButton(&r, kThemePushButton, &info, nullptr, nullptr, nullptr, 0);
  EXPECT_TRUE(Within(Changed(), bg));
}

INSTANTIATE_TEST_SUITE_P(Looks, ThemeFocusTest, ::testing::Values(ThemeLook::kAqua, ThemeLook::kGray),
                         [](const auto& info) { return std::string(LookName(info.param)); });

}  // namespace
}  // namespace theme_test
