// Tab shapes: inside their rectangle, rounded where they stand free, and the label drawn in
// the content bounds the tab reports.
#include <string>

#include "tests/toolbox/controls/ThemeTestSupport.h"

namespace theme_test {
namespace {

// Parameterised on ThemeLook, so each test below runs once for every look the instantiation at the
// end lists, each time in the white offscreen world that ThemeTest sets up.
class ThemeTabTest : public ThemeTest, public ::testing::WithParamInterface<ThemeLook> {};

// The content bounds the label callback last received. It is a global because the callback is a
// plain function whose only context is the RefCon.
Rect gLabel;
// The label callback records the bounds it is given and counts its calls through the RefCon. The
// caller must therefore pass the address of a live int as the RefCon.
void Label(const Rect* bounds, ThemeTabStyle, ThemeTabDirection, SInt16, Boolean, RefCon data) {
  gLabel = *bounds;
  ++*reinterpret_cast<int*>(data);
}

TEST_P(ThemeTabTest, RegionIsInsideTheRectangleWithRoundedTopCorners) {
  toolbox::controls::StThemeLook look(GetParam());
  const Rect r = R(40, 40, 120, 62);
  // Loops over every style from kThemeTabNonFront to kThemeTabFrontUnavailable, which relies on
  // those style constants being consecutive.
  for (ThemeTabStyle s = kThemeTabNonFront; s <= kThemeTabFrontUnavailable; ++s) {
    RgnHandle rgn = NewRgn();
    ASSERT_EQ(noErr, GetThemeTabRegion(&r, s, kThemeTabNorth, rgn));
    Rect b;
    GetRegionBounds(rgn, &b);
    EXPECT_TRUE(Within(b, r)) << s;
    Point corner, middle;
    corner.h = r.left, corner.v = r.top;
    // For r this is (80, 45): the middle of the top edge and 5 pixels down, so it lies inside the
    // tab even though the top corners are rounded.
    middle.h = SInt16((r.left + r.right) / 2), middle.v = SInt16(r.top + 5);
    EXPECT_FALSE(PtInRgn(corner, rgn)) << s;
    EXPECT_TRUE(PtInRgn(middle, rgn)) << s;
    DisposeRgn(rgn);
  }
  RgnHandle rgn = NewRgn();
  // Style 7 is past the range the loop covers. Both the region call and the draw call must reject
  // it with paramErr.
  EXPECT_EQ(paramErr, GetThemeTabRegion(&r, 7, kThemeTabNorth, rgn));
  EXPECT_EQ(paramErr, DrawThemeTab(&r, 7, kThemeTabNorth, nullptr, 0));
  DisposeRgn(rgn);
}

TEST_P(ThemeTabTest, DrawingStaysInTheRegionAndCallsTheLabelOnce) {
  toolbox::controls::StThemeLook look(GetParam());
  const Rect r = R(40, 40, 120, 62);
  int calls = 0;
  Clear();
  ASSERT_EQ(noErr, DrawThemeTab(&r, kThemeTabFront, kThemeTabNorth, &Label, reinterpret_cast<RefCon>(&calls)));
  EXPECT_EQ(1, calls);
  EXPECT_TRUE(Within(gLabel, r));
  EXPECT_LT(gLabel.left, gLabel.right);
  EXPECT_EQ(0xFFFFFFu, At(r.left, r.top));  // the rounded corner is left alone
}

TEST_P(ThemeTabTest, EachDirectionRoundsTheCornersAwayFromThePane) {
  toolbox::controls::StThemeLook look(GetParam());
  const Rect r = R(40, 40, 120, 62);
  // Point braces take v before h. So {61, 119} is h 119, v 61, the bottom right pixel of r; {40,
  // 119} is the top right pixel and {61, 40} the bottom left.
  struct Case {
    ThemeTabDirection dir;
    Point freeCorner;  // a corner away from the pane: never inside the shape
  } cases[] = {{kThemeTabNorth, {40, 40}}, {kThemeTabSouth, {61, 119}}, {kThemeTabEast, {40, 119}},
               {kThemeTabWest, {61, 40}}};
  for (const Case& c : cases) {
    RgnHandle rgn = NewRgn();
    ASSERT_EQ(noErr, GetThemeTabRegion(&r, kThemeTabFront, c.dir, rgn));
    EXPECT_FALSE(PtInRgn(c.freeCorner, rgn)) << c.dir;
    Rect b;
    GetRegionBounds(rgn, &b);
    EXPECT_TRUE(Within(b, r)) << c.dir;
    Clear();
    DrawThemeTab(&r, kThemeTabFront, c.dir, nullptr, 0);
    // Changed() is the bounding box of every non-white pixel, so the tab's whole drawing must fall
    // within r.
    EXPECT_TRUE(Within(Changed(), r)) << c.dir;
    DisposeRgn(rgn);
  }
}

// The name generator puts "aqua" or "gray" into each test's name.
INSTANTIATE_TEST_SUITE_P(Looks, ThemeTabTest, ::testing::Values(ThemeLook::kAqua, ThemeLook::kGray),
                         [](const auto& info) { return std::string(LookName(info.param)); });

}  // namespace
}  // namespace theme_test
