/*
 * Drives the program under test on an X display for the desktop tests. The constructor starts a
 * private Xvfb or falls back to the shared DISPLAY, opens it, checks for XTest, spawns the program
 * with its standard error sent to a file, and then waits for the program's window; each failure
 * leaves its reason in why_. Later calls act on that window through XTest fake input and read it
 * back with XGetImage. They map between the emulated screen's (h, v) points and window pixels
 * through HostViewport, so tests address the screen whatever size the window is.
 * DesktopProgramTest gives each test a fresh temporary folder and session, and skips the test when
 * there is no display or no XTest.
 */
#include "tests/application/DesktopSession.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "toolbox/host/HostViewport.h"

extern char** environ;

namespace desktop_test {
namespace {

namespace fs = std::filesystem;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Standard output goes to /dev/null and standard error to errFile, truncated. posix_spawn is given
// no working-directory action, so the test process itself changes into dir while spawning and the
// child inherits it. The directory is restored whether or not the spawn succeeds. Returns -1 on
// failure.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& dir, const fs::path& errFile,
            const std::string& display) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const fs::path previous = fs::current_path();
  fs::current_path(dir);
  // SDL's D-Bus connection keeps a buffer to the end of the process: in sanitizer builds
  // the leak checker is told that it is the system library's, not the program's.
  const fs::path suppressions = dir / "lsan.supp";
  std::ofstream(suppressions) << "leak:libdbus-1.so\n";
  std::vector<std::string> env;
  // Every inherited DISPLAY entry is dropped, so the one added next is the only one the child
  // sees.
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.emplace_back(*e);
  env.push_back("DISPLAY=" + display);
  env.push_back("LSAN_OPTIONS=suppressions=" + suppressions.string());
  env.push_back("SDL_AUDIODRIVER=dummy");
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  // posix_spawn takes non-const char pointers, so the arguments are copied and the copies' buffers
  // are passed.
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  fs::current_path(previous);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Looks only at the root's direct children, takes the first whose _NET_WM_PID equals pid and that
// is viewable, and returns 0 otherwise. The atom is only looked up, never created, so it is None
// until some client has set it.
Window WindowOfPid(Display* display, pid_t pid) {
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
  if (pidAtom == None) return 0;
  Window root = DefaultRootWindow(display);
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // Xlib hands format-32 property data back as an array of long, hence the unsigned long read of
    // the single item.
    if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type,
                           &format, &items, &after, &data) == Success &&
        data && items == 1 && pid_t(*reinterpret_cast<unsigned long*>(data)) == pid) {
      XWindowAttributes attrs;
      if (XGetWindowAttributes(display, children[i], &attrs) && attrs.map_state == IsViewable)
        found = children[i];
    }
    if (data) XFree(data);
  }
  if (children) XFree(children);
  return found;
}

// Returning 0 makes Xlib carry on past the error instead of ending the test process.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

// Starts an X server of the test's own, so that tests run side by side never move each
// other's pointer; its display name, or "" when there is no Xvfb to start.
std::string StartXvfb(pid_t* pid) {
  // An empty name makes the constructor use the shared DISPLAY instead.
  if (access("/usr/bin/Xvfb", X_OK) != 0) return "";
  int fds[2];
  if (pipe(fds) != 0) return "";
  // The read end must not leak into Xvfb. The write end is passed by number through -displayfd, so
  // it stays inheritable and the parent closes its own copy, which lets the read below see end of
  // file if Xvfb exits without writing.
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = {"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]),
                                   "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  *pid = -1;
  if (posix_spawn(pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) *pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string number;
  char c = 0;
  // The server writes its display number once it accepts clients.
  while (*pid > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) return "";
  return ":" + number;
}

}  // namespace

DesktopSession::DesktopSession(const fs::path& dir, std::vector<std::string> args) {
  std::string name = StartXvfb(&xvfb_);
  if (name.empty()) {
    const char* shared = std::getenv("DISPLAY");
    if (!shared || !*shared) {
      why_ = "no X display (run the tests under xvfb-run)";
      return;
    }
    name = shared;
  }
  display_ = XOpenDisplay(name.c_str());
  if (!display_) {
    why_ = "the X display does not open";
    return;
  }
  // A window that goes away while it is looked at is no fault of the test.
  previousHandler_ = XSetErrorHandler(IgnoreXErrors);
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
    why_ = "the X server has no XTest";
    return;
  }
  errFile_ = dir / "stderr.txt";
  // The program's path becomes argv[0], which is also the path posix_spawn executes.
  args.insert(args.begin(), Z_PROGRAM_PATH);
  pid_ = Spawn(args, dir, errFile_, name);
  if (pid_ <= 0) {
    why_ = "the program did not start";
    return;
  }
  FindWindow(60.0);
}

// The program is killed and reaped only if Running has not already reaped it. The display is
// closed before its Xvfb is terminated.
DesktopSession::~DesktopSession() {
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  if (display_) {
    XCloseDisplay(display_);
    XSetErrorHandler(previousHandler_);
  }
  if (xvfb_ > 0) {
    kill(xvfb_, SIGTERM);
    int status = 0;
    waitpid(xvfb_, &status, 0);
  }
}

// Polls every 100 ms, seconds × 10 times, so 60 s gives 600 tries. Once the window shows, it waits
// up to 300 × 100 ms for the menu-bar pixel and then a further 300 ms.
void DesktopSession::FindWindow(double seconds) {
  for (int i = 0; i < int(seconds * 10); ++i) {
    if (!Running()) {
      why_ = "the program ended before its window showed: " + ErrorOutput();
      return;
    }
    window_ = WindowOfPid(display_, pid_);
    if (window_) {
      XRaiseWindow(display_, window_);
      XSync(display_, False);
      // The window shows black until the program's first screen reaches it, which a slow
      // (sanitizer) build may take seconds to draw: wait for the menu bar.
      for (int j = 0; j < 300 && Running(); ++j) {
        const WindowShot shot = Shot();
        // Any non-black colour at screen point (kScreenWidth − 40, 8) counts as the menu bar
        // having been drawn.
        if (shot.Valid() && (ScreenPixel(shot, kScreenWidth - 40, 8) & 0xFFFFFF) != 0) break;
        Sleep(100);
      }
      Sleep(300);  // the start windows' first drawing reaches the window too
      return;
    }
    Sleep(100);
  }
  why_ = "no window showed: " + ErrorOutput();
}

std::string DesktopSession::Why() const { return why_; }

std::string DesktopSession::ErrorOutput() const {
  std::ifstream in(errFile_, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Reaps without blocking. After the first reap it keeps returning false, status_ holds the exit
// code or -1 for a signal, and a signal overwrites why_.
bool DesktopSession::Running() {
  if (exited_ || pid_ <= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    exited_ = true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (WIFSIGNALED(status))
      why_ = "the program died of signal " + std::to_string(WTERMSIG(status));
    return false;
  }
  return true;
}

// Polls every 50 ms, seconds × 20 times. A program still running is killed and reported as -1.
int DesktopSession::WaitExit(double seconds) {
  for (int i = 0; i < int(seconds * 20) && Running(); ++i) Sleep(50);
  if (Running()) {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    exited_ = true;
    status_ = -1;
  }
  return status_;
}

void DesktopSession::WindowSize(int* width, int* height) const {
  // Zeroed so that a failed query reports 0 × 0, which Shot treats as nothing to capture.
  XWindowAttributes attrs{};
  XGetWindowAttributes(display_, window_, &attrs);
  *width = attrs.width;
  *height = attrs.height;
}

std::string DesktopSession::Title() const {
  const Atom netName = XInternAtom(display_, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  // Asks for up to 256 four-byte units. For the 8-bit UTF8_STRING, items counts bytes, so the
  // title is taken as that many bytes. It is empty when the property is missing.
  if (XGetWindowProperty(display_, window_, netName, 0, 256, False, utf8, &type, &format,
                         &items, &after, &data) == Success &&
      data)
    title.assign(reinterpret_cast<char*>(data), items);
  if (data) XFree(data);
  return title;
}

void DesktopSession::Resize(int width, int height) {
  XResizeWindow(display_, window_, unsigned(width), unsigned(height));
  XSync(display_, False);
  Settle();
}

void DesktopSession::WindowPoint(int h, int v, int* x, int* y) const {
  int w = 0, hgt = 0;
  WindowSize(&w, &hgt);
  toolbox::host::HostViewport viewport(kScreenWidth, kScreenHeight);
  viewport.SetWindowSize(w, hgt);
  // Point is built vertical first, then horizontal.
  viewport.ToWindow(Point{SInt16(v), SInt16(h)}, x, y);
}

void DesktopSession::MoveTo(int h, int v) {
  int x = 0, y = 0;
  WindowPoint(h, v, &x, &y);
  int rx = 0, ry = 0;
  Window child = 0;
  // XTest motion is in root coordinates, so the window point is translated first.
  XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), x, y, &rx, &ry, &child);
  MoveToRoot(rx, ry);
}

void DesktopSession::MoveToRoot(int x, int y) {
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
  XSync(display_, False);
}

void DesktopSession::Press(unsigned button) {
  XTestFakeButtonEvent(display_, button, True, CurrentTime);
  XSync(display_, False);
}

void DesktopSession::Release(unsigned button) {
  XTestFakeButtonEvent(display_, button, False, CurrentTime);
  XSync(display_, False);
}

// Control goes down before the key and up after it. keysymName is an X keysym name.
void DesktopSession::Key(const char* keysymName, bool control) {
  const KeyCode ctrl = XKeysymToKeycode(display_, XK_Control_L);
  const KeyCode key = XKeysymToKeycode(display_, XStringToKeysym(keysymName));
  if (control) XTestFakeKeyEvent(display_, ctrl, True, CurrentTime);
  XTestFakeKeyEvent(display_, key, True, CurrentTime);
  XTestFakeKeyEvent(display_, key, False, CurrentTime);
  if (control) XTestFakeKeyEvent(display_, ctrl, False, CurrentTime);
  XSync(display_, False);
}

// Sends the WM_DELETE_WINDOW request a window manager would send, so the program handles the close
// itself.
void DesktopSession::Close() {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = window_;
  ev.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window_, False, NoEventMask, &ev);
  XSync(display_, False);
}

// Pixels are stored row by row, masked to 24-bit RGB. With no window, a zero size or a failed
// capture, the shot is returned empty.
WindowShot DesktopSession::Shot() {
  WindowShot shot;
  if (!window_) return shot;
  // Other tests may show windows on the same display: this one comes to the front first.
  XRaiseWindow(display_, window_);
  XSync(display_, False);
  int w = 0, h = 0;
  WindowSize(&w, &h);
  if (w <= 0 || h <= 0) return shot;
  XImage* image = XGetImage(display_, window_, 0, 0, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
  if (!image) return shot;
  shot.width = w;
  shot.height = h;
  shot.pixels.resize(std::size_t(w) * std::size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      shot.pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)] =
          std::uint32_t(XGetPixel(image, x, y)) & 0xFFFFFFu;
  XDestroyImage(image);
  return shot;
}

std::uint32_t DesktopSession::ScreenPixel(const WindowShot& shot, int h, int v) const {
  toolbox::host::HostViewport viewport(kScreenWidth, kScreenHeight);
  viewport.SetWindowSize(shot.width, shot.height);
  int x = 0, y = 0;
  viewport.ToWindow(Point{SInt16(v), SInt16(h)}, &x, &y);
  // Points outside the window read as 0, the same as black.
  if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) return 0;
  return shot.At(x, y);
}

// The name field may contain spaces or parentheses, so the last ')' is found and ") " is skipped.
// utime and stime are summed in clock ticks and divided by ticks per second: 250 ticks at 100 per
// second gives 2.5 s. An unreadable stat file gives 0.
double DesktopSession::CpuSeconds() const {
  std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
  std::string line;
  std::getline(in, line);
  const auto close = line.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  double ticks = 0;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i >= 14) ticks += std::stod(field);
  return ticks / double(sysconf(_SC_CLK_TCK));
}

void DesktopSession::Settle() { Sleep(50); }

// Compares the half-open screen ranges [h1, h2) × [v1, v2); points outside either window compare
// as 0.
bool ShotsDiffer(const DesktopSession& session, const WindowShot& a, const WindowShot& b,
                 int h1, int v1, int h2, int v2) {
  for (int v = v1; v < v2; ++v)
    for (int h = h1; h < h2; ++h)
      if (session.ScreenPixel(a, h, v) != session.ScreenPixel(b, h, v)) return true;
  return false;
}

// Samples every step points in both directions, so step must be positive.
int ColourCount(const DesktopSession& session, const WindowShot& shot, int h1, int v1, int h2,
                int v2, int step) {
  std::set<std::uint32_t> colours;
  for (int v = v1; v < v2; v += step)
    for (int h = h1; h < h2; h += step) colours.insert(session.ScreenPixel(shot, h, v));
  return int(colours.size());
}

void DesktopProgramTest::SetUp() {
  std::string templ = (std::filesystem::temp_directory_path() / "zdskXXXXXX").string();
  ASSERT_NE(mkdtemp(templ.data()), nullptr);
  dir_ = templ;
  // The folder is prepared before the session, because the program starts inside it.
  PrepareFolder();
  session_ = std::make_unique<DesktopSession>(dir_);
  // Only a missing display or missing XTest skips the test; every other failure fails it.
  if (!session_->Ready() && session_->Why().rfind("no X display", 0) == 0)
    GTEST_SKIP() << session_->Why();
  if (!session_->Ready() && session_->Why().find("XTest") != std::string::npos)
    GTEST_SKIP() << session_->Why();
  ASSERT_TRUE(session_->Ready()) << session_->Why();
}

void DesktopProgramTest::TearDown() {
  // The session goes first, so the program and Xvfb are stopped before their folder is removed.
  // The error_code keeps a failed removal from throwing.
  session_.reset();
  std::error_code ec;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

void DesktopProgramTest::ClickAt(int h, int v) {
  using std::chrono::milliseconds;
  // Pauses of 80 ms separate the move, the press and the release.
  session_->MoveTo(h, v);
  std::this_thread::sleep_for(milliseconds(80));
  session_->Press();
  std::this_thread::sleep_for(milliseconds(80));
  session_->Release();
  std::this_thread::sleep_for(milliseconds(80));
}

}  // namespace desktop_test
