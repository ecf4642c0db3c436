// Command keys through the menu bar: MenuKey (Command only) and MenuEvent (the event's
// modifiers), with disabled items and menus, sub-menus, and keys that need no Command.
#include "tests/toolbox/menus/MenuTestSupport.h"

namespace menus_test {
namespace {

// Builds a bar of File (128), Edit (129) and Off (130), with sub-menu 200 reached through Edit's
// fifth item. Each item tests one rule of the command-key search: a required Shift, Option or
// Control, a key typed without Command, a disabled item, or a whole disabled menu.
class MenuKeyFixture : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    MenuRef file = NewMenu(128, P("File"));
    // The parenthesis makes Close a disabled item, so 'W' must never match it.
    AppendMenu(file, P("New/N;Open/O;Save As/S;(Close/W"));
    // Save As needs Shift as well as Command, so a plain Command-S misses it.
    SetMenuItemModifiers(file, 3, kMenuShiftModifier);
    MenuRef edit = NewMenu(129, P("Edit"));
    AppendMenu(edit, P("Undo/Z;Find/F;Hidden/H;Kill/K;Recent"));
    SetMenuItemModifiers(edit, 2, kMenuOptionModifier);
    SetMenuItemModifiers(edit, 3, kMenuNoCommandModifier);
    SetMenuItemModifiers(edit, 4, kMenuControlModifier);
    // Recent leads to menu 200, so Deep's 'D' is only found by searching through a sub-menu.
    SetMenuItemHierarchicalID(edit, 5, 200);
    MenuRef sub = NewMenu(200, P("Sub"));
    AppendMenu(sub, P("Deep/D"));
    MenuRef off = NewMenu(130, P("Off"));
    AppendMenu(off, P("Gone/G"));
    // Item 0 stands for the whole menu, so disabling it hides Gone's 'G' even though the item
    // itself stays enabled.
    DisableMenuItem(off, 0);
    InsertMenu(file, 0);
    InsertMenu(edit, 0);
    InsertMenu(off, 0);
    // Menu 200 goes in as a hierarchical menu, not a bar title, so only the path through Edit's
    // Recent item reaches it.
    InsertMenu(sub, hierMenu);
  }
};

// One keyDown to feed MenuEvent and the menu and item it should find; a menu of 0 means no match
// is expected.
struct KeyCase {
  const char* name;
  unsigned char ch;
  UInt16 modifiers;
  MenuID menu;
  int item;
};

class MenuEventTest : public MenuKeyFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuEventTest, FindsTheItem) {
  const KeyCase& c = GetParam();
  EventRecord ev;
  ev.what = keyDown;
  ev.message = c.ch;
  ev.modifiers = c.modifiers;
  // The expected result packs the menu ID into the high 16 bits and the item into the low ones, so
  // menu 128, item 1 gives 0x00800001.
  const UInt32 want = c.menu ? (UInt32(c.menu) << 16) | UInt32(c.item) : 0;
  EXPECT_EQ(MenuEvent(&ev), want);
}

constexpr UInt16 kCmd = cmdKey;

// Letters match in either case, but the event's modifiers must be exactly what the item asks for:
// an extra Shift on New misses. The Control case sends 0x0B, which is 'K' (0x4B) masked to 0x1F as
// Control-K arrives, and must still find Kill.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuEventTest,
    ::testing::Values(KeyCase{"Upper", 'N', kCmd, 128, 1},
                      KeyCase{"LowerMatchesToo", 'n', kCmd, 128, 1},
                      KeyCase{"ExtraShiftMisses", 'N', kCmd | shiftKey, 0, 0},
                      KeyCase{"ShiftItem", 'S', kCmd | shiftKey, 128, 3},
                      KeyCase{"ShiftItemWithoutShift", 's', kCmd, 0, 0},
                      KeyCase{"DisabledItem", 'w', kCmd, 0, 0},
                      KeyCase{"DisabledMenu", 'g', kCmd, 0, 0},
                      KeyCase{"OptionItem", 'f', kCmd | optionKey, 129, 2},
                      KeyCase{"OptionItemWithoutOption", 'f', kCmd, 0, 0},
                      KeyCase{"NoCommandItem", 'h', 0, 129, 3},
                      KeyCase{"NoCommandItemWithCommand", 'h', kCmd, 0, 0},
                      KeyCase{"ControlTurnsLettersToCodes", 0x0B, kCmd | controlKey, 129, 4},
                      KeyCase{"ThroughASubMenu", 'd', kCmd, 200, 1},
                      KeyCase{"NoSuchKey", 'q', kCmd, 0, 0},
                      KeyCase{"NoCommandAtAll", 'n', 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuKeyFixture, MenuKeyIsCommandAloneAndLightsTheTitle) {
  // MenuKey assumes Command alone, and a hit also lights the menu's title, here File for Open.
  EXPECT_EQ(MenuKey('o'), SInt32((128 << 16) | 2));
  EXPECT_EQ(toolbox::menus::HilitedMenu(), 128);
  // Clears the lit title so the misses below can be shown to light nothing.
  HiliteMenu(0);
  EXPECT_EQ(MenuKey('s'), 0) << "the item wants Shift too";
  EXPECT_EQ(MenuKey('h'), 0) << "the item is typed without Command";
  EXPECT_EQ(toolbox::menus::HilitedMenu(), 0);
}

TEST_F(MenuKeyFixture, OnlyKeyEventsLookUp) {
  EventRecord ev;
  ev.what = keyUp;
  ev.message = 'N';
  ev.modifiers = cmdKey;
  // Only a keyDown is looked up; a keyUp with a matching key and Command gives 0, and so does a
  // null record.
  EXPECT_EQ(MenuEvent(&ev), 0u);
  EXPECT_EQ(MenuEvent(nullptr), 0u);
}

TEST_F(MenuKeyFixture, DisabledSubMenuItemHidesItsKeys) {
  // Disabling Recent, the only way into menu 200, makes Deep's 'D' unreachable.
  DisableMenuItem(GetMenuHandle(129), 5);
  EXPECT_EQ(MenuKey('d'), 0);
}

TEST_F(MenuKeyFixture, AMenuThatHoldsItselfEndsTheSearch) {
  MenuRef sub = GetMenuHandle(200);
  AppendMenu(sub, P("Loop"));
  MenuRef loop = NewMenu(201, P("Loop"));
  AppendMenu(loop, P("Back"));
  SetMenuItemHierarchicalID(loop, 1, 200);
  // Menus 200 and 201 now lead to each other. A key found nowhere ('y') must end the search rather
  // than follow the cycle, and 'd' is still found in 200.
  SetMenuItemHierarchicalID(sub, 2, 201);
  InsertMenu(loop, hierMenu);
  EXPECT_EQ(MenuKey('y'), 0);
  EXPECT_EQ(MenuKey('d'), SInt32((200 << 16) | 1));
}

TEST_F(MenuKeyFixture, ContextualClicksAreControlClicks) {
  EventRecord ev;
  ev.what = mouseDown;
  ev.modifiers = controlKey;
  // Only a mouse-down with Control counts as a contextual click; Command, or a key-down with
  // Control, does not.
  EXPECT_TRUE(IsShowContextualMenuClick(&ev));
  ev.modifiers = cmdKey;
  EXPECT_FALSE(IsShowContextualMenuClick(&ev));
  ev.what = keyDown;
  ev.modifiers = controlKey;
  EXPECT_FALSE(IsShowContextualMenuClick(&ev));
  // Setting up contextual menus reports noErr.
  EXPECT_EQ(InitContextualMenus(), noErr);
}

}  // namespace
}  // namespace menus_test
