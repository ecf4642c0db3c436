// Sheets: made from layouts with their parent and opacity, shown out of the parent and
// hidden back with their group, the parent's close box and hilite, the keyboard target kept
// across hide and show, the parent's drawer taken into the sheet's group, drawing, and the
// handlers of content drawing and of a resize by the grow corner.
#include <string>
#include <vector>

#include "framework/LCommander.h"
#include "framework/UDebugging.h"
#include "tests/toolbox/windows/WindowTestSupport.h"
#include "tests/toolkit/SheetDrawerFixture.h"
#include "toolbox/controls/Appearance.h"
#include "toolbox/events/Events.h"

namespace sheet_test {
namespace {

using windows_test::ScriptedMouse;

// A sheet that notes the parent bounds its transitions are given, and can move its parent
// during the show transition as the system may do to fit a sheet on the screen.
class RecordingSheet : public LWindowSheet {
 public:
  explicit RecordingSheet(LStream* s) : LWindowSheet(s) {}
  // Each call's action and parent bounds, in call order, so a test can check what the show
  // transition and the hide transition were each given.
  std::vector<std::pair<WindowTransitionAction, Rect>> transitions;
  // The number of pixels to move the parent to the right after the show transition. Zero leaves
  // the parent where it is.
  SInt16 nudgeParentOnShow = 0;
  // This overwrites the first theme slot with the transparent sheet brush, so that Draw takes its
  // see-through path.
  void SetTransparentBackground() { mThemeData[0] = kThemeBrushSheetBackgroundTransparent; }

 protected:
  // The call is recorded before the base transition runs. The nudge comes after the base
  // transition, so the parent bounds the base noted before the show are from before the move.
  OSStatus RunSheetTransition(WindowTransitionAction action, const Rect& bounds) override {
    transitions.emplace_back(action, bounds);
    const OSStatus status = LWindowSheet::RunSheetTransition(action, bounds);
    if (action == kWindowShowTransitionAction && nudgeParentOnShow != 0) {
      Rect g;
      // This is reached only when nudgeParentOnShow is nonzero, and only
      // HideTransitionGoesBackWhereTheShowStartedUnlessTheParentMoved sets that, always with a
      // parent in place.
      GetParent()->GetGlobalBounds(g);
      GetParent()->MoveWindowTo(SInt16(g.left + nudgeParentOnShow), g.top);
    }
    return status;
  }
};

// Each test makes its own sheets after SetUp. A sheet takes the front regular window as its parent
// when it is constructed, so the order in which windows are made matters.
class LWindowSheetTest : public SheetDrawerTest {
 protected:
  void SetUp() override {
    SheetDrawerTest::SetUp();
    parent = MakeParent();
    ASSERT_NE(parent, nullptr);
  }
  // Registers RecordingSheet under the sheet's class ID, so MakeSheet builds RecordingSheets. The
  // tests' static_cast to RecordingSheet depends on this call coming before MakeSheet.
  void UseRecordingSheets() { URegistrar::RegisterClass<RecordingSheet>(LWindowSheet::class_ID); }
  LWindow* parent = nullptr;
};

// ---- Construction ------------------------------------------------------------------------

TEST_F(LWindowSheetTest, ParentIsTheFrontRegularWindowAtConstruction) {
  // The parent from SetUp is the front window here, so it becomes the sheet's parent.
  LWindowSheet* sheet = MakeSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->GetParent(), parent);
  EXPECT_EQ(sheet->GetParentWindowRef(), parent->GetMacWindow());
  EXPECT_TRUE(sheet->IsSheetWindow());
  EXPECT_FALSE(sheet->IsVisible());
  WindowClass c = 0;
  GetWindowClass(sheet->GetMacWindow(), &c);
  EXPECT_EQ(c, kSheetWindowClass);
  // Another window in front is the parent of the next sheet; SetParent replaces it.
  LWindow* other = MakeParent(141);
  // Made while the other window is in front, so the sheet from layout 137 takes that window as its
  // parent.
  LWindowSheet* second = MakeSheet(137);
  EXPECT_EQ(second->GetParent(), other);
  second->SetParent(parent);
  EXPECT_EQ(second->GetParent(), parent);
}

TEST_F(LWindowSheetTest, NoParentWithoutARegularWindowInFront) {
  // With the only regular window deleted, no window can become the parent. The field is set to
  // null so the test does not touch the deleted window again.
  delete parent;
  parent = nullptr;
  LWindowSheet* sheet = MakeSheet();
  EXPECT_EQ(sheet->GetParent(), nullptr);
  EXPECT_EQ(sheet->GetParentWindowRef(), nullptr);
}

struct AlphaCase {
  // stored is the percent divided by 100, kept even outside 0 .. 1. Only the alpha applied at Show
  // is limited to that range.
  int percent;
  float stored;
  float shown;  // a percent beyond 0 .. 100 shows as the nearest end
};

TEST_F(LWindowSheetTest, OpacityPercentBecomesTheWindowAlphaAtShow) {
  const AlphaCase cases[] = {{100, 1.0f, 1.0f}, {85, 0.85f, 0.85f}, {50, 0.5f, 0.5f},
                             {0, 0.0f, 0.0f},   {150, 1.5f, 1.0f},   {-20, -0.2f, 0.0f}};
  for (const AlphaCase& c : cases) {
    SCOPED_TRACE(c.percent);
    // Layout 400 reuses window template 135 with the given alphaPercent, and is reloaded for each
    // case.
    LoadMore("resource 'PPob' 400 { 'winS' { templateID = 135 alphaPercent = " +
         std::to_string(c.percent) + " } }");
    LWindowSheet* sheet = MakeSheet(400);
    sheet->SetParent(parent);
    EXPECT_FLOAT_EQ(sheet->GetAlpha(), c.stored);
    // The alpha is forced to 0.5 before Show. For every case except 50, the later check therefore
    // proves that Show applied the stored value.
    SetWindowAlpha(sheet->GetMacWindow(), 0.5f);
    sheet->Show();
    EXPECT_FLOAT_EQ(Alpha(sheet), c.shown);
    sheet->Hide();
    delete sheet;
  }
}

TEST_F(LWindowSheetTest, AlphaIsAppliedAgainAtEveryShow) {
  LWindowSheet* sheet = MakeSheet();
  sheet->Show();
  sheet->Hide();
  // The alpha is changed while the sheet is hidden, and the next Show must put back the layout's
  // 0.85 rather than keep 0.3.
  SetWindowAlpha(sheet->GetMacWindow(), 0.3f);
  sheet->Show();
  EXPECT_FLOAT_EQ(Alpha(sheet), 0.85f);
}

struct LiveResizeCase {
  const char* name;
  UInt32 attributes;
  bool liveResize;
};

TEST_F(LWindowSheetTest, OnlyASheetWithASizeBoxResizesLive) {
  // Live resize follows the size box alone. The resizable attribute without a size box does not
  // turn it on.
  const LiveResizeCase cases[] = {
      {"plain", windAttr_Enabled, false},
      {"resizable without size box", windAttr_Enabled | windAttr_Resizable, false},
      {"size box", windAttr_Enabled | windAttr_SizeBox, true},
      {"resizable with size box", windAttr_Enabled | windAttr_Resizable | windAttr_SizeBox, true},
  };
  for (const LiveResizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoadMore("resource 'PPob' 401 { 'winS' { templateID = 136 attributes = " +
         std::to_string(c.attributes) + " } }");
    LWindowSheet* sheet = MakeSheet(401);
    EXPECT_EQ((CarbonAttributes(sheet) & kWindowLiveResizeAttribute) != 0, c.liveResize);
    delete sheet;
  }
}

TEST_F(LWindowSheetTest, RegisteredUnderItsClassID) {
  // After unregistering everything, the framework's window classes do not include 'winS'. Only
  // RegisterSheetAndDrawerClasses adds 'winS' and 'winD'.
  URegistrar::UnregisterAll();
  framework::RegisterFrameworkWindowClasses();
  EXPECT_FALSE(URegistrar::IsRegistered(FourCC("winS")));
  toolkit::RegisterSheetAndDrawerClasses();
  EXPECT_TRUE(URegistrar::IsRegistered(FourCC("winS")));
  EXPECT_TRUE(URegistrar::IsRegistered(FourCC("winD")));
}

// ---- Show --------------------------------------------------------------------------------

TEST_F(LWindowSheetTest, ShowHangsTheSheetUnderTheParentAndGroupsThem) {
  LWindowSheet* sheet = MakeSheet();
  // This is noted before Show, because Show moves the parent into the sheet's group. The new
  // group's parent must be this earlier group.
  const WindowGroupRef parentGroupBefore = GroupOf(parent);
  // The flag is cleared so that the later check proves Show set it.
  LCommander::SetUpdateCommandStatus(false);
  sheet->Show();

  EXPECT_TRUE(sheet->IsVisible());
  EXPECT_TRUE(IsWindowVisible(sheet->GetMacWindow()));
  EXPECT_EQ(parent->GetSheetChild(), sheet);
  // Top on the parent's content top, centred across it: (100 + 700 - 300) / 2.
  EXPECT_EQ(Bounds(sheet), R(250, 200, 550, 350));
  EXPECT_EQ(FrontWindow(), sheet->GetMacWindow());
  // The parent looks active, has no close box and is in the sheet's group.
  EXPECT_TRUE(IsWindowHilited(parent->GetMacWindow()));
  EXPECT_FALSE(parent->IsActive());
  EXPECT_TRUE(sheet->IsActive());
  // Show removes the parent's close box while the sheet is up.
  EXPECT_EQ(CarbonAttributes(parent) & kWindowCloseBoxAttribute, 0u);
  WindowGroupRef group = sheet->GetSheetWindowGroup();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(GroupOf(sheet), group);
  EXPECT_EQ(GroupOf(parent), group);
  EXPECT_EQ(Members(group), (std::vector<WindowRef>{sheet->GetMacWindow(), parent->GetMacWindow()}));
  EXPECT_EQ(GetWindowGroupParent(group), parentGroupBefore);
  WindowGroupAttributes attributes = 0;
  GetWindowGroupAttributes(group, &attributes);
  EXPECT_EQ(attributes, 31u);
  EXPECT_TRUE(LCommander::GetUpdateCommandStatus());
  // The parent's structure bounds around the transition.
  EXPECT_EQ(sheet->GetParentBoundsBeforeShow(), Structure(parent));
  EXPECT_EQ(sheet->GetParentBoundsAfterShow(), Structure(parent));
}

TEST_F(LWindowSheetTest, ShowSlidesTheSheetDownInSteps) {
  LWindowSheet* sheet = MakeSheet();
  std::vector<Rect> steps;
  struct Log {
    static OSStatus Handler(EventHandlerCallRef, EventRef ev, void* data) {
      Rect r;
      GetEventParameter(ev, kEventParamCurrentBounds, typeQDRectangle, nullptr, sizeof r, nullptr, &r);
      static_cast<std::vector<Rect>*>(data)->push_back(r);
      return eventNotHandledErr;
    }
  };
  const EventTypeSpec changed{kEventClassWindow, kEventWindowBoundsChanged};
  InstallEventHandler(GetWindowEventTarget(sheet->GetMacWindow()), Log::Handler, 1, &changed,
                      &steps, nullptr);
  sheet->Show();
  // Exactly one event per transition step. Unlike the drawer, there is no sizing or placing event
  // before the slide.
  ASSERT_EQ(int(steps.size()), toolbox::windows::TransitionSteps());
  // Each step's top must be strictly lower than the one before, and the last step ends at the
  // parent's content top, 200.
  for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_GT(steps[i].top, steps[i - 1].top) << i;
  EXPECT_EQ(steps.back(), R(250, 200, 550, 350));
}

TEST_F(LWindowSheetTest, ShowOfAVisibleSheetDoesNothing) {
  UseRecordingSheets();
  auto* sheet = static_cast<RecordingSheet*>(MakeSheet());
  sheet->Show();
  LCommander* target = LCommander::GetTarget();
  sheet->Show();
  // Only one transition is recorded, so the second Show returned before running a transition. It
  // also left the target and the parent's sheet link unchanged.
  EXPECT_EQ(sheet->transitions.size(), 1u);
  EXPECT_EQ(LCommander::GetTarget(), target);
  EXPECT_EQ(parent->GetSheetChild(), sheet);
}

TEST_F(LWindowSheetTest, ASecondSheetCannotBeShownOnTheSameParent) {
  LWindowSheet* first = MakeSheet();
  LWindowSheet* second = MakeSheet(137);
  first->Show();
  // A parent holds one sheet at a time. The second sheet is refused while the first is up, and can
  // be shown once the first is hidden.
  second->Show();
  EXPECT_FALSE(second->IsVisible());
  EXPECT_FALSE(IsWindowVisible(second->GetMacWindow()));
  EXPECT_EQ(parent->GetSheetChild(), first);
  first->Hide();
  second->Show();
  EXPECT_EQ(parent->GetSheetChild(), second);
}

TEST_F(LWindowSheetTest, MovingTheParentMovesTheSheet) {
  LWindowSheet* sheet = MakeSheet();
  sheet->Show();
  // The parent moves by (50, 60), and the sheet moves by the same amount: 250 + 50 = 300 and 200 +
  // 60 = 260.
  parent->MoveWindowTo(150, 260);
  EXPECT_EQ(Bounds(sheet), R(300, 260, 600, 410));
}

// ---- Hide --------------------------------------------------------------------------------

TEST_F(LWindowSheetTest, HideGivesTheParentBackItsCloseBoxFrontAndActivation) {
  LWindowSheet* sheet = MakeSheet();
  // The other window is made and the parent is then selected. After Hide, the parent must be the
  // front window again, not the other one.
  LWindow* other = MakeParent(141);
  parent->Select();
  sheet->Show();
  LCommander::SetUpdateCommandStatus(false);
  sheet->Hide();

  EXPECT_FALSE(sheet->IsVisible());
  EXPECT_FALSE(IsWindowVisible(sheet->GetMacWindow()));
  EXPECT_EQ(parent->GetSheetChild(), nullptr);
  // The close box that Show removed is restored by Hide.
  EXPECT_NE(CarbonAttributes(parent) & kWindowCloseBoxAttribute, 0u);
  EXPECT_EQ(sheet->GetSheetWindowGroup(), nullptr);
  EXPECT_EQ(GroupOf(parent), DocumentGroup());
  EXPECT_EQ(FrontWindow(), parent->GetMacWindow());
  EXPECT_TRUE(parent->IsActive());
  EXPECT_TRUE(parent->IsEnabled());
  EXPECT_TRUE(LCommander::GetUpdateCommandStatus());
  // The sheet came back to the place it hangs from.
  EXPECT_EQ(Bounds(sheet), R(250, 200, 550, 350));
  (void)other;
}

TEST_F(LWindowSheetTest, AParentWithoutACloseBoxDoesNotGainOne) {
  // The parent has no close box before Show. Hide must leave it without one, so Hide restores what
  // was there rather than always adding a close box.
  ChangeWindowAttributes(parent->GetMacWindow(), kWindowNoAttributes, kWindowCloseBoxAttribute);
  LWindowSheet* sheet = MakeSheet();
  sheet->Show();
  sheet->Hide();
  EXPECT_EQ(CarbonAttributes(parent) & kWindowCloseBoxAttribute, 0u);
}

TEST_F(LWindowSheetTest, HidingASheetThatIsNotUpLeavesTheParentAlone) {
  LWindowSheet* hidden = MakeSheet();
  LWindowSheet* up = MakeSheet(137);
  up->Show();
  // The sheet being hidden was never shown. The parent's close box, sheet link, inactive state and
  // the other sheet's group must all stay as they are.
  hidden->Hide();
  EXPECT_EQ(CarbonAttributes(parent) & kWindowCloseBoxAttribute, 0u);
  EXPECT_EQ(parent->GetSheetChild(), up);
  EXPECT_FALSE(parent->IsActive());
  EXPECT_NE(up->GetSheetWindowGroup(), nullptr);
}

struct HideBoundsCase {
  const char* name;
  // The base RunSheetTransition has already noted its bounds before this move happens.
  SInt16 nudgeDuringShow;  // the parent moves while the sheet comes down
  SInt16 moveAfterShow;    // the parent moves while the sheet is up
  bool expectBeforeShow;   // the hide transition gets the bounds noted before the show
};

TEST_F(LWindowSheetTest, HideTransitionGoesBackWhereTheShowStartedUnlessTheParentMoved) {
  const HideBoundsCase cases[] = {
      {"parent still", 0, 0, true},
      {"parent nudged by the show only", 12, 0, true},
      {"parent moved while the sheet was up", 0, 30, false},
      {"nudged, then moved", 12, 30, false},
  };
  UseRecordingSheets();
  for (const HideBoundsCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each pass moves the parent back to (100, 200), because earlier cases moved it.
    parent->MoveWindowTo(100, 200);
    auto* sheet = static_cast<RecordingSheet*>(MakeSheet());
    sheet->nudgeParentOnShow = c.nudgeDuringShow;
    // Taken before Show, so it must match the bounds the sheet noted before any nudge.
    const Rect before = Structure(parent);
    sheet->Show();
    EXPECT_EQ(sheet->GetParentBoundsBeforeShow(), before);
    if (c.moveAfterShow != 0) parent->MoveWindowTo(SInt16(Bounds(parent).left + c.moveAfterShow), 200);
    const Rect now = Structure(parent);
    sheet->Hide();
    ASSERT_EQ(sheet->transitions.size(), 2u);
    EXPECT_EQ(sheet->transitions[0].first, kWindowShowTransitionAction);
    EXPECT_EQ(sheet->transitions[1].first, kWindowHideTransitionAction);
    // A nudge during the show alone still sends the hide back to the bounds noted before the show.
    // Any move while the sheet is up sends it to the parent's current bounds.
    EXPECT_EQ(sheet->transitions[1].second, c.expectBeforeShow ? before : now);
    // Deleted before the next case, so that case's MakeSheet attaches a new sheet to the parent.
    delete sheet;
  }
}

// ---- The keyboard target -----------------------------------------------------------------

TEST_F(LWindowSheetTest, TheFocusInTheSheetSurvivesHideAndShow) {
  LWindowSheet* sheet = MakeSheet();
  // Pane 3 in the sheet's layout is a FocusPane that can take the keyboard target.
  auto* focus = dynamic_cast<FocusPane*>(sheet->FindPaneByID(3));
  ASSERT_NE(focus, nullptr);
  LCommander::SwitchTarget(parent);
  sheet->Show();
  // Show keeps the target that was current before it, the parent, to give back when the sheet is
  // hidden.
  EXPECT_EQ(sheet->GetSavedTarget(), parent);
  LCommander::SwitchTarget(focus);
  sheet->Hide();
  // Hide remembers the pane that had the target inside the sheet, and returns the target to the
  // parent.
  EXPECT_EQ(sheet->GetLastTarget(), focus);
  EXPECT_EQ(LCommander::GetTarget(), parent);
  sheet->Show();
  // The next Show puts the target back on the remembered pane rather than on the sheet.
  EXPECT_EQ(LCommander::GetTarget(), focus);
}

TEST_F(LWindowSheetTest, ATargetOutsideTheSheetIsNotKeptForItsNextShow) {
  LWindowSheet* sheet = MakeSheet();
  LCommander::SwitchTarget(parent);
  sheet->Show();
  // The application is not inside the sheet, so Hide keeps no target for the next Show.
  LCommander::SwitchTarget(app.get());  // the target left the sheet while it was up
  sheet->Hide();
  EXPECT_EQ(sheet->GetLastTarget(), nullptr);
}

// ---- Activation --------------------------------------------------------------------------

TEST_F(LWindowSheetTest, DeactivateUnhilitesTheParentAndActivateHilitesItAgain) {
  LWindowSheet* sheet = MakeSheet();
  sheet->Show();
  LCommander::SwitchTarget(sheet);
  // Deactivating the sheet removes the parent's hilite and moves the target off the sheet.
  sheet->Deactivate();
  EXPECT_FALSE(sheet->IsActive());
  EXPECT_FALSE(IsWindowHilited(parent->GetMacWindow()));
  EXPECT_NE(LCommander::GetTarget(), sheet);
  // The parent is activated first and the sheet after it. In the end the sheet is active and the
  // parent is inactive but hilited again.
  parent->Activate();
  sheet->Activate();
  EXPECT_TRUE(sheet->IsActive());
  EXPECT_FALSE(parent->IsActive());
  EXPECT_TRUE(IsWindowHilited(parent->GetMacWindow()));
}

// ---- With the parent's drawer ------------------------------------------------------------

TEST_F(LWindowSheetTest, TheParentsOpenDrawerJoinsTheSheetsGroupAndGetsItsOwnBack) {
  LWindowDrawer* drawer = MakeDrawer();
  drawer->SetParent(parent);
  drawer->Show();
  ASSERT_NE(drawer->GetDrawerWindowGroup(), nullptr);
  LWindowSheet* sheet = MakeSheet();
  // Showing the sheet releases the drawer's own group. The drawer joins the sheet's group after
  // the sheet and the parent.
  sheet->Show();
  EXPECT_EQ(drawer->GetDrawerWindowGroup(), nullptr);
  EXPECT_EQ(Members(sheet->GetSheetWindowGroup()),
            (std::vector<WindowRef>{sheet->GetMacWindow(), parent->GetMacWindow(),
                                    drawer->GetMacWindow()}));
  // The three move as one.
  const Rect d = Bounds(drawer);
  // The parent moves by (20, 10). The drawer moves by the same amount, and the sheet's left edge
  // goes from 250 to 270.
  parent->MoveWindowTo(120, 210);
  EXPECT_EQ(Bounds(drawer), R(d.left + 20, d.top + 10, d.right + 20, d.bottom + 10));
  EXPECT_EQ(Bounds(sheet), R(270, 210, 570, 360));

  // The drawer is deactivated first, so the check after Hide proves that Hide made it active
  // again. Hide also gives it back its own group with the parent.
  drawer->Deactivate();
  sheet->Hide();
  ASSERT_NE(drawer->GetDrawerWindowGroup(), nullptr);
  EXPECT_EQ(Members(drawer->GetDrawerWindowGroup()),
            (std::vector<WindowRef>{parent->GetMacWindow(), drawer->GetMacWindow()}));
  EXPECT_TRUE(drawer->IsActive());
  EXPECT_TRUE(drawer->IsVisible());
}

TEST_F(LWindowSheetTest, ReleaseAndCreateAroundARelayout) {
  LWindowSheet* sheet = MakeSheet();
  sheet->Show();
  // Releasing the group returns the parent to the document group. The group is made again after
  // the new bounds, with the same two members.
  sheet->ReleaseWindowGroup();
  EXPECT_EQ(GroupOf(parent), DocumentGroup());
  sheet->DoSetBounds(R(230, 200, 570, 400));
  sheet->CreateWindowGroup();
  EXPECT_EQ(Members(sheet->GetSheetWindowGroup()),
            (std::vector<WindowRef>{sheet->GetMacWindow(), parent->GetMacWindow()}));
  EXPECT_EQ(Bounds(sheet), R(230, 200, 570, 400));
  // The frame follows the new 340 x 200 bounds.
  EXPECT_EQ(FrameSize(sheet).width, 340);
  EXPECT_EQ(FrameSize(sheet).height, 200);
}

// ---- Without a parent --------------------------------------------------------------------

TEST_F(LWindowSheetTest, WithoutAParentTheSheetShowsAndHidesInPlace) {
  LWindowSheet* sheet = MakeSheet();
  // Without a parent, Show leaves the sheet where it is and creates no group.
  sheet->SetParent(nullptr);
  const Rect place = Bounds(sheet);
  sheet->Show();
  EXPECT_TRUE(sheet->IsVisible());
  EXPECT_TRUE(IsWindowVisible(sheet->GetMacWindow()));
  EXPECT_EQ(Bounds(sheet), place);
  EXPECT_EQ(sheet->GetSheetWindowGroup(), nullptr);
  sheet->Hide();
  EXPECT_FALSE(IsWindowVisible(sheet->GetMacWindow()));
}

TEST_F(LWindowSheetTest, ADestroyedParentIsNoParent) {
  LWindowSheet* sheet = MakeSheet();
  // Deleting the parent clears the sheet's link to it, and the sheet then shows and hides in
  // place.
  delete parent;
  parent = nullptr;
  EXPECT_EQ(sheet->GetParent(), nullptr);
  sheet->Show();
  EXPECT_TRUE(IsWindowVisible(sheet->GetMacWindow()));
  sheet->Hide();
  EXPECT_FALSE(sheet->IsVisible());
}

// ---- Drawing -----------------------------------------------------------------------------

TEST_F(LWindowSheetTest, EraseAndGripFollowTheAttributes) {
  struct Case {
    ResIDT layout;
    bool grip;
  };
  // Layout 135 has no grip and layout 136 has one. Both layouts erase the port to white.
  for (const Case c : {Case{135, false}, Case{136, true}}) {
    SCOPED_TRACE(c.layout);
    LWindowSheet* sheet = MakeSheet(c.layout);
    sheet->Show();
    // Dirty the port, then draw the sheet.
    SetPortWindowPort(sheet->GetMacWindow());
    Rect all;
    GetWindowPortBounds(sheet->GetMacWindow(), &all);
    const RGBColor black{0, 0, 0};
    RGBForeColor(&black);
    // Painting the port black first makes every pixel that Draw erases show white.
    PaintRect(&all);
    sheet->Draw(nullptr);
    const int right = all.right, bottom = all.bottom;
    EXPECT_EQ(windows_test::RGB(PortPixel(sheet, 5, 5)), 0xFFFFFFu);  // erased
    // The pixel 12 from the right and 2 from the bottom lies on a grip line. The pixel one to its
    // right lies between lines.
    const UInt32 dark = windows_test::RGB(PortPixel(sheet, right - 12, bottom - 2));
    const UInt32 light = windows_test::RGB(PortPixel(sheet, right - 11, bottom - 2));
    if (c.grip) {
      // Each colour channel is the high byte of the 16-bit component 0x7530.
      const UInt32 grey = 0x7530 >> 8;
      EXPECT_EQ(dark, (grey << 16) | (grey << 8) | grey);
      EXPECT_EQ(windows_test::RGB(PortPixel(sheet, right - 2, bottom - 12)), dark);
      EXPECT_EQ(windows_test::RGB(PortPixel(sheet, right - 7, bottom - 7)), dark);  // d = 12, midway
      EXPECT_EQ(light, 0xFFFFFFu);
      EXPECT_EQ(windows_test::RGB(PortPixel(sheet, right - 3, bottom - 10)), 0xFFFFFFu);
      EXPECT_EQ(windows_test::RGB(PortPixel(sheet, right - 13, bottom - 2)), 0xFFFFFFu);  // erased
    } else {
      EXPECT_EQ(dark, 0xFFFFFFu);
      EXPECT_EQ(light, 0xFFFFFFu);
    }
    sheet->Hide();
    delete sheet;
  }
}

// The sheet erases through the window's colour routine: the white pattern whatever the
// port had, and the theme brush the window paints behind its panes.
TEST_F(LWindowSheetTest, EraseUsesTheWindowsColours) {
  LWindowSheet* sheet = MakeSheet();
  sheet->Show();
  SetPortWindowPort(sheet->GetMacWindow());
  // With a black back pattern set in the port, the erase is still white, so Draw does not take the
  // port's pattern.
  BackPat(&toolbox::quickdraw::kBlackPattern);
  sheet->Draw(nullptr);
  EXPECT_EQ(windows_test::RGB(PortPixel(sheet, 5, 5)), 0xFFFFFFu);
  const RGBColor red{0xFFFF, 0, 0};
  // Setting the window's back colour to red makes the next erase red.
  sheet->SetForeAndBackColors(nullptr, &red);
  sheet->Draw(nullptr);
  EXPECT_EQ(windows_test::RGB(PortPixel(sheet, 5, 5)), 0xFF0000u);
  // A theme brush on the window replaces the red. The result is neither red nor black.
  SetThemeWindowBackground(sheet->GetMacWindow(), kThemeBrushDialogBackgroundActive, false);
  sheet->Draw(nullptr);
  EXPECT_NE(windows_test::RGB(PortPixel(sheet, 5, 5)), 0xFF0000u);
  EXPECT_NE(windows_test::RGB(PortPixel(sheet, 5, 5)), 0u);
  // The brush is kept by window address: a later test's window may take this one's.
  toolbox::controls::ResetAppearanceForTesting();
}

TEST_F(LWindowSheetTest, ASeeThroughSheetClearsThePlacesOfItsPanes) {
  UseRecordingSheets();
  auto* sheet = static_cast<RecordingSheet*>(MakeSheet(136));
  // The transparent brush must be set before Show and Draw.
  sheet->SetTransparentBackground();
  sheet->Show();
  SetPortWindowPort(sheet->GetMacWindow());
  Rect all;
  GetWindowPortBounds(sheet->GetMacWindow(), &all);
  const RGBColor black{0, 0, 0};
  RGBForeColor(&black);
  PaintRect(&all);
  sheet->Draw(nullptr);
  // The view pane at (10, 10) 50 x 40 is cleared to nothing; the rest is left alone.
  EXPECT_EQ(PortPixel(sheet, 10, 10), 0u);
  EXPECT_EQ(PortPixel(sheet, 59, 49), 0u);
  // Just outside the pane, the painted black stays. Its colour bits are 0, but the whole pixel
  // value is not.
  EXPECT_EQ(windows_test::RGB(PortPixel(sheet, 60, 50)), 0u);
  EXPECT_NE(PortPixel(sheet, 60, 50), 0u);
  // (9, 9) is one pixel above and to the left of the pane, so it keeps the black paint too.
  EXPECT_NE(PortPixel(sheet, 9, 9), 0u);
}

// ---- Carbon events -----------------------------------------------------------------------

TEST_F(LWindowSheetTest, DrawContentEventDrawsTheWholeSheet) {
  LWindowSheet* sheet = MakeSheet();
  sheet->Show();
  // Pane 2 in the sheet's layout is a PaintPane that counts its draws.
  auto* pane = dynamic_cast<PaintPane*>(sheet->FindPaneByID(2));
  ASSERT_NE(pane, nullptr);
  const int before = pane->draws;
  EXPECT_EQ(toolbox::windows::SendWindowDrawContent(sheet->GetMacWindow()), noErr);
  EXPECT_EQ(pane->draws, before + 1);
  EXPECT_EQ(windows_test::RGB(PortPixel(sheet, 30, 30)), 0xE02020u);
}

struct BoundsEventCase {
  // hasAttributes and hasPrevious decide whether the event carries those parameters at all.
  const char* name;
  bool hasAttributes;
  UInt32 attributes;
  bool hasPrevious;
  bool recentred;
};

TEST_F(LWindowSheetTest, AResizeByTheGripKeepsTheSheetCentred) {
  // The raw bits follow the case names. The sheet is centred again only when both the user-resize
  // bit and the size-changed bit are set and the previous bounds are present.
  const BoundsEventCase cases[] = {
      {"user resize that changed the size", true, 2 | 4, true, true},
      {"with an origin change too", true, 2 | 4 | 8, true, true},
      {"user drag", true, 1 | 8, true, false},
      {"size changed by the program", true, 4, true, false},
      {"user resize, same size", true, 2, true, false},
      {"no attributes", false, 0, true, false},
      {"no previous bounds", true, 2 | 4, false, false},
  };
  LWindowSheet* sheet = MakeSheet(136);
  sheet->Show();
  // Layout 136 gives a sheet 240 wide: (100 + 700 - 240) / 2 = 280.
  const Rect home = Bounds(sheet);  // 240 wide, centred: 280 .. 520
  ASSERT_EQ(home, R(280, 200, 520, 320));
  for (const BoundsEventCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from the centred bounds.
    sheet->DoSetBounds(home);
    // The window as the system left it: grown by 60 x 30 from its top-left corner.
    const Rect grown = R(280, 200, 580, 350);
    SetWindowBounds(sheet->GetMacWindow(), kWindowContentRgn, &grown);
    const OSStatus status =
        SendBoundsChanged(sheet, c.hasAttributes ? &c.attributes : nullptr, &grown,
                          c.hasPrevious ? &home : nullptr);
    // Every case returns eventNotHandledErr, whether or not the sheet was centred again, so the
    // event goes on to the window's other handlers.
    EXPECT_EQ(status, eventNotHandledErr);
    if (c.recentred) {
      // w = 580 - 280 = 300; left = (100 + 700 - 300) / 2.
      EXPECT_EQ(Bounds(sheet), R(250, 200, 550, 350));
      EXPECT_EQ(FrameSize(sheet).width, 300);
      EXPECT_EQ(FrameSize(sheet).height, 150);
    } else {
      EXPECT_EQ(Bounds(sheet), grown);
    }
  }
}

TEST_F(LWindowSheetTest, CentringTruncatesTowardZero) {
  LWindowSheet* sheet = MakeSheet(136);
  sheet->Show();
  // The parent runs from -301 to 0, so the sum of its edges is negative.
  parent->DoSetBounds(R(-301, 200, 0, 600));  // parent from -301 to 0: centre -150.5
  const Rect home = Bounds(sheet);
  const Rect grown = R(home.left, home.top, home.left + 101, home.bottom);
  SetWindowBounds(sheet->GetMacWindow(), kWindowContentRgn, &grown);
  const UInt32 attributes = 2 | 4;
  SendBoundsChanged(sheet, &attributes, &grown, &home);
  // (-301 + 0 - 101) / 2 = -201 exactly; one pixel narrower: (-301 - 100) / 2 = -200.5 -> -200.
  EXPECT_EQ(Bounds(sheet).left, -201);
  const Rect home2 = Bounds(sheet);
  const Rect narrower = R(home2.left, home2.top, home2.left + 100, home2.bottom);
  SetWindowBounds(sheet->GetMacWindow(), kWindowContentRgn, &narrower);
  SendBoundsChanged(sheet, &attributes, &narrower, &home2);
  EXPECT_EQ(Bounds(sheet).left, -200);
}

TEST_F(LWindowSheetTest, LiveResizeByTheMouseStaysCentredAndFollowsTheMouse) {
  ScriptedMouse::Get().Clear();
  toolbox::events::SetHostPump(&ScriptedMouse::Pump, nullptr);
  LWindowSheet* sheet = MakeSheet(136);
  sheet->Show();
  ASSERT_EQ(Bounds(sheet), R(280, 200, 520, 320));
  // The press is at v 318, h 518, which is 2 pixels inside the sheet's bottom-right corner (320,
  // 520).
  const Point start{318, 518};
  ScriptedMouse::Get().Press(start);
  ScriptedMouse::Get().MoveTo(Point{328, 538});
  ScriptedMouse::Get().MoveTo(Point{338, 558});
  // The release is 30 down and 60 right of the press, and the final size comes from it: 300 x 150,
  // centred at 250.
  ScriptedMouse::Get().Release(Point{348, 578});
  const Rect limits{50, 50, 16001, 16001};
  GrowWindow(sheet->GetMacWindow(), start, &limits);
  // 60 wider and 30 taller, centred under the parent, top unchanged.
  EXPECT_EQ(Bounds(sheet), R(250, 200, 550, 350));
  EXPECT_EQ(FrameSize(sheet).width, 300);
  toolbox::events::SetHostPump(nullptr, nullptr);
}

TEST_F(LWindowSheetTest, DestroyingTheSheetLeavesNoHandlerOrGroupBehind) {
  LWindowSheet* sheet = MakeSheet();
  sheet->Show();
  // Deleting a sheet that is up returns the parent to the document group, gives back its close box
  // and clears its sheet link.
  delete sheet;
  EXPECT_EQ(GroupOf(parent), DocumentGroup());
  EXPECT_NE(CarbonAttributes(parent) & kWindowCloseBoxAttribute, 0u);
  EXPECT_EQ(parent->GetSheetChild(), nullptr);
  // The parent must move alone to (150, 250) and keep its 600 x 400 size.
  parent->MoveWindowTo(150, 250);
  EXPECT_EQ(Bounds(parent), R(150, 250, 750, 650));
}

}  // namespace
}  // namespace sheet_test
