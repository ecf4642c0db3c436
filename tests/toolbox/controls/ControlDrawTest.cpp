// Drawing through the theme: every kind paints at its bounds and nothing outside them, its
// active, inactive, enabled and disabled states look different, the grayscale look differs
// from Aqua, and a window with one of every kind is written out to look at.
#include "tests/toolbox/controls/ControlTestSupport.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace controls_test {
namespace {

// Checks that each control kind paints only inside its own bounds. Every test first floods the
// window with a sentinel colour and then treats any pixel that no longer matches it as painted.
// One table of sample kinds drives three things: the bounds test, the state test (only for kinds
// whose states should differ) and a window holding one of every kind, saved to disk for a person
// to look at. MakeSample is the single place that maps a kind to its Create call, so adding a kind
// means adding an enum value, a table row and a case here. kSentinel must stay the colour Flood
// paints, and it is compared on its low 24 bits only.
constexpr UInt32 kSentinel = 0xFFFF00FF;

enum class K {
  kPush, kDefaultPush, kCheck, kRadio, kScroll, kSlider, kTriangle, kProgress, kIndeterminate,
  kArrows, kChasing, kTabs, kSeparator, kGroup, kSecondaryGroup, kCheckGroup, kPopupGroup,
  kWell, kPopupArrow, kPlacard, kClock, kUserPane, kEdit, kStatic, kPicture, kIcon, kHeader,
  kListHeader, kPopup, kBevel, kRound, kDisclosure
};

// One row per control kind: the label printed on failure, which constructor to call and the size
// of the bounds it gets.
struct Sample {
  const char* name;
  K kind;
  int width, height;
  // When false, the kind is left out of ControlStateDrawTest through WithStates.
  bool statesDiffer;  // active/inactive and enabled/disabled look different
};

const Sample kSamples[] = {
    {"push button", K::kPush, 90, 20, true},
    {"default push button", K::kDefaultPush, 90, 20, true},
    {"check box", K::kCheck, 120, 18, true},
    {"radio button", K::kRadio, 120, 18, true},
    {"scroll bar", K::kScroll, 160, 15, true},
    {"slider", K::kSlider, 160, 22, true},
    {"disclosure triangle", K::kTriangle, 120, 16, true},
    {"progress bar", K::kProgress, 160, 14, true},
    {"indeterminate progress bar", K::kIndeterminate, 160, 14, true},
    {"little arrows", K::kArrows, 13, 23, true},
    {"chasing arrows", K::kChasing, 16, 16, false},
    {"tabs", K::kTabs, 220, 90, true},
    {"separator", K::kSeparator, 160, 2, false},
    {"group box", K::kGroup, 180, 70, false},
    {"secondary group box", K::kSecondaryGroup, 180, 70, false},
    {"check box group box", K::kCheckGroup, 180, 70, true},
    {"popup group box", K::kPopupGroup, 180, 70, true},
    {"image well", K::kWell, 50, 50, false},
    {"popup arrow", K::kPopupArrow, 12, 12, false},
    {"placard", K::kPlacard, 90, 16, false},
    {"clock", K::kClock, 90, 22, true},
    {"user pane", K::kUserPane, 60, 30, false},
    {"edit text", K::kEdit, 150, 22, true},
    {"static text", K::kStatic, 150, 18, true},
    {"picture", K::kPicture, 40, 40, false},
    {"icon", K::kIcon, 32, 32, false},
    {"window header", K::kHeader, 200, 24, false},
    {"list view header", K::kListHeader, 200, 24, false},
    {"popup button", K::kPopup, 160, 20, true},
    {"bevel button", K::kBevel, 70, 40, true},
    {"round button", K::kRound, 21, 21, false},
    {"disclosure button", K::kDisclosure, 21, 21, false},
};

// Draw routine for the user pane sample: it frames the pane's own bounds in blue, so the pane
// paints something inside its bounds and nothing outside.
void PaneDraw(ControlRef c, ControlPartCode) {
  Rect r;
  GetControlBounds(c, &r);
  RGBColor blue{0, 0, 0xFFFF};
  RGBForeColor(&blue);
  FrameRect(&r);
}

// Creates the control for a kind at bounds r in window w and returns it, or nullptr if the Create
// call leaves it unset. No return status is checked here, so callers test the returned reference.
ControlRef MakeSample(WindowRef w, K kind, Rect r) {
  ControlRef c = nullptr;
  // The tab titles are static so their storage outlives this call, because the tab entries hold
  // pointers into them; the third tab is created disabled.
  static const auto one = P("Graphe"), two = P("Axes"), three = P("Couleurs");
  ControlTabEntry tabs[3] = {{nullptr, one.data(), true}, {nullptr, two.data(), true},
                             {nullptr, three.data(), false}};
  switch (kind) {
    case K::kPush: CreatePushButtonControl(w, &r, P("Annuler").data(), &c); break;
    case K::kDefaultPush: {
      CreatePushButtonControl(w, &r, P("OK").data(), &c);
      Boolean yes = true;
      // Sets the default flag after creation, so this kind differs from kPush only in that flag.
      SetControlData(c, 0, kControlPushButtonDefaultTag, sizeof yes, &yes);
      break;
    }
    case K::kCheck: CreateCheckBoxControl(w, &r, P("Axes visibles").data(), 1, true, &c); break;
    case K::kRadio: CreateRadioButtonControl(w, &r, P("Polaire").data(), 1, true, &c); break;
    case K::kScroll: CreateScrollBarControl(w, &r, 30, 0, 100, 20, true, nullptr, &c); break;
    case K::kSlider: CreateSliderControl(w, &r, 40, 0, 100, kControlSliderPointsDownOrRight, 5, true, nullptr, &c); break;
    case K::kTriangle: CreateDisclosureTriangleControl(w, &r, kControlDisclosureTrianglePointDefault, P("Détails").data(), 0, true, true, &c); break;
    case K::kProgress: CreateProgressBarControl(w, &r, 60, 0, 100, false, &c); break;
    // Same constructor as kProgress, but with the indeterminate flag set and a value of zero.
    case K::kIndeterminate: CreateProgressBarControl(w, &r, 0, 0, 100, true, &c); break;
    case K::kArrows: CreateLittleArrowsControl(w, &r, 5, 0, 10, 1, &c); break;
    case K::kChasing: CreateChasingArrowsControl(w, &r, &c); break;
    case K::kTabs: CreateTabsControl(w, &r, kControlTabSizeSmall, kControlTabDirectionNorth, 3, tabs, &c); break;
    case K::kSeparator: CreateSeparatorControl(w, &r, &c); break;
    case K::kGroup: CreateGroupBoxControl(w, &r, P("Domaine").data(), true, &c); break;
    case K::kSecondaryGroup: CreateGroupBoxControl(w, &r, P("Secondaire").data(), false, &c); break;
    case K::kCheckGroup: CreateCheckGroupBoxControl(w, &r, P("Grille").data(), 1, true, true, &c); break;
    case K::kPopupGroup: CreatePopupGroupBoxControl(w, &r, P("Vue").data(), true, 128, false, 0, 0, 0, &c); break;
    case K::kWell: CreateImageWellControl(w, &r, nullptr, &c); break;
    case K::kPopupArrow: CreatePopupArrowControl(w, &r, kControlPopupArrowOrientationSouth, kControlPopupArrowSizeNormal, &c); break;
    case K::kPlacard: CreatePlacardControl(w, &r, &c); break;
    case K::kClock: CreateClockControl(w, &r, kControlClockTypeHourMinute, 0, &c); break;
    case K::kUserPane: {
      CreateUserPaneControl(w, &r, 0, &c);
      // Installs PaneDraw as the draw routine through the data tag and then draws the pane once.
      ControlUserPaneDrawProcPtr proc = &PaneDraw;
      SetControlData(c, 0, kControlUserPaneDrawProcTag, sizeof proc, &proc);
      Draw1Control(c);
      break;
    }
    case K::kEdit: CreateEditTextControl(w, &r, P("sin(x)/x").data(), false, false, nullptr, &c); break;
    case K::kStatic: CreateStaticTextControl(w, &r, P("Expression :").data(), nullptr, &c); break;
    case K::kPicture: CreatePictureControl(w, &r, nullptr, true, &c); break;
    case K::kIcon: CreateIconControl(w, &r, nullptr, true, &c); break;
    case K::kHeader: CreateWindowHeaderControl(w, &r, false, &c); break;
    case K::kListHeader: CreateWindowHeaderControl(w, &r, true, &c); break;
    case K::kPopup: CreatePopupButtonControl(w, &r, P("Type :").data(), 128, false, 50, 0, 0, &c); break;
    case K::kBevel: CreateBevelButtonControl(w, &r, P("Zoom").data(), kControlBevelButtonNormalBevel, kControlBehaviorToggles, nullptr, 0, 0, 0, &c); break;
    case K::kRound: CreateRoundButtonControl(w, &r, kControlRoundButtonNormalSize, nullptr, &c); break;
    case K::kDisclosure: CreateDisclosureButtonControl(w, &r, 1, true, &c); break;
  }
  return c;
}

// Keeps only the table rows with statesDiffer set; this list parameterises ControlStateDrawTest.
std::vector<Sample> WithStates() {
  std::vector<Sample> out;
  for (const Sample& s : kSamples)
    if (s.statesDiffer) out.push_back(s);
  return out;
}

class ControlDrawTest : public ControlTest, public ::testing::WithParamInterface<Sample> {
 protected:
  // Paints the whole port in magenta, the colour kSentinel matches, then restores a black pen so
  // the controls' own drawing isn't tinted.
  void Flood() {
    Rect all;
    GetWindowPortBounds(window, &all);
    RGBColor magenta{0xFFFF, 0, 0xFFFF};
    RGBColor black{0, 0, 0};
    RGBForeColor(&magenta);
    PaintRect(&all);
    RGBForeColor(&black);
  }
  // Copies the pixels of r row by row with the top byte masked off, so two snapshots compare on
  // colour alone.
  std::vector<UInt32> Snapshot(const Rect& r) {
    std::vector<UInt32> out;
    const testsupport::PixelView v = Pixels();
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) out.push_back(testsupport::Pixel(v, x, y) & 0xFFFFFF);
    return out;
  }
  // Draws the control afresh over the sentinel colour.
  std::vector<UInt32> Render(ControlRef c, const Rect& area) {
    // Flooding first makes every render start from identical pixels, so differences between
    // renders come only from the control's state.
    Flood();
    Draw1Control(c);
    return Snapshot(area);
  }
};

TEST_P(ControlDrawTest, PaintsWithinItsBoundsOnly) {
  const Sample& s = GetParam();
  // Each control sits well inside the port, so pixels outside its bounds exist on every side to
  // check.
  const Rect r = R(200, 150, 200 + s.width, 150 + s.height);
  ControlRef c = MakeSample(window, s.kind, r);
  ASSERT_NE(c, nullptr) << s.name;
  Flood();
  Draw1Control(c);
  const testsupport::PixelView v = Pixels();
  // Framed text kinds paint their frame and focus ring just outside their bounds.
  const bool framed = s.kind == K::kEdit || s.kind == K::kClock;
  Rect allowed = r;
  // The 6-pixel margin around edit and clock controls is neither required to stay clean nor
  // counted as inside.
  if (framed) InsetRect(&allowed, -6, -6);
  Rect port;
  GetWindowPortBounds(window, &port);
  int outside = 0, inside = 0;
  for (int y = port.top; y < port.bottom; ++y) {
    for (int x = port.left; x < port.right; ++x) {
      const bool changed = (testsupport::Pixel(v, x, y) & 0xFFFFFF) != (kSentinel & 0xFFFFFF);
      const Point p = Pt(x, y);
      // Pixels inside r are counted toward inside; pixels in the margin ring between r and allowed
      // are ignored; everything else counts toward outside.
      if (PtInRect(p, &r)) inside += changed;
      else if (!PtInRect(p, &allowed)) outside += changed;
    }
  }
  EXPECT_EQ(outside, 0) << s.name;
  // Picture and icon samples are made with no content, so they are not required to paint anything.
  if (s.kind != K::kPicture && s.kind != K::kIcon) {
    EXPECT_GT(inside, 0) << s.name;
  }
}

class ControlStateDrawTest : public ControlDrawTest {};

TEST_P(ControlStateDrawTest, StatesLookDifferent) {
  const Sample& s = GetParam();
  // Uses the same placement as the bounds test, and the 6-pixel margin lets the snapshot include
  // frames and focus rings drawn just outside r.
  const Rect r = R(200, 150, 200 + s.width, 150 + s.height);
  ControlRef c = MakeSample(window, s.kind, r);
  Rect area = r;
  InsetRect(&area, -6, -6);
  const auto active = Render(c, area);
  // Each state change is undone before the next one, so each render differs from the active one in
  // a single state.
  DeactivateControl(c);
  const auto inactive = Render(c, area);
  ActivateControl(c);
  DisableControl(c);
  const auto disabled = Render(c, area);
  EnableControl(c);
  // A fourth render after re-enabling must match the first, which shows both that the states were
  // restored and that drawing is repeatable.
  EXPECT_EQ(Render(c, area), active) << s.name << ": drawing again gives the same pixels";
  EXPECT_NE(active, inactive) << s.name;
  EXPECT_NE(active, disabled) << s.name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ControlDrawTest, ::testing::ValuesIn(kSamples));
INSTANTIATE_TEST_SUITE_P(Kinds, ControlStateDrawTest, ::testing::ValuesIn(WithStates()));

TEST_F(ControlTest, GrayscaleLookDiffersFromAqua) {
  const Rect r = R(40, 40, 130, 60);
  ControlRef c = nullptr;
  CreatePushButtonControl(window, &r, P("OK").data(), &c);
  // Unlike Snapshot, this copies full pixels without masking the top byte.
  auto grab = [&] {
    std::vector<UInt32> out;
    const testsupport::PixelView v = Pixels();
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) out.push_back(testsupport::Pixel(v, x, y));
    return out;
  };
  Draw1Control(c);
  const auto aqua = grab();
  // The grayscale look is set on this one control only.
  toolbox::controls::SetControlGrayscaleLook(c, true);
  EXPECT_TRUE(toolbox::controls::IsControlGrayscaleLook(c));
  Draw1Control(c);
  EXPECT_NE(grab(), aqua);
  // The global theme look stays Aqua, so the per-control setting does not leak into it.
  EXPECT_EQ(toolbox::controls::CurrentThemeLook(), toolbox::controls::ThemeLook::kAqua);
}

TEST_F(ControlTest, EveryKindActiveAndInactiveForLooking) {
  // A separate large window holds both columns; the fixture's window is made current again at the
  // end.
  WindowRef big = Make(kDocumentWindowClass, kWindowNoAttributes, R(20, 40, 1000, 780));
  SetPortWindowPort(big);
  Rect all;
  GetWindowPortBounds(big, &all);
  EraseRect(&all);
  const int columnWidth = 480;
  for (int column = 0; column < 2; ++column) {
    // Each column is 480 wide, and a control wraps to a new row once its right edge would pass 20
    // short of the column's end. In column 0 the push buttons end at 100 and 204 and the check box
    // at 338, while the radio button would end at 472 past the limit of 470, so it starts a new
    // row at x 10, y 42 (10 + 20 + 12).
    int x = 10 + column * columnWidth, y = 10, rowHeight = 0;
    for (const Sample& s : kSamples) {
      if (x + s.width > 10 + column * columnWidth + columnWidth - 20) {
        x = 10 + column * columnWidth;
        y += rowHeight + 12;
        rowHeight = 0;
      }
      ControlRef c = MakeSample(big, s.kind, R(x, y, x + s.width, y + s.height));
      ASSERT_NE(c, nullptr) << s.name;
      // Focusing the edit control in the active column makes its focus ring part of the saved
      // picture.
      if (s.kind == K::kEdit && column == 0) SetKeyboardFocus(big, c, kControlEditTextPart);
      // Column 1 repeats every kind deactivated, so active and inactive looks lie side by side.
      if (column == 1) DeactivateControl(c);
      x += s.width + 14;
      rowHeight = std::max(rowHeight, s.height);
    }
  }
  DrawControls(big);
  const std::string path = testsupport::SaveForLooking(testsupport::ViewOf(GetWindowPort(big)),
                                                       "controls-every-kind");
  // The test only requires that the picture was written somewhere; the pixels are not checked.
  EXPECT_FALSE(path.empty());
  SetPortWindowPort(window);
}

}  // namespace
}  // namespace controls_test
