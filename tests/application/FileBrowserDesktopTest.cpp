// The open window's name field and file browser used in the program's real SDL window
// under an X server: typing a name makes the Open button usable and deleting it makes it
// unusable again; a click on a folder of the browser selects it and lists it in the next
// column.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "tests/application/DesktopSession.h"

namespace {

namespace fs = std::filesystem;
using desktop_test::DesktopSession;
using desktop_test::ShotsDiffer;
using desktop_test::WindowShot;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Screen points: the toolbar window's "Ouvrir" button, and in the open window (content at
// 120, 80) the name field, the Open button and the browser's second and third columns.
constexpr int kToolbarOpenH = 710, kToolbarOpenV = 144;
constexpr int kContentLeft = 120, kContentTop = 80;
constexpr int kFieldH = kContentLeft + 120, kFieldV = kContentTop + 363;
constexpr int kOpenLeft = kContentLeft + 600, kOpenTop = kContentTop + 388;
constexpr int kOpenRight = kOpenLeft + 90, kOpenBottom = kOpenTop + 20;
constexpr int kBrowserLeft = kContentLeft + 190, kBrowserTop = kContentTop + 42;
// The first row of the second column (the shown folder's first item).
constexpr int kRowH = kBrowserLeft + 200, kRowV = kBrowserTop + 9;
constexpr int kColumnsLeft = kBrowserLeft + 172, kColumnsRight = kBrowserLeft + 496;
constexpr int kColumnsTop = kBrowserTop + 2, kColumnsBottom = kBrowserTop + 280;

class FileBrowserDesktop : public desktop_test::DesktopProgramTest {
 protected:
  // The shot once the rectangle differs from `before` (or, with `same`, matches it).
  WindowShot WaitFor(const WindowShot& before, bool same, int h1, int v1, int h2, int v2) {
    DesktopSession& s = *session_;
    return s.WaitForShot([&](const WindowShot& shot) {
      return ShotsDiffer(s, before, shot, h1, v1, h2, v2) != same;
    });
  }

};

TEST_F(FileBrowserDesktop, TypingANameAndClickingAFolder) {
  DesktopSession& s = *session_;
  s.MoveTo(1200, 780);
  Sleep(300);
  const WindowShot desktop = s.WaitForShot([](const WindowShot&) { return true; });
  ASSERT_TRUE(desktop.Valid());
  ClickAt(kToolbarOpenH, kToolbarOpenV);
  s.MoveTo(1200, 780);
  const WindowShot open = WaitFor(desktop, false, kContentLeft, kContentTop + 40,
                                  kContentLeft + 690, kContentTop + 410);
  ASSERT_TRUE(ShotsDiffer(s, desktop, open, kContentLeft, kContentTop + 40, kContentLeft + 690,
                          kContentTop + 410))
      << s.ErrorOutput();

  // The name field takes the keys; the Open button follows what it holds.
  ClickAt(kFieldH, kFieldV);
  s.MoveTo(1200, 780);
  Sleep(300);
  const WindowShot empty = s.WaitForShot([](const WindowShot&) { return true; });
  s.Key("a");
  const WindowShot typed = WaitFor(empty, false, kOpenLeft, kOpenTop, kOpenRight, kOpenBottom);
  EXPECT_TRUE(ShotsDiffer(s, empty, typed, kOpenLeft, kOpenTop, kOpenRight, kOpenBottom))
      << "the Open button did not change when a name was typed";
  s.Key("BackSpace");
  const WindowShot cleared = WaitFor(empty, true, kOpenLeft, kOpenTop, kOpenRight, kOpenBottom);
  EXPECT_FALSE(ShotsDiffer(s, empty, cleared, kOpenLeft, kOpenTop, kOpenRight, kOpenBottom))
      << "the Open button did not come back when the name was deleted";

  // A click on the first item of the shown folder selects it in the browser.
  ClickAt(kRowH, kRowV);
  s.MoveTo(1200, 780);
  const WindowShot clicked =
      WaitFor(cleared, false, kColumnsLeft, kColumnsTop, kColumnsRight, kColumnsBottom);
  EXPECT_TRUE(
      ShotsDiffer(s, cleared, clicked, kColumnsLeft, kColumnsTop, kColumnsRight, kColumnsBottom))
      << "the browser did not answer the click";

  ASSERT_TRUE(s.Running()) << s.ErrorOutput();
  s.Close();
  EXPECT_EQ(s.WaitExit(), 0) << s.ErrorOutput();
}

}  // namespace
