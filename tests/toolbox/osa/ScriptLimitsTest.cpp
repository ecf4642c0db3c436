// What bounds a script whatever it calls: library calls that would run for ages in C (a
// pattern that backtracks, a move over 2^62 slots, strings of growing size) are stopped by
// the active procedure like script code; results are held to the longest string a script may
// make; and a script that opens files in a loop starts the desktop's
// opener a few times a second at most.
#include <chrono>
#include <vector>

#include "tests/toolbox/osa/OSATestSupport.h"
#include "toolbox/base/MacErrors.h"
#include "toolbox/events/Events.h"
#include "toolbox/osa/Finder.h"
#include "toolbox/osa/ScriptComponent.h"

namespace {

using osatest::ComponentTest;

using osatest::Canceller;

// Events are reset and the host pump is cleared before each test, and the Finder is installed so
// scripts can call application('Finder'). TearDown undoes these in reverse order and also clears
// any opener launcher a test installed.
class ScriptLimitsTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    toolbox::events::ResetEventState();
    toolbox::events::SetHostPump(nullptr, nullptr);
    toolbox::osa::InstallFinder();
  }
  void TearDown() override {
    toolbox::osa::SetOpenerLauncher(nullptr);
    toolbox::osa::RemoveFinder();
    toolbox::events::ResetEventState();
    ComponentTest::TearDown();
  }
  // Resets the counter and installs mCanceller as the active procedure. Tests that change
  // mCancelAfter must do so before calling this, and each case calls it again so the count starts
  // at zero.
  void UseCanceller() {
    mCanceller.calls = 0;
    mCanceller.after = mCancelAfter;
    ASSERT_EQ(OSASetActiveProc(mComponent, &Canceller::Proc, &mCanceller), noErr);
  }
  Canceller mCanceller;
  // With 5, the active procedure cancels on its fifth call.
  int mCancelAfter = 5;
};

struct LongCallCase {
  const char* name;
  const char* text;
};

// Each of these would hold the program for minutes or for ever inside one library call or
// one instruction; each ends as a stop.
const LongCallCase kLongCalls[] = {
    {"find backtracking", "return string.find(string.rep('a', 40), string.rep('a*', 40) .. 'b')"},
    {"match backtracking", "return ('a'):rep(40):match(('a-'):rep(40) .. 'b')"},
    {"gmatch backtracking",
     "for m in string.gmatch(string.rep('a', 40), string.rep('a*', 40) .. 'b') do end"},
    {"gsub backtracking", "return string.gsub(string.rep('a', 40), string.rep('a*', 40) .. 'b', '')"},
    {"move over 2^62 slots", "return table.move({}, 1, 1 << 62, 2)"},
    {"move backwards over 2^62 slots", "local t = {} return table.move(t, 1, 1 << 62, 2, t)"},
    {"repeated large rep", "while true do local s = string.rep('x', 1 << 24) end"},
    {"repeated concatenation of long strings",
     "local s = string.rep('x', 1 << 23) while true do local t = s .. s end"},
    {"repeated large concat",
     "local t = {} for i = 1, 1 << 16 do t[i] = 'xxxxxxxxxxxxxxxx' end\r"
     "while true do local s = table.concat(t) end"},
    {"inserts at the front of a long list",
     "local t = {} for i = 1, 1 << 20 do t[i] = i end\r"
     "while true do table.insert(t, 1, 0) table.remove(t, 1) end"},
};

TEST_F(ScriptLimitsTest, LongLibraryCallsAreStopped) {
  for (const LongCallCase& c : kLongCalls) {
    SCOPED_TRACE(c.name);
    // Each long call runs with a fresh count. It must end as errOSAScriptError whose last error
    // has the user-cancel number and message, the same as a stop in plain script code.
    UseCanceller();
    EXPECT_EQ(Run(c.text), errOSAScriptError);
    const osatest::LastError e = Error();
    EXPECT_EQ(e.number, userCanceledErr);
    EXPECT_EQ(e.message, "User canceled.");
  }
  // With the active procedure removed, a small gsub still runs to the end. Only "axc", the first
  // of gsub's two results, is expected as the run's value.
  ASSERT_EQ(OSASetActiveProc(mComponent, nullptr, nullptr), noErr);
  std::string result;
  EXPECT_EQ(Run("return ('abc'):gsub('b', 'x')", &result), noErr);
  EXPECT_EQ(result, "axc");
}

struct ResultCase {
  const char* name;
  const char* text;
  const char* result;  // the result, or the error message when it fails
};

TEST_F(ScriptLimitsTest, ResultsAreBoundedAndCheapCasesStayCheap) {
  // The limit here is 1 << 24 = 16777216 bytes. 'ab' repeated 2^22 times with 'cd' between is 2^23
  // + 2(2^22 − 1) = 16777214 bytes, which fits. 'a' repeated 2^23 times with 'bc' between is
  // 3·2^23 − 2, which does not. Seventeen strings of 2^20 bytes, or sixteen plus fifteen commas,
  // overflow, and so does 2^23 × 3 from gsub. 2^23 × 2 lands exactly on the limit. In the upward
  // move, t[1..9000] goes to t[1001..10000], so t[5000] becomes 4000.
  const ResultCase cases[] = {
      {"rep of the longest string", "return #string.rep('x', 1 << 24)", "16777216"},
      {"rep with a separator up to the limit", "return #string.rep('ab', 1 << 22, 'cd')",
       "16777214"},
      {"rep one byte too long", "return string.rep('x', (1 << 24) + 1)", "resulting string too large"},
      {"rep far too long", "return string.rep('xy', 1 << 62)", "resulting string too large"},
      {"rep with a separator too long", "return string.rep('a', 1 << 23, 'bc')",
       "resulting string too large"},
      {"rep of nothing, however often", "return '[' .. string.rep('', 1 << 62) .. ']'", "[]"},
      {"rep of nothing with an empty separator", "return #string.rep('', 1 << 62, '')", "0"},
      {"rep of a negative count", "return '[' .. string.rep('x', -5) .. ']'", "[]"},
      {"concat too long",
       "local t = {} for i = 1, 17 do t[i] = string.rep('x', 1 << 20) end return table.concat(t)",
       "resulting string too large"},
      {"concat with separators too long",
       "local t = {} for i = 1, 16 do t[i] = string.rep('x', 1 << 20) end return table.concat(t, ',')",
       "resulting string too large"},
      {"concat of a range", "return table.concat({'a', 'b', 'c', 'd'}, '-', 2, 3)", "b-c"},
      {"concat of an empty range", "return '[' .. table.concat({'a'}, '-', 3, 2) .. ']'", "[]"},
      {"concat of a number", "return table.concat({1, 2.5}, ' ')", "1 2.5"},
      {"concat of a hole", "return table.concat({1, nil, 3}, ' ', 1, 3)",
       "invalid value (at index 2) in table for 'concat'"},
      {"gsub too long", "return (string.rep('x', 1 << 23):gsub('x', 'yyy'))",
       "resulting string too large"},
      {"gsub up to the limit", "return #(string.rep('x', 1 << 23):gsub('x', 'yy'))", "16777216"},
      // memmem: linear, where a naive search compares 2^21 bytes at each of 2^22 places.
      {"plain find of a long near miss",
       "local s = string.rep('a', 1 << 22) return tostring(s:find(string.rep('a', 1 << 21) .. 'b', 1, true))",
       "nil"},
      {"move within a table, overlapping upwards",
       "local t = {} for i = 1, 10000 do t[i] = i end table.move(t, 1, 9000, 1001)\r"
       "return t[1000] .. ' ' .. t[1001] .. ' ' .. t[5000] .. ' ' .. t[10000]",
       "1000 1 4000 9000"},
      {"move within a table, overlapping downwards",
       "local t = {} for i = 1, 10000 do t[i] = i end table.move(t, 1001, 10000, 1)\r"
       "return t[1] .. ' ' .. t[4096] .. ' ' .. t[9000] .. ' ' .. t[9001]",
       "1001 5096 10000 9001"},
      {"move into another table",
       "local a, b = {}, {} for i = 1, 10000 do a[i] = i end local r = table.move(a, 2, 9999, 1, b)\r"
       "return tostring(r == b) .. ' ' .. #b .. ' ' .. b[1] .. ' ' .. b[9998]",
       "true 9998 2 9999"},
      {"move of too many elements", "return table.move({}, -1, math.maxinteger, 1)",
       "bad argument #3 to 'move' (too many elements to move)"},
      {"move that wraps around", "return table.move({}, 1, 10, math.maxinteger)",
       "bad argument #4 to 'move' (destination wrap around)"},
      {"insert and remove as the library's",
       "local t = {1, 2, 3} table.insert(t, 1, 0) table.insert(t, 9) local r = table.remove(t, 2)\r"
       "return table.concat(t, ',') .. ' ' .. r",
       "0,2,3,9 1"},
  };
  // A case passes in one of two ways. Either the run succeeds with exactly the expected text, or
  // it fails as a script error whose message contains that text. A substring is used because a
  // message may carry more than the library's words.
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string result;
    const OSAError err = Run(c.text, &result);
    if (err == noErr) {
      EXPECT_EQ(result, c.result);
    } else {
      EXPECT_EQ(err, errOSAScriptError);
      EXPECT_NE(Error().message.find(c.result), std::string::npos) << Error().message;
    }
  }
}

TEST_F(ScriptLimitsTest, OpensInALoopStartFewOpenersAndAreStopped) {
  // launched is static so the capture-less lambda can count into it. It is reset here because a
  // static keeps its value between runs of the test.
  static int launched;
  launched = 0;
  toolbox::osa::SetOpenerLauncher([](const std::vector<std::string>&) {
    ++launched;
    return OSErr{noErr};
  });
  // Allowing 60 active-procedure calls before the stop gives the loop time to try many opens.
  mCancelAfter = 60;
  UseCanceller();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Run("local f = application('Finder') while true do f:open('/tmp/a', '/tmp/b') end"),
            errOSAScriptError);
  // The count of launches is bounded by the run's measured length in seconds.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(Error().number, userCanceledErr);
  // Each call opens two files: one event, two openers. The first call goes at once, the
  // others at kOpenersPerSecond a second.
  EXPECT_GE(launched, 2);
  // As an example, if the rate were 4 and the run took 1.5 s, launched could be at most 2 × (2 +
  // 6) = 16. The "+ 2" covers the immediate first call and the whole second dropped by the int
  // cast.
  EXPECT_LE(launched, 2 * (2 + static_cast<int>(seconds * toolbox::osa::kOpenersPerSecond)));
}

}  // namespace
