// The host session: the command line's answers (usage, bad options, resource files that
// cannot be read, no display), the screen size, and a headless run's start, menu commands,
// menu choices and quitting.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "framework/UProgramHost.h"
#include "tests/framework/WindowFrameworkFixture.h"
#include "toolbox/host/HeadlessHost.h"

namespace window_test {
namespace {

// StartUp runs once per session run and counts each call. It makes and shows a document window
// only when a 'WIND' 128 resource can be found, so with no resource file `window` stays null.
class StartApp : public TestApp {
 public:
  int startUps = 0;
  LWindow* window = nullptr;
  void StartUp() override {
    ++startUps;
    if (GetResource(FourCC("WIND"), 128)) {
      SWindowInfo info;
      info.WINDid = 128;
      info.attributes = kDocumentAttrs;
      window = new LWindow(info, this);
      window->Show();
    }
  }
};

// The environment variables a test changes, put back afterwards.
class SavedEnvironment {
 public:
  // Records each variable's current value, or nullopt when it is unset, so the destructor can tell
  // a value to put back from a variable to remove.
  explicit SavedEnvironment(std::vector<std::string> names) {
    for (auto& n : names) {
      const char* v = std::getenv(n.c_str());
      mSaved.emplace_back(n, v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  ~SavedEnvironment() {
    // A variable that had a value is overwritten with it (the 1 flag); one that was unset is
    // removed, so a variable the test only added disappears again.
    for (auto& [n, v] : mSaved) v ? setenv(n.c_str(), v->c_str(), 1) : unsetenv(n.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> mSaved;
};

class UProgramHostTest : public WindowFrameworkTest {
 protected:
  // The fixture's app is a StartApp, which the static_cast in App() relies on.
  std::unique_ptr<TestApp> MakeApp() override { return std::make_unique<StartApp>(); }
  StartApp& App() { return static_cast<StartApp&>(*app); }

  void SetUp() override {
    WindowFrameworkTest::SetUp();
    // Test cases run in parallel processes: each has a folder of its own.
    mDir = std::filesystem::path(::testing::TempDir()) / "program-host" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Also makes the shared "program-host" parent, and does nothing if the folder is already
    // there.
    std::filesystem::create_directories(mDir);
  }
  // Binary mode writes the text bytes unchanged. The temporary ofstream is closed at the end of
  // its statement, so the file is complete before its path is returned.
  std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = (mDir / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Compiles the record types from kRecords plus a 'WIND' 128, then writes the built resource file
  // as host.rsrc. EXPECT rather than ASSERT is used because the function returns a value.
  std::string WriteResources() {
    rezc::Compiler compiler;
    compiler.CompileSource("records.zr", kRecords);
    compiler.CompileSource("host.zr",
                           "resource 'WIND' 128 { bounds = [100, 100, 300, 400] title = \"Start\" }");
    std::vector<unsigned char> bytes;
    std::string message;
    EXPECT_TRUE(toolbox::resources::BuildResourceFile(compiler.Resources(), bytes, message));
    return WriteFile("host.rsrc", std::string(bytes.begin(), bytes.end()));
  }

  std::filesystem::path mDir;
  std::ostringstream out, err;
};

TEST_F(UProgramHostTest, CommandLinesThatStopBeforeTheProgramStarts) {
  const std::string missing = (mDir / "missing.rsrc").string();
  const std::string corrupt = WriteFile("corrupt.rsrc", "ZRSF but not really a resource file");
  // Exit codes in the table are 0 for help, 2 for options that cannot be parsed, and 1 for files
  // that cannot be read or used.
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string defaultResources;
    int exitCode;
    const char* says;  // in the output for exit 0, in the errors otherwise
  } cases[] = {
      {"help", {"--help"}, "", 0, "--headless"},
      {"unknown option", {"--bogus"}, "", 2, "unknown option --bogus"},
      {"bad screen", {"--headless", "--screen", "10x10"}, "", 2, "--screen 10x10"},
      {"missing resource file", {"--headless", "--resources", missing}, "", 1, "missing.rsrc"},
      {"missing default resource file", {"--headless"}, missing, 1, "missing.rsrc"},
      {"corrupt resource file", {"--headless", "--resources", corrupt}, "", 1, "corrupt.rsrc"},
      {"unreadable script", {"--script", (mDir / "none.script").string()}, "", 1, "none.script"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing both streams keeps one case's text from satisfying the next case's check.
    out.str("");
    err.str("");
    // "prog" stands as argv[0]. The c_str pointers stay valid because `cases` outlives every use
    // of argv.
    std::vector<const char*> argv{"prog"};
    for (const auto& a : c.args) argv.push_back(a.c_str());
    UProgramHost session(int(argv.size()), argv.data(), c.defaultResources, out, err);
    EXPECT_FALSE(session.Start());
    EXPECT_EQ(session.ExitCode(), c.exitCode);
    const std::string text = c.exitCode == 0 ? out.str() : err.str();
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
    // A session whose Start fails creates no host.
    EXPECT_EQ(session.GetHost(), nullptr);
  }
}

TEST_F(UProgramHostTest, WithoutADisplayItSaysHowToRunHeadless) {
  // Restores the three variables when the test ends, however its expectations turn out.
  SavedEnvironment saved({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  // Both display variables are removed and the driver list holds only x11 and wayland, so a run
  // without --headless is expected to fail and advise the headless script form.
  setenv("SDL_VIDEODRIVER", "x11,wayland", 1);
  const char* argv[] = {"prog"};
  UProgramHost session(1, argv, "", out, err);
  EXPECT_FALSE(session.Start());
  EXPECT_NE(session.ExitCode(), 0);
  EXPECT_NE(err.str().find("no display"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("--headless --script FILE"), std::string::npos) << err.str();
}

TEST_F(UProgramHostTest, HeadlessRunWithoutAScriptStartsUpAndQuits) {
  const std::string resources = WriteResources();
  const char* argv[] = {"prog", "--headless", "--screen", "800x600"};
  UProgramHost session(4, argv, resources, out, err);
  ASSERT_TRUE(session.Start()) << err.str();
  EXPECT_EQ(toolbox::windows::ScreenWidth(), 800);
  EXPECT_EQ(toolbox::windows::ScreenHeight(), 600);
  // A positive value is the reference number of the opened default resource file.
  EXPECT_GT(session.ResourceFile(), 0);
  // With no script, Run returns 0 after StartUp has run exactly once and the program is quitting.
  EXPECT_EQ(session.Run(*app), 0);
  EXPECT_EQ(App().startUps, 1);
  ASSERT_NE(App().window, nullptr);
  EXPECT_EQ(app->GetState(), programState_Quitting);
  // The screen was shown on the host with the window on it.
  auto* host = dynamic_cast<toolbox::host::HeadlessHost*>(session.GetHost());
  ASSERT_NE(host, nullptr);
  EXPECT_GT(host->PresentCount(), 0);
}

TEST_F(UProgramHostTest, MenuCommandsGoToTheTargetAndChoicesToTheMenuHook) {
  const std::string resources = WriteResources();
  // The menu choice is the script's fourth line, which the error below names as menus.script:4.
  // Only --script is given, yet the host turns out headless.
  const std::string script =
      WriteFile("menus.script",
                "wait 3\ncommand 4\nwait 3\nmenu \"Fichier\" \"Ouvrir…\"\nwait 3\nquit\n");
  const char* argv[] = {"prog", "--script", script.c_str()};
  UProgramHost session(3, argv, resources, out, err);
  ASSERT_TRUE(session.Start()) << err.str();
  // Close reached the window, the target; with no menu bar the choice fails, and so does
  // the run, the failure naming the script's line.
  EXPECT_EQ(session.Run(*app), 1);
  auto* host = dynamic_cast<toolbox::host::HeadlessHost*>(session.GetHost());
  ASSERT_NE(host, nullptr);
  EXPECT_NE(host->Error().find("menus.script:4: no menu bar (chosen: Fichier > Ouvrir…)"),
            std::string::npos)
      << host->Error();
  ASSERT_NE(App().window, nullptr);
  // The window pointer StartApp kept is still set while the window list is empty: the window was
  // made, then closed by command 4.
  EXPECT_TRUE(LWindow::GetWindowList().empty());
}

TEST_F(UProgramHostTest, MenuHookTakesTheChoice) {
  std::vector<std::string> chosen;
  UProgramHost::SetMenuChoiceHook([&](const std::vector<std::string>& path) { chosen = path; });
  const std::string script = WriteFile("hook.script", "menu \"Edit\" \"Copy\"\nquit\n");
  const char* argv[] = {"prog", "--script", script.c_str()};
  // No default resources are given here, so StartApp makes no window.
  UProgramHost session(3, argv, "", out, err);
  ASSERT_TRUE(session.Start()) << err.str();
  // The run's exit code is not checked; only the path the hook received matters.
  session.Run(*app);
  UProgramHost::SetMenuChoiceHook(nullptr);
  const std::vector<std::string> expected{"Edit", "Copy"};
  EXPECT_EQ(chosen, expected);
  // With a hook installed, the choice never reaches the menu bar, so no "no menu bar" failure is
  // reported.
  EXPECT_EQ(err.str().find("no menu bar"), std::string::npos);
}

}  // namespace
}  // namespace window_test
