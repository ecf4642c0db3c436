// Renders a sheet of every theme element in its states, in both looks, and writes it as a PNG
// for looking at (theme-aqua.png, theme-gray.png in the test's folder). The checks are only
// that each look drew its sheet; the pictures are for the eye.
#include <cstring>
#include <string>

#include "tests/toolbox/controls/ThemeTestSupport.h"

namespace theme_test {
namespace {

// Fixture run once per look; the helpers below draw into whatever graphics world the test has set
// up, and together they build the labelled rows of the sheet.
class ThemeSheetTest : public ThemeTest, public ::testing::WithParamInterface<ThemeLook> {
 protected:
  // Draws a row or column caption with its baseline at (h, v). The fore color is set to black on
  // every call because ButtonLabel leaves a theme text color as the fore color after each labelled
  // button.
  void Label(int h, int v, const char* text) {
    RGBColor black{0, 0, 0};
    RGBForeColor(&black);
    UseThemeFont(kThemeSmallSystemFont, smSystemScript);
    MoveTo(SInt16(h), SInt16(v));
    DrawText(text, 0, SInt16(std::strlen(text)));
  }
  // Label callback handed to DrawThemeButton. Btn passes the caption's C string through the
  // RefCon, so data must hold a NUL-terminated string; the kind and the last two arguments are
  // ignored.
  static void ButtonLabel(const Rect* b, ThemeButtonKind, const ThemeButtonDrawInfo* info, RefCon data, SInt16,
                          Boolean) {
    const char* text = reinterpret_cast<const char*>(data);
    RGBColor c;
    // The push-button text color follows the draw state: inactive and pressed have their own
    // colors, and every other state, including the pressed-up and pressed-down variants, falls
    // back to the active color.
    GetThemeTextColor(info->state == kThemeStateInactive  ? kThemeTextColorPushButtonInactive
                      : info->state == kThemeStatePressed ? kThemeTextColorPushButtonPressed
                                                          : kThemeTextColorPushButtonActive,
                      32, true, &c);
    RGBForeColor(&c);
    // Buttons under 16 pixels tall get the small system font. For example, a 20-pixel push button
    // uses the system font, and so does a 17-pixel list header, since 17 is not under 16.
    const ThemeFontID font = b->bottom - b->top < 16 ? kThemeSmallSystemFont : kThemeSystemFont;
    SInt16 baseline = 0;
    Point size{0, 0};
    // Only size.v is used, to centre the text vertically; the baseline result is ignored.
    GetThemeTextDimensions(text, SInt32(std::strlen(text)), font, info->state, false, &size, &baseline);
    Rect box = *b;
    // The top moves down by half the spare height while the bottom stays at the button's bottom.
    // For example, on a 20-pixel button with text measured 12 high, top moves down by (20 - 12) /
    // 2 = 4.
    box.top = SInt16(b->top + (b->bottom - b->top - size.v) / 2);
    DrawThemeTextBox(text, SInt32(std::strlen(text)), font, info->state, false, &box, 1, nullptr);
  }
  // Takes an origin and a size rather than a rectangle. The label callback is attached only when
  // text is non-null, and the same pointer rides along as the RefCon.
  void Btn(int h, int v, int w, int hgt, ThemeButtonKind k, ThemeDrawState s, ThemeButtonValue val = 0,
           ThemeButtonAdornment a = 0, const char* text = nullptr) {
    const Rect r = R(h, v, h + w, v + hgt);
    ThemeButtonDrawInfo info{s, val, a};
    DrawThemeButton(&r, k, &info, nullptr, nullptr, text ? &ButtonLabel : nullptr, reinterpret_cast<RefCon>(text));
  }
  // Draws a scroll bar, slider, progress bar or indeterminate bar over the range 0..100. The thumb
  // flag is always added to the given attributes, and tick marks are drawn only when ticks is
  // nonzero.
  void TrackAt(Rect r, ThemeTrackKind k, ThemeTrackAttributes a, SInt32 value, ThemeTrackEnableState e,
               UInt8 press = 0, ThemeThumbDirection dir = kThemeThumbPlain, UInt32 ticks = 0) {
    ThemeTrackDrawInfo t;
    t.kind = k, t.bounds = r, t.min = 0, t.max = 100, t.value = value;
    t.attributes = a | kThemeTrackShowThumb, t.enableState = e;
    // Only the union member matching the kind is filled in: scroll bars get a view size of 25 out
    // of the 100 range, and sliders get the thumb direction. Every other kind lands in the
    // progress branch with phase 6, where press and dir are ignored.
    if (k == kThemeScrollBar) t.trackInfo.scrollbar.viewsize = 25, t.trackInfo.scrollbar.pressState = press;
    else if (k == kThemeSlider) t.trackInfo.slider.thumbDir = dir, t.trackInfo.slider.pressState = press;
    else t.trackInfo.progress.phase = 6;
    DrawThemeTrack(&t, nullptr, nullptr, 0);
    if (ticks) DrawThemeTrackTickMarks(&t, ticks, nullptr, 0);
  }
};

// Rows run down the sheet by advancing v by each row's height plus a gap. The three state columns
// start at h = 120, 230 and 340 (120 + i * 110), and extra variants sit to the right of h = 450.
TEST_P(ThemeSheetTest, RendersEveryElementInItsStates) {
  toolbox::controls::StThemeLook look(GetParam());
  MakeWorld(860, 640);
  // The whole world is erased with the dialog background first. Sections that need a white field
  // switch the brush to white for their own erases and then restore the dialog brush, so later
  // erases keep matching the backdrop.
  SetThemeBackground(kThemeBrushDialogBackgroundActive, 32, true);
  Rect all = R(0, 0, 860, 640);
  EraseRect(&all);
  const ThemeDrawState states[3] = {kThemeStateActive, kThemeStatePressed, kThemeStateInactive};
  const char* stateNames[3] = {"active", "pressed", "inactive"};
  for (int i = 0; i < 3; ++i) Label(120 + i * 110, 14, stateNames[i]);
  int v = 24;
  Label(8, v + 14, "push");
  for (int i = 0; i < 3; ++i) Btn(120 + i * 110, v, 90, 20, kThemePushButton, states[i], 0, 0, "Cancel");
  Label(450, v + 14, "default");
  Btn(510, v, 90, 20, kThemePushButton, kThemeStateActive, 0, kThemeAdornmentDefault, "OK");
  // The second OK button is drawn with the animation frozen at phase 0.5, and the phase is set to
  // 0 again before going on, so the two default buttons can show different points of the pulse.
  toolbox::controls::FreezeThemeAnimation(0.5);
  Btn(620, v, 90, 20, kThemePushButton, kThemeStateActive, 0, kThemeAdornmentDefault, "OK");
  toolbox::controls::FreezeThemeAnimation(0);
  Btn(730, v, 90, 20, kThemePushButton, kThemeStateActive, 0, kThemeAdornmentFocus, "Focus");
  v += 34;
  const ThemeButtonKind boxes[4] = {kThemeCheckBox, kThemeRadioButton, kThemeSmallCheckBox, kThemeSmallRadioButton};
  const char* boxNames[4] = {"check", "radio", "small check", "small radio"};
  // Each box kind gets one row with three cells per state column, for values 0, 1 and 2, spaced 30
  // pixels apart. For example, state column 1 with value 2 lands at h = 120 + 110 + 60 = 290.
  for (int k = 0; k < 4; ++k) {
    Label(8, v + 13, boxNames[k]);
    for (int i = 0; i < 3; ++i)
      for (ThemeButtonValue val = 0; val < 3; ++val) Btn(120 + i * 110 + val * 30, v, 24, 18, boxes[k], states[i], val);
    v += 24;
  }
  Label(8, v + 14, "popup");
  for (int i = 0; i < 3; ++i) Btn(120 + i * 110, v, 100, 20, kThemePopupButton, states[i], 0, 0, "Popup");
  // No text is given here, so the small popup is drawn without a label callback.
  Btn(460, v, 80, 17, kThemePopupButtonSmall, kThemeStateActive, 0, 0);
  v += 30;
  Label(8, v + 18, "bevel");
  for (int i = 0; i < 3; ++i) {
    Btn(120 + i * 110, v, 40, 28, kThemeBevelButton, states[i]);
    // The second bevel in each column adds the on value and a down-arrow adornment beside the
    // plain one.
    Btn(165 + i * 110, v, 40, 28, kThemeBevelButton, states[i], kThemeButtonOn, kThemeAdornmentArrowDownArrow);
  }
  Btn(460, v, 40, 28, kThemeRoundedBevelButton, kThemeStateActive);
  Btn(510, v, 60, 28, kThemeSmallBevelButton, kThemeStateActive, 0, kThemeAdornmentArrowDoubleArrow);
  Btn(580, v, 60, 28, kThemeLargeBevelButton, kThemeStateActive, kThemeButtonOn);
  v += 38;
  Label(8, v + 14, "triangles, arrows");
  for (int i = 0; i < 3; ++i) {
    for (ThemeButtonValue val = 0; val < 3; ++val) Btn(120 + i * 110 + val * 18, v + 4, 13, 13, kThemeDisclosureButton, states[i], val);
    // The pressed column draws the little arrows with kThemeStatePressedDown in place of plain
    // pressed; the other two columns pass their state through unchanged.
    Btn(178 + i * 110, v, 13, 23, kThemeIncDecButton, states[i] == kThemeStatePressed ? kThemeStatePressedDown : states[i]);
    Btn(196 + i * 110, v + 2, 14, 18, kThemeArrowButton, states[i]);
  }
  v += 32;
  Label(8, v + 16, "round, disclosure");
  for (int i = 0; i < 3; ++i) {
    Btn(120 + i * 110, v, 20, 20, kThemeRoundButton, states[i]);
    Btn(145 + i * 110, v, 25, 25, kThemeLargeRoundButton, states[i]);
    Btn(175 + i * 110, v, 21, 21, kThemeDisclosureRoundButton, states[i], kThemeDisclosureRight);
    Btn(200 + i * 110, v, 21, 21, kThemeDisclosureRoundButton, states[i], kThemeDisclosureDown);
  }
  v += 34;
  Label(8, v + 12, "list header");
  Btn(120, v, 100, 17, kThemeListHeaderButton, kThemeStateActive, 0, 0, "Name");
  Btn(220, v, 100, 17, kThemeListHeaderButton, kThemeStateActive, kThemeButtonOn, 0, "Date");
  Btn(320, v, 100, 17, kThemeListHeaderButton, kThemeStatePressed, 0, 0, "Size");
  Btn(420, v, 100, 17, kThemeListHeaderButton, kThemeStateInactive, kThemeButtonOn, kThemeAdornmentHeaderButtonSortUp, "Kind");
  {
    // The combo button is one pixel taller than the field above and below (v - 1 to v + 20 against
    // v to v + 19), and Btn below uses only its top-left corner with the same 20 by 21 size.
    const Rect edit = R(560, v, 680, v + 19), combo = R(680, v - 1, 700, v + 20);
    Rect white = edit;
    SetThemeBackground(kThemeBrushWhite, 32, true);
    EraseRect(&white);
    DrawThemeEditTextFrame(&edit, kThemeStateActive);
    Btn(combo.left, combo.top, 20, 21, kThemeComboBox, kThemeStateActive);
    SetThemeBackground(kThemeBrushDialogBackgroundActive, 32, true);
  }
  v += 30;
  Label(8, v + 14, "scroll bars");
  for (int i = 0; i < 3; ++i) {
    const ThemeTrackEnableState e = i == 2 ? kThemeTrackInactive : kThemeTrackActive;
    // Horizontal scroll bars at value 30: the middle column presses the thumb and the third column
    // is inactive.
    TrackAt(R(120 + i * 110, v, 220 + i * 110, v + 15), kThemeScrollBar, kThemeTrackHorizontal, 30, e,
            i == 1 ? kThemeThumbPressed : 0);
  }
  // Attributes 0 leaves out the horizontal flag, so these two bars at the right edge are vertical.
  // One shows a pressed arrow, and the other shows the nothing-to-scroll state at value 0.
  TrackAt(R(805, 60, 820, 250), kThemeScrollBar, 0, 60, kThemeTrackActive, kThemeRightOutsideArrowPressed);
  TrackAt(R(830, 60, 845, 250), kThemeScrollBar, 0, 0, kThemeTrackNothingToScroll);
  v += 26;
  Label(8, v + 14, "sliders");
  for (int i = 0; i < 3; ++i) {
    const ThemeTrackEnableState e = i == 2 ? kThemeTrackInactive : kThemeTrackActive;
    // The state sliders have downward thumbs and 5 tick marks; the middle one has its thumb
    // pressed.
    TrackAt(R(120 + i * 110, v, 220 + i * 110, v + 24), kThemeSlider, kThemeTrackHorizontal, 40, e,
            i == 1 ? kThemeThumbPressed : 0, kThemeThumbDownward, 5);
  }
  TrackAt(R(460, v, 560, v + 20), kThemeSlider, kThemeTrackHorizontal, 70, kThemeTrackActive);
  TrackAt(R(580, v - 4, 680, v + 20), kThemeSlider, kThemeTrackHorizontal, 20, kThemeTrackActive, 0, kThemeThumbUpward, 9);
  // A vertical slider 24 wide that extends 20 pixels above the row and 40 below it.
  TrackAt(R(700, v - 20, 724, v + 60), kThemeSlider, 0, 30, kThemeTrackActive, 0, kThemeThumbDownward, 4);
  v += 34;
  Label(8, v + 11, "progress");
  for (int i = 0; i < 3; ++i) {
    const ThemeTrackEnableState e = i == 2 ? kThemeTrackInactive : kThemeTrackActive;
    TrackAt(R(120 + i * 110, v, 220 + i * 110, v + 14), kThemeProgressBar, kThemeTrackHorizontal, 65, e);
  }
  TrackAt(R(460, v, 560, v + 14), kThemeIndeterminateBar, kThemeTrackHorizontal, 0, kThemeTrackActive);
  TrackAt(R(580, v, 680, v + 14), kThemeIndeterminateBar, kThemeTrackHorizontal, 0, kThemeTrackInactive);
  // Chasing arrows at steps 0, 4 and 8, in 16 by 16 boxes placed 20 pixels apart.
  for (UInt32 i = 0; i < 3; ++i) {
    const Rect r = R(740 + i * 20, v - 1, 756 + i * 20, v + 15);
    DrawThemeChasingArrows(&r, i * 4, kThemeStateActive, nullptr, 0);
  }
  v += 26;
  Label(8, v + 14, "tabs");
  {
    // The pane starts 11 pixels below the row, so the 22-pixel-tall tabs drawn afterwards overlap
    // its top edge.
    const Rect pane = R(120, v + 11, 440, v + 90);
    DrawThemeTabPane(&pane, kThemeStateActive);
    const ThemeTabStyle styles[] = {kThemeTabNonFront, kThemeTabFront, kThemeTabNonFrontPressed, kThemeTabNonFrontInactive};
    for (int i = 0; i < 4; ++i) {
      const Rect t = R(150 + i * 70, v, 220 + i * 70, v + 22);
      DrawThemeTab(&t, styles[i], kThemeTabNorth, nullptr, 0);
    }
    const Rect small1 = R(460, v + 2, 520, v + 20), small2 = R(520, v + 2, 580, v + 20);
    DrawThemeTab(&small1, kThemeTabFrontInactive, kThemeTabNorth, nullptr, 0);
    DrawThemeTab(&small2, kThemeTabNonFrontUnavailable, kThemeTabNorth, nullptr, 0);
  }
  // The advance of 100 clears the pane, which reaches down to v + 90.
  v += 100;
  Label(8, v + 14, "groups, frames");
  {
    const Rect g1 = R(120, v, 220, v + 60), g2 = R(230, v, 330, v + 60);
    DrawThemePrimaryGroup(&g1, kThemeStateActive);
    DrawThemeSecondaryGroup(&g2, kThemeStateActive);
    const Rect sep = R(340, v + 10, 420, v + 12), vsep = R(430, v, 432, v + 60);
    DrawThemeSeparator(&sep, kThemeStateActive);
    DrawThemeSeparator(&vsep, kThemeStateActive);
    // The two edit fields and the list box are erased white before their frames are drawn, and
    // only the first field also gets a focus ring.
    SetThemeBackground(kThemeBrushWhite, 32, true);
    const Rect e1 = R(445, v + 4, 565, v + 22), e2 = R(445, v + 34, 565, v + 52), lb = R(580, v + 4, 660, v + 56);
    EraseRect(&e1), EraseRect(&e2), EraseRect(&lb);
    DrawThemeEditTextFrame(&e1, kThemeStateActive);
    DrawThemeFocusRect(&e1, true);
    DrawThemeEditTextFrame(&e2, kThemeStateInactive);
    DrawThemeListBoxFrame(&lb, kThemeStateActive);
    SetThemeBackground(kThemeBrushDialogBackgroundActive, 32, true);
    const Rect well = R(680, v, 740, v + 60);
    DrawThemeGenericWell(&well, kThemeStateActive, true);
    // The rounded region is erased white and then given a focus ring that follows its shape; it is
    // disposed only after the dialog brush has been restored.
    RgnHandle rgn = NewRgn();
    toolbox::quickdraw::RoundRectRgn(rgn, R(760, v + 6, 840, v + 30), 22, 22);
    SetThemeBackground(kThemeBrushWhite, 32, true);
    EraseRgn(rgn);
    DrawThemeFocusRegion(rgn, true);
    SetThemeBackground(kThemeBrushDialogBackgroundActive, 32, true);
    DisposeRgn(rgn);
  }
  v += 72;
  Label(8, v + 14, "headers, placard");
  {
    const Rect h1 = R(120, v, 320, v + 22), h2 = R(330, v, 530, v + 17), pl = R(540, v, 620, v + 16);
    DrawThemeWindowHeader(&h1, kThemeStateActive);
    DrawThemeWindowListViewHeader(&h2, kThemeStateActive);
    DrawThemePlacard(&pl, kThemeStateActive);
    for (int i = 0; i < 4; ++i) {
      const Rect a = R(640 + i * 16, v + 2, 652 + i * 16, v + 14);
      // The four arrow orientations come from casting 0..3.
      DrawThemePopupArrow(&a, ThemeArrowOrientation(i), kThemeArrow7pt, kThemeStateActive, nullptr, 0);
    }
    Point origin;
    origin.h = 780, origin.v = SInt16(v + 20);
    DrawThemeStandaloneGrowBox(origin, kThemeGrowRight | kThemeGrowDown, false, kThemeStateActive);
  }
  // The PNG is named theme- followed by the look's name. The only check is that a non-empty path
  // comes back.
  const std::string name = std::string("theme-") + LookName(GetParam());
  const std::string path = testsupport::SaveForLooking(View(), name);
  EXPECT_FALSE(path.empty());
}

INSTANTIATE_TEST_SUITE_P(Looks, ThemeSheetTest, ::testing::Values(ThemeLook::kAqua, ThemeLook::kGray),
                         [](const auto& info) { return std::string(LookName(info.param)); });

}  // namespace
}  // namespace theme_test
