// Toolbar windows: the toolbar slides in and out by its height while the content pane keeps
// its size and moves with the bottom edge, an open drawer follows the window's height during
// the slide, the toolbar button does nothing while a sheet is up, bounds changes outside a
// slide are left to the system, and the toolbar shows the theme's toolbar background except
// on a textured window. Screenshots of the window with its toolbar in and out and its drawer
// out are saved for looking.
#include <string>
#include <vector>

#include "tests/support/PixelTestUtil.h"
#include "tests/toolkit/SheetDrawerFixture.h"
#include "toolbox/windows/WindowScreen.h"
#include "toolkit/LToolbarView.h"
#include "toolkit/LWindowToolbar.h"
#include "toolkit/ToolbarClasses.h"
#include "toolkit/WindowDefinitions.h"

namespace sheet_test {
namespace {

const char* kToolbarResources = R"(
record ToolbarWindow : Window { toolbarID: SInt16 contentID: SInt16 shown: UInt8 = 1 }
class 'winT' ToolbarWindow
class 'vieT' View
resource 'WIND' 160 { bounds = [120, 100, 420, 600] title = "Toolbar Window" }
resource 'WIND' 161 { bounds = [120, 100, 420, 600] procID = 1206 title = "Textured Toolbar" }
resource 'PPob' 160 { 'winT' { templateID = 160 toolbarID = 10 contentID = 11 shown = 1
  attributes = windAttr_CloseBox | windAttr_TitleBar | windAttr_Resizable | windAttr_SizeBox |
               windAttr_Enabled | windAttr_Targetable | windAttr_ShowNew | windAttr_EraseOnUpdate
  'vieT' { paneID = 10 left = 0 top = 0 width = 500 height = 40 bindLeft = true bindTop = true bindRight = true
    'cpan' { paneID = 12 left = 10 top = 8 width = 24 height = 24 red = 0xE000 green = 0x8000 blue = 0x2000 } }
  'cpan' { paneID = 11 left = 0 top = 40 width = 500 height = 260 bindLeft = true bindTop = true
           bindRight = true bindBottom = true red = 0x2000 green = 0x8000 blue = 0xE000 } } }
resource 'PPob' 161 { 'winT' { templateID = 161 toolbarID = 10 contentID = 11 shown = 0
  attributes = windAttr_CloseBox | windAttr_TitleBar | windAttr_Enabled | windAttr_ShowNew
  'vieT' { paneID = 10 left = 0 top = 0 width = 500 height = 40 bindLeft = true bindTop = true bindRight = true }
  'cpan' { paneID = 11 left = 0 top = 40 width = 500 height = 260 bindLeft = true bindTop = true
           bindRight = true bindBottom = true red = 0x2000 green = 0x8000 blue = 0xE000 } } }
)";

class LWindowToolbarTest : public SheetDrawerTest {
 protected:
  void SetUp() override {
    SheetDrawerTest::SetUp();
    toolkit::RegisterToolbarClasses();
    toolkit::RegisterWindowDefinitions();
  }
  void TearDown() override {
    SheetDrawerTest::TearDown();
    toolkit::UnregisterWindowDefinitions();
  }
  std::string ExtraResources() override { return kToolbarResources; }
  LWindowToolbar* MakeToolbar(ResIDT id = 160) {
    return dynamic_cast<LWindowToolbar*>(LWindow::CreateWindow(id, app.get()));
  }
  static UInt32 At(int h, int v) { return toolbox::windows::ScreenPixel(h, v) & 0x00FFFFFF; }
  static void Save(const char* name) {
    toolbox::windows::CompositeScreen();
    const auto fb = toolbox::windows::ScreenBuffer();
    testsupport::SaveForLooking(testsupport::ViewOf(fb.pixels, SInt32(fb.rowBytes), fb.width,
                                                    fb.height),
                                name);
  }
};

TEST_F(LWindowToolbarTest, ReadsItsLayoutAndHasTheToolbarButton) {
  LWindowToolbar* w = MakeToolbar();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetToolbarPaneID(), 10);
  EXPECT_EQ(w->GetContentPaneID(), 11);
  EXPECT_TRUE(w->IsToolbarShown());
  EXPECT_FALSE(w->Activation());
  EXPECT_NE(CarbonAttributes(w) & kWindowToolbarButtonAttribute, 0u);
  EXPECT_NE(dynamic_cast<LToolbarView*>(w->FindPaneByID(10)), nullptr);
}

struct ToggleStep {
  bool shownAfter;
  SInt16 heightAfter;
  SInt16 contentTopAfter;  // in the window's port
  bool toolbarEnabled;
};

TEST_F(LWindowToolbarTest, TheToggleSlidesTheWindowByTheToolbarsHeight) {
  LWindowToolbar* w = MakeToolbar();
  LPane* content = w->FindPaneByID(11);
  LPane* toolbar = w->FindPaneByID(10);
  const ToggleStep steps[] = {{false, 260, 0, false}, {true, 300, 40, true},
                              {false, 260, 0, false}, {true, 300, 40, true}};
  for (const ToggleStep& s : steps) {
    SCOPED_TRACE(s.shownAfter);
    w->ToogleToolbar();
    EXPECT_EQ(w->IsToolbarShown(), s.shownAfter);
    EXPECT_EQ(Bounds(w), R(100, 120, 600, 120 + s.heightAfter));
    EXPECT_EQ(FrameSize(w).height, s.heightAfter);
    EXPECT_EQ(FrameSize(content).height, 260);
    Rect frame;
    content->CalcPortFrameRect(frame);
    EXPECT_EQ(frame.top, s.contentTopAfter);
    EXPECT_TRUE(toolbar->IsVisible());  // hidden, it is only covered
    EXPECT_EQ(toolbar->IsEnabled(), s.toolbarEnabled);
    EXPECT_FALSE(w->Activation());
  }
}

TEST_F(LWindowToolbarTest, ALayoutWithTheToolbarCoveredShowsItOnceMade) {
  LWindowToolbar* w = MakeToolbar(161);
  EXPECT_TRUE(w->IsToolbarShown());
  EXPECT_FALSE(w->Activation());
  EXPECT_EQ(Bounds(w), R(100, 120, 600, 460));  // 300 + 40
  EXPECT_TRUE(w->HasAttribute(windAttr_Metal));
}

TEST_F(LWindowToolbarTest, TheToolbarButtonToggles_ButNotWithASheetUp) {
  LWindowToolbar* w = MakeToolbar();
  DrainEvents();
  // The Window Manager's toolbar-button part, through the event dispatcher.
  EventRecord click{};
  click.what = mouseDown;
  Rect s;
  GetWindowBounds(w->GetMacWindow(), kWindowStructureRgn, &s);
  click.where = Point{SInt16(s.top + 8), SInt16(s.right - 14)};
  WindowRef hit = nullptr;
  if (FindWindow(click.where, &hit) != inToolbarButton) GTEST_SKIP() << "no toolbar button";
  app->ClickInWindows(click);
  EXPECT_FALSE(w->IsToolbarShown());
  LWindowSheet* sheet = MakeSheet();
  sheet->SetParent(w);
  sheet->Show();
  app->ClickInWindows(click);
  EXPECT_FALSE(w->IsToolbarShown());
  sheet->Hide();
  app->ClickInWindows(click);
  EXPECT_TRUE(w->IsToolbarShown());
}

TEST_F(LWindowToolbarTest, BoundsChangesOutsideASlideAreTheSystems) {
  LWindowToolbar* w = MakeToolbar();
  EventRef ev = nullptr;
  CreateEvent(nullptr, kEventClassWindow, kEventWindowBoundsChanging, 0, 0, &ev);
  const UInt32 attributes = kWindowBoundsChangeSizeChanged | kWindowBoundsChangeUserResize;
  const Rect to = R(100, 120, 700, 520);
  SetEventParameter(ev, kEventParamAttributes, typeUInt32, sizeof attributes, &attributes);
  SetEventParameter(ev, kEventParamCurrentBounds, typeQDRectangle, sizeof to, &to);
  EXPECT_EQ(w->HandleToolbar(nullptr, ev), eventNotHandledErr);
  ReleaseEvent(ev);
  EXPECT_EQ(FrameSize(w).height, 300);
}

// During the slide an open drawer's top and bottom are mapped from the window's old bounds
// to its new ones at each step: the drawer ends as tall as the window's new height allows.
TEST_F(LWindowToolbarTest, AnOpenDrawerFollowsTheSlide) {
  LWindowToolbar* w = MakeToolbar();
  LWindowDrawer* d = MakeDrawer();
  d->SetParent(w);
  d->Show();
  const Rect open = Bounds(d);
  std::vector<Rect> drawerSteps;
  struct Log {
    static OSStatus Handler(EventHandlerCallRef, EventRef, void* data) {
      auto* self = static_cast<std::pair<LWindowDrawer*, std::vector<Rect>*>*>(data);
      self->second->push_back(Bounds(self->first));
      return eventNotHandledErr;
    }
  };
  std::pair<LWindowDrawer*, std::vector<Rect>*> probe{d, &drawerSteps};
  const EventTypeSpec changed{kEventClassWindow, kEventWindowBoundsChanged};
  EventHandlerRef handler = nullptr;
  InstallEventHandler(GetWindowEventTarget(w->GetMacWindow()), Log::Handler, 1, &changed, &probe,
                      &handler);
  w->ToogleToolbar();
  RemoveEventHandler(handler);
  ASSERT_FALSE(drawerSteps.empty());
  for (std::size_t i = 1; i < drawerSteps.size(); ++i)
    EXPECT_LE(drawerSteps[i].bottom, drawerSteps[i - 1].bottom) << i;
  const Rect after = Bounds(d);
  EXPECT_EQ(after.left, open.left);
  EXPECT_EQ(after.right, open.right);
  EXPECT_LT(after.bottom, open.bottom);
  // The drawer's group comes back after the slide.
  EXPECT_NE(d->GetDrawerWindowGroup(), nullptr);
  d->Hide();
}

TEST_F(LWindowToolbarTest, TheToolbarShowsTheThemeBackgroundButNotOnATexturedWindow) {
  LWindowToolbar* plain = MakeToolbar();
  DrainEvents();
  toolbox::windows::CompositeScreen();
  // A point of the toolbar off its icon; the content's blue below it.
  const UInt32 bar = At(300, 140);
  EXPECT_NE(bar, 0x2080E0u);
  EXPECT_NE(bar, 0xFFFFFFu);  // not plain white: the theme's toolbar brush
  EXPECT_EQ(At(300, 200), 0x2080E0u);
  Save("toolbar-window-toolbar-out");
  plain->ToogleToolbar();
  DrainEvents();
  toolbox::windows::CompositeScreen();
  EXPECT_EQ(At(300, 140), 0x2080E0u);  // the content slid up over it
  Save("toolbar-window-toolbar-in");
  plain->ToogleToolbar();
  LWindowDrawer* d = MakeDrawer();
  d->SetParent(plain);
  d->Show();
  DrainEvents();
  Save("toolbar-window-drawer-out");
  d->Hide();
  delete plain;

  LWindowToolbar* textured = MakeToolbar(161);
  DrainEvents();
  toolbox::windows::CompositeScreen();
  // The texture's ground (no texture in these resources) shows through the toolbar.
  EXPECT_EQ(At(300, 140), 0xBBBBBBu);
  Save("toolbar-window-textured");
  (void)textured;
}

}  // namespace
}  // namespace sheet_test
