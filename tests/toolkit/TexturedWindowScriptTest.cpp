// A textured window in the program's run loop, driven by a headless script: dragged by its
// title band, grown by its grip and closed by its close box, with a screenshot at each step.
// After each draw the background buffer holds the texture at the window's present size.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/UProgramHost.h"
#include "tests/support/SourceRoot.h"
#include "tests/toolkit/WindowDefinitionFixture.h"
#include "toolbox/host/HeadlessHost.h"
#include "toolbox/quickdraw/QDPorts.h"

namespace wdef_test {
namespace {

using window_test::R;

const char* kSource = R"(
resource 'WIND' 1206 { bounds = [100, 100, 400, 500] procID = 1206 title = "Textured" }
resource 'PPob' 1206 { 'wind' {
  templateID = 1206
  attributes = windAttr_CloseBox | windAttr_TitleBar | windAttr_Resizable | windAttr_SizeBox |
               windAttr_Zoomable | windAttr_ShowNew | windAttr_Enabled | windAttr_Targetable
  minWidth = 200 minHeight = 150
} }
)";

class ScriptApp : public window_test::TestApp {
 public:
  LWindow* window = nullptr;
  void StartUp() override {
    window = LWindow::CreateWindow(1206, this);
    window->Select();
  }
};

class TexturedWindowScriptTest : public WindowDefinitionTest {
 protected:
  std::unique_ptr<window_test::TestApp> MakeApp() override { return std::make_unique<ScriptApp>(); }
  ScriptApp& App() { return static_cast<ScriptApp&>(*app); }

  void SetUp() override {
    WindowDefinitionTest::SetUp();
    mDir = std::filesystem::path(::testing::TempDir()) / "textured-window-script" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(mDir);
    const auto frames =
        std::filesystem::path(testsupport::SourceRoot()) / "resources" / "40-window-frames.zr";
    std::ifstream in(frames);
    std::ostringstream text;
    text << in.rdbuf();
    rezc::Compiler compiler;
    compiler.CompileSource("records.zr", window_test::kRecords);
    compiler.CompileSource("script.zr", kSource);
    compiler.CompileSource(frames.string(), text.str());
    std::vector<unsigned char> bytes;
    std::string message;
    ASSERT_TRUE(toolbox::resources::BuildResourceFile(compiler.Resources(), bytes, message))
        << message;
    mResources = (mDir / "textured.rsrc").string();
    std::ofstream(mResources, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  // Runs the script lines, each followed by a short wait and, when named, a screenshot.
  toolbox::host::HeadlessHost* Run(const std::vector<std::pair<std::string, const char*>>& steps) {
    std::ostringstream script;
    for (const auto& [line, shot] : steps) {
      if (!line.empty()) script << line << "\n";
      script << "wait 3\n";
      if (shot) script << "screenshot " << (mDir / shot).string() << "\n";
    }
    script << "quit\n";
    const std::string scriptPath = (mDir / "textured.script").string();
    std::ofstream(scriptPath) << script.str();
    const char* argv[] = {"textured", "--headless", "--script", scriptPath.c_str(),
                          "--resources", mResources.c_str(), "--screen", "1024x768"};
    mSession = std::make_unique<UProgramHost>(8, argv, "", mOut, mErr);
    EXPECT_TRUE(mSession->Start()) << mErr.str();
    auto* host = dynamic_cast<toolbox::host::HeadlessHost*>(mSession->GetHost());
    EXPECT_NE(host, nullptr);
    if (!host) return nullptr;
    EXPECT_EQ(mSession->Run(*app), 0);
    EXPECT_TRUE(host->Error().empty()) << host->Error();
    EXPECT_TRUE(host->ScriptFinished());
    return host;
  }

  std::filesystem::path mDir;
  std::string mResources;
  std::ostringstream mOut, mErr;
  std::unique_ptr<UProgramHost> mSession;
};

// Content (100, 100)-(500, 400): its title band is the 25 rows above it.
TEST_F(TexturedWindowScriptTest, DraggedByItsBandAndGrownByItsGrip) {
  auto* host = Run({
      {"", "01-start.png"},
      {"drag 300 90 400 140 5", "02-dragged.png"},  // the band: moves by (100, 50)
      {"drag 595 445 695 545 5", "03-grown.png"},   // the grip: 500 × 400
  });
  ASSERT_NE(host, nullptr);
  for (const std::string& shot : host->Screenshots())
    EXPECT_TRUE(std::filesystem::exists(shot)) << shot;
  LWindow* w = App().window;
  ASSERT_NE(LWindow::FetchWindowObject(w->GetMacWindow()), nullptr);
  Rect bounds;
  w->GetGlobalBounds(bounds);
  EXPECT_EQ(bounds, R(200, 150, 700, 550));
  // The last draw left a buffer of the window's new size, the same texture as on the screen.
  GWorldPtr buffer = w->GetGWorldPtr();
  ASSERT_NE(buffer, nullptr);
  Rect b;
  GetPortBounds(buffer, &b);
  EXPECT_EQ(b, R(0, 0, 500, 400));
  const auto view = testsupport::ViewOf(buffer);
  for (const auto& [h, v] : {std::pair{10, 10}, std::pair{450, 300}, std::pair{250, 390}})
    EXPECT_EQ(toolbox::windows::ScreenPixel(200 + h, 150 + v), testsupport::Pixel(view, h, v))
        << h << "," << v;
}

TEST_F(TexturedWindowScriptTest, ClosedByItsCloseBox) {
  auto* host = Run({{"click 112 86", "closed.png"}});  // port (12, -14): the close button
  ASSERT_NE(host, nullptr);
  EXPECT_TRUE(LWindow::GetWindowList().empty());
}

TEST_F(TexturedWindowScriptTest, CollapseZoneDoesNotDrag) {
  Run({{"drag 134 86 334 186 5", nullptr}});  // port (34, -14): the collapse button
  Rect bounds;
  App().window->GetGlobalBounds(bounds);
  EXPECT_EQ(bounds, R(100, 100, 500, 400));
}

}  // namespace
}  // namespace wdef_test
