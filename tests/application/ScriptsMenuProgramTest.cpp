// The Scripts menu in the running program, headless: a script presses on the menu's title,
// saves the screen with the menu open, and chooses two scripts; one prints, the other
// fails and its error line comes on standard output. A script that never ends, in its own
// code or inside a library call, is stopped with Command-period or Escape while the program
// goes on taking its input.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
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

// Runs the program in `dir` with the environment added (or replaced); its exit status (-1 when it had to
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
  // The variables given replace the inherited ones of the same name.
  const auto given = [&](const std::string& entry) {
    const std::string name = entry.substr(0, entry.find('=') + 1);
    return std::any_of(extraEnv.begin(), extraEnv.end(),
                       [&](const std::string& e) { return e.rfind(name, 0) == 0; });
  };
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("DISPLAY=", 0) != 0 && !given(*e)) env.emplace_back(*e);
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
// A script that would hold the program for ever, in its own code or inside one library call
// (a pattern that backtracks, a move over 2^62 slots, strings built ever larger, the
// desktop's opener started in a loop), and the key that stops it.
struct EndlessScriptCase {
  const char* name;
  const char* text;
  const char* key;  // the headless script's key line
};

// FILE stands for a file that exists.
const EndlessScriptCase kEndlessScripts[] = {
    {"a loop", "while true do pcall(function() end) end", "key . cmd"},
    {"pattern backtracking",
     "return string.find(string.rep('a', 60), string.rep('a*', 60) .. 'b')", "key escape"},
    {"gsub backtracking", "return ('a'):rep(60):gsub(('a-'):rep(60) .. 'b', '')", "key . cmd"},
    {"a move over 2^62 slots", "table.move({}, 1, 1 << 62, 2)", "key escape"},
    {"strings built ever larger",
     "local s = string.rep('x', 1 << 23) while true do local t = s .. s .. s end", "key escape"},
    {"large concatenations",
     "local t = {} for i = 1, 1 << 16 do t[i] = 'xxxxxxxxxxxxxxxx' end\r"
     "while true do local s = table.concat(t, string.rep('-', 100)) end",
     "key . cmd"},
    {"the opener in a loop",
     "local f = application('Finder') while true do f:open('FILE') end",
     "key escape"},
};

TEST_F(ScriptsMenuProgramTest, EscapeOrCommandPeriodStopsAnEndlessScript) {
  // The desktop's opener is a stand-in on the program's PATH that notes each start.
  const fs::path bin = mRoot / "bin";
  const fs::path opened = mRoot / "opened.txt";
  WriteFile(bin / "xdg-open", "#!/bin/sh\necho \"$1\" >> '" + opened.string() + "'\n");
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const std::string path = "PATH=" + bin.string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
  for (const EndlessScriptCase& c : kEndlessScripts) {
    SCOPED_TRACE(c.name);
    fs::remove(opened);
    std::string text = c.text;
    if (const std::size_t at = text.find("FILE"); at != std::string::npos)
      text.replace(at, 4, (bin / "xdg-open").string());
    WriteScript(Scripts() / "Endless.scpt", text);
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
                          "wait 30\n" + c.key + "\n"
                          "wait 20\n"
                          // The framework's alert for the error thrown; Return continues.
                          "key return\n"
                          "wait 10\n" +
                          choose(hello) + "wait 20\nquit\n");
    const auto started = std::chrono::steady_clock::now();
    const int status = RunProgram({Z_PROGRAM_PATH, "--headless", "--script", script.string()},
                                  mRoot, {"Z_APPLICATION_FILE=" + mProgram.string(), path});
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::string out = ReadAll(mRoot / "stdout.txt");
    const std::string err = ReadAll(mRoot / "stderr.txt");
    EXPECT_EQ(status, 0) << out << err;
    const std::size_t stopped = out.find("Script error -128. 'User canceled.'\n");
    EXPECT_NE(stopped, std::string::npos) << out << err;
    const std::size_t after = out.find("hello after the stop\n");
    EXPECT_NE(after, std::string::npos) << out << err;
    EXPECT_LT(stopped, after);
    // The opener was started a few times a second at most, never once per call.
    const std::string starts = ReadAll(opened);
    const auto count = std::count(starts.begin(), starts.end(), '\n');
    EXPECT_LE(count, 1 + static_cast<long>(seconds * 4)) << starts;
    if (text != c.text) {
      EXPECT_GE(count, 1);
    }
  }
}

}  // namespace
