// Drawers: made from layouts with their parent and the framework's window kind, sliding out
// of the parent's right edge and back, grouped with the parent while out, kept in while the
// parent has a sheet up, following the parent's moves and live resizes, and drawing.
#include <cmath>
#include <string>
#include <vector>

#include "tests/toolkit/SheetDrawerFixture.h"
#include "toolbox/events/Events.h"

namespace sheet_test {
namespace {

class LWindowDrawerTest : public SheetDrawerTest {
 protected:
  void SetUp() override {
    SheetDrawerTest::SetUp();
    parent = MakeParent();
    ASSERT_NE(parent, nullptr);
    drawer = MakeDrawer();
    ASSERT_NE(drawer, nullptr);
  }
  LWindow* parent = nullptr;
  LWindowDrawer* drawer = nullptr;
};

// ---- Construction ------------------------------------------------------------------------

TEST_F(LWindowDrawerTest, ParentAndKindAtConstruction) {
  EXPECT_EQ(drawer->GetParent(), parent);
  EXPECT_EQ(drawer->GetParentWindowRef(), parent->GetMacWindow());
  EXPECT_TRUE(drawer->IsDrawerWindow());
  EXPECT_FALSE(drawer->IsVisible());
  WindowClass c = 0;
  GetWindowClass(drawer->GetMacWindow(), &c);
  // GetWindowClass writes the class of the drawer's own window into c, and the check requires the
  // drawer class, not a plain document class.
  EXPECT_EQ(c, kDrawerWindowClass);
}

TEST_F(LWindowDrawerTest, WindowKindIsTheFrameworksWhateverTheTemplateSays) {
  // These refCon values fall below, exactly on, between and above 20000, and one is negative, yet
  // every one of them must give window kind 20000. So the kind never comes from the template's
  // refCon.
  for (const int refCon : {0, 19999, 20000, 25000, 30000, -5}) {
    SCOPED_TRACE(refCon);
    // Each pass loads a WIND template 500 with this refCon, plus a 'winD' layout that uses it, so
    // that MakeDrawer(500) builds from the new template.
    LoadMore("resource 'WIND' 500 { bounds = [0, 0, 300, 200] procID = 1106 refCon = " +
         std::to_string(refCon) + " }\nresource 'PPob' 500 { 'winD' { templateID = 500 } }");
    LWindowDrawer* d = MakeDrawer(500);
    EXPECT_EQ(GetWindowKind(d->GetMacWindow()), 20000);
    // Each pass makes a new drawer, so each one is deleted before the next refCon is tried.
    delete d;
  }
}

// ---- Show --------------------------------------------------------------------------------

struct ToolbarCase {
  // top is the drawer's expected top edge for one combination of the toolbar button attribute and
  // the toolbar's visibility.
  const char* name;
  bool toolbarButton;
  bool toolbarVisible;
  int top;
};

// Only the case with both the button attribute and a shown toolbar moves the drawer's top, from
// 205 up to 152. The three other cases keep 205, so neither setting alone changes the placement.
TEST_F(LWindowDrawerTest, ShowSlidesOutOfTheRightEdge) {
  // Parent content: 100 .. 700 across, 200 .. 600 down (400 high).
  const ToolbarCase cases[] = {
      {"plain parent", false, false, 205},
      {"toolbar button, toolbar hidden", true, false, 205},
      {"toolbar shown without the button", false, true, 205},
      {"toolbar button and toolbar shown", true, true, 152},
  };
  for (const ToolbarCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The button attribute is either set or cleared on every pass, so the previous case's setting
    // never carries over into the next case.
    ChangeWindowAttributes(parent->GetMacWindow(),
                           c.toolbarButton ? kWindowToolbarButtonAttribute : 0,
                           c.toolbarButton ? 0 : kWindowToolbarButtonAttribute);
    ShowHideWindowToolbar(parent->GetMacWindow(), c.toolbarVisible, false);
    // The flag is cleared first, so the check after Show proves that Show itself asked for the
    // command status to be updated.
    LCommander::SetUpdateCommandStatus(false);
    drawer->Show();
    EXPECT_TRUE(drawer->IsVisible());
    EXPECT_TRUE(IsWindowVisible(drawer->GetMacWindow()));
    EXPECT_EQ(parent->GetDrawerChild(), drawer);
    // 370 high (400 - 30), 200 wide, its left edge 2 pixels inside the parent's right edge.
    EXPECT_EQ(Bounds(drawer), R(698, c.top, 898, c.top + 370));
    EXPECT_EQ(FrameSize(drawer).height, 370);
    EXPECT_TRUE(LCommander::GetUpdateCommandStatus());
    // Each case ends hidden, so the next Show starts from a closed drawer.
    drawer->Hide();
  }
}

TEST_F(LWindowDrawerTest, AParentShorterThanTheInsetGetsAnEmptyDrawer) {
  // The parent's content is only 20 high, which is less than the 30-pixel inset. The expected
  // drawer has top and bottom both at 205: a zero height, not a negative one.
  parent->DoSetBounds(R(100, 200, 700, 220));
  drawer->Show();
  EXPECT_EQ(Bounds(drawer), R(698, 205, 898, 205));
  drawer->Hide();
}

TEST_F(LWindowDrawerTest, ShowStartsBehindTheParentAndGlidesInSteps) {
  // Every bounds-changed event that the drawer's window receives during Show is appended here, in
  // order.
  std::vector<Rect> steps;
  struct Log {
    static OSStatus Handler(EventHandlerCallRef, EventRef ev, void* data) {
      Rect r;
      GetEventParameter(ev, kEventParamCurrentBounds, typeQDRectangle, nullptr, sizeof r, nullptr, &r);
      static_cast<std::vector<Rect>*>(data)->push_back(r);
      // Returning eventNotHandledErr lets the event go on to the window's other handlers, so the
      // log does not change what Show does.
      return eventNotHandledErr;
    }
  };
  const EventTypeSpec changed{kEventClassWindow, kEventWindowBoundsChanged};
  InstallEventHandler(GetWindowEventTarget(drawer->GetMacWindow()), Log::Handler, 1, &changed,
                      &steps, nullptr);
  drawer->Show();
  // Sized, placed under the parent (left = 700 - 200 + 2), then the glide of 196 pixels.
  const int glide = toolbox::windows::TransitionSteps();
  // There must be at least one sizing event, one event placing the drawer under the parent, and
  // then one event per transition step.
  ASSERT_GE(int(steps.size()), glide + 2);
  // The event just before the glide is the placement under the parent. Its left edge is 700 - 200
  // + 2 = 502, it is 200 wide, and it is 370 high from 205.
  EXPECT_EQ(steps[steps.size() - glide - 1], R(502, 205, 702, 575));
  // During the glide, each step must move strictly to the right and keep the top fixed at 205.
  for (std::size_t i = steps.size() - glide; i < steps.size(); ++i) {
    EXPECT_GT(steps[i].left, steps[i - 1].left) << i;
    EXPECT_EQ(steps[i].top, 205) << i;
  }
  // The glide ends 196 pixels to the right of 502, at 698, which is 2 pixels inside the parent's
  // right edge.
  EXPECT_EQ(steps.back(), R(698, 205, 898, 575));
}

TEST_F(LWindowDrawerTest, TheOpenDrawerIsBehindItsParentAndGroupedWithIt) {
  // This is noted before Show, because Show moves the parent into the drawer's group. The new
  // group must then be parented to this earlier group.
  const WindowGroupRef parentGroupBefore = GroupOf(parent);
  drawer->Show();
  EXPECT_EQ(FrontWindow(), parent->GetMacWindow());
  EXPECT_EQ(GetNextWindow(parent->GetMacWindow()), drawer->GetMacWindow());
  // The drawer counts as active even though the parent, not the drawer, is the front window.
  EXPECT_TRUE(drawer->IsActive());
  WindowGroupRef group = drawer->GetDrawerWindowGroup();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(Members(group), (std::vector<WindowRef>{parent->GetMacWindow(), drawer->GetMacWindow()}));
  EXPECT_EQ(GetWindowGroupParent(group), parentGroupBefore);
  WindowGroupAttributes attributes = 0;
  GetWindowGroupAttributes(group, &attributes);
  EXPECT_EQ(attributes, 31u);
  // It moves with the parent and comes to the front with it.
  parent->MoveWindowTo(50, 150);
  EXPECT_EQ(Bounds(drawer), R(648, 155, 848, 525));
  // A new window comes in front. Selecting the parent again must bring the drawer back as well,
  // directly behind it.
  LWindow* other = MakeParent(141);
  EXPECT_EQ(FrontWindow(), other->GetMacWindow());
  parent->Select();
  EXPECT_EQ(FrontWindow(), parent->GetMacWindow());
  EXPECT_EQ(GetNextWindow(parent->GetMacWindow()), drawer->GetMacWindow());
}

TEST_F(LWindowDrawerTest, ShowKeepsTheTarget) {
  // Show must leave the keyboard target with the parent, so the drawer never takes focus when it
  // opens.
  LCommander::SwitchTarget(parent);
  drawer->Show();
  EXPECT_EQ(LCommander::GetTarget(), parent);
}

// ---- Hide and toggle ---------------------------------------------------------------------

TEST_F(LWindowDrawerTest, HideSlidesAFullWidthBackAndUngroups) {
  drawer->Show();
  // Another window is made the front one, so the test can see that Hide selects the parent.
  LWindow* other = MakeParent(141);
  ASSERT_EQ(FrontWindow(), other->GetMacWindow());
  // The flag is cleared so that the later check proves Hide itself sets it.
  LCommander::SetUpdateCommandStatus(false);
  drawer->Hide();
  EXPECT_FALSE(drawer->IsVisible());
  EXPECT_FALSE(IsWindowVisible(drawer->GetMacWindow()));
  EXPECT_EQ(parent->GetDrawerChild(), nullptr);
  // Closed bounds are the open bounds moved one full width, 200, to the left: 698 - 200 = 498 and
  // 898 - 200 = 698.
  EXPECT_EQ(Bounds(drawer), R(498, 205, 698, 575));
  EXPECT_EQ(drawer->GetDrawerWindowGroup(), nullptr);
  // Releasing the drawer's group returns the parent to the document group.
  EXPECT_EQ(GroupOf(parent), DocumentGroup());
  EXPECT_EQ(FrontWindow(), parent->GetMacWindow());  // the parent is selected
  EXPECT_TRUE(LCommander::GetUpdateCommandStatus());
}

TEST_F(LWindowDrawerTest, HidingAHiddenDrawerDoesNothing) {
  drawer->Show();
  drawer->Hide();
  // The bounds after the first Hide are the reference. The two further Hides must not slide the
  // drawer another width, select the parent, or set the flag.
  const Rect in = Bounds(drawer);
  LWindow* other = MakeParent(141);
  LCommander::SetUpdateCommandStatus(false);
  drawer->Hide();
  drawer->Hide();
  EXPECT_EQ(Bounds(drawer), in);
  EXPECT_EQ(FrontWindow(), other->GetMacWindow());  // the parent is not selected either
  EXPECT_FALSE(LCommander::GetUpdateCommandStatus());
  // Never shown at all: still where the layout put it.
  LWindowDrawer* fresh = MakeDrawer(131);
  const Rect made = Bounds(fresh);
  fresh->Hide();
  EXPECT_EQ(Bounds(fresh), made);
}

TEST_F(LWindowDrawerTest, ToogleTwiceReturnsToTheFirstState) {
  drawer->Toogle();
  EXPECT_TRUE(drawer->IsVisible());
  // The third toggle must reopen the drawer at these same bounds. That shows Hide's slide to the
  // left and Show's slide out cancel each other.
  const Rect open = Bounds(drawer);
  drawer->Toogle();
  EXPECT_FALSE(drawer->IsVisible());
  EXPECT_EQ(drawer->GetDrawerWindowGroup(), nullptr);
  drawer->Toogle();
  EXPECT_TRUE(drawer->IsVisible());
  EXPECT_EQ(Bounds(drawer), open);
  drawer->Toogle();
  EXPECT_FALSE(drawer->IsVisible());
}

TEST_F(LWindowDrawerTest, WithASheetUpTheDrawerStaysIn) {
  LWindowSheet* sheet = MakeSheet();
  sheet->SetParent(parent);
  sheet->Show();
  LCommander::SetUpdateCommandStatus(false);
  // While the parent has a sheet up, Toogle neither shows the drawer nor asks for a command-status
  // update. After the sheet is hidden, the next Toogle opens the drawer.
  drawer->Toogle();
  EXPECT_FALSE(drawer->IsVisible());
  EXPECT_FALSE(IsWindowVisible(drawer->GetMacWindow()));
  EXPECT_FALSE(LCommander::GetUpdateCommandStatus());
  sheet->Hide();
  drawer->Toogle();
  EXPECT_TRUE(drawer->IsVisible());
}

// ---- Following the parent's live resize --------------------------------------------------

struct ResizeCase {
  const char* name;
  // All four rectangles are in global coordinates. drawer is placed directly before the resize
  // event is sent.
  Rect drawer;    // before, global
  Rect previous;  // the parent's content before
  Rect current;   // and after
  Rect expected;
};

TEST_F(LWindowDrawerTest, AParentsLiveResizeScalesTheDrawerFromTheParentsTop) {
  // Wider and taller: the drawer's offsets of 5 and 375 below the top scale by 500 / 400 to 6.25
  // and 468.75, which round to 206 and 669. The left edge follows the new right edge: 800 - 2 =
  // 798.
  const ResizeCase cases[] = {
      // 30 .. 400 below the top of a 400-high window, resized to 200 high: 15 .. 200.
      {"half the height", R(698, 230, 898, 600), R(100, 200, 700, 600), R(100, 200, 700, 400),
       R(698, 215, 898, 400)},
      {"wider and taller", R(698, 205, 898, 575), R(100, 200, 700, 600), R(100, 200, 800, 700),
       R(798, 206, 998, 669)},
      // 5 * 301 / 400 = 3.7625 -> 4; 375 * 301 / 400 = 282.1875 -> 282.
      {"rounded to nearest", R(698, 205, 898, 575), R(100, 200, 700, 600), R(100, 200, 700, 501),
       R(698, 204, 898, 482)},
      // 1 * 2 / 4 = 0.5 -> 0 and 3 * 2 / 4 = 1.5 -> 2: ties go to even.
      {"ties to even", R(698, 201, 898, 203), R(100, 200, 700, 204), R(100, 200, 700, 202),
       R(698, 200, 898, 202)},
  };
  for (const ResizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    parent->DoSetBounds(c.previous);
    drawer->Show();
    // The group is released before the drawer is placed at the case's bounds, and made again
    // afterwards. This is the same order ReleaseAndCreateAroundARelayout uses for a sheet.
    drawer->ReleaseWindowGroup();
    drawer->DoSetBounds(c.drawer);
    drawer->CreateWindowGroup();
    // The parent is given its new bounds first. The drawer's new bounds then come from the event's
    // previous and current rectangles alone.
    parent->DoSetBounds(c.current);
    const UInt32 attributes = kWindowBoundsChangeUserResize | kWindowBoundsChangeSizeChanged;
    EXPECT_EQ(SendBoundsChanged(parent, &attributes, &c.current, &c.previous), noErr);
    EXPECT_EQ(Bounds(drawer), c.expected);
    drawer->Hide();
  }
}

TEST_F(LWindowDrawerTest, GrowingTheParentByTheMouseTakesTheDrawerAlong) {
  using windows_test::ScriptedMouse;
  ScriptedMouse::Get().Clear();
  // The scripted mouse feeds GrowWindow's tracking loop. The pump is removed at the end, so later
  // tests see no scripted input.
  toolbox::events::SetHostPump(&ScriptedMouse::Pump, nullptr);
  drawer->Show();
  // The press is at v 598, h 698, which is 2 pixels inside the parent's bottom-right corner (600,
  // 700).
  const Point start{598, 698};
  ScriptedMouse::Get().Press(start);
  // The mouse moves 100 up and 50 right. The parent becomes 650 wide and 300 high: 100 .. 750
  // across and 200 .. 500 down.
  ScriptedMouse::Get().MoveTo(Point{498, 748});
  ScriptedMouse::Get().Release(Point{498, 748});
  const Rect limits{50, 50, 16001, 16001};
  GrowWindow(parent->GetMacWindow(), start, &limits);
  EXPECT_EQ(Bounds(parent), R(100, 200, 750, 500));
  // 5 and 375 below the top of 400 become rint(3.75) and rint(281.25) of 300.
  EXPECT_EQ(Bounds(drawer), R(748, 204, 948, 481));
  toolbox::events::SetHostPump(nullptr, nullptr);
}

TEST_F(LWindowDrawerTest, AParentsLiveResizeRecentresItsSheet) {
  LWindowSheet* sheet = MakeSheet();
  sheet->SetParent(parent);
  sheet->Show();
  const Rect previous = Bounds(parent);
  // The parent grows to 661 wide and 450 high while its left and top edges stay in place.
  const Rect current = R(100, 200, 761, 650);
  parent->DoSetBounds(current);
  const UInt32 attributes = kWindowBoundsChangeUserResize | kWindowBoundsChangeSizeChanged;
  SendBoundsChanged(parent, &attributes, &current, &previous);
  // (100 + 761 - 300) / 2 = 280.5, truncated; the top unchanged.
  EXPECT_EQ(Bounds(sheet), R(280, 200, 580, 350));
}

// ---- Without a parent --------------------------------------------------------------------

TEST_F(LWindowDrawerTest, WithoutAParentTheDrawerShowsInPlace) {
  // With no parent, Show neither moves the drawer nor creates a group. It only makes the drawer's
  // window visible.
  drawer->SetParent(nullptr);
  const Rect place = Bounds(drawer);
  drawer->Show();
  EXPECT_TRUE(IsWindowVisible(drawer->GetMacWindow()));
  EXPECT_EQ(Bounds(drawer), place);
  EXPECT_EQ(drawer->GetDrawerWindowGroup(), nullptr);
  drawer->Hide();
  EXPECT_FALSE(IsWindowVisible(drawer->GetMacWindow()));
}

TEST_F(LWindowDrawerTest, ADestroyedParentIsNoParent) {
  drawer->Show();
  drawer->Hide();
  // Deleting the parent must clear the drawer's link to it. The field is then set to null, so no
  // later code in the test uses the dead window.
  delete parent;
  parent = nullptr;
  EXPECT_EQ(drawer->GetParent(), nullptr);
  drawer->Toogle();
  EXPECT_TRUE(IsWindowVisible(drawer->GetMacWindow()));
  drawer->Toogle();
  EXPECT_FALSE(drawer->IsVisible());
}

TEST_F(LWindowDrawerTest, AGroupWithAThirdWindow) {
  LWindow* other = MakeParent(141);
  drawer->Show();
  // Given a third window, the group holds the drawer, the parent and that window in this order.
  // The group's parent is the document group, and Hide returns the third window to the document
  // group too.
  drawer->CreateWindowGroup(other->GetMacWindow());
  WindowGroupRef group = drawer->GetDrawerWindowGroup();
  EXPECT_EQ(Members(group), (std::vector<WindowRef>{drawer->GetMacWindow(), parent->GetMacWindow(),
                                                     other->GetMacWindow()}));
  EXPECT_EQ(GetWindowGroupParent(group), DocumentGroup());
  drawer->Hide();
  EXPECT_EQ(GroupOf(other), DocumentGroup());
}

// ---- Drawing -----------------------------------------------------------------------------

TEST_F(LWindowDrawerTest, DrawErasesTheRoundedContentOnly) {
  LWindowDrawer* bare = MakeDrawer(131);
  bare->SetParent(parent);
  bare->Show();
  SetPortWindowPort(bare->GetMacWindow());
  Rect all;
  GetWindowPortBounds(bare->GetMacWindow(), &all);
  const RGBColor red{0xFFFF, 0, 0};
  RGBForeColor(&red);
  ClipRect(&all);
  // The whole port is painted red, so every pixel that Draw erases shows up as white.
  PaintRect(&all);
  bare->Draw(nullptr);
  EXPECT_EQ(windows_test::RGB(PortPixel(bare, 0, 0)), 0xFF0000u);  // outside the 15 x 15 corner
  EXPECT_EQ(windows_test::RGB(PortPixel(bare, all.right - 1, all.bottom - 1)), 0xFF0000u);
  // (10, 0) lies past the corner's curve, so it is erased to white. (100, 150) is in the body of
  // the content and is erased as well.
  EXPECT_EQ(windows_test::RGB(PortPixel(bare, 10, 0)), 0xFFFFFFu);
  EXPECT_EQ(windows_test::RGB(PortPixel(bare, 100, 150)), 0xFFFFFFu);
  bare->Hide();
}

TEST_F(LWindowDrawerTest, DrawContentEventDrawsAndHandlesTheEvent) {
  drawer->Show();
  // Pane 5 in the drawer's layout is a PaintPane that counts its draws and fills its area with its
  // own colour.
  auto* pane = dynamic_cast<PaintPane*>(drawer->FindPaneByID(5));
  ASSERT_NE(pane, nullptr);
  const int before = pane->draws;
  // noErr means the drawer handled the event. The pane must draw exactly once for it.
  EXPECT_EQ(toolbox::windows::SendWindowDrawContent(drawer->GetMacWindow()), noErr);
  EXPECT_EQ(pane->draws, before + 1);
  EXPECT_EQ(windows_test::RGB(PortPixel(drawer, 30, 30)), 0x20C020u);
}

}  // namespace
}  // namespace sheet_test
