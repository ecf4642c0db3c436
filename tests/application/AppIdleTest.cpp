// The idle step on the virtual clock: the framework's idlers on every call, the progress bar
// 'PBAd' of the front regular window advanced by 1000 at most every 5 ticks, starting again
// at its minimum once it passes its maximum.
#include <gtest/gtest.h>

#include <climits>

#include "application/ProgressBarAccess.h"
#include "framework/LPeriodical.h"
#include "framework/UDesktop.h"
#include "tests/application/AppTestSupport.h"

namespace {

using app_test::RecordingApp;

// A pane showing a value within a range, as the gallery's progress bar does.
class TestProgressBar : public LPane, public application::ProgressRange {
 public:
  TestProgressBar(PaneIDT id, SInt32 min, SInt32 max, SInt32 value)
      : LPane(Info(id)), mMin(min), mMax(max), mValue(value) {}
  SInt32 GetValue() const override { return mValue; }
  void SetValue(SInt32 value) override { mValue = value; }
  SInt32 GetMinValue() const override { return mMin; }
  SInt32 GetMaxValue() const override { return mMax; }

 private:
  static SPaneInfo Info(PaneIDT id) {
    SPaneInfo info;
    info.paneID = id;
    info.width = 100;
    info.height = 16;
    return info;
  }
  SInt32 mMin, mMax, mValue;
};

// A value-showing pane that is not a progress bar.
class PlainValuePane : public LPane {
 public:
  explicit PlainValuePane(PaneIDT id) {
    SetPaneID(id);
  }
  SInt32 GetValue() const override { return 7; }
  void SetValue(SInt32 value) override { set = true; }
  bool set = false;
};

class CountingIdler : public LPeriodical {
 public:
  CountingIdler() { StartIdling(); }
  void SpendTime(const EventRecord&) override { ++calls; }
  int calls = 0;
};

class AppIdle : public app_test::AppTest {
 protected:
  // A shown regular window (the graph window's template) holding `pane`.
  LWindow* WindowWith(LPane* pane) {
    SWindowInfo info;
    info.WINDid = 136;
    info.layer = windLayer_Regular;
    info.attributes = windAttr_Regular | windAttr_TitleBar | windAttr_Enabled;
    auto* window = new LWindow(info, LApplication::GetApplication());
    if (pane) pane->PutInside(window, false);
    window->Show();
    return window;
  }
  static void Idle(CZidarereriRizeApp& app, UInt32 ticks) {
    toolbox::events::AdvanceClockTicks(ticks);
    EventRecord idle{};
    app.UseIdleTime(idle);
  }
};

struct BarCase {
  const char* name;
  SInt32 min, max, value;
  SInt32 expected;
};

const BarCase kBars[] = {
    {"passes the maximum: back to the minimum", 0, 2500, 2000, 0},
    {"within the range", 0, 10000, 2000, 3000},
    {"reaches the maximum exactly", 0, 3000, 2000, 3000},
    {"a minimum above zero", 500, 2500, 2400, 500},
    {"negative range", -5000, -1000, -1500, -5000},
    {"near the top of 32 bits: no wrap round", 0, INT_MAX, INT_MAX - 500, 0},
};

TEST_F(AppIdle, AdvancesTheFrontWindowsProgressBar) {
  for (const BarCase& c : kBars) {
    SCOPED_TRACE(c.name);
    RecordingApp app;
    auto* bar = new TestProgressBar(PaneID_ProgressBar, c.min, c.max, c.value);
    LWindow* window = WindowWith(bar);
    ASSERT_EQ(UDesktop::FetchTopRegular(), window);
    Idle(app, 6);
    EXPECT_EQ(bar->GetValue(), c.expected);
    EXPECT_EQ(app.GetNextIdleTick(), TickCount() + kIdleStepTicks);
    delete window;
  }
}

TEST_F(AppIdle, StepsAtMostEveryFiveTicks) {
  RecordingApp app;
  auto* bar = new TestProgressBar(PaneID_ProgressBar, 0, 1000000, 0);
  LWindow* window = WindowWith(bar);
  CountingIdler idler;
  // (ticks before the call, bar value after it): the step needs the clock past the next
  // idle tick, and then waits five ticks again.
  const struct {
    UInt32 ticks;
    SInt32 value;
  } steps[] = {{0, 0}, {1, 1000}, {1, 1000}, {4, 1000}, {1, 2000}, {5, 2000}, {1, 3000},
               {100, 4000}};
  int calls = 0;
  for (const auto& s : steps) {
    Idle(app, s.ticks);
    ++calls;
    EXPECT_EQ(bar->GetValue(), s.value) << "after " << calls << " calls";
    // The framework's idlers get every call, whether or not the bar moves.
    EXPECT_EQ(idler.calls, calls);
  }
  delete window;
}

TEST_F(AppIdle, TheNextTickIsComparedUnsigned) {
  RecordingApp app;
  auto* bar = new TestProgressBar(PaneID_ProgressBar, 0, 1000000, 0);
  LWindow* window = WindowWith(bar);
  // A next tick beyond 2^31 is still ahead of a small clock, not behind it.
  app.SetNextIdleTick(0x80000000u);
  Idle(app, 10);
  EXPECT_EQ(bar->GetValue(), 0);
  EXPECT_EQ(app.GetNextIdleTick(), 0x80000000u);
  delete window;
}

TEST_F(AppIdle, WithoutAWindowOrABarOnlyTheNextTickMoves) {
  RecordingApp app;
  Idle(app, 6);
  EXPECT_EQ(app.GetNextIdleTick(), TickCount() + kIdleStepTicks);

  // A window whose 'PBAd' is not a progress bar, and one without 'PBAd'.
  auto* plain = new PlainValuePane(PaneID_ProgressBar);
  LWindow* window = WindowWith(plain);
  Idle(app, 6);
  EXPECT_FALSE(plain->set);
  EXPECT_EQ(app.GetNextIdleTick(), TickCount() + kIdleStepTicks);
  delete window;

  auto* other = new TestProgressBar(FourCC("othr"), 0, 2500, 2000);
  window = WindowWith(other);
  Idle(app, 6);
  EXPECT_EQ(other->GetValue(), 2000);
  EXPECT_EQ(app.GetNextIdleTick(), TickCount() + kIdleStepTicks);
  delete window;
}

TEST_F(AppIdle, AHiddenWindowsBarStaysPut) {
  RecordingApp app;
  auto* bar = new TestProgressBar(PaneID_ProgressBar, 0, 2500, 2000);
  LWindow* window = WindowWith(bar);
  window->Hide();
  Idle(app, 6);
  EXPECT_EQ(bar->GetValue(), 2000);
  delete window;
}

}  // namespace
