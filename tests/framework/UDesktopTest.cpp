// The desktop: positioning codes, the layers' front windows, activation and the keyboard
// target, and the program going to the background and back.
#include "framework/LView.h"
#include "tests/framework/WindowFrameworkFixture.h"

namespace window_test {
namespace {

// A position code, with the method expected when there is a front window and the method expected
// when there is none.
struct PositionCase {
  UInt16 code;
  WindowPositionMethod withFront;
  WindowPositionMethod withoutFront;
};

// The three parent-relative kinds fall back to the main-screen method of the same kind when there
// is no front window. The last three rows expect 0, meaning no method, in both cases.
const PositionCase kPositions[] = {
    {0x280A, kWindowCenterOnMainScreen, kWindowCenterOnMainScreen},
    {0x300A, kWindowAlertPositionOnMainScreen, kWindowAlertPositionOnMainScreen},
    {0x380A, kWindowCascadeOnMainScreen, kWindowCascadeOnMainScreen},
    {0x680A, kWindowCenterOnParentWindowScreen, kWindowCenterOnMainScreen},
    {0x700A, kWindowAlertPositionOnParentWindowScreen, kWindowAlertPositionOnMainScreen},
    {0x780A, kWindowCascadeOnParentWindowScreen, kWindowCascadeOnMainScreen},
    {0xA80A, kWindowCenterOnParentWindow, kWindowCenterOnMainScreen},
    {0xB00A, kWindowAlertPositionOnParentWindow, kWindowAlertPositionOnMainScreen},
    {0xB80A, kWindowCascadeOnParentWindow, kWindowCascadeOnMainScreen},
    {0x0000, 0, 0},
    {0x280B, 0, 0},
    {0xA800, 0, 0},
};

TEST(PositionMethodTest, CodesMapToMethodsWithAndWithoutAFrontWindow) {
  for (const PositionCase& c : kPositions) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(UDesktop::PositionMethodFor(c.code, true), c.withFront);
    EXPECT_EQ(UDesktop::PositionMethodFor(c.code, false), c.withoutFront);
  }
}

class UDesktopTest : public WindowFrameworkTest {
 protected:
  void SetUp() override {
    WindowFrameworkTest::SetUp();
    Load(R"(
resource 'WIND' 100 { bounds = [60, 40, 460, 640] title = "Parent" }
resource 'WIND' 101 { bounds = [500, 500, 600, 700] title = "On parent" position = 0xA80A }
resource 'WIND' 102 { bounds = [500, 500, 600, 700] title = "Unplaced" position = 0 }
resource 'WIND' 103 { bounds = [100, 700, 300, 900] title = "Floater" }
resource 'WIND' 104 { bounds = [200, 200, 300, 500] title = "Dialog" }
)");
  }
};

TEST_F(UDesktopTest, CentreOnParentFallsBackToTheMainScreenWithoutAFrontWindow) {
  // No front window: centred on the desktop (below the menu bar).
  LWindow* alone = Make(101, windLayer_Regular, 0);
  Rect b = Bounds(alone);
  const int screenW = toolbox::windows::ScreenWidth();
  Rect structure;
  GetWindowBounds(alone->GetMacWindow(), kWindowStructureRgn, &structure);
  EXPECT_NEAR((structure.left + structure.right) / 2, screenW / 2, 1);
  delete alone;
  // With one: centred on it.
  LWindow* parent = Make(100, windLayer_Regular, 0);
  parent->Show();
  // The child is made after the parent is shown, so the parent is the front window it centres on.
  LWindow* child = Make(101, windLayer_Regular, 0);
  b = Bounds(child);
  Rect ps;
  GetWindowBounds(parent->GetMacWindow(), kWindowStructureRgn, &ps);
  GetWindowBounds(child->GetMacWindow(), kWindowStructureRgn, &structure);
  EXPECT_NEAR((structure.left + structure.right) / 2, (ps.left + ps.right) / 2, 1);
  EXPECT_NEAR((structure.top + structure.bottom) / 2, (ps.top + ps.bottom) / 2, 1);
  LWindow* unplaced = Make(102, windLayer_Regular, 0);
  // Resource 102 has position 0, so its resource bounds stay unchanged. R lists the same edges in
  // its own argument order.
  EXPECT_EQ(Bounds(unplaced), R(500, 500, 700, 600));
}

TEST_F(UDesktopTest, EachLayerHasItsFrontWindow) {
  LWindow* doc1 = Make(100, windLayer_Regular, windAttr_Enabled);
  LWindow* doc2 = Make(100, windLayer_Regular, windAttr_Enabled);
  LWindow* floater = Make(103, windLayer_Floating, windAttr_Enabled);
  LWindow* floater2 = Make(103, windLayer_Floating, windAttr_Enabled);
  for (LWindow* w : {doc1, doc2, floater, floater2}) w->Show();
  // Selecting doc1 and floater puts each in front within its own layer, which leaves floater2 as
  // the bottom floater.
  doc1->Select();
  floater->Select();
  EXPECT_EQ(UDesktop::FetchTopRegular(), doc1);
  EXPECT_EQ(UDesktop::FetchTopFloater(), floater);
  EXPECT_EQ(UDesktop::FetchBottomFloater(), floater2);
  EXPECT_EQ(UDesktop::FetchTopModal(), nullptr);
  EXPECT_FALSE(UDesktop::FrontWindowIsModal());
  EXPECT_TRUE(UDesktop::WindowIsSelected(doc1));
  EXPECT_FALSE(UDesktop::WindowIsSelected(doc2));
  LWindow* dialog = Make(104, windLayer_Modal, windAttr_Enabled);
  dialog->Show();
  EXPECT_EQ(UDesktop::FetchTopModal(), dialog);
  EXPECT_TRUE(UDesktop::FrontWindowIsModal());
  // Selecting a document does not bring it over the modal window.
  doc2->Select();
  // The modal window stays the front window, while the regular layer's top window becomes doc2.
  EXPECT_EQ(FrontWindow(), dialog->GetMacWindow());
  EXPECT_EQ(UDesktop::FetchTopRegular(), doc2);
}

TEST_F(UDesktopTest, FrontRegularWindowIsActiveAndTheTargetWhenTargetable) {
  LWindow* doc1 = Make(100, windLayer_Regular, windAttr_Enabled | windAttr_Targetable);
  LWindow* doc2 = Make(100, windLayer_Regular, windAttr_Enabled);
  doc1->Show();
  // DrainEvents delivers the queued activate events before activation is checked.
  DrainEvents();
  EXPECT_TRUE(doc1->IsActive());
  EXPECT_TRUE(doc1->IsTarget());
  doc2->Show();
  DrainEvents();
  EXPECT_FALSE(doc1->IsActive());
  EXPECT_TRUE(doc2->IsActive());
  // Not targetable: the target went up to the application.
  EXPECT_EQ(LCommander::GetTarget(), app.get());
  doc1->Select();
  DrainEvents();
  EXPECT_TRUE(doc1->IsActive());
  EXPECT_FALSE(doc2->IsActive());
  EXPECT_TRUE(doc1->IsTarget());
}

// A pane that takes keys: a commander below its window.
class FieldPane : public LPane, public LCommander {
 public:
  // Passing the window to LCommander makes the window its supercommander, and InitPane places a 50
  // by 20 pane inside it.
  FieldPane(LWindow* window) : LCommander(window) {
    SPaneInfo info;
    info.width = 50;
    info.height = 20;
    info.superView = window;
    InitPane(info);
  }
};

TEST_F(UDesktopTest, ReactivatedWindowGivesTheTargetBackToThePaneThatHadIt) {
  LWindow* doc1 = Make(100, windLayer_Regular, windAttr_Enabled | windAttr_Targetable);
  auto* field = new FieldPane(doc1);
  doc1->Show();
  DrainEvents();
  // After the pane is made the target, putting doc2 in front takes the pane off duty. Reselecting
  // doc1 must hand the target back to the pane, not to the window.
  LCommander::SwitchTarget(field);
  LWindow* doc2 = Make(100, windLayer_Regular, windAttr_Enabled | windAttr_Targetable);
  doc2->Show();
  DrainEvents();
  EXPECT_TRUE(doc2->IsTarget());
  EXPECT_FALSE(field->IsOnDuty());
  doc1->Select();
  DrainEvents();
  EXPECT_TRUE(field->IsTarget());
  // Deleting the window with the target hands it up to the application.
  delete doc1;
  DrainEvents();
  // Once doc1 is deleted, doc2 is in front and becomes the target.
  EXPECT_TRUE(doc2->IsTarget());
}

TEST_F(UDesktopTest, FloatingWindowsStayActiveWhileTheProgramIsInFront) {
  LWindow* doc = Make(100, windLayer_Regular, windAttr_Enabled);
  LWindow* floater = Make(103, windLayer_Floating, windAttr_Enabled);
  doc->Show();
  floater->Show();
  DrainEvents();
  EXPECT_TRUE(doc->IsActive());
  EXPECT_TRUE(floater->IsActive());
  // The floater's window is highlighted as well as marked active, which shows both windows are
  // active together.
  EXPECT_TRUE(IsWindowHilited(floater->GetMacWindow()));
  // A modal window takes the activation from both.
  LWindow* dialog = Make(104, windLayer_Modal, windAttr_Enabled);
  dialog->Show();
  DrainEvents();
  EXPECT_TRUE(dialog->IsActive());
  EXPECT_FALSE(doc->IsActive());
  EXPECT_FALSE(floater->IsActive());
  delete dialog;
  DrainEvents();
  EXPECT_TRUE(doc->IsActive());
  EXPECT_TRUE(floater->IsActive());
}

TEST_F(UDesktopTest, SuspendDeactivatesAndHidesWhatAsksAndResumeBringsItBack) {
  LWindow* doc = Make(100, windLayer_Regular, windAttr_Enabled | windAttr_Targetable);
  LWindow* floater = Make(103, windLayer_Floating, windAttr_Enabled | windAttr_HideOnSuspend);
  doc->Show();
  floater->Show();
  DrainEvents();
  ASSERT_TRUE(doc->IsTarget());
  EventRecord suspend;
  suspend.what = osEvt;
  // A suspend is an osEvt carrying suspendResumeMessage in its top byte. The resume below adds
  // resumeFlag to the same message.
  suspend.message = suspendResumeMessage << 24;
  app->DispatchEvent(suspend);
  DrainEvents();
  EXPECT_FALSE(doc->IsActive());
  EXPECT_FALSE(IsWindowHilited(doc->GetMacWindow()));
  EXPECT_FALSE(floater->IsActive());
  // HideOnSuspend hides the toolbox window while the framework window keeps its visible state, so
  // resume can show it again.
  EXPECT_FALSE(IsWindowVisible(floater->GetMacWindow()));
  EXPECT_TRUE(floater->IsVisible());  // hidden for the background only
  EXPECT_FALSE(doc->IsTarget());
  EventRecord resume = suspend;
  resume.message = (suspendResumeMessage << 24) | resumeFlag;
  app->DispatchEvent(resume);
  DrainEvents();
  EXPECT_TRUE(doc->IsActive());
  EXPECT_TRUE(doc->IsTarget());
  EXPECT_TRUE(IsWindowVisible(floater->GetMacWindow()));
  EXPECT_TRUE(floater->IsActive());
}

TEST_F(UDesktopTest, WindowShownInTheBackgroundIsNotActivated) {
  // Suspend is called directly rather than through an event. After Resume, activation is checked
  // without draining events, so Resume itself must activate the windows.
  UDesktop::Suspend();
  LWindow* doc = Make(100, windLayer_Regular, windAttr_Enabled);
  LWindow* floater = Make(103, windLayer_Floating, windAttr_Enabled);
  doc->Show();
  floater->Show();
  DrainEvents();
  EXPECT_FALSE(doc->IsActive());
  EXPECT_FALSE(floater->IsActive());
  UDesktop::Resume();
  EXPECT_TRUE(doc->IsActive());
  EXPECT_TRUE(floater->IsActive());
}

TEST_F(UDesktopTest, StaleActivateEventsOfAnotherStateAreIgnored) {
  LWindow* doc1 = Make(100, windLayer_Regular, windAttr_Enabled);
  LWindow* doc2 = Make(100, windLayer_Regular, windAttr_Enabled);
  doc1->Show();
  doc2->Show();  // doc1's activate event is still queued, now stale
  DrainEvents();
  EXPECT_FALSE(doc1->IsActive());
  EXPECT_TRUE(doc2->IsActive());
  // An activate event for a window since disposed of does nothing.
  WindowRef gone = doc1->GetMacWindow();
  delete doc1;
  EventRecord ev;
  ev.what = activateEvt;
  ev.message = reinterpret_cast<unsigned long>(gone);
  ev.modifiers = activeFlag;
  app->DispatchEvent(ev);
  ev.what = updateEvt;
  app->DispatchEvent(ev);
  EXPECT_TRUE(doc2->IsActive());
}

}  // namespace
}  // namespace window_test
