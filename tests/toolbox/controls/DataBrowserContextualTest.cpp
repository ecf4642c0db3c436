// The Data Browser's contextual menu: a Control-click selects the item under it when it is
// not selected yet, asks the client for a menu, shows it at the click and tells the client
// the choice; without a menu nothing is shown; without the callbacks the click is a plain
// click.
#include <string>
#include <vector>

#include "tests/toolbox/controls/DataBrowserTestSupport.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/menus/MenuDrawing.h"
#include "toolbox/menus/Menus.h"

namespace databrowser_test {
namespace {

using windows_test::ScriptedMouse;

// This ID is the 500 that appears in the "chosen" strings the cases expect.
constexpr MenuID kMenuID = 500;

// The callbacks are free functions, so they reach the running test through the static `ctx`. SetUp
// sets it and TearDown clears it, with the menu manager reset at both ends.
class ContextualTest : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    toolbox::menus::ResetMenuManager();
    ctx = this;
    menu = NewMenu(kMenuID, controls_test::P("Actions").data());
    // The three items are separated by ';', which makes them menu rows 1 to 3.
    AppendMenu(menu, controls_test::P("Ouvrir;Renommer;Supprimer").data());
  }
  void TearDown() override {
    ctx = nullptr;
    toolbox::menus::ResetMenuManager();
    BrowserTest::TearDown();
  }
  // Records the selection as it stands when the browser asks, joined by commas. It hands over the
  // menu unless `giveMenu` is false, in which case it hands over null.
  static void GetMenu(ControlRef c, MenuRef* out, UInt32* helpType, std::string*, void*) {
    std::string sel;
    for (const std::string& n : ctx->SelectedNames(c)) sel += (sel.empty() ? "" : ",") + n;
    ctx->calls.push_back("menu [" + sel + "]");
    *out = ctx->giveMenu ? ctx->menu : nullptr;
    *helpType = kCMHelpItemNoHelp;
  }
  // Records the selection type, menu ID and item. " other menu" is added when the menu passed back
  // is not the one this callback handed out.
  static void Chosen(ControlRef, MenuRef m, UInt32 type, SInt16 id, UInt16 item) {
    ctx->calls.push_back("chosen " + std::to_string(type) + " " + std::to_string(id) + " " +
                         std::to_string(item) + (m == ctx->menu ? "" : " other menu"));
  }
  // The current callbacks are read first, so only the two contextual entries are replaced.
  ControlRef MakeMenuBrowser(bool withCallbacks = true) {
    ControlRef c = MakeBrowser(kDataBrowserListView);
    if (withCallbacks) {
      DataBrowserCallbacks cb;
      GetDataBrowserCallbacks(c, &cb);
      cb.u.getContextualMenuCallback = &GetMenu;
      cb.u.selectContextualMenuCallback = &Chosen;
      SetDataBrowserCallbacks(c, &cb);
    }
    return c;
  }
  // Where item `row` of the menu lies once it opens at the click (global).
  Point MenuRow(Point clickLocal, int row) {
    const Point g = Global(clickLocal);
    const toolbox::menus::PanelLayout l =
        toolbox::menus::LayoutPanel(menu, Point{SInt16(g.v + 1), SInt16(g.h + 1)});
    const Rect r = l.ItemRect(row);
    return Point{SInt16((r.top + r.bottom) / 2), SInt16((r.left + r.right) / 2)};
  }
  // A Control-click at `at` (local) whose release is at `release` (global).
  ControlPartCode ControlClick(ControlRef c, Point at, Point release) {
    ScriptedMouse& m = ScriptedMouse::Get();
    m.Press(Global(at));
    m.MoveTo(release);
    m.MoveTo(release);
    m.Release(release);
    return HandleControlClick(c, at, controlKey, nullptr);
  }

  static inline ContextualTest* ctx = nullptr;
  MenuRef menu = nullptr;
  bool giveMenu = true;
  std::vector<std::string> calls;
};

struct MenuCase {
  const char* name;
  std::vector<int> selectedBefore;  // rows
  int row;                          // the row clicked
  int menuRow;                      // the menu row released on, 0: away from the menu
  std::vector<std::string> calls;
  std::vector<std::string> selectedAfter;
};

class DataBrowserContextualCaseTest : public ContextualTest,
                                      public ::testing::WithParamInterface<MenuCase> {};

TEST_P(DataBrowserContextualCaseTest, TheCallbacksHearOfTheMenuAndTheChoice) {
  const MenuCase& k = GetParam();
  ControlRef c = MakeMenuBrowser();
  std::vector<DataBrowserItemID> before;
  for (int r : k.selectedBefore) before.push_back(top[std::size_t(r)]->id());
  SetDataBrowserSelectedItems(c, UInt32(before.size()), before.data(), kDataBrowserItemsAssign);
  const Point at = RowPoint(k.row);
  // With a menuRow of 0, the release lands at a global point far from where the menu opens.
  const Point release = k.menuRow ? MenuRow(at, k.menuRow) : Point{780, 1250};
  EXPECT_EQ(ControlClick(c, at, release), kControlDataBrowserPart);
  EXPECT_EQ(calls, k.calls);
  EXPECT_EQ(SelectedNames(c), k.selectedAfter);
}

// In "chosen 1 500 2", 1 is the type, 500 is kMenuID and 2 is the row. A release away from the
// menu reports 0 0 0. Clicking an unselected row replaces the selection, clicking inside it keeps
// it, and row 21 lies below the rows and leaves the selection as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataBrowserContextualCaseTest,
    ::testing::Values(
        MenuCase{"AClickOnAnUnselectedItemSelectsItFirst", {0}, 3, 2,
                 {"menu [Dossier 04]", "chosen 1 500 2"}, {"Dossier 04"}},
        MenuCase{"AClickInTheSelectionKeepsIt", {1, 3}, 3, 3,
                 {"menu [Dossier 02,Dossier 04]", "chosen 1 500 3"},
                 {"Dossier 02", "Dossier 04"}},
        MenuCase{"ReleasedAwayChoosesNothing", {}, 2, 0,
                 {"menu [Dossier 03]", "chosen 0 0 0"}, {"Dossier 03"}},
        MenuCase{"BelowTheRowsTheSelectionStays", {4}, 21, 1,
                 {"menu [Dossier 05]", "chosen 1 500 1"}, {"Dossier 05"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContextualTest, NoMenuShowsNothing) {
  ControlRef c = MakeMenuBrowser();
  giveMenu = false;
  // Starts true, so the expectation below only passes if the call writes false.
  Boolean shown = true;
  ScriptedMouse::Get().Press(Global(RowPoint(2)));
  ScriptedMouse::Get().Release(Global(RowPoint(2)));
  EXPECT_EQ(HandleControlContextualMenuClick(c, RowPoint(2), &shown), noErr);
  EXPECT_FALSE(shown);
  // The client is still asked for a menu, but with null returned nothing is shown and no choice is
  // reported.
  EXPECT_EQ(calls, (std::vector<std::string>{"menu [Dossier 03]"}));
}

TEST_F(ContextualTest, WithoutTheCallbacksAControlClickIsAPlainClick) {
  ControlRef c = MakeMenuBrowser(false);
  Boolean shown = true;
  // Without the contextual callbacks the call is not handled, and the same Control-click then
  // selects the row like an ordinary click.
  EXPECT_EQ(HandleControlContextualMenuClick(c, RowPoint(2), &shown), eventNotHandledErr);
  EXPECT_FALSE(shown);
  ScriptedMouse::Get().Press(Global(RowPoint(2)));
  ScriptedMouse::Get().Release(Global(RowPoint(2)));
  EXPECT_EQ(HandleControlClick(c, RowPoint(2), controlKey, nullptr), kControlDataBrowserPart);
  EXPECT_EQ(SelectedNames(c), (std::vector<std::string>{"Dossier 03"}));
  EXPECT_TRUE(calls.empty());
}

// A deactivated browser handles no contextual click: no callback runs and the selection stays
// empty.
TEST_F(ContextualTest, AnInactiveBrowserTakesNoContextualClick) {
  ControlRef c = MakeMenuBrowser();
  DeactivateControl(c);
  Boolean shown = true;
  EXPECT_EQ(HandleControlContextualMenuClick(c, RowPoint(2), &shown), eventNotHandledErr);
  EXPECT_FALSE(shown);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(SelectedNames(c).empty());
}

}  // namespace
}  // namespace databrowser_test
