// LMenu: the commands of items (numbers from the resource, synthetic ones for the rest,
// none for separators), lookups both ways, and editing by command.
#include "framework/LCommander.h"
#include "framework/LMenu.h"
#include "framework/UDebugging.h"
#include "tests/framework/MenuFrameworkSupport.h"

namespace menus_test {
namespace {

// Every test here reads the framework's menu resources.
class LMenuTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    OpenFrameworkMenus();
  }
};

struct IndexCase {
  SInt16 index;
  CommandT command;
};

TEST_F(LMenuTest, CommandsOfTheItems) {
  LMenu menu(128);
  EXPECT_EQ(menu.GetMenuID(), 128);
  // Items 1, 2 and 7 take their numbers from the resource, and item 5 takes a four-character code.
  // Items 4 and 6 are given synthetic commands. Indexes 0 and 8 lie outside the seven items and
  // give cmd_Nothing. Each real command must also map back to its own index.
  const IndexCase cases[] = {{1, 2},
                             {2, 3},
                             {3, cmd_Nothing},  // the separator
                             {4, LCommander::SyntheticCommandFor(128, 4)},
                             {5, CommandT(FourCC("Tool"))},
                             {6, LCommander::SyntheticCommandFor(128, 6)},
                             {7, cmd_Quit},
                             {0, cmd_Nothing},
                             {8, cmd_Nothing}};
  for (const IndexCase& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(menu.CommandFromIndex(c.index), c.command);
    if (c.command != cmd_Nothing) {
      EXPECT_EQ(menu.IndexFromCommand(c.command), c.index);
    }
  }
  EXPECT_EQ(menu.IndexFromCommand(cmd_Nothing), 0);
  EXPECT_EQ(menu.IndexFromCommand(999), 0);
  // A synthetic command is tied to its menu, so the same item number in menu 129 is not found
  // here.
  EXPECT_EQ(menu.IndexFromCommand(LCommander::SyntheticCommandFor(129, 4)), 0)
      << "another menu's synthetic command";
  EXPECT_EQ(menu.SyntheticCommandForItem(2), LCommander::SyntheticCommandFor(128, 2));
}

TEST_F(LMenuTest, FindNextCommandSkipsSeparators) {
  LMenu menu(128);
  std::vector<SInt16> indexes;
  SInt16 index = 0;
  CommandT command = 0;
  while (menu.FindNextCommand(index, command)) indexes.push_back(index);
  EXPECT_EQ(indexes, (std::vector<SInt16>{1, 2, 4, 5, 6, 7}));
}

// The third argument of InsertCommand is the item to insert after. With 0 the command goes at the
// top, with 1 it goes after the first item, and 40 is past the end, so the command is appended as
// item 3.
TEST_F(LMenuTest, EditingByCommand) {
  LMenu menu(129, P("Scripts"));
  menu.InsertCommand(P("Open Scripts Folder"), 500, 0);
  menu.InsertCommand(P("-"), cmd_Nothing, 1);
  menu.InsertCommand(P("A;B/C (x)"), 501, 40);  // the name stays one item, as it stands
  ASSERT_EQ(CountMenuItems(menu.GetMacMenuH()), 3);
  EXPECT_EQ(ItemText(menu.GetMacMenuH(), 3), "A;B/C (x)");
  EXPECT_EQ(menu.CommandFromIndex(2), cmd_Nothing);
  EXPECT_EQ(menu.IndexFromCommand(501), 3);
  menu.SetCommand(3, 777);
  EXPECT_EQ(menu.CommandFromIndex(3), 777);
  menu.RemoveCommand(500);
  EXPECT_EQ(CountMenuItems(menu.GetMacMenuH()), 2);
  EXPECT_EQ(menu.IndexFromCommand(777), 2);
  menu.RemoveCommand(12345);  // not there: nothing happens
  // Removing 500 left the separator as item 1, so removing item 1 leaves the named item alone.
  menu.RemoveItem(1);
  EXPECT_EQ(ItemText(menu.GetMacMenuH(), 1), "A;B/C (x)");
}

// An item counts as enabled only while its menu, item 0, is enabled.
TEST_F(LMenuTest, ItemEnabledNeedsItsMenu) {
  LMenu menu(129);
  EXPECT_TRUE(menu.ItemIsEnabled(1));
  DisableMenuItem(menu.GetMacMenuH(), 0);
  EXPECT_FALSE(menu.ItemIsEnabled(1));
}

TEST_F(LMenuTest, AMissingResourceThrows) {
  UDebugging::gDebugThrow = UDebugging::debugAction_Nothing;
  EXPECT_ANY_THROW(LMenu menu(999));
}

TEST_F(LMenuTest, DeletingAnInstalledMenuTakesItOutOfTheBar) {
  auto* menu = new LMenu(128);
  InsertMenu(menu->GetMacMenuH(), 0);
  // InsertMenu is a toolbox call, so the LMenu is told separately that it is now in the bar. Its
  // destructor relies on that to remove it.
  menu->SetInstalled(true);
  EXPECT_EQ(GetMenuHandle(128), menu->GetMacMenuH());
  delete menu;
  EXPECT_EQ(GetMenuHandle(128), nullptr);
  EXPECT_TRUE(toolbox::menus::MenuBarMenus().empty());
}

}  // namespace
}  // namespace menus_test
