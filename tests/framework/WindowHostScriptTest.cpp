// The program's host session end to end: a headless script drives an application whose
// windows come from compiled layouts: a document, a floating palette and a movable modal
// dialog are dragged, grown, zoomed, clicked into and closed, with a screenshot at each step.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/LPeriodical.h"
#include "framework/LStream.h"
#include "framework/UProgramHost.h"
#include "tests/framework/WindowFrameworkFixture.h"
#include "toolbox/host/HeadlessHost.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDShapes.h"

namespace window_test {
namespace {

// A pane in one colour from its layout; a click turns it to the colour's complement.
class LayoutColorPane : public LPane {
 public:
  explicit LayoutColorPane(LStream* s) : LPane(s) { *s >> mColor.red >> mColor.green >> mColor.blue; }
  int clicks = 0;

 protected:
  void DrawSelf() override {
    Rect frame;
    CalcLocalFrameRect(frame);
    RGBForeColor(&mColor);
    PaintRect(&frame);
  }
  void ClickSelf(const SMouseDownEvent&) override {
    ++clicks;
    mColor = RGBColor{UInt16(~mColor.red), UInt16(~mColor.green), UInt16(~mColor.blue)};
    Refresh();
  }

 private:
  RGBColor mColor{};
};

const char* kSource = R"(
resource 'WIND' 128 { bounds = [80, 60, 380, 460] title = "Document" }
resource 'WIND' 129 { bounds = [100, 1000, 300, 1160] title = "Palette" }
resource 'WIND' 130 { bounds = [0, 0, 160, 360] title = "Dialog" position = 0x300A }
resource 'PPob' 128 { 'wind' {
  templateID = 128
  attributes = windAttr_CloseBox | windAttr_TitleBar | windAttr_Resizable | windAttr_SizeBox |
               windAttr_Zoomable | windAttr_ShowNew | windAttr_Enabled | windAttr_Targetable |
               windAttr_EraseOnUpdate
  minWidth = 200 minHeight = 150 standardWidth = 700 standardHeight = 500
  'cpan' { paneID = 1 left = 20 top = 20 width = 200 height = 100 red = 0x2000 green = 0x8000 blue = 0xE000 }
  'cpan' { paneID = 2 left = 240 top = 20 width = 140 height = 260 bindLeft = true bindTop = true
           bindRight = true bindBottom = true red = 0xF000 green = 0xB000 blue = 0x2000 }
} }
resource 'PPob' 129 { 'wind' {
  templateID = 129 layer = 1
  attributes = windAttr_CloseBox | windAttr_TitleBar | windAttr_ShowNew | windAttr_Enabled
  'cpan' { paneID = 3 left = 10 top = 10 width = 140 height = 30 red = 0x4000 green = 0xC000 blue = 0x4000 }
} }
resource 'PPob' 130 { 'wind' {
  templateID = 130 layer = 0
  attributes = windAttr_TitleBar | windAttr_ShowNew | windAttr_Enabled | windAttr_Targetable
  'cpan' { paneID = 4 left = 260 top = 120 width = 80 height = 24 red = 0x3000 green = 0x3000 blue = 0xA000 }
} }
)";

constexpr CommandT cmd_OpenDialog = 3000;

class ScriptApp : public TestApp {
 public:
  LWindow* document = nullptr;
  LWindow* palette = nullptr;
  LWindow* dialog = nullptr;
  int startUps = 0;

  void StartUp() override {
    ++startUps;
    document = LWindow::CreateWindow(128, this);
    palette = LWindow::CreateWindow(129, this);
    document->Select();
  }
  Boolean ObeyCommand(CommandT command, void* param) override {
    if (command == cmd_OpenDialog) {
      dialog = LWindow::CreateWindow(130, this);
      return true;
    }
    return TestApp::ObeyCommand(command, param);
  }
};

class WindowHostScriptTest : public WindowFrameworkTest {
 protected:
  std::unique_ptr<TestApp> MakeApp() override { return std::make_unique<ScriptApp>(); }
  ScriptApp& App() { return static_cast<ScriptApp&>(*app); }

  void SetUp() override {
    WindowFrameworkTest::SetUp();
    URegistrar::RegisterClass<LayoutColorPane>(FourCC("cpan"));
    // Test cases run in parallel processes: each has a folder of its own.
    mDir = std::filesystem::path(::testing::TempDir()) / "window-host-script" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(mDir);
    rezc::Compiler compiler;
    compiler.CompileSource("records.zr", kRecords);
    compiler.CompileSource("script.zr", kSource);
    std::vector<unsigned char> bytes;
    std::string message;
    ASSERT_TRUE(toolbox::resources::BuildResourceFile(compiler.Resources(), bytes, message))
        << message;
    mResources = (mDir / "windows.rsrc").string();
    std::ofstream(mResources, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  std::string WriteScript(const std::string& text) {
    const std::string path = (mDir / "windows.script").string();
    std::ofstream(path) << text;
    return path;
  }
  std::string Shot(const char* name) { return (mDir / name).string(); }

  std::filesystem::path mDir;
  std::string mResources;
};

TEST_F(WindowHostScriptTest, DocumentPaletteAndDialogAnswerTheScript) {
  std::ostringstream script;
  // Document content (60, 80)-(460, 380): title bar 58..80, close box near (73, 68), zoom box
  // near (113, 68), grow corner (445..460, 365..380).
  // Each action is followed by a short wait, so that the loop has handled it before the
  // screenshot (a screenshot is taken as soon as the script reaches it).
  auto step = [&](const std::string& line, const char* shot) {
    if (!line.empty()) script << line << "\n";
    script << "wait 3\n";
    if (shot) script << "screenshot " << Shot(shot) << "\n";
  };
  step("", "01-start.png");
  step("drag 250 68 350 118 5", "02-dragged.png");  // the document moves by (100, 50)
  step("drag 552 422 652 522 5", "03-grown.png");   // its grow corner: 500 x 400
  step("click 213 118", "04-zoomed.png");           // zoom to the standard size 700 x 500
  step("click 213 118", nullptr);                   // and back
  step("click 200 170", "05-pane-clicked.png");     // the blue pane
  step("command " + std::to_string(cmd_OpenDialog), "06-dialog.png");
  step("click 200 170", nullptr);  // blocked by the dialog: a beep
  step("command 4", "07-dialog-closed.png");  // Close goes to the dialog, the target
  step("click 173 118", "08-document-closed.png");  // the document's close box
  script << "quit\n";
  const std::string scriptPath = WriteScript(script.str());
  const char* argv[] = {"windows", "--headless", "--script", scriptPath.c_str(), "--resources",
                        mResources.c_str(), "--screen", "1280x800"};
  std::ostringstream out, err;
  UProgramHost session(8, argv, "", out, err);
  ASSERT_TRUE(session.Start()) << err.str();
  auto* host = dynamic_cast<toolbox::host::HeadlessHost*>(session.GetHost());
  ASSERT_NE(host, nullptr);

  EXPECT_EQ(session.Run(*app), 0);

  EXPECT_TRUE(host->Error().empty()) << host->Error();
  EXPECT_TRUE(host->ScriptFinished());
  EXPECT_EQ(App().startUps, 1);
  EXPECT_EQ(host->Screenshots().size(), 8u);
  for (const std::string& shot : host->Screenshots())
    EXPECT_TRUE(std::filesystem::exists(shot)) << shot;
  // The document was closed by its close box, the dialog by the Close command.
  EXPECT_EQ(LWindow::GetWindowList().size(), 1u);
  ASSERT_NE(App().palette, nullptr);
  EXPECT_EQ(LWindow::FetchWindowObject(App().palette->GetMacWindow()), App().palette);
  int beeps = 0;
  for (const auto& s : host->Sounds()) beeps += s.beep ? 1 : 0;
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(app->GetState(), programState_Quitting);
}

// The same steps, checked one at a time against the window's state.
TEST_F(WindowHostScriptTest, EachStepLeavesTheDocumentWhereTheScriptPutIt) {
  struct Step {
    const char* line;
    Rect bounds;
  };
  const Step steps[] = {
      {"drag 250 68 350 118 5", R(160, 130, 560, 430)},
      {"drag 552 422 652 522 5", R(160, 130, 660, 530)},
      {"click 213 118", R(160, 130, 860, 630)},
      {"click 213 118", R(160, 130, 660, 530)},
  };
  std::ostringstream script;
  for (const Step& s : steps) script << s.line << "\n" << "wait 1\n";
  script << "click 200 170\nquit\n";
  const std::string scriptPath = WriteScript(script.str());
  const char* argv[] = {"windows", "--script", scriptPath.c_str(), "--resources", mResources.c_str()};
  std::ostringstream out, err;
  UProgramHost session(5, argv, "", out, err);
  ASSERT_TRUE(session.Start()) << err.str();
  // Each `wait` after a step lets the loop run idle: record the bounds then.
  std::vector<Rect> seen;
  auto* host = dynamic_cast<toolbox::host::HeadlessHost*>(session.GetHost());
  ASSERT_NE(host, nullptr);
  class Recorder : public LPeriodical {
   public:
    Recorder(ScriptApp& a, std::vector<Rect>& s) : app(a), seen(s) {}
    void SpendTime(const EventRecord&) override {
      if (!app.document || !LWindow::FetchWindowObject(app.document->GetMacWindow())) return;
      Rect b;
      app.document->GetGlobalBounds(b);
      if (seen.empty() || !(seen.back() == b)) seen.push_back(b);
    }
    ScriptApp& app;
    std::vector<Rect>& seen;
  } recorder(App(), seen);
  recorder.StartRepeating();
  session.Run(*app);
  recorder.StopRepeating();
  EXPECT_TRUE(host->Error().empty()) << host->Error();
  ASSERT_GE(seen.size(), 5u);
  EXPECT_EQ(seen.front(), R(60, 80, 460, 380));
  for (std::size_t i = 0; i < std::size(steps); ++i) EXPECT_EQ(seen[i + 1], steps[i].bounds) << i;
  auto* pane = dynamic_cast<LayoutColorPane*>(App().document->FindPaneByID(1));
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->clicks, 1);
  // The bound pane stretched with the window and came back.
  SDimension16 size;
  App().document->FindPaneByID(2)->GetFrameSize(size);
  EXPECT_EQ(size.width, 240);
  EXPECT_EQ(size.height, 360);
}

}  // namespace
}  // namespace window_test
