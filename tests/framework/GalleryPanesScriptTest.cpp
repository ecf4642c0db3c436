// The gallery's panes end to end: a headless script scrolls two scrollers (arrows, page
// areas, thumb drags with live scrolling on and off), switches and scrolls page tabs, edits
// a multi-line text inside a scroller (typing, a selection drag, cut, paste, undo) and opens
// a contextual menu with a Control-click whose command reaches the application. A
// screenshot follows each step.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/LCMAttachment.h"
#include "framework/LListener.h"
#include "framework/LPageController.h"
#include "framework/LScrollerView.h"
#include "framework/LStream.h"
#include "framework/LTextEditView.h"
#include "framework/LUndoer.h"
#include "framework/UProgramHost.h"
#include "framework/UViewClasses.h"
#include "tests/framework/WindowFrameworkFixture.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/host/HeadlessHost.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDShapes.h"

namespace window_test {
namespace {

// A large image of coloured squares, ten pixels apart, that logs where each scroll left it.
class GridView : public LView {
 public:
  explicit GridView(LStream* s) : LView(s) {}
  std::vector<SInt32> scrolls;  // the vertical scroll position after each scroll

  void ScrollImageBy(SInt32 dh, SInt32 dv, Boolean refresh) override {
    LView::ScrollImageBy(dh, dv, refresh);
    SPoint32 p;
    GetScrollPosition(p);
    scrolls.push_back(p.v);
  }

 protected:
  void DrawSelf() override {
    for (SInt32 y = 0; y < mImageSize.height; y += 20)
      for (SInt32 x = 0; x < mImageSize.width; x += 20) {
        const RGBColor c{UInt16((x * 80) & 0xFFFF), UInt16((y * 100) & 0xFFFF), 0x8000};
        RGBForeColor(&c);
        Rect r{SInt16(y), SInt16(x), SInt16(y + 20), SInt16(x + 20)};
        PaintRect(&r);
      }
    ForeColor(blackColor);
  }
};

class SolidPane : public LPane {
 public:
  explicit SolidPane(LStream* s) : LPane(s) {}

 protected:
  void DrawSelf() override {
    Rect r;
    CalcLocalFrameRect(r);
    const RGBColor c{0xF000, 0xB000, 0x2000};
    RGBForeColor(&c);
    PaintRect(&r);
    ForeColor(blackColor);
  }
};

const char* kPaneRecords = R"(
record ScrollerView : View {
  horizBarLeftIndent: SInt16 = 0  horizBarRightIndent: SInt16 = 15  vertBarTopIndent: SInt16 = 0
  vertBarBottomIndent: SInt16 = 15  barThickness: SInt16 = 16  scrollingViewID: SInt32 = 0
  liveScrolling: Boolean = false
}
record PageController : View {
  valueMessage: SInt32 = 0  textTraitsID: SInt16 = 0  titlesID: SInt16 = 0
  selectedPage: UInt16 = 1  titles: list(UInt16) PString
}
record TextEditView : View { textAttributes: UInt16 = 7 textTraitsID: SInt16 = 0 textID: SInt16 = 0 }
record CMAttachment {
  message: SInt32 = -2  executeHost: Boolean = true  hostOwns: Boolean = true  menuID: SInt16 = 0
  cursorID: SInt16 = 450  helpType: UInt32 = 0  helpItem: PString = ""
  commands: list(SInt16) SInt32  targetPaneID: SInt32 = -2
}
record NoData { }
class 'sclv' ScrollerView
class 'pctl' PageController
class 'txtv' TextEditView
class 'cmat' CMAttachment
class 'grid' View
class 'solp' Pane
)";

constexpr MessageT msg_PageChosen = 3000;
constexpr CommandT cmd_First = 3100;
constexpr CommandT cmd_Second = 3101;

const char* kSource = R"(
resource 'WIND' 128 { bounds = [60, 40, 460, 640] title = "Gallery" }
resource 'PPob' 128 { 'wind' {
  templateID = 128
  attributes = windAttr_CloseBox | windAttr_TitleBar | windAttr_ShowNew | windAttr_Enabled |
               windAttr_Targetable | windAttr_EraseOnUpdate
  'sclv' { paneID = 10 left = 10 top = 10 width = 200 height = 150 scrollingViewID = 11
           liveScrolling = true
    'grid' { paneID = 11 width = 184 height = 134 imageWidth = 800 imageHeight = 600
             scrollUnitH = 10 scrollUnitV = 10 } }
  'sclv' { paneID = 20 left = 10 top = 200 width = 200 height = 150 scrollingViewID = 21
    'grid' { paneID = 21 width = 184 height = 134 imageWidth = 800 imageHeight = 600
             scrollUnitH = 10 scrollUnitV = 10 } }
  'pctl' { paneID = 30 left = 230 top = 10 width = 300 height = 24 valueMessage = 3000
           titles = ["One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight"] }
  'sclv' { paneID = 40 left = 230 top = 50 width = 300 height = 120 scrollingViewID = 41
           horizBarLeftIndent = -1 vertBarBottomIndent = 0
    'txtv' { paneID = 41 width = 284 height = 120 } }
  'solp' { paneID = 50 left = 230 top = 200 width = 120 height = 60 }
  'cmat' { commands = [3100, 0, 3101] }
} }
)";

class PanesApp : public TestApp, public LListener {
 public:
  LWindow* window = nullptr;
  std::vector<SInt32> pages;
  std::vector<CommandT> obeyed;

  void StartUp() override {
    AddAttachment(new LUndoer, nullptr, true);
    window = LWindow::CreateWindow(128, this);
    if (!window) return;
    if (auto* tabs = dynamic_cast<LPageController*>(window->FindPaneByID(30)))
      tabs->AddListener(this);
    window->Select();
  }
  void ListenToMessage(MessageT message, void* param) override {
    if (message == msg_PageChosen) pages.push_back(*static_cast<SInt32*>(param));
  }
  Boolean ObeyCommand(CommandT command, void* param) override {
    if (command == cmd_First || command == cmd_Second) {
      obeyed.push_back(command);
      return true;
    }
    return TestApp::ObeyCommand(command, param);
  }
  void FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                         Str255 name) override {
    if (command == cmd_First || command == cmd_Second) {
      enabled = true;
      const char* text = command == cmd_First ? "First Command" : "Second Command";
      name[0] = UInt8(std::strlen(text));
      std::memcpy(name + 1, text, name[0]);
      return;
    }
    TestApp::FindCommandStatus(command, enabled, usesMark, mark, name);
  }
};

class GalleryPanesScriptTest : public WindowFrameworkTest {
 protected:
  std::unique_ptr<TestApp> MakeApp() override { return std::make_unique<PanesApp>(); }
  PanesApp& App() { return static_cast<PanesApp&>(*app); }

  void SetUp() override {
    WindowFrameworkTest::SetUp();
    toolbox::menus::ResetMenuManager();
    UViewClasses::RegisterFrameworkViewClasses();
    URegistrar::RegisterClass<GridView>(FourCC("grid"));
    URegistrar::RegisterClass<SolidPane>(FourCC("solp"));
    // Test cases run in parallel processes: each has a folder of its own.
    mDir = std::filesystem::path(::testing::TempDir()) / "gallery-panes-script" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(mDir);
    rezc::Compiler compiler;
    compiler.CompileSource("records.zr", kRecords);
    compiler.CompileSource("panes.zr", kPaneRecords);
    compiler.CompileSource("script.zr", kSource);
    std::vector<unsigned char> bytes;
    std::string message;
    ASSERT_TRUE(toolbox::resources::BuildResourceFile(compiler.Resources(), bytes, message))
        << message;
    mResources = (mDir / "panes.rsrc").string();
    std::ofstream(mResources, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  void TearDown() override {
    WindowFrameworkTest::TearDown();
    toolbox::menus::ResetMenuManager();
    // The windows' root controls outlive the windows (the Window Manager leaves them).
    toolbox::controls::ResetControlManager();
  }

  // Runs the script's lines, each followed by a short wait and, when named, a screenshot.
  void Run(const std::vector<std::pair<std::string, const char*>>& steps) {
    std::ostringstream script;
    for (const auto& [line, shot] : steps) {
      if (!line.empty()) script << line << "\n";
      script << "wait 3\n";
      if (shot) script << "screenshot " << (mDir / shot).string() << "\n";
    }
    script << "quit\n";
    const std::string path = (mDir / "panes.script").string();
    std::ofstream(path) << script.str();
    const char* argv[] = {"panes", "--headless", "--script", path.c_str(), "--resources",
                          mResources.c_str(), "--screen", "1280x800"};
    std::ostringstream out, err;
    mSession = std::make_unique<UProgramHost>(8, argv, "", out, err);
    ASSERT_TRUE(mSession->Start()) << err.str();
    auto* host = dynamic_cast<toolbox::host::HeadlessHost*>(mSession->GetHost());
    ASSERT_NE(host, nullptr);
    mSession->Run(*app);
    EXPECT_TRUE(host->Error().empty()) << host->Error();
    EXPECT_TRUE(host->ScriptFinished());
  }

  template <class T>
  T* Pane(PaneIDT id) {
    return App().window ? dynamic_cast<T*>(App().window->FindPaneByID(id)) : nullptr;
  }

  std::filesystem::path mDir;
  std::string mResources;
  std::unique_ptr<UProgramHost> mSession;
};

// Content of the window at (40, 60) on the screen. Scroller 10 spans x 50..250, y 70..220,
// its vertical bar x 234..250 from y 70 to 205 with both arrows at its lower end; scroller
// 20 is 190 pixels lower.
TEST_F(GalleryPanesScriptTest, ScrollersFollowArrowsPagesAndTheThumb) {
  Run({{"", "scroll-01-start.png"},
       {"drag 242 78 242 118 8", "scroll-02-live-drag.png"},   // live: follows the thumb
       {"drag 242 268 242 308 8", "scroll-03-drag.png"},       // not live: once at the end
       {"click 242 387", "scroll-04-arrow.png"},               // scroller 20's down arrow
       {"click 242 352", "scroll-05-page.png"}});              // its page-down area
  auto* live = Pane<GridView>(11);
  auto* still = Pane<GridView>(21);
  ASSERT_NE(live, nullptr);
  ASSERT_NE(still, nullptr);
  // The live drag scrolled at several steps, always downwards; the other scrolled once.
  ASSERT_GT(live->scrolls.size(), 2u);
  for (size_t i = 1; i < live->scrolls.size(); ++i) EXPECT_GE(live->scrolls[i], live->scrolls[i - 1]);
  EXPECT_GT(live->scrolls.back(), 0);
  ASSERT_GE(still->scrolls.size(), 3u);
  const SInt32 afterDrag = still->scrolls[0];
  EXPECT_GT(afterDrag, 0);
  EXPECT_EQ(still->scrolls[1], afterDrag + 10);  // one unit
  EXPECT_EQ(still->scrolls[2], afterDrag + 10 + 124);  // a page: the frame less one unit
  auto* scroller = Pane<LScrollerView>(20);
  ASSERT_NE(scroller, nullptr);
  EXPECT_EQ(GetControl32BitValue(scroller->GetVertBar()), still->scrolls.back());
  EXPECT_EQ(GetControl32BitMaximum(scroller->GetVertBar()), 600 - 134);
}

// Tabs: x 270..570, y 70..94; with eight tabs they do not fit and the arrows show at the
// right end (left arrow 538..554, right arrow 554..570).
TEST_F(GalleryPanesScriptTest, PageTabsSelectAndScroll) {
  Run({{"", "tabs-01-start.png"},
       {"click 562 82", "tabs-02-scrolled.png"},
       {"click 562 82", "tabs-03-scrolled-again.png"},
       {"click 546 82", "tabs-04-back.png"}});
  auto* tabs = Pane<LPageController>(30);
  ASSERT_NE(tabs, nullptr);
  EXPECT_TRUE(tabs->HasArrows());
  EXPECT_EQ(tabs->GetFirstVisible(), 2);
  EXPECT_TRUE(App().pages.empty());  // scrolling chooses no page
  EXPECT_EQ(tabs->GetValue(), 1);
}

TEST_F(GalleryPanesScriptTest, AClickOnATabBroadcastsItsPage) {
  Run({{"click 340 82", "tabs-05-second.png"},   // the second tab
       {"click 340 82", nullptr},                // again: already chosen, no broadcast
       {"click 290 82", "tabs-06-first.png"}});
  auto* tabs = Pane<LPageController>(30);
  ASSERT_NE(tabs, nullptr);
  ASSERT_NE(tabs->GetPageButton(2), nullptr);
  EXPECT_EQ(App().pages, (std::vector<SInt32>{2, 1}));
  EXPECT_EQ(tabs->GetValue(), 1);
}

// The text scroller spans x 270..570, y 110..230; the text starts at (272, 112).
TEST_F(GalleryPanesScriptTest, TextGrowsScrollsAndUndoes) {
  std::vector<std::pair<std::string, const char*>> steps;
  steps.push_back({"click 400 150", nullptr});
  for (int i = 1; i <= 12; ++i)
    steps.push_back({"type \"line " + std::to_string(i) + "\"", nullptr}),
        steps.push_back({"key return", nullptr});
  steps.push_back({"", "text-01-typed.png"});
  Run(steps);
  auto* text = Pane<LTextEditView>(41);
  ASSERT_NE(text, nullptr);
  const std::string typed = text->GetTextString();
  EXPECT_EQ(typed.substr(0, 14), "line 1\rline 2\r");
  SDimension32 image;
  text->GetImageSize(image);
  EXPECT_GT(image.height, 120);  // taller than the frame
  SPoint32 position;
  text->GetScrollPosition(position);
  EXPECT_GT(position.v, 0);  // scrolled to keep the caret in view
  auto* scroller = Pane<LScrollerView>(40);
  ASSERT_NE(scroller, nullptr);
  EXPECT_EQ(GetControl32BitValue(scroller->GetVertBar()), position.v);
}

TEST_F(GalleryPanesScriptTest, SelectionDragCutPasteAndUndo) {
  Run({{"click 400 150", nullptr},
       {"type \"alpha beta gamma\"", "text-02-typed.png"},
       {"drag 272 118 300 118 4", "text-03-selected.png"},  // the first word or so
       {"command 12", "text-04-cut.png"},                  // Cut
       {"key end", nullptr},
       {"command 14", "text-05-pasted.png"},               // Paste at the end
       {"command 11", "text-06-undone.png"}});             // Undo the paste
  auto* text = Pane<LTextEditView>(41);
  ASSERT_NE(text, nullptr);
  const std::string t = text->GetTextString();
  // Cut took the start of the text; the paste was undone, so it is not at the end.
  EXPECT_LT(t.size(), std::string("alpha beta gamma").size());
  EXPECT_EQ(t, std::string("alpha beta gamma").substr(16 - t.size()));
}

// The contextual pane spans x 270..390, y 260..320. A Control-click opens the menu under the
// mouse; a drag with Control down chooses an item.
TEST_F(GalleryPanesScriptTest, ControlClickShowsTheMenuAndTheCommandReachesTheTarget) {
  Run({{"move 300 280", nullptr},
       {"down control", nullptr},
       {"move 320 290", "cm-01-open.png"},  // on the first item
       {"up", "cm-02-chosen.png"}});
  EXPECT_EQ(App().obeyed, (std::vector<CommandT>{cmd_First}));
}

}  // namespace
}  // namespace window_test

namespace window_test {
namespace {
// Below the separator: the second command.
TEST_F(GalleryPanesScriptTest, TheItemBelowTheSeparatorSendsTheSecondCommand) {
  Run({{"move 300 280", nullptr},
       {"down control", nullptr},
       {"move 330 323", "cm-03-second.png"},
       {"up", nullptr}});
  EXPECT_EQ(App().obeyed, (std::vector<CommandT>{cmd_Second}));
}
}  // namespace
}  // namespace window_test
