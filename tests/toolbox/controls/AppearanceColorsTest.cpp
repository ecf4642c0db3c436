// Theme brushes, text colours and metrics: the values callers build on, the brushes the
// window layer paints with, the colour steps of disabled text, and unknown numbers refused.
#include <string>
#include <vector>

#include "tests/toolbox/controls/ThemeTestSupport.h"
#include "toolbox/controls/ThemeColors.h"

namespace theme_test {
namespace {

using toolbox::controls::DimTextColor;
using toolbox::controls::LightenColor;

using AppearanceColorsTest = ThemeTest;

// Each metric is read under both looks. The table gives the aqua and gray values side by side, so
// the two may differ or match.
TEST_F(AppearanceColorsTest, MetricsOfBothLooks) {
  struct Case {
    ThemeMetric metric;
    SInt32 aqua, gray;
  } cases[] = {
      {kThemeMetricScrollBarWidth, 15, 16},      {kThemeMetricSmallScrollBarWidth, 11, 13},
      {kThemeMetricCheckBoxHeight, 14, 12},      {kThemeMetricRadioButtonHeight, 16, 12},
      {kThemeMetricEditTextWhitespace, 2, 3},    {kThemeMetricEditTextFrameOutset, 1, 1},
      {kThemeMetricListBoxFrameOutset, 1, 1},    {kThemeMetricFocusRectOutset, 3, 3},
      {kThemeMetricImageWellThickness, 2, 2},    {kThemeMetricLargeTabHeight, 22, 24},
      {kThemeMetricSmallTabHeight, 18, 18},      {kThemeMetricPushButtonHeight, 20, 20},
      {kThemeMetricListHeaderHeight, 17, 18},    {kThemeMetricDisclosureTriangleHeight, 13, 12},
      {kThemeMetricDisclosureTriangleWidth, 13, 12}, {kThemeMetricLittleArrowsHeight, 23, 22},
      {kThemeMetricLittleArrowsWidth, 13, 13},   {kThemeMetricPopupButtonHeight, 20, 20},
      {kThemeMetricSmallPopupButtonHeight, 17, 17}, {kThemeMetricLargeProgressBarThickness, 16, 16},
      {kThemeMetricPullDownHeight, 20, 20},      {kThemeMetricSmallPullDownHeight, 17, 17},
      {kThemeMetricCheckBoxWidth, 14, 12},       {kThemeMetricNormalProgressBarThickness, 14, 14},
  };
  for (const Case& c : cases) {
    for (ThemeLook lk : {ThemeLook::kAqua, ThemeLook::kGray}) {
      // The StThemeLook lives only for this iteration, so each read happens under the look being
      // checked.
      toolbox::controls::StThemeLook look(lk);
      // v starts at -1, which no expected value equals, so a call that reports noErr without
      // writing fails.
      SInt32 v = -1;
      ASSERT_EQ(noErr, GetThemeMetric(c.metric, &v)) << c.metric;
      EXPECT_EQ(lk == ThemeLook::kAqua ? c.aqua : c.gray, v) << "metric " << c.metric << " " << LookName(lk);
    }
  }
  // An unknown metric must return paramErr and leave the output untouched, so it is still 77. A
  // null output pointer is refused too.
  SInt32 v = 77;
  EXPECT_EQ(paramErr, GetThemeMetric(9999, &v));
  EXPECT_EQ(77, v);
  EXPECT_EQ(paramErr, GetThemeMetric(kThemeMetricScrollBarWidth, nullptr));
}

TEST_F(AppearanceColorsTest, BrushesTheCallersNameExistInBothLooks) {
  const ThemeBrush brushes[] = {
      kThemeBrushBlack, kThemeBrushWhite, kThemeBrushPrimaryHighlightColor, kThemeBrushSecondaryHighlightColor,
      kThemeBrushDialogBackgroundActive, kThemeBrushDialogBackgroundInactive, kThemeBrushAlertBackgroundActive,
      kThemeBrushModelessDialogBackgroundActive, kThemeBrushListViewBackground,
      kThemeBrushListViewSortColumnBackground, kThemeBrushDocumentWindowBackground,
      kThemeBrushFinderWindowBackground, kThemeBrushFocusHighlight, kThemeBrushDrawerBackground,
      kThemeBrushToolbarBackground, kThemeBrushSheetBackgroundTransparent, kThemeBrushSheetBackgroundOpaque};
  for (ThemeLook lk : {ThemeLook::kAqua, ThemeLook::kGray}) {
    toolbox::controls::StThemeLook look(lk);
    for (ThemeBrush b : brushes) {
      // Only the status is checked here: each brush must be known in both looks.
      RGBColor c{1, 2, 3};
      EXPECT_EQ(noErr, GetThemeBrushAsColor(b, 32, true, &c)) << b << " " << LookName(lk);
    }
  }
  EXPECT_EQ(52, kThemeBrushToolbarBackground);
  EXPECT_EQ(53, kThemeBrushSheetBackgroundTransparent);
}

TEST_F(AppearanceColorsTest, BrushColoursAndUnknownBrushes) {
  struct Case {
    ThemeBrush brush;
    RGBColor colour;
  } cases[] = {
      {kThemeBrushBlack, {0, 0, 0}},
      {kThemeBrushWhite, {0xFFFF, 0xFFFF, 0xFFFF}},
      {kThemeBrushListViewBackground, {0xFFFF, 0xFFFF, 0xFFFF}},
      {kThemeBrushDocumentWindowBackground, {0xFFFF, 0xFFFF, 0xFFFF}},
  };
  for (const Case& c : cases) {
    RGBColor got;
    ASSERT_EQ(noErr, GetThemeBrushAsColor(c.brush, 32, true, &got));
    EXPECT_TRUE(got == c.colour) << c.brush;
  }
  // The primary highlight brush must equal the low-memory highlight colour.
  RGBColor hl, brush;
  LMGetHiliteRGB(&hl);
  GetThemeBrushAsColor(kThemeBrushPrimaryHighlightColor, 32, true, &brush);
  EXPECT_TRUE(hl == brush);
  // Both a negative and a too-large brush number return paramErr and leave {1, 2, 3} in place.
  // SetThemeBackground refuses an unknown brush the same way.
  RGBColor untouched{1, 2, 3};
  EXPECT_EQ(paramErr, GetThemeBrushAsColor(-77, 32, true, &untouched));
  EXPECT_EQ(paramErr, GetThemeBrushAsColor(999, 32, true, &untouched));
  EXPECT_TRUE((untouched == RGBColor{1, 2, 3}));
  EXPECT_EQ(paramErr, SetThemeBackground(999, 32, true));
}

TEST_F(AppearanceColorsTest, TextColoursActiveDarkerThanInactive) {
  struct Case {
    ThemeTextColor active, inactive;
  } cases[] = {
      {kThemeTextColorDialogActive, kThemeTextColorDialogInactive},
      {kThemeTextColorPushButtonActive, kThemeTextColorPushButtonInactive},
      {kThemeTextColorBevelButtonActive, kThemeTextColorBevelButtonInactive},
      {kThemeTextColorPopupButtonActive, kThemeTextColorPopupButtonInactive},
      {kThemeTextColorPlacardActive, kThemeTextColorPlacardInactive},
      {kThemeTextColorTabFrontActive, kThemeTextColorTabFrontInactive},
  };
  for (ThemeLook lk : {ThemeLook::kAqua, ThemeLook::kGray}) {
    toolbox::controls::StThemeLook look(lk);
    for (const Case& c : cases) {
      RGBColor a, i;
      ASSERT_EQ(noErr, GetThemeTextColor(c.active, 32, true, &a));
      ASSERT_EQ(noErr, GetThemeTextColor(c.inactive, 32, true, &i));
      // Darker means a smaller sum of the three channels. Each active text colour must sum lower
      // than its inactive partner, in both looks.
      EXPECT_LT(a.red + a.green + a.blue, i.red + i.green + i.blue) << c.active;
    }
    RGBColor w, b;
    GetThemeTextColor(kThemeTextColorWhite, 32, true, &w);
    GetThemeTextColor(kThemeTextColorBlack, 32, true, &b);
    EXPECT_TRUE((w == RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
    EXPECT_TRUE((b == RGBColor{0, 0, 0}));
    RGBColor pressed;
    // Only that the pressed colour is known is checked, not its value.
    ASSERT_EQ(noErr, GetThemeTextColor(kThemeTextColorPushButtonPressed, 32, true, &pressed));
  }
  RGBColor c;
  // 500 is not a text colour, so the call returns paramErr. This runs after the loop's look has
  // left scope.
  EXPECT_EQ(paramErr, GetThemeTextColor(500, 32, true, &c));
}

TEST_F(AppearanceColorsTest, SetThemeTextColorAndBackgroundChangeThePort) {
  // The foreground this sets must be exactly what GetThemeTextColor reports for the same colour.
  ASSERT_EQ(noErr, SetThemeTextColor(kThemeTextColorDialogInactive, 32, true));
  RGBColor fore, expected;
  GetForeColor(&fore);
  GetThemeTextColor(kThemeTextColorDialogInactive, 32, true, &expected);
  EXPECT_TRUE(fore == expected);
  // A patterned window background erases as its two colours.
  ASSERT_EQ(noErr, SetThemeBackground(kThemeBrushDialogBackgroundActive, 32, true));
  const Rect r = R(0, 0, 8, 8);
  EraseRect(&r);
  // Two pixels two apart differ only if the erase used a two-colour pattern, as the active dialog
  // background does.
  EXPECT_NE(At(0, 0), At(0, 2));
  ASSERT_EQ(noErr, SetThemeBackground(kThemeBrushWhite, 32, true));
  EraseRect(&r);
  // The white brush erases solid, so the pixel is now 0xFFFFFF, white in 24-bit RGB.
  EXPECT_EQ(0xFFFFFFu, At(0, 2));
}

TEST_F(AppearanceColorsTest, LightenAndDimGoHalfwayToWhite) {
  struct Case {
    // once is the colour after one step: each channel moves halfway to 0xFFFF, rounded down. For
    // example 0x1234 + (0xFFFF − 0x1234) / 2 = 0x1234 + 0x76E5 = 0x8919, and black becomes 0x7FFF.
    RGBColor in, once;
  } cases[] = {
      {{0, 0, 0}, {0x7FFF, 0x7FFF, 0x7FFF}},
      {{0xC000, 0x1234, 0xFFFF}, {0xDFFF, 0x8919, 0xFFFF}},
      {{0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF, 0xFFFF}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(LightenColor(c.in) == c.once);
    // DimTextColor must give the same single step as LightenColor.
    EXPECT_TRUE(DimTextColor(c.in) == c.once);
  }
  // Lightened and then dimmed: three quarters of the way.
  const RGBColor twice = DimTextColor(LightenColor(RGBColor{0, 0, 0}));
  // From black: 0x7FFF after the first step, then 0x7FFF + (0xFFFF − 0x7FFF) / 2 = 0x7FFF + 0x4000
  // = 0xBFFF.
  EXPECT_EQ(0xBFFF, twice.red);
}

}  // namespace
}  // namespace theme_test
