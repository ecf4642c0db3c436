// Running compiled scripts: results, run-time errors with their number, message and line,
// a fresh environment per run with the values the host sets, and the sandbox.
#include "tests/toolbox/osa/OSATestSupport.h"

namespace {

using osatest::ComponentTest;

struct RuntimeCase {
  const char* name;
  std::string text;
  SInt16 number;
  const char* message;  // exact
  SInt16 start, end;
};

class OSAExecuteErrorTest : public ComponentTest, public testing::WithParamInterface<RuntimeCase> {};

TEST_P(OSAExecuteErrorTest, RunTimeErrorIsReported) {
  const RuntimeCase& c = GetParam();
  EXPECT_EQ(Run(c.text), errOSAScriptError);
  const osatest::LastError e = Error();
  EXPECT_EQ(e.number, c.number);
  EXPECT_EQ(e.message, c.message);
  EXPECT_EQ(e.start, c.start);
  EXPECT_EQ(e.end, c.end);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, OSAExecuteErrorTest,
    testing::Values(
        RuntimeCase{"ErrorCall", "local a = 1\rerror(\"it broke\")", errOSAGeneralError,
                    "it broke", 12, 29},
        RuntimeCase{"ArithmeticOnNil", "return 1 + nothing", errOSAGeneralError,
                    "attempt to perform arithmetic on a nil value (global 'nothing')", 0, 18},
        // An error table names its own number, as a script's "error number" does.
        RuntimeCase{"ErrorTable", "\n\nerror({number = -128, message = \"User canceled.\"})", -128,
                    "User canceled.", 2, 52},
        // An error raised inside a function points at the line that raised it.
        RuntimeCase{"InsideFunction", "local function f()\n  error('deep')\nend\nf()",
                    errOSAGeneralError, "deep", 19, 34},
        // The sandbox has no io, os.execute or require.
        RuntimeCase{"NoIO", "io.open('/etc/passwd')", errOSAGeneralError,
                    "attempt to index a nil value (global 'io')", 0, 22},
        RuntimeCase{"NoExecute", "os.execute('true')", errOSAGeneralError,
                    "attempt to call a nil value (field 'execute')", 0, 18},
        RuntimeCase{"NoBinaryLoad", "assert(load('\\27Lua'))", errOSAGeneralError,
                    "attempt to load a binary chunk (mode is 't')", 0, 22},
        RuntimeCase{"UnknownApplication", "application('Nowhere')", -1728,
                    "Can't get application \"Nowhere\".", 0, 22}),
    [](const testing::TestParamInfo<RuntimeCase>& info) { return std::string(info.param.name); });

using OSAExecuteTest = ComponentTest;

TEST_F(OSAExecuteTest, LongMessageIsKeptWhole) {
  // The component keeps the whole message; shortening it is the caller's business.
  EXPECT_EQ(Run("error(string.rep('x', 300), 0)"), errOSAScriptError);
  EXPECT_EQ(Error().message, std::string(300, 'x'));
}

TEST_F(OSAExecuteTest, MessageIsMacRomanText) {
  // The text is Mac Roman; the message comes back in Mac Roman as well.
  EXPECT_EQ(Run("error('caf\x8E', 0)"), errOSAScriptError);
  EXPECT_EQ(Error().message, "caf\x8E");
}

TEST_F(OSAExecuteTest, GlobalsDoNotOutliveARun) {
  // Each run starts from a fresh environment: what one run sets, the next does not see.
  OSAID script = kOSANullScript;
  ASSERT_EQ(Compile("count = (count or 0) + 1\rreturn count", &script), noErr);
  for (int run = 0; run < 3; ++run) {
    OSAID value = kOSANullScript;
    ASSERT_EQ(OSAExecute(mComponent, script, kOSANullScript, 0, &value), noErr);
    AEDesc d;
    ASSERT_EQ(OSACoerceToDesc(mComponent, value, typeChar, 0, &d), noErr);
    EXPECT_EQ(osatest::DescText(d), "1");
    AEDisposeDesc(&d);
    OSADispose(mComponent, value);
  }
  OSADispose(mComponent, script);
}

TEST_F(OSAExecuteTest, HostSetsAGlobalWithoutMakingCode) {
  // A value with quotes and a closing bracket stays a value: it never becomes script text.
  const std::string tricky = "a\"b]]c'); os.exit() --";
  OSAID script = kOSANullScript;
  ASSERT_EQ(Compile("return thePath", &script), noErr);
  AEDesc text = osatest::TextDesc(tricky, typeUTF8Text);
  OSAID value = kOSANullScript;
  ASSERT_EQ(OSACoerceFromDesc(mComponent, &text, 0, &value), noErr);
  AEDisposeDesc(&text);
  AEDesc name = osatest::TextDesc("thePath");
  ASSERT_EQ(OSASetProperty(mComponent, 0, script, &name, value), noErr);
  AEDisposeDesc(&name);
  // The host's value is there in every run.
  for (int run = 0; run < 2; ++run) {
    OSAID result = kOSANullScript;
    ASSERT_EQ(OSAExecute(mComponent, script, kOSANullScript, 0, &result), noErr);
    AEDesc d;
    ASSERT_EQ(OSACoerceToDesc(mComponent, result, typeUTF8Text, 0, &d), noErr);
    EXPECT_EQ(osatest::DescText(d), tricky);
    AEDisposeDesc(&d);
    OSADispose(mComponent, result);
  }
  OSADispose(mComponent, value);
  OSADispose(mComponent, script);
}

struct ValueCase {
  const char* text;
  DescType type;
  const char* shown;
};

TEST_F(OSAExecuteTest, ResultsAsDescriptors) {
  const ValueCase cases[] = {
      {"return 7", typeSInt32, "7"},
      {"return 2.5", typeIEEE64BitFloatingPoint, "2.5"},
      {"return true", typeBoolean, "true"},
      {"return 'abc'", typeChar, "abc"},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.text);
    OSAID script = kOSANullScript, value = kOSANullScript;
    ASSERT_EQ(Compile(c.text, &script), noErr);
    ASSERT_EQ(OSAExecute(mComponent, script, kOSANullScript, 0, &value), noErr);
    AEDesc d;
    ASSERT_EQ(OSACoerceToDesc(mComponent, value, typeWildCard, 0, &d), noErr);
    EXPECT_EQ(d.descriptorType, c.type);
    AEDisposeDesc(&d);
    ASSERT_EQ(OSACoerceToDesc(mComponent, value, typeChar, 0, &d), noErr);
    EXPECT_EQ(osatest::DescText(d), c.shown);
    AEDisposeDesc(&d);
    OSADispose(mComponent, value);
    OSADispose(mComponent, script);
  }
}

TEST_F(OSAExecuteTest, NothingReturnedGivesNoValue) {
  OSAID script = kOSANullScript, value = 77;
  ASSERT_EQ(Compile("local x = 1", &script), noErr);
  ASSERT_EQ(OSAExecute(mComponent, script, kOSANullScript, 0, &value), noErr);
  EXPECT_EQ(value, kOSANullScript);
  OSADispose(mComponent, script);
}

TEST_F(OSAExecuteTest, ErrorIsClearedByTheNextGoodRun) {
  EXPECT_EQ(Run("error('x')"), errOSAScriptError);
  EXPECT_EQ(Run("return 1"), noErr);
  AEDesc d;
  EXPECT_EQ(OSAScriptError(mComponent, kOSAErrorNumber, typeSInt16, &d), errAEDescNotFound);
}

TEST_F(OSAExecuteTest, RunawayMemoryIsAnErrorNotACrash) {
  EXPECT_EQ(Run("local t = {}\rwhile true do t[#t + 1] = string.rep('x', 8 << 20) .. #t end"),
            errOSAScriptError);
  EXPECT_EQ(Error().message, "not enough memory");
  // The component still runs scripts afterwards, with the memory the last one left.
  std::string result;
  EXPECT_EQ(Run("return 1 + 1", &result), noErr);
  EXPECT_EQ(result, "2");
  EXPECT_EQ(Run("return #string.rep('x', 8 << 20)", &result), noErr);
  EXPECT_EQ(result, "8388608");
}

TEST_F(OSAExecuteTest, ErrorNumberOutOfRangeIsClamped) {
  EXPECT_EQ(Run("error({number = 100000, message = 'big'})"), errOSAScriptError);
  EXPECT_EQ(Error().number, 32767);
}

}  // namespace
