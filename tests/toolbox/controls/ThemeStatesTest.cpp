// States look different from each other: active, inactive and pressed; off, on and mixed; the
// default button from a normal one; the front tab from the others. And a frozen animation
// gives the same pixels every time while its phase changes what the pulsing parts show.
#include <functional>
#include <string>
#include <vector>

#include "tests/toolbox/controls/ThemeTestSupport.h"

namespace theme_test {
namespace {

// Two drawing actions that must render differently; name is streamed into the failure message to
// identify which pair failed.
struct Pair {
  std::string name;
  std::function<void()> a, b;
};

// The lambda copies every argument, including r, so the returned function can run long after Btn
// returns. The default rectangle is a 100 by 20 button at (40, 40).
std::function<void()> Btn(ThemeButtonKind kind, ThemeDrawState s, ThemeButtonValue v = 0,
                          ThemeButtonAdornment adorn = 0, Rect r = R(40, 40, 140, 60)) {
  return [=] {
    ThemeButtonDrawInfo info{s, v, adorn};
    DrawThemeButton(&r, kind, &info, nullptr, nullptr, nullptr, 0);
  };
}

// A vertical scroll bar 15 wide and 180 tall, over the range 0..100 with a view size of 20.
std::function<void()> Scroll(ThemeTrackEnableState e, ThemeTrackPressState press, SInt32 value = 30) {
  return [=] {
    ThemeTrackDrawInfo t;
    t.kind = kThemeScrollBar, t.bounds = R(40, 20, 55, 200), t.min = 0, t.max = 100, t.value = value;
    t.attributes = kThemeTrackShowThumb, t.enableState = e;
    t.trackInfo.scrollbar.viewsize = 20, t.trackInfo.scrollbar.pressState = press;
    DrawThemeTrack(&t, nullptr, nullptr, 0);
  };
}

std::function<void()> Tab(ThemeTabStyle s) {
  return [=] {
    const Rect r = R(40, 40, 120, 62);
    DrawThemeTab(&r, s, kThemeTabNorth, nullptr, 0);
  };
}

// Builds all the pairs checked per look. Names use the kind's numeric value. Seven kinds with two
// state pairs each give 14 pairs, and four kinds with two value pairs each give 8 more.
std::vector<Pair> Pairs() {
  using namespace std::string_literals;
  std::vector<Pair> p;
  const ThemeButtonKind kinds[] = {kThemePushButton, kThemeCheckBox, kThemeRadioButton, kThemeBevelButton,
                                   kThemePopupButton, kThemeRoundButton, kThemeDisclosureButton};
  for (ThemeButtonKind k : kinds) {
    const std::string n = "kind" + std::to_string(k);
    p.push_back({n + " active/inactive", Btn(k, kThemeStateActive), Btn(k, kThemeStateInactive)});
    p.push_back({n + " active/pressed", Btn(k, kThemeStateActive), Btn(k, kThemeStatePressed)});
  }
  for (ThemeButtonKind k : {kThemeCheckBox, kThemeRadioButton, kThemeSmallCheckBox, kThemeBevelButton}) {
    const std::string n = "kind" + std::to_string(k);
    p.push_back({n + " off/on", Btn(k, kThemeStateActive, kThemeButtonOff), Btn(k, kThemeStateActive, kThemeButtonOn)});
    p.push_back({n + " on/mixed", Btn(k, kThemeStateActive, kThemeButtonOn), Btn(k, kThemeStateActive, kThemeButtonMixed)});
  }
  // A checked box, with value 1, must still differ between the active and inactive states.
  p.push_back({"check on active/inactive", Btn(kThemeCheckBox, kThemeStateActive, 1), Btn(kThemeCheckBox, kThemeStateInactive, 1)});
  p.push_back({"default/normal", Btn(kThemePushButton, kThemeStateActive, 0, kThemeAdornmentDefault),
               Btn(kThemePushButton, kThemeStateActive)});
  p.push_back({"focus/none", Btn(kThemePushButton, kThemeStateActive, 0, kThemeAdornmentFocus),
               Btn(kThemePushButton, kThemeStateActive)});
  p.push_back({"triangle right/down", Btn(kThemeDisclosureButton, kThemeStateActive, kThemeDisclosureRight, 0, R(40, 40, 53, 53)),
               Btn(kThemeDisclosureButton, kThemeStateActive, kThemeDisclosureDown, 0, R(40, 40, 53, 53))});
  p.push_back({"triangle right/left", Btn(kThemeDisclosureButton, kThemeStateActive, kThemeDisclosureRight, 0, R(40, 40, 53, 53)),
               Btn(kThemeDisclosureButton, kThemeStateActive, kThemeDisclosureLeft, 0, R(40, 40, 53, 53))});
  p.push_back({"disclosure button closed/open", Btn(kThemeDisclosureRoundButton, kThemeStateActive, 0, 0, R(40, 40, 61, 61)),
               Btn(kThemeDisclosureRoundButton, kThemeStateActive, 1, 0, R(40, 40, 61, 61))});
  // The little arrows pressed on the top half must not look the same as pressed on the bottom
  // half.
  p.push_back({"little arrows up/down pressed", Btn(kThemeIncDecButton, kThemeStatePressedUp, 0, 0, R(40, 40, 53, 63)),
               Btn(kThemeIncDecButton, kThemeStatePressedDown, 0, 0, R(40, 40, 53, 63))});
  p.push_back({"scroll active/inactive", Scroll(kThemeTrackActive, 0), Scroll(kThemeTrackInactive, 0)});
  p.push_back({"scroll thumb pressed", Scroll(kThemeTrackActive, 0), Scroll(kThemeTrackActive, kThemeThumbPressed)});
  p.push_back({"scroll arrow pressed", Scroll(kThemeTrackActive, 0), Scroll(kThemeTrackActive, kThemeRightOutsideArrowPressed)});
  // The thumb at the two ends of the range, 0 and 100, must render differently.
  p.push_back({"scroll value", Scroll(kThemeTrackActive, 0, 0), Scroll(kThemeTrackActive, 0, 100)});
  p.push_back({"tab front/nonfront", Tab(kThemeTabFront), Tab(kThemeTabNonFront)});
  p.push_back({"tab nonfront/pressed", Tab(kThemeTabNonFront), Tab(kThemeTabNonFrontPressed)});
  p.push_back({"tab front/front inactive", Tab(kThemeTabFront), Tab(kThemeTabFrontInactive)});
  p.push_back({"edit frame active/inactive", [] { Rect r = R(40, 40, 140, 60); DrawThemeEditTextFrame(&r, kThemeStateActive); },
               [] { Rect r = R(40, 40, 140, 60); DrawThemeEditTextFrame(&r, kThemeStateInactive); }});
  p.push_back({"primary/secondary group", [] { Rect r = R(40, 40, 140, 100); DrawThemePrimaryGroup(&r, kThemeStateActive); },
               [] { Rect r = R(40, 40, 140, 100); DrawThemeSecondaryGroup(&r, kThemeStateActive); }});
  // Steps 0 and 3 of the chasing arrows must render differently.
  p.push_back({"chasing arrows steps", [] { Rect r = R(40, 40, 56, 56); DrawThemeChasingArrows(&r, 0, kThemeStateActive, nullptr, 0); },
               [] { Rect r = R(40, 40, 56, 56); DrawThemeChasingArrows(&r, 3, kThemeStateActive, nullptr, 0); }});
  return p;
}

class ThemeStatesTest : public ThemeTest, public ::testing::WithParamInterface<ThemeLook> {};

TEST_P(ThemeStatesTest, DifferentStatesGiveDifferentPixels) {
  toolbox::controls::StThemeLook look(GetParam());
  // Pairs() is rebuilt for each look, and every pair is checked even after a failure, because
  // EXPECT_NE does not stop the loop.
  for (const Pair& pair : Pairs()) {
    const std::string a = Render(pair.a), b = Render(pair.b);
    EXPECT_NE(a, b) << pair.name;
  }
}

TEST_P(ThemeStatesTest, IndeterminateBarMovesWithItsPhase) {
  toolbox::controls::StThemeLook look(GetParam());
  // Phases 0 and 4 must differ, while phase 16 must match phase 0. Only kind, bounds, attributes
  // and phase are set before drawing.
  auto bar = [](UInt8 phase) {
    return [phase] {
      ThemeTrackDrawInfo t;
      t.kind = kThemeIndeterminateBar, t.bounds = R(20, 20, 200, 34);
      t.attributes = kThemeTrackHorizontal, t.trackInfo.progress.phase = phase;
      DrawThemeTrack(&t, nullptr, nullptr, 0);
    };
  };
  EXPECT_NE(Render(bar(0)), Render(bar(4)));
  EXPECT_EQ(Render(bar(0)), Render(bar(16)));  // one whole stripe later it looks the same
}

INSTANTIATE_TEST_SUITE_P(Looks, ThemeStatesTest, ::testing::Values(ThemeLook::kAqua, ThemeLook::kGray),
                         [](const auto& info) { return std::string(LookName(info.param)); });

using ThemePulseTest = ThemeTest;

// Not parameterized, so this runs in whatever look the fixture starts with. The pulse must repeat
// exactly at a frozen phase, differ at half a cycle, and return at 1.0 to the same pixels as 0.0.
TEST_F(ThemePulseTest, DefaultButtonPulsesWithThePhaseAndIsRepeatableWhenFrozen) {
  auto draw = Btn(kThemePushButton, kThemeStateActive, 0, kThemeAdornmentDefault);
  toolbox::controls::FreezeThemeAnimation(0.0);
  const std::string first = Render(draw);
  EXPECT_EQ(first, Render(draw));
  toolbox::controls::FreezeThemeAnimation(0.5);
  EXPECT_NE(first, Render(draw));
  toolbox::controls::FreezeThemeAnimation(1.0);  // a whole cycle later
  EXPECT_EQ(first, Render(draw));
}

// Both renders are taken before the variant changes; after switching to "Graphite", only the
// default button may change.
TEST_F(ThemePulseTest, GraphiteVariantChangesTheDefaultButtonButNotAPlainOne) {
  auto def = Btn(kThemePushButton, kThemeStateActive, 0, kThemeAdornmentDefault);
  auto plain = Btn(kThemePushButton, kThemeStateActive);
  const std::string blueDef = Render(def), bluePlain = Render(plain);
  toolbox::controls::SetThemeVariant("Graphite");
  EXPECT_NE(blueDef, Render(def));
  EXPECT_EQ(bluePlain, Render(plain));
}

}  // namespace
}  // namespace theme_test
