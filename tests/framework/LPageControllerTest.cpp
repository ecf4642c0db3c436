// Page tabs made in code: which page a value selects and broadcasts, when the scroll arrows
// show, how far they scroll, and the state each tab draws in.
#include <string>
#include <vector>

#include "framework/LListener.h"
#include "framework/LPageArrow.h"
#include "framework/LPageButton.h"
#include "framework/LPageController.h"
#include "tests/framework/WindowFrameworkFixture.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/quickdraw/QDRects.h"
#include "toolbox/quickdraw/QDRegions.h"
#include "toolbox/windows/MacWindows.h"

namespace window_test {
namespace {

class PageLog : public LListener {
 public:
  std::vector<SInt32> values;
  void ListenToMessage(MessageT message, void* param) override {
    if (message == 77) values.push_back(*static_cast<SInt32*>(param));
  }
};

class LPageControllerTest : public WindowFrameworkTest {
 protected:
  void TearDown() override {
    WindowFrameworkTest::TearDown();
    // The windows' root controls outlive the windows (the Window Manager leaves them).
    toolbox::controls::ResetControlManager();
  }
  LPageController* MakeTabs(SInt16 width, int count) {
    Load(R"(resource 'WIND' 128 { bounds = [60, 40, 360, 640] title = "Tabs" })");
    window = Make(128, 2, kDocumentAttrs);
    window->Show();
    std::vector<std::string> titles;
    for (int i = 1; i <= count; ++i) titles.push_back("Tab " + std::to_string(i));
    SPaneInfo info;
    info.width = width;
    info.height = 24;
    info.superView = window;
    auto* tabs = new LPageController(info, 77, titles, 1);
    tabs->FinishCreate();
    tabs->AddListener(&log);
    return tabs;
  }
  LWindow* window = nullptr;
  PageLog log;
};

TEST_F(LPageControllerTest, ValuesSelectAndBroadcastOnlyRealChanges) {
  LPageController* tabs = MakeTabs(400, 4);
  struct Step {
    SInt32 value;
    SInt32 selected;  // after the step
    bool broadcast;
  } steps[] = {{2, 2, true}, {2, 2, false}, {0, 2, false}, {5, 2, false}, {-1, 2, false},
               {4, 4, true}, {1, 1, true}};
  std::vector<SInt32> expected;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.value);
    tabs->SetValue(s.value);
    EXPECT_EQ(tabs->GetValue(), s.selected);
    if (s.broadcast) expected.push_back(s.value);
    EXPECT_EQ(log.values, expected);
  }
}

TEST_F(LPageControllerTest, ArrowsShowOnlyWhenTheTabsDoNotFit) {
  struct Case {
    SInt16 width;
    int count;
    bool arrows;
  } cases[] = {{600, 3, false}, {600, 20, true}, {100, 2, true}, {50, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    LPageController* tabs = MakeTabs(c.width, c.count);
    EXPECT_EQ(tabs->HasArrows(), c.arrows);
    EXPECT_EQ(tabs->GetLeftArrow()->IsVisible(), c.arrows);
    EXPECT_FALSE(tabs->CanScrollLeft());
    EXPECT_EQ(tabs->CanScrollRight(), c.arrows);
    // Even a strip narrower than one tab shows the first tab.
    EXPECT_TRUE(tabs->GetPageButton(1)->IsVisible());
    delete window;
  }
  window = nullptr;
}

TEST_F(LPageControllerTest, ScrollingStopsAtBothEndsAndChoosingRevealsTheTab) {
  LPageController* tabs = MakeTabs(200, 10);
  tabs->ScrollTabs(-1);  // nothing before the first
  EXPECT_EQ(tabs->GetFirstVisible(), 1);
  int guard = 0;
  while (tabs->CanScrollRight() && ++guard < 20) tabs->ScrollTabs(1);
  const SInt16 last = tabs->GetFirstVisible();
  EXPECT_GT(last, 1);
  EXPECT_TRUE(tabs->GetPageButton(10)->IsVisible());
  tabs->ScrollTabs(1);  // nothing after the last
  EXPECT_EQ(tabs->GetFirstVisible(), last);
  // Choosing page 1 from the code scrolls it back into view.
  tabs->SetValue(2);
  tabs->SetValue(1);
  EXPECT_EQ(tabs->GetFirstVisible(), 1);
  EXPECT_TRUE(tabs->GetPageButton(1)->IsVisible());
  EXPECT_TRUE(log.values.size() == 2u);
}

TEST_F(LPageControllerTest, EachTabDrawsInItsState) {
  LPageController* tabs = MakeTabs(400, 3);
  window->Activate();
  tabs->SetValue(2);
  EXPECT_EQ(tabs->GetPageButton(2)->GetButtonState(), LPageButton::EState::pushed);
  EXPECT_EQ(tabs->GetPageButton(1)->GetButtonState(), LPageButton::EState::normal);
  tabs->GetPageButton(3)->Disable();
  EXPECT_EQ(tabs->GetPageButton(3)->GetButtonState(), LPageButton::EState::dimmed);
  window->Deactivate();
  EXPECT_EQ(tabs->GetPageButton(2)->GetButtonState(), LPageButton::EState::dimmed);
  // The title sits inside the tab, clear of its edges.
  Rect frame, title;
  tabs->GetPageButton(1)->CalcLocalFrameRect(frame);
  tabs->GetPageButton(1)->CalcTitleRect(title);
  EXPECT_GE(title.left, frame.left + 10);
  EXPECT_LE(title.right, frame.right - 10);
  EXPECT_GT(title.bottom, title.top);
  EXPECT_LE(title.bottom, frame.bottom);
}

// Whether the window's update region covers the whole frame of the pane.
bool WaitsForRedraw(const LWindow* window, const LPane* pane) {
  Rect frame, global;
  pane->CalcPortFrameRect(frame);
  window->GetGlobalBounds(global);
  OffsetRect(&frame, global.left, global.top);
  RgnHandle update = NewRgn(), wanted = NewRgn();
  GetWindowRegion(window->GetMacWindow(), kWindowUpdateRgn, update);
  RectRgn(wanted, &frame);
  DiffRgn(wanted, update, wanted);
  const bool covered = EmptyRgn(wanted);
  DisposeRgn(update);
  DisposeRgn(wanted);
  return covered;
}

// Tabs and arrows look different active and inactive, so each change of activation redraws
// them.
TEST_F(LPageControllerTest, TabsAndArrowsRedrawWhenTheWindowChangesActivation) {
  LPageController* tabs = MakeTabs(150, 6);
  ASSERT_TRUE(tabs->HasArrows());
  const LPane* panes[] = {tabs->GetPageButton(1), tabs->GetPageButton(2), tabs->GetLeftArrow(),
                          tabs->GetRightArrow()};
  for (bool active : {false, true, false}) {
    SCOPED_TRACE(active);
    DrainEvents();
    for (const LPane* p : panes) ASSERT_FALSE(WaitsForRedraw(window, p));
    if (active) window->Activate();
    else window->Deactivate();
    for (std::size_t i = 0; i < std::size(panes); ++i)
      EXPECT_TRUE(WaitsForRedraw(window, panes[i])) << i;
  }
}

// A narrow tab after a wide one that does not fit stays hidden: the tabs shown are always a
// run, and the right arrow can reach the hidden ones.
TEST_F(LPageControllerTest, TheTabsShownAreARun) {
  Load(R"(resource 'WIND' 128 { bounds = [60, 40, 360, 640] title = "Tabs" })");
  window = Make(128, 2, kDocumentAttrs);
  SPaneInfo info;
  info.width = 240;
  info.height = 24;
  info.superView = window;
  auto* tabs = new LPageController(info, 77, {"Un", "Deux", "Trois", "Quatre quatre", "Cinq"}, 1);
  tabs->FinishCreate();
  ASSERT_TRUE(tabs->HasArrows());
  bool hiddenSeen = false;
  for (SInt16 page = 1; page <= tabs->GetPageCount(); ++page) {
    if (!tabs->GetPageButton(page)->IsVisible()) hiddenSeen = true;
    else EXPECT_FALSE(hiddenSeen) << "page " << page << " shows after a hidden one";
  }
  EXPECT_TRUE(hiddenSeen);
  EXPECT_TRUE(tabs->CanScrollRight());
}

}  // namespace
}  // namespace window_test
