// A headless script seen through the Event Manager: the events the program gets, their
// times on the virtual clock, the mouse and key state, suspend and resume, and quit.
#include "toolbox/host/HostEventBridge.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "toolbox/appleevents/AppleEvents.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/host/HeadlessHost.h"

namespace toolbox::host {
namespace {

class HostEventBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    toolbox::events::ResetEventState();
    toolbox::appleevents::ResetAppleEvents();
    toolbox::events::UseVirtualClock(false);
    start_ = TickCount();
  }
  void TearDown() override {
    toolbox::events::SetHostPump(nullptr, nullptr);
    toolbox::events::ResetEventState();
    toolbox::appleevents::ResetAppleEvents();
    toolbox::events::UseRealClock();
  }
  static HostScript Script(std::string_view text) {
    HostScriptParse p = ParseHostScript(text, "s.txt", 640, 480);
    EXPECT_TRUE(p.ok()) << p.error;
    return p.script;
  }
  UInt32 start_ = 0;
};

// A host that shows every frame, with records waiting to be delivered one a poll.
class PollingHost : public Host {
 public:
  PollingHost() : Host(640, 480) {}
  std::vector<HostInputRecord> pending;
  int presents = 0;
  bool IsHeadless() const override { return false; }
  void Present(const Framebuffer&) override { ++presents; }
  bool WaitForInput(UInt32) override {
    if (pending.empty()) return false;
    HostInputRecord r = pending.front();
    pending.erase(pending.begin());
    Deliver(r);
    return true;
  }
  OSErr PlaySound(std::span<const std::byte>, bool) override { return noErr; }
  void Beep() override {}

 protected:
  std::optional<std::string> HostClipboardUTF8() override { return std::nullopt; }
  void SetHostClipboardUTF8(const std::string&) override {}
};

// During a pass of long work the screen is shown and clicks and keys wait in the queue, but
// a menu command, a dropped file and a quit wait until the next ordinary wait for events;
// passes that show the screen come one each frame of the work at most.
TEST_F(HostEventBridgeTest, ABusyPassHoldsWhatWouldActOnTheProgram) {
  toolbox::events::UseRealClock();
  PollingHost host;
  HostEventBridge bridge(host);
  std::vector<SInt32> commands;
  std::vector<std::string> drops;
  int quits = 0, refreshes = 0;
  bridge.onMenuCommand = [&](SInt32 c) { commands.push_back(c); };
  bridge.onFileDropped = [&](const std::string& p) { drops.push_back(p); };
  bridge.onQuit = [&] { ++quits; };
  bridge.onRefreshScreen = [&] { ++refreshes; };
  auto record = [](HostInputKind kind) {
    HostInputRecord r;
    r.kind = kind;
    r.where = Point{20, 10};
    return r;
  };
  host.pending = {record(HostInputKind::MouseDown), record(HostInputKind::MenuCommand),
                  record(HostInputKind::MouseUp), record(HostInputKind::FileDropped),
                  record(HostInputKind::Quit)};
  host.pending[1].command = 42;
  host.pending[3].path = "/tmp/x";

  ASSERT_TRUE(toolbox::events::BusyFrameDue());
  toolbox::events::BusyPass();
  EXPECT_EQ(refreshes, 1);
  EXPECT_TRUE(host.pending.empty());
  EXPECT_TRUE(commands.empty());
  EXPECT_TRUE(drops.empty());
  EXPECT_EQ(quits, 0);
  EXPECT_EQ(toolbox::events::QueuedEventCount(), 2);  // the click's down and up
  EXPECT_FALSE(toolbox::events::BusyFrameDue());      // the next frame is not due yet

  // The next wait for events delivers what was held, in its order.
  EventRecord ev;
  ASSERT_TRUE(WaitNextEvent(mDownMask, &ev, 0, nullptr));
  EXPECT_EQ(ev.what, mouseDown);
  EXPECT_EQ(commands, std::vector<SInt32>{42});
  EXPECT_EQ(drops, std::vector<std::string>{"/tmp/x"});
  EXPECT_EQ(quits, 1);
  toolbox::events::UseVirtualClock(false);
}

TEST_F(HostEventBridgeTest, ScriptBecomesEventsOnTheVirtualClock) {
  HeadlessHost host(640, 480, Script("click 10 20 shift\nwait 30\nkey q cmd\n"));
  HostEventBridge bridge(host);
  EXPECT_EQ(ActiveHost(), &host);
  std::vector<EventRecord> events;
  for (int i = 0; i < 200; ++i) {
    EventRecord ev;
    if (WaitNextEvent(everyEvent, &ev, 6, nullptr)) events.push_back(ev);
    if (ev.what == kHighLevelEvent) break;
  }
  ASSERT_EQ(events.size(), 5u);
  // click: shift (tick 1), move (2), down (3), up (4), release (5)
  EXPECT_EQ(events[0].what, mouseDown);
  EXPECT_EQ(events[0].where, (Point{20, 10}));
  EXPECT_EQ(events[0].when - start_, 3u);
  EXPECT_TRUE(events[0].modifiers & shiftKey);
  EXPECT_EQ(events[1].what, mouseUp);
  EXPECT_EQ(events[1].when - start_, 4u);
  // wait 30, then cmd (36), key down (37), key up (38), release (39)
  EXPECT_EQ(events[2].what, keyDown);
  EXPECT_EQ(events[2].message & charCodeMask, unsigned('q'));
  EXPECT_EQ((events[2].message & keyCodeMask) >> 8, 12u);
  EXPECT_TRUE(events[2].modifiers & cmdKey);
  EXPECT_FALSE(events[2].modifiers & shiftKey);
  EXPECT_EQ(events[2].when - start_, 37u);
  EXPECT_EQ(events[3].what, keyUp);
  // The end of the script asks the program to quit with the quit Apple event.
  EXPECT_EQ(events[4].what, kHighLevelEvent);
  EXPECT_EQ(events[4].message, kCoreEventClass);
  EXPECT_EQ((UInt32(UInt16(events[4].where.v)) << 16) | UInt16(events[4].where.h),
            kAEQuitApplication);
  EXPECT_EQ(GetCurrentKeyModifiers() & (cmdKey | shiftKey), 0u);
  EXPECT_EQ(TickCount() - start_, 40u);
}

TEST_F(HostEventBridgeTest, TrackingLoopsSeeTheButtonAndTimeMove) {
  HeadlessHost host(640, 480, Script("move 5 5\ndown option\nwait 90\nmove 50 60\nup"));
  HostEventBridge bridge(host);
  EventRecord ev;
  while (!WaitNextEvent(mDownMask, &ev, 6, nullptr)) {
  }
  EXPECT_TRUE(ev.modifiers & optionKey);
  KeyMap keys;
  GetKeys(keys);
  EXPECT_TRUE(keys[58 / 8] & (1 << (58 % 8)));  // Option shows in the key map
  // A loop that polls the button sees it held through the wait, then released.
  const UInt32 pressed = TickCount();
  int polls = 0;
  while (StillDown() && polls < 1000) ++polls;
  EXPECT_GE(TickCount() - pressed, 90u);
  Point where;
  GetGlobalMouse(&where);
  EXPECT_EQ(where, (Point{60, 50}));
  GetKeys(keys);
  EXPECT_FALSE(keys[58 / 8] & (1 << (58 % 8)));
}

// A quit while a loop follows the held button ends the press at once and comes as the quit
// Apple event, handled once the loop has returned; the quit hook is not called under it.
TEST_F(HostEventBridgeTest, AQuitDuringAPressEndsItAndComesAfterTheLoop) {
  HeadlessHost host(640, 480, Script("move 5 5\ndown\nwait 20\nquit"));
  HostEventBridge bridge(host);
  int quits = 0;
  bridge.onQuit = [&] { ++quits; };
  EventRecord ev;
  while (!WaitNextEvent(mDownMask, &ev, 6, nullptr)) {
  }
  int passes = 0;
  while (StillDown() && passes < 1000) ++passes;
  EXPECT_LT(passes, 1000) << "the press never ended";
  EXPECT_TRUE(toolbox::events::IsQuitRequested());
  EXPECT_EQ(quits, 0);
  ASSERT_TRUE(WaitNextEvent(highLevelEventMask, &ev, 0, nullptr));
  EXPECT_EQ(ev.message, kCoreEventClass);
  EXPECT_EQ((UInt32(UInt16(ev.where.v)) << 16) | UInt16(ev.where.h), kAEQuitApplication);
}

TEST_F(HostEventBridgeTest, FocusIsSuspendAndResumeAndHooksGetTheRest) {
  HeadlessHost host(640, 480,
                    Script("command 'Cu2C'\nmenu Edit Copy\nquit"));
  HostEventBridge bridge(host);
  std::vector<SInt32> commands;
  std::vector<std::vector<std::string>> menus;
  int quits = 0;
  bridge.onMenuCommand = [&](SInt32 c) { commands.push_back(c); };
  bridge.onMenuChoice = [&](const std::vector<std::string>& p) { menus.push_back(p); };
  bridge.onQuit = [&] { ++quits; };
  while (!host.ScriptFinished()) host.WaitForInput(0);
  EXPECT_EQ(commands, std::vector<SInt32>{SInt32(FourCC("Cu2C"))});
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0], (std::vector<std::string>{"Edit", "Copy"}));
  EXPECT_EQ(quits, 1);

  HostInputRecord focus;
  focus.kind = HostInputKind::FocusChanged;
  focus.active = false;
  bridge.HostInput(focus);
  focus.active = true;
  bridge.HostInput(focus);
  EventRecord ev;
  ASSERT_TRUE(GetNextEvent(osMask, &ev));
  EXPECT_EQ(ev.message, suspendResumeMessage << 24);
  ASSERT_TRUE(GetNextEvent(osMask, &ev));
  EXPECT_EQ(ev.message, (suspendResumeMessage << 24) | resumeFlag);
}

// An idle wait with nothing due lets the virtual clock go to the next timer or to the end of
// the script's wait at once; while the button is held, a wait moves it a sleep at a time.
TEST_F(HostEventBridgeTest, AnIdleWaitJumpsToTheNextTimerOrTheEndOfTheWait) {
  HeadlessHost host(640, 480, Script("wait 100000000\ndown\nwait 100\nup\n"));
  HostEventBridge bridge(host);
  EventRecord ev;
  WaitNextEvent(everyEvent, &ev, 6, nullptr);
  EXPECT_EQ(TickCount() - start_, 100000000u) << "one idle wait covers the whole wait";

  // A timer two seconds away: the clock goes there, and the timer fires.
  int fired = 0;
  EventLoopTimerRef timer = nullptr;
  ASSERT_EQ(InstallEventLoopTimer(
                GetMainEventLoop(), 2.0, 0,
                [](EventLoopTimerRef, void* count) { ++*static_cast<int*>(count); }, &fired,
                &timer),
            noErr);
  UInt32 before = TickCount();
  WaitNextEvent(mDownMask, &ev, 6, nullptr);  // the down arrives
  EXPECT_EQ(ev.what, mouseDown);
  before = TickCount();
  WaitNextEvent(mUpMask, &ev, 6, nullptr);
  // The button is held: a wait of the loop moves the clock by its first look (a tick) and
  // its sleep only.
  EXPECT_EQ(TickCount() - before, 1u + 6u);
  EXPECT_EQ(fired, 0);
  toolbox::events::ResetCarbonEvents();
}

TEST_F(HostEventBridgeTest, AnIdleWaitStopsAtTheNextTimer) {
  HeadlessHost host(640, 480, Script("wait 1000\n"));
  HostEventBridge bridge(host);
  int fired = 0;
  EventLoopTimerRef timer = nullptr;
  ASSERT_EQ(InstallEventLoopTimer(
                GetMainEventLoop(), 2.0, 0,
                [](EventLoopTimerRef, void* count) { ++*static_cast<int*>(count); }, &fired,
                &timer),
            noErr);
  EventRecord ev;
  WaitNextEvent(everyEvent, &ev, 6, nullptr);
  // Two seconds, or the tick just after them that the rounding of the clock gives.
  EXPECT_GE(TickCount() - start_, 120u);
  EXPECT_LE(TickCount() - start_, 121u);
  EXPECT_EQ(fired, 1);
  WaitNextEvent(everyEvent, &ev, 6, nullptr);
  EXPECT_EQ(TickCount() - start_, 1000u);
  toolbox::events::ResetCarbonEvents();
}

}  // namespace
}  // namespace toolbox::host
