// TrackControl with a scripted mouse: presses highlighted only while the mouse is inside,
// choices made on release inside, toggles, the action procedure of arrows and pages, thumbs
// with and without live feedback, little arrows, tabs and disclosure controls.
#include <vector>

#include "tests/toolbox/controls/ControlTestSupport.h"

namespace controls_test {
namespace {

// Records the control's highlight each time the tracking loop looks at the mouse.
ControlRef gWatched = nullptr;
// gHilites holds one entry each time the tracking loop pumps events, so a test can see how the
// highlight changed over the press.
std::vector<ControlPartCode> gHilites;
// Installed as the host pump by Watch. It samples the watched control's highlight, then forwards
// to the scripted mouse's pump so the scripted press, moves and release still advance.
void WatchingPump(UInt32 ticks, void* context) {
  if (gWatched) gHilites.push_back(GetControlHilite(gWatched));
  ScriptedMouse::Pump(ticks, context);
}

std::vector<ControlPartCode> gActions;
// Records only the part, for tests that care which part the action procedure was called with.
void RecordAction(ControlRef, ControlPartCode part) { gActions.push_back(part); }

// Scrolls as a list would: a line per arrow step, ten per page, clamped by the control.
void ScrollAction(ControlRef c, ControlPartCode part) {
  // Each call is logged before the value changes, so the log's length counts the steps taken.
  gActions.push_back(part);
  SInt32 v = GetControl32BitValue(c);
  switch (part) {
    case kControlUpButtonPart: v -= 1; break;
    case kControlDownButtonPart: v += 1; break;
    case kControlPageUpPart: v -= 10; break;
    case kControlPageDownPart: v += 10; break;
    default: return;
  }
  // The control clamps the value, so a step past 0 or 100 stays at the end of the range. For
  // example, the up arrow from 2 goes to 1, then 0, then stays at 0.
  SetControl32BitValue(c, v);
}

class ControlTrackTest : public ControlTest {
 protected:
  // The globals outlive each test, so they are cleared before every test runs.
  void SetUp() override {
    ControlTest::SetUp();
    gWatched = nullptr;
    gHilites.clear();
    gActions.clear();
  }
  void Watch(ControlRef c) {
    gWatched = c;
    // Replacing the host pump is what makes WatchingPump see each look at the mouse during
    // tracking.
    toolbox::events::SetHostPump(&WatchingPump, nullptr);
  }
};

// Both the path and the release are offsets from the press point (90, 50), written with Pt so h
// comes first.
struct PressCase {
  const char* name;
  std::vector<Point> path;  // offsets from the press point
  Point release;
  ControlPartCode want;
};

class ControlPushTrackTest : public ControlTrackTest,
                             public ::testing::WithParamInterface<PressCase> {};

TEST_P(ControlPushTrackTest, PushButtonIsChosenOnReleaseInsideOnly) {
  const PressCase& k = GetParam();
  Rect r = R(40, 40, 140, 60);
  ControlRef c = nullptr;
  CreatePushButtonControl(window, &r, P("OK").data(), &c);
  Watch(c);
  const Point at = Pt(90, 50);
  std::vector<Point> path;
  // For example, the offset (200, 0) becomes the local point (290, 50), well past the button's
  // right edge at 140.
  for (Point d : k.path) path.push_back(Pt(at.h + d.h, at.v + d.v));
  const ControlPartCode got = Click(c, at, path, Pt(at.h + k.release.h, at.v + k.release.v));
  EXPECT_EQ(got, k.want) << k.name;
  EXPECT_EQ(GetControlHilite(c), 0) << k.name;
  // While the mouse was outside the button it was not highlighted.
  bool sawOutside = false;
  // Only an h offset over 100 counts as outside: 90 + 101 is beyond the right edge at 140. The "in
  // then out" case also reaches outside through (200, 40).
  for (std::size_t i = 0; i < k.path.size(); ++i) sawOutside |= k.path[i].h > 100;
  if (sawOutside) {
    EXPECT_NE(std::find(gHilites.begin(), gHilites.end(), kControlNoPart), gHilites.end()) << k.name;
  }
  // Every case presses inside, so the button must be seen highlighted at least once.
  EXPECT_NE(std::find(gHilites.begin(), gHilites.end(), kControlButtonPart), gHilites.end()) << k.name;
}

INSTANTIATE_TEST_SUITE_P(
    Presses, ControlPushTrackTest,
    ::testing::Values(PressCase{"released inside", {Pt(2, 0)}, Pt(2, 0), kControlButtonPart},
                      PressCase{"released outside", {Pt(200, 0)}, Pt(200, 0), kControlNoPart},
                      PressCase{"out and back in", {Pt(200, 0), Pt(200, 0), Pt(0, 0)}, Pt(0, 0),
                                kControlButtonPart},
                      PressCase{"in then out", {Pt(0, 0), Pt(200, 40)}, Pt(200, 40), kControlNoPart}));

struct ToggleCase {
  const char* name;
  bool autoToggle;
  SInt32 start;
  SInt32 want;
};

class ControlCheckTrackTest : public ControlTrackTest,
                              public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ControlCheckTrackTest, CheckBoxTogglesWhenAsked) {
  const ToggleCase& k = GetParam();
  Rect r = R(40, 40, 160, 58);
  ControlRef c = nullptr;
  CreateCheckBoxControl(window, &r, P("Check").data(), k.start, k.autoToggle, &c);
  // The point (50, 49) lies inside the 120 by 18 box, so tracking reports the check box part
  // whether or not the value flips.
  EXPECT_EQ(ClickAt(c, Pt(50, 49)), kControlCheckBoxPart) << k.name;
  EXPECT_EQ(GetControl32BitValue(c), k.want) << k.name;
}

// Auto toggle turns mixed (2) into on (1). Without auto toggle the click is reported but the value
// stays.
INSTANTIATE_TEST_SUITE_P(Cases, ControlCheckTrackTest,
                         ::testing::Values(ToggleCase{"off to on", true, 0, 1},
                                           ToggleCase{"on to off", true, 1, 0},
                                           ToggleCase{"mixed to on", true, 2, 1},
                                           ToggleCase{"no auto toggle", false, 0, 0}));

TEST_F(ControlTrackTest, CheckBoxReleasedOutsideKeepsItsValue) {
  Rect r = R(40, 40, 160, 58);
  ControlRef c = nullptr;
  CreateCheckBoxControl(window, &r, P("Check").data(), 0, true, &c);
  // Releasing at (300, 300), far outside the box, chooses nothing, so even with auto toggle the
  // value is left at 0.
  EXPECT_EQ(Click(c, Pt(50, 49), {Pt(300, 300)}, Pt(300, 300)), kControlNoPart);
  EXPECT_EQ(GetControl32BitValue(c), 0);
}

struct ScrollCase {
  const char* name;
  SInt32 start;
  int dv;  // press point from the bar's top
  ControlPartCode wantPart;
  SInt32 wantValue;
};

class ControlScrollTrackTest : public ControlTrackTest,
                               public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ControlScrollTrackTest, ArrowsAndPagesCallTheActionWhileHeld) {
  const ScrollCase& k = GetParam();
  // The bar is 16 wide from h 40 to 56 and 200 tall from v 20 to 220.
  Rect r = R(40, 20, 56, 220);
  ControlRef c = nullptr;
  CreateScrollBarControl(window, &r, k.start, 0, 100, 10, false, nullptr, &c);
  SetControlAction(c, &ScrollAction);
  const Point at = Pt(48, 20 + k.dv);
  ASSERT_EQ(TestControl(c, at), k.wantPart) << k.name;
  // Held for three more looks at the mouse, then released where it was pressed.
  const ControlPartCode got = Click(c, at, {at, at, at}, at, kControlUseOwnActionProc);
  EXPECT_EQ(got, k.wantPart) << k.name;
  ASSERT_GE(gActions.size(), 2u) << k.name;
  for (ControlPartCode p : gActions) EXPECT_EQ(p, k.wantPart) << k.name;
  // A wantValue of -1 means no clamp is reached: each down step adds 1, so the value is start plus
  // the number of calls. For example, 10 with four calls gives 14.
  if (k.wantValue >= 0) {
    EXPECT_EQ(GetControl32BitValue(c), k.wantValue) << k.name;
  } else {
    EXPECT_EQ(GetControl32BitValue(c), k.start + SInt32(gActions.size())) << k.name;
  }
}

// Page up from 30 takes off 10 per call and reaches 0 on its third call; the up arrow from 2
// reaches 0 on its second.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlScrollTrackTest,
    ::testing::Values(ScrollCase{"up arrow stops at the minimum", 2, 175, kControlUpButtonPart, 0},
                      ScrollCase{"down arrow steps once per look", 10, 196, kControlDownButtonPart, -1},
                      ScrollCase{"page up stops at the minimum", 30, 3, kControlPageUpPart, 0}));

TEST_F(ControlTrackTest, ScrollThumbSetsTheValueOnReleaseUnlessLive) {
  for (bool live : {false, true}) {
    gActions.clear();
    Rect r = R(80, 20, 96, 220);
    ControlRef c = nullptr;
    // Only the live bar gets RecordAction, so in the other pass nothing can be recorded while the
    // thumb moves.
    CreateScrollBarControl(window, &r, 0, 0, 100, 10, live, live ? &RecordAction : nullptr, &c);
    const Point at = Pt(88, 30);
    ASSERT_EQ(TestControl(c, at), kControlIndicatorPart);
    std::vector<SInt32> during;
    // A thumb dragged far down ends at the maximum.
    const ControlPartCode got = Click(c, at, {Pt(88, 80), Pt(88, 400)}, Pt(88, 400));
    EXPECT_EQ(got, kControlIndicatorPart) << live;
    EXPECT_EQ(GetControl32BitValue(c), 100) << live;
    if (live) {
      EXPECT_FALSE(gActions.empty());
      for (ControlPartCode p : gActions) EXPECT_EQ(p, kControlIndicatorPart);
    } else {
      EXPECT_TRUE(gActions.empty());
    }
    DisposeControl(c);
  }
}

std::vector<SInt32> gLiveValues;
void LiveValue(ControlRef c, ControlPartCode) { gLiveValues.push_back(GetControl32BitValue(c)); }

TEST_F(ControlTrackTest, LiveSliderValueFollowsTheThumb) {
  gLiveValues.clear();
  Rect r = R(40, 40, 240, 62);
  ControlRef c = nullptr;
  // The slider starts at 0 with live feedback, and LiveValue logs the value on each call during
  // the drag.
  CreateSliderControl(window, &r, 0, 0, 100, kControlSliderDoesNotPoint, 0, true, &LiveValue, &c);
  Point thumb{};
  bool found = false;
  // The scan stops at the first column of the thumb on the middle row; the press goes 3 pixels
  // further right so it lands inside the thumb.
  for (int h = r.left; h < r.right && !found; ++h)
    if (TestControl(c, Pt(h, 51)) == kControlIndicatorPart) thumb = Pt(h + 3, 51), found = true;
  ASSERT_TRUE(found);
  // Each move goes further right, ending at h 600, well past the track's right end at 240.
  Click(c, thumb, {Pt(thumb.h + 60, 51), Pt(thumb.h + 120, 51), Pt(600, 51)}, Pt(600, 51));
  ASSERT_GE(gLiveValues.size(), 2u);
  // A thumb only ever dragged right must give values that never decrease.
  EXPECT_TRUE(std::is_sorted(gLiveValues.begin(), gLiveValues.end()));
  EXPECT_GT(gLiveValues.front(), 0);
  EXPECT_EQ(GetControl32BitValue(c), 100);
  // Without live feedback the value changes only once released.
  SInt32 v = 0;
  // Live feedback is switched off through its data tag on the same control; v is 0 only so the
  // bytes read are zero.
  ASSERT_EQ(SetControlData(c, 0, kControlSliderLiveFeedbackTag, sizeof(Boolean), &v), noErr);
  gLiveValues.clear();
  SetControl32BitValue(c, 0);
  // A 60-pixel drag on the 200-wide track must give a value strictly between the ends once it is
  // released.
  Click(c, thumb, {Pt(thumb.h + 60, 51)}, Pt(thumb.h + 60, 51));
  EXPECT_TRUE(gLiveValues.empty());
  EXPECT_GT(GetControl32BitValue(c), 0);
  EXPECT_LT(GetControl32BitValue(c), 100);
}

struct ArrowCase {
  SInt32 start, increment;
  bool up;
  SInt32 wantAfterOneClick;
};

class ControlLittleArrowsTest : public ControlTrackTest,
                                public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ControlLittleArrowsTest, StepsByTheIncrementWithinTheRange) {
  const ArrowCase& k = GetParam();
  Rect r = R(40, 40, 53, 63);
  ControlRef c = nullptr;
  // The range is 0..10, so steps past either end are clamped.
  CreateLittleArrowsControl(window, &r, k.start, 0, 10, k.increment, &c);
  // (46, 44) is in the upper half and (46, 58) in the lower half of the 13 by 23 control at (40,
  // 40).
  const Point at = k.up ? Pt(46, 44) : Pt(46, 58);
  EXPECT_EQ(ClickAt(c, at), k.up ? kControlUpButtonPart : kControlDownButtonPart);
  EXPECT_EQ(GetControl32BitValue(c), k.wantAfterOneClick);
}

// The cases give 5 + 1 = 6 and 5 - 3 = 2. From 10 a step up stays at the maximum, and 1 - 4 clamps
// to 0.
INSTANTIATE_TEST_SUITE_P(Cases, ControlLittleArrowsTest,
                         ::testing::Values(ArrowCase{5, 1, true, 6}, ArrowCase{5, 3, false, 2},
                                           ArrowCase{10, 1, true, 10}, ArrowCase{1, 4, false, 0}));

TEST_F(ControlTrackTest, TabsChooseOnlyEnabledTabs) {
  static const auto a = P("Alpha"), b = P("Beta"), g = P("Gamma");
  ControlTabEntry tabs[3] = {{nullptr, a.data(), true}, {nullptr, b.data(), true},
                             {nullptr, g.data(), false}};
  Rect r = R(20, 20, 420, 220);
  ControlRef c = nullptr;
  CreateTabsControl(window, &r, kControlTabSizeLarge, kControlTabDirectionNorth, 3, tabs, &c);
  // A new tabs control starts with its first tab chosen.
  EXPECT_EQ(GetControl32BitValue(c), 1);
  std::vector<Point> centres(4);
  // centres is indexed by part code, with index 0 unused. Because the scan runs left to right,
  // each slot ends up holding the last column of its tab.
  for (int h = r.left; h < r.right; ++h) {
    const ControlPartCode part = TestControl(c, Pt(h, r.top + 8));
    if (part) centres[std::size_t(part)] = Pt(h, r.top + 8);  // the last column of each tab
  }
  // 5 pixels left of tab 2's last column is still inside tab 2.
  EXPECT_EQ(ClickAt(c, Pt(centres[2].h - 5, centres[2].v)), 2);
  EXPECT_EQ(GetControl32BitValue(c), 2);
  // Gamma is disabled, so a click on it tracks no part and the chosen tab stays 2.
  EXPECT_EQ(ClickAt(c, Pt(centres[3].h - 5, centres[3].v)), kControlNoPart);
  EXPECT_EQ(GetControl32BitValue(c), 2);
}

struct DiscloseCase {
  const char* name;
  bool button;  // the round disclosure button, else the triangle
  bool autoToggle;
  SInt32 start, want;
};

class ControlDiscloseTest : public ControlTrackTest,
                            public ::testing::WithParamInterface<DiscloseCase> {};

TEST_P(ControlDiscloseTest, ClickFlipsOnlyWithAutoToggle) {
  const DiscloseCase& k = GetParam();
  Rect r = R(40, 40, 61, 61);
  ControlRef c = nullptr;
  if (k.button) {
    CreateDisclosureButtonControl(window, &r, k.start, k.autoToggle, &c);
  } else {
    CreateDisclosureTriangleControl(window, &r, kControlDisclosureTrianglePointDefault, nullptr,
                                    k.start, false, k.autoToggle, &c);
  }
  EXPECT_EQ(ClickAt(c, Pt(50, 50)), k.button ? kControlButtonPart : kControlTrianglePart) << k.name;
  EXPECT_EQ(GetControl32BitValue(c), k.want) << k.name;
  // With auto toggle the triangle also keeps the value it had before the click, read through the
  // last-value tag.
  if (!k.button && k.autoToggle) {
    SInt16 last = -1;
    ASSERT_EQ(GetControlData(c, 0, kControlTriangleLastValueTag, sizeof last, &last, nullptr), noErr);
    EXPECT_EQ(last, k.start) << k.name;
  }
}

// Without auto toggle the value stays as it started, for the button as for the triangle.
INSTANTIATE_TEST_SUITE_P(Cases, ControlDiscloseTest,
                         ::testing::Values(DiscloseCase{"triangle opens", false, true, 0, 1},
                                           DiscloseCase{"triangle closes", false, true, 1, 0},
                                           DiscloseCase{"triangle without auto toggle", false, false, 0, 0},
                                           DiscloseCase{"button opens", true, true, 0, 1},
                                           DiscloseCase{"button without auto toggle", true, false, 1, 1}));

TEST_F(ControlTrackTest, InactiveOrDisabledControlsDoNotTrack) {
  Rect r = R(40, 40, 140, 60);
  ControlRef c = nullptr;
  CreatePushButtonControl(window, &r, P("OK").data(), &c);
  DeactivateControl(c);
  // TrackControl is called directly, with no scripted mouse, and refuses inactive controls
  // outright.
  EXPECT_EQ(TrackControl(c, Pt(90, 50), nullptr), kControlNoPart);
  ActivateControl(c);
  DisableControl(c);
  // Disabling has the same effect as deactivating.
  EXPECT_EQ(TrackControl(c, Pt(90, 50), nullptr), kControlNoPart);
}

SInt16 gOffered = -1;
// It records the current item the popup offers the tracker and always chooses item 3.
SInt16 ChooseThird(MenuRef, Point, SInt16 current) {
  gOffered = current;
  return 3;
}
// Returning 0 means no item was chosen.
SInt16 ChooseNothing(MenuRef, Point, SInt16) { return 0; }
SInt16 FiveItems(MenuRef) { return 5; }

TEST_F(ControlTrackTest, PopupButtonTakesTheChosenItem) {
  // The counter is installed before the menu is handed over, so the popup takes its maximum, 5,
  // from it.
  toolbox::controls::SetMenuItemCounter(&FiveItems);
  Rect r = R(40, 40, 200, 60);
  ControlRef c = nullptr;
  CreatePopupButtonControl(window, &r, nullptr, 128, false, 0, 0, 0, &c);
  MenuRef menu = reinterpret_cast<MenuRef>(&r);  // any handle: the tracker stands in for the menu
  ASSERT_EQ(SetControlData(c, 0, kControlPopupButtonMenuRefTag, sizeof menu, &menu), noErr);
  EXPECT_EQ(GetControl32BitMaximum(c), 5);
  toolbox::controls::SetPopupMenuTracker(&ChooseThird);
  EXPECT_EQ(ClickAt(c, Pt(100, 50)), kControlMenuPart);
  // The popup offers its current value, 1 initially, as the item to start from.
  EXPECT_EQ(gOffered, 1);
  EXPECT_EQ(GetControl32BitValue(c), 3);
  toolbox::controls::SetPopupMenuTracker(&ChooseNothing);
  // Choosing nothing reports no part and keeps the value 3.
  EXPECT_EQ(ClickAt(c, Pt(100, 50)), kControlNoPart);
  EXPECT_EQ(GetControl32BitValue(c), 3);
  // The hooks are process-wide, so they are cleared again for the tests that follow.
  toolbox::controls::SetPopupMenuTracker(nullptr);
  toolbox::controls::SetMenuItemCounter(nullptr);
}

}  // namespace
}  // namespace controls_test
