// Stopping a running script: the active procedure the instruction hook calls, the default one
// that looks for Command-period and Escape, a stop no script can catch, the component
// refusing to be touched from inside a run, finalizers, and what outlives a run.
#include "toolbox/base/MacErrors.h"
#include "toolbox/events/Events.h"
#include "tests/toolbox/osa/OSATestSupport.h"

namespace {

using osatest::ComponentTest;

using osatest::Canceller;

class OSARunControlTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    toolbox::events::ResetEventState();
    toolbox::events::SetHostPump(nullptr, nullptr);
  }
  void TearDown() override {
    toolbox::events::ResetEventState();
    ComponentTest::TearDown();
  }
  void UseCanceller() { ASSERT_EQ(OSASetActiveProc(mComponent, &Canceller::Proc, &mCanceller), noErr); }
  Canceller mCanceller;
};

struct EndlessCase {
  const char* name;
  const char* text;
};

TEST_F(OSARunControlTest, EndlessScriptsAreStoppedWithUserCanceled) {
  const EndlessCase cases[] = {
      {"loop", "while true do end"},
      // The stop is raised again at the next instruction: a pcall only delays it.
      {"pcall in a loop", "while true do pcall(function() while true do end end) end"},
      {"xpcall with a handler that loops",
       "while true do xpcall(function() while true do end end, function() while true do end end) end"},
      {"error table replaced", "while true do local ok, e = pcall(function() while true do end end)\r"
                               "  if not ok then error({number = 0, message = 'ignored'}) end end"},
      {"coroutine", "coroutine.wrap(function() while true do end end)()"},
      // The coroutine is stopped; the main chunk goes on and would return: still a stop.
      {"coroutine caught", "coroutine.resume(coroutine.create(function() while true do end end))\r"
                           "return 1"},
      {"recursion through pcall", "local function f() pcall(f) while true do end end f()"},
      {"string.gsub callback", "string.gsub(string.rep('x', 100), '.', function() while true do end end)"},
      {"table.sort comparator", "table.sort({3, 2, 1}, function(a, b) while true do end end)"},
      {"__index loop", "local t = setmetatable({}, {__index = function() while true do end end})\r"
                       "return t.x"},
      {"__close loop", "do local x <close> = setmetatable({}, {__close = function() while true do end end}) end"},
      // A wrapped coroutine that dies is closed by the library's wrap, with no hook: the
      // sandbox's wrap leaves a stopped one as it is.
      {"to-be-closed in a wrapped coroutine",
       "coroutine.wrap(function()\r"
       "  local x <close> = setmetatable({}, {__close = function() while true do end end})\r"
       "  while true do end\r"
       "end)()"},
  };
  for (const EndlessCase& c : cases) {
    SCOPED_TRACE(c.name);
    mCanceller.calls = 0;
    UseCanceller();
    EXPECT_EQ(Run(c.text), errOSAScriptError);
    const osatest::LastError e = Error();
    EXPECT_EQ(e.number, userCanceledErr);
    EXPECT_EQ(e.message, "User canceled.");
    EXPECT_GE(mCanceller.calls, mCanceller.after);
  }
  // The component runs scripts normally afterwards.
  ASSERT_EQ(OSASetActiveProc(mComponent, nullptr, nullptr), noErr);
  std::string result;
  EXPECT_EQ(Run("local n = 0 for i = 1, 100000 do n = n + 1 end return n", &result), noErr);
  EXPECT_EQ(result, "100000");
}

// The sandbox's own xpcall and coroutine.wrap behave as the library's do.
TEST_F(OSARunControlTest, XPcallAndWrapKeepTheirMeaning) {
  const std::pair<const char*, const char*> cases[] = {
      {"return select('#', xpcall(function(a, b) return a, b, 3 end, print, 1, 2))", "4"},
      {"local ok, v = xpcall(function() error('x', 0) end, function(e) return e .. '!' end)\r"
       "return tostring(ok) .. v", "falsex!"},
      {"local ok, v = xpcall(error, function(e) error('again', 0) end, 'first')\r"
       "return tostring(ok) .. v", "falseagain"},
      // A yield inside xpcall inside a coroutine passes through.
      {"local f = coroutine.wrap(function() return xpcall(function()\r"
       "  coroutine.yield(1) return 2 end, print) end)\r"
       "local a = f() local ok, b = f() return a .. tostring(ok) .. b", "1true2"},
      {"local f = coroutine.wrap(function(x) local y = coroutine.yield(x + 1) return y * 2 end)\r"
       "return f(1) .. f(5)", "210"},
      {"local f = coroutine.wrap(function() error('inside') end)\r"
       "local ok, e = pcall(f) return e", "script:1: inside"},
      {"local f = coroutine.wrap(function() end) f()\r"
       "local ok, e = pcall(f) return e", "cannot resume dead coroutine"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    std::string result;
    EXPECT_EQ(Run(text, &result), noErr) << Error().message;
    EXPECT_EQ(result, expected);
  }
}

TEST_F(OSARunControlTest, OtherErrorOfTheActiveProcStopsWithThatNumber) {
  static OSErr failure = -1712;
  ASSERT_EQ(OSASetActiveProc(
                mComponent, [](SRefCon) -> OSErr { return failure; }, nullptr),
            noErr);
  EXPECT_EQ(Run("while true do end"), errOSAScriptError);
  EXPECT_EQ(Error().number, -1712);
  EXPECT_EQ(Error().message, "The script was stopped (error -1712).");
}

TEST_F(OSARunControlTest, ActiveProcIsKeptAndAnswered) {
  OSAActiveUPP proc = &Canceller::Proc;
  SRefCon ref = &mCanceller;
  ASSERT_EQ(OSAGetActiveProc(mComponent, &proc, &ref), noErr);
  EXPECT_EQ(proc, nullptr);
  UseCanceller();
  ASSERT_EQ(OSAGetActiveProc(mComponent, &proc, &ref), noErr);
  EXPECT_EQ(proc, &Canceller::Proc);
  EXPECT_EQ(ref, &mCanceller);
  // A short script never reaches the procedure.
  EXPECT_EQ(Run("return 1"), noErr);
  EXPECT_EQ(mCanceller.calls, 0);
}

struct KeyCase {
  const char* name;
  UInt16 keyCode;
  UInt8 charCode;
  EventModifiers modifiers;
};

// The default procedure stops a script on Command-period or Escape delivered by the host
// while the script runs; other keys stay queued for the program.
TEST_F(OSARunControlTest, DefaultProcStopsOnCommandPeriodAndEscape) {
  const KeyCase cases[] = {
      {"command-period", 0x2F, '.', cmdKey},
      {"escape", kVK_Escape, 0x1B, 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    static const KeyCase* key;
    static int pumps;
    key = &c;
    pumps = 0;
    toolbox::events::SetHostPump(
        [](UInt32, void*) {
          // The user types "a" first, then the cancelling key.
          if (++pumps == 5) toolbox::events::HostKeyDown(0x00, 'a');
          if (pumps == 10) {
            toolbox::events::HostSetModifiers(key->modifiers);
            toolbox::events::HostKeyDown(key->keyCode, key->charCode);
            toolbox::events::HostSetModifiers(0);
          }
        },
        nullptr);
    EXPECT_EQ(Run("while true do end"), errOSAScriptError);
    EXPECT_EQ(Error().number, userCanceledErr);
    EXPECT_GE(pumps, 10);
    // The "a" is still there for the program; the cancelling key is gone.
    EventRecord ev;
    ASSERT_TRUE(GetNextEvent(keyDownMask, &ev));
    EXPECT_EQ(ev.message & charCodeMask, static_cast<unsigned long>('a'));
    EXPECT_FALSE(GetNextEvent(keyDownMask, &ev));
    toolbox::events::SetHostPump(nullptr, nullptr);
  }
}

TEST_F(OSARunControlTest, PeriodWithoutCommandDoesNotStop) {
  toolbox::events::HostKeyDown(0x2F, '.');
  static int calls;
  calls = 0;
  ASSERT_EQ(OSASetActiveProc(
                mComponent,
                [](SRefCon) -> OSErr {
                  // The default check, then a stop of our own so that the test ends.
                  if (CheckEventQueueForUserCancel()) return -1;
                  return ++calls >= 20 ? userCanceledErr : noErr;
                },
                nullptr),
            noErr);
  EXPECT_EQ(Run("while true do end"), errOSAScriptError);
  EXPECT_EQ(Error().number, userCanceledErr);
  EXPECT_EQ(toolbox::events::QueuedEventCount(), 1);
}

// From inside a run (a host callback) the component cannot be used or closed: the Lua
// state is in the middle of a call.
TEST_F(OSARunControlTest, ComponentRefusesCallsDuringARun) {
  struct Probe {
    ComponentInstance component;
    OSAError compile = noErr, execute = noErr, dispose = noErr;
    OSErr close = noErr;
    bool called = false;
  };
  static Probe probe;
  probe = {mComponent};
  ASSERT_EQ(OSASetActiveProc(
                mComponent,
                [](SRefCon) -> OSErr {
                  if (probe.called) return userCanceledErr;
                  probe.called = true;
                  AEDesc text = osatest::TextDesc("return 1");
                  OSAID id = kOSANullScript;
                  probe.compile = OSACompile(probe.component, &text, 0, &id);
                  AEDisposeDesc(&text);
                  probe.execute = OSAExecute(probe.component, 1, kOSANullScript, 0, nullptr);
                  probe.dispose = OSADispose(probe.component, 1);
                  probe.close = CloseComponent(probe.component);
                  return noErr;
                },
                nullptr),
            noErr);
  EXPECT_EQ(Run("while true do end"), errOSAScriptError);
  EXPECT_TRUE(probe.called);
  EXPECT_EQ(probe.compile, errOSASystemError);
  EXPECT_EQ(probe.execute, errOSASystemError);
  EXPECT_EQ(probe.dispose, errOSASystemError);
  EXPECT_EQ(probe.close, paramErr);
}

TEST_F(OSARunControlTest, FinalizersAreRefused) {
  const EndlessCase cases[] = {
      {"function", "setmetatable({}, {__gc = function() while true do end end})"},
      {"placeholder", "setmetatable({}, {__gc = true})"},
  };
  for (const EndlessCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c.text), errOSAScriptError);
    EXPECT_EQ(Error().message, "finalizers (__gc) are not allowed in scripts");
  }
}

// A __gc added after setmetatable is never called: closing the component after such a
// script ends (the test would hang otherwise), as does a collection inside a later run.
TEST(OSAFinalizerTest, LateFinalizerNeverRunsAndClosingEnds) {
  ComponentInstance component = OpenDefaultComponent(kOSAComponentType, kAppleScriptSubtype);
  ASSERT_NE(component, nullptr);
  AEDesc text = osatest::TextDesc(
      "local mt = {}\r"
      "for i = 1, 100 do setmetatable({}, mt) end\r"
      "mt.__gc = function() while true do end end\r"
      "keep = setmetatable({}, mt)\r"
      "error('done')");
  OSAID id = kOSANullScript;
  ASSERT_EQ(OSACompile(component, &text, 0, &id), noErr);
  AEDisposeDesc(&text);
  EXPECT_EQ(OSAExecute(component, id, kOSANullScript, 0, nullptr), errOSAScriptError);
  AEDesc garbage = osatest::TextDesc("local s = '' for i = 1, 2000 do s = s .. i end return #s");
  OSAID second = kOSANullScript;
  ASSERT_EQ(OSACompile(component, &garbage, 0, &second), noErr);
  AEDisposeDesc(&garbage);
  EXPECT_EQ(OSAExecute(component, second, kOSANullScript, 0, nullptr), noErr);
  EXPECT_EQ(CloseComponent(component), noErr);
}

}  // namespace
