// What menus look like on the screen: the bar's titles (text and icon, the lit one in the
// highlight colour), open menus over the windows with their lit item, and screenshots of a
// pulled-down menu with a sub-menu, a pop-up and a contextual menu to look at.
#include "tests/support/PixelTestUtil.h"
#include "tests/toolbox/menus/MenuTestSupport.h"
#include "toolbox/menus/MenuDrawing.h"

namespace menus_test {
namespace {

using toolbox::menus::LayoutPanel;
using toolbox::menus::PanelLayout;
using toolbox::windows::ScreenPixel;

// The same green the fixture paints into the window: each RGBColor channel's high byte, with full
// alpha.
constexpr UInt32 kWindowFill = 0xFF30A050;

// Text pixels: all three channels below 90.
bool IsDark(UInt32 p) { return ((p >> 16) & 0xFF) < 90 && ((p >> 8) & 0xFF) < 90 && (p & 0xFF) < 90; }
// Blue-dominant pixels. The icon colour 0x2060D0 passes: blue 208 is above 180, above red 32 + 60
// and above green 96 + 40.
bool IsHighlight(UInt32 p) {
  const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  return b > 180 && b > r + 60 && b > g + 40;
}
// Near-white pixels: every channel above 230.
bool IsLight(UInt32 p) {
  return ((p >> 16) & 0xFF) > 230 && ((p >> 8) & 0xFF) > 230 && (p & 0xFF) > 230;
}

// Counts screen pixels in the half-open rectangle [top, bottom) by [left, right), with x as h and
// y as v.
int CountIn(const Rect& r, bool (*pred)(UInt32)) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (pred(ScreenPixel(x, y))) ++n;
  return n;
}

// Writes the whole composited screen buffer as a PNG under the given name, for a person to look
// at.
void Save(const char* name) {
  const auto fb = toolbox::windows::ScreenBuffer();
  EXPECT_TRUE(toolbox::quickdraw::WritePNG(name, fb.pixels, SInt32(fb.rowBytes), fb.width,
                                           fb.height));
}

// Builds a bar with an icon-titled menu, File (with a sub-menu), Edit, a window menu and a
// disabled Scripts menu, plus a document window painted green.
class MenuDrawFixture : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // The icon is blue, so IsHighlight can find it in the title bar and in item icons.
    icon = IconSuiteHandle(0xFF2060D0);
    MenuRef apple = NewMenu(127, P("x"));
    SetMenuTitleIcon(apple, kMenuIconSuiteType, icon);
    AppendMenu(apple, P("About the Workbench\xC9"));
    file = NewMenu(128, P("File"));
    // Numbered items: 3 is Open Recent, 7 is Save As, 10 is Page Setup and 11 is Print, and the
    // hyphens take up 4, 9 and 12.
    AppendMenu(file, P("New Graph/N;Open\xC9/O;Open Recent;-;Close/W;Save/S;Save As\xC9/S;"
                       "(Revert;-;Page Setup\xC9;Print\xC9/P;-;Quit/Q"));
    SetMenuItemHierarchicalID(file, 3, 200);
    SetMenuItemModifiers(file, 7, kMenuShiftModifier);
    SetMenuItemModifiers(file, 10, kMenuShiftModifier | kMenuOptionModifier);
    SetItemCmd(file, 10, 'P');
    MenuRef edit = NewMenu(129, P("Edit"));
    AppendMenu(edit, P("Undo/Z;Redo/Z;-;Cut/X;Copy/C;Paste/V"));
    SetMenuItemModifiers(edit, 2, kMenuShiftModifier);
    MenuRef window = NewMenu(130, P("Fen\x90tre"));
    AppendMenu(window, P("Minimize/M;Zoom;-;Graph 1;Graph 2"));
    CheckMenuItem(window, 4, true);
    MenuRef off = NewMenu(131, P("Scripts"));
    AppendMenu(off, P("Open Scripts Folder"));
    // Item 0 stands for the whole menu, so its title is drawn disabled.
    DisableMenuItem(off, 0);
    recent = NewMenu(200, P("Open Recent"));
    AppendMenu(recent, P("Lissajous.graph;Torus.graph;Spiral.graph;-;Clear Menu"));
    SetMenuItemIconHandle(recent, 1, kMenuIconSuiteType, icon);
    // Each insert with 0 appends, so the bar reads 127, 128, 129, 130, 131 from left to right.
    for (MenuRef m : {apple, file, edit, window, off}) InsertMenu(m, 0);
    // The sub-menu goes into the hierarchical list, not the bar.
    InsertMenu(recent, hierMenu);
    // Rect order is top, left, bottom, right: the window's content starts at v 120.
    const Rect content{120, 60, 520, 700};
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowStandardDocumentAttributes, &content,
                              &doc),
              noErr);
    SetWTitle(doc, P("Graph 1"));
    ShowWindow(doc);
    SetPortWindowPort(doc);
    const RGBColor green{0x3030, 0xA0A0, 0x5050};
    RGBForeColor(&green);
    Rect all;
    GetWindowPortBounds(doc, &all);
    // Fills the whole port, so any pixel equal to kWindowFill shows the window.
    PaintRect(&all);
    fileTitle = Mid(toolbox::menus::MenuTitleRect(128));
    // Point is (v, h): the File panel is laid out just under the bar, at its title's left edge.
    filePanel = LayoutPanel(file, Point{SInt16(toolbox::windows::MenuBarHeight()),
                                        toolbox::menus::MenuTitleRect(128).left});
    // The sub-menu panel's first item lines up with File's item 3, and the panel overlaps the
    // parent's right edge by 3 pixels.
    recentPanel = LayoutPanel(
        recent, Point{SInt16(filePanel.ItemRect(3).top - toolbox::menus::kPanelPadding),
                      SInt16(filePanel.frame.right - 3)});
  }
  void TearDown() override {
    // The icon handle stays the fixture's, so it is disposed of after the menus.
    MenuTest::TearDown();
    DisposeHandle(icon);
  }
  Handle icon = nullptr;
  MenuRef file = nullptr;
  MenuRef recent = nullptr;
  WindowRef doc = nullptr;
  Point fileTitle;
  PanelLayout filePanel, recentPanel;
};

TEST_F(MenuDrawFixture, TheBarShowsItsTitles) {
  toolbox::windows::CompositeScreen();
  for (MenuID id : {MenuID(128), MenuID(129), MenuID(130)}) {
    SCOPED_TRACE(id);
    // More than 15 dark pixels in a title means its text was drawn.
    EXPECT_GT(CountIn(toolbox::menus::MenuTitleRect(id), IsDark), 15) << "the title's text";
  }
  const Rect scripts = toolbox::menus::MenuTitleRect(131);
  EXPECT_EQ(CountIn(scripts, IsDark), 0) << "a disabled menu's title is grey";
  // No dark pixels but more than 10 with red below 200: the disabled title is there, in grey.
  EXPECT_GT(CountIn(scripts, [](UInt32 p) { return ((p >> 16) & 0xFF) < 200; }), 10);
  const Rect iconTitle = toolbox::menus::MenuTitleRect(127);
  EXPECT_GT(CountIn(iconTitle, IsHighlight), 50) << "the icon title shows its (blue) icon";
  // Rows 2 to 18 from 5 pixels past Scripts across the screen: no stray titles are drawn.
  const Rect past{2, SInt16(scripts.right + 5), 18, 1200};
  EXPECT_EQ(CountIn(past, IsDark), 0);
  EXPECT_EQ(CountIn(toolbox::menus::MenuTitleRect(128), IsHighlight), 0);
  HiliteMenu(128);
  toolbox::windows::CompositeScreen();
  const Rect lit = toolbox::menus::MenuTitleRect(128);
  // Once lit, more than half the title's area takes the highlight colour.
  EXPECT_GT(CountIn(lit, IsHighlight), (lit.right - lit.left) * (lit.bottom - lit.top) / 2);
}

TEST_F(MenuDrawFixture, AnOpenMenuCoversTheWindowsAndLightsItsItem) {
  const Point open = Mid(filePanel.ItemRect(2));
  int covered = -1, lit = -1, others = -1, whiteText = -1;
  // The gestures are queued first and play out inside MenuSelect below; the Call runs while the
  // menu is open, so the measurements are kept and checked afterwards.
  Mouse().Hold(open, 2).Call([&] {
    // Item 11, Print, falls below the window's top edge of 120, so this row is drawn over green.
    Rect overWindow = filePanel.ItemRect(11);  // a row of the menu above the green window
    ASSERT_GT(overWindow.top, 120);
    covered = CountIn(overWindow, [](UInt32 p) { return p == kWindowFill; });
    const Rect r = filePanel.ItemRect(2);
    lit = CountIn(r, IsHighlight);
    whiteText = CountIn(r, IsLight);
    others = CountIn(filePanel.ItemRect(1), IsHighlight);
  }).Up(Point{700, 1100});
  Mouse().PressAt(fileTitle);
  EXPECT_EQ(MenuSelect(fileTitle), 0);
  EXPECT_EQ(covered, 0) << "the window shows through the menu";
  const Rect r = filePanel.ItemRect(2);
  // More than two thirds of the item's area is highlight.
  EXPECT_GT(lit, (r.right - r.left) * (r.bottom - r.top) * 2 / 3) << "the item is lit";
  EXPECT_GT(whiteText, 10) << "its text is white";
  EXPECT_EQ(others, 0);
  toolbox::windows::CompositeScreen();
  // Composites again after the menu has closed, so the row over the window shows green once more.
  EXPECT_EQ(ScreenPixel(Mid(filePanel.ItemRect(11)).h, Mid(filePanel.ItemRect(11)).v),
            kWindowFill)
      << "closing the menu shows the window again";
}

TEST_F(MenuDrawFixture, ScreenshotOfAMenuWithItsSubMenu) {
  const Point parent = Mid(filePanel.ItemRect(3));
  const Point inSub = Mid(recentPanel.ItemRect(2));
  bool subShown = false;
  // Holding on Open Recent for the sub-menu delay plus 3 ticks opens the sub-menu; the mouse then
  // moves into its second item.
  Mouse()
      .Hold(parent, int(toolbox::menus::kSubmenuDelayTicks) + 3)
      .Hold(inSub, 3)
      .Call([&] {
        // Samples 2 pixels below the item's top, inside its lit band.
        subShown = IsHighlight(ScreenPixel(inSub.h, recentPanel.ItemRect(2).top + 2));
        Save("menus-pulldown.png");
      })
      .Up(Point{700, 1100});
  Mouse().PressAt(fileTitle);
  EXPECT_EQ(MenuSelect(fileTitle), 0);
  EXPECT_TRUE(subShown) << "the sub-menu is open with its item lit";
}

TEST_F(MenuDrawFixture, ScreenshotOfAPopUpMenu) {
  MenuRef places = NewMenu(300, P("Places"));
  AppendMenu(places, P("Desktop;Documents;Home;-;Macintosh HD;Network"));
  SetMenuItemIconHandle(places, 5, kMenuIconSuiteType, icon);
  CheckMenuItem(places, 3, true);
  // The pop-up menu is inserted into the hierarchical list under ID 300, the ID passed to
  // PopUpMenuSelect.
  InsertMenu(places, hierMenu);
  const Point p{310, 420};
  Mouse().Hold(p, 2).Call([&] { Save("menus-popup.png"); }).Up(Point{700, 1100});
  Mouse().PressAt(p);
  // Top 300 and left 400 with item 3 (Home) as the pop-up item; the release away from the menu
  // returns 0.
  EXPECT_EQ(PopUpMenuSelect(places, 300, 400, 3), 0);
}

TEST_F(MenuDrawFixture, ScreenshotOfAContextualMenu) {
  MenuRef context = NewMenu(400, P("Context"));
  AppendMenu(context, P("Copy Graph;Export as JPEG\xC9;-;Zoom In;Zoom Out;(Reset Range;-;Spin"));
  CheckMenuItem(context, 8, true);
  const Point at{260, 340};
  // Item 4, Zoom In, follows two items and one separator, so its middle lies padding + 2 * item +
  // separator + half an item below the click, plus 1, and 30 pixels to the right.
  const Point over{SInt16(at.v + 1 + toolbox::menus::kPanelPadding +
                          toolbox::menus::kItemHeight * 2 + toolbox::menus::kSeparatorHeight +
                          toolbox::menus::kItemHeight / 2),
                   SInt16(at.h + 30)};
  Mouse().Hold(over, 2).Call([&] { Save("menus-contextual.png"); }).Up(Point{700, 1100});
  Mouse().PressAt(at);
  UInt32 type = 0;
  MenuID id = 0;
  MenuItemIndex item = 0;
  // With the release off the menu, nothing is chosen and the call reports userCanceledErr.
  EXPECT_EQ(ContextualMenuSelect(context, at, false, kCMHelpItemOtherHelp, P("Graph Help"),
                                 nullptr, &type, &id, &item),
            userCanceledErr);
}

}  // namespace
}  // namespace menus_test
