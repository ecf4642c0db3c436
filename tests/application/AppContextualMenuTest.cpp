// The gallery's contextual menus and one-time tasks: the window menu's items and its beep
// sub-menu (an ID of its own, so Open Recent stays), the Close it leaves to a task that runs
// after the click, the URL menu's item, and tasks that run once as repeaters or idlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "application/CCMURLAttachment.h"
#include "application/CCMWindowAttachment.h"
#include "application/CCloseTask.h"
#include "application/LOneTimeTask.h"
#include "framework/LMenuBar.h"
#include "framework/LPeriodical.h"
#include "framework/UWindows.h"
#include "tests/application/AppTestSupport.h"
#include "toolbox/menus/Menus.h"

namespace {

using app_test::RecordingApp;

std::vector<std::string> Items(MenuRef menu) {
  std::vector<std::string> out;
  for (UInt16 i = 1; i <= CountMenuItems(menu); ++i) {
    Str255 t{};
    GetMenuItemText(menu, SInt16(i), t);
    out.emplace_back(reinterpret_cast<char*>(t + 1), t[0]);
  }
  return out;
}

class AppContextualMenu : public app_test::AppTest {
 protected:
  void SetUp() override {
    app_test::AppTest::SetUp();
    mApp = std::make_unique<RecordingApp>();
  }
  void TearDown() override {
    mApp.reset();
    app_test::AppTest::TearDown();
  }
  static void OnePass() {
    EventRecord e{};
    LPeriodical::DevoteTimeToRepeaters(e);
  }
  std::unique_ptr<RecordingApp> mApp;
};

struct TextCase {
  const char* text;
  const char* shown;
};

TEST_F(AppContextualMenu, CloseReadsCloseWindowAndTheBeepsFollow) {
  const TextCase cases[] = {
      {"Close", "Close Window"}, {"close", "close Window"}, {"Closed", "Closed"}};
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    CCMWindowAttachment attachment(mApp.get(), LCMAttachment::kTargetIsHost);
    MenuRef menu = NewMenu(LCMAttachment::kDefaultMenuID, reinterpret_cast<const unsigned char*>(""));
    Str255 text{};
    text[0] = UInt8(std::strlen(c.text));
    std::memcpy(text + 1, c.text, text[0]);
    AppendMenuItemText(menu, text);
    attachment.PopulateMenu(menu);
    const std::vector<std::string> expected = {c.shown, "-", "Beep", "Beep Submenu"};
    EXPECT_EQ(Items(menu), expected);
    MenuRef sub = attachment.GetSubMenu();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(Items(sub), (std::vector<std::string>{"Beep Once", "Beep Twice"}));
    EXPECT_EQ(GetMenuHandle(CCMWindowAttachment::kBeepSubMenuID), sub);
    DisposeMenu(menu);
  }
}

// The gallery's own attachment, as its layout makes it: command 4 has no name of its own,
// so its item takes the menu bar's text ("Close"), which reads Close Window.
TEST_F(AppContextualMenu, TheGallerysMenuOffersCloseWindowFromTheMenuBar) {
  LMenuBar menuBar(128);
  mApp->ObeyCommand(cmd_AppearanceGallery, nullptr);
  LWindow* gallery = UWindows::FindNamedWindow(str_AMWindowTitle);
  ASSERT_NE(gallery, nullptr);
  CCMWindowAttachment* attachment = nullptr;
  for (LAttachment* a : gallery->GetAttachmentsList())
    if (auto* found = dynamic_cast<CCMWindowAttachment*>(a)) attachment = found;
  ASSERT_NE(attachment, nullptr);
  // The gallery in front is the target, which enables Close.
  LCommander::SwitchTarget(gallery);
  MenuRef menu = NewMenu(LCMAttachment::kDefaultMenuID, reinterpret_cast<const unsigned char*>(""));
  attachment->PopulateMenu(menu);
  EXPECT_EQ(Items(menu), (std::vector<std::string>{"Close Window", "-", "Beep", "Beep Submenu"}));
  MenuCommand command = 0;
  GetMenuItemCommandID(menu, 1, &command);
  EXPECT_EQ(command, MenuCommand(cmd_Close));
  DisposeMenu(menu);
  // Chosen, it closes the gallery at the next pass of the loop.
  attachment->DispatchCommand(kCMMenuItemSelected, cmd_Close);
  EXPECT_NE(UWindows::FindNamedWindow(str_AMWindowTitle), nullptr);
  OnePass();
  EXPECT_EQ(UWindows::FindNamedWindow(str_AMWindowTitle), nullptr);
}

TEST_F(AppContextualMenu, EachShowingMakesAFreshSubMenuAndOpenRecentStays) {
  // Open Recent (200) is in the menu list, as the menu bar puts it there.
  MenuRef recent = NewMenu(200, reinterpret_cast<const unsigned char*>("\x0BOpen Recent"));
  InsertMenu(recent, hierMenu);
  {
    CCMWindowAttachment attachment(mApp.get(), LCMAttachment::kTargetIsHost);
    for (int showing = 0; showing < 2; ++showing) {
      MenuRef menu = NewMenu(LCMAttachment::kDefaultMenuID, reinterpret_cast<const unsigned char*>(""));
      attachment.PopulateMenu(menu);
      std::vector<std::string> items = Items(menu);
      EXPECT_EQ(std::count(items.begin(), items.end(), "Beep"), 1);
      EXPECT_EQ(std::count(items.begin(), items.end(), "Beep Submenu"), 1);
      DisposeMenu(menu);
    }
    EXPECT_EQ(GetMenuHandle(200), recent);
  }
  // The attachment took its own sub-menu away, and only that one.
  EXPECT_EQ(GetMenuHandle(CCMWindowAttachment::kBeepSubMenuID), nullptr);
  EXPECT_EQ(GetMenuHandle(200), recent);
  DeleteMenu(200);
  DisposeMenu(recent);
}

TEST_F(AppContextualMenu, CloseFromTheMenuWaitsForTheNextPassOfTheLoop) {
  mApp->ObeyCommand(cmd_NewGraphWindow, nullptr);
  LWindow* window = LWindow::GetWindowList().empty() ? nullptr
                                                     : LWindow::FetchWindowObject(LWindow::GetWindowList().front());
  ASSERT_NE(window, nullptr);
  CCMWindowAttachment attachment(window, LCMAttachment::kTargetIsHost);
  attachment.DispatchCommand(kCMMenuItemSelected, cmd_Close);
  // Still there while the menu's handling is on the stack.
  EXPECT_EQ(WindowCount(), 1u);
  OnePass();
  EXPECT_EQ(WindowCount(), 0u);
  // The task went with its run.
  EXPECT_EQ(LPeriodical::CountRepeaters(), 0);
  // Other choices go straight to the target.
  toolbox::sound::ResetBeepCount();
  CCMWindowAttachment toApp(mApp.get(), LCMAttachment::kTargetIsHost);
  toApp.DispatchCommand(kCMMenuItemSelected, cmd_BeepTwice);
  EXPECT_EQ(toolbox::sound::BeepCount(), 2);
}

TEST_F(AppContextualMenu, TheURLMenuOffersToCopyTheURL) {
  CCMURLAttachment attachment(mApp.get(), LCMAttachment::kTargetIsHost);
  MenuRef menu = NewMenu(LCMAttachment::kDefaultMenuID, reinterpret_cast<const unsigned char*>(""));
  attachment.PopulateMenu(menu);
  EXPECT_EQ(Items(menu), (std::vector<std::string>{"-", "Copy URL to Clipboard"}));
  MenuCommand command = 0;
  GetMenuItemCommandID(menu, 2, &command);
  EXPECT_EQ(CommandT(command), cmd_CopyURL);
  DisposeMenu(menu);
}

class CountingTask : public LOneTimeTask {
 public:
  CountingTask(EPeriodicTaskType type, int* runs) : LOneTimeTask(type), mRuns(runs) {}

 protected:
  void Perform() override { ++*mRuns; }

 private:
  int* mRuns;
};

TEST_F(AppContextualMenu, OneTimeTasksRunOnceAtTheirMoment) {
  EventRecord e{};
  int repeaterRuns = 0, idlerRuns = 0;
  new CountingTask(periodic_Repeater, &repeaterRuns);
  new CountingTask(periodic_Idler, &idlerRuns);
  LPeriodical::DevoteTimeToRepeaters(e);
  EXPECT_EQ(repeaterRuns, 1);
  EXPECT_EQ(idlerRuns, 0);
  LPeriodical::DevoteTimeToIdlers(e);
  LPeriodical::DevoteTimeToRepeaters(e);
  LPeriodical::DevoteTimeToIdlers(e);
  EXPECT_EQ(repeaterRuns, 1);
  EXPECT_EQ(idlerRuns, 1);
  EXPECT_EQ(LPeriodical::CountRepeaters() + LPeriodical::CountIdlers(), 0);
}

TEST_F(AppContextualMenu, AnUnknownTaskTypeIsReportedAndNeverRuns) {
  EventRecord e{};
  int runs = 0;
  CountingTask task(static_cast<EPeriodicTaskType>(7), &runs);
  ASSERT_EQ(UDebugging::RecordedSignals().size(), 1u);
  LPeriodical::DevoteTimeToRepeaters(e);
  LPeriodical::DevoteTimeToIdlers(e);
  EXPECT_EQ(runs, 0);
}

TEST_F(AppContextualMenu, ACloseTaskNeedsATarget) {
  EXPECT_ANY_THROW(CCloseTask(nullptr));
  EXPECT_EQ(LPeriodical::CountRepeaters(), 0);
}

}  // namespace
