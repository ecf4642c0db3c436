// LMenuBar and the application's menu hooks: building the bar from 'MBAR' (with the
// sub-menus its items name), commands of choices, command keys and shown texts, iteration
// over every item, menu-bar clicks reaching the target, and UpdateMenus from the target
// chain's command status.
#include "framework/LCommander.h"
#include "framework/StUnhiliteMenu.h"
#include "framework/UDebugging.h"
#include "tests/framework/MenuFrameworkSupport.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"

namespace menus_test {
namespace {

// Before every test, debug actions on throw are switched off, because several tests here make
// construction fail on purpose and only the exception itself should follow. The framework's menu
// resources are opened as well.
class LMenuBarTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    UDebugging::gDebugThrow = UDebugging::debugAction_Nothing;
    OpenFrameworkMenus();
  }
};

// Lists the IDs of the menus now in the menu bar, in bar order, so the tests can compare both
// which menus are there and the order they come in.
std::vector<MenuID> BarIDs() {
  std::vector<MenuID> ids;
  for (MenuRef m : toolbox::menus::MenuBarMenus()) ids.push_back(GetMenuID(m));
  return ids;
}

// Bar 128 installs menus 128 and 129 in that order. Menu 200 is loaded too, because a File item
// names it as a sub-menu, and it goes into the hierarchical list rather than the bar. Destroying
// the bar takes out every menu it installed, the sub-menu included.
TEST_F(LMenuBarTest, BuildsAndInstallsItsMenus) {
  {
    LMenuBar bar(128);
    EXPECT_EQ(LMenuBar::GetCurrentMenuBar(), &bar);
    EXPECT_EQ(BarIDs(), (std::vector<MenuID>{128, 129}));
    // Asserted rather than expected, so that the next line never dereferences a null menu.
    ASSERT_NE(bar.FetchMenu(200), nullptr) << "the sub-menu the File menu names";
    EXPECT_TRUE(bar.FetchMenu(200)->IsInstalled());
    EXPECT_EQ(toolbox::menus::HierarchicalMenus().size(), 1u);
    // Menu 5 is in no part of bar 128, so the lookup finds nothing.
    EXPECT_EQ(bar.FetchMenu(5), nullptr);
  }
  EXPECT_EQ(LMenuBar::GetCurrentMenuBar(), nullptr);
  EXPECT_TRUE(toolbox::menus::MenuBarMenus().empty());
  EXPECT_EQ(GetMenuHandle(200), nullptr);
}

TEST_F(LMenuBarTest, MissingResourcesThrowAndLeaveNoBar) {
  // Bar 5 has no 'MBAR' resource, and bar 140 names a 'MENU' that does not exist. Either way the
  // constructor throws, no bar becomes current, and no menus are left in the bar from the part
  // that was built.
  EXPECT_ANY_THROW(LMenuBar bar(5));
  EXPECT_ANY_THROW(LMenuBar bar(140));
  EXPECT_EQ(LMenuBar::GetCurrentMenuBar(), nullptr);
  EXPECT_TRUE(toolbox::menus::MenuBarMenus().empty());
}

// The error says which resource was at fault and why.
TEST_F(LMenuBarTest, AFailureNamesTheResourceAndWhy) {
  // A second file: bar 141 names menu 998, whose three bytes are no menu.
  std::vector<toolbox::resources::ResourceEntry> entries(2);
  entries[0].type = FourCC("MBAR");
  entries[0].id = 141;
  entries[0].data = {0, 1, 0x03, 0xE6};
  entries[1].type = FourCC("MENU");
  entries[1].id = 998;
  // Three bytes are too short to read as a menu, and the expected message reports exactly that
  // size.
  entries[1].data = {0, 1, 2};
  std::vector<unsigned char> bytes;
  std::string message;
  // On failure the builder returns false and explains why in the message, which the assertion then
  // prints.
  ASSERT_TRUE(toolbox::resources::BuildResourceFile(entries, bytes, message)) << message;
  ASSERT_GT(OpenResFileFromMemory(bytes.data(), bytes.size()), 0);
  const std::pair<ResIDT, const char*> cases[] = {
      {5, "resource 'MBAR' 5: no such resource"},
      {140, "resource 'MENU' 999: no such resource"},
      {141, "resource 'MENU' 998: not a readable 'MENU' (3 bytes)"},
  };
  // Each id must throw an LException with err_NilPointer whose text contains the case's phrase.
  // Reaching ADD_FAILURE means the constructor returned normally, and an exception of any other
  // type escapes the try and fails the test.
  for (const auto& [id, text] : cases) {
    SCOPED_TRACE(id);
    try {
      LMenuBar bar(id);
      ADD_FAILURE() << "no exception";
    } catch (const LException& e) {
      EXPECT_EQ(e.GetErrorCode(), err_NilPointer);
      EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
    }
    EXPECT_EQ(LMenuBar::GetCurrentMenuBar(), nullptr);
  }
}

// InstallMenu with 129 places the new menu just before menu 129. With hierMenu it installs as a
// hierarchical menu instead, so the handle can be found but the bar still holds three menus.
// RemoveMenu takes the menu out and marks it as not installed.
TEST_F(LMenuBarTest, InstallAndRemoveMenus) {
  LMenuBar bar(128);
  auto* window = new LMenu(300, P("Window"));
  bar.InstallMenu(window, 129);
  EXPECT_EQ(BarIDs(), (std::vector<MenuID>{128, 300, 129}));
  EXPECT_EQ(bar.FetchMenu(300), window);
  auto* popup = new LMenu(301, P("Places"));
  bar.InstallMenu(popup, hierMenu);
  EXPECT_EQ(GetMenuHandle(301), popup->GetMacMenuH());
  EXPECT_EQ(BarIDs().size(), 3u);
  bar.RemoveMenu(window);
  EXPECT_EQ(BarIDs(), (std::vector<MenuID>{128, 129}));
  EXPECT_FALSE(window->IsInstalled());
  EXPECT_EQ(bar.FetchMenu(300), nullptr);
  delete window;  // the caller's again
}

// One expected command for a menu ID and item number.
struct CommandCase {
  MenuID menu;
  SInt16 item;
  CommandT command;
};

// Items 1 and 2 of File get the numbers from the resource, and item 3 gets none. Item 6 gets a
// synthetic command. Item 2 of sub-menu 200 gives 33. Menu 777 is not in the bar, yet it still
// gets a synthetic command rather than cmd_Nothing.
TEST_F(LMenuBarTest, CommandsOfChoices) {
  LMenuBar bar(128);
  const CommandCase cases[] = {{128, 1, 2},
                               {128, 3, cmd_Nothing},
                               {128, 6, LCommander::SyntheticCommandFor(128, 6)},
                               {200, 2, 33},
                               {129, 2, cmd_Copy},
                               {777, 3, LCommander::SyntheticCommandFor(777, 3)}};
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.menu) + "/" + std::to_string(c.item));
    EXPECT_EQ(bar.FindCommand(c.menu, c.item), c.command);
  }
}

// The choice packs the menu ID into the high 16 bits and the item into the low ones. For example
// (128 << 16) | 1 is 8388609.
struct KeyCase {
  char key;
  EventModifiers modifiers;
  CommandT command;
  SInt32 choice;
};

// Edit item 1 is disabled first, so its key 'z' finds nothing. A miss gives cmd_Nothing with
// choice 0, and so does a key with shift added or a key no item uses.
TEST_F(LMenuBarTest, CommandKeys) {
  LMenuBar bar(128);
  DisableMenuItem(GetMenuHandle(129), 1);
  const KeyCase cases[] = {{'n', cmdKey, 2, (128 << 16) | 1},
                           {'Q', cmdKey, cmd_Quit, (128 << 16) | 7},
                           {'c', cmdKey, cmd_Copy, (129 << 16) | 2},
                           {'z', cmdKey, cmd_Nothing, 0},  // disabled
                           {'n', cmdKey | shiftKey, cmd_Nothing, 0},
                           {'x', cmdKey, cmd_Nothing, 0}};
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(std::string(1, c.key));
    // The choice starts at -1 so the test can see that a miss writes 0 rather than leaving the
    // value as it was.
    SInt32 choice = -1;
    EXPECT_EQ(bar.FindKeyCommand(c.key, c.modifiers, choice), c.command);
    EXPECT_EQ(choice, c.choice);
  }
  // Looking up keys must not leave a menu title lit.
  EXPECT_EQ(toolbox::menus::HilitedMenu(), 0) << "no title stays lit after a key";
}

// The texts run from a menu title down through item texts, and go into a sub-menu through the item
// that names it, as with "Recent". The error stays empty while every lookup succeeds. A text that
// matches nothing gives cmd_Nothing and an error that names the text.
TEST_F(LMenuBarTest, CommandsByShownTexts) {
  LMenuBar bar(128);
  std::string error;
  EXPECT_EQ(bar.FindCommandByTexts({"File", "Open..."}, &error), 3);
  EXPECT_EQ(bar.FindCommandByTexts({"File", "Recent", "Second"}, &error), 33);
  EXPECT_EQ(bar.FindCommandByTexts({"File", "Plain"}, &error),
            LCommander::SyntheticCommandFor(128, 6));
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(bar.FindCommandByTexts({"File", "Print"}, &error), cmd_Nothing);
  EXPECT_NE(error.find("Print"), std::string::npos);
}

// Starting from index 0 with null outputs, each call moves to the next item and reports its
// handle, its LMenu and its command. The walk goes through the bar menus in order and then
// sub-menu 200, and skips the separator at 128/3.
TEST_F(LMenuBarTest, FindNextCommandVisitsEveryItemOfEveryMenu) {
  LMenuBar bar(128);
  std::vector<std::pair<MenuID, SInt16>> seen;
  SInt16 index = 0;
  MenuHandle menuH = nullptr;
  LMenu* menu = nullptr;
  CommandT command = 0;
  while (bar.FindNextCommand(index, menuH, menu, command)) {
    EXPECT_EQ(menuH, menu->GetMacMenuH());
    EXPECT_EQ(command, menu->CommandFromIndex(index));
    seen.push_back({menu->GetMenuID(), index});
  }
  const std::vector<std::pair<MenuID, SInt16>> want = {
      {128, 1}, {128, 2}, {128, 4}, {128, 5}, {128, 6}, {128, 7},
      {129, 1}, {129, 2}, {200, 1}, {200, 2}};
  EXPECT_EQ(seen, want);
}

// The panel is laid out as it would open, at the title's left just below the menu bar, so the
// middle of item 2 falls on Copy. The scripted mouse holds and releases there, while the mouseDown
// in the middle of Edit's title starts the selection.
TEST_F(LMenuBarTest, MenuCommandSelectionFollowsTheMouse) {
  LMenuBar bar(128);
  const Rect title = toolbox::menus::MenuTitleRect(129);
  const toolbox::menus::PanelLayout l =
      toolbox::menus::LayoutPanel(GetMenuHandle(129),
                                  Point{SInt16(toolbox::windows::MenuBarHeight()), title.left});
  const Point copy = Mid(l.ItemRect(2));
  Mouse().Hold(copy).Up(copy);
  Mouse().PressAt(Mid(title));
  EventRecord ev;
  ev.what = mouseDown;
  ev.where = Mid(title);
  SInt32 choice = 0;
  EXPECT_EQ(bar.MenuCommandSelection(ev, choice), cmd_Copy);
  EXPECT_EQ(choice, (129 << 16) | 2);
}

// ---- The application's hooks -----------------------------------------------------------------

class MenuAppTest : public LMenuBarTest {
 protected:
  // Making the application the target is what lets command status and obeyed commands reach it.
  // TearDown destroys the application before the base tear-down runs.
  void SetUp() override {
    LMenuBarTest::SetUp();
    app = std::make_unique<MenuApp>();
    LCommander::ForceTargetSwitch(app.get());
  }
  void TearDown() override {
    app.reset();
    LMenuBarTest::TearDown();
  }
  std::unique_ptr<MenuApp> app;
};

// After ResetResourceManager there is no 'MBAR' 128, and MakeMenuBar then simply makes no bar.
TEST_F(MenuAppTest, MakeMenuBarWhenThereIsOne) {
  app->MakeMenuBar();
  ASSERT_NE(LMenuBar::GetCurrentMenuBar(), nullptr);
  EXPECT_EQ(BarIDs(), (std::vector<MenuID>{128, 129}));
  app.reset();
  EXPECT_EQ(LMenuBar::GetCurrentMenuBar(), nullptr) << "the application's bar goes with it";
  toolbox::resources::ResetResourceManager();
  MenuApp bare;
  bare.MakeMenuBar();  // no 'MBAR' 128: no menu bar, no error
  EXPECT_EQ(LMenuBar::GetCurrentMenuBar(), nullptr);
}

// In each status, the first field is the enabled state. The second and third set a mark, as Open's
// checkMark shows. The fourth replaces the item's text. Commands with no entry come out disabled.
TEST_F(MenuAppTest, UpdateMenusAsksTheTargetChain) {
  app->MakeMenuBar();
  app->statuses[2] = {true};                                 // New
  app->statuses[3] = {true, true, checkMark};                // Open…, checked
  app->statuses[cmd_Quit] = {true, false, 0, "Quitter"};     // renamed
  app->statuses[33] = {true};                                // Recent > Second
  app->UpdateMenus();
  MenuRef file = GetMenuHandle(128), edit = GetMenuHandle(129), recent = GetMenuHandle(200);
  struct Want {
    MenuRef menu;
    MenuItemIndex item;
    bool enabled;
  };
  // Item 0 stands for the whole menu. Recent is enabled because its item 33 is, and its item in
  // File (4) follows. Edit has no enabled item, so the menu itself is off. File items 5 and 6 have
  // no status, so they are disabled.
  const Want wants[] = {{file, 1, true},   {file, 2, true},  {file, 4, true},
                        {file, 5, false},  {file, 6, false}, {file, 7, true},
                        {recent, 1, false}, {recent, 2, true}, {recent, 0, true},
                        {edit, 1, false},  {edit, 2, false}, {edit, 0, false},
                        {file, 0, true}};
  for (const Want& w : wants) {
    SCOPED_TRACE(std::to_string(GetMenuID(w.menu)) + "/" + std::to_string(w.item));
    EXPECT_EQ(bool(IsMenuItemEnabled(w.menu, w.item)), w.enabled);
  }
  CharParameter mark = 0;
  GetItemMark(file, 2, &mark);
  EXPECT_EQ(mark, checkMark);
  EXPECT_EQ(ItemText(file, 7), "Quitter");
  // The sub-menu's only enabled item goes off: its item in File and then File follow.
  app->statuses[33] = {false};
  app->statuses[2] = {false};
  app->statuses[3] = {false, true, noMark};
  app->statuses[cmd_Quit] = {false};
  app->UpdateMenus();
  EXPECT_FALSE(IsMenuItemEnabled(recent, 0));
  EXPECT_FALSE(IsMenuItemEnabled(file, 4));
  EXPECT_FALSE(IsMenuItemEnabled(file, 0));
  GetItemMark(file, 2, &mark);
  EXPECT_EQ(mark, noMark);
}

// Refreshing the command status before the dispatch brings the menus up to date, which leaves New
// disabled. Releasing over New therefore sends nothing, while releasing over Open sends command 3
// along with its packed choice.
TEST_F(MenuAppTest, AClickInTheBarSendsTheCommandToTheTarget) {
  app->MakeMenuBar();
  app->statuses[3] = {true};
  const Rect title = toolbox::menus::MenuTitleRect(128);
  const toolbox::menus::PanelLayout l =
      toolbox::menus::LayoutPanel(GetMenuHandle(128),
                                  Point{SInt16(toolbox::windows::MenuBarHeight()), title.left});
  const Point open = Mid(l.ItemRect(2)), fresh = Mid(l.ItemRect(1));
  // First the disabled New (nothing), then Open….
  Mouse().Hold(fresh).Up(fresh);
  Mouse().PressAt(Mid(title));
  EventRecord ev;
  ev.what = mouseDown;
  ev.where = Mid(title);
  LCommander::SetUpdateCommandStatus(true);
  app->DispatchEvent(ev);
  EXPECT_TRUE(app->obeyed.empty());
  Mouse().Hold(open).Up(open);
  Mouse().PressAt(Mid(title));
  app->DispatchEvent(ev);
  ASSERT_EQ(app->obeyed.size(), 1u);
  EXPECT_EQ(app->obeyed[0].first, 3);
  EXPECT_EQ(app->obeyed[0].second, (128 << 16) | 2) << "the menu choice comes along";
  // The title stays lit until 8 ticks after the press that began the selection.
  EXPECT_EQ(toolbox::menus::HilitedMenu(), 128);
  // With the clock unmoved, the timer fires too early to unlight the title. Only after
  // kMinimumTicks more ticks does the title go dark.
  toolbox::events::RunEventLoopTimers();
  EXPECT_EQ(toolbox::menus::HilitedMenu(), 128);
  toolbox::events::AdvanceClockTicks(StUnhiliteMenu::kMinimumTicks);
  toolbox::events::RunEventLoopTimers();
  EXPECT_EQ(toolbox::menus::HilitedMenu(), 0);
}

// The status is refreshed before each key. Copy has an enabled status, while Undo has none and
// stays disabled, so exactly one command is obeyed.
TEST_F(MenuAppTest, CommandKeysFollowTheCommandStatus) {
  app->MakeMenuBar();
  app->statuses[cmd_Copy] = {true};
  EventRecord ev;
  ev.what = keyDown;
  ev.message = 'c';
  ev.modifiers = cmdKey;
  LCommander::SetUpdateCommandStatus(true);
  app->DispatchEvent(ev);
  ev.message = 'z';  // Undo: disabled by the target chain
  LCommander::SetUpdateCommandStatus(true);
  app->DispatchEvent(ev);
  ASSERT_EQ(app->obeyed.size(), 1u);
  EXPECT_EQ(app->obeyed[0].first, cmd_Copy);
}

}  // namespace
}  // namespace menus_test
