// What the browser shows while a big folder is listed: nothing within the delay; past it the
// watch cursor and, whenever the host wants a frame, the progress bar in the middle of the
// browser's area, with a pass of the host after it; the browser's window shown first when it
// is hidden and may be. A listing through the browser itself gives the same rows as ever.
#include <gtest/gtest.h>

#include <fstream>

#include "filedialogs/NavListingProgress.h"
#include "tests/filedialogs/NavPaneFixture.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/cursors/ThemeCursors.h"
#include "toolbox/events/Events.h"
#include "toolbox/windows/WindowScreen.h"

using filedialogs::NavListingProgress;

namespace {

// The host's side of the passes: whether frames are due, and the passes made.
struct FakeHost {
  bool due = true;
  int passes = 0;
  static bool FrameDue(void* c) { return static_cast<FakeHost*>(c)->due; }
  static void Pass(void* c) { ++static_cast<FakeHost*>(c)->passes; }
};

class NavListingProgressTest : public nav_pane_test::NavPaneTest {
 protected:
  void SetUp() override {
    NavPaneTest::SetUp();
    toolbox::events::SetBusyPassHooks({&FakeHost::FrameDue, &FakeHost::Pass, &host});
    SetThemeCursor(kThemeArrowCursor);
  }
  void TearDown() override {
    toolbox::events::SetBusyPassHooks({});
    NavPaneTest::TearDown();
  }
  FakeHost host;
  double now = 0;
  NavListingProgress::Clock Clock() {
    return [this] { return now; };
  }
};

struct ProgressCase {
  const char* name;
  bool framesDue;
  std::vector<double> stepTimes;  // seconds after the start, one Step each (done = i + 1 of 4)
  bool shown;
  int frames;
  int lastPerThousand;
};

class NavListingProgressCases : public NavListingProgressTest,
                                public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(NavListingProgressCases, ShowsPastTheDelayAndDrawsWhenAFrameIsDue) {
  const ProgressCase& c = GetParam();
  ASSERT_NE(OpenBrowser(), nullptr);
  host.due = c.framesDue;
  {
    NavListingProgress progress(browser, {}, Clock(), 0.4);
    for (std::size_t i = 0; i < c.stepTimes.size(); ++i) {
      now = c.stepTimes[i];
      progress.Step(i + 1, 4);
    }
    EXPECT_EQ(progress.Shown(), c.shown);
    EXPECT_EQ(progress.Frames(), c.frames);
    EXPECT_EQ(host.passes, c.frames);
    EXPECT_EQ(progress.LastPerThousand(), c.lastPerThousand);
    EXPECT_EQ(toolbox::cursors::CurrentThemeCursor(),
              c.shown ? kThemeWatchCursor : kThemeArrowCursor);
    if (c.frames) {
      // The bar lies in the middle of the browser, and is drawn there.
      Rect frame, bar = progress.BarBounds();
      browser->CalcLocalFrameRect(frame);
      EXPECT_EQ((bar.left + bar.right) / 2, (frame.left + frame.right) / 2);
      EXPECT_EQ((bar.top + bar.bottom) / 2, (frame.top + frame.bottom) / 2);
      toolbox::windows::CompositeScreen();
      int coloured = 0;
      for (SInt16 h = bar.left; h < bar.right; ++h) {
        const Point g = Global(browser, Point{SInt16((bar.top + bar.bottom) / 2), h});
        coloured += (toolbox::windows::ScreenPixel(g.h, g.v) & 0xFFFFFF) != 0xFFFFFF;
      }
      EXPECT_GT(coloured, (bar.right - bar.left) / 4);
    }
  }
  // The cursor is the arrow again once the listing is over.
  EXPECT_EQ(toolbox::cursors::CurrentThemeCursor(), kThemeArrowCursor);
}

const ProgressCase kProgressCases[] = {
    {"OverWithinTheDelay", true, {0.1, 0.2, 0.3, 0.39}, false, 0, 0},
    {"PastTheDelay", true, {0.1, 0.2, 0.5, 0.6}, true, 2, 1000},
    {"PastTheDelayNoFrameWanted", false, {0.5, 0.6, 0.7, 0.8}, true, 0, 0},
    {"FromTheFirstStep", true, {0.5, 0.6, 0.7}, true, 3, 750},
};

INSTANTIATE_TEST_SUITE_P(Steps, NavListingProgressCases, ::testing::ValuesIn(kProgressCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavListingProgressTest, NoPaneShowsNothing) {
  NavListingProgress progress(nullptr, {}, Clock(), 0);
  progress.Step(1, 2);
  EXPECT_FALSE(progress.Shown());
  EXPECT_EQ(host.passes, 0);
}

TEST_F(NavListingProgressTest, AHiddenWindowIsShownWhenItMayBe) {
  ASSERT_NE(OpenBrowser(), nullptr);
  window->Hide();
  int shows = 0;
  {
    NavListingProgress progress(browser, [&] {
      ++shows;
      window->Show();
    }, Clock(), 0);
    progress.Step(1, 3);
    progress.Step(2, 3);
    EXPECT_EQ(progress.Frames(), 2);
  }
  EXPECT_EQ(shows, 1);
  EXPECT_TRUE(window->IsVisible());
}

TEST_F(NavListingProgressTest, AHiddenWindowStaysHiddenOtherwise) {
  ASSERT_NE(OpenBrowser(), nullptr);
  window->Hide();
  NavListingProgress progress(browser, {}, Clock(), 0);
  progress.Step(1, 3);
  EXPECT_TRUE(progress.Shown());
  EXPECT_FALSE(window->IsVisible());
  EXPECT_EQ(progress.Frames(), 0);  // nothing of the browser to draw on
  EXPECT_EQ(host.passes, 1);         // the screen goes on showing all the same
}

// A folder of several slices shown by the browser with the indicator at once: the same rows
// as without it, and passes made while it was listed.
TEST_F(NavListingProgressTest, TheBrowserListsTheSameRowsWithTheIndicator) {
  const std::size_t files = 3 * filedialogs::NavBrowserItems::kListingSlice + 17;
  vol.MakeFolder("Big");
  for (std::size_t i = 0; i < files; ++i) std::ofstream(vol.Path("Big/g" + std::to_string(i)));
  ASSERT_NE(OpenBrowser(""), nullptr);
  setenv("Z_NAV_LISTING_PROGRESS_DELAY_MS", "0", 1);
  browser->SetFSSpec(vol.Spec("Big"));
  unsetenv("Z_NAV_LISTING_PROGRESS_DELAY_MS");
  EXPECT_EQ(TargetName(), "Big");
  UInt32 rows = 0;
  GetDataBrowserItemCount(browser->GetMacControl(), reinterpret_cast<DataBrowserItemID>(Target()),
                          false, kDataBrowserItemAnyState, &rows);
  EXPECT_EQ(rows, files);
  EXPECT_GE(host.passes, 4);
  EXPECT_EQ(toolbox::cursors::CurrentThemeCursor(), kThemeArrowCursor);
}

TEST(NavListingProgressDelay, DefaultAndTestSetting) {
  unsetenv("Z_NAV_LISTING_PROGRESS_DELAY_MS");
  EXPECT_DOUBLE_EQ(NavListingProgress::DelaySeconds(), 0.4);
  setenv("Z_NAV_LISTING_PROGRESS_DELAY_MS", "25", 1);
  EXPECT_DOUBLE_EQ(NavListingProgress::DelaySeconds(), 0.025);
  setenv("Z_NAV_LISTING_PROGRESS_DELAY_MS", "nonsense", 1);
  EXPECT_DOUBLE_EQ(NavListingProgress::DelaySeconds(), 0.4);
  unsetenv("Z_NAV_LISTING_PROGRESS_DELAY_MS");
}

}  // namespace
