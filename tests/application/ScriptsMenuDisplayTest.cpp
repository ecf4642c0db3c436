// The Scripts menu in the program's real SDL window on the X display: the mouse chooses a
// script that never ends, Control-period (the host's Command key) stops it while the window
// keeps answering, the error alert is dismissed with Return, and the desktop's quit ends
// the program normally. Skipped without a display.
#include <fcntl.h>
#include <signal.h>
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
#include "toolbox/windows/WindowScreen.h"

// After the program's headers: Xlib's macros (None, Bool, Status) would clash with them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

extern char** environ;

namespace {

using scripts_test::ScriptsFolderTest;
using scripts_test::WriteFile;
using scripts_test::WriteScript;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

pid_t SpawnOnDisplay(const std::vector<std::string>& args, const fs::path& dir,
                     const std::vector<std::string>& extraEnv) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, (dir / "stdout.txt").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, (dir / "stderr.txt").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> envp, argv;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> copy = args;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The top-level window of the display whose _NET_WM_PID is `pid`, or 0.
Window WindowOf(Display* display, pid_t pid) {
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
  if (pidAtom == None) return 0;
  Window root = DefaultRootWindow(display), parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type,
                           &format, &items, &after, &data) == Success &&
        data && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid)
      found = children[i];
    if (data) XFree(data);
  }
  if (children) XFree(children);
  return found;
}

// Maps points of the program's screen to the display: the window shows the screen scaled
// with its aspect kept, centred.
struct ScreenMapping {
  int x = 0, y = 0;
  double scale = 1;
  std::pair<int, int> operator()(int h, int v) const {
    return {x + static_cast<int>(h * scale), y + static_cast<int>(v * scale)};
  }
};

ScreenMapping MappingOf(Display* display, Window window) {
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  Window child = 0;
  int x = 0, y = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  const int sw = toolbox::windows::kDefaultScreenWidth, sh = toolbox::windows::kDefaultScreenHeight;
  const double scale = std::min(static_cast<double>(attributes.width) / sw,
                                static_cast<double>(attributes.height) / sh);
  ScreenMapping m;
  m.scale = scale;
  m.x = x + static_cast<int>((attributes.width - sw * scale) / 2);
  m.y = y + static_cast<int>((attributes.height - sh * scale) / 2);
  return m;
}

void MoveTo(Display* d, std::pair<int, int> p) {
  XTestFakeMotionEvent(d, -1, p.first, p.second, 0);
  XFlush(d);
  std::this_thread::sleep_for(150ms);
}

void Button(Display* d, bool down) {
  XTestFakeButtonEvent(d, 1, down, 0);
  XFlush(d);
  std::this_thread::sleep_for(200ms);
}

void Key(Display* d, KeySym key, KeySym modifier = NoSymbol) {
  if (modifier != NoSymbol) XTestFakeKeyEvent(d, XKeysymToKeycode(d, modifier), True, 0);
  XTestFakeKeyEvent(d, XKeysymToKeycode(d, key), True, 0);
  XTestFakeKeyEvent(d, XKeysymToKeycode(d, key), False, 0);
  if (modifier != NoSymbol) XTestFakeKeyEvent(d, XKeysymToKeycode(d, modifier), False, 0);
  XFlush(d);
  std::this_thread::sleep_for(300ms);
}

// Waits up to `limit` for the text to show in the file; whether it did.
bool WaitForText(const fs::path& file, const std::string& text, std::chrono::milliseconds limit) {
  for (auto waited = 0ms; waited < limit; waited += 100ms) {
    if (ReadAll(file).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

int WaitForExit(pid_t pid) {
  int status = 0;
  for (int i = 0; i < 300; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(100ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

using ScriptsMenuDisplayTest = ScriptsFolderTest;

TEST_F(ScriptsMenuDisplayTest, ControlPeriodStopsAnEndlessScriptInTheWindow) {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) GTEST_SKIP() << "no X display (run the tests under xvfb-run)";
  Display* display = XOpenDisplay(name);
  if (!display) GTEST_SKIP() << "the X display does not open";
  // Windows of other programs may go while they are looked at: such errors are no failure.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
    XCloseDisplay(display);
    GTEST_SKIP() << "the display has no XTest";
  }
  WriteScript(Scripts() / "Endless.scpt", "print('endless started') while true do end");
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
  const fs::path suppressions = mRoot / "lsan.supp";
  WriteFile(suppressions, "leak:libdbus-1.so\n");
  const pid_t pid = SpawnOnDisplay({Z_PROGRAM_PATH}, mRoot,
                                   {"Z_APPLICATION_FILE=" + mProgram.string(),
                                    "LSAN_OPTIONS=suppressions=" + suppressions.string()});
  ASSERT_GT(pid, 0);
  Window window = 0;
  for (int i = 0; i < 300 && !window; ++i) {
    window = WindowOf(display, pid);
    if (!window) std::this_thread::sleep_for(100ms);
  }
  if (!window) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    FAIL() << "no window: " << ReadAll(mRoot / "stderr.txt");
  }
  std::this_thread::sleep_for(2s);  // the first frames and the Scripts menu are in
  const ScreenMapping map = MappingOf(display, window);
  const auto centre = [&](const Rect& r) { return map((r.left + r.right) / 2, (r.top + r.bottom) / 2); };
  const auto choose = [&](const Rect& item) {
    MoveTo(display, centre(title));
    Button(display, true);
    MoveTo(display, centre(item));
    Button(display, false);
  };
  const fs::path out = mRoot / "stdout.txt";

  // A slow machine (a sanitizer build under load) may miss an early gesture: each step is
  // tried again until the program shows it was taken.
  bool started = false;
  for (int attempt = 0; attempt < 4 && !started; ++attempt) {
    choose(endless);
    started = WaitForText(out, "endless started\n", 6s);
  }
  ASSERT_TRUE(started) << ReadAll(out);
  std::this_thread::sleep_for(500ms);
  bool stopped = false;
  for (int attempt = 0; attempt < 3 && !stopped; ++attempt) {
    Key(display, XK_period, XK_Control_L);
    stopped = WaitForText(out, "Script error -128. 'User canceled.'\n", 6s);
  }
  EXPECT_TRUE(stopped) << ReadAll(out);
  // The framework's alert for the thrown error; Return continues.
  std::this_thread::sleep_for(500ms);
  Key(display, XK_Return);
  bool greeted = false;
  for (int attempt = 0; attempt < 3 && !greeted; ++attempt) {
    choose(hello);
    greeted = WaitForText(out, "hello after the stop\n", 6s);
  }
  EXPECT_TRUE(greeted) << ReadAll(out);
  XCloseDisplay(display);
  kill(pid, SIGTERM);
  EXPECT_EQ(WaitForExit(pid), 0) << ReadAll(mRoot / "stderr.txt");
}

}  // namespace
