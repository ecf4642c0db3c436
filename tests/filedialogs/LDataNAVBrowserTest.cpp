// The file browser pane in its window: the implementation it is built with, the keys it
// keeps and those it passes to the window, its commands, the keyboard focus, drops of items
// from elsewhere and clicks while its window is behind another.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/LTabGroup.h"
#include "tests/filedialogs/NavPaneFixture.h"
#include "toolbox/controls/Appearance.h"
#include "toolbox/controls/DataBrowserState.h"

namespace nav_pane_test {
namespace {

// The application at the top of the chain notes the keys and commands that reach it.
class KeyApp : public window_test::TestApp {
 public:
  // Records only the character byte of the key and answers true, so a key that climbs this far
  // counts as handled, and the tests learn whether it arrived by checking the size of keys.
  Boolean HandleKeyPress(const EventRecord& keyEvent) override {
    keys.push_back(UInt8(keyEvent.message & charCodeMask));
    return true;
  }
  Boolean ObeyCommand(CommandT command, void* param) override {
    // Every command is noted before the base application handles it, so a test can see whether a
    // command left the pane without changing what happens to it.
    commands.push_back(command);
    return window_test::TestApp::ObeyCommand(command, param);
  }
  std::vector<UInt8> keys;
  std::vector<CommandT> commands;
};

class BrowserPaneTest : public NavPaneTest {
 protected:
  std::unique_ptr<window_test::TestApp> MakeApp() override { return std::make_unique<KeyApp>(); }
  // The cast holds only because MakeApp above always builds a KeyApp for this fixture.
  KeyApp& App() { return static_cast<KeyApp&>(*app); }

  // The row of the control named `name`, or no item.
  DataBrowserItemID Row(const std::string& name) const {
    // The lambda below captures nothing so that it can be passed where the call expects a plain
    // function, so the name and the result travel together through the void* data argument.
    struct Search {
      std::string name;
      DataBrowserItemID found = kDataBrowserNoItem;
    } search{name};
    ForEachDataBrowserItem(
        browser->GetMacControl(), kDataBrowserNoItem, true, kDataBrowserItemAnyState,
        [](DataBrowserItemID item, DataBrowserItemState, void* data) {
          auto* s = static_cast<Search*>(data);
          // Each item ID is read as the address of an FSSpec; its name is a Pascal string, a
          // length byte and then the characters, so "Projet2" is the byte 7 followed by seven
          // characters.
          const auto* spec = reinterpret_cast<const FSSpec*>(item);
          // The check on found keeps the first item with the name; later items with the same name
          // are ignored.
          if (!s->found && std::string(reinterpret_cast<const char*>(spec->name + 1),
                                       spec->name[0]) == s->name)
            s->found = item;
        },
        &search);
    return search.found;
  }
  // A point (window coordinates) where the control shows the row.
  Point PointOfRow(DataBrowserItemID row) const {
    auto* b = toolbox::controls::db::BrowserOf(browser->GetMacControl());
    // With no browser behind the control the result is {0,0}, the same as when no point is found,
    // and callers reject it by asserting a nonzero h.
    if (!b) return Point{0, 0};
    const Rect content = toolbox::controls::db::ContentRect(*b);
    // The content area is probed on a grid, every 4 pixels down from 2 below its top and every 20
    // across from 20 inside its left edge, and the first probe that lands on the row is returned.
    for (SInt16 v = content.top + 2; v < content.bottom; v += 4)
      for (SInt16 h = content.left + 20; h < content.right; h += 20) {
        const Point p{v, h};
        if (toolbox::controls::db::ItemAtPoint(*b, p, nullptr, nullptr, nullptr) == row) return p;
      }
    return Point{0, 0};
  }
  // A press at a point of the browser's window (its coordinates) handed to the browser,
  // released there, or away after a drag.
  void ClickBrowserAt(Point port, EventModifiers modifiers, bool drags) {
    Rect content;
    GetWindowBounds(window->GetMacWindow(), kWindowContentRgn, &content);
    // The port point is moved by the content region's top-left corner, so port (30,40) in a window
    // whose content starts at (100,200) becomes global (130,240).
    const Point global{SInt16(port.v + content.top), SInt16(port.h + content.left)};
    auto& mouse = windows_test::ScriptedMouse::Get();
    // The whole press, movement and release are scripted before Click runs, so the control's mouse
    // tracking finds them already queued.
    mouse.Press(global);
    mouse.MoveTo(global);
    Point end = global;
    if (drags) {
      // A drag finishes 150 pixels down and 150 to the left, going through a point 20 pixels off
      // first, so the pointer moves well away from where it was pressed.
      end = Point{SInt16(global.v + 150), SInt16(global.h - 150)};
      mouse.MoveTo(Point{SInt16(global.v + 20), SInt16(global.h - 20)});
      mouse.MoveTo(end);
    }
    mouse.Release(end);
    SMouseDownEvent down{};
    down.wherePort = port;
    down.macEvent.what = mouseDown;
    down.macEvent.where = global;
    down.macEvent.modifiers = modifiers;
    down.macEvent.when = TickCount() + 100;  // never the second click of a double-click
    browser->Click(down);
    // Events the click posted are handled here, before the test checks the window and the
    // selection.
    DrainEvents();
  }
  DataBrowserItemID FirstSelected() const {
    // The callback keeps only the first selected item it is given; with nothing selected the
    // result stays kDataBrowserNoItem.
    DataBrowserItemID first = kDataBrowserNoItem;
    ForEachDataBrowserItem(
        browser->GetMacControl(), kDataBrowserNoItem, true, kDataBrowserItemIsSelected,
        [](DataBrowserItemID item, DataBrowserItemState, void* data) {
          auto* f = static_cast<DataBrowserItemID*>(data);
          if (!*f) *f = item;
        },
        &first);
    return first;
  }
};

TEST_F(BrowserPaneTest, BothClassIDsAreBuiltWithTheBrowserImplementation) {
  // Each layout makes its own window, and it is deleted at the end of the pass so the next
  // OpenBrowser starts from nothing.
  for (ResIDT layout : {ResIDT(400), ResIDT(402)}) {
    SCOPED_TRACE(layout);
    ASSERT_NE(OpenBrowser("", layout), nullptr);
    EXPECT_EQ(browser->GetImpID(), LAMNAVDataBrowserimp::class_ID);
    ASSERT_NE(browser->GetNavImp(), nullptr);
    ASSERT_NE(browser->GetMacControl(), nullptr);
    DataBrowserViewStyle style = 0;
    GetDataBrowserViewStyle(browser->GetMacControl(), &style);
    EXPECT_EQ(style, kDataBrowserColumnView);
    // Only layout 402 makes the CNavDataBrowser subclass; 400 makes the plain browser pane.
    EXPECT_EQ(layout == 402, dynamic_cast<CNavDataBrowser*>(browser) != nullptr);
    EXPECT_EQ(Target(), nullptr);  // no place until one is shown
    browser->SetFSSpec(vol.Spec("Projets"));
    EXPECT_EQ(TargetName(), "Projets");
    delete window;
  }
  // Whatever implementation a layout would name, the registry builds 'inav'.
  EXPECT_EQ(URegistrar::DefaultImpID(LDataNAVBrowser::class_ID), LAMNAVDataBrowserimp::class_ID);
  EXPECT_EQ(URegistrar::DefaultImpID(CNavDataBrowser::class_ID), LAMNAVDataBrowserimp::class_ID);
}

TEST_F(BrowserPaneTest, KeysTheWindowAnswersGoUpAndTheOthersStayWithTheBrowser) {
  ASSERT_NE(OpenBrowser(), nullptr);
  ASSERT_TRUE(LCommander::SwitchTarget(browser));
  struct Case {
    const char* what;
    UInt8 charCode;
    UInt8 keyCode;
    EventModifiers modifiers;
    bool reachesWindow;
  };
  // Every key counts as handled either way; only Tab, Return, Enter, Escape and Command-O are
  // passed up to the application, and none of them moves the target away from the browser.
  const Case cases[] = {
      {"Tab", 9, 0x30, 0, true},
      {"Return", 13, 0x24, 0, true},
      {"Enter", 3, 0x4C, 0, true},
      {"Escape", 27, 0x35, 0, true},
      {"Command-O", 'o', 0x1F, cmdKey, true},
      {"down arrow", 31, 0x7D, 0, false},
      {"a typed letter", 'p', 0x23, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    App().keys.clear();
    // The key is sent through the current target, which was set to the browser above, just as a
    // real key would be.
    EXPECT_TRUE(LCommander::GetTarget()->ProcessKeyPress(Key(c.charCode, c.keyCode, c.modifiers)));
    EXPECT_EQ(App().keys.size(), c.reachesWindow ? 1u : 0u);
    EXPECT_TRUE(browser->IsTarget());
  }
}

TEST_F(BrowserPaneTest, AnArrowKeyMovesTheSelection) {
  ASSERT_NE(OpenBrowser(), nullptr);
  ASSERT_TRUE(LCommander::SwitchTarget(browser));
  EXPECT_EQ(FirstSelected(), kDataBrowserNoItem);
  browser->ProcessKeyPress(Key(31, 0x7D));
  EXPECT_NE(FirstSelected(), kDataBrowserNoItem);
}

TEST_F(BrowserPaneTest, SelectAllDoesNothingAndTheTabGroupAsksWhetherItMayTarget) {
  ASSERT_NE(OpenBrowser(), nullptr);
  // Select All is answered as handled, yet it selects nothing and never reaches the application.
  EXPECT_TRUE(browser->ProcessCommand(cmd_SelectAll));
  EXPECT_TRUE(App().commands.empty());  // not passed on
  EXPECT_EQ(FirstSelected(), kDataBrowserNoItem);
  struct Case {
    const char* what;
    bool enabled, visible, answer;
  };
  const Case cases[] = {
      {"enabled and shown", true, true, true},
      {"disabled", false, true, false},
      {"hidden", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Enabled and shown are set afresh in each case, so the hidden case runs with the browser
    // enabled again after the disabled case.
    c.enabled ? browser->Enable() : browser->Disable();
    c.visible ? browser->Show() : browser->Hide();
    // The tab group's question is answered yes only while the browser is both enabled and shown.
    EXPECT_EQ(bool(browser->ProcessCommand(msg_TabSelect)), c.answer);
  }
}

TEST_F(BrowserPaneTest, TheTargetHoldsTheWindowsKeyboardFocus) {
  ASSERT_NE(OpenBrowser(), nullptr);
  ControlRef focus = nullptr;
  ASSERT_TRUE(LCommander::SwitchTarget(browser));
  // Switching the target to the browser gives its control the window's keyboard focus, and
  // switching to the text field takes it away.
  GetKeyboardFocus(window->GetMacWindow(), &focus);
  EXPECT_EQ(focus, browser->GetMacControl());
  ASSERT_TRUE(LCommander::SwitchTarget(Find<LEditTextNav>(3)));
  focus = nullptr;
  GetKeyboardFocus(window->GetMacWindow(), &focus);
  EXPECT_NE(focus, browser->GetMacControl());
}

TEST_F(BrowserPaneTest, DropsOfOneItemFromElsewhereShowIt) {
  const FSSpec notes = vol.Spec("Projets/Projet1/Notes");
  const FSSpec plan = vol.Spec("Projets/Projet1/plan.txt");
  struct Case {
    const char* what;
    std::vector<std::vector<std::pair<FlavorType, std::vector<unsigned char>>>> items;
    bool fromOwnWindow;
    OSErr result;
    std::string shown;  // the target after the drop
  };
  // A promise flavour of exactly the expected size, filled with ones: the drop is accepted but the
  // browser does not move.
  const std::vector<unsigned char> promise(LDataNAVBrowser::kPromiseHFSFlavorSize, 1);
  // A dropped folder is shown itself and a dropped file shows its enclosing folder, plan.txt
  // giving Projet1; two items, drops from the browser's own window and drops with no file flavour
  // are refused, and in those cases the target stays Projets.
  const Case cases[] = {
      {"one folder", {{{flavorTypeHFS, HFSFlavor(notes)}}}, false, noErr, "Notes"},
      {"one file: its folder", {{{flavorTypeHFS, HFSFlavor(plan)}}}, false, noErr, "Projet1"},
      {"two folders", {{{flavorTypeHFS, HFSFlavor(notes)}}, {{flavorTypeHFS, HFSFlavor(notes)}}},
       false, dragNotAcceptedErr, "Projets"},
      {"from the browser's own window", {{{flavorTypeHFS, HFSFlavor(notes)}}}, true,
       dragNotAcceptedErr, "Projets"},
      {"a promised file only", {{{flavorTypePromiseHFS, promise}}}, false, noErr, "Projets"},
      {"text only", {{{FourCC("TEXT"), {'a'}}}}, false, dragNotAcceptedErr, "Projets"},
      // Flavours of the wrong size come from outside: they are not read.
      {"a short file flavour", {{{flavorTypeHFS, std::vector<unsigned char>(20, 0)}}}, false,
       noErr, "Projets"},
      {"a long file flavour", {{{flavorTypeHFS, std::vector<unsigned char>(400, 0xFF)}}}, false,
       noErr, "Projets"},
      {"a short promise", {{{flavorTypePromiseHFS, {1, 2}}}}, false, noErr, "Projets"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(OpenBrowser(), nullptr);
    // The second window, from layout 401, is the source of most drags; the browser's window is
    // then selected again so it is in front.
    LWindow* other = Open(401);
    ASSERT_NE(other, nullptr);
    window->Select();
    DragRef drag = nullptr;
    NewDrag(&drag);
    for (size_t i = 0; i < c.items.size(); ++i)
      for (const auto& [type, data] : c.items[i])
        AddDragItemFlavor(drag, ItemReference(i + 1), type, data.data(), Size(data.size()), 0);
    // From the name label of the browser's window, or from the other window.
    const Point from = c.fromOwnWindow ? Global(Find<LPane>(FourCC("NMLB")), Pt(5, 5))
                                       : Global(other->FindPaneByID(1), Pt(20, 20));
    EXPECT_EQ(DragOntoBrowser(drag, from), c.result);
    DisposeDrag(drag);
    EXPECT_EQ(TargetName(), c.shown);
    // Whatever the result, the browser is no longer hilited once the drop is over.
    EXPECT_FALSE(browser->IsHilited());
    delete other;
    delete window;
  }
}

TEST_F(BrowserPaneTest, ADragFromAnotherWindowOfTheProgramIsHilitedInside) {
  ASSERT_NE(OpenBrowser(), nullptr);
  DragRef drag = nullptr;
  NewDrag(&drag);
  const std::vector<unsigned char> data = HFSFlavor(vol.Spec("Projets/Projet2"));
  AddDragItemFlavor(drag, 1, flavorTypeHFS, data.data(), Size(data.size()), 0);
  // Entering before the drag has left its sender's hilite rule: not yet hilited.
  browser->EnterDropArea(drag, false);
  EXPECT_FALSE(browser->IsHilited());
  browser->InsideDropArea(drag);
  EXPECT_TRUE(browser->IsHilited());
  browser->LeaveDropArea(drag);
  EXPECT_FALSE(browser->IsHilited());
  DisposeDrag(drag);
}

TEST_F(BrowserPaneTest, AClickOnAnItemSelectsTheWindowBehindButADragOfItLeavesIt) {
  struct Case {
    const char* what;
    bool drags;
    bool selected;
  };
  const Case cases[] = {
      {"a plain click", false, true},
      {"a click that drags the item", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(OpenBrowser(), nullptr);
    LWindow* other = Open(401);
    ASSERT_NE(other, nullptr);
    // The window opened second is in front, so the browser's window is behind before the click.
    ASSERT_FALSE(UDesktop::WindowIsSelected(window));
    // The control takes the click though its window is behind, as in a window whose
    // selecting click is handed on.
    ActivateControl(browser->GetMacControl());
    const DataBrowserItemID row = Row("Projet2");
    ASSERT_NE(row, kDataBrowserNoItem);
    const Point port = PointOfRow(row);
    // An h of zero means no point of the row was found on the probe grid.
    ASSERT_NE(port.h, 0);
    ClickBrowserAt(port, 0, c.drags);
    // A plain click on an item brings the browser's window to the front; a click that turns into a
    // drag leaves it behind.
    EXPECT_EQ(bool(UDesktop::WindowIsSelected(window)), c.selected);
    delete other;
    delete window;
  }
}

TEST_F(BrowserPaneTest, AContextualClickGoesToTheControlAloneAndAPlainOneTakesTheTarget) {
  ASSERT_NE(OpenBrowser(), nullptr);
  auto* field = Find<LEditTextNav>(3);
  const DataBrowserItemID row = Row("Projet2");
  ASSERT_NE(row, kDataBrowserNoItem);
  const Point port = PointOfRow(row);
  ASSERT_NE(port.h, 0);
  struct Case {
    const char* what;
    EventModifiers modifiers;
    bool takesTarget;
  };
  const Case cases[] = {
      {"a control-click", controlKey, false},
      {"a plain click", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The text field is made the target again before each click, so each case shows whether that
    // click alone took the target.
    ASSERT_TRUE(LCommander::SwitchTarget(field));
    ClickBrowserAt(port, c.modifiers, false);
    EXPECT_EQ(bool(browser->IsTarget()), c.takesTarget);
    // The control-click comes first and selects nothing; the plain click then selects the row as
    // it takes the target.
    EXPECT_EQ(FirstSelected() == row, c.takesTarget);
  }
}

TEST_F(BrowserPaneTest, TheFocusRingSwitchesOnlyWhenItChanges) {
  ASSERT_NE(OpenBrowser(), nullptr);
  SInt32 outset = 4;
  // The outset is how far the focus ring reaches beyond the frame on each side.
  GetThemeMetric(kThemeMetricFocusRectOutset, &outset);
  const auto frame = [this] {
    Rect r;
    browser->CalcPortFrameRect(r);
    return r;
  };
  const Rect start = frame();
  struct Step {
    Boolean on;
    int grow;  // pixels the frame reaches beyond its start on each side
  };
  // The browser starts with its ring on, so turning it on again leaves the frame as it was, the
  // first turn off shrinks the frame by the outset on each side (left 10 becomes 14 with an outset
  // of 4), a second turn off shrinks nothing more, and turning it on restores the starting frame.
  for (Step s : {Step{true, 0}, Step{false, -int(outset)}, Step{false, -int(outset)},
                 Step{true, 0}}) {
    SCOPED_TRACE(int(s.on));
    browser->EnableFocusRing(s.on);
    const Rect now = frame();
    EXPECT_EQ(now.left, start.left - s.grow);
    EXPECT_EQ(now.top, start.top - s.grow);
    EXPECT_EQ(now.right, start.right + s.grow);
    EXPECT_EQ(now.bottom, start.bottom + s.grow);
  }
}

}  // namespace
}  // namespace nav_pane_test
