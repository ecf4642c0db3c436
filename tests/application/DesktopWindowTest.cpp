// The program in its real SDL window under the X display, driven through XTest and seen
// through the X server's copy of the window: the graph window's 3D panes open, turn while
// the button is held and spin after a flick; left alone, the screen changes only where the
// idle work draws; the window carries the program's name, resizes with its screen
// letterboxed and clicks landing where they show; the drawn pointer hides outside; the close
// button quits, also in the middle of a press. Without a display the program says so and
// ends. Skipped without an X display.
#include <gtest/gtest.h>

#include <fcntl.h>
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

#include "tests/application/DesktopSession.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using desktop_test::ColourCount;
using desktop_test::DesktopSession;
using desktop_test::ShotsDiffer;
using desktop_test::WindowShot;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

class TempDir {
 public:
  TempDir() {
    std::string templ = (fs::temp_directory_path() / "zdeskXXXXXX").string();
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

// The graph window's three 3D panes, in screen points: the demonstration scene (a pyramid
// before a torus), the function surface and the parametric torus.
struct Pane {
  const char* name;
  int left, top, right, bottom;
};
constexpr Pane kDemoPane{"demonstration", 17, 364, 313, 660};
constexpr Pane kSurfacePane{"surface", 321, 364, 617, 660};
constexpr Pane kTorusPane{"torus", 625, 364, 921, 660};
constexpr Pane k3DPanes[] = {kDemoPane, kSurfacePane, kTorusPane};

bool ShowsScene(const DesktopSession& s, const WindowShot& shot, const Pane& p) {
  // A scene on the pane's black ground: the windows the program opens at start have many
  // colours too, but none of them is black at the pane's corner.
  if (!shot.Valid() || (s.ScreenPixel(shot, p.left + 3, p.top + 3) & 0xFFFFFF) != 0) return false;
  return ColourCount(s, shot, p.left + 8, p.top + 8, p.right - 8, p.bottom - 8, 8) >= 6;
}

bool ShowsAll3DPanes(const DesktopSession& s, const WindowShot& shot) {
  for (const Pane& p : k3DPanes)
    if (!ShowsScene(s, shot, p)) return false;
  return true;
}

bool PaneChanged(const DesktopSession& s, const WindowShot& a, const WindowShot& b,
                 const Pane& p) {
  return ShotsDiffer(s, a, b, p.left, p.top, p.right, p.bottom);
}

class DesktopWindow : public ::testing::Test {
 protected:
  void Start(std::vector<std::string> args = {}) {
    session_ = std::make_unique<DesktopSession>(dir_.path(), std::move(args));
    if (!session_->Ready() && session_->Why().rfind("no X display", 0) == 0)
      GTEST_SKIP() << session_->Why();
    if (!session_->Ready() && session_->Why().find("XTest") != std::string::npos)
      GTEST_SKIP() << session_->Why();
    ASSERT_TRUE(session_->Ready()) << session_->Why();
  }
  // File ▸ New Graph Window from the keyboard, the pointer resting on the desktop.
  WindowShot OpenGraphWindow() {
    DesktopSession& s = *session_;
    s.MoveTo(1100, 760);
    Sleep(100);
    s.Key("n", /*control=*/true);
    return s.WaitForShot([&](const WindowShot& shot) { return ShowsAll3DPanes(s, shot); });
  }
  void ExpectQuitsWhenClosed() {
    ASSERT_TRUE(session_->Running()) << session_->Why() << session_->ErrorOutput();
    session_->Close();
    EXPECT_EQ(session_->WaitExit(), 0) << session_->Why() << session_->ErrorOutput();
  }
  TempDir dir_;
  std::unique_ptr<DesktopSession> session_;
};

TEST_F(DesktopWindow, The3DPanesOpenAndTurnWhileTheButtonIsHeld) {
  Start();
  DesktopSession& s = *session_;
  const WindowShot before = OpenGraphWindow();
  ASSERT_TRUE(s.Running()) << s.Why() << s.ErrorOutput();
  for (const Pane& p : k3DPanes) EXPECT_TRUE(ShowsScene(s, before, p)) << p.name;
  // A drag down in the demonstration pane tilts its scene; the screen shows it turned
  // before the button goes up.
  s.MoveTo(166, 420);
  Sleep(50);
  s.Press();
  for (int i = 1; i <= 9; ++i) {
    s.MoveTo(166, 420 + 10 * i);
    Sleep(20);
  }
  const WindowShot held = s.WaitForShot(
      [&](const WindowShot& shot) { return PaneChanged(s, before, shot, kDemoPane); });
  EXPECT_TRUE(PaneChanged(s, before, held, kDemoPane)) << "the turn shows only on release";
  EXPECT_TRUE(ShowsScene(s, held, kDemoPane));
  // The other panes stay as they were (looked at inside their edges: the graph window is
  // staggered below the windows the program opens at start).
  const Pane surfaceInside{kSurfacePane.name, kSurfacePane.left + 32, kSurfacePane.top + 32,
                           kSurfacePane.right - 32, kSurfacePane.bottom - 32};
  EXPECT_FALSE(PaneChanged(s, before, held, surfaceInside));
  s.Release();
  Sleep(200);
  ExpectQuitsWhenClosed();
}

TEST_F(DesktopWindow, ARubberBandShowsWhileTheButtonIsHeldWithoutSpinningACore) {
  Start();
  DesktopSession& s = *session_;
  const WindowShot before = OpenGraphWindow();
  // The first 2D pane: a band from the top left of its plot.
  const Pane graph{"cartesian", 40, 80, 290, 330};
  s.MoveTo(60, 100);
  Sleep(50);
  s.Press();
  for (int i = 1; i <= 5; ++i) {
    s.MoveTo(60 + 20 * i, 100 + 20 * i);
    Sleep(20);
  }
  const WindowShot held = s.WaitForShot([&](const WindowShot& shot) {
    return ShotsDiffer(s, before, shot, graph.left, graph.top, graph.right, graph.bottom);
  });
  EXPECT_TRUE(ShotsDiffer(s, before, held, graph.left, graph.top, graph.right, graph.bottom))
      << "the band shows only on release";
  // Held still, the press loop waits for input or the next frame instead of polling: well
  // under a core's second in a second (a spinning loop takes all of it; a sanitizer build
  // spends more on each frame it shows).
  const double cpu0 = s.CpuSeconds();
  Sleep(1000);
  const double used = s.CpuSeconds() - cpu0;
  EXPECT_LT(used, 0.8) << "a held button keeps a core busy";
  s.Release();
  Sleep(200);
  ExpectQuitsWhenClosed();
}

// Held still, a press waits for the mouse instead of polling it; it still follows the mouse
// once it moves again: the 3D scene turns after a rest, and a band drawn, rested on and
// drawn further zooms the 2D pane to where it ended.
TEST_F(DesktopWindow, APressRestingThenMovingAgainStillTurnsAndZooms) {
  Start();
  DesktopSession& s = *session_;
  OpenGraphWindow();
  // The 3D scene: a rest shorter than the wait that makes a press a drag, then a drag down.
  s.MoveTo(166, 420);
  Sleep(200);
  const WindowShot before = s.Shot();  // the drawn pointer over the pane
  s.Press();
  Sleep(600);
  const WindowShot rested = s.Shot();
  EXPECT_FALSE(PaneChanged(s, before, rested, kDemoPane)) << "turned without a move";
  for (int i = 1; i <= 6; ++i) {
    s.MoveTo(166, 420 + 10 * i);
    Sleep(20);
  }
  const WindowShot turned = s.WaitForShot(
      [&](const WindowShot& shot) { return PaneChanged(s, rested, shot, kDemoPane); });
  EXPECT_TRUE(PaneChanged(s, rested, turned, kDemoPane)) << "the move after the rest was lost";
  s.Release();
  Sleep(300);
  // The 2D pane: a band, a rest of a second, the band drawn further, the release.
  const Pane graph{"cartesian", 40, 80, 290, 330};
  const WindowShot plain = s.Shot();
  s.MoveTo(80, 120);
  Sleep(50);
  s.Press();
  for (int i = 1; i <= 3; ++i) {
    s.MoveTo(80 + 10 * i, 120 + 10 * i);
    Sleep(20);
  }
  Sleep(1000);
  const WindowShot small = s.Shot();
  for (int i = 1; i <= 5; ++i) {
    s.MoveTo(110 + 20 * i, 150 + 20 * i);
    Sleep(20);
  }
  // The band's corner now lies where the rested band never reached.
  const WindowShot large = s.WaitForShot([&](const WindowShot& shot) {
    return ShotsDiffer(s, small, shot, 120, 160, 215, 255);
  });
  EXPECT_TRUE(ShotsDiffer(s, small, large, 120, 160, 215, 255)) << "the band did not grow";
  s.Release();
  const WindowShot zoomed = s.WaitForShot([&](const WindowShot& shot) {
    return ShotsDiffer(s, large, shot, graph.left, graph.top, graph.right, graph.bottom);
  });
  EXPECT_TRUE(ShotsDiffer(s, plain, zoomed, graph.left, graph.top, graph.right, graph.bottom))
      << "the pane did not zoom";
  ExpectQuitsWhenClosed();
}

TEST_F(DesktopWindow, AFlickSpinsAPaneAndAPauseBeforeTheReleaseDoesNot) {
  struct Case {
    const char* what;
    int pauseMs;  // between the last move and the release
    bool spins;
  } cases[] = {
      {"released at once after the last move", 0, true},
      {"released after resting a third of a second", 330, false},
  };
  Start();
  DesktopSession& s = *session_;
  OpenGraphWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.MoveTo(700, 500);
    Sleep(60);
    s.Press();
    for (int i = 1; i <= 4; ++i) {
      Sleep(30);
      s.MoveTo(700 + 12 * i, 500);
    }
    if (c.pauseMs) Sleep(c.pauseMs);
    s.Release();
    Sleep(300);
    const WindowShot a = s.Shot();
    Sleep(300);
    const WindowShot b = s.Shot();
    EXPECT_EQ(PaneChanged(s, a, b, kTorusPane), c.spins);
    if (c.spins) {
      // A click without moving stops the spin again.
      s.Press();
      Sleep(30);
      s.Release();
      Sleep(300);
    }
  }
  ExpectQuitsWhenClosed();
}

// A rectangle of screen points, [left, right) × [top, bottom).
struct Area {
  const char* name;
  int left, top, right, bottom;
  bool Holds(int h, int v) const { return h >= left && h < right && v >= top && v < bottom; }
};

// Screen points where two shots differ outside the given areas.
long DifferencesOutside(const DesktopSession& s, const WindowShot& a, const WindowShot& b,
                        const std::vector<Area>& areas) {
  long n = 0;
  for (int v = 0; v < DesktopSession::kScreenHeight; ++v)
    for (int h = 0; h < DesktopSession::kScreenWidth; ++h) {
      bool inside = false;
      for (const Area& r : areas) inside = inside || r.Holds(h, v);
      if (!inside && s.ScreenPixel(a, h, v) != s.ScreenPixel(b, h, v)) ++n;
    }
  return n;
}

// Left alone, the program wakes a few times a second and the screen changes where the
// idle work draws, and nowhere else: the front window's progress bar advances, and once the
// gallery is in front its bar and its chasing arrows move while the toolbar window's bar
// stands still. (The gallery's clock shows minutes and may turn over meanwhile.)
TEST_F(DesktopWindow, LeftAloneOnlyTheFrontBarAndTheTurningArrowsChange) {
  Start();
  DesktopSession& s = *session_;
  const Area toolbarBar{"the toolbar window's progress bar", 312, 328, 572, 342};
  const Area galleryBar{"the gallery's progress bar", 26, 196, 386, 210};
  const Area arrows{"the gallery's chasing arrows", 262, 112, 278, 128};
  const Area clock{"the gallery's clock", 510, 74, 620, 102};
  const struct {
    const char* name;
    bool galleryInFront;
    std::vector<Area> moving;
  } cases[] = {
      {"the toolbar window in front", false, {toolbarBar}},
      {"the gallery brought to the front", true, {galleryBar, arrows}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.galleryInFront) {
      s.MoveTo(150, 33);  // the gallery's title bar
      Sleep(80);
      s.Press();
      Sleep(80);
      s.Release();
    }
    Sleep(700);
    const WindowShot first = s.Shot();
    Sleep(700);
    const WindowShot later = s.Shot();
    ASSERT_TRUE(first.Valid() && later.Valid());
    for (const Area& r : c.moving)
      EXPECT_TRUE(ShotsDiffer(s, first, later, r.left, r.top, r.right, r.bottom)) << r.name;
    std::vector<Area> changing = c.moving;
    changing.push_back(clock);
    EXPECT_EQ(DifferencesOutside(s, first, later, changing), 0);
  }
  ExpectQuitsWhenClosed();
}

TEST_F(DesktopWindow, TheWindowCarriesTheProgramsName) {
  Start();
  EXPECT_EQ(session_->Title(), "ZidarereriRize");
  ExpectQuitsWhenClosed();
}

TEST_F(DesktopWindow, AResizedWindowShowsTheScreenLetterboxedAndClicksLandWhereTheyShow) {
  Start();
  DesktopSession& s = *session_;
  // Half the width and more than half the height: bars above and below.
  s.Resize(640, 480);
  WindowShot shot = s.WaitForShot([](const WindowShot& w) { return w.width == 640; });
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 480);
  shot = OpenGraphWindow();
  ASSERT_TRUE(ShowsAll3DPanes(s, shot));
  for (int x : {0, 320, 639}) {
    EXPECT_EQ(shot.At(x, 5), 0u) << "bar above at " << x;
    EXPECT_EQ(shot.At(x, 474), 0u) << "bar below at " << x;
  }
  EXPECT_NE(shot.At(320, 60), 0u);  // the screen itself
  // The graph window's close box, clicked where it shows, closes it: the desktop shows
  // where the 3D panes were.
  const std::uint32_t desktop = s.ScreenPixel(shot, 1160, 780);  // clear of the pointer
  s.MoveTo(22, 40);
  Sleep(80);
  s.Press();
  Sleep(80);
  s.Release();
  shot = s.WaitForShot([&](const WindowShot& w) {
    return s.ScreenPixel(w, 466, 500) == desktop && s.ScreenPixel(w, 166, 500) == desktop;
  });
  EXPECT_EQ(s.ScreenPixel(shot, 466, 500), desktop);
  EXPECT_EQ(s.ScreenPixel(shot, 166, 500), desktop);
  ExpectQuitsWhenClosed();
}

TEST_F(DesktopWindow, TheDrawnPointerHidesWhenThePointerLeavesTheWindow) {
  Start();
  DesktopSession& s = *session_;
  auto pointerShows = [&](const WindowShot& shot) {
    const std::uint32_t desktop = s.ScreenPixel(shot, 900, 700);
    for (int v = 700; v < 712; ++v)
      for (int h = 640; h < 648; ++h)
        if (s.ScreenPixel(shot, h, v) != desktop) return true;
    return false;
  };
  s.MoveTo(630, 690);
  Sleep(30);
  s.MoveTo(640, 700);
  WindowShot shot = s.WaitForShot(pointerShows);
  ASSERT_TRUE(pointerShows(shot)) << "no pointer drawn under the mouse";
  // Straight out through the bottom of the window: the last position seen inside is
  // where the pointer was.
  int w = 0, h = 0;
  s.WindowSize(&w, &h);
  int rx = 0, ry = 0;
  Window child = 0;
  XTranslateCoordinates(s.XDisplay(), s.XWindow(), DefaultRootWindow(s.XDisplay()), 0, h + 40,
                        &rx, &ry, &child);
  s.MoveToRoot(rx + 640, ry);
  shot = s.WaitForShot([&](const WindowShot& w) { return !pointerShows(w); });
  EXPECT_FALSE(pointerShows(shot)) << "the drawn pointer stays at the window's edge";
  ExpectQuitsWhenClosed();
}

// A 2D graph dragged out of the window and dropped on the bare desktop: the next click, on
// the File menu's title, opens the menu (it used to land where the pointer had left the
// window, and only the click after it worked).
TEST_F(DesktopWindow, TheFirstClickAfterADragOutOfTheWindowOpensTheMenu) {
  Start();
  DesktopSession& s = *session_;
  OpenGraphWindow();
  ASSERT_TRUE(s.Running()) << s.ErrorOutput();
  // Press in the first 2D pane off its axes and hold still past the drag-out delay.
  s.MoveTo(100, 280);
  Sleep(100);
  s.Press();
  Sleep(1800);
  // Out through the bottom of the window and on over the desktop, released there.
  int w = 0, h = 0;
  s.WindowSize(&w, &h);
  int rx = 0, ry = 0;
  Window child = 0;
  XTranslateCoordinates(s.XDisplay(), s.XWindow(), DefaultRootWindow(s.XDisplay()), 100, h - 20,
                        &rx, &ry, &child);
  for (int i = 1; i <= 8; ++i) {
    s.MoveToRoot(rx, ry + i * 20);
    Sleep(60);
  }
  Sleep(300);
  s.Release();
  Sleep(800);
  // The menu's place below its title, where the pointer is not drawn.
  constexpr int kMenuLeft = 150, kMenuTop = 30, kMenuRight = 300, kMenuBottom = 190;
  const WindowShot before = s.Shot();
  s.MoveTo(143, 10);
  Sleep(100);
  s.Press();
  Sleep(80);
  s.Release();
  const WindowShot open = s.WaitForShot([&](const WindowShot& shot) {
    return ShotsDiffer(s, before, shot, kMenuLeft, kMenuTop, kMenuRight, kMenuBottom);
  }, 5.0);
  EXPECT_TRUE(ShotsDiffer(s, before, open, kMenuLeft, kMenuTop, kMenuRight, kMenuBottom))
      << "the File menu did not open";
  s.Key("Escape");
  Sleep(200);
  ExpectQuitsWhenClosed();
}

TEST_F(DesktopWindow, TheCloseButtonQuitsEvenWhileAPressIsTracked) {
  struct Case {
    const char* what;
    int h, v;
  } cases[] = {
      {"a 3D pane", 700, 500},
      {"a 2D pane", 160, 200},
      {"the File menu", 143, 10},
      {"the window's title bar", 600, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    DesktopSession& s = *session_;
    OpenGraphWindow();
    s.MoveTo(c.h, c.v);
    Sleep(80);
    s.Press();
    s.MoveTo(c.h + 5, c.v + 5);
    Sleep(300);
    s.Close();
    EXPECT_EQ(s.WaitExit(), 0) << s.Why() << s.ErrorOutput();
    s.Release();
    session_.reset();
  }
}

// ---- Without a display ---------------------------------------------------------------------

struct Outcome {
  int status = -1;
  std::string err;
};

Outcome RunWithEnvironment(const std::vector<std::string>& drop,
                           const std::vector<std::string>& add, const fs::path& dir) {
  const fs::path errFile = dir / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    bool dropped = false;
    for (const std::string& d : drop) dropped |= entry.rfind(d + "=", 0) == 0;
    if (!dropped) env.push_back(entry);
  }
  for (const std::string& a : add) env.push_back(a);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = Z_PROGRAM_PATH;
  char* argv[] = {program.data(), nullptr};
  pid_t pid = -1;
  Outcome o;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data()) == 0) {
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 300 && !ended; ++i) {
      ended = waitpid(pid, &status, WNOHANG) == pid;
      if (!ended) Sleep(100);
    }
    if (!ended) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    } else if (WIFEXITED(status)) {
      o.status = WEXITSTATUS(status);
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream in(errFile);
  std::stringstream s;
  s << in.rdbuf();
  o.err = s.str();
  return o;
}

TEST(DesktopWithoutDisplay, SaysSoAndEnds) {
  struct Case {
    const char* what;
    std::vector<std::string> drop, add;
  } cases[] = {
      {"no DISPLAY", {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, {}},
      {"only SDL's offscreen driver", {"SDL_VIDEODRIVER"}, {"SDL_VIDEODRIVER=offscreen"}},
      {"only SDL's dummy driver", {"SDL_VIDEODRIVER"}, {"SDL_VIDEODRIVER=dummy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const Outcome o = RunWithEnvironment(c.drop, c.add, dir.path());
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_NE(o.err.find("--headless"), std::string::npos) << o.err;
  }
}

}  // namespace
