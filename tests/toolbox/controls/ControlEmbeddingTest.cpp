// The embedding hierarchy (root control, embedders, latent visibility and activity) and the
// keyboard focus order.
#include "tests/toolbox/controls/ControlTestSupport.h"

namespace controls_test {
namespace {

// Tests how controls nest and how keyboard focus moves among them. Creating the first control
// gives the window a root control that every new control is embedded in, unless controls were made
// the old way first, in which case no root can be made later. The fixture's helpers create group
// boxes (which can hold controls), push buttons (which cannot, and cannot take focus) and edit
// fields (which can take focus). The tests then re-embed these controls and check counting,
// indexing, inherited hiding and deactivation, moving, disposal and the order in which focus
// moves.
class ControlEmbeddingTest : public ControlTest {
 protected:
  ControlRef Group(Rect r) {
    ControlRef c = nullptr;
    EXPECT_EQ(CreateGroupBoxControl(window, &r, P("Group").data(), true, &c), noErr);
    return c;
  }
  ControlRef Button(Rect r) {
    ControlRef c = nullptr;
    EXPECT_EQ(CreatePushButtonControl(window, &r, P("B").data(), &c), noErr);
    return c;
  }
  ControlRef Edit(Rect r) {
    ControlRef c = nullptr;
    EXPECT_EQ(CreateEditTextControl(window, &r, P("x").data(), false, false, nullptr, &c), noErr);
    return c;
  }
};

TEST_F(ControlEmbeddingTest, CreationMakesARootAndEmbedsInIt) {
  ControlRef b = Button(R(10, 10, 80, 30));
  ControlRef root = nullptr;
  ASSERT_EQ(GetRootControl(window, &root), noErr);
  ControlRef super = nullptr;
  ASSERT_EQ(GetSuperControl(b, &super), noErr);
  EXPECT_EQ(super, root);
  EXPECT_EQ(CreateRootControl(window, &root), errRootAlreadyExists);
}

TEST_F(ControlEmbeddingTest, OldStyleControlsForbidALaterRoot) {
  Rect r = R(10, 10, 80, 30);
  // A control made with NewControl before any root exists leaves the window without a root.
  ASSERT_NE(NewControl(window, &r, P("Old").data(), true, 0, 0, 1, pushButProc, 0), nullptr);
  ControlRef root = nullptr;
  EXPECT_EQ(GetRootControl(window, &root), errNoRootControl);
  EXPECT_EQ(CreateRootControl(window, &root), errControlsAlreadyExist);
  // The failed call leaves the output as nullptr.
  EXPECT_EQ(root, nullptr);
}

struct EmbedCase {
  const char* name;
  // In the parameter cases, control and container are indexes into the all array that the test
  // builds.
  int control, container;  // 0 root, 1 group, 2 button in the group, 3 second group
  OSStatus want;
};

class ControlEmbedErrorTest : public ControlEmbeddingTest,
                              public ::testing::WithParamInterface<EmbedCase> {};

TEST_P(ControlEmbedErrorTest, EmbedControlRefusesWhatCannotHold) {
  ControlRef all[4];
  GetRootControl(window, &all[0]);  // none yet: made with the first control below
  all[1] = Group(R(10, 10, 300, 200));
  // The root exists only after the first control, so it is fetched again here.
  GetRootControl(window, &all[0]);
  all[2] = Button(R(20, 40, 90, 60));
  ASSERT_EQ(EmbedControl(all[2], all[1]), noErr);
  all[3] = Group(R(310, 10, 500, 200));
  const EmbedCase& k = GetParam();
  EXPECT_EQ(EmbedControl(all[k.control], all[k.container]), k.want) << k.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ControlEmbedErrorTest,
                         ::testing::Values(EmbedCase{"into a group", 2, 3, noErr},
                                           EmbedCase{"into a button", 3, 2, errControlIsNotEmbedder},
                                           EmbedCase{"into itself", 1, 1, errCantEmbedIntoSelf},
                                           EmbedCase{"into its own child", 1, 2, errCantEmbedIntoSelf},
                                           EmbedCase{"the root", 0, 1, errCantEmbedRoot}));

TEST_F(ControlEmbeddingTest, SubControlsAreCountedAndIndexedFromOne) {
  ControlRef g = Group(R(10, 10, 300, 200));
  ControlRef a = Button(R(20, 40, 90, 60)), b = Button(R(20, 70, 90, 90));
  EmbedControl(a, g);
  EmbedControl(b, g);
  UInt16 n = 0;
  ASSERT_EQ(CountSubControls(g, &n), noErr);
  EXPECT_EQ(n, 2);
  ControlRef got = nullptr;
  EXPECT_EQ(GetIndexedSubControl(g, 1, &got), noErr);
  EXPECT_EQ(got, a);
  EXPECT_EQ(GetIndexedSubControl(g, 2, &got), noErr);
  EXPECT_EQ(got, b);
  // Valid indexes run from 1 to the count, so both 0 and 3 are rejected with paramErr.
  EXPECT_EQ(GetIndexedSubControl(g, 0, &got), paramErr);
  EXPECT_EQ(GetIndexedSubControl(g, 3, &got), paramErr);
  EXPECT_EQ(CountSubControls(a, &n), errControlIsNotEmbedder);
}

TEST_F(ControlEmbeddingTest, HidingAndDeactivatingAnEmbedderIsLatentForItsSubs) {
  ControlRef g = Group(R(10, 10, 300, 200));
  ControlRef a = Button(R(20, 40, 90, 60)), b = Button(R(20, 70, 90, 90));
  EmbedControl(a, g);
  EmbedControl(b, g);
  HideControl(b);
  // b is hidden on its own before its group is hidden, so showing the group again brings back a
  // but not b.
  HideControl(g);
  EXPECT_FALSE(IsControlVisible(a));
  ShowControl(g);
  EXPECT_TRUE(IsControlVisible(a));
  EXPECT_FALSE(IsControlVisible(b));  // its own hiding stays
  DeactivateControl(g);
  EXPECT_FALSE(IsControlActive(a));
  EXPECT_EQ(GetControlHilite(a), kControlInactivePart);
  ActivateControl(g);
  EXPECT_TRUE(IsControlActive(a));
  DisableControl(g);
  EXPECT_FALSE(IsControlEnabled(a));
}

TEST_F(ControlEmbeddingTest, AutoEmbedPicksTheDeepestEmbedderHoldingTheBounds) {
  ControlRef outer = Group(R(10, 10, 400, 300));
  ControlRef inner = Group(R(20, 30, 200, 200));
  EmbedControl(inner, outer);
  ControlRef inside = Button(R(30, 60, 100, 80));
  // This button starts at 150, inside the inner group, but ends at 260, past the inner group's
  // right edge of 200. It therefore falls back to the outer group, which reaches 400.
  ControlRef across = Button(R(150, 60, 260, 80));  // crosses the inner group's edge
  ASSERT_EQ(AutoEmbedControl(inside, window), noErr);
  ASSERT_EQ(AutoEmbedControl(across, window), noErr);
  ControlRef super = nullptr;
  GetSuperControl(inside, &super);
  EXPECT_EQ(super, inner);
  GetSuperControl(across, &super);
  EXPECT_EQ(super, outer);
}

TEST_F(ControlEmbeddingTest, DisposingAnEmbedderDisposesItsSubsAndMovingMovesThem) {
  ControlRef g = Group(R(10, 10, 300, 200));
  ControlRef a = Button(R(20, 40, 90, 60));
  EmbedControl(a, g);
  // MoveControl places the group's top-left at (110, 60), a shift of (100, 50). The button keeps
  // its offset and moves from (20, 40, 90, 60) to (120, 90, 190, 110).
  MoveControl(g, 110, 60);
  Rect r;
  GetControlBounds(a, &r);
  EXPECT_EQ(r, R(120, 90, 190, 110));
  DisposeControl(g);
  EXPECT_FALSE(toolbox::controls::IsValidControl(a));
  EXPECT_FALSE(toolbox::controls::IsValidControl(g));
}

TEST_F(ControlEmbeddingTest, FocusMovesInEmbeddingOrderSkippingWhatCannotTakeIt) {
  ControlRef g = Group(R(10, 10, 300, 200));
  ControlRef e1 = Edit(R(20, 40, 120, 60));
  ControlRef button = Button(R(20, 70, 90, 90));
  ControlRef e2 = Edit(R(20, 100, 120, 120));
  ControlRef hidden = Edit(R(20, 130, 120, 150));
  ControlRef e3 = Edit(R(320, 40, 420, 60));
  ControlRef disabled = Edit(R(320, 70, 420, 90));
  // The embedding order puts e1, button, e2 and hidden inside g; e3 and disabled sit on the root
  // after g.
  for (ControlRef c : {e1, button, e2, hidden}) EmbedControl(c, g);
  HideControl(hidden);
  DisableControl(disabled);
  ControlRef f = nullptr;
  std::vector<ControlRef> order;
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(AdvanceKeyboardFocus(window), noErr);
    GetKeyboardFocus(window, &f);
    order.push_back(f);
  }
  // The button cannot take focus, and the hidden and disabled fields are passed over, so the
  // fourth advance wraps from e3 back to e1.
  EXPECT_EQ(order, (std::vector<ControlRef>{e1, e2, e3, e1}));
  // Reversing from e1 wraps backward to e3.
  ASSERT_EQ(ReverseKeyboardFocus(window), noErr);
  GetKeyboardFocus(window, &f);
  EXPECT_EQ(f, e3);
  // A kind that cannot take focus gets a different error from a focusable field that is hidden or
  // disabled.
  EXPECT_EQ(SetKeyboardFocus(window, button, kControlFocusNextPart), errControlDoesntSupportFocus);
  EXPECT_EQ(SetKeyboardFocus(window, hidden, kControlFocusNextPart), errCouldntSetFocus);
  EXPECT_EQ(SetKeyboardFocus(window, disabled, kControlFocusNextPart), errCouldntSetFocus);
  // Hiding or disposing of the focused control leaves no focus behind.
  HideControl(e3);
  GetKeyboardFocus(window, &f);
  EXPECT_EQ(f, nullptr);
  SetKeyboardFocus(window, e2, kControlFocusNextPart);
  DisposeControl(e2);
  GetKeyboardFocus(window, &f);
  EXPECT_EQ(f, nullptr);
  // After focus is given to e1, ClearKeyboardFocus must remove it explicitly.
  SetKeyboardFocus(window, e1, kControlFocusNextPart);
  ASSERT_EQ(ClearKeyboardFocus(window), noErr);
  GetKeyboardFocus(window, &f);
  EXPECT_EQ(f, nullptr);
}

}  // namespace
}  // namespace controls_test
