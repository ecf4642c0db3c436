// Editing menus: AppendMenu's metacharacters, inserting and deleting items, enabling (item 0
// is the whole menu), marks, command keys and their modifiers, sub-menu IDs, titles.
#include <cstring>

#include "tests/toolbox/menus/MenuTestSupport.h"
#include "toolbox/memory/MacMemory.h"

namespace menus_test {
namespace {

// Defaults describe a plain, enabled item with no mark, key, style or sub-menu, so each case lists
// only the fields that differ.
struct ItemWant {
  std::string text;
  bool enabled = true;
  CharParameter mark = noMark;
  CharParameter key = 0;
  Style style = 0;
  MenuID hierID = 0;
};

struct AppendCase {
  const char* name;
  std::string data;
  std::vector<ItemWant> items;
};

class AppendMenuTest : public MenuTest, public ::testing::WithParamInterface<AppendCase> {};

TEST_P(AppendMenuTest, ReadsMetacharacters) {
  const AppendCase& c = GetParam();
  MenuRef m = NewMenu(128, P("File"));
  AppendMenu(m, P(c.data));
  ASSERT_EQ(CountMenuItems(m), c.items.size());
  for (std::size_t i = 0; i < c.items.size(); ++i) {
    const ItemWant& w = c.items[i];
    const short item = short(i + 1);
    SCOPED_TRACE("item " + std::to_string(item));
    EXPECT_EQ(ItemText(m, item), w.text);
    EXPECT_EQ(bool(IsMenuItemEnabled(m, MenuItemIndex(item))), w.enabled);
    // Preset to values no case expects, so each getter must write its output.
    CharParameter mark = -1, key = -1;
    GetItemMark(m, item, &mark);
    EXPECT_EQ(mark, w.mark);
    GetItemCmd(m, item, &key);
    // An item with a sub-menu reports hMenuCmd as its key.
    EXPECT_EQ(key, w.hierID ? hMenuCmd : w.key);
    // Preset to 0xFF for the same reason.
    Style style = 0xFF;
    GetItemStyle(m, item, &style);
    EXPECT_EQ(style, w.style);
    MenuID hier = -1;
    EXPECT_EQ(GetMenuItemHierarchicalID(m, item, &hier), noErr);
    EXPECT_EQ(hier, w.hierID);
  }
}

// The cases cover the item metacharacters: ; and Return separate items, / sets the key, (
// disables, ! sets the mark and < sets the style. A leading hyphen makes a disabled separator that
// keeps its text. Key 0x1B with mark 0xC8 gives sub-menu 200, and a trailing / with nothing after
// it is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppendMenuTest,
    ::testing::Values(
        AppendCase{"Plain", "Open", {{"Open"}}},
        AppendCase{"SemicolonSeparates", "Open;Close", {{"Open"}, {"Close"}}},
        AppendCase{"ReturnSeparates", "Open\rClose", {{"Open"}, {"Close"}}},
        AppendCase{"CommandKey", "Save/S", {{"Save", true, noMark, 'S'}}},
        AppendCase{"ParenDisables", "(Revert", {{"Revert", false}}},
        AppendCase{"Separator", "Open;-;Quit/Q", {{"Open"}, {"-", false}, {"Quit", true, 0, 'Q'}}},
        AppendCase{"DisabledSeparator", "(-", {{"-", false}}},
        AppendCase{"HyphenFirstIsSeparator", "-Hidden", {{"-Hidden", false}}},
        AppendCase{"Mark", "Grid!\x12", {{"Grid", true, checkMark}}},
        AppendCase{"Style", "Heavy<B<U", {{"Heavy", true, noMark, 0, Style(bold | underline)}}},
        AppendCase{"SubMenu", "Recent/\x1B!\xC8", {{"Recent", true, noMark, 0, 0, 200}}},
        AppendCase{"MetaAtEndIgnored", "Trailing/", {{"Trailing"}}},
        AppendCase{"Everything", "(Print<I/P!\x13", {{"Print", false, diamondMark, 'P', italic}}}),
    [](const auto& info) { return std::string(info.param.name); });

// These calls take their text literally: no separators, keys or disabling are read from it.
TEST_F(MenuTest, ItemTextCallsKeepMetacharacters) {
  MenuRef m = NewMenu(128, P("File"));
  ASSERT_EQ(AppendMenuItemText(m, P("Save/As;(x")), noErr);
  // Inserting after item 0 puts the item at the top.
  ASSERT_EQ(InsertMenuItemText(m, P("First!"), 0), noErr);
  ASSERT_EQ(CountMenuItems(m), 2);
  EXPECT_EQ(ItemText(m, 1), "First!");
  EXPECT_EQ(ItemText(m, 2), "Save/As;(x");
  EXPECT_TRUE(IsMenuItemEnabled(m, 2));
}

struct InsertCase {
  const char* name;
  short after;
  std::vector<std::string> expected;
};

class InsertItemTest : public MenuTest, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(InsertItemTest, InsertsAfterTheItem) {
  MenuRef m = NewMenu(1, P("M"));
  AppendMenu(m, P("A;B;C"));
  // X;Y is split into two items, placed after the given item. An index past the end appends, and a
  // negative index inserts at the top.
  InsertMenuItem(m, P("X;Y"), GetParam().after);
  std::vector<std::string> got;
  for (int i = 1; i <= CountMenuItems(m); ++i) got.push_back(ItemText(m, i));
  EXPECT_EQ(got, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InsertItemTest,
    ::testing::Values(InsertCase{"AtTop", 0, {"X", "Y", "A", "B", "C"}},
                      InsertCase{"InTheMiddle", 1, {"A", "X", "Y", "B", "C"}},
                      InsertCase{"AtTheEnd", 3, {"A", "B", "C", "X", "Y"}},
                      InsertCase{"PastTheEndAppends", 40, {"A", "B", "C", "X", "Y"}},
                      InsertCase{"NegativeIsTheTop", -3, {"X", "Y", "A", "B", "C"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct DeleteCase {
  const char* name;
  MenuItemIndex first;
  ItemCount count;
  OSStatus status;
  std::vector<std::string> expected;
};

class DeleteItemsTest : public MenuTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteItemsTest, DeletesARun) {
  const DeleteCase& c = GetParam();
  MenuRef m = NewMenu(1, P("M"));
  AppendMenu(m, P("A;B;C;D"));
  // A run that goes past the end is cut at the last item; a first item of 0 or past the count
  // fails and leaves the menu as it was.
  EXPECT_EQ(DeleteMenuItems(m, c.first, c.count), c.status);
  std::vector<std::string> got;
  for (int i = 1; i <= CountMItems(m); ++i) got.push_back(ItemText(m, i));
  EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteItemsTest,
    ::testing::Values(DeleteCase{"One", 2, 1, noErr, {"A", "C", "D"}},
                      DeleteCase{"Run", 2, 2, noErr, {"A", "D"}},
                      DeleteCase{"RunPastTheEnd", 3, 10, noErr, {"A", "B"}},
                      DeleteCase{"ItemZero", 0, 1, menuItemNotFoundErr, {"A", "B", "C", "D"}},
                      DeleteCase{"PastTheEnd", 5, 1, menuItemNotFoundErr, {"A", "B", "C", "D"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, DeleteMenuItemOutOfRangeLeavesTheMenu) {
  MenuRef m = NewMenu(1, P("M"));
  AppendMenu(m, P("A;B"));
  // Out-of-range deletes are ignored without error.
  DeleteMenuItem(m, 0);
  DeleteMenuItem(m, 3);
  EXPECT_EQ(CountMenuItems(m), 2);
  DeleteMenuItem(m, 1);
  EXPECT_EQ(ItemText(m, 1), "B");
}

// Item 0's enabled flag is separate from the items' flags; neither one changes the other.
TEST_F(MenuTest, ItemZeroStandsForTheWholeMenu) {
  MenuRef m = NewMenu(1, P("M"));
  AppendMenu(m, P("A;(B"));
  DisableMenuItem(m, 0);
  EXPECT_FALSE(IsMenuItemEnabled(m, 0));
  EXPECT_TRUE(IsMenuItemEnabled(m, 1)) << "the item keeps its own state";
  EnableMenuItem(m, 2);
  EXPECT_TRUE(IsMenuItemEnabled(m, 2));
  EnableMenuItem(m, 0);
  EXPECT_TRUE(IsMenuItemEnabled(m, 0));
  DisableMenuItem(m, 1);
  EXPECT_FALSE(IsMenuItemEnabled(m, 1));
  EXPECT_TRUE(IsMenuItemEnabled(m, 0)) << "an item does not disable its menu";
}

TEST_F(MenuTest, SeparatorsNeverEnable) {
  MenuRef m = NewMenu(1, P("M"));
  AppendMenu(m, P("-"));
  // Enabling has no effect on a separator.
  EnableMenuItem(m, 1);
  EXPECT_FALSE(IsMenuItemEnabled(m, 1));
}

TEST_F(MenuTest, MarksAndChecks) {
  MenuRef m = NewMenu(1, P("M"));
  AppendMenu(m, P("A"));
  CharParameter mark = -1;
  CheckMenuItem(m, 1, true);
  GetItemMark(m, 1, &mark);
  EXPECT_EQ(mark, checkMark);
  // Any character can be a mark; CheckMenuItem with false clears it back to noMark.
  SetItemMark(m, 1, 0xA5);  // a bullet
  GetItemMark(m, 1, &mark);
  EXPECT_EQ(mark, 0xA5);
  CheckMenuItem(m, 1, false);
  GetItemMark(m, 1, &mark);
  EXPECT_EQ(mark, noMark);
}

TEST_F(MenuTest, CommandKeysModifiersAndSubMenus) {
  MenuRef m = NewMenu(1, P("M"));
  AppendMenu(m, P("Save As;Recent"));
  SetItemCmd(m, 1, 'S');
  EXPECT_EQ(SetMenuItemModifiers(m, 1, kMenuShiftModifier | kMenuOptionModifier), noErr);
  UInt8 mods = 0xFF;
  EXPECT_EQ(GetMenuItemModifiers(m, 1, &mods), noErr);
  EXPECT_EQ(mods, kMenuShiftModifier | kMenuOptionModifier);
  // The classic way to attach a sub-menu: its ID as the mark, then the key 0x1B.
  SetItemMark(m, 2, 130);
  SetItemCmd(m, 2, hMenuCmd);
  MenuID hier = 0;
  GetMenuItemHierarchicalID(m, 2, &hier);
  EXPECT_EQ(hier, 130);
  CharParameter mark = -1;
  GetItemMark(m, 2, &mark);
  EXPECT_EQ(mark, noMark);
  // Giving item 1 a sub-menu replaces its 'S' key with hMenuCmd; clearing the ID leaves the key at
  // 0, not 'S'.
  EXPECT_EQ(SetMenuItemHierarchicalID(m, 1, 131), noErr);
  CharParameter key = 0;
  GetItemCmd(m, 1, &key);
  EXPECT_EQ(key, hMenuCmd) << "an item with a sub-menu has no command key";
  EXPECT_EQ(SetMenuItemHierarchicalID(m, 1, 0), noErr);
  GetItemCmd(m, 1, &key);
  EXPECT_EQ(key, 0);
}

TEST_F(MenuTest, ItemAccessorsReportMissingItems) {
  MenuRef m = NewMenu(1, P("M"));
  AppendMenu(m, P("A"));
  MenuCommand command = 0;
  URefCon refCon = 0;
  UInt8 mods = 0;
  MenuID hier = 0;
  // In a one-item menu, 0, 2 and -1 are all missing items for every accessor.
  for (SInt16 item : {SInt16(0), SInt16(2), SInt16(-1)}) {
    SCOPED_TRACE(item);
    EXPECT_EQ(SetMenuItemCommandID(m, item, 5), menuItemNotFoundErr);
    EXPECT_EQ(GetMenuItemCommandID(m, item, &command), menuItemNotFoundErr);
    EXPECT_EQ(GetMenuItemRefCon(m, item, &refCon), menuItemNotFoundErr);
    EXPECT_EQ(GetMenuItemModifiers(m, item, &mods), menuItemNotFoundErr);
    EXPECT_EQ(GetMenuItemHierarchicalID(m, item, &hier), menuItemNotFoundErr);
  }
  Str255 text;
  // A missing item yields an empty Pascal string.
  GetMenuItemText(m, 7, text);
  EXPECT_EQ(text[0], 0);
  EXPECT_EQ(CountMenuItems(nullptr), 0);
}

TEST_F(MenuTest, CommandIDsAndPointerSizedRefCons) {
  MenuRef m = NewMenu(1, P("M"));
  AppendMenu(m, P("A"));
  EXPECT_EQ(SetMenuItemCommandID(m, 1, FourCC("Tool")), noErr);
  MenuCommand command = 0;
  GetMenuItemCommandID(m, 1, &command);
  EXPECT_EQ(command, FourCC("Tool"));
  int target = 0;
  // Stores a full pointer; reading the same address back shows the refcon keeps all its bits.
  EXPECT_EQ(SetMenuItemRefCon(m, 1, reinterpret_cast<URefCon>(&target)), noErr);
  URefCon refCon = 0;
  GetMenuItemRefCon(m, 1, &refCon);
  EXPECT_EQ(reinterpret_cast<int*>(refCon), &target);
}

TEST_F(MenuTest, ItemIconHandlesStayTheCallers) {
  MenuRef m = NewMenu(1, P("M"));
  AppendMenu(m, P("A"));
  Handle icon = NewHandleClear(16);
  EXPECT_EQ(SetMenuItemIconHandle(m, 1, kMenuIconSuiteType, icon), noErr);
  UInt8 type = 0;
  Handle got = nullptr;
  EXPECT_EQ(GetMenuItemIconHandle(m, 1, &type, &got), noErr);
  EXPECT_EQ(type, kMenuIconSuiteType);
  EXPECT_EQ(got, icon);
  // 77 is not an accepted icon type.
  EXPECT_EQ(SetMenuItemIconHandle(m, 1, 77, icon), paramErr);
  DisposeMenu(m);
  // The menu never owns the handle, so disposing of the menu leaves it allocated.
  EXPECT_EQ(GetHandleSize(icon), 16) << "disposing of the menu left the handle alone";
  DisposeHandle(icon);
}

TEST_F(MenuTest, TitlesTextAndIcon) {
  MenuRef m = NewMenu(5, P("Fen\x88tre"));
  Str255 title;
  EXPECT_EQ(Text(GetMenuTitle(m, title)), "Fen\x88tre");
  Handle suite = NewHandleClear(2);
  // The classic icon title: 0x01, then the suite's handle.
  unsigned char classic[1 + 1 + sizeof(Handle)];
  // The length byte counts the 0x01 marker plus the handle's raw bytes, giving 9 with 8-byte
  // handles.
  classic[0] = static_cast<unsigned char>(1 + sizeof(Handle));
  classic[1] = 0x01;
  std::memcpy(classic + 2, &suite, sizeof suite);
  SetMenuTitle(m, classic);
  UInt32 type = 0;
  void* icon = nullptr;
  EXPECT_EQ(GetMenuTitleIcon(m, &type, &icon), noErr);
  EXPECT_EQ(type, kMenuIconSuiteType);
  EXPECT_EQ(icon, suite);
  GetMenuTitle(m, title);
  // The title reads back byte for byte as it was set.
  EXPECT_EQ(std::memcmp(title, classic, sizeof classic), 0);
  EXPECT_EQ(SetMenuTitleIcon(m, kMenuNoIcon, nullptr), noErr);
  // Two bytes is shorter than 1 + sizeof(Handle), so the title is taken as text.
  SetMenuTitle(m, P("\x01" "A"));  // too short to be an icon title: plain text
  GetMenuTitleIcon(m, &type, &icon);
  EXPECT_EQ(type, kMenuNoIcon);
  EXPECT_EQ(Text(GetMenuTitle(m, title)), "\x01" "A");
  // 99 is not an accepted icon type.
  EXPECT_EQ(SetMenuTitleIcon(m, 99, suite), paramErr);
  DisposeHandle(suite);
}

TEST_F(MenuTest, DisposedMenusLeaveTheBar) {
  MenuRef a = NewMenu(128, P("File"));
  MenuRef b = NewMenu(129, P("Edit"));
  MenuRef s = NewMenu(200, P("Sub"));
  InsertMenu(a, 0);
  InsertMenu(b, 0);
  InsertMenu(s, hierMenu);
  EXPECT_EQ(GetMenuHandle(200), s);
  DisposeMenu(a);
  DisposeMenu(s);
  // Disposing of a menu removes it from both the bar and the hierarchical list.
  EXPECT_EQ(GetMenuHandle(128), nullptr);
  EXPECT_EQ(GetMenuHandle(200), nullptr);
  EXPECT_EQ(toolbox::menus::MenuBarMenus(), std::vector<MenuRef>{b});
  // The disposed menu reports no items.
  EXPECT_EQ(CountMenuItems(a), 0) << "a disposed menu is not used";
}

struct BarCase {
  const char* name;
  // A beforeID of 0 appends, and hierMenu places the menu in the hierarchical list.
  std::vector<std::pair<MenuID, MenuID>> inserts;  // (menu, beforeID)
  std::vector<MenuID> bar;
  std::vector<MenuID> hier;
};

class InsertMenuTest : public MenuTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(InsertMenuTest, PlacesMenus) {
  const BarCase& c = GetParam();
  std::vector<MenuRef> menus;
  for (auto [id, before] : c.inserts) {
    // Reuses a menu that already has the ID, so the TwiceStaysPut and FromHierarchicalIntoTheBar
    // cases insert the same menu again.
    MenuRef m = GetMenuHandle(id);
    if (!m) m = NewMenu(id, P("T" + std::to_string(id)));
    InsertMenu(m, before);
  }
  std::vector<MenuID> bar, hier;
  for (MenuRef m : toolbox::menus::MenuBarMenus()) bar.push_back(GetMenuID(m));
  for (MenuRef m : toolbox::menus::HierarchicalMenus()) hier.push_back(GetMenuID(m));
  EXPECT_EQ(bar, c.bar);
  EXPECT_EQ(hier, c.hier);
}

// Inserting before 2 puts 3 ahead of it, and an unknown beforeID appends. Re-inserting a menu
// already in the bar leaves it where it is, and moving a hierarchical menu into the bar takes it
// out of the hierarchical list.
INSTANTIATE_TEST_SUITE_P(
    Cases, InsertMenuTest,
    ::testing::Values(
        BarCase{"AtTheEnd", {{1, 0}, {2, 0}, {3, 0}}, {1, 2, 3}, {}},
        BarCase{"Before", {{1, 0}, {2, 0}, {3, 2}}, {1, 3, 2}, {}},
        BarCase{"BeforeUnknownIsTheEnd", {{1, 0}, {2, 77}}, {1, 2}, {}},
        BarCase{"Hierarchical", {{1, 0}, {5, hierMenu}, {6, hierMenu}}, {1}, {5, 6}},
        BarCase{"TwiceStaysPut", {{1, 0}, {2, 0}, {1, 0}}, {1, 2}, {}},
        BarCase{"FromHierarchicalIntoTheBar", {{5, hierMenu}, {5, 0}}, {5}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, DeleteAndClearMenuBar) {
  InsertMenu(NewMenu(1, P("A")), 0);
  InsertMenu(NewMenu(2, P("B")), 0);
  InsertMenu(NewMenu(3, P("C")), hierMenu);
  HiliteMenu(2);
  DeleteMenu(2);
  EXPECT_EQ(GetMenuHandle(2), nullptr);
  // Deleting the lit menu also clears the highlight.
  EXPECT_EQ(toolbox::menus::HilitedMenu(), 0) << "a deleted menu's title is no longer lit";
  // DeleteMenu also removes hierarchical menus.
  DeleteMenu(3);
  EXPECT_TRUE(toolbox::menus::HierarchicalMenus().empty());
  ClearMenuBar();
  EXPECT_TRUE(toolbox::menus::MenuBarMenus().empty());
}

TEST_F(MenuTest, MenuListsRoundTrip) {
  MenuRef a = NewMenu(1, P("A"));
  MenuRef s = NewMenu(9, P("S"));
  InsertMenu(a, 0);
  InsertMenu(s, hierMenu);
  // The list holds both the bar and the hierarchical menus, so SetMenuBar restores 1 and 9.
  MenuBarHandle list = GetMenuBar();
  ClearMenuBar();
  EXPECT_EQ(GetMenuHandle(1), nullptr);
  SetMenuBar(list);
  EXPECT_EQ(GetMenuHandle(1), a);
  EXPECT_EQ(GetMenuHandle(9), s);
  DisposeMenu(s);
  ClearMenuBar();
  SetMenuBar(list);  // the disposed menu is left out, not used
  EXPECT_EQ(toolbox::menus::HierarchicalMenus().size(), 0u);
  DisposeMenuBar(list);
  Handle junk = NewHandleClear(40);
  // A 40-byte zeroed handle is not taken as a menu list, and the bar stays as it was.
  SetMenuBar(junk);  // not a menu list: the bar stays
  EXPECT_EQ(GetMenuHandle(1), a);
  DisposeHandle(junk);
}

}  // namespace
}  // namespace menus_test
