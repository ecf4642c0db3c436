// The open window used with the mouse in the program's real SDL window under an X server:
// the toolbar window's "Ouvrir" button opens it over the desktop, its Cancel button and the
// Escape key put it away, and it comes back as it was; over a home of the test's own, a file
// selected in the browser opens with a click on the window's own "Ouvrir", and an ancestor
// chosen in the path popup moves the browser there.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/URecentItems.h"
#include "tests/application/DesktopSession.h"
#include "tests/application/TestEnv.h"
#include "toolbox/files/FileCatalog.h"
#include "toolbox/files/Preferences.h"

namespace {

namespace fs = std::filesystem;
using desktop_test::ColourCount;
using desktop_test::DesktopSession;
using desktop_test::WindowShot;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Where the program puts things, in screen points: the toolbar window's "Ouvrir" button, and
// the open window's content with its Cancel button.
constexpr int kOpenButtonH = 710, kOpenButtonV = 144;
constexpr int kChooseLeft = 120, kChooseTop = 80, kChooseRight = 820, kChooseBottom = 500;
constexpr int kCancelH = kChooseLeft + 549, kCancelV = kChooseTop + 398;
// Points of the open window's file browser that stay white while it shows (an empty
// column), over the toolbar window's grey texture when it does not. The windows below have
// blinking carets and moving controls elsewhere, so only these points are compared.
constexpr int kBrowserPoints[][2] = {{730, 200}, {760, 300}, {700, 380}};

// The open window's places list (the volume, then the favourite "Projet"), the rows of the
// browser's second column, its path popup and its own "Ouvrir" (pane 12), with a point of
// that button's face clear of its title, in its lower half: the upper half's highlight of
// the pulsing default button is too pale a blue at some moments of its pulse.
constexpr int kPlaceH = 180, kFavouriteV = 178;
constexpr int kRowH = 527, kRow1V = 131, kRowHeight = 18;
constexpr int kPathH = 470, kPathV = 100, kPathItem = 19;
constexpr int kOpenFileH = 764, kOpenFileV = 477, kOpenFaceH = 730, kOpenFaceV = 478;
constexpr int kBrowserLeft = 312, kBrowserTop = 124, kBrowserRight = 808, kBrowserBottom = 405;
// A point of the browser's first column below its one row: white while the window shows,
// whatever the other columns show (a file's preview covers the points above).
constexpr int kFirstColumnH = 400, kFirstColumnV = 300;

using test_env::StEnv;

// Runs the program over a home of the test's own, home/Projet/{autre.txt, note.txt, Sous/},
// Projet the sidebar's one bookmark, with the program's preferences in the test's
// configuration folder.
class FileDialogsDesktop : public desktop_test::DesktopProgramTest {
 protected:
  bool ShowsOpenWindow(const WindowShot& shot) {
    for (const auto& p : kBrowserPoints)
      if ((session_->ScreenPixel(shot, p[0], p[1]) & 0xFFFFFF) != 0xFFFFFF) return false;
    return true;
  }
  WindowShot WaitForOpenWindow(bool shown) {
    return session_->WaitForShot(
        [&](const WindowShot& shot) { return ShowsOpenWindow(shot) == shown; });
  }

  void PrepareFolder() override {
    home_ = dir_ / "home";
    fs::create_directories(home_ / "Projet" / "Sous");
    std::ofstream(home_ / "Projet" / "autre.txt") << "a";
    std::ofstream(home_ / "Projet" / "note.txt") << "n";
    fs::create_directories(dir_ / "config" / "gtk-3.0");
    std::ofstream(dir_ / "config" / "gtk-3.0" / "bookmarks")
        << "file://" << (home_ / "Projet").string() << "\n";
    env_.push_back(std::make_unique<StEnv>("HOME", home_.string()));
    env_.push_back(std::make_unique<StEnv>("XDG_CONFIG_HOME", (dir_ / "config").string()));
    env_.push_back(std::make_unique<StEnv>("XDG_DATA_HOME", (home_ / ".local/share").string()));
    toolbox::files::ResetPreferences();
  }
  void TearDown() override {
    DesktopProgramTest::TearDown();
    toolbox::files::ResetPreferences();
    env_.clear();
  }
  // The recent files the program stored, as paths under the home.
  std::vector<std::string> StoredFiles() {
    toolbox::files::ResetPreferences();
    std::vector<std::string> out;
    for (const FSSpec& spec : framework::RecentFiles()) {
      std::string path;
      toolbox::files::PathOfSpec(spec, path);
      out.push_back(fs::path(path).lexically_relative(home_).string());
    }
    return out;
  }
  // Clicks and waits until the browser shows something else than in `before`.
  WindowShot ClickAndWaitForBrowser(int h, int v, const WindowShot& before) {
    ClickAt(h, v);
    session_->MoveTo(1200, 780);
    return session_->WaitForShot([&](const WindowShot& shot) {
      return desktop_test::ShotsDiffer(*session_, before, shot, kBrowserLeft, kBrowserTop,
                                       kBrowserRight, kBrowserBottom);
    });
  }
  WindowShot WaitUntilGone() {
    return session_->WaitForShot([&](const WindowShot& shot) {
      return (session_->ScreenPixel(shot, kFirstColumnH, kFirstColumnV) & 0xFFFFFF) != 0xFFFFFF;
    });
  }
  bool Gone(const WindowShot& shot) {
    return (session_->ScreenPixel(shot, kFirstColumnH, kFirstColumnV) & 0xFFFFFF) != 0xFFFFFF;
  }
  bool OpenUsable(const WindowShot& shot) {
    const std::uint32_t p = session_->ScreenPixel(shot, kOpenFaceH, kOpenFaceV);
    return int(p & 0xFF) - int((p >> 16) & 0xFF) > 40;  // the blue of the default button
  }
  // Opens the window and shows the favourite "Projet" in it.
  WindowShot OpenAtProjet() {
    DesktopSession& s = *session_;
    s.MoveTo(1200, 780);
    Sleep(300);
    ClickAt(kOpenButtonH, kOpenButtonV);
    s.MoveTo(1200, 780);
    const WindowShot open = WaitForOpenWindow(true);
    EXPECT_TRUE(ShowsOpenWindow(open)) << s.ErrorOutput();
    // The window may show before its content is drawn: click the favourite once its row
    // shows its name.
    s.WaitForShot([&](const WindowShot& shot) {
      return ColourCount(s, shot, kPlaceH - 10, kFavouriteV - 6, kPlaceH + 60, kFavouriteV + 6,
                         2) >= 2;
    });
    ClickAt(kPlaceH, kFavouriteV);
    s.MoveTo(1200, 780);
    // The window may show before its browser is drawn: Projet is there once its three items
    // (Sous, autre.txt, note.txt) show in the second column.
    return s.WaitForShot([&](const WindowShot& shot) {
      for (int row = 0; row < 3; ++row)
        if (ColourCount(s, shot, kRowH, kRow1V + row * kRowHeight - 6, kRowH + 60,
                        kRow1V + row * kRowHeight + 6, 2) < 2)
          return false;
      return ColourCount(s, shot, kRowH, kRow1V + 3 * kRowHeight - 6, kRowH + 60,
                         kRow1V + 3 * kRowHeight + 6, 2) == 1;
    });
  }

  fs::path home_;
  std::vector<std::unique_ptr<StEnv>> env_;
};

TEST_F(FileDialogsDesktop, TheOpenWindowOpensFromTheToolbarAndGoesWithCancelAndEscape) {
  DesktopSession& s = *session_;
  s.MoveTo(1200, 780);
  Sleep(300);
  ASSERT_FALSE(ShowsOpenWindow(WaitForOpenWindow(false)));

  ClickAt(kOpenButtonH, kOpenButtonV);
  s.MoveTo(1200, 780);
  const WindowShot open = WaitForOpenWindow(true);
  ASSERT_TRUE(ShowsOpenWindow(open)) << s.ErrorOutput();
  // The window shows its panes: more than a plain ground.
  EXPECT_GE(ColourCount(s, open, kChooseLeft, kChooseTop, kChooseRight, kChooseBottom, 4), 3);

  ClickAt(kCancelH, kCancelV);
  s.MoveTo(1200, 780);
  EXPECT_FALSE(ShowsOpenWindow(WaitForOpenWindow(false)));

  // Again, and away with the Escape key this time.
  ClickAt(kOpenButtonH, kOpenButtonV);
  s.MoveTo(1200, 780);
  EXPECT_TRUE(ShowsOpenWindow(WaitForOpenWindow(true)));
  s.Key("Escape");
  EXPECT_FALSE(ShowsOpenWindow(WaitForOpenWindow(false)));

  ASSERT_TRUE(s.Running()) << s.ErrorOutput();
  s.Close();
  EXPECT_EQ(s.WaitExit(), 0) << s.ErrorOutput();
}

TEST_F(FileDialogsDesktop, AClickOnOuvrirOpensTheSelectedFile) {
  DesktopSession& s = *session_;
  const WindowShot projet = OpenAtProjet();
  EXPECT_FALSE(OpenUsable(projet)) << "nothing is selected yet";
  ClickAt(kRowH, kRow1V + 2 * kRowHeight);  // note.txt
  s.MoveTo(1200, 780);
  const WindowShot selected = s.WaitForShot([&](const WindowShot& w) { return OpenUsable(w); });
  ASSERT_TRUE(OpenUsable(selected)) << "Ouvrir stays disabled with a file selected";

  ClickAt(kOpenFileH, kOpenFileV);
  s.MoveTo(1200, 780);
  EXPECT_FALSE(Gone(selected));
  EXPECT_TRUE(Gone(WaitUntilGone())) << "the window stayed";
  EXPECT_EQ(StoredFiles(), std::vector<std::string>{"Projet/note.txt"});

  ASSERT_TRUE(s.Running()) << s.ErrorOutput();
  s.Close();
  EXPECT_EQ(s.WaitExit(), 0) << s.ErrorOutput();
}

TEST_F(FileDialogsDesktop, AnAncestorChosenInThePathPopupMovesTheBrowserThere) {
  DesktopSession& s = *session_;
  const WindowShot projet = OpenAtProjet();
  const WindowShot sous = ClickAndWaitForBrowser(kRowH, kRow1V, projet);  // Sous
  ASSERT_TRUE(desktop_test::ShotsDiffer(s, projet, sous, kBrowserLeft, kBrowserTop, kBrowserRight,
                                        kBrowserBottom));
  // The popup lists Sous, then Projet: choosing Projet shows it.
  s.MoveTo(kPathH, kPathV);
  Sleep(150);
  s.Press();
  Sleep(300);
  s.MoveTo(kPathH, kPathV + kPathItem);
  Sleep(300);
  s.Release();
  Sleep(150);
  s.MoveTo(1200, 780);
  const WindowShot moved = s.WaitForShot([&](const WindowShot& shot) {
    return desktop_test::ShotsDiffer(s, sous, shot, kBrowserLeft, kBrowserTop, kBrowserRight,
                                     kBrowserBottom);
  });
  EXPECT_TRUE(desktop_test::ShotsDiffer(s, sous, moved, kBrowserLeft, kBrowserTop, kBrowserRight,
                                        kBrowserBottom))
      << "the browser stayed";
  // What it shows is Projet: its note.txt is where it was, and opens.
  ClickAt(kRowH, kRow1V + 2 * kRowHeight);
  s.MoveTo(1200, 780);
  s.WaitForShot([&](const WindowShot& w) { return OpenUsable(w); });
  ClickAt(kOpenFileH, kOpenFileV);
  s.MoveTo(1200, 780);
  EXPECT_TRUE(Gone(WaitUntilGone())) << "the window stayed";
  EXPECT_EQ(StoredFiles(), std::vector<std::string>{"Projet/note.txt"});

  ASSERT_TRUE(s.Running()) << s.ErrorOutput();
  s.Close();
  EXPECT_EQ(s.WaitExit(), 0) << s.ErrorOutput();
}

}  // namespace
