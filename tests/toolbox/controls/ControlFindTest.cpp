// FindControl and TestControl: the part code of each kind at a point, inactive and hidden
// controls, and the deepest embedded control first.
#include "tests/toolbox/controls/ControlTestSupport.h"

namespace controls_test {
namespace {

using Maker = ControlRef (*)(WindowRef, const Rect&);

// Each maker builds one control kind at the given bounds and hands back the ControlRef the Create
// call wrote; the status that call returns is dropped, so the tests judge creation only through
// the control they get.
ControlRef Push(WindowRef w, const Rect& r) { ControlRef c; CreatePushButtonControl(w, &r, P("OK").data(), &c); return c; }
ControlRef Check(WindowRef w, const Rect& r) { ControlRef c; CreateCheckBoxControl(w, &r, P("C").data(), 0, true, &c); return c; }
ControlRef Radio(WindowRef w, const Rect& r) { ControlRef c; CreateRadioButtonControl(w, &r, P("R").data(), 0, true, &c); return c; }
// The bar holds value 50 of 0..100 with a view size of 10 and no live tracking. The find cases
// place its thumb 84 pixels down the 200-pixel bar, with the page-up track above it.
ControlRef VScroll(WindowRef w, const Rect& r) { ControlRef c; CreateScrollBarControl(w, &r, 50, 0, 100, 10, false, nullptr, &c); return c; }
// Value 0 puts the thumb at the left end of the track, so the "past the thumb" probe at 150 pixels
// in lands on the page-down track.
ControlRef HSlider(WindowRef w, const Rect& r) { ControlRef c; CreateSliderControl(w, &r, 0, 0, 100, kControlSliderDoesNotPoint, 0, false, nullptr, &c); return c; }
// The arrows start at 5 in the range 0..10 and step by 1; only their hit areas matter here.
ControlRef Arrows(WindowRef w, const Rect& r) { ControlRef c; CreateLittleArrowsControl(w, &r, 5, 0, 10, 1, &c); return c; }
ControlRef Triangle(WindowRef w, const Rect& r) { ControlRef c; CreateDisclosureTriangleControl(w, &r, kControlDisclosureTrianglePointDefault, P("More").data(), 0, true, true, &c); return c; }
ControlRef Popup(WindowRef w, const Rect& r) { ControlRef c; CreatePopupButtonControl(w, &r, nullptr, 128, false, 0, 0, 0, &c); return c; }
ControlRef Static(WindowRef w, const Rect& r) { ControlRef c; CreateStaticTextControl(w, &r, P("Label").data(), nullptr, &c); return c; }
ControlRef Edit(WindowRef w, const Rect& r) { ControlRef c; CreateEditTextControl(w, &r, P("").data(), false, false, nullptr, &c); return c; }
ControlRef Group(WindowRef w, const Rect& r) { ControlRef c; CreateGroupBoxControl(w, &r, P("G").data(), true, &c); return c; }
ControlRef CheckGroup(WindowRef w, const Rect& r) { ControlRef c; CreateCheckGroupBoxControl(w, &r, P("G").data(), 0, true, true, &c); return c; }
ControlRef Well(WindowRef w, const Rect& r) { ControlRef c; CreateImageWellControl(w, &r, nullptr, &c); return c; }
ControlRef Progress(WindowRef w, const Rect& r) { ControlRef c; CreateProgressBarControl(w, &r, 3, 0, 10, false, &c); return c; }
ControlRef Separator(WindowRef w, const Rect& r) { ControlRef c; CreateSeparatorControl(w, &r, &c); return c; }
ControlRef Round(WindowRef w, const Rect& r) { ControlRef c; CreateRoundButtonControl(w, &r, kControlRoundButtonNormalSize, nullptr, &c); return c; }
ControlRef Disclosure(WindowRef w, const Rect& r) { ControlRef c; CreateDisclosureButtonControl(w, &r, 0, true, &c); return c; }
ControlRef Picture(WindowRef w, const Rect& r) { ControlRef c; CreatePictureControl(w, &r, nullptr, true, &c); return c; }
ControlRef Bevel(WindowRef w, const Rect& r) {
  ControlRef c;
  CreateBevelButtonControl(w, &r, P("B").data(), kControlBevelButtonNormalBevel, kControlBehaviorPushbutton, nullptr, 0, 0, 0, &c);
  return c;
}
ControlRef Tabs(WindowRef w, const Rect& r) {
  // These are static because each tab entry keeps only a pointer into the Str255 that data()
  // returns, and those bytes must outlive the CreateTabsControl call.
  static const auto a = P("Alpha"), b = P("Beta");
  // Each entry has no icon, one of the two titles and is enabled, so both tabs answer to hits.
  ControlTabEntry tabs[2] = {{nullptr, a.data(), true}, {nullptr, b.data(), true}};
  ControlRef c;
  CreateTabsControl(w, &r, kControlTabSizeLarge, kControlTabDirectionNorth, 2, tabs, &c);
  return c;
}

// One probe per case: the point is the bounds' top left plus (dh, dv). For example, the push
// button R(20, 20, 120, 40) with 50, 10 is probed at h 70, v 30.
struct FindCase {
  const char* name;
  Maker make;
  Rect bounds;
  int dh, dv;  // from the bounds' top left
  // This is the part expected from both FindControl and TestControl; kControlNoPart means the
  // point must hit nothing on this control.
  ControlPartCode want;
};

class ControlFindTest : public ControlTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(ControlFindTest, FindControlAnswersThePartUnderThePoint) {
  const FindCase& k = GetParam();
  ControlRef c = k.make(window, k.bounds);
  ASSERT_NE(c, nullptr);
  // Pt takes h first and stores the Point as {v, h}, the same order the Rect's left and top are
  // added in.
  const Point p = Pt(k.bounds.left + k.dh, k.bounds.top + k.dv);
  ControlRef found = nullptr;
  EXPECT_EQ(FindControl(p, window, &found), k.want) << k.name;
  // With no part expected, the control FindControl names goes unchecked, because it may still name
  // the control under the point, as the inactive case below shows.
  if (k.want != kControlNoPart) {
    EXPECT_EQ(found, c) << k.name;
  }
  // Asking the control directly must give the same answer as the window-wide search.
  EXPECT_EQ(TestControl(c, p), k.want) << k.name;
}

// The scroll bar R(20, 20, 36, 220) is 16 wide and 200 tall. dv 175 and 196 fall in the two arrows
// at its bottom, dv 3 in the track and 84 on the thumb. The 21-pixel round button hits at its
// centre (10, 10) but not at its corner (0, 0).
INSTANTIATE_TEST_SUITE_P(
    Kinds, ControlFindTest,
    ::testing::Values(
        FindCase{"push button", Push, R(20, 20, 120, 40), 50, 10, kControlButtonPart},
        FindCase{"outside the push button", Push, R(20, 20, 120, 40), 150, 10, kControlNoPart},
        FindCase{"check box", Check, R(20, 20, 120, 38), 60, 9, kControlCheckBoxPart},
        FindCase{"radio button", Radio, R(20, 20, 120, 38), 5, 9, kControlRadioButtonPart},
        // Both arrows sit at the bottom end of the bar, the decreasing one first.
        FindCase{"scroll bar, up arrow", VScroll, R(20, 20, 36, 220), 8, 175, kControlUpButtonPart},
        FindCase{"scroll bar, down arrow", VScroll, R(20, 20, 36, 220), 8, 196, kControlDownButtonPart},
        FindCase{"scroll bar, track above the thumb", VScroll, R(20, 20, 36, 220), 8, 3, kControlPageUpPart},
        FindCase{"scroll bar, thumb", VScroll, R(20, 20, 36, 220), 8, 84, kControlIndicatorPart},
        FindCase{"slider track past the thumb", HSlider, R(20, 20, 220, 42), 150, 11, kControlPageDownPart},
        FindCase{"little arrows, upper half", Arrows, R(20, 20, 33, 43), 6, 4, kControlUpButtonPart},
        FindCase{"little arrows, lower half", Arrows, R(20, 20, 33, 43), 6, 19, kControlDownButtonPart},
        FindCase{"triangle", Triangle, R(20, 20, 160, 36), 5, 8, kControlTrianglePart},
        FindCase{"popup button", Popup, R(20, 20, 180, 40), 80, 10, kControlMenuPart},
        FindCase{"static text", Static, R(20, 20, 180, 40), 10, 10, kControlNoPart},
        FindCase{"edit text", Edit, R(20, 20, 180, 42), 10, 10, kControlEditTextPart},
        FindCase{"bevel button", Bevel, R(20, 20, 80, 60), 30, 20, kControlButtonPart},
        FindCase{"group box", Group, R(20, 20, 300, 200), 100, 100, kControlNoPart},
        FindCase{"check group box title", CheckGroup, R(20, 20, 300, 200), 12, 8, kControlCheckBoxPart},
        FindCase{"image well", Well, R(20, 20, 80, 80), 30, 30, kControlImageWellPart},
        FindCase{"progress bar", Progress, R(20, 20, 220, 36), 100, 8, kControlNoPart},
        FindCase{"separator", Separator, R(20, 20, 220, 22), 100, 1, kControlNoPart},
        FindCase{"round button centre", Round, R(20, 20, 41, 41), 10, 10, kControlButtonPart},
        FindCase{"round button corner", Round, R(20, 20, 41, 41), 0, 0, kControlNoPart},
        FindCase{"disclosure button", Disclosure, R(20, 20, 41, 41), 10, 10, kControlButtonPart},
        FindCase{"picture", Picture, R(20, 20, 80, 80), 10, 10, kControlPicturePart}));

TEST_F(ControlTest, TabsAnswerTheIndexOfTheTab) {
  ControlRef c = Tabs(window, R(20, 20, 420, 220));
  Rect r;
  GetControlBounds(c, &r);
  // The tabs are centred along the top edge: find both by scanning the top row.
  std::vector<ControlPartCode> seen;
  // The scan crosses the whole width on the row 8 pixels below the top. Gaps (part 0) are skipped
  // and runs of one code are collapsed, so each tab is recorded once, in left-to-right order.
  for (int h = r.left; h < r.right; ++h) {
    const ControlPartCode part = TestControl(c, Pt(h, r.top + 8));
    if (part && (seen.empty() || seen.back() != part)) seen.push_back(part);
  }
  // The part code of a tab is its one-based index: Alpha answers 1 and Beta answers 2.
  EXPECT_EQ(seen, (std::vector<ControlPartCode>{1, 2}));
  // A point 100 pixels into the pane lies below the tab row and hits no part.
  EXPECT_EQ(TestControl(c, Pt(r.left + 100, r.top + 100)), kControlNoPart);
}

TEST_F(ControlTest, InactiveHiddenAndEmbeddedControls) {
  ControlRef g = Group(window, R(10, 10, 300, 200));
  ControlRef b = Push(window, R(20, 40, 120, 60));
  // The button's bounds R(20, 40, 120, 60) contain the point (50, 50), so after embedding both the
  // group and the button cover it.
  EmbedControl(b, g);
  ControlRef found = nullptr;
  // FindControl goes down to the deepest embedded control under the point rather than stopping at
  // the group.
  EXPECT_EQ(FindControl(Pt(50, 50), window, &found), kControlButtonPart);
  EXPECT_EQ(found, b);  // the embedded button, not its group
  // Deactivating keeps the button findable but removes its parts, so the same point yields
  // kControlNoPart while still naming b.
  DeactivateControl(b);
  EXPECT_EQ(FindControl(Pt(50, 50), window, &found), kControlNoPart);
  EXPECT_EQ(found, b);  // named, but no part
  EXPECT_EQ(TestControl(b, Pt(50, 50)), kControlNoPart);
  // Starting at -1 proves that FindControlUnderMouse writes the part, here 0, rather than leaving
  // it untouched.
  ControlPartCode part = -1;
  EXPECT_EQ(FindControlUnderMouse(Pt(50, 50), window, &part), b);
  EXPECT_EQ(part, kControlNoPart);
  ActivateControl(b);
  // The button is reactivated first, so only hiding explains the result: a hidden control is not
  // found at all, and FindControlUnderMouse falls back to the enclosing group.
  HideControl(b);
  EXPECT_EQ(FindControl(Pt(50, 50), window, &found), kControlNoPart);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(FindControlUnderMouse(Pt(50, 50), window, &part), g);
}

}  // namespace
}  // namespace controls_test
