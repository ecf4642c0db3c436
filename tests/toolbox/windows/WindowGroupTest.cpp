// Window groups: a sheet and a drawer with their parent, as the windows of sheets and
// drawers group them (select as a layer, move together, layer together, shared activation,
// hide on collapse: 31).
#include "tests/toolbox/windows/WindowTestSupport.h"

namespace windows_test {
namespace {

// The attributes passed to `CreateWindowGroup` for every group that `GroupOf` builds.
constexpr UInt32 kSheetGroup = 31;

// Walks the window list from front to back.
std::vector<WindowRef> Order() {
  std::vector<WindowRef> out;
  for (WindowRef w = GetWindowList(); w; w = GetNextWindow(w)) out.push_back(w);
  return out;
}

class GroupTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    parent = Make(kDocumentWindowClass, kWindowStandardDocumentAttributes, R(100, 100, 500, 400));
    // The drawer starts at x 496, 4 pixels inside the parent's right edge at 500.
    drawer = Make(kDrawerWindowClass, 0, R(496, 105, 646, 375));
    other = Make(kDocumentWindowClass, 0, R(300, 300, 700, 600));
  }
  WindowGroupRef GroupOf(std::initializer_list<WindowRef> windows) {
    WindowGroupRef g = nullptr;
    EXPECT_EQ(CreateWindowGroup(kSheetGroup, &g), noErr);
    // The new group is made a child of the group the parent belongs to at this point.
    EXPECT_EQ(SetWindowGroupParent(g, GetWindowGroup(parent)), noErr);
    for (WindowRef w : windows) EXPECT_EQ(SetWindowGroup(w, g), noErr);
    return g;
  }
  WindowRef parent = nullptr, drawer = nullptr, other = nullptr;
};

TEST_F(GroupTest, WindowsStartInTheGroupsOfTheirClasses) {
  EXPECT_EQ(GetWindowGroup(parent), GetWindowGroupOfClass(kDocumentWindowClass));
  EXPECT_EQ(GetWindowGroup(other), GetWindowGroupOfClass(kDocumentWindowClass));
  EXPECT_EQ(GetWindowGroup(drawer), GetWindowGroupOfClass(kDrawerWindowClass));
  EXPECT_EQ(CountWindowGroupContents(GetWindowGroupOfClass(kDocumentWindowClass)), 2u);
}

TEST_F(GroupTest, SelectingAMemberBringsTheGroupInItsOrder) {
  WindowGroupRef g = GroupOf({parent, drawer});
  SelectWindow(other);
  EXPECT_EQ(Order().front(), other);
  SelectWindow(parent);
  // Selecting the parent brings the whole group forward, keeping the group's own order of parent
  // before drawer.
  EXPECT_EQ(Order(), (std::vector<WindowRef>{parent, drawer, other}));
  SelectWindow(other);
  SelectWindow(drawer);  // the drawer still stays behind its parent
  EXPECT_EQ(Order(), (std::vector<WindowRef>{parent, drawer, other}));
  ReleaseWindowGroup(g);
}

TEST_F(GroupTest, OnlyTheOwnerDrivesTheMove) {
  WindowGroupRef g = GroupOf({parent, drawer});
  MoveWindow(parent, 150, 120, false);
  // The parent moves by +50, +20, so the drawer moves from (496,105) to (546,125).
  EXPECT_EQ(Bounds(drawer, kWindowContentRgn), R(546, 125, 696, 395));
  MoveWindow(drawer, 600, 125, false);  // a member moves alone
  EXPECT_EQ(Bounds(parent, kWindowContentRgn), R(150, 120, 550, 420));
  ReleaseWindowGroup(g);
}

TEST_F(GroupTest, DragOfTheOwnerCarriesTheMembers) {
  WindowGroupRef g = GroupOf({parent, drawer});
  ScriptedMouse& m = ScriptedMouse::Get();
  m.Press(Point{90, 300});
  m.Release(Point{110, 330});
  // The press at v 90 is above the parent's content top of 100. The drag moves by h +30 and v +20,
  // giving the drawer's left and top of 526 and 125.
  DragWindow(parent, Point{90, 300}, nullptr);
  EXPECT_EQ(Bounds(drawer, kWindowContentRgn), R(526, 125, 676, 395));
  ReleaseWindowGroup(g);
}

TEST_F(GroupTest, ReleaseDissolvesTheGroup) {
  WindowGroupRef g = GroupOf({parent, drawer});
  EXPECT_EQ(CountWindowGroupContents(g), 2u);
  ASSERT_EQ(ReleaseWindowGroup(g), noErr);
  EXPECT_EQ(GetWindowGroup(parent), GetWindowGroupOfClass(kDocumentWindowClass));
  EXPECT_EQ(GetWindowGroup(drawer), GetWindowGroupOfClass(kDrawerWindowClass));
  MoveWindow(parent, 150, 120, false);
  // After the release, moving the parent no longer carries the drawer.
  EXPECT_EQ(Bounds(drawer, kWindowContentRgn), R(496, 105, 646, 375));
  EXPECT_EQ(ReleaseWindowGroup(g), paramErr);  // gone
}

TEST_F(GroupTest, RetainedGroupsLiveUntilTheLastRelease) {
  WindowGroupRef g = GroupOf({parent, drawer});
  RetainWindowGroup(g);
  // The group was retained once more, so this first release still leaves it in place.
  ReleaseWindowGroup(g);
  EXPECT_EQ(GetWindowGroup(drawer), g);
  ReleaseWindowGroup(g);
  EXPECT_NE(GetWindowGroup(drawer), g);
}

TEST_F(GroupTest, GroupsCannotBecomeTheirOwnAncestors) {
  WindowGroupRef a = nullptr, b = nullptr;
  CreateWindowGroup(0, &a);
  CreateWindowGroup(0, &b);
  EXPECT_EQ(SetWindowGroupParent(b, a), noErr);
  // Making `a` a child of its own child `b` would create a cycle, so it is refused and `b`'s
  // parent stays unchanged.
  EXPECT_EQ(SetWindowGroupParent(a, b), paramErr);
  EXPECT_EQ(GetWindowGroupParent(b), a);
  ReleaseWindowGroup(a);
  EXPECT_EQ(GetWindowGroupParent(b), nullptr);  // the released group's place is taken by its parent
  ReleaseWindowGroup(b);
}

TEST_F(GroupTest, DisposingAMemberLeavesTheGroupWorking) {
  WindowGroupRef g = GroupOf({parent, drawer});
  DisposeWindow(drawer);
  // The disposed drawer leaves one member. Moving and selecting the parent afterwards must still
  // work.
  EXPECT_EQ(CountWindowGroupContents(g), 1u);
  MoveWindow(parent, 150, 120, false);
  SelectWindow(parent);
  ReleaseWindowGroup(g);
  EXPECT_EQ(GetWindowGroup(parent), GetWindowGroupOfClass(kDocumentWindowClass));
}

}  // namespace
}  // namespace windows_test
