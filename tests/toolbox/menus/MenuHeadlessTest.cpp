// Menus under a headless host's script: the press in the bar, the pulled-down menu in a
// screenshot taken while it is open, a click on a title leaving the menu open for the next
// click, and the script's menu command resolved by the texts shown.
#include "tests/toolbox/menus/MenuTestSupport.h"
#include "toolbox/host/HeadlessHost.h"
#include "toolbox/host/HostEventBridge.h"
#include "toolbox/host/HostScript.h"
#include "toolbox/host/PNGFile.h"
#include "toolbox/menus/MenuDrawing.h"

namespace menus_test {
namespace {

// Formats a Point as "h v", the horizontal coordinate first.
std::string At(Point p) { return std::to_string(p.h) + " " + std::to_string(p.v); }

bool IsHighlight(UInt32 p) {
  const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  return b > 180 && b > r + 60 && b > g + 40;
}

TEST_F(MenuTest, HeadlessScriptChoosesThroughTheMenus) {
  toolbox::events::SetHostPump(nullptr, nullptr);
  MenuRef file = NewMenu(128, P("File"));
  AppendMenu(file, P("New;Open\xC9;Close"));
  MenuRef edit = NewMenu(129, P("Edit"));
  AppendMenu(edit, P("Undo;Copy"));
  InsertMenu(file, 0);
  InsertMenu(edit, 0);
  const Rect title = toolbox::menus::MenuTitleRect(128);
  const toolbox::menus::PanelLayout l = toolbox::menus::LayoutPanel(
      file, Point{SInt16(toolbox::windows::MenuBarHeight()), title.left});
  const Point t = Mid(title), second = Mid(l.ItemRect(2)), third = Mid(l.ItemRect(3));
  // Press and release on item 2 gives (128, 2), and the screenshot is taken while the menu is held
  // open. A click on the title leaves it open, so the next click picks item 3. The Copy menu
  // command resolves by text; Paste has no item and gives an error.
  const std::string text = "move " + At(t) + "\ndown\nmove " + At(second) +
                           "\nwait 2\nscreenshot menus-script-open.png\nup\n"
                           "click " + At(t) + "\nwait 3\nclick " + At(third) +
                           "\nmenu \"Edit\" \"Copy\"\nmenu \"Edit\" \"Paste\"\nquit\n";
  // 1280 by 800 matches the headless host's screen size below.
  const auto parsed = toolbox::host::ParseHostScript(text, "menus", 1280, 800);
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  toolbox::host::HeadlessHost host(1280, 800, parsed.script);
  std::vector<SInt32> choices;
  std::vector<std::string> errors;
  bool quit = false;
  {
    toolbox::host::HostEventBridge bridge(host);
    bridge.onQuit = [&] { quit = true; };
    bridge.onRefreshScreen = [] { toolbox::windows::PresentScreen(); };
    // Choices found by text are packed like MenuSelect's result, with the menu ID in the high 16
    // bits, so (129, 2) becomes 0x00810002.
    bridge.onMenuChoice = [&](const std::vector<std::string>& path) {
      const toolbox::menus::MenuPathMatch m = toolbox::menus::FindMenuItemByTexts(path);
      if (m.found) choices.push_back(SInt32((UInt32(m.menuID) << 16) | m.item));
      else errors.push_back(m.error);
    };
    // The 500-iteration guard ends the loop even if the script never reaches quit.
    for (int guard = 0; !quit && guard < 500; ++guard) {
      EventRecord ev;
      // Only mouse-downs in the menu bar reach MenuSelect, and HiliteMenu(0) unlights the title
      // after each one.
      if (!WaitNextEvent(everyEvent, &ev, 1, nullptr) || ev.what != mouseDown) continue;
      WindowRef w = nullptr;
      if (FindWindow(ev.where, &w) != inMenuBar) continue;
      if (const SInt32 choice = MenuSelect(ev.where)) choices.push_back(choice);
      HiliteMenu(0);
    }
  }
  // Runs after the bridge's scope has ended.
  toolbox::host::SetActiveHost(nullptr);
  EXPECT_TRUE(quit);
  EXPECT_TRUE(host.Error().empty()) << host.Error();
  EXPECT_EQ(choices, (std::vector<SInt32>{(128 << 16) | 2, (128 << 16) | 3, (129 << 16) | 2}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Paste"), std::string::npos);
  ASSERT_EQ(host.Screenshots().size(), 1u);
  // The screenshot is read back from the file the script wrote, so the check covers what was
  // saved, not the live screen.
  const auto shot = toolbox::host::ReadPNG("menus-script-open.png");
  ASSERT_TRUE(shot.has_value());
  EXPECT_TRUE(IsHighlight(shot->At(second.h, l.ItemRect(2).top + 2)))
      << "the screenshot shows the open menu with its item lit";
  EXPECT_TRUE(IsHighlight(shot->At(title.left + 2, title.top + 2))) << "and its title lit";
}

}  // namespace
}  // namespace menus_test
