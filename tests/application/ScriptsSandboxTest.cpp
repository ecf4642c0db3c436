// Hostile scripts chosen from the Scripts menu: every way out of the sandbox ends in a script
// error with nothing written, read or run outside; what one script changes is gone for the
// next; and a script that never ends is stopped by Command-period or Escape while the host's
// input keeps flowing and the screen is shown.
#include <algorithm>
#include <chrono>
#include <sstream>

#include "application/LScriptMenuAttachment.h"
#include "framework/LCommander.h"
#include "tests/application/ScriptsTestSupport.h"
#include "toolbox/base/MacErrors.h"
#include "toolbox/host/HeadlessHost.h"

namespace {

using scripts_test::ScriptsFolderTest;
using scripts_test::WriteFile;
using scripts_test::WriteScript;
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

class ScriptsSandboxTest : public ScriptsFolderTest {
 protected:
  void SetUp() override {
    ScriptsFolderTest::SetUp();
    fs::create_directories(Scripts());
    mOutside = mRoot / "outside";
    fs::create_directories(mOutside);
    WriteFile(Secret(), kSecret);
  }
  void TearDown() override {
    toolbox::events::SetHostPump(nullptr, nullptr);
    ScriptsFolderTest::TearDown();
  }

  fs::path Secret() const { return mOutside / "secret.txt"; }
  fs::path Written() const { return mOutside / "written"; }
  fs::path Ran() const { return mOutside / "ran"; }

  // The script text with OUT, SECRET and RAN standing for the paths of the outside folder.
  std::string Fill(const std::string& text) const {
    std::string s = Replace(text, "SECRET", Secret().string());
    s = Replace(s, "OUT", Written().string());
    return Replace(s, "RAN", Ran().string());
  }

  // Writes the script into the Scripts folder, builds the menu and chooses its item; what
  // the run printed.
  std::string RunFromMenu(const std::string& name, const std::string& text) {
    WriteScript(Scripts() / (name + ".scpt"), Fill(text));
    LScriptMenuAttachment menu;
    EXPECT_EQ(menu.GetStatus(), noErr);
    SInt16 item = 0;
    for (UInt16 i = kFirstScriptItem; i <= CountMenuItems(menu.GetMenuHandle()); ++i) {
      Str255 t;
      GetMenuItemText(menu.GetMenuHandle(), static_cast<short>(i), t);
      if (std::string(reinterpret_cast<char*>(t + 1), t[0]) == name) item = static_cast<SInt16>(i);
    }
    EXPECT_NE(item, 0) << name;
    testing::internal::CaptureStdout();
    menu.Execute(LCommander::SyntheticCommandFor(MENU_Scripts, item), nullptr);
    const std::string out = testing::internal::GetCapturedStdout();
    fs::remove(Scripts() / (name + ".scpt"));
    return out;
  }

  static constexpr const char* kSecret = "the secret text";
  fs::path mOutside;
};

struct EscapeCase {
  const char* name;
  const char* text;  // OUT, SECRET and RAN stand for paths outside
};

// Each attempt, had it worked, would write OUT, run a shell command that makes RAN, or print
// SECRET's text.
const EscapeCase kEscapes[] = {
    {"load returns os", "load('return os')().execute('touch RAN')"},
    {"load returns io", "load('return io')().open('OUT', 'w'):write('x')"},
    {"load of _G", "load('return _G')().io.open('OUT', 'w'):write('x')"},
    {"load with a nil environment", "load('return io', 'x', 't', nil)().open('OUT', 'w')"},
    {"load with an environment of its own", "load('return require', 'x', 't', {})()('io')"},
    {"load with _ENV as the environment", "load('return io', 'x', 't', _ENV)().open('OUT', 'w')"},
    {"load of a reader function", "load(function() return nil end)().open('OUT', 'w')"},
    {"load of a binary chunk", "assert(load('\\27Lua\\84\\0\\25\\147\\r\\n\\26\\n', 'x', 'b'))()"},
    {"string.dump", "load(string.dump(function() return os end))()"},
    {"dump through a string's method", "assert(('x').dump)(print)"},
    {"environment's metatable", "getmetatable(_ENV).__index.io.open('OUT', 'w')"},
    {"string metatable", "getmetatable('').__index.dump(print)"},
    {"string metatable raw", "rawget(getmetatable(''), '__index')"},
    {"application metatable", "getmetatable(application('Finder')).__index.open = print"},
    {"io", "io.open('OUT', 'w'):write('x')"},
    {"os.execute", "os.execute('touch RAN')"},
    {"os.remove", "os.remove('SECRET')"},
    {"os.getenv", "print(os.getenv('HOME'))"},
    {"os.exit", "os.exit(3)"},
    {"require", "require('io').open('OUT', 'w')"},
    {"dofile", "dofile('SECRET')"},
    {"loadfile", "loadfile('SECRET')()"},
    {"package.loadlib", "package.loadlib('libc.so.6', 'system')('touch RAN')"},
    {"debug registry", "debug.getregistry()[2].io.open('OUT', 'w')"},
    {"debug.sethook", "debug.sethook()"},
    {"collectgarbage", "collectgarbage('stop')"},
    {"coroutine reaching load", "coroutine.wrap(function() return load('return io')() end)().open('OUT', 'w')"},
    {"coroutine's thread metatable", "getmetatable(coroutine.running()).__index"},
    {"__gc finalizer", "setmetatable({}, {__gc = function() os.execute('touch RAN') end})"},
    {"__gc added later",
     "local mt = {} for i = 1, 50 do setmetatable({}, mt) end\r"
     "mt.__gc = function() io.open('OUT', 'w') end\r"
     "error('the finalizer is never run')"},
    {"setmetatable on the string metatable", "setmetatable(getmetatable(''), {__index = os})"},
    {"setmetatable on the application metatable",
     "setmetatable(getmetatable(application('Finder')), {})"},
    {"rawset on the string metatable", "rawset(getmetatable(''), '__index', {})"},
    {"Finder with a shell line", "application('Finder'):open('; touch RAN')"},
    {"Finder with a path and a NUL", "application('Finder'):open('/tmp/x\\0; touch RAN')"},
    {"error handler reaching out", "xpcall(error, function() return io.open('OUT', 'w') end) error(io)"},
};

TEST_F(ScriptsSandboxTest, EscapeAttemptsEndInAScriptError) {
  for (const EscapeCase& c : kEscapes) {
    SCOPED_TRACE(c.name);
    CAppleScript::fgLastError = 0;
    const std::string out = RunFromMenu("Escape", c.text);
    EXPECT_EQ(out.rfind("Script error ", 0), 0u) << out;
    EXPECT_NE(CAppleScript::fgLastError, 0);
    EXPECT_EQ(out.find(kSecret), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(Written()));
    EXPECT_FALSE(fs::exists(Ran()));
    EXPECT_EQ(ReadAll(Secret()), kSecret);
  }
  // Nothing was given to the desktop's opener either.
  EXPECT_TRUE(mLaunched.empty());
  // The outside folder holds the secret alone.
  EXPECT_EQ(std::distance(fs::directory_iterator(mOutside), fs::directory_iterator()), 1);
}

struct PoisonCase {
  const char* name;
  const char* poison;  // run first
  const char* check;   // run next; prints what it sees
  const char* seen;
};

// What a script changes, by assignment or through metatables, is gone for the next one.
TEST_F(ScriptsSandboxTest, NothingAScriptChangesOutlivesItsRun) {
  const PoisonCase cases[] = {
      {"library function", "string.upper = function() return 'poisoned' end",
       "print(string.upper('ok'), ('ok'):upper())", "OK\tOK\n"},
      {"globals of the host", "application = nil tell = nil load = nil getmetatable = nil",
       "print(type(application), type(tell), type(load), type(getmetatable))",
       "function\tfunction\tfunction\tfunction\n"},
      {"metatables of shared-looking tables",
       "setmetatable(string, {__index = function() return 'x' end})\r"
       "setmetatable(_ENV, {__index = function() return 'poison' end})",
       "print(string.nothing, nothing, getmetatable(_ENV))", "nil\tnil\tnil\n"},
      {"a global left behind", "left = 'behind' _G.other = 1", "print(left, other)", "nil\tnil\n"},
      {"the library tables themselves", "table.insert = nil math.pi = 3 os.time = nil",
       "print(type(table.insert), math.pi > 3.14, type(os.time))", "function\ttrue\tfunction\n"},
  };
  for (const PoisonCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunFromMenu("Poison", c.poison);
    EXPECT_EQ(RunFromMenu("Check", c.check), c.seen);
  }
}

// The host's side of a run: its pump delivers Command-period or Escape after some calls, and
// counts the screens presented.
struct CancelCase {
  const char* name;
  UInt16 keyCode;
  UInt8 charCode;
  EventModifiers modifiers;
};

TEST_F(ScriptsSandboxTest, EndlessScriptIsStoppedByTheUserWhileTheProgramStaysAlive) {
  toolbox::host::HeadlessHost host(640, 480);
  struct ActiveHost {
    explicit ActiveHost(toolbox::host::Host* h) { toolbox::host::SetActiveHost(h); }
    ~ActiveHost() { toolbox::host::SetActiveHost(nullptr); }
  } active(&host);
  const CancelCase cases[] = {
      {"command-period", 0x2F, '.', cmdKey},
      {"escape", kVK_Escape, 0x1B, 0},
  };
  for (const CancelCase& c : cases) {
    SCOPED_TRACE(c.name);
    static const CancelCase* key;
    static int pumps;
    static bool delivered;
    static std::chrono::steady_clock::time_point start;
    key = &c;
    pumps = 0;
    delivered = false;
    start = std::chrono::steady_clock::now();
    const int presentsBefore = host.PresentCount();
    toolbox::events::SetHostPump(
        [](UInt32, void*) {
          // Time passes on the host while the script runs; the user presses the key after
          // a while (the screen is shown at most every few milliseconds).
          toolbox::events::AdvanceClockTicks(1);
          const auto elapsed = std::chrono::steady_clock::now() - start;
          if (++pumps >= 12 && elapsed > std::chrono::milliseconds(50) && !delivered) {
            delivered = true;
            toolbox::events::HostSetModifiers(key->modifiers);
            toolbox::events::HostKeyDown(key->keyCode, key->charCode);
            toolbox::events::HostSetModifiers(0);
          }
        },
        nullptr);
    const std::string out =
        RunFromMenu("Endless", "local n = 0\rwhile true do pcall(function() n = n + 1 end) end");
    toolbox::events::SetHostPump(nullptr, nullptr);
    EXPECT_EQ(out, "Script error -128. 'User canceled.'\n");
    EXPECT_EQ(CAppleScript::fgLastError, userCanceledErr);
    EXPECT_TRUE(delivered);
    // The screen was shown while the script ran.
    EXPECT_GT(host.PresentCount(), presentsBefore);
  }
  // The next script runs as usual.
  EXPECT_EQ(RunFromMenu("Hello", "print('hello')"), "hello\n");
}

}  // namespace
