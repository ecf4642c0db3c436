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
using desktop_test::ShotsDiffer;
using desktop_test::WindowShot;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Where the program puts things, in screen points: the toolbar window's "Ouvrir" button, and
// the open window's content with its Cancel button.
constexpr int kOpenButtonH = 710, kOpenButtonV = 144;
constexpr int kChooseLeft = 120, kChooseTop = 80, kChooseRight = 820, kChooseBottom = 500;
constexpr int kCancelH = kChooseLeft + 549, kCancelV = kChooseTop + 398;
// A stretch of the open window's content, clear of the pointer's rest places.
constexpr int kProbeLeft = 140, kProbeTop = 130, kProbeRight = 800, kProbeBottom = 420;

class FileDialogsDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "zdlgXXXXXX").string();
    dir_ = mkdtemp(templ.data());
    session_ = std::make_unique<DesktopSession>(dir_);
    if (!session_->Ready() && session_->Why().rfind("no X display", 0) == 0)
      GTEST_SKIP() << session_->Why();
    if (!session_->Ready() && session_->Why().find("XTest") != std::string::npos)
      GTEST_SKIP() << session_->Why();
    ASSERT_TRUE(session_->Ready()) << session_->Why();
  }
  void TearDown() override {
    session_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void ClickAt(int h, int v) {
    DesktopSession& s = *session_;
    s.MoveTo(h, v);
    Sleep(80);
    s.Press();
    Sleep(80);
    s.Release();
    Sleep(80);
  }
  // The shot once the probe region has settled on something other than `before`.
  WindowShot WaitForChange(const WindowShot& before) {
    DesktopSession& s = *session_;
    return s.WaitForShot([&](const WindowShot& shot) {
      return ShotsDiffer(s, before, shot, kProbeLeft, kProbeTop, kProbeRight, kProbeBottom);
    });
  }
  WindowShot WaitForSame(const WindowShot& as) {
    DesktopSession& s = *session_;
    return s.WaitForShot([&](const WindowShot& shot) {
      return !ShotsDiffer(s, as, shot, kProbeLeft, kProbeTop, kProbeRight, kProbeBottom);
    });
  }

  fs::path dir_;
  std::unique_ptr<DesktopSession> session_;
};

TEST_F(FileDialogsDesktop, TheOpenWindowOpensFromTheToolbarAndGoesWithCancelAndEscape) {
  DesktopSession& s = *session_;
  s.MoveTo(1200, 780);
  Sleep(300);
  const WindowShot desktop = s.WaitForShot([](const WindowShot&) { return true; });
  ASSERT_TRUE(desktop.Valid());

  ClickAt(kOpenButtonH, kOpenButtonV);
  s.MoveTo(1200, 780);
  WindowShot open = WaitForChange(desktop);
  ASSERT_TRUE(ShotsDiffer(s, desktop, open, kProbeLeft, kProbeTop, kProbeRight, kProbeBottom))
      << s.ErrorOutput();
  // The window shows its panes over a white ground: more than a plain colour.
  EXPECT_GE(ColourCount(s, open, kChooseLeft, kChooseTop, kChooseRight, kChooseBottom, 4), 3);

  ClickAt(kCancelH, kCancelV);
  s.MoveTo(1200, 780);
  WindowShot gone = WaitForSame(desktop);
  EXPECT_FALSE(ShotsDiffer(s, desktop, gone, kProbeLeft, kProbeTop, kProbeRight, kProbeBottom));

  // Again, and away with the Escape key this time.
  ClickAt(kOpenButtonH, kOpenButtonV);
  s.MoveTo(1200, 780);
  WindowShot again = WaitForChange(desktop);
  EXPECT_TRUE(ShotsDiffer(s, desktop, again, kProbeLeft, kProbeTop, kProbeRight, kProbeBottom));
  s.Key("Escape");
  gone = WaitForSame(desktop);
  EXPECT_FALSE(ShotsDiffer(s, desktop, gone, kProbeLeft, kProbeTop, kProbeRight, kProbeBottom));

  ASSERT_TRUE(s.Running()) << s.ErrorOutput();
  s.Close();
  EXPECT_EQ(s.WaitExit(), 0) << s.ErrorOutput();
}

}  // namespace
