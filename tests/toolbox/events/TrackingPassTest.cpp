// Loops that follow a held button: each StillDown is one pass of the host (shown and
// waited for through the tracking hook), a queued release ends the press without another
// pass, and a quit ends a press for good until the next one.
#include <gtest/gtest.h>

#include "toolbox/events/Events.h"

namespace toolbox::events {
namespace {

class TrackingPass : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEventState();
    SetTrackingPassHook(&TrackingPass::Pass, this);
    SetHostPump(&TrackingPass::PumpHook, this);
  }
  void TearDown() override {
    SetTrackingPassHook(nullptr, nullptr);
    SetHostPump(nullptr, nullptr);
    ResetEventState();
  }
  static void Pass(void* self) {
    auto* t = static_cast<TrackingPass*>(self);
    ++t->passes;
    if (t->passes == t->releaseAtPass) HostMouseUp(Point{5, 5});
  }
  static void PumpHook(UInt32, void* self) { ++static_cast<TrackingPass*>(self)->pumps; }
  int passes = 0;
  int pumps = 0;
  int releaseAtPass = -1;
};

TEST_F(TrackingPass, EachLookWhileHeldIsOnePass) {
  HostMouseDown(Point{1, 1});
  EventRecord ev;
  ASSERT_TRUE(GetNextEvent(mDownMask, &ev));
  releaseAtPass = 4;
  int looks = 0;
  while (StillDown() && looks < 100) ++looks;
  EXPECT_EQ(looks, 3);
  EXPECT_EQ(passes, 4);  // the release came during the fourth pass
  // The release waits in the queue: asking again costs no pass.
  EXPECT_FALSE(StillDown());
  EXPECT_EQ(passes, 4);
  EXPECT_TRUE(WaitMouseUp() == false);
  EXPECT_EQ(QueuedEventCount(), 0);
}

TEST_F(TrackingPass, WithoutAHookAPassPollsThePump) {
  SetTrackingPassHook(nullptr, nullptr);
  HostMouseDown(Point{1, 1});
  const int before = pumps;
  EXPECT_TRUE(StillDown());
  EXPECT_EQ(pumps, before + 1);
}

TEST_F(TrackingPass, AQuitEndsThePressUntilTheNextOne) {
  HostMouseDown(Point{1, 1});
  FlushEvents(everyEvent, 0);
  EXPECT_TRUE(StillDown());
  HostQuitRequested();
  EXPECT_TRUE(IsQuitRequested());
  const int before = passes;
  EXPECT_FALSE(StillDown());
  EXPECT_FALSE(Button());
  EXPECT_EQ(passes, before);  // no pass: the loop ends at once
  EXPECT_EQ(QueuedEventCount(), 0) << "no mouse-up is made up";
  // A press after a quit that did not happen is a press again.
  HostMouseDown(Point{2, 2});
  EXPECT_FALSE(IsQuitRequested());
  EXPECT_TRUE(StillDown());
}

TEST_F(TrackingPass, OnlyWaitNextEventCountsAsWaitingForAnEvent) {
  struct Probe {
    static void Pump(UInt32, void* seen) {
      *static_cast<bool*>(seen) = *static_cast<bool*>(seen) || IsWaitingForEvent();
    }
  };
  bool seen = false;
  SetHostPump(&Probe::Pump, &seen);
  EventRecord ev;
  GetNextEvent(everyEvent, &ev);
  Button();
  EXPECT_FALSE(seen);
  WaitNextEvent(everyEvent, &ev, 0, nullptr);
  EXPECT_TRUE(seen);
  EXPECT_FALSE(IsWaitingForEvent());
}

}  // namespace
}  // namespace toolbox::events
