// The built program, headless, over a home of the test's own whose recent folder holds many
// files: the open window made by its first open command shows at once with a progress bar in
// the middle of its browser while that folder is listed (the delay set to 0 for the test),
// the bar grows from one frame to the next, and once the listing is over the window is the
// same as in a run that shows no indicator.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/URecentItems.h"
#include "tests/application/HeadlessProgram.h"
#include "toolbox/files/FileCatalog.h"
#include "toolbox/files/Preferences.h"
#include "toolbox/quickdraw/QDPng.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The open window (layout 5004) on the screen: its browser from (310, 122), 500 by 300, and
// the progress bar's row in the browser's middle, 260 points wide.
constexpr int kBarLeft = 430, kBarRight = 690, kBarV = 272;
constexpr int kBrowserLeft = 310;
// The whole window with its frame.
constexpr int kWindowLeft = 110, kWindowTop = 50, kWindowRight = 830, kWindowBottom = 510;
constexpr int kFiles = 30000;
// Where the script leaves the mouse: over the browser, away from its rows' names and the bar.
constexpr int kMouseH = 730, kMouseV = 330;

using Image = headless_test::Shot;
using headless_test::LoadShot;

bool Bluish(std::uint32_t rgb) {
  const int r = int(rgb >> 16) & 0xFF, b = int(rgb) & 0xFF;
  return b - r > 40;
}

bool Dark(std::uint32_t rgb) {
  return ((rgb >> 16) & 0xFF) < 0x60 && ((rgb >> 8) & 0xFF) < 0x60 && (rgb & 0xFF) < 0x60;
}

int BluishInBar(const Image& shot) {
  int n = 0;
  for (int h = kBarLeft; h < kBarRight; ++h) n += Bluish(shot.At(h, kBarV));
  return n;
}

class ListingProgressProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "zlistingXXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    home_ = dir_ / "home";
    for (const char* f : {"Desktop", "Documents", "Gros"}) fs::create_directories(home_ / f);
    for (int i = 0; i < kFiles; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "fichier%05d.txt", i);
      std::ofstream(home_ / "Gros" / name);
    }
    fs::create_directories(dir_ / "config" / "gtk-3.0");
    Set("HOME", home_.string());
    Set("XDG_CONFIG_HOME", (dir_ / "config").string());
    Set("XDG_DATA_HOME", (home_ / ".local/share").string());
    toolbox::files::ResetPreferences();
    // The big folder is the recent folder the open window starts in.
    FSSpec spec;
    ASSERT_EQ(toolbox::files::SpecOfPath((home_ / "Gros").string(), spec), noErr);
    ASSERT_TRUE(Update_Preferences_Dir(spec));
  }
  void TearDown() override {
    toolbox::files::ResetPreferences();
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->had) setenv(it->name.c_str(), it->value.c_str(), 1);
      else unsetenv(it->name.c_str());
    }
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void Set(const std::string& name, const std::string& value) {
    const char* old = std::getenv(name.c_str());
    saved_.push_back({name, old ? old : "", old != nullptr});
    setenv(name.c_str(), value.c_str(), 1);
  }
  void Unset(const std::string& name) {
    const char* old = std::getenv(name.c_str());
    saved_.push_back({name, old ? old : "", old != nullptr});
    unsetenv(name.c_str());
  }

  // Runs the program headless on the script, in its own folder; its exit status.
  int Run(const std::string& script, const fs::path& folder) {
    return headless_test::RunScriptIn(folder, script, &err_);
  }

  struct Saved {
    std::string name, value;
    bool had;
  };
  fs::path dir_, home_;
  std::string err_;
  std::vector<Saved> saved_;
};

// Screenshots right after the open command are taken while the start folder is listed, one
// a frame of the listing; the one after the wait shows the listing done.
const char* kOpenAndWatch =
    "wait 30\nmove 730 330\ncommand 2135\nscreenshot during-1.png\nscreenshot during-2.png\n"
    "screenshot during-3.png\nwait 30\nscreenshot after.png\nquit\n";

TEST_F(ListingProgressProgram, TheFirstOpenShowsTheListingsProgressAndEndsAsWithout) {
  Set("Z_NAV_LISTING_PROGRESS_DELAY_MS", "0");
  ASSERT_EQ(Run(kOpenAndWatch, dir_ / "shown"), 0) << err_;
  const Image first = LoadShot(dir_ / "shown" / "during-1.png");
  const Image second = LoadShot(dir_ / "shown" / "during-2.png");
  const Image third = LoadShot(dir_ / "shown" / "during-3.png");
  const Image after = LoadShot(dir_ / "shown" / "after.png");
  ASSERT_GT(first.width, 0);
  ASSERT_GT(third.width, 0);
  ASSERT_GT(after.width, 0);
  // The window is up while its folder is listed, its browser white around a bar that fills.
  EXPECT_EQ(first.At((kBrowserLeft + kBarLeft) / 2, kBarV), 0xFFFFFFu);
  EXPECT_GT(BluishInBar(first), 0);
  EXPECT_GT(BluishInBar(second), BluishInBar(first));
  EXPECT_GT(BluishInBar(third), BluishInBar(second));
  EXPECT_LT(BluishInBar(third), kBarRight - kBarLeft);
  // The cursor is the watch while the folder is listed, the arrow again afterwards.
  int cursorChanged = 0;
  for (int v = kMouseV - 8; v < kMouseV + 16; ++v)
    for (int h = kMouseH - 8; h < kMouseH + 16; ++h)
      cursorChanged += Dark(first.At(h, v)) != Dark(after.At(h, v));
  EXPECT_GT(cursorChanged, 20);

  // Without the indicator (the real delay, a listing that may or may not pass it) the window
  // ends the same, point for point: its rows, its buttons, the field and which pane has the
  // keyboard.
  Unset("Z_NAV_LISTING_PROGRESS_DELAY_MS");
  ASSERT_EQ(Run(kOpenAndWatch, dir_ / "plain"), 0) << err_;
  const Image plain = LoadShot(dir_ / "plain" / "after.png");
  ASSERT_EQ(plain.width, after.width);
  int differing = 0;
  for (int v = kWindowTop; v < kWindowBottom; ++v)
    for (int h = kWindowLeft; h < kWindowRight; ++h)
      differing += plain.At(h, v) != after.At(h, v);
  EXPECT_EQ(differing, 0);
}

}  // namespace
