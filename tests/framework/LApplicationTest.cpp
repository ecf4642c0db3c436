// The run loop end to end: a scripted session on the virtual clock clicks and drags in a
// pane, types to the target chain, gives time to idlers, repeaters and timers, throws
// through UDebugging and is caught with the loop's alert texts, and quits.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/LApplication.h"
#include "framework/LAttachment.h"
#include "framework/LPeriodical.h"
#include "framework/LTimerTask.h"
#include "framework/LView.h"
#include "framework/UDebugging.h"
#include "toolbox/appleevents/AppleEvents.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QDPorts.h"

using namespace toolbox::events;

namespace {

std::vector<std::string> gLog;

// The script a headless host would play: each idle wait of the loop plays the next step;
// while the button is down, each poll plays the next tracking step.
struct Script {
  std::vector<std::function<void()>> steps;
  std::vector<std::function<void()>> tracking;
  std::size_t next = 0;
  std::size_t nextTrack = 0;
  static void Pump(UInt32 maxWaitTicks, void* context) {
    auto* s = static_cast<Script*>(context);
    if (maxWaitTicks == 0) {
      if (s->nextTrack < s->tracking.size()) s->tracking[s->nextTrack++]();
    } else if (s->next < s->steps.size()) {
      s->steps[s->next++]();
    }
  }
};

void Key(char c, EventModifiers mods = 0) {
  HostSetModifiers(mods);
  HostKeyDown(0, static_cast<UInt8>(c));
  HostKeyUp(0, static_cast<UInt8>(c));
  HostSetModifiers(0);
}

// A graph-like pane: a view and a commander; a click makes it the target and tracks the
// mouse until release; keys it does not know go up the chain.
class GraphPane : public LView, public LCommander {
 public:
  GraphPane(const SPaneInfo& info, LCommander* super)
      : LView(info, SViewInfo{{info.width, info.height}, {}, {1, 1}, false}), LCommander(super) {}
  std::vector<Point> track;

  Boolean HandleKeyPress(const EventRecord& ev) override {
    const char c = static_cast<char>(ev.message & charCodeMask);
    if (ev.what != keyDown) return LCommander::HandleKeyPress(ev);
    switch (c) {
      case '+':
        gLog.push_back("pane zooms");
        return true;
      case 't':
        Throw_(err_NilPointer);
      case 'm':
        throw std::bad_alloc();
      case 'x':
        throw std::runtime_error("other");
      default:
        return LCommander::HandleKeyPress(ev);
    }
  }
  Boolean ObeyCommand(CommandT command, void* param) override {
    if (command == cmd_Copy) {
      gLog.push_back("pane copies");
      return true;
    }
    return LCommander::ObeyCommand(command, param);
  }

 protected:
  void ClickSelf(const SMouseDownEvent& md) override {
    SwitchTarget(this);
    track.push_back(md.whereLocal);
    while (StillDown()) {
      Point p;
      GetMouse(&p);
      PortToLocalPoint(p);
      if (!(p == track.back())) track.push_back(p);
    }
    gLog.push_back("pane released");
  }
};

class RootView : public LView {
 public:
  RootView() : LView(Info(), SViewInfo{{400, 300}, {}, {1, 1}, false}) {}

 private:
  static SPaneInfo Info() {
    SPaneInfo info;
    info.width = 400;
    info.height = 300;
    return info;
  }
};

class TestApp : public LApplication {
 public:
  RootView root;
  GraphPane* pane = nullptr;
  int menuUpdates = 0;
  bool failInitialize = false;

  void StartUp() override { gLog.push_back("start up"); }
  Boolean HandleKeyPress(const EventRecord& ev) override {
    if (ev.what == keyDown) gLog.push_back(std::string("app key ") + char(ev.message & 0xFF));
    return ev.what == keyDown;
  }

 protected:
  void Initialize() override {
    if (failInitialize) Throw_(-108);
    SPaneInfo info;
    info.paneID = FourCC("Gr2D");
    info.left = 100;
    info.top = 50;
    info.width = 200;
    info.height = 150;
    info.superView = &root;
    pane = new GraphPane(info, this);
    gLog.push_back("initialize");
  }
  void UpdateMenus() override { ++menuUpdates; }
  // One window at the origin of the screen: global coordinates are port coordinates.
  void ClickInWindows(const EventRecord& ev) override {
    SMouseDownEvent md{};
    md.wherePort = ev.where;
    md.macEvent = ev;
    root.Click(md);
  }
  CommandT FindKeyCommand(const EventRecord& ev) override {
    switch (ev.message & charCodeMask) {
      case 'q':
        return cmd_Quit;
      case 'c':
        return cmd_Copy;
      default:
        return cmd_Nothing;
    }
  }
};

class Counter : public LPeriodical {
 public:
  void SpendTime(const EventRecord& ev) override {
    ++calls;
    if (ev.what == nullEvent) ++nullEvents;
  }
  int calls = 0, nullEvents = 0;
};

class Ticker : public LTimerTask {
 public:
  void DoTask() override {
    ticks.push_back(TickCount());
    seconds.push_back(CurrentSeconds());
  }
  std::vector<UInt32> ticks;
  std::vector<double> seconds;
};

// Sees every event before the application and keeps the key 's' from it.
class EventSpy : public LAttachment {
 public:
  EventSpy() : LAttachment(msg_Event, true) {}
  int events = 0;

 protected:
  void ExecuteSelf(MessageT, void* param) override {
    auto* ev = static_cast<EventRecord*>(param);
    ++events;
    mExecuteHost = !(ev->what == keyDown && (ev->message & charCodeMask) == 's');
  }
};

// What the system does at launch, and what a script does to quit: an Apple event to the
// program itself, which arrives as a high-level event.
void SendToSelf(AEEventID id) {
  ProcessSerialNumber self{0, kCurrentProcess};
  AEAddressDesc address;
  AECreateDesc(typeProcessSerialNumber, &self, sizeof self, &address);
  AppleEvent event;
  AECreateAppleEvent(kCoreEventClass, id, &address, kAutoGenerateReturnID, kAnyTransactionID,
                     &event);
  AESend(&event, nullptr, kAENoReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr);
  AEDisposeDesc(&event);
  AEDisposeDesc(&address);
}

class LApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gLog.clear();
    ResetEventState();
    ResetCarbonEvents();
    UseVirtualClock(true);
    UDebugging::ClearRecordedMessageAlerts();
    UDebugging::ClearRecordedThrowAlerts();
    UDebugging::ClearRecordedSignals();
    oldMessage = UDebugging::SetMessageAlertHandler(nullptr);
    oldThrow = UDebugging::SetThrowAlertHandler(nullptr);
    oldSignal = UDebugging::SetSignalHandler(nullptr);
    UDebugging::gDebugThrow = UDebugging::debugAction_Alert;
    // The window's port: at the screen's origin, so global, port and window are alike.
    const Rect bounds{0, 0, 300, 400};
    ASSERT_EQ(NewGWorld(&port, 32, &bounds, nullptr, nullptr, 0), 0);
    SetPort(port);
  }
  GWorldPtr port = nullptr;
  void TearDown() override {
    DisposeGWorld(port);
    SetHostPump(nullptr, nullptr);
    LEventDispatcher::SetHighLevelProcessor(nullptr);
    UDebugging::SetMessageAlertHandler(oldMessage);
    UDebugging::SetThrowAlertHandler(oldThrow);
    UDebugging::SetSignalHandler(oldSignal);
    UDebugging::gDebugThrow = UDebugging::debugAction_Nothing;
    ResetCarbonEvents();
    ResetEventState();
  }
  UDebugging::MessageAlertHandler oldMessage = nullptr;
  UDebugging::ThrowAlertHandler oldThrow = nullptr;
  UDebugging::SignalHandler oldSignal = nullptr;
};

TEST_F(LApplicationTest, ScriptedSession) {
  TestApp app;
  auto* spy = new EventSpy;
  app.AddAttachment(spy);
  Counter idler, repeater;
  idler.StartIdling();
  repeater.StartRepeating();
  Ticker everyTenTicks, spinner;
  everyTenTicks.StartTicking(10);
  ASSERT_EQ(spinner.InstallTimer(0, 1.0 / 24), noErr);

  Script script;
  auto wait = [] {};
  script.steps = {
      [] { SendToSelf(kAEOpenApplication); },
      [&] {
        // Press in the pane at port (150, 100), drag, release at (170, 120).
        HostMouseDown(Point{100, 150});
        script.tracking = {wait,
                           [] { HostMouseMoved(Point{105, 160}); },
                           wait,
                           [] { HostMouseMoved(Point{120, 170}); },
                           wait,
                           [] { HostMouseUp(Point{120, 170}); }};
      },
      [] { Key('+'); },
      [] { Key('z'); },                 // the pane passes it up to the application
      [] { Key('c', cmdKey); },         // a command for the target
      [] { Key('s'); },                 // kept from dispatch by the attachment
      [] { Key('t'); },                 // throws 'nilP'
      [] { Key('m'); },                 // runs out of memory
      [] { Key('x'); },                 // any other exception
      wait, wait, wait, wait, wait, wait, wait, wait, wait, wait,
      [] { Key('q', cmdKey); },
  };
  SetHostPump(Script::Pump, &script);

  app.Run();

  EXPECT_EQ(app.GetState(), programState_Quitting);
  const std::vector<std::string> expected{
      "initialize",  "start up",    "pane released", "pane zooms", "app key z",
      "pane copies"};
  EXPECT_EQ(gLog, expected);
  ASSERT_NE(app.pane, nullptr);
  EXPECT_TRUE(app.pane->IsTarget());
  // The drag in the pane's local coordinates (its image starts at port (100, 50)).
  const std::vector<Point> track{{50, 50}, {55, 60}, {70, 70}};
  EXPECT_EQ(app.pane->track, track);

  // The run loop's alerts, in the order of the throws, and the throw alert before them.
  const std::vector<std::string> alerts{
      "Exception caught in LApplication.\rError Code: 1852402768",
      "bad_alloc (out of memory) exception caught in LApplication::Run",
      "Exception caught in LApplication::Run"};
  EXPECT_EQ(UDebugging::RecordedMessageAlerts(), alerts);
  ASSERT_EQ(UDebugging::RecordedThrowAlerts().size(), 1u);
  EXPECT_EQ(UDebugging::RecordedThrowAlerts()[0].codeText, "1852402768");
  EXPECT_EQ(UDebugging::RecordedThrowAlerts()[0].function, "HandleKeyPress");

  // Idlers only got null events; repeaters got every pass.
  EXPECT_GT(idler.calls, 0);
  EXPECT_EQ(idler.calls, idler.nullEvents);
  EXPECT_GT(repeater.calls, idler.calls);
  EXPECT_GE(spy->events, repeater.calls - 3);  // every event but the passes that threw
  EXPECT_GT(app.menuUpdates, 0);

  // The tick task ran every 10 ticks at least, no later than one loop pass after.
  ASSERT_GE(everyTenTicks.ticks.size(), 2u);
  for (std::size_t i = 1; i < everyTenTicks.ticks.size(); ++i) {
    const UInt32 gap = everyTenTicks.ticks[i] - everyTenTicks.ticks[i - 1];
    EXPECT_GE(gap, 10u);
    EXPECT_LE(gap, 16u);
  }
  // The spin timer fired at 1/24 second steps of the virtual clock.
  ASSERT_GE(spinner.seconds.size(), 10u);
  for (std::size_t i = 1; i < spinner.seconds.size(); ++i) {
    EXPECT_NEAR(spinner.seconds[i] - spinner.seconds[i - 1], 1.0 / 24, 1e-6);
  }
  spinner.RemoveTimer();
  EXPECT_EQ(CountEventLoopTimers(), 0);
}

TEST_F(LApplicationTest, QuitAppleEventEndsTheRun) {
  TestApp app;
  Script script;
  script.steps = {[] { SendToSelf(kAEQuitApplication); }};
  SetHostPump(Script::Pump, &script);
  app.Run();
  EXPECT_EQ(app.GetState(), programState_Quitting);
  EXPECT_EQ(script.next, 1u);
}

TEST_F(LApplicationTest, FailedInitializationEndsTheRun) {
  TestApp app;
  app.failInitialize = true;
  app.Run();
  EXPECT_EQ(app.GetState(), programState_Quitting);
  ASSERT_EQ(UDebugging::RecordedSignals().size(), 1u);
  EXPECT_EQ(UDebugging::RecordedSignals()[0].text, "App Initialization failed.");
  EXPECT_TRUE(UDebugging::RecordedMessageAlerts().empty());
  // The error's own text is kept for the program's report.
  EXPECT_NE(app.GetInitializationFailure().find("framework error"), std::string::npos)
      << app.GetInitializationFailure();
}

TEST_F(LApplicationTest, CommandStatusChangeUpdatesTheMenusOnce) {
  TestApp app;
  Script script;
  script.steps = {[] { LCommander::SetUpdateCommandStatus(true); }, [] {}, [] {},
                  [] { Key('q', cmdKey); }};
  SetHostPump(Script::Pump, &script);
  app.Run();
  // One update after set-up, one for the flag, one for the quit command.
  EXPECT_EQ(app.menuUpdates, 3);
  EXPECT_FALSE(LCommander::GetUpdateCommandStatus());
}

TEST_F(LApplicationTest, QuitCommandIsEnabledAtTheTop) {
  TestApp app;
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  Str255 name = {0};
  app.ProcessCommandStatus(cmd_Quit, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled);
  app.ProcessCommandStatus(cmd_Copy, enabled, usesMark, mark, name);
  EXPECT_FALSE(enabled);
  EXPECT_TRUE(app.ProcessCommand(cmd_Quit));
  EXPECT_EQ(app.GetState(), programState_Quitting);
}

}  // namespace
