// The Scripts menu in the running program, headless: a script presses on the menu's title,
// saves the screen with the menu open, and chooses two scripts; one prints, the other
// fails and its error line comes on standard output. A script that never ends is stopped
// with Command-period while the program goes on taking its input.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "application/LScriptMenuAttachment.h"
#include "tests/application/ScriptsTestSupport.h"
#include "toolbox/menus/MenuDrawing.h"

extern char** environ;

namespace {

using scripts_test::ScriptsFolderTest;
using scripts_test::WriteFile;
using scripts_test::WriteScript;
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the program in `dir` with the environment added; its exit status (-1 when it had to
// be stopped after a generous limit: a run takes a few seconds).
int RunProgram(const std::vector<std::string>& args, const fs::path& dir,
               const std::vector<std::string>& extraEnv) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, (dir / "stdout.txt").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, (dir / "stderr.txt").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.emplace_back(*e);
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> envp, argv;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> copy = args;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -2;
  int status = 0;
  for (int i = 0; i < 1200; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

std::string Point(int h, int v) { return std::to_string(h) + " " + std::to_string(v); }

using ScriptsMenuProgramTest = ScriptsFolderTest;

TEST_F(ScriptsMenuProgramTest, ChoosesScriptsFromTheOpenMenu) {
  WriteScript(Scripts() / "Broken.scpt", "local n = 1\rerror('the script broke', 0)");
  WriteScript(Scripts() / "Hello.scpt", "print('hello from the Scripts menu')");
  WriteScript(Scripts() / "Tools" / "Tool.scpt", "print('tool')");

  // Where the menu's title and items lie: the same menu bar and folder, in this process.
  Rect title;
  Rect broken, hello;
  {
    LScriptMenuAttachment menu;
    ASSERT_EQ(menu.GetStatus(), noErr);
    title = toolbox::menus::MenuTitleRect(MENU_Scripts);
    ASSERT_LT(title.left, title.right);
    const toolbox::menus::PanelLayout panel =
        toolbox::menus::LayoutPanel(menu.GetMenuHandle(), ::Point{title.bottom, title.left});
    broken = panel.ItemRect(kFirstScriptItem);
    hello = panel.ItemRect(kFirstScriptItem + 1);
  }
  const int th = (title.left + title.right) / 2, tv = (title.top + title.bottom) / 2;
  const int bh = (broken.left + broken.right) / 2, bv = (broken.top + broken.bottom) / 2;
  const int hh = (hello.left + hello.right) / 2, hv = (hello.top + hello.bottom) / 2;

  const fs::path script = mRoot / "scripts-menu.script";
  WriteFile(script,
            "wait 30\n"
            "move " + Point(th, tv) + "\n"
            "down\n"
            "wait 10\n"
            "move " + Point(hh, hv) + "\n"
            "wait 10\n"
            "screenshot scripts-menu.png\n"
            "up\n"
            "wait 20\n"
            "move " + Point(th, tv) + "\n"
            "down\n"
            "wait 10\n"
            "move " + Point(bh, bv) + "\n"
            "wait 10\n"
            "up\n"
            "wait 20\n"
            "quit\n");
  const int status = RunProgram({Z_PROGRAM_PATH, "--headless", "--script", script.string()}, mRoot,
                                {"Z_APPLICATION_FILE=" + mProgram.string()});
  const std::string out = ReadAll(mRoot / "stdout.txt");
  const std::string err = ReadAll(mRoot / "stderr.txt");
  EXPECT_EQ(status, 0) << out << err;
  EXPECT_NE(out.find("hello from the Scripts menu\n"), std::string::npos) << out << err;
  EXPECT_NE(out.find("Script error -2700. 'the script broke'\n"), std::string::npos) << out << err;
  // Hello ran before Broken, as chosen.
  EXPECT_LT(out.find("hello from"), out.find("Script error"));
  const fs::path shot = mRoot / "scripts-menu.png";
  ASSERT_TRUE(fs::exists(shot)) << err;
  // Kept for a look: the screenshot of the open menu goes beside the test binary.
  std::error_code ec;
  fs::copy_file(shot, fs::current_path() / "scripts-menu.png",
                fs::copy_options::overwrite_existing, ec);
}

// A script that never ends, chosen in the running program: the program goes on taking the
// headless script's input while it runs, Command-period stops it with its error line, and
// the next choice runs as usual.
TEST_F(ScriptsMenuProgramTest, CommandPeriodStopsAnEndlessScript) {
  WriteScript(Scripts() / "Endless.scpt", "while true do pcall(function() end) end");
  WriteScript(Scripts() / "Hello.scpt", "print('hello after the stop')");
  Rect title, endless, hello;
  {
    LScriptMenuAttachment menu;
    ASSERT_EQ(menu.GetStatus(), noErr);
    title = toolbox::menus::MenuTitleRect(MENU_Scripts);
    const toolbox::menus::PanelLayout panel =
        toolbox::menus::LayoutPanel(menu.GetMenuHandle(), ::Point{title.bottom, title.left});
    endless = panel.ItemRect(kFirstScriptItem);
    hello = panel.ItemRect(kFirstScriptItem + 1);
  }
  const auto centre = [](const Rect& r) {
    return Point((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  };
  const auto choose = [&](const Rect& item) {
    return "move " + centre(title) + "\ndown\nwait 10\nmove " + centre(item) +
           "\nwait 10\nup\n";
  };
  const fs::path script = mRoot / "endless.script";
  WriteFile(script, "wait 30\n" + choose(endless) +
                        // The script is running now: the program still takes this input.
                        "wait 30\n"
                        "key . cmd\n"
                        "wait 20\n"
                        // The framework's alert for the error thrown; Return continues.
                        "key return\n"
                        "wait 10\n" +
                        choose(hello) + "wait 20\nquit\n");
  const int status = RunProgram({Z_PROGRAM_PATH, "--headless", "--script", script.string()}, mRoot,
                                {"Z_APPLICATION_FILE=" + mProgram.string()});
  const std::string out = ReadAll(mRoot / "stdout.txt");
  const std::string err = ReadAll(mRoot / "stderr.txt");
  EXPECT_EQ(status, 0) << out << err;
  const std::size_t stopped = out.find("Script error -128. 'User canceled.'\n");
  EXPECT_NE(stopped, std::string::npos) << out << err;
  const std::size_t after = out.find("hello after the stop\n");
  EXPECT_NE(after, std::string::npos) << out << err;
  EXPECT_LT(stopped, after);
}

}  // namespace
