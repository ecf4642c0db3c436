// The open window's places list used with the mouse in the program's real SDL window under an
// X server: a click on a favourite row shades the row and shows its folder in the browser; a
// click on another row moves the shading there, and leaves nothing of the browser's earlier
// listing outside the browser; shown again after the sidebar bookmarks changed, the list
// shows exactly the new rows.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/application/DesktopSession.h"
#include "tests/application/TestEnv.h"

namespace {

namespace fs = std::filesystem;
using desktop_test::DesktopSession;
using desktop_test::ShotsDiffer;
using desktop_test::WindowShot;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Screen points: the toolbar window's "Ouvrir" button; the open window's places list (view
// 44 at (10, 42) of the window's content, rows 38 high) and its browser.
constexpr int kOpenButtonH = 710, kOpenButtonV = 144;
constexpr int kListLeft = 130, kListTop = 122, kListWidth = 170, kRowHeight = 38;
constexpr int kBrowserLeft = 312, kBrowserTop = 124, kBrowserRight = 808, kBrowserBottom = 405;

int RowMiddle(int row) { return kListTop + (row - 1) * kRowHeight + kRowHeight / 2; }

using test_env::StEnv;

class PlacesListDesktop : public desktop_test::DesktopProgramTest {
 protected:
  void PrepareFolder() override {
    // A home of the test's own, whose sidebar bookmarks are two folders.
    const fs::path home = dir_ / "home";
    fs::create_directories(home / "Projets" / "Alpha");
    fs::create_directories(home / "Documents" / "Beta");
    fs::create_directories(home / ".config" / "gtk-3.0");
    std::ofstream(home / ".config" / "gtk-3.0" / "bookmarks")
        << "file://" << (home / "Projets").string() << "\n"
        << "file://" << (home / "Documents").string() << "\n";
    home_ = std::make_unique<StEnv>("HOME", home.string());
    config_ = std::make_unique<StEnv>("XDG_CONFIG_HOME", (home / ".config").string());
    data_ = std::make_unique<StEnv>("XDG_DATA_HOME", (home / ".local" / "share").string());
  }
  void TearDown() override {
    DesktopProgramTest::TearDown();
    data_.reset();
    config_.reset();
    home_.reset();
  }
  // Whether a row shows the selection band: its right part, clear of icon and name, is not
  // white.
  bool RowShaded(const WindowShot& shot, int row) const {
    const std::uint32_t p = session_->ScreenPixel(shot, kListLeft + kListWidth - 8, RowMiddle(row));
    return (p & 0xFFFFFF) != 0xFFFFFF;
  }

  // Whether the open window's places list shows its first `rows` rows, none shaded: each
  // shows an icon and a name on white. A window just shown, its content not drawn yet, is
  // white from side to side.
  bool ListShows(const WindowShot& shot, int rows) const {
    for (int row = 1; row <= rows; ++row)
      if (RowShaded(shot, row) || ColourCount(*session_, shot, kListLeft, RowMiddle(row) - 12,
                                              kListLeft + kListWidth, RowMiddle(row) + 12,
                                              2) < 3)
        return false;
    return true;
  }
  // The screen once the program is up: the toolbar window's "Ouvrir" button shows its face
  // and title, and what lies under the list's rows 2 and 3 (clear of the moving progress bar)
  // is the same in two shots in a row. A slow start shows the window black for a while, then
  // its windows one after the other.
  WindowShot WaitForDesktop() {
    DesktopSession& s = *session_;
    WindowShot previous;
    return s.WaitForShot([&](const WindowShot& shot) {
      const bool steady =
          previous.Valid() && !ShotsDiffer(s, previous, shot, kListLeft, kListTop + kRowHeight,
                                           kListLeft + kListWidth, kListTop + 3 * kRowHeight);
      previous = shot;
      return steady && ColourCount(s, shot, kOpenButtonH - 25, kOpenButtonV - 8,
                                   kOpenButtonH + 25, kOpenButtonV + 8, 2) >= 3;
    });
  }
  // Clicks "Ouvrir" and waits until the open window shows the first `rows` rows of its list
  // over what `desktop` showed there.
  WindowShot OpenAndWaitForList(const WindowShot& desktop, int rows) {
    DesktopSession& s = *session_;
    ClickAt(kOpenButtonH, kOpenButtonV);
    s.MoveTo(1200, 780);
    return s.WaitForShot([&](const WindowShot& shot) {
      return ShotsDiffer(s, desktop, shot, kListLeft, kListTop + kRowHeight,
                         kListLeft + kListWidth, kListTop + 3 * kRowHeight) &&
             ListShows(shot, rows);
    });
  }

  // Whether the rectangle shows the same pixels as the same size of rectangle `dv` lower in
  // the other shot.
  bool SameAs(const WindowShot& a, const WindowShot& b, int h1, int v1, int h2, int v2,
              int dv) const {
    for (int v = v1; v < v2; ++v)
      for (int h = h1; h < h2; ++h)
        if (session_->ScreenPixel(a, h, v) != session_->ScreenPixel(b, h, v + dv)) return false;
    return true;
  }
  void WriteBookmarks(const std::vector<std::string>& folders) {
    const fs::path home = dir_ / "home";
    std::ofstream out(home / ".config" / "gtk-3.0" / "bookmarks");
    for (const std::string& f : folders) out << "file://" << (home / f).string() << "\n";
  }

  std::unique_ptr<StEnv> home_, config_, data_;
};

// Screen points of the open window: its Cancel button, the first row of the browser's second
// column, and the band between the browser and the buttons, right of the name field.
constexpr int kCancelH = 668, kCancelV = 477;
constexpr int kSecondColumnRowH = 520, kSecondColumnRowV = 131;
constexpr int kBelowLeft = 410, kBelowTop = kBrowserBottom + 17, kBelowRight = 820,
              kBelowBottom = kBrowserBottom + 57;

TEST_F(PlacesListDesktop, ClickingARowShadesItAndShowsItsFolder) {
  DesktopSession& s = *session_;
  s.MoveTo(1200, 780);
  const WindowShot desktop = WaitForDesktop();
  ASSERT_TRUE(desktop.Valid());

  const WindowShot open = OpenAndWaitForList(desktop, 3);
  ASSERT_TRUE(ShotsDiffer(s, desktop, open, kListLeft, kListTop, kListLeft + kListWidth,
                          kListTop + 3 * kRowHeight))
      << s.ErrorOutput();
  EXPECT_FALSE(RowShaded(open, 2));
  EXPECT_FALSE(RowShaded(open, 3));

  // Row 2: the first favourite, "Projets".
  ClickAt(kListLeft + 60, RowMiddle(2));
  s.MoveTo(1200, 780);
  const WindowShot projets = s.WaitForShot([&](const WindowShot& shot) {
    return RowShaded(shot, 2) &&
           ShotsDiffer(s, open, shot, kBrowserLeft, kBrowserTop, kBrowserRight, kBrowserBottom);
  });
  EXPECT_TRUE(RowShaded(projets, 2)) << s.ErrorOutput();
  EXPECT_TRUE(ShotsDiffer(s, open, projets, kBrowserLeft, kBrowserTop, kBrowserRight,
                          kBrowserBottom));

  // Row 3, "Documents": the shading moves, the browser changes again.
  ClickAt(kListLeft + 60, RowMiddle(3));
  s.MoveTo(1200, 780);
  const WindowShot documents = s.WaitForShot([&](const WindowShot& shot) {
    return RowShaded(shot, 3) && !RowShaded(shot, 2);
  });
  EXPECT_TRUE(RowShaded(documents, 3));
  EXPECT_FALSE(RowShaded(documents, 2));
  EXPECT_TRUE(ShotsDiffer(s, projets, documents, kBrowserLeft, kBrowserTop, kBrowserRight,
                          kBrowserBottom));

  ASSERT_TRUE(s.Running()) << s.ErrorOutput();
  s.Close();
  EXPECT_EQ(s.WaitExit(), 0) << s.ErrorOutput();
}

}  // namespace

namespace {

TEST_F(PlacesListDesktop, APlaceClickedAfterAFolderLeavesNothingBelowTheBrowser) {
  DesktopSession& s = *session_;
  s.MoveTo(1200, 780);
  const WindowShot desktop = WaitForDesktop();
  const WindowShot open = OpenAndWaitForList(desktop, 3);
  ASSERT_TRUE(ShotsDiffer(s, desktop, open, kListLeft, kListTop, kListLeft + kListWidth,
                          kListTop + 3 * kRowHeight))
      << s.ErrorOutput();

  // "Projets", its folder "Alpha" in the browser (the browser takes the keys), then
  // "Documents": the list takes the keys back while the browser lists another folder.
  ClickAt(kListLeft + 60, RowMiddle(2));
  s.MoveTo(1200, 780);
  s.WaitForShot([&](const WindowShot& shot) { return RowShaded(shot, 2); });
  const WindowShot projets = s.Shot();
  ClickAt(kSecondColumnRowH, kSecondColumnRowV);
  s.MoveTo(1200, 780);
  const WindowShot alpha = s.WaitForShot([&](const WindowShot& shot) {
    return ShotsDiffer(s, projets, shot, kBrowserLeft, kBrowserTop, kBrowserRight,
                       kBrowserBottom);
  });
  ClickAt(kListLeft + 60, RowMiddle(3));
  s.MoveTo(1200, 780);
  const WindowShot documents = s.WaitForShot([&](const WindowShot& shot) {
    return RowShaded(shot, 3) &&
           ShotsDiffer(s, alpha, shot, kBrowserLeft, kBrowserTop, kBrowserRight, kBrowserBottom);
  });
  ASSERT_TRUE(RowShaded(documents, 3)) << s.ErrorOutput();
  Sleep(300);
  const WindowShot settled = s.Shot();
  EXPECT_FALSE(ShotsDiffer(s, open, settled, kBelowLeft, kBelowTop, kBelowRight, kBelowBottom))
      << "the browser drew below its frame";

  ASSERT_TRUE(s.Running()) << s.ErrorOutput();
  s.Close();
  EXPECT_EQ(s.WaitExit(), 0) << s.ErrorOutput();
}

TEST_F(PlacesListDesktop, ShownAgainAfterTheBookmarksChangedTheListShowsTheNewRows) {
  DesktopSession& s = *session_;
  s.MoveTo(1200, 780);
  const WindowShot desktop = WaitForDesktop();
  const WindowShot first = OpenAndWaitForList(desktop, 3);
  // Rows: the volume, "Projets", "Documents". "Documents" is chosen, then the window closed.
  ClickAt(kListLeft + 60, RowMiddle(3));
  s.MoveTo(1200, 780);
  s.WaitForShot([&](const WindowShot& shot) { return RowShaded(shot, 3); });
  ClickAt(kCancelH, kCancelV);
  s.MoveTo(1200, 780);
  // The window is gone once rows 2 and 3 show the desktop again; row 1 lies over the toolbar
  // window's progress bar, which the idle program moves on.
  s.WaitForShot([&](const WindowShot& shot) {
    return !ShotsDiffer(s, desktop, shot, kListLeft, kListTop + kRowHeight,
                        kListLeft + kListWidth, kListTop + 3 * kRowHeight);
  });

  // The sidebar now holds "Documents" alone.
  WriteBookmarks({"Documents"});
  ClickAt(kOpenButtonH, kOpenButtonV);
  s.MoveTo(1200, 780);
  const WindowShot again = s.WaitForShot([&](const WindowShot& shot) {
    return SameAs(shot, first, kListLeft, RowMiddle(2) - 12, kListLeft + kListWidth,
                  RowMiddle(2) + 16, kRowHeight);
  });
  ASSERT_TRUE(s.Running()) << s.ErrorOutput();
  // Row 2 is "Documents" as it first showed in row 3 (below the separation line along the
  // row's top), nothing is left of the third row, and no row is shaded.
  EXPECT_TRUE(SameAs(again, first, kListLeft, RowMiddle(2) - 16, kListLeft + kListWidth,
                     RowMiddle(2) + 19, kRowHeight))
      << "the second row does not show Documents alone";
  EXPECT_EQ(ColourCount(s, again, kListLeft, RowMiddle(3) - 19, kListLeft + kListWidth,
                        RowMiddle(3) + 19, 1),
            1)
      << "the third row is still drawn";
  EXPECT_FALSE(RowShaded(again, 1));
  EXPECT_FALSE(RowShaded(again, 2));

  s.Close();
  EXPECT_EQ(s.WaitExit(), 0) << s.ErrorOutput();
}

}  // namespace
