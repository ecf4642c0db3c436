// The toolbar window in the program's real SDL window on the X display, driven by xdotool
// like a user: a click on the toolbar button slides the toolbar in; with a sheet up on the
// window the same click leaves it alone. Skipped without a display or without xdotool.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/LPeriodical.h"
#include "framework/UProgramHost.h"
#include "tests/toolkit/SheetDrawerFixture.h"
#include "toolkit/LWindowToolbar.h"
#include "toolkit/ToolbarClasses.h"

namespace sheet_test {
namespace {

const char* kDesktopSource = R"(
record ToolbarWindow : Window { toolbarID: SInt16 contentID: SInt16 shown: UInt8 = 1 }
class 'winT' ToolbarWindow
class 'vieT' View
resource 'WIND' 160 { bounds = [120, 100, 420, 600] title = "Toolbar Window" }
resource 'PPob' 160 { 'winT' { templateID = 160 toolbarID = 10 contentID = 11 shown = 1
  attributes = windAttr_CloseBox | windAttr_TitleBar | windAttr_Enabled | windAttr_Targetable |
               windAttr_ShowNew | windAttr_EraseOnUpdate
  'vieT' { paneID = 10 left = 0 top = 0 width = 500 height = 40 bindLeft = true bindTop = true bindRight = true }
  'cpan' { paneID = 11 left = 0 top = 40 width = 500 height = 260 bindLeft = true bindTop = true
           bindRight = true bindBottom = true red = 0x2000 green = 0x8000 blue = 0xE000 } } }
)";

// Quits the program once the driver is done, or after a while in any case.
class QuitWhenDone : public LPeriodical {
 public:
  QuitWhenDone(LApplication* app, std::filesystem::path marker)
      : mApp(app), mMarker(std::move(marker)), mStart(std::chrono::steady_clock::now()) {
    StartRepeating();
  }
  void SpendTime(const EventRecord&) override {
    const bool late = std::chrono::steady_clock::now() - mStart > std::chrono::seconds(30);
    if (late || std::filesystem::exists(mMarker)) {
      StopRepeating();
      mApp->DoQuit();
    }
  }

 private:
  LApplication* mApp;
  std::filesystem::path mMarker;
  std::chrono::steady_clock::time_point mStart;
};

class DesktopApp : public window_test::TestApp {
 public:
  LWindowToolbar* window = nullptr;
  LWindowSheet* sheet = nullptr;
  bool sheetUp = false;
  std::filesystem::path marker;
  std::unique_ptr<QuitWhenDone> quitter;
  void StartUp() override {
    window = dynamic_cast<LWindowToolbar*>(LWindow::CreateWindow(160, this));
    window->Select();
    if (sheetUp) {
      sheet = dynamic_cast<LWindowSheet*>(LWindow::CreateWindow(135, this));
      sheet->SetParent(window);
      sheet->Show();
    }
    quitter = std::make_unique<QuitWhenDone>(this, marker);
  }
};

class ToolbarDesktopTest : public SheetDrawerTest {
 protected:
  std::unique_ptr<window_test::TestApp> MakeApp() override {
    return std::make_unique<DesktopApp>();
  }
  DesktopApp& App() { return static_cast<DesktopApp&>(*app); }

  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display";
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool";
    SheetDrawerTest::SetUp();
    toolkit::RegisterToolbarClasses();
    toolbox::events::UseRealClock();
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    mDir = std::filesystem::path(::testing::TempDir()) / "toolbar-desktop" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(mDir);
    std::filesystem::remove(mDir / "done");
    rezc::Compiler compiler;
    compiler.CompileSource("records.zr", window_test::kRecords);
    compiler.CompileSource("test.zr", std::string(kSheetRecords) + kSheetResources + kDesktopSource);
    std::vector<unsigned char> bytes;
    std::string message;
    ASSERT_TRUE(toolbox::resources::BuildResourceFile(compiler.Resources(), bytes, message))
        << message;
    mResources = (mDir / "toolbar.rsrc").string();
    std::ofstream(mResources, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  // Runs the program in its SDL window while xdotool clicks the window's toolbar button at
  // screen point (h, v) of the program's screen, which the host window shows one to one.
  void RunClicking(int h, int v) {
    const std::string name = "toolbar-desktop";
    const std::string done = (mDir / "done").string();
    std::ostringstream driver;
    // The program's window is the one this process shows; the search gives up after a while.
    driver << "( wid=$(timeout 20 xdotool search --sync --onlyvisible --pid " << getpid()
           << " | head -1); "
           << "xdotool windowactivate --sync $wid >/dev/null 2>&1; sleep 1; "
           << "xdotool mousemove --window $wid " << h << " " << v << "; sleep 0.3; "
           << "xdotool click 1; sleep 1.5; touch '" << done << "' ) >/dev/null 2>&1 &";
    ASSERT_EQ(std::system(driver.str().c_str()), 0);
    App().marker = mDir / "done";
    const std::string program = (mDir / name).string();
    const char* argv[] = {program.c_str(), "--resources", mResources.c_str(), "--screen",
                          "1024x768"};
    std::ostringstream out, err;
    UProgramHost session(5, argv, "", out, err);
    if (!session.Start()) GTEST_SKIP() << err.str();
    EXPECT_EQ(session.Run(*app), 0);
    EXPECT_TRUE(std::filesystem::exists(mDir / "done")) << "the driver did not finish";
  }

  std::filesystem::path mDir;
  std::string mResources;
};

// The standard frame's toolbar button lies 14 pixels in from the frame's right edge and 8
// below its top: content (100, 120)-(600, 420) puts it at (586, 107).
TEST_F(ToolbarDesktopTest, AClickOnTheToolbarButtonSlidesTheToolbarIn) {
  RunClicking(586, 107);
  ASSERT_NE(App().window, nullptr);
  EXPECT_FALSE(App().window->IsToolbarShown());
  Rect bounds;
  App().window->GetGlobalBounds(bounds);
  EXPECT_EQ(bounds.bottom - bounds.top, 260);
}

TEST_F(ToolbarDesktopTest, WithASheetUpTheToolbarButtonDoesNothing) {
  App().sheetUp = true;
  RunClicking(586, 107);
  ASSERT_NE(App().window, nullptr);
  EXPECT_TRUE(App().window->IsToolbarShown());
  ASSERT_NE(App().sheet, nullptr);
  EXPECT_TRUE(App().sheet->IsVisible());
}

}  // namespace
}  // namespace sheet_test
