// The event queue, the clock and the host's input as the program sees them.
#include <gtest/gtest.h>

#include <vector>

#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRegions.h"

using namespace toolbox::events;

namespace {

// Fixture shared by the event tests. The hooks and event state are global, so they are cleared
// both before and after each test; otherwise a pump or hook left by an earlier test, holding a
// pointer to that test's locals, could still be called. Each test also gets a 10 by 10, 32-bit
// GWorld as the current port, and TearDown disposes it.
class EventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEventState();
    SetHostPump(nullptr, nullptr);
    SetGlobalToLocalHook(nullptr);
    // On the virtual clock, TickCount moves only when a test advances it or when WaitNextEvent
    // sleeps, so the tick differences checked below are exact.
    UseVirtualClock(true);
    // A port of our own, as a window would be, for GetMouse's local coordinates.
    const Rect bounds{0, 0, 10, 10};
    // NewGWorld answers 0 on success. Making this port current gives GetMouse a port whose global
    // offset it subtracts in GetMouseIsLocalThroughTheHook.
    ASSERT_EQ(NewGWorld(&port, 32, &bounds, nullptr, nullptr, 0), 0);
    SetPort(port);
  }
  void TearDown() override {
    SetHostPump(nullptr, nullptr);
    SetGlobalToLocalHook(nullptr);
    ResetEventState();
    DisposeGWorld(port);
  }
  // Owned by the fixture: made in SetUp and disposed in TearDown.
  GWorldPtr port = nullptr;
};

// One key press placed between a plain 'a' and a plain 'b'. `cancels` says whether
// CheckEventQueueForUserCancel should report it and take it out of the queue.
struct CancelKeyCase {
  const char* name;
  UInt16 keyCode;
  UInt8 charCode;
  EventModifiers modifiers;
  bool autoRepeat;
  bool cancels;
};

// Command-period and Escape are found among other queued events and taken out; the other
// events stay, in their order.
TEST_F(EventsTest, UserCancelIsFoundInTheQueue) {
  // Command with the period key cancels whether or not it repeats, and Escape cancels with no
  // modifier. The period with no modifier and command-comma do not cancel.
  const CancelKeyCase cases[] = {
      {"command-period", 0x2F, '.', cmdKey, false, true},
      {"command-period repeating", 0x2F, '.', cmdKey, true, true},
      {"escape", kVK_Escape, 0x1B, 0, false, true},
      {"period alone", 0x2F, '.', 0, false, false},
      {"command-comma", 0x2B, ',', cmdKey, false, false},
  };
  for (const CancelKeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty queue and key state, so a key left by the previous case
    // cannot be counted.
    ResetEventState();
    HostKeyDown(0x00, 'a');
    // The modifiers are set just before the middle key and cleared after it, so only that key
    // carries them.
    HostSetModifiers(c.modifiers);
    HostKeyDown(c.keyCode, c.charCode, c.autoRepeat);
    HostSetModifiers(0);
    HostKeyDown(0x0B, 'b');
    EXPECT_EQ(CheckEventQueueForUserCancel(), c.cancels);
    // A second check finds nothing: the first one removed the cancel key, or there was none. So
    // the check takes out what it finds instead of only looking.
    EXPECT_FALSE(CheckEventQueueForUserCancel());
    std::vector<unsigned long> left;
    EventRecord ev;
    while (GetNextEvent(everyEvent, &ev)) left.push_back(ev.message & charCodeMask);
    // For command-period the queue holds {'a','b'} afterwards; for the period alone it holds
    // {'a','.','b'}, which shows that a key that does not cancel is left in its place.
    if (c.cancels)
      EXPECT_EQ(left, (std::vector<unsigned long>{'a', 'b'}));
    else
      EXPECT_EQ(left, (std::vector<unsigned long>{'a', c.charCode, 'b'}));
  }
}

TEST_F(EventsTest, UserCancelCheckLetsTheHostDeliverFirst) {
  // The pump is a captureless lambda passed as a plain function pointer with a null context, so it
  // cannot capture a local; a static counter stands in for one.
  static int pumps;
  pumps = 0;
  SetHostPump(
      [](UInt32 maxWait, void*) {
        EXPECT_EQ(maxWait, 0u);
        // Only the first pump posts Escape. A count of 1 afterwards shows the check pumps the host
        // exactly once, without waiting, before it scans the queue.
        if (++pumps == 1) HostKeyDown(kVK_Escape, 0x1B);
      },
      nullptr);
  EXPECT_TRUE(CheckEventQueueForUserCancel());
  EXPECT_EQ(pumps, 1);
}

TEST_F(EventsTest, VirtualClockAdvancesByWholeTicks) {
  // Each advance adds exactly its own number of ticks, with no rounding at 59, 60 or larger
  // counts.
  for (UInt32 ticks : {1u, 2u, 6u, 59u, 60u, 1000u}) {
    const UInt32 before = TickCount();
    AdvanceClockTicks(ticks);
    EXPECT_EQ(TickCount() - before, ticks) << ticks;
  }
  const UInt32 before = TickCount();
  // One second is 60 ticks on the virtual clock.
  AdvanceClockSeconds(1.0);
  EXPECT_EQ(TickCount() - before, 60u);
}

TEST_F(EventsTest, RealClockGoesOnFromVirtualTime) {
  // After a large virtual jump, switching to the real clock and back must never make TickCount run
  // backwards; only "not less" is checked.
  AdvanceClockTicks(100000);
  const UInt32 virtualTicks = TickCount();
  UseRealClock();
  EXPECT_FALSE(IsVirtualClock());
  EXPECT_GE(TickCount(), virtualTicks);
  UseVirtualClock();
  EXPECT_GE(TickCount(), virtualTicks);
}

TEST_F(EventsTest, QueueIsFirstInFirstOutWithinTheMask) {
  ASSERT_EQ(PostEvent(mouseDown, 0), noErr);
  ASSERT_EQ(PostEvent(keyDown, 'a'), noErr);
  ASSERT_EQ(PostEvent(keyDown, 'b'), noErr);
  EventRecord ev;
  // A key mask passes over the mouse-down and leaves it queued.
  ASSERT_TRUE(GetNextEvent(keyDownMask, &ev));
  // The key mask took 'a' and passed over the mouse-down posted before it. That mouse-down is
  // still first in the queue for the next call.
  EXPECT_EQ(ev.what, keyDown);
  EXPECT_EQ(ev.message & charCodeMask, static_cast<unsigned long>('a'));
  // EventAvail looks without removing, so the same mouse-down is still there for GetNextEvent.
  ASSERT_TRUE(EventAvail(everyEvent, &ev));
  EXPECT_EQ(ev.what, mouseDown);
  EXPECT_EQ(QueuedEventCount(), 2);  // EventAvail leaves it
  ASSERT_TRUE(GetNextEvent(everyEvent, &ev));
  EXPECT_EQ(ev.what, mouseDown);
  ASSERT_TRUE(GetNextEvent(everyEvent, &ev));
  EXPECT_EQ(ev.message & charCodeMask, static_cast<unsigned long>('b'));
  EXPECT_FALSE(GetNextEvent(everyEvent, &ev));
  // When nothing matches, GetNextEvent answers false and still fills the record, as a null event.
  EXPECT_EQ(ev.what, nullEvent);
}

// A new window's update is posted before its activation; the activation still comes first,
// so that the window is drawn active.
TEST_F(EventsTest, ActivateEventsComeBeforeTheOthers) {
  // The posted order is mouseDown, update 1, activate 1, activate 2. The expected order is both
  // activates in their posted order, then the rest in theirs.
  ASSERT_EQ(PostEvent(mouseDown, 0), noErr);
  ASSERT_EQ(PostEvent(updateEvt, 1), noErr);
  ASSERT_EQ(PostEvent(activateEvt, 1), noErr);
  ASSERT_EQ(PostEvent(activateEvt, 2), noErr);
  EventRecord ev;
  const std::vector<std::pair<EventKind, unsigned long>> order = {
      {activateEvt, 1}, {activateEvt, 2}, {mouseDown, 0}, {updateEvt, 1}};
  for (const auto& [what, message] : order) {
    // EventAvail must show the same event that GetNextEvent then removes, even after the activates
    // have been moved ahead.
    ASSERT_TRUE(EventAvail(everyEvent, &ev));
    EXPECT_EQ(ev.what, what);
    ASSERT_TRUE(GetNextEvent(everyEvent, &ev));
    EXPECT_EQ(ev.what, what);
    EXPECT_EQ(ev.message, message);
  }
  // A mask without activate events leaves them queued.
  ASSERT_EQ(PostEvent(updateEvt, 3), noErr);
  ASSERT_EQ(PostEvent(activateEvt, 3), noErr);
  // updateMask leaves out activate events, so update 3 is taken although activate 3 would
  // otherwise come first; one event is left.
  ASSERT_TRUE(GetNextEvent(updateMask, &ev));
  EXPECT_EQ(ev.what, updateEvt);
  EXPECT_EQ(QueuedEventCount(), 1);
}

TEST_F(EventsTest, PostEventRefusesNullAndOutOfRangeKinds) {
  // A null event and kind 16, which lies past the kinds the queue accepts, are both refused, and
  // nothing is queued.
  EXPECT_NE(PostEvent(nullEvent, 0), noErr);
  EXPECT_NE(PostEvent(16, 0), noErr);
  EXPECT_EQ(QueuedEventCount(), 0);
}

TEST_F(EventsTest, FlushEventsStopsAtTheFirstStopEvent) {
  PostEvent(keyDown, 'a');
  PostEvent(mouseDown, 0);
  PostEvent(keyDown, 'b');
  // Key-downs are removed only up to the first mouse-down: 'a' goes, while the mouse-down and the
  // 'b' after it stay.
  FlushEvents(keyDownMask, mDownMask);
  EventRecord ev;
  ASSERT_TRUE(GetNextEvent(everyEvent, &ev));
  EXPECT_EQ(ev.what, mouseDown);
  ASSERT_TRUE(GetNextEvent(everyEvent, &ev));
  EXPECT_EQ(ev.message & charCodeMask, static_cast<unsigned long>('b'));
}

TEST_F(EventsTest, HighLevelEventsAnswerTheirOwnMask) {
  EventRecord hl;
  hl.what = kHighLevelEvent;
  // HostPostEvent queues the record as given. Only the fields set here are checked later.
  hl.message = 0x61657674;
  HostPostEvent(hl);
  EventRecord ev;
  // every other mask bit together still misses a high-level event; it needs highLevelEventMask
  // itself.
  EXPECT_FALSE(GetNextEvent(static_cast<EventMask>(everyEvent & ~highLevelEventMask), &ev));
  ASSERT_TRUE(GetNextEvent(highLevelEventMask, &ev));
  EXPECT_EQ(ev.message, 0x61657674u);
}

TEST_F(EventsTest, WaitNextEventSleepsOnTheVirtualClock) {
  EventRecord ev;
  const UInt32 t0 = TickCount();
  // With nothing queued, the 6-tick sleep advances the virtual clock by 6.
  EXPECT_FALSE(WaitNextEvent(everyEvent, &ev, 6, nullptr));
  EXPECT_EQ(TickCount() - t0, 6u);
  SetVirtualSleepAdvances(false);
  // With sleep advancing turned off, the same wait leaves the clock as it was, so the total since
  // t0 stays 6.
  EXPECT_FALSE(WaitNextEvent(everyEvent, &ev, 6, nullptr));
  EXPECT_EQ(TickCount() - t0, 6u);
  SetVirtualSleepAdvances(true);
  // With an event waiting there is no sleep.
  PostEvent(keyDown, 'x');
  // With an event waiting there is no sleep, and the total is still 6.
  EXPECT_TRUE(WaitNextEvent(everyEvent, &ev, 6, nullptr));
  EXPECT_EQ(TickCount() - t0, 6u);
}

TEST_F(EventsTest, MouseEventsCarryPlaceTimeAndButtonState) {
  // Moving the clock off its start gives the `when` check below a tick count to compare with.
  AdvanceClockTicks(10);
  HostMouseDown(Point{20, 30});
  EXPECT_TRUE(Button());
  HostMouseUp(Point{22, 35});
  EXPECT_FALSE(Button());
  EventRecord down, up;
  ASSERT_TRUE(GetNextEvent(everyEvent, &down));
  ASSERT_TRUE(GetNextEvent(everyEvent, &up));
  EXPECT_EQ(down.what, mouseDown);
  EXPECT_EQ(down.where, (Point{20, 30}));
  // The event carries the tick at which the host posted it; the clock has not moved since.
  EXPECT_EQ(down.when, TickCount());
  EXPECT_EQ(down.modifiers & btnState, 0);  // the button was down
  EXPECT_EQ(up.what, mouseUp);
  EXPECT_EQ(up.where, (Point{22, 35}));
  // The button bit is set in the modifiers once the button is up.
  EXPECT_NE(up.modifiers & btnState, 0);
}

TEST_F(EventsTest, StillDownEndsAtAQueuedMouseUp) {
  HostMouseDown(Point{1, 1});
  EventRecord ev;
  ASSERT_TRUE(GetNextEvent(mDownMask, &ev));
  EXPECT_TRUE(StillDown());
  HostMouseUp(Point{1, 1});
  HostMouseDown(Point{2, 2});  // a second press already under way
  // StillDown answers false as soon as a mouse-up is queued after the press, even though a later
  // press has the button down again.
  EXPECT_FALSE(StillDown());   // the first press ended
  // WaitMouseUp removes that queued mouse-up, which leaves the second press as the next event.
  EXPECT_FALSE(WaitMouseUp());  // and takes its mouse-up
  ASSERT_TRUE(GetNextEvent(everyEvent, &ev));
  EXPECT_EQ(ev.what, mouseDown);
}

TEST_F(EventsTest, KeysShowInTheKeyMapAndTheMessage) {
  HostKeyDown(kVK_LeftArrow, 0x1C);
  EventRecord ev;
  ASSERT_TRUE(GetNextEvent(everyEvent, &ev));
  EXPECT_EQ(ev.what, keyDown);
  // The key code sits in the second byte of the message and the character code in the low byte.
  EXPECT_EQ((ev.message & keyCodeMask) >> 8, kVK_LeftArrow);
  EXPECT_EQ(ev.message & charCodeMask, 0x1Cu);
  KeyMap keys;
  GetKeys(keys);
  // Key code k sets byte k/8, bit k%8 of the key map; for example, code 58 gives byte 7, bit 2.
  EXPECT_TRUE(keys[kVK_LeftArrow / 8] & (1 << (kVK_LeftArrow % 8)));
  HostKeyUp(kVK_LeftArrow, 0x1C);
  GetKeys(keys);
  EXPECT_FALSE(keys[kVK_LeftArrow / 8] & (1 << (kVK_LeftArrow % 8)));
  // The auto-repeat flag makes the host key an autoKey event rather than keyDown, so the mask asks
  // for both kinds.
  HostKeyDown(kVK_Space, ' ', true);
  ASSERT_TRUE(GetNextEvent(keyDownMask | autoKeyMask, &ev));
  EXPECT_EQ(ev.what, autoKey);
}

// Pairs a modifier bit with the key code that should show as held in the key map while that
// modifier is set.
struct ModifierCase {
  EventModifiers modifier;
  UInt16 keyCode;
};

TEST_F(EventsTest, ModifiersShowAsTheirKeys) {
  // The option key is byte 7, bit 2 of the key map; the 3D panes test bytes 56 to 63.
  const ModifierCase cases[] = {{cmdKey, kVK_Command},   {shiftKey, kVK_Shift},
                                {alphaLock, kVK_CapsLock}, {optionKey, kVK_Option},
                                {controlKey, kVK_Control}};
  for (const auto& c : cases) {
    // Setting modifiers replaces the whole set and does not add to it, so exactly this one
    // modifier is reported each time.
    HostSetModifiers(c.modifier);
    KeyMap keys;
    GetKeys(keys);
    EXPECT_TRUE(keys[c.keyCode / 8] & (1 << (c.keyCode % 8))) << c.keyCode;
    EXPECT_EQ(GetCurrentKeyModifiers(), c.modifier);
    PostEvent(keyDown, 'k');
    EventRecord ev;
    ASSERT_TRUE(GetNextEvent(everyEvent, &ev));
    // The button bit is masked out because it is set while the button is up, alongside the
    // modifier.
    EXPECT_EQ(ev.modifiers & ~btnState, c.modifier);
  }
  HostSetModifiers(optionKey);
  KeyMap keys;
  GetKeys(keys);
  EXPECT_EQ(keys[7] & 0x04, 0x04);
  HostSetModifiers(0);
  GetKeys(keys);
  // After clearing, no modifier bit lingers in byte 7.
  EXPECT_EQ(keys[7], 0);
}

TEST_F(EventsTest, GetMouseIsLocalThroughTheHook) {
  HostMouseMoved(Point{100, 200});
  Point p;
  GetMouse(&p);
  EXPECT_EQ(p, (Point{100, 200}));
  // Through the current port's place on the screen.
  toolbox::quickdraw::SetPortGlobalOffset(port, Point{30, 20});
  // The port's global offset is subtracted: {100,200} minus {30,20} gives {70,180}.
  GetMouse(&p);
  EXPECT_EQ(p, (Point{70, 180}));
  toolbox::quickdraw::SetPortGlobalOffset(port, Point{0, 0});
  // With the offset back at zero, the hook's result alone decides: v-50 and h-40 turn {100,200}
  // into {50,160}. GetGlobalMouse ignores the hook.
  SetGlobalToLocalHook([](Point g) { return Point{static_cast<SInt16>(g.v - 50), static_cast<SInt16>(g.h - 40)}; });
  GetMouse(&p);
  EXPECT_EQ(p, (Point{50, 160}));
  GetGlobalMouse(&p);
  EXPECT_EQ(p, (Point{100, 200}));
}

// A tracking loop polls StillDown; the host's pump moves the mouse and finally releases it.
TEST_F(EventsTest, TrackingLoopsPumpTheHost) {
  // The pump's context: a count of host passes made by StillDown.
  struct Script {
    int polls = 0;
  } script;
  HostMouseDown(Point{0, 0});
  EventRecord ev;
  // The press is taken from the queue first, as a caller starts tracking after receiving its
  // mouse-down.
  GetNextEvent(mDownMask, &ev);
  SetHostPump(
      [](UInt32, void* ctx) {
        auto* s = static_cast<Script*>(ctx);
        ++s->polls;
        if (s->polls == 3) HostMouseMoved(Point{5, 9});
        if (s->polls == 6) HostMouseUp(Point{5, 9});
      },
      &script);
  std::vector<Point> seen;
  while (StillDown()) {
    Point p;
    GetMouse(&p);
    seen.push_back(p);
  }
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), (Point{0, 0}));
  EXPECT_EQ(seen.back(), (Point{5, 9}));
}

TEST_F(EventsTest, MouseOutsideTheRegionIsAMouseMovedEvent) {
  RgnHandle rgn = NewRgn();
  SetRectRgn(rgn, 0, 0, 100, 100);
  EventRecord ev;
  HostMouseMoved(Point{50, 50});
  // Inside the region a wait of one tick yields no event.
  EXPECT_FALSE(WaitNextEvent(everyEvent, &ev, 1, rgn));
  HostMouseMoved(Point{150, 50});
  ASSERT_TRUE(WaitNextEvent(everyEvent, &ev, 1, rgn));
  EXPECT_EQ(ev.what, osEvt);
  // Outside the region the wait reports an operating-system event whose top message byte is
  // mouseMovedMessage.
  EXPECT_EQ((ev.message & osEvtMessageMask) >> 24, mouseMovedMessage);
  // Not when the caller's mask leaves operating-system events out.
  EXPECT_FALSE(WaitNextEvent(static_cast<EventMask>(everyEvent & ~osMask), &ev, 1, rgn));
  // Without a region, no mouse-moved event is made, though the mouse is still outside.
  EXPECT_FALSE(WaitNextEvent(everyEvent, &ev, 1, nullptr));
  DisposeRgn(rgn);
}

TEST_F(EventsTest, QueueHasALimit) {
  // Posting past the limit is bounded at 4096, and the queue is not emptied by the overflow.
  for (int i = 0; i < 5000; ++i) PostEvent(keyDown, 'a');
  EXPECT_LE(QueuedEventCount(), 4096);
  EXPECT_GT(QueuedEventCount(), 0);
}

}  // namespace
