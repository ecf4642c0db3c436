// The splitter, the donut slider and the dial end to end: a headless script shows a window
// holding them, drags each, and the screenshots show the moved boundary and the turned knobs.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "framework/LEditText.h"
#include "framework/UProgramHost.h"
#include "tests/toolkit/PeripheryFixture.h"
#include "toolbox/host/HeadlessHost.h"
#include "toolbox/quickdraw/QDPng.h"

namespace periphery_test {
namespace {

// A pane painted in one colour: orange with user constant 1, blue otherwise.
class SolidPane : public LPane {
 public:
  explicit SolidPane(LStream* s) : LPane(s) {}

 protected:
  // Fills the whole local frame, so a screenshot pixel inside the pane is exactly one of the two
  // colours Orange and Blue test for: each channel keeps its high byte, so 0xF000/0xA000/0x2000
  // becomes 0xF0A020.
  void DrawSelf() override {
    Rect r;
    CalcLocalFrameRect(r);
    const RGBColor orange{0xF000, 0xA000, 0x2000}, blue{0x2000, 0x4000, 0xE000};
    RGBForeColor(GetUserCon() == 1 ? &orange : &blue);
    PaintRect(&r);
    // Puts black back, so later drawing in the same port does not inherit the fill colour.
    ForeColor(blackColor);
  }
};

// The window's content lies at (40, 60) on the screen.
const char* kSource = R"(
class 'tcol' Pane
resource 'WIND' 500 { bounds = [60, 40, 460, 640] title = "Periphery" }
resource 'PPob' 500 { 'wind' {
  templateID = 500
  attributes = windAttr_CloseBox | windAttr_TitleBar | windAttr_ShowNew | windAttr_Enabled |
               windAttr_Targetable | windAttr_EraseOnUpdate
  'tcol' { paneID = 11 left = 10 top = 10 width = 150 height = 200 userCon = 1 }
  'slbp' { paneID = 12 left = 160 top = 10 width = 8 height = 200 vertical = 1
           pane1ID = 11 pane2ID = 13 minimum = 60 maximum = 300 }
  'tcol' { paneID = 13 left = 168 top = 10 width = 200 height = 200 }
  'donu' { paneID = 41 left = 20 top = 240 width = 80 height = 80 editFieldID = 43 }
  'dial' { paneID = 42 left = 140 top = 260 width = 40 height = 40 editFieldID = 44 }
  'etxt' { paneID = 43 left = 220 top = 250 width = 60 height = 22 title = "0" }
  'etxt' { paneID = 44 left = 220 top = 290 width = 60 height = 22 title = "0" }
  'icnA' { paneID = 51 left = 320 top = 260 width = 32 height = 32 }
} }
)";

// Creates and selects layout 500 at start-up; window stays null if creation fails, and Pane checks
// for that.
class PeripheryApp : public window_test::TestApp {
 public:
  LWindow* window = nullptr;
  void StartUp() override {
    window = LWindow::CreateWindow(500, this);
    if (window) window->Select();
  }
};

class PeripheryScriptTest : public PeripheryTest {
 protected:
  // The fixture builds its app through this hook, which is what lets App() static_cast to
  // PeripheryApp.
  std::unique_ptr<window_test::TestApp> MakeApp() override {
    return std::make_unique<PeripheryApp>();
  }
  PeripheryApp& App() { return static_cast<PeripheryApp&>(*app); }

  void SetUp() override {
    PeripheryTest::SetUp();
    toolbox::events::SetHostPump(nullptr, nullptr);  // the session's host drives the mouse
    URegistrar::RegisterClass<SolidPane>(FourCC("tcol"));
    // Each test gets its own directory named after it, holding the resource file, the script and
    // the screenshots.
    mDir = std::filesystem::path(::testing::TempDir()) / "periphery-script" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(mDir);
    // The record and toolkit control files are compiled before the layout, which names the
    // splitter, donut, dial, edit-text and icon classes without declaring them.
    rezc::Compiler compiler;
    const std::string root = SourceRoot() + "/resources/";
    compiler.CompileSource(root + "00-types.zr", ReadFile(root + "00-types.zr"));
    compiler.CompileSource(root + "04-toolkit-controls.zr",
                           ReadFile(root + "04-toolkit-controls.zr"));
    compiler.CompileSource("script.zr", kSource);
    std::vector<unsigned char> bytes;
    std::string message;
    ASSERT_TRUE(toolbox::resources::BuildResourceFile(compiler.Resources(), bytes, message))
        << message;
    // The session gets this file by its path, through --resources.
    mResources = (mDir / "periphery.rsrc").string();
    std::ofstream(mResources, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  // Each step's command, if any, is followed by wait 3 and then an optional screenshot into mDir,
  // and the script ends with quit; e.g. {"", "a.png"} yields only wait 3 and screenshot
  // <mDir>/a.png.
  void Run(const std::vector<std::pair<std::string, const char*>>& steps) {
    std::ostringstream script;
    for (const auto& [line, shot] : steps) {
      if (!line.empty()) script << line << "\n";
      script << "wait 3\n";
      if (shot) script << "screenshot " << (mDir / shot).string() << "\n";
    }
    script << "quit\n";
    const std::string path = (mDir / "periphery.script").string();
    std::ofstream(path) << script.str();
    const char* argv[] = {"periphery", "--headless", "--script", path.c_str(), "--resources",
                          mResources.c_str(), "--screen", "1280x800"};
    std::ostringstream out, err;
    // 8 is the number of entries in argv.
    mSession = std::make_unique<UProgramHost>(8, argv, "", out, err);
    ASSERT_TRUE(mSession->Start()) << err.str();
    auto* host = dynamic_cast<toolbox::host::HeadlessHost*>(mSession->GetHost());
    ASSERT_NE(host, nullptr);
    // Runs the app under the headless host until the script quits; afterwards the host must report
    // no error and a finished script.
    mSession->Run(*app);
    EXPECT_TRUE(host->Error().empty()) << host->Error();
    EXPECT_TRUE(host->ScriptFinished());
  }

  // A screenshot's pixel at a screen point, as 0xRRGGBB.
  struct Shot {
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    // Out-of-range points read as 0, which none of Orange, Blue or Bluish accepts; the mask drops
    // the top byte.
    std::uint32_t At(int x, int y) const {
      return x < 0 || y < 0 || x >= width || y >= height
                 ? 0
                 : pixels[std::size_t(y) * width + x] & 0xFFFFFF;
    }
  };
  // A failed decode is recorded as a test failure and leaves an empty Shot, so every At then
  // returns 0.
  Shot Read(const char* name) const {
    std::ifstream in(mDir / name, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    Shot s;
    EXPECT_TRUE(toolbox::quickdraw::DecodePNG(bytes.data(), bytes.size(), s.pixels, s.width,
                                              s.height))
        << name;
    return s;
  }
  static bool Orange(std::uint32_t p) { return p == 0xF0A020; }
  static bool Blue(std::uint32_t p) { return p == 0x2040E0; }
  // Tolerates shading: blue must exceed red by more than 40, e.g. 0x2040E0 gives 224 > 32 + 40.
  static bool Bluish(std::uint32_t p) { return int(p & 0xFF) > int((p >> 16) & 0xFF) + 40; }

  template <class T>
  T* Pane(PaneIDT id) {
    // Null when the window was not made or the pane is of another type.
    return App().window ? dynamic_cast<T*>(App().window->FindPaneByID(id)) : nullptr;
  }

  std::filesystem::path mDir;
  std::string mResources;
  std::unique_ptr<UProgramHost> mSession;
};

TEST_F(PeripheryScriptTest, DraggingTheSplitterAndTurningBothDials) {
  // Screen coordinates, with the content's origin at (40, 60): the bar spans x 200 to 208, so x
  // 204 grabs its middle; the donut's centre is (100, 340) and the dial's (200, 340).
  Run({{"", "periphery-01-start.png"},
       {"drag 204 170 244 170 6", "periphery-02-splitter.png"},  // the bar, 40 to the right
       {"drag 128 340 100 305 6", "periphery-03-donut.png"},     // the donut's knob, to the top
       {"drag 210 340 200 370 6", "periphery-04-dial.png"}});    // the dial's knob, downwards
  const Shot start = Read("periphery-01-start.png");
  const Shot split = Read("periphery-02-splitter.png");
  const Shot donut = Read("periphery-03-donut.png");
  const Shot dial = Read("periphery-04-dial.png");

  // The boundary: at x 235 the right pane showed, the left one shows after the drag.
  EXPECT_TRUE(Blue(start.At(235, 170))) << std::hex << start.At(235, 170);
  // Pane 11 starts at screen x 50 and is 190 wide after the drag, so it reaches x 240 and now
  // covers x 235.
  EXPECT_TRUE(Orange(split.At(235, 170))) << std::hex << split.At(235, 170);
  EXPECT_TRUE(Orange(split.At(60, 170)));
  EXPECT_TRUE(Blue(split.At(300, 170)));
  auto* left = Pane<LPane>(11);
  ASSERT_NE(left, nullptr);
  SDimension16 size;
  left->GetFrameSize(size);
  // 150 wide before, plus the 40-pixel drag.
  EXPECT_EQ(size.width, 190);

  // The donut's knob: at (128, 340) east of the centre first, then at the top.
  EXPECT_TRUE(Bluish(start.At(131, 343)));
  // The knob has left its starting place east of the centre, near (128, 340).
  EXPECT_FALSE(Bluish(donut.At(131, 343)));
  EXPECT_TRUE(Bluish(donut.At(97, 314)));  // left of the arrow the pointer shows over it
  auto* ring = Pane<bigDonutSlider>(41);
  ASSERT_NE(ring, nullptr);
  // Moving the knob from east of the centre to straight above it reads as 90.
  EXPECT_EQ(ring->GetCurrentValue(), 90);

  // The dial's knob: east of its centre first, then below it.
  EXPECT_TRUE(Bluish(donut.At(210, 340)));
  EXPECT_FALSE(Bluish(dial.At(210, 340)));
  EXPECT_TRUE(Bluish(dial.At(200, 350)));
  auto* knob = Pane<Dial>(42);
  ASSERT_NE(knob, nullptr);
  // Moving the knob from east of the centre to straight below it reads as 270.
  EXPECT_EQ(knob->GetCurrentValue(), 270);
  // The zeroed buffer of 8 holds up to seven characters plus the terminator.
  char text[8] = {0};
  auto* field = Pane<LEditText>(44);
  ASSERT_NE(field, nullptr);
  field->GetText(text, 7);
  // The dial's value also shows in field 44, the field the layout names as its editFieldID.
  EXPECT_STREQ(text, "270");
}

}  // namespace
}  // namespace periphery_test
