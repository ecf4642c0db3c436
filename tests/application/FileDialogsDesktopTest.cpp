// The open window used with the mouse in the program's real SDL window under an X server:
// the toolbar window's "Ouvrir" button opens it over the desktop, its Cancel button and the
// Escape key put it away, and it comes back as it was.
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

}  // namespace
