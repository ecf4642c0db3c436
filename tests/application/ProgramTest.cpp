// The built program from the outside: its exit status and messages for a bad resource file
// or command line, a headless run of the demonstration script that writes its screenshot,
// and, on an X display, the real SDL window that quits when the desktop asks it to.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "toolbox/resources/ResourceFile.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;  // the exit status, or -1 when the program did not exit by itself
  std::string err;
};

class TempDir {
 public:
  TempDir() {
    std::string templ = (fs::temp_directory_path() / "zprogXXXXXX").string();
    path_ = mkdtemp(templ.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

pid_t Spawn(const std::vector<std::string>& args, const fs::path& dir, const fs::path& errFile,
            bool keepDisplay, const std::vector<std::string>& extraEnv = {}) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // The child starts in `dir` through a shell-free chdir: the program runs from there.
  const fs::path previous = fs::current_path();
  fs::current_path(dir);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    if (!keepDisplay && std::string(*e).rfind("DISPLAY=", 0) == 0) continue;
    env.emplace_back(*e);
  }
  for (const std::string& e : extraEnv) env.push_back(e);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<char*> argv;
  std::vector<std::string> copy = args;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  fs::current_path(previous);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits for the child; a child that hangs is stopped after a generous limit (not a speed
// measure: a start-up takes well under a second).
int WaitFor(pid_t pid) {
  int status = 0;
  for (int i = 0; i < 1200; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

Outcome RunProgram(std::vector<std::string> args, const fs::path& dir) {
  args.insert(args.begin(), Z_PROGRAM_PATH);
  const fs::path errFile = dir / "stderr.txt";
  const pid_t pid = Spawn(args, dir, errFile, /*keepDisplay=*/false);
  Outcome o;
  o.status = WaitFor(pid);
  o.err = ReadFile(errFile);
  return o;
}

// The program's resource file with one resource's bytes replaced, written to `path`.
void WriteWithResource(const std::string& path, ResType type, SInt16 id,
                       std::vector<unsigned char> data) {
  const std::string good = ReadFile(Z_RESOURCE_FILE_PATH);
  std::vector<toolbox::resources::ResourceEntry> entries;
  OSErr error = 0;
  std::string message;
  ASSERT_TRUE(toolbox::resources::ParseResourceFile(
      reinterpret_cast<const unsigned char*>(good.data()), good.size(), entries, error, message))
      << message;
  bool replaced = false;
  for (auto& e : entries) {
    if (e.type == type && e.id == id) {
      e.data = data;
      replaced = true;
    }
  }
  ASSERT_TRUE(replaced);
  std::vector<unsigned char> bytes;
  ASSERT_TRUE(toolbox::resources::BuildResourceFile(entries, bytes, message)) << message;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

struct FailureCase {
  const char* name;
  std::vector<std::string> args;  // "@corrupt" stands for a corrupt resource file
  int status;
  const char* message;
};

TEST(Program, ABadStartEndsWithAMessageAndAStatus) {
  const FailureCase cases[] = {
      {"missing resource file", {"--headless", "--resources", "/nonexistent/Z.rsrc"}, 1,
       "cannot read the resource file /nonexistent/Z.rsrc"},
      {"corrupt resource file", {"--headless", "--resources", "@corrupt"}, 1,
       "cannot read the resource file"},
      {"truncated resource file", {"--headless", "--resources", "@truncated"}, 1,
       "cannot read the resource file"},
      {"a folder as resource file", {"--headless", "--resources", "@folder"}, 1,
       "cannot read the resource file"},
      {"unknown option", {"--frobnicate"}, 2, "--frobnicate"},
      {"missing script", {"--script", "/nonexistent/demo.script"}, 1, "/nonexistent/demo.script"},
      // The run loop cannot be prepared: the report names the resource and why, and the
      // queued open-application event goes with the run (the leak checker of the
      // sanitizer build would fail the exit status otherwise).
      {"a menu of the menu bar cut short", {"--headless", "--resources", "@badmenu"}, 1,
       "App Initialization failed.): error 1852402768 in LMenu"},
      {"the same, its resource named", {"--headless", "--resources", "@badmenu"}, 1,
       "resource 'MENU' 129: not a readable 'MENU' (3 bytes)"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::vector<std::string> args = c.args;
    for (std::string& a : args) {
      if (a == "@folder") {
        a = dir.path().string();
      } else if (a == "@corrupt") {
        a = (dir.path() / "corrupt.rsrc").string();
        std::ofstream(a) << "this is not a resource file";
      } else if (a == "@badmenu") {
        a = (dir.path() / "badmenu.rsrc").string();
        WriteWithResource(a, FourCC("MENU"), 129, {0, 1, 2});
      } else if (a == "@truncated") {
        a = (dir.path() / "truncated.rsrc").string();
        const std::string good = ReadFile(Z_RESOURCE_FILE_PATH);
        std::ofstream(a, std::ios::binary) << good.substr(0, good.size() / 2);
      }
    }
    const Outcome o = RunProgram(args, dir.path());
    EXPECT_EQ(o.status, c.status) << o.err;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
  }
}

TEST(Program, TheDemoScriptRunsHeadlessAndSavesItsScreenshot) {
  TempDir dir;
  const Outcome o = RunProgram({"--headless", "--script", Z_DEMO_SCRIPT_PATH}, dir.path());
  EXPECT_EQ(o.status, 0) << o.err;
  const fs::path shot = dir.path() / "graph-window.png";
  ASSERT_TRUE(fs::exists(shot)) << o.err;
  const std::string png = ReadFile(shot);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // Nothing was reported on the way: no throw, no assertion.
  EXPECT_EQ(o.err.find("App Initialization failed"), std::string::npos) << o.err;
}

// A headless script whose command fails fails the run: the message names the line, the
// exit status is 1. A FIFO for a screenshot is refused at once, not waited on.
TEST(Program, AFailedScriptCommandFailsTheRun) {
  struct Case {
    const char* name;
    std::string script;  // "@dir" stands for the run's folder
    const char* message;
  } cases[] = {
      {"screenshot into a missing folder", "wait 5\nscreenshot /nonexistent/dir/x.png\n",
       "run.script:2: screenshot failed: /nonexistent/dir/x.png"},
      {"screenshot into a FIFO", "screenshot @dir/fifo.png\n", "run.script:1: screenshot failed"},
      {"a menu item that is not there", "wait 5\nmenu File Nowhere\nwait 5\n", "run.script:2: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ASSERT_EQ(mkfifo((dir.path() / "fifo.png").c_str(), 0600), 0);
    std::string text = c.script;
    for (std::size_t at; (at = text.find("@dir")) != std::string::npos;)
      text.replace(at, 4, dir.path().string());
    std::ofstream(dir.path() / "run.script") << text;
    const Outcome o = RunProgram({"--headless", "--script", "run.script"}, dir.path());
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
  }
}

TEST(Program, HeadlessWithoutAScriptSaysWhatItDid) {
  TempDir dir;
  const Outcome o = RunProgram({"--headless"}, dir.path());
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.err.find("headless run without a script: started up ("), std::string::npos)
      << o.err;
  EXPECT_NE(o.err.find("nothing was saved"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("--script FILE"), std::string::npos) << o.err;
}

// The top-level windows of the display whose _NET_WM_PID is `pid`.
bool HasWindowOf(Display* display, pid_t pid) {
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
  if (pidAtom == None) return false;
  Window root = DefaultRootWindow(display);
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return false;
  bool found = false;
  for (unsigned i = 0; i < count && !found; ++i) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type,
                           &format, &items, &after, &data) == Success &&
        data && items == 1) {
      found = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
    }
    if (data) XFree(data);
  }
  if (children) XFree(children);
  return found;
}

TEST(ProgramOnDisplay, OpensItsWindowAndQuitsWhenAsked) {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) GTEST_SKIP() << "no X display (run the tests under xvfb-run)";
  Display* display = XOpenDisplay(name);
  if (!display) GTEST_SKIP() << "the X display does not open";
  TempDir dir;
  const fs::path errFile = dir.path() / "stderr.txt";
  // SDL's D-Bus connection keeps a buffer to the end of the process: in sanitizer builds the
  // leak checker is told that it is the system library's, not the program's.
  const fs::path suppressions = dir.path() / "lsan.supp";
  std::ofstream(suppressions) << "leak:libdbus-1.so\n";
  const std::string lsan = "LSAN_OPTIONS=suppressions=" + suppressions.string();
  const pid_t pid =
      Spawn({Z_PROGRAM_PATH}, dir.path(), errFile, /*keepDisplay=*/true, {lsan});
  ASSERT_GT(pid, 0);
  bool shown = false;
  int status = 0;
  bool exited = false;
  for (int i = 0; i < 600 && !shown; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      exited = true;
      break;
    }
    shown = HasWindowOf(display, pid);
    if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  XCloseDisplay(display);
  ASSERT_FALSE(exited) << "the program ended before its window showed: " << ReadFile(errFile);
  ASSERT_TRUE(shown) << ReadFile(errFile);
  // The desktop asks the program to quit; the host turns that into the quit event.
  kill(pid, SIGTERM);
  EXPECT_EQ(WaitFor(pid), 0) << ReadFile(errFile);
}

}  // namespace
