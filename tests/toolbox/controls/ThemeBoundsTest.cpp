// Every element stays inside its rectangle plus the outset its callers rely on, in both looks
// and in each state, and draws something there.
#include <functional>
#include <string>
#include <vector>

#include "tests/toolbox/controls/ThemeTestSupport.h"

namespace theme_test {
namespace {

// One element to check. The name labels failures, draw paints it into rect, and outset widens the
// allowed area.
struct BoundsCase {
  std::string name;
  Rect rect;
  int outset;  // how far outside rect the element may paint
  std::function<void(const Rect&)> draw;
};

// Fields in ThemeButtonDrawInfo order: state, value, adornment; by default the button is off with
// no adornment.
ThemeButtonDrawInfo Info(ThemeDrawState s, ThemeButtonValue v = kThemeButtonOff,
                         ThemeButtonAdornment a = kThemeAdornmentNone) {
  return ThemeButtonDrawInfo{s, v, a};
}

// Captures kind and info by value so the closure can outlive this call. It passes no title, erase
// or label procedure.
std::function<void(const Rect&)> Button(ThemeButtonKind kind, ThemeButtonDrawInfo info) {
  return [kind, info](const Rect& r) { DrawThemeButton(&r, kind, &info, nullptr, nullptr, nullptr, 0); };
}

// Builds a track on a fixed 0 to 100 range at the given value, always with its thumb shown.
std::function<void(const Rect&)> Track(ThemeTrackKind kind, ThemeTrackAttributes attrs, SInt32 value,
                                       ThemeTrackEnableState enable = kThemeTrackActive,
                                       ThemeThumbDirection dir = kThemeThumbPlain) {
  return [=](const Rect& r) {
    ThemeTrackDrawInfo t;
    // The comma operator chains the assignments within a single statement.
    t.kind = kind, t.bounds = r, t.min = 0, t.max = 100, t.value = value;
    t.attributes = attrs | kThemeTrackShowThumb, t.enableState = enable;
    // Sets only the trackInfo member that matches the kind: thumb direction for sliders, a view
    // size of 20 for scroll bars, and phase 5 for everything else, including the indeterminate
    // bar.
    if (kind == kThemeSlider) t.trackInfo.slider.thumbDir = dir;
    else if (kind == kThemeScrollBar) t.trackInfo.scrollbar.viewsize = 20;
    else t.trackInfo.progress.phase = 5;
    DrawThemeTrack(&t, nullptr, nullptr, 0);
    // Tick marks are drawn only for sliders, 5 of them, and must fit the same bounds.
    if (kind == kThemeSlider) DrawThemeTrackTickMarks(&t, 5, nullptr, 0);
  };
}

// Each draw state adds 42 cases: 3 push buttons, 5 kinds in 3 values each, 11 other buttons and 13
// frames and panes. Tabs, tracks and the focus ring come once per tab style or track state.
std::vector<BoundsCase> Cases() {
  const ThemeDrawState states[] = {kThemeStateActive, kThemeStateInactive, kThemeStatePressed};
  std::vector<BoundsCase> cases;
  for (ThemeDrawState s : states) {
    // Names end in the state's numeric value, with "v" and the button value added where a value
    // varies, which keeps "header" buttons apart from "header" window headers.
    const std::string st = std::to_string(s);
    cases.push_back({"push" + st, R(100, 100, 180, 120), 0, Button(kThemePushButton, Info(s))});
    // The default ring may reach 4 pixels beyond rect and the focus ring 3; plain buttons get no
    // outset.
    cases.push_back({"pushDefault" + st, R(100, 100, 180, 120), 4, Button(kThemePushButton, Info(s, 0, kThemeAdornmentDefault))});
    cases.push_back({"pushFocus" + st, R(100, 100, 180, 120), 3, Button(kThemePushButton, Info(s, 0, kThemeAdornmentFocus))});
    for (ThemeButtonValue v : {kThemeButtonOff, kThemeButtonOn, kThemeButtonMixed}) {
      const std::string sv = st + "v" + std::to_string(v);
      cases.push_back({"check" + sv, R(100, 100, 180, 118), 0, Button(kThemeCheckBox, Info(s, v))});
      cases.push_back({"smallCheck" + sv, R(100, 100, 180, 114), 0, Button(kThemeSmallCheckBox, Info(s, v))});
      cases.push_back({"radio" + sv, R(100, 100, 180, 118), 0, Button(kThemeRadioButton, Info(s, v))});
      cases.push_back({"bevel" + sv, R(100, 100, 150, 130), 0, Button(kThemeBevelButton, Info(s, v))});
      cases.push_back({"header" + sv, R(100, 100, 180, 117), 0, Button(kThemeListHeaderButton, Info(s, v))});
    }
    cases.push_back({"popup" + st, R(100, 100, 220, 120), 0, Button(kThemePopupButton, Info(s))});
    cases.push_back({"roundedBevel" + st, R(100, 100, 150, 130), 0,
                     Button(kThemeRoundedBevelButton, Info(s, 0, kThemeAdornmentArrowDownArrow))});
    // For disclosure triangles, the direction goes in the value field.
    cases.push_back({"triangleRight" + st, R(100, 100, 113, 113), 0, Button(kThemeDisclosureButton, Info(s, kThemeDisclosureRight))});
    cases.push_back({"triangleDown" + st, R(100, 100, 113, 113), 0, Button(kThemeDisclosureButton, Info(s, kThemeDisclosureDown))});
    cases.push_back({"triangleLeft" + st, R(100, 100, 113, 113), 0, Button(kThemeDisclosureButton, Info(s, kThemeDisclosureLeft))});
    cases.push_back({"littleArrows" + st, R(100, 100, 113, 123), 0, Button(kThemeIncDecButton, Info(s))});
    cases.push_back({"round" + st, R(100, 100, 120, 120), 0, Button(kThemeRoundButton, Info(s))});
    cases.push_back({"largeRound" + st, R(100, 100, 125, 125), 0, Button(kThemeLargeRoundButton, Info(s))});
    cases.push_back({"disclosureRound" + st, R(100, 100, 121, 121), 0, Button(kThemeDisclosureRoundButton, Info(s))});
    cases.push_back({"arrow" + st, R(100, 100, 114, 118), 0, Button(kThemeArrowButton, Info(s))});
    cases.push_back({"combo" + st, R(100, 100, 120, 121), 0, Button(kThemeComboBox, Info(s))});
    // Edit-text and list-box frames may paint 1 pixel outside their rect.
    cases.push_back({"editFrame" + st, R(100, 100, 200, 122), 1, [s](const Rect& r) { DrawThemeEditTextFrame(&r, s); }});
    cases.push_back({"listBox" + st, R(100, 100, 200, 160), 1, [s](const Rect& r) { DrawThemeListBoxFrame(&r, s); }});
    cases.push_back({"primary" + st, R(100, 100, 200, 160), 0, [s](const Rect& r) { DrawThemePrimaryGroup(&r, s); }});
    cases.push_back({"secondary" + st, R(100, 100, 200, 160), 0, [s](const Rect& r) { DrawThemeSecondaryGroup(&r, s); }});
    cases.push_back({"separatorH" + st, R(100, 100, 200, 102), 0, [s](const Rect& r) { DrawThemeSeparator(&r, s); }});
    cases.push_back({"separatorV" + st, R(100, 100, 102, 200), 0, [s](const Rect& r) { DrawThemeSeparator(&r, s); }});
    cases.push_back({"header" + st, R(100, 100, 220, 122), 0, [s](const Rect& r) { DrawThemeWindowHeader(&r, s); }});
    cases.push_back({"listHeader" + st, R(100, 100, 220, 117), 0, [s](const Rect& r) { DrawThemeWindowListViewHeader(&r, s); }});
    cases.push_back({"placard" + st, R(100, 100, 160, 116), 0, [s](const Rect& r) { DrawThemePlacard(&r, s); }});
    cases.push_back({"well" + st, R(100, 100, 150, 150), 0, [s](const Rect& r) { DrawThemeGenericWell(&r, s, true); }});
    cases.push_back({"tabPane" + st, R(100, 100, 220, 180), 0, [s](const Rect& r) { DrawThemeTabPane(&r, s); }});
    cases.push_back({"chasing" + st, R(100, 100, 116, 116), 0, [s](const Rect& r) { DrawThemeChasingArrows(&r, 3, s, nullptr, 0); }});
    cases.push_back({"popupArrow" + st, R(100, 100, 112, 112), 0,
                     [s](const Rect& r) { DrawThemePopupArrow(&r, kThemeArrowDown, kThemeArrow9pt, s, nullptr, 0); }});
  }
  // Steps through the styles by incrementing, so it covers every integer from kThemeTabNonFront to
  // kThemeTabFrontUnavailable.
  for (ThemeTabStyle style = kThemeTabNonFront; style <= kThemeTabFrontUnavailable; ++style)
    cases.push_back({"tab" + std::to_string(style), R(100, 100, 170, 122), 0,
                     [style](const Rect& r) { DrawThemeTab(&r, style, kThemeTabNorth, nullptr, 0); }});
  for (ThemeTrackEnableState e : {kThemeTrackActive, kThemeTrackInactive, kThemeTrackDisabled}) {
    const std::string se = std::to_string(e);
    for (SInt32 v : {0, 50, 100}) {
      const std::string sv = se + "v" + std::to_string(v);
      // No kThemeTrackHorizontal attribute means vertical, hence the narrow, tall rect.
      cases.push_back({"vscroll" + sv, R(100, 20, 115, 220), 0, Track(kThemeScrollBar, 0, v, e)});
      cases.push_back({"hscroll" + sv, R(20, 100, 300, 115), 0, Track(kThemeScrollBar, kThemeTrackHorizontal, v, e)});
      cases.push_back({"hsliderDown" + sv, R(20, 100, 300, 124), 0,
                       Track(kThemeSlider, kThemeTrackHorizontal, v, e, kThemeThumbDownward)});
      cases.push_back({"hsliderUp" + sv, R(20, 100, 300, 124), 0,
                       Track(kThemeSlider, kThemeTrackHorizontal, v, e, kThemeThumbUpward)});
      cases.push_back({"vsliderRound" + sv, R(100, 20, 118, 220), 0, Track(kThemeSlider, 0, v, e)});
      cases.push_back({"progress" + sv, R(20, 100, 300, 114), 0, Track(kThemeProgressBar, kThemeTrackHorizontal, v, e)});
    }
    cases.push_back({"indeterminate" + se, R(20, 100, 300, 114), 0, Track(kThemeIndeterminateBar, kThemeTrackHorizontal, 0, e)});
  }
  cases.push_back({"focusRect", R(100, 100, 200, 122), 3, [](const Rect& r) { DrawThemeFocusRect(&r, true); }});
  return cases;
}

// INSTANTIATE_TEST_SUITE_P runs each test once per look, with the look as the parameter.
class ThemeBoundsTest : public ThemeTest, public ::testing::WithParamInterface<ThemeLook> {};

TEST_P(ThemeBoundsTest, EachElementDrawsInsideItsBoundsAndOutset) {
  // Holds the look for the scope of the test.
  toolbox::controls::StThemeLook look(GetParam());
  for (const BoundsCase& c : Cases()) {
    // Clears before each case so Changed reflects only that case's painting. A result whose left
    // is not less than its right fails as "drew nothing".
    Clear();
    c.draw(c.rect);
    const Rect changed = Changed();
    EXPECT_LT(changed.left, changed.right) << c.name << " drew nothing";
    // The changed area must lie inside rect grown by outset, so the default button, for example,
    // may reach 96,96 to 184,124.
    EXPECT_TRUE(Within(changed, Outset(c.rect, c.outset)))
        << c.name << ": painted " << changed.left << "," << changed.top << "-" << changed.right << ","
        << changed.bottom;
  }
}

// The clip covers only the left half of the button, yet both the default ring and the focus ring
// would reach outside the rect; every change must stay inside the clip.
TEST_P(ThemeBoundsTest, ClipRegionOfThePortIsObeyed) {
  toolbox::controls::StThemeLook look(GetParam());
  Clear();
  const Rect clip = R(100, 100, 140, 120);
  ClipRect(&clip);
  const Rect r = R(100, 100, 180, 120);
  ThemeButtonDrawInfo info{kThemeStateActive, kThemeButtonOff, kThemeAdornmentDefault};
  DrawThemeButton(&r, kThemePushButton, &info, nullptr, nullptr, nullptr, 0);
  DrawThemeFocusRect(&r, true);
  EXPECT_TRUE(Within(Changed(), clip));
}

// In a 1-bit world, a default, focused button and a progress bar must leave only pure black or
// white pixels, and at least one black pixel.
TEST_P(ThemeBoundsTest, OneBitWorldStaysBlackAndWhite) {
  toolbox::controls::StThemeLook look(GetParam());
  GWorldPtr mono = nullptr;
  const Rect b = R(0, 0, 120, 60);
  ASSERT_EQ(noErr, NewGWorld(&mono, 1, &b, nullptr, nullptr, 0));
  // Draws into mono, then switches back to world_ before disposing of it.
  SetGWorld(mono, nullptr);
  const Rect r = R(10, 10, 100, 30);
  ThemeButtonDrawInfo info{kThemeStateActive, kThemeButtonOff, kThemeAdornmentDefault | kThemeAdornmentFocus};
  DrawThemeButton(&r, kThemePushButton, &info, nullptr, nullptr, nullptr, 0);
  const Rect bar = R(10, 40, 110, 54);
  ThemeTrackDrawInfo t;
  t.kind = kThemeProgressBar, t.bounds = bar, t.max = 10, t.value = 6, t.attributes = kThemeTrackHorizontal;
  DrawThemeTrack(&t, nullptr, nullptr, 0);
  const testsupport::PixelView v = testsupport::ViewOf(mono);
  int black = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 120; ++x) {
      const std::uint32_t p = testsupport::Pixel(v, x, y) & 0xFFFFFF;
      // ASSERT stops at the first grey pixel and reports its coordinates.
      ASSERT_TRUE(p == 0 || p == 0xFFFFFF) << x << "," << y;
      black += p == 0;
    }
  EXPECT_GT(black, 0);
  SetGWorld(world_, nullptr);
  DisposeGWorld(mono);
}

// Counts erase and label calls and keeps the last rect passed to each.
struct Calls {
  int erase = 0, label = 0;
  Rect erased, labelled;
};
// The RefCon carries the Calls record passed to DrawThemeButton.
void EraseProc(const Rect* b, RefCon data, SInt16, Boolean) {
  auto* c = reinterpret_cast<Calls*>(data);
  ++c->erase, c->erased = *b;
}
void LabelProc(const Rect* b, ThemeButtonKind, const ThemeButtonDrawInfo*, RefCon data, SInt16, Boolean) {
  auto* c = reinterpret_cast<Calls*>(data);
  ++c->label, c->labelled = *b;
}

// For 4 kinds and 3 adornments, the erase and label procedures must each be called once, with
// exactly the background and content bounds. Content must lie within the background, and all
// painting must stay inside the background.
TEST_P(ThemeBoundsTest, EraseGetsTheBackgroundBoundsAndTheLabelTheContentBounds) {
  toolbox::controls::StThemeLook look(GetParam());
  const Rect r = R(100, 100, 180, 120);
  for (ThemeButtonKind kind : {kThemePushButton, kThemeCheckBox, kThemePopupButton, kThemeBevelButton}) {
    for (ThemeButtonAdornment a : {kThemeAdornmentNone, kThemeAdornmentDefault, kThemeAdornmentFocus}) {
      ThemeButtonDrawInfo info{kThemeStateActive, kThemeButtonOff, a};
      Calls calls;
      Rect bg, content;
      GetThemeButtonBackgroundBounds(&r, kind, &info, &bg);
      GetThemeButtonContentBounds(&r, kind, &info, &content);
      Clear();
      ASSERT_EQ(noErr, DrawThemeButton(&r, kind, &info, nullptr, &EraseProc, &LabelProc, reinterpret_cast<RefCon>(&calls)));
      EXPECT_EQ(1, calls.erase);
      EXPECT_EQ(1, calls.label);
      EXPECT_TRUE(calls.erased == bg) << kind;
      EXPECT_TRUE(calls.labelled == content) << kind;
      EXPECT_TRUE(Within(content, bg)) << kind;
      EXPECT_TRUE(Within(Changed(), bg)) << kind << " adornment " << a;
    }
  }
  // Null bounds must return paramErr.
  EXPECT_EQ(paramErr, DrawThemeButton(nullptr, kThemePushButton, nullptr, nullptr, nullptr, nullptr, 0));
}

// LookName gives each instantiation a readable suffix naming its look.
INSTANTIATE_TEST_SUITE_P(Looks, ThemeBoundsTest, ::testing::Values(ThemeLook::kAqua, ThemeLook::kGray),
                         [](const auto& info) { return std::string(LookName(info.param)); });

}  // namespace
}  // namespace theme_test
