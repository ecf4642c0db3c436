// Following the mouse through menus: pulled down from the bar (choices, sub-menus, releases
// elsewhere, disabled items, sticky menus after a click on a title, moving across titles,
// menus taller than the screen), popped up over a point, and shown as contextual menus.
#include <functional>

#include "tests/toolbox/menus/MenuTestSupport.h"
#include "toolbox/menus/MenuDrawing.h"

namespace menus_test {
namespace {

using toolbox::menus::LayoutPanel;
using toolbox::menus::PanelLayout;

// Packs a menu result the way MenuSelect does: the menu ID in the high 16 bits and the item in the
// low, so Choice(128, 2) is 0x00800002. A result of 0 means nothing was chosen.
SInt32 Choice(MenuID menu, int item) { return SInt32((UInt32(menu) << 16) | UInt32(item)); }

// A bar of File (128) and Edit (129), with File's item 5 leading to sub-menu 200. SetUp records
// the centre of every title and item, so each case can script mouse paths by name.
class MenuSelectFixture : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    MenuRef file = NewMenu(128, P("File"));
    // Item 3 is disabled by its parenthesis, item 4 is a separator, and item 5 gets the sub-menu.
    AppendMenu(file, P("New/N;Open;(Disabled;-;Recent;Quit/Q"));
    SetMenuItemHierarchicalID(file, 5, 200);
    MenuRef edit = NewMenu(129, P("Edit"));
    AppendMenu(edit, P("Undo/Z;Redo"));
    MenuRef sub = NewMenu(200, P("Recent"));
    AppendMenu(sub, P("One;Two"));
    InsertMenu(file, 0);
    InsertMenu(edit, 0);
    InsertMenu(sub, hierMenu);
    g.fileTitle = Mid(toolbox::menus::MenuTitleRect(128));
    g.editTitle = Mid(toolbox::menus::MenuTitleRect(129));
    // The File panel is laid out as it opens, below the bar at its title's left edge. These points
    // only hit the intended rows if MenuSelect places its panels the same way.
    const PanelLayout f = LayoutPanel(
        file, Point{SInt16(toolbox::windows::MenuBarHeight()),
                    toolbox::menus::MenuTitleRect(128).left});
    for (int i = 1; i <= 6; ++i) g.file[i] = Mid(f.ItemRect(i));
    // The sub-menu panel is anchored kPanelPadding above item 5's top and 3 pixels inside the File
    // panel's right edge.
    const PanelLayout s =
        LayoutPanel(sub, Point{SInt16(f.ItemRect(5).top - toolbox::menus::kPanelPadding),
                               SInt16(f.frame.right - 3)});
    for (int i = 1; i <= 2; ++i) g.sub[i] = Mid(s.ItemRect(i));
    const PanelLayout e = LayoutPanel(
        edit, Point{SInt16(toolbox::windows::MenuBarHeight()),
                    toolbox::menus::MenuTitleRect(129).left});
    for (int i = 1; i <= 2; ++i) g.edit[i] = Mid(e.ItemRect(i));
  }

 public:
  // Centres of the titles and items, indexed from 1 like menu items, so slot 0 of each array is
  // unused. nowhere serves as a point away from every menu.
  struct Geometry {
    Point fileTitle, editTitle;
    Point file[7], sub[3], edit[3];
    Point nowhere{600, 900};
  } g;
};

// start gives the point of the first press, gesture scripts the mouse from there, and choice is
// the expected MenuSelect result.
struct SelectCase {
  const char* name;
  std::function<Point(const MenuSelectFixture::Geometry&)> start;
  std::function<void(MenuMouse&, const MenuSelectFixture::Geometry&)> gesture;
  SInt32 choice;
};

class MenuSelectTest : public MenuSelectFixture,
                       public ::testing::WithParamInterface<SelectCase> {};

// Three ticks past the sub-menu delay, long enough for a resting mouse to open a sub-menu.
constexpr int kRest = int(toolbox::menus::kSubmenuDelayTicks) + 3;

TEST_P(MenuSelectTest, Chooses) {
  const SelectCase& c = GetParam();
  const Point start = c.start(g);
  // The gesture is scripted first, then the press at start, and only then does MenuSelect track
  // them.
  c.gesture(Mouse(), g);
  Mouse().PressAt(start);
  EXPECT_EQ(MenuSelect(start), c.choice);
  EXPECT_FALSE(Mouse().ranOut) << "the gesture ended the tracking by itself";
  // A choice lights its menu's title, and only a choice does. A choice from sub-menu 200 lights
  // File (128), whose item leads to it; no choice leaves nothing lit.
  EXPECT_EQ(toolbox::menus::HilitedMenu(), c.choice ? MenuID(UInt32(c.choice) >> 16 == 200
                                                                   ? 128
                                                                   : UInt32(c.choice) >> 16)
                                                    : 0)
      << "the chosen menu's title stays lit, and only then";
}

// Most cases begin with a press on the File title.
auto FromFile = [](const MenuSelectFixture::Geometry& g) { return g.fileTitle; };

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuSelectTest,
    ::testing::Values(
        SelectCase{"ReleaseOnAnItem", FromFile,
                   [](MenuMouse& m, const auto& g) { m.Hold(g.file[2]).Up(g.file[2]); },
                   Choice(128, 2)},
        SelectCase{"InASubMenu", FromFile,
                   [](MenuMouse& m, const auto& g) {
                     // Resting on Recent opens menu 200, so the mouse can move into it and release
                     // on Two.
                     m.Hold(g.file[5], kRest).Hold(g.sub[2]).Up(g.sub[2]);
                   },
                   Choice(200, 2)},
        SelectCase{"SubMenuWaitsForTheMouseToRest", FromFile,
                   [](MenuMouse& m, const auto& g) { m.Hold(g.file[5], 1).Up(g.sub[2]); }, 0},
        SelectCase{"SubMenuClosesOnAnotherItem", FromFile,
                   [](MenuMouse& m, const auto& g) {
                     // After the sub-menu opens, resting on Quit closes it, so releasing where One
                     // was chooses nothing.
                     m.Hold(g.file[5], kRest).Hold(g.file[6], kRest).Up(g.sub[1]);
                   },
                   0},
        SelectCase{"SubMenuStaysWhileCrossingToIt", FromFile,
                   [](MenuMouse& m, const auto& g) {
                     // A one-tick pass over Quit on the way across does not close the sub-menu, so
                     // One can still be chosen.
                     m.Hold(g.file[5], kRest).Hold(g.file[6], 1).Hold(g.sub[1]).Up(g.sub[1]);
                   },
                   Choice(200, 1)},
        SelectCase{"ReleaseElsewhere", FromFile,
                   [](MenuMouse& m, const auto& g) { m.Hold(g.file[1]).Up(g.nowhere); }, 0},
        SelectCase{"DisabledItem", FromFile,
                   [](MenuMouse& m, const auto& g) { m.Hold(g.file[3]).Up(g.file[3]); }, 0},
        SelectCase{"Separator", FromFile,
                   [](MenuMouse& m, const auto& g) { m.Hold(g.file[4]).Up(g.file[4]); }, 0},
        SelectCase{"AcrossToAnotherTitle", FromFile,
                   [](MenuMouse& m, const auto& g) {
                     // Sliding onto the Edit title switches the open menu to Edit, where Redo is
                     // chosen.
                     m.Hold(g.editTitle).Hold(g.edit[2]).Up(g.edit[2]);
                   },
                   Choice(129, 2)},
        SelectCase{"ClickOnTitleKeepsItOpen", FromFile,
                   [](MenuMouse& m, const auto& g) {
                     // Releasing on the title leaves File open; a later separate click on New
                     // chooses it.
                     m.Up(g.fileTitle).Hold(g.file[1], 3).Down(g.file[1]).Hold(g.file[1]).Up(
                         g.file[1]);
                   },
                   Choice(128, 1)},
        SelectCase{"StickyThenClickElsewhereCloses", FromFile,
                   [](MenuMouse& m, const auto& g) {
                     // With File left open, a click away from every menu closes it, choosing
                     // nothing.
                     m.Up(g.fileTitle).Hold(g.nowhere, 3).Down(g.nowhere).Up(g.nowhere);
                   },
                   0},
        SelectCase{"StickyThenClickTheTitleCloses", FromFile,
                   [](MenuMouse& m, const auto& g) {
                     // With File left open, clicking its title again closes it, choosing nothing.
                     m.Up(g.fileTitle).Hold(g.fileTitle, 3).Down(g.fileTitle).Up(g.fileTitle);
                   },
                   0},
        SelectCase{"StickyThenEscape", FromFile,
                   [](MenuMouse& m, const auto& g) {
                     // Escape (0x1B) closes the open menu without a choice, even with Open lit
                     // under the mouse.
                     m.Up(g.fileTitle).Hold(g.file[2], 3).Key(0x1B);
                   },
                   0},
        SelectCase{"StickyThenReturnChoosesTheLitItem", FromFile,
                   [](MenuMouse& m, const auto& g) {
                     // Return (0x0D) chooses the lit item, here Open under the resting mouse.
                     m.Up(g.fileTitle).Hold(g.file[2], 3).Key(0x0D);
                   },
                   Choice(128, 2)},
        SelectCase{"ReleaseOnASubMenuItemOpensItAndWaits", FromFile,
                   [](MenuMouse& m, const auto& g) {
                     // Releasing on Recent after a brief hold opens the sub-menu and keeps
                     // tracking, so the next click on One chooses it.
                     m.Hold(g.file[5], 1).Up(g.file[5]).Hold(g.sub[1], 2).Down(g.sub[1]).Up(
                         g.sub[1]);
                   },
                   Choice(200, 1)},
        SelectCase{"StartBesideTheTitles",
                   [](const auto& g) { return Point{5, SInt16(g.editTitle.h + 300)}; },
                   [](MenuMouse& m, const auto& g) {
                     // The press lands in the bar 300 pixels right of Edit's title; moving onto
                     // File still opens it and New is chosen.
                     m.Hold(g.fileTitle).Hold(g.file[1]).Up(g.file[1]);
                   },
                   Choice(128, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

// Cancels by releasing away, then composites the screen. The File panel must be gone, so item 1's
// centre shows the desktop colour.
TEST_F(MenuSelectFixture, ClosedMenusLeaveTheScreen) {
  Mouse().Hold(g.file[1]).Up(g.nowhere);
  Mouse().PressAt(g.fileTitle);
  MenuSelect(g.fileTitle);
  toolbox::windows::CompositeScreen();
  EXPECT_EQ(toolbox::windows::ScreenPixel(g.file[1].h, g.file[1].v),
            toolbox::windows::kDesktopColor);
}

// Sixty rows are more than fit, so the panel must scroll and, with its shadow, end above the
// screen's bottom.
TEST_F(MenuSelectFixture, TallMenusScrollAndStayOnTheScreen) {
  MenuRef tall = NewMenu(140, P("Tall"));
  for (int i = 1; i <= 60; ++i) AppendMenuItemText(tall, P("Item " + std::to_string(i)));
  InsertMenu(tall, 0);
  const Rect title = toolbox::menus::MenuTitleRect(140);
  const PanelLayout l = LayoutPanel(tall, Point{SInt16(toolbox::windows::MenuBarHeight()),
                                                title.left});
  ASSERT_TRUE(l.scrolls);
  EXPECT_LE(l.frame.bottom + toolbox::menus::kShadowWidth, toolbox::windows::ScreenHeight());
  // A point in the bottom padding, 4 pixels above its lower edge and centred, where the down arrow
  // lies.
  const Point downArrow{SInt16(l.frame.bottom - toolbox::menus::kPanelPadding - 4),
                        SInt16((l.frame.left + l.frame.right) / 2)};
  const Point firstRow{SInt16(l.visible.top + 5), downArrow.h};
  // Resting 12 on the arrow scrolls the rows, so releasing back on the first visible row chooses
  // an item past 1.
  Mouse().Hold(firstRow).Hold(downArrow, 12).Hold(firstRow).Up(firstRow);
  Mouse().PressAt(Mid(title));
  const SInt32 choice = MenuSelect(Mid(title));
  EXPECT_EQ(UInt32(choice) >> 16, 140u);
  EXPECT_GT(int(choice & 0xFFFF), 1) << "the menu scrolled while the mouse was on the arrow";
}

// ---- Pop-up menus -----------------------------------------------------------------------------

class PopUpTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    menu = NewMenu(300, P("Places"));
    AppendMenu(menu, P("Desktop;Documents;Home;Music;Pictures"));
    // Inserted as a hierarchical menu, not a bar title.
    InsertMenu(menu, hierMenu);
  }
  MenuRef menu = nullptr;
};

TEST_F(PopUpTest, TheItemLiesUnderThePoint) {
  const Point p{310, 420};  // inside the row of item 3 placed with its top at 300
  // Held past kStickyClickTicks, the press is no quick click. Releasing where it began therefore
  // chooses item 3, which the call places with its top at 300.
  Mouse().Hold(p, int(toolbox::menus::kStickyClickTicks) + 2).Up(p);
  Mouse().PressAt(p);
  EXPECT_EQ(PopUpMenuSelect(menu, 300, 400, 3), Choice(300, 3));
}

TEST_F(PopUpTest, ChoosesAnotherItem) {
  const Point p{310, 420};
  // Two item heights above a point in item 3's row is item 1's row.
  const Point first{SInt16(310 - 2 * toolbox::menus::kItemHeight), 420};
  Mouse().Hold(first).Up(first);
  Mouse().PressAt(p);
  EXPECT_EQ(PopUpMenuSelect(menu, 300, 400, 3), Choice(300, 1));
}

TEST_F(PopUpTest, AQuickClickKeepsItOpen) {
  const Point p{310, 420};
  const Point second{SInt16(310 - toolbox::menus::kItemHeight), 420};
  // Releasing at once is a quick click, which leaves the menu open; the next click on item 2
  // chooses it.
  Mouse().Up(p).Hold(second, 3).Down(second).Up(second);
  Mouse().PressAt(p);
  EXPECT_EQ(PopUpMenuSelect(menu, 300, 400, 3), Choice(300, 2));
  EXPECT_FALSE(Mouse().ranOut);
}

TEST_F(PopUpTest, NearTheBottomItMovesUpOntoTheScreen) {
  // The pop-up is asked to put item 3 ten pixels above the screen's bottom, where items 4 and 5
  // would fall off. The test's own layout, anchored the same way, must fit the screen with its
  // shadow.
  const int bottom = toolbox::windows::ScreenHeight() - 10;
  const PanelLayout l =
      LayoutPanel(menu, Point{SInt16(bottom - toolbox::menus::kPanelPadding -
                                     toolbox::menus::ItemOffset(menu, 3)),
                              400});
  EXPECT_LE(l.frame.bottom + toolbox::menus::kShadowWidth, toolbox::windows::ScreenHeight());
  const Point last = Mid(l.ItemRect(5));
  UInt32 under = 0;
  // While the mouse rests on item 5, the pixel 30 to the left of its centre is read before the
  // menu closes.
  Mouse().Hold(last).Call([&] { under = toolbox::windows::ScreenPixel(last.h - 30, last.v); })
      .Up(last);
  Mouse().PressAt(Point{SInt16(bottom + 5), 420});
  EXPECT_EQ(PopUpMenuSelect(menu, SInt16(bottom), 400, 3), Choice(300, 5));
  EXPECT_NE(under, toolbox::windows::kDesktopColor) << "the last item is drawn on the screen";
}

// ---- Contextual menus -------------------------------------------------------------------------

struct ContextCase {
  const char* name;
  // Asks ContextualMenuSelect for a help item named Aide.
  bool help;
  bool pressed;  // the button is still down when the menu opens
  int releaseRow;  // 0: elsewhere
  // The expected status, selection type and item of menu 300; an item of 0 means none.
  OSStatus status;
  UInt32 selectionType;
  int item;
};

class ContextualTest : public PopUpTest, public ::testing::WithParamInterface<ContextCase> {};

TEST_P(ContextualTest, SelectsOrCancels) {
  const ContextCase& c = GetParam();
  const Point at{200, 300};
  const UInt16 count = CountMenuItems(menu);
  // Where the rows are once the menu (and the help item with its line) is shown.
  MenuRef shown = NewMenu(1, P("x"));
  // The help item and its separator line take rows 1 and 2, so with help, row 3 is the menu's item
  // 1.
  if (c.help) AppendMenu(shown, P("Aide;-"));
  for (int i = 1; i <= count; ++i) AppendMenuItemText(shown, P(ItemText(menu, i)));
  // Laid out one pixel below and right of the click, where the contextual menu is expected to
  // open.
  const PanelLayout l = LayoutPanel(shown, Point{SInt16(at.v + 1), SInt16(at.h + 1)});
  // Row 0 means a release far from the menu.
  const Point target = c.releaseRow ? Mid(l.ItemRect(c.releaseRow)) : Point{700, 1000};
  // The copy only served to find the rows.
  DisposeMenu(shown);
  // The opening press is still down, so its release on target decides the result.
  if (c.pressed) {
    Mouse().Hold(target).Up(target);
    Mouse().PressAt(at);
  } else {
    // The opening click is already over, so after a short rest a separate click at target decides.
    Mouse().Hold(target, 3).Down(target).Up(target);
  }
  // Sentinel values, so the cancel cases prove that a zero ID and item were actually written.
  UInt32 type = 99;
  MenuID id = -1;
  MenuItemIndex item = 99;
  EXPECT_EQ(ContextualMenuSelect(menu, at, false,
                                 c.help ? kCMHelpItemOtherHelp : kCMHelpItemNoHelp, P("Aide"),
                                 nullptr, &type, &id, &item),
            c.status);
  EXPECT_EQ(type, c.selectionType);
  EXPECT_EQ(item, c.item);
  // The ID is 300 only when a menu item is chosen, not for the help item or a cancel.
  EXPECT_EQ(id, c.item ? 300 : 0);
  // The help item is added only while the menu is shown, so afterwards the count is back to five.
  EXPECT_EQ(CountMenuItems(menu), count) << "the help item is gone again";
  EXPECT_FALSE(Mouse().ranOut);
}

// The help row reports kCMShowHelpSelected with item 0, while releasing on its separator line
// cancels with userCanceledErr.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContextualTest,
    ::testing::Values(
        ContextCase{"Select", false, true, 2, noErr, kCMMenuItemSelected, 2},
        ContextCase{"Cancel", false, true, 0, userCanceledErr, kCMNothingSelected, 0},
        ContextCase{"OpenedAfterTheClick", false, false, 4, noErr, kCMMenuItemSelected, 4},
        ContextCase{"ClickElsewhereCancels", false, false, 0, userCanceledErr,
                    kCMNothingSelected, 0},
        ContextCase{"HelpItem", true, true, 1, noErr, kCMShowHelpSelected, 0},
        ContextCase{"ItemBelowTheHelp", true, true, 3, noErr, kCMMenuItemSelected, 1},
        ContextCase{"HelpLineIsNoChoice", true, true, 2, userCanceledErr, kCMNothingSelected,
                    0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Sticky pop-up and contextual menus ------------------------------------------------------

// The menu opens once the click that asked for it is over: its release is still waiting in
// the queue when the menu shows. The next click chooses the item under it, or, away from
// the menu, closes it choosing nothing.
struct StickyCase {
  const char* name;
  bool contextual;
  // The row of the second click.
  int secondRow;  // 0: away from the menu
  SInt32 choice;  // the item chosen
};

class StickyTest : public PopUpTest, public ::testing::WithParamInterface<StickyCase> {};

TEST_P(StickyTest, TheNextClickChooses) {
  const StickyCase& k = GetParam();
  const Point at{200, 300};
  // A contextual menu opens below and right of the point. The pop-up is anchored so item 1 lies
  // under it, matching the 1 passed to PopUpMenuSelect below.
  const PanelLayout l =
      k.contextual ? LayoutPanel(menu, Point{SInt16(at.v + 1), SInt16(at.h + 1)})
                   : LayoutPanel(menu, Point{SInt16(at.v - toolbox::menus::kPanelPadding -
                                                    toolbox::menus::ItemOffset(menu, 1)),
                                             at.h});
  const Point second = k.secondRow ? Mid(l.ItemRect(k.secondRow)) : Point{700, 1000};
  Mouse().PressAt(at);
  toolbox::events::HostMouseUp(at);  // the quick release, not taken yet
  // After a short rest, the second click is pressed, held and released at second.
  Mouse().Hold(second, 3).Down(second).Hold(second).Up(second);
  SInt32 choice = 0;
  if (k.contextual) {
    UInt32 type = 0;
    MenuID id = 0;
    MenuItemIndex item = 0;
    ContextualMenuSelect(menu, at, false, kCMHelpItemNoHelp, P(""), nullptr, &type, &id, &item);
    // Packed like a MenuSelect result, so both kinds of menu compare against Choice.
    choice = item ? Choice(id, item) : 0;
  } else {
    choice = PopUpMenuSelect(menu, at.v, at.h, 1);
  }
  EXPECT_EQ(choice, k.choice);
  EXPECT_FALSE(Mouse().ranOut);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StickyTest,
    ::testing::Values(StickyCase{"ContextualChoosesTheSecondClicksItem", true, 3, Choice(300, 3)},
                      StickyCase{"ContextualClickAwayChoosesNothing", true, 0, 0},
                      StickyCase{"PopUpChoosesTheSecondClicksItem", false, 4, Choice(300, 4)},
                      StickyCase{"PopUpClickAwayChoosesNothing", false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace menus_test
