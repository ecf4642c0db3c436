// The built program as a user meets it: a headless run whose script only waits and takes a
// screenshot shows the gallery and the toolbar window StartUp opens, also from a relative
// resource path; the toolbar window's Tiroir button slides its drawer out and Fermer back,
// its title-bar button hides and shows its toolbar; the gallery's contextual menu closes
// it; and a headless and a real SDL window under the X display both open the floating
// window from the Windows menu.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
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

#include "toolbox/quickdraw/QDPng.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Where StartUp's windows and the floating window lie on the 1280 × 800 screen (from their
// templates): a point of the gallery's content, one of the textured toolbar window, and one
// that only the floating window covers.
constexpr int kGalleryX = 400, kGalleryY = 300;
constexpr int kToolbarX = 700, kToolbarY = 420;
constexpr int kFloaterX = 920, kFloaterY = 200;
// The Windows menu's title and its "Floating Window" item.
constexpr int kMenuX = 249, kMenuY = 10, kItemX = 280, kItemY = 121;

class TempDir {
 public:
  TempDir() {
    std::string templ = (fs::temp_directory_path() / "zgalXXXXXX").string();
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

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

pid_t Spawn(const std::vector<std::string>& args, const fs::path& dir, bool keepDisplay) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string err = (dir / "stderr.txt").string();
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const fs::path previous = fs::current_path();
  fs::current_path(dir);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    if (!keepDisplay && std::string(*e).rfind("DISPLAY=", 0) == 0) continue;
    env.emplace_back(*e);
  }
  std::ofstream(dir / "lsan.supp") << "leak:libdbus-1.so\n";
  env.push_back("LSAN_OPTIONS=suppressions=" + (dir / "lsan.supp").string());
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  fs::current_path(previous);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int WaitFor(pid_t pid) {
  int status = 0;
  for (int i = 0; i < 1200; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

struct Shot {
  std::vector<std::uint32_t> pixels;
  int width = 0, height = 0;
  std::uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)] & 0xFFFFFF; }
};

Shot Load(const fs::path& png) {
  Shot s;
  const std::string bytes = ReadFile(png);
  EXPECT_TRUE(toolbox::quickdraw::DecodePNG(bytes.data(), bytes.size(), s.pixels, s.width, s.height))
      << png;
  return s;
}

// The desktop's blue, which no window paints.
bool IsDesktop(std::uint32_t rgb) {
  const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return b > r + 40 && b > g + 20;
}
bool IsGrey(std::uint32_t rgb) {
  const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return r > 0x40 && std::abs(r - g) < 16 && std::abs(g - b) < 16;
}

Shot RunHeadless(const std::string& script, const std::string& shotName, TempDir& dir,
                 std::vector<std::string> extra = {}) {
  std::ofstream(dir.path() / "run.script") << script;
  std::vector<std::string> args = {Z_PROGRAM_PATH, "--headless", "--script", "run.script"};
  args.insert(args.end(), extra.begin(), extra.end());
  const pid_t pid = Spawn(args, dir.path(), false);
  EXPECT_EQ(WaitFor(pid), 0) << ReadFile(dir.path() / "stderr.txt");
  return Load(dir.path() / shotName);
}

// Several screenshots of one run, in the order the script takes them.
std::vector<Shot> RunHeadlessShots(const std::string& script, int count, TempDir& dir) {
  std::ofstream(dir.path() / "run.script") << script;
  const pid_t pid =
      Spawn({Z_PROGRAM_PATH, "--headless", "--script", "run.script"}, dir.path(), false);
  EXPECT_EQ(WaitFor(pid), 0) << ReadFile(dir.path() / "stderr.txt");
  std::vector<Shot> shots;
  for (int i = 0; i < count; ++i) shots.push_back(Load(dir.path() / ("shot" + std::to_string(i) + ".png")));
  return shots;
}

bool IsLight(std::uint32_t rgb) {
  return ((rgb >> 16) & 0xFF) > 0xE8 && ((rgb >> 8) & 0xFF) > 0xE8 && (rgb & 0xFF) > 0xE8;
}

TEST(GalleryProgram, StartUpShowsTheGalleryAndTheToolbarWindow) {
  TempDir dir;
  const Shot shot = RunHeadless("wait 30\nscreenshot startup.png\nquit\n", "startup.png", dir);
  ASSERT_EQ(shot.width, 1280);
  EXPECT_FALSE(IsDesktop(shot.At(kGalleryX, kGalleryY)));
  EXPECT_FALSE(IsDesktop(shot.At(kToolbarX, kToolbarY)));
  EXPECT_TRUE(IsGrey(shot.At(kToolbarX, kToolbarY)));
  EXPECT_TRUE(IsDesktop(shot.At(kFloaterX, kFloaterY)));
  // Nothing was reported on the way.
  EXPECT_EQ(ReadFile(dir.path() / "stderr.txt").find("rror"), std::string::npos)
      << ReadFile(dir.path() / "stderr.txt");
}

TEST(GalleryProgram, TheWindowsMenuOpensTheFloatingWindowHeadless) {
  TempDir dir;
  const std::string script = "wait 30\nmove " + std::to_string(kMenuX) + " " +
                             std::to_string(kMenuY) + "\ndown\nwait 5\nmove " +
                             std::to_string(kItemX) + " " + std::to_string(kItemY) +
                             "\nwait 5\nup\nwait 30\nscreenshot floating.png\nquit\n";
  const Shot shot = RunHeadless(script, "floating.png", dir);
  ASSERT_EQ(shot.width, 1280);
  EXPECT_FALSE(IsDesktop(shot.At(kFloaterX, kFloaterY)));
}

// The application's own contextual-menu attachment has no commands: a contextual click shows
// no empty menu that nothing could close, and the script goes on to its end.
TEST(GalleryProgram, AContextualClickWithNothingToOfferLeavesTheProgramRunning) {
  TempDir dir;
  const Shot shot = RunHeadless("wait 20\nmove 150 460\ndown control\nwait 10\nup\nwait 10\n"
                                "screenshot after.png\nquit\n",
                                "after.png", dir);
  EXPECT_EQ(shot.width, 1280);
}

// The resource file named by a path relative to the folder the program starts in: the
// windows open as from an absolute path, with no alert on the way.
TEST(GalleryProgram, ARelativeResourcePathOpensTheWindows) {
  TempDir dir;
  fs::create_directories(dir.path() / "res");
  fs::copy_file(Z_RESOURCE_FILE_PATH, dir.path() / "res" / "Z.rsrc");
  const Shot shot = RunHeadless("wait 30\nscreenshot startup.png\nquit\n", "startup.png", dir,
                                {"--resources", "res/Z.rsrc"});
  ASSERT_EQ(shot.width, 1280);
  EXPECT_FALSE(IsDesktop(shot.At(100, 300)));  // the gallery
  EXPECT_TRUE(IsGrey(shot.At(kToolbarX, kToolbarY)));
  const std::string err = ReadFile(dir.path() / "stderr.txt");
  EXPECT_EQ(err.find("rror"), std::string::npos) << err;
}

// Where the toolbar window's parts lie: the Tiroir button, the drawer's ground and its Fermer
// button, the toolbar button in the title band, and a point of the window's bottom band that
// the window leaves while its toolbar is hidden (48 pixels shorter).
constexpr int kTiroirX = 436, kTiroirY = 148;
constexpr int kDrawerX = 1000, kDrawerY = 330;
constexpr int kFermerX = 956, kFermerY = 244;
constexpr int kToolbarButtonX = 882, kToolbarButtonY = 107;
constexpr int kBottomBandX = 800, kBottomBandY = 460;

TEST(GalleryProgram, TheTiroirButtonSlidesTheDrawerOutAndFermerBack) {
  TempDir dir;
  const std::string script = "wait 30\nscreenshot shot0.png\nclick " + std::to_string(kTiroirX) +
                             " " + std::to_string(kTiroirY) + "\nwait 60\nscreenshot shot1.png\nclick " +
                             std::to_string(kFermerX) + " " + std::to_string(kFermerY) +
                             "\nwait 60\nscreenshot shot2.png\nquit\n";
  const std::vector<Shot> shots = RunHeadlessShots(script, 3, dir);
  ASSERT_EQ(shots[2].width, 1280);
  EXPECT_TRUE(IsDesktop(shots[0].At(kDrawerX, kDrawerY)));
  EXPECT_TRUE(IsLight(shots[1].At(kDrawerX, kDrawerY))) << std::hex << shots[1].At(kDrawerX, kDrawerY);
  EXPECT_TRUE(IsDesktop(shots[2].At(kDrawerX, kDrawerY)));
}

TEST(GalleryProgram, TheTitleBarsToolbarButtonHidesAndShowsTheToolbar) {
  TempDir dir;
  const std::string click =
      "click " + std::to_string(kToolbarButtonX) + " " + std::to_string(kToolbarButtonY) +
      "\nwait 60\nmove 1200 700\nwait 5\n";
  const std::string script = "wait 30\nmove 1200 700\nwait 5\nscreenshot shot0.png\n" + click +
                             "screenshot shot1.png\n" + click + "screenshot shot2.png\nquit\n";
  const std::vector<Shot> shots = RunHeadlessShots(script, 3, dir);
  ASSERT_EQ(shots[2].width, 1280);
  // The button shows in the title band, light on the texture.
  EXPECT_TRUE(IsLight(shots[0].At(kToolbarButtonX, kToolbarButtonY))) << std::hex << shots[0].At(kToolbarButtonX, kToolbarButtonY);
  EXPECT_TRUE(IsGrey(shots[0].At(kBottomBandX, kBottomBandY)));
  EXPECT_TRUE(IsDesktop(shots[1].At(kBottomBandX, kBottomBandY)));
  // The hidden toolbar's buttons do not show through the content (the caption "Message :"
  // is drawn there now, at the left; the first button's middle is plain texture).
  EXPECT_TRUE(IsGrey(shots[1].At(347, 143)));
  EXPECT_TRUE(IsGrey(shots[2].At(kBottomBandX, kBottomBandY)));
  EXPECT_TRUE(IsLight(shots[2].At(kToolbarButtonX, kToolbarButtonY))) << std::hex << shots[2].At(kToolbarButtonX, kToolbarButtonY);
}

// The gallery's contextual menu (Control-click) offers Close Window, which closes the
// gallery once the menu's handling is over.
TEST(GalleryProgram, TheGallerysContextualMenuClosesIt) {
  TempDir dir;
  const std::vector<Shot> shots = RunHeadlessShots(
      "wait 30\nscreenshot shot0.png\nmove 20 478\ndown control\nmove 60 492\nwait 5\n"
      "screenshot shot1.png\nup\nwait 30\nscreenshot shot2.png\nquit\n",
      3, dir);
  ASSERT_EQ(shots[2].width, 1280);
  EXPECT_FALSE(IsDesktop(shots[0].At(100, 300)));
  // The menu's first item is highlighted under the pointer, below the gallery.
  EXPECT_FALSE(IsDesktop(shots[1].At(120, 492)));
  EXPECT_TRUE(IsDesktop(shots[2].At(100, 300)));
  EXPECT_TRUE(IsDesktop(shots[2].At(120, 492)));
}

// ---- the real SDL window on the X display, driven by xdotool ----------------------------

bool RunTool(const std::vector<std::string>& args) {
  TempDir scratch;
  const pid_t pid = Spawn(args, scratch.path(), true);
  return pid > 0 && WaitFor(pid) == 0;
}

std::string Output(const std::vector<std::string>& args) {
  TempDir scratch;
  const fs::path out = scratch.path() / "out.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (pid <= 0) return "";
  WaitFor(pid);
  return ReadFile(out);
}

// The pixel as the display shows it (read from the root window, where the program's window
// has been drawn).
std::uint32_t PixelOf(Display* display, Window window, int x, int y) {
  const Window root = DefaultRootWindow(display);
  int rx = 0, ry = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, root, x, y, &rx, &ry, &child);
  XImage* image = XGetImage(display, root, rx, ry, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0;
  const unsigned long p = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return std::uint32_t(p & 0xFFFFFF);
}

TEST(GalleryProgramOnDisplay, TheWindowsMenuOpensTheFloatingWindow) {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) GTEST_SKIP() << "no X display (run the tests under xvfb-run)";
  if (Output({"xdotool", "version"}).empty()) GTEST_SKIP() << "xdotool is not installed";
  Display* display = XOpenDisplay(name);
  if (!display) GTEST_SKIP() << "the X display does not open";
  TempDir dir;
  const pid_t pid = Spawn({Z_PROGRAM_PATH}, dir.path(), true);
  ASSERT_GT(pid, 0);
  // The program's window, once it is mapped and StartUp's windows are drawn.
  std::string id;
  for (int i = 0; i < 300 && id.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    id = Output({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)});
  }
  ASSERT_FALSE(id.empty()) << ReadFile(dir.path() / "stderr.txt");
  id = id.substr(0, id.find('\n'));
  const Window window = Window(std::stoul(id));
  XWindowAttributes attrs{};
  XGetWindowAttributes(display, window, &attrs);
  // The screen is shown at its own size when the host window has it.
  if (attrs.width != 1280 || attrs.height != 800) {
    kill(pid, SIGTERM);
    WaitFor(pid);
    XCloseDisplay(display);
    GTEST_SKIP() << "the host window is " << attrs.width << "x" << attrs.height;
  }
  std::uint32_t before = 0;
  for (int i = 0; i < 150; ++i) {
    before = PixelOf(display, window, kToolbarX, kToolbarY);
    if (IsGrey(before) && !IsDesktop(before)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_TRUE(IsDesktop(PixelOf(display, window, kFloaterX, kFloaterY)))
      << std::hex << PixelOf(display, window, kFloaterX, kFloaterY) << " toolbar " << before;
  // Press on the Windows menu, drag to "Floating Window", release.
  EXPECT_TRUE(RunTool({"/usr/bin/xdotool", "mousemove", "--window", id, std::to_string(kMenuX),
                   std::to_string(kMenuY), "mousedown", "1"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(RunTool({"/usr/bin/xdotool", "mousemove", "--window", id, std::to_string(kItemX),
                   std::to_string(kItemY)}));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(RunTool({"/usr/bin/xdotool", "mouseup", "1"}));
  bool opened = false;
  for (int i = 0; i < 50 && !opened; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    opened = !IsDesktop(PixelOf(display, window, kFloaterX, kFloaterY));
  }
  EXPECT_TRUE(opened) << ReadFile(dir.path() / "stderr.txt");
  XCloseDisplay(display);
  kill(pid, SIGTERM);
  EXPECT_EQ(WaitFor(pid), 0) << ReadFile(dir.path() / "stderr.txt");
}

}  // namespace
