// Carbon events: handler chains on targets, typed parameters, and event-loop timers fired
// from the loop on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"

using namespace toolbox::events;

namespace {

// Every test event uses this class, and handlers match on the class together with the kind.
constexpr UInt32 kClass = FourCC("test");

class CarbonEventsTest : public ::testing::Test {
 protected:
  // Each test starts from cleared handler and event state, on the virtual clock. Time then moves
  // only through waits and AdvanceClockSeconds, so firing times can be checked exactly.
  void SetUp() override {
    ResetCarbonEvents();
    ResetEventState();
    UseVirtualClock(true);
  }
  void TearDown() override {
    ResetCarbonEvents();
    for (EventRef e : events) ReleaseEvent(e);
  }
  // The event is kept in `events` so that TearDown releases it.
  EventRef NewEvent(UInt32 kind) {
    EventRef e = nullptr;
    EXPECT_EQ(CreateEvent(nullptr, kClass, kind, 0, 0, &e), noErr);
    events.push_back(e);
    return e;
  }
  std::vector<EventRef> events;
};

// A handler that logs its name and answers as told; "next" calls the rest of the chain.
struct Step {
  std::vector<std::string>* log;
  std::string name;
  OSStatus answer;
  bool callNext = false;
  EventHandlerRef removeWhenCalled = nullptr;
};

// The handler logs its name before anything else, then removes the given handler, then may call on
// down the chain. The "after" entry records the chain's answer as a number, for example "newest
// after 0" for noErr.
OSStatus LoggingHandler(EventHandlerCallRef call, EventRef event, void* data) {
  auto* s = static_cast<Step*>(data);
  s->log->push_back(s->name);
  if (s->removeWhenCalled) RemoveEventHandler(s->removeWhenCalled);
  if (s->callNext) {
    const OSStatus next = CallNextEventHandler(call, event);
    s->log->push_back(s->name + " after " + std::to_string(next));
  }
  return s->answer;
}

TEST_F(CarbonEventsTest, NobodyHandlingGivesMinus9874) {
  OpaqueEventTargetRef target;
  // The target has no parent. With no handlers, and then with one only for kind 2, kind 1 stays
  // unhandled and the handler for kind 2 is never called.
  EXPECT_EQ(SendEventToEventTarget(NewEvent(1), &target), -9874);
  std::vector<std::string> log;
  Step other{&log, "other", noErr};
  const EventTypeSpec otherKind{kClass, 2};
  InstallEventHandler(&target, LoggingHandler, 1, &otherKind, &other, nullptr);
  EXPECT_EQ(SendEventToEventTarget(NewEvent(1), &target), eventNotHandledErr);
  EXPECT_TRUE(log.empty());
}

TEST_F(CarbonEventsTest, NewestHandlerRunsFirstAndCanCallTheNext) {
  OpaqueEventTargetRef target;
  std::vector<std::string> log;
  Step oldest{&log, "oldest", noErr};
  Step middle{&log, "middle", eventNotHandledErr};
  Step newest{&log, "newest", noErr, true};
  const EventTypeSpec kind{kClass, 1};
  InstallEventHandler(&target, LoggingHandler, 1, &kind, &oldest, nullptr);
  InstallEventHandler(&target, LoggingHandler, 1, &kind, &middle, nullptr);
  InstallEventHandler(&target, LoggingHandler, 1, &kind, &newest, nullptr);
  EXPECT_EQ(SendEventToEventTarget(NewEvent(1), &target), noErr);
  // The newest handler runs first and calls on. Middle answers not handled without calling on, yet
  // oldest still runs, and its noErr is what newest sees.
  const std::vector<std::string> expected{"newest", "middle", "oldest", "newest after 0"};
  EXPECT_EQ(log, expected);
}

TEST_F(CarbonEventsTest, UnhandledEventsGoOnToTheParentTarget) {
  OpaqueEventTargetRef app;
  // This target is built with `app` as its parent, so events the window refuses go on to `app`.
  OpaqueEventTargetRef window(&app);
  std::vector<std::string> log;
  Step inWindow{&log, "window", eventNotHandledErr};
  Step inApp{&log, "app", noErr};
  const EventTypeSpec kind{kClass, 1};
  InstallEventHandler(&window, LoggingHandler, 1, &kind, &inWindow, nullptr);
  InstallEventHandler(&app, LoggingHandler, 1, &kind, &inApp, nullptr);
  EXPECT_EQ(SendEventToEventTarget(NewEvent(1), &window), noErr);
  EXPECT_EQ(log, (std::vector<std::string>{"window", "app"}));
  // The dispatcher's target passes on to the application's.
  Step inAppTarget{&log, "application target", noErr};
  InstallEventHandler(GetApplicationEventTarget(), LoggingHandler, 1, &kind, &inAppTarget,
                      nullptr);
  // The dispatcher target hands the event on to the application target, whose handler answers
  // last.
  EXPECT_EQ(SendEventToEventTarget(NewEvent(1), GetEventDispatcherTarget()), noErr);
  EXPECT_EQ(log.back(), "application target");
}

TEST_F(CarbonEventsTest, HandlerRemovedDuringDispatchIsNotCalledAgain) {
  OpaqueEventTargetRef target;
  std::vector<std::string> log;
  const EventTypeSpec kind{kClass, 1};
  Step older{&log, "older", noErr};
  EventHandlerRef olderRef = nullptr;
  InstallEventHandler(&target, LoggingHandler, 1, &kind, &older, &olderRef);
  Step remover{&log, "remover", eventNotHandledErr};
  remover.removeWhenCalled = olderRef;
  EventHandlerRef removerRef = nullptr;
  InstallEventHandler(&target, LoggingHandler, 1, &kind, &remover, &removerRef);
  // The remover is newer, so it runs first and removes the older handler in mid-dispatch. The
  // older one is then skipped, and the event stays unhandled.
  EXPECT_EQ(SendEventToEventTarget(NewEvent(1), &target), eventNotHandledErr);
  EXPECT_EQ(log, (std::vector<std::string>{"remover"}));
  EXPECT_EQ(RemoveEventHandler(olderRef), paramErr);  // already gone
  // A handler that removes itself finishes its call safely.
  remover.removeWhenCalled = removerRef;
  // On the first send the remover runs and removes itself, so the log reaches two entries. On the
  // second send no handler is left and nothing more is logged.
  EXPECT_EQ(SendEventToEventTarget(NewEvent(1), &target), eventNotHandledErr);
  EXPECT_EQ(SendEventToEventTarget(NewEvent(1), &target), eventNotHandledErr);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(CarbonEventsTest, DestroyingATargetRemovesItsHandlers) {
  std::vector<std::string> log;
  Step step{&log, "h", noErr};
  const EventTypeSpec kind{kClass, 1};
  EventHandlerRef ref = nullptr;
  {
    OpaqueEventTargetRef target;
    InstallEventHandler(&target, LoggingHandler, 1, &kind, &step, &ref);
  }
  // The target's lifetime ended at the closing brace, taking its handler with it, so the handle is
  // no longer known.
  EXPECT_EQ(RemoveEventHandler(ref), paramErr);
}

TEST_F(CarbonEventsTest, TypesCanBeAddedAndRemoved) {
  OpaqueEventTargetRef target;
  std::vector<std::string> log;
  Step step{&log, "h", noErr};
  const EventTypeSpec kinds[] = {{kClass, 1}, {kClass, 2}};
  EventHandlerRef ref = nullptr;
  // The count of 1 installs the handler for kind 1 only. Kind 2 is unhandled until it is added,
  // and kind 1 becomes unhandled once removed.
  InstallEventHandler(&target, LoggingHandler, 1, kinds, &step, &ref);
  EXPECT_EQ(SendEventToEventTarget(NewEvent(2), &target), eventNotHandledErr);
  AddEventTypesToHandler(ref, 1, &kinds[1]);
  EXPECT_EQ(SendEventToEventTarget(NewEvent(2), &target), noErr);
  RemoveEventTypesFromHandler(ref, 1, &kinds[0]);
  EXPECT_EQ(SendEventToEventTarget(NewEvent(1), &target), eventNotHandledErr);
}

TEST_F(CarbonEventsTest, ParametersAreTyped) {
  EventRef e = NewEvent(1);
  const Rect bounds{10, 20, 110, 220};
  ASSERT_EQ(SetEventParameter(e, kEventParamCurrentBounds, typeQDRectangle, sizeof bounds, &bounds),
            noErr);
  Rect out{};
  EventParamType actual = 0;
  ByteCount size = 0;
  EXPECT_EQ(GetEventParameter(e, kEventParamCurrentBounds, typeQDRectangle, &actual, sizeof out,
                              &size, &out),
            noErr);
  EXPECT_EQ(out, bounds);
  EXPECT_EQ(actual, typeQDRectangle);
  EXPECT_EQ(size, sizeof bounds);
  // Any type through the wild card; another type is a coercion failure; a short buffer fails.
  EXPECT_EQ(GetEventParameter(e, kEventParamCurrentBounds, typeWildCard, nullptr, sizeof out,
                              nullptr, &out),
            noErr);
  EXPECT_EQ(GetEventParameter(e, kEventParamCurrentBounds, typeQDPoint, nullptr, sizeof out,
                              nullptr, &out),
            errAECoercionFail);
  char small[2];
  // A 2-byte buffer is smaller than the Rect, so reading fails with paramErr rather than a
  // coercion error.
  EXPECT_EQ(GetEventParameter(e, kEventParamCurrentBounds, typeQDRectangle, nullptr, sizeof small,
                              nullptr, small),
            paramErr);
  EXPECT_EQ(GetEventParameter(e, kEventParamWindowRef, typeWindowRef, nullptr, 8, nullptr, &out),
            eventParameterNotFoundErr);
  // Writing again replaces.
  const UInt32 attrs = 7;
  SetEventParameter(e, kEventParamAttributes, typeUInt32, sizeof attrs, &attrs);
  const UInt32 attrs2 = 9;
  // Setting the same parameter a second time replaces its value, so 9 is read back.
  SetEventParameter(e, kEventParamAttributes, typeUInt32, sizeof attrs2, &attrs2);
  UInt32 got = 0;
  GetEventParameter(e, kEventParamAttributes, typeUInt32, nullptr, sizeof got, nullptr, &got);
  EXPECT_EQ(got, 9u);
  EXPECT_EQ(GetEventClass(e), kClass);
  EXPECT_EQ(GetEventKind(e), 1u);
}

// ---- Timers ------------------------------------------------------------------------------

struct TimerLog {
  std::vector<double> firedAt;
  EventLoopTimerRef removeOnFire = nullptr;
};

// The handler records the virtual time of each firing. It removes the timer only when it is the
// one named in removeOnFire.
void LogTimer(EventLoopTimerRef timer, void* data) {
  auto* log = static_cast<TimerLog*>(data);
  log->firedAt.push_back(CurrentSeconds());
  if (log->removeOnFire == timer) RemoveEventLoopTimer(timer);
}

TEST_F(CarbonEventsTest, TimerFiresAtItsIntervalOnTheVirtualClock) {
  TimerLog log;
  EventLoopTimerRef timer = nullptr;
  const double t0 = CurrentSeconds();
  ASSERT_EQ(InstallEventLoopTimer(GetCurrentEventLoop(), 0, 1.0 / 24, LogTimer, &log, &timer),
            noErr);
  // The run loop: each pass sleeps 6 ticks at most, never past the timer's next firing.
  EventRecord ev;
  while (CurrentSeconds() < t0 + 1.0 - 1e-6) WaitNextEvent(everyEvent, &ev, 6, nullptr);
  // The loop stops just before t0 + 1, so this call runs the firing due at exactly one second.
  // That gives 25 firings in all: 0/24 through 24/24.
  RunEventLoopTimers();
  ASSERT_EQ(log.firedAt.size(), 25u);  // at 0, 1/24, ..., 24/24
  for (std::size_t i = 0; i < log.firedAt.size(); ++i) {
    // Every firing lands within 1e-6 of i/24, so repeated firings keep to their schedule without
    // drifting.
    EXPECT_NEAR(log.firedAt[i] - t0, static_cast<double>(i) / 24, 1e-6) << i;
  }
  RemoveEventLoopTimer(timer);
  EXPECT_EQ(CountEventLoopTimers(), 0);
}

TEST_F(CarbonEventsTest, TimerNeverFiresOutsideTheLoop) {
  TimerLog log;
  EventLoopTimerRef timer = nullptr;
  // An interval of 0 makes the timer fire only once. Advancing the clock by itself runs nothing;
  // only RunEventLoopTimers fires it.
  InstallEventLoopTimer(GetCurrentEventLoop(), 0.5, 0, LogTimer, &log, &timer);
  AdvanceClockSeconds(2.0);
  EXPECT_TRUE(log.firedAt.empty());
  EXPECT_EQ(RunEventLoopTimers(), 1);
  EXPECT_EQ(RunEventLoopTimers(), 0);  // one-shot: fired once
  EXPECT_EQ(log.firedAt.size(), 1u);
  RemoveEventLoopTimer(timer);
}

TEST_F(CarbonEventsTest, LateLoopSkipsMissedFiringsInsteadOfBursting) {
  TimerLog log;
  EventLoopTimerRef timer = nullptr;
  const double t0 = CurrentSeconds();
  InstallEventLoopTimer(GetCurrentEventLoop(), 0.1, 0.1, LogTimer, &log, &timer);
  AdvanceClockSeconds(1.05);
  // The timer has a 0.1 delay and 0.1 interval, and 1.05 seconds pass. The ten firings missed from
  // 0.1 to 1.0 become one call, and the next is due at 1.1, which is 0.05 from now.
  EXPECT_EQ(RunEventLoopTimers(), 1);
  EXPECT_NEAR(SecondsUntilNextTimer(), t0 + 1.1 - CurrentSeconds(), 1e-6);
  RemoveEventLoopTimer(timer);
}

TEST_F(CarbonEventsTest, TimerCanRemoveItselfOrBeRescheduled) {
  TimerLog log;
  EventLoopTimerRef timer = nullptr;
  InstallEventLoopTimer(GetCurrentEventLoop(), 0, 0.1, LogTimer, &log, &timer);
  log.removeOnFire = timer;
  EXPECT_EQ(RunEventLoopTimers(), 1);
  EXPECT_EQ(CountEventLoopTimers(), 0);
  // The timer removed itself during its firing, so removing it again fails.
  EXPECT_EQ(RemoveEventLoopTimer(timer), paramErr);

  TimerLog log2;
  InstallEventLoopTimer(GetCurrentEventLoop(), 0.1, 0.1, LogTimer, &log2, &timer);
  // After rescheduling to 1.0, nothing fires at 0.5 and the timer fires at 1.0. Rescheduling to
  // kEventDurationForever stops it, so it stays silent through ten more seconds.
  EXPECT_EQ(SetEventLoopTimerNextFireTime(timer, 1.0), noErr);
  AdvanceClockSeconds(0.5);
  EXPECT_EQ(RunEventLoopTimers(), 0);
  AdvanceClockSeconds(0.5);
  EXPECT_EQ(RunEventLoopTimers(), 1);
  EXPECT_EQ(SetEventLoopTimerNextFireTime(timer, kEventDurationForever), noErr);
  AdvanceClockSeconds(10);
  EXPECT_EQ(RunEventLoopTimers(), 0);
  RemoveEventLoopTimer(timer);
}

}  // namespace
