// Compiling script texts: a text that compiles gives a script; a syntax error gives the
// error number, a message without the chunk's location, and the range of the faulty line.
#include "tests/toolbox/osa/OSATestSupport.h"

namespace {

using osatest::ComponentTest;

struct SyntaxCase {
  const char* name;
  std::string text;
  const char* messagePart;  // found in the message
  SInt16 start, end;        // the line's byte span
};

class OSACompileTest : public ComponentTest, public testing::WithParamInterface<SyntaxCase> {};

TEST_P(OSACompileTest, SyntaxErrorGivesNumberMessageAndRange) {
  const SyntaxCase& c = GetParam();
  OSAID id = kOSANullScript;
  EXPECT_EQ(Compile(c.text, &id), errOSAScriptError);
  EXPECT_EQ(id, kOSANullScript);
  const osatest::LastError e = Error();
  EXPECT_EQ(e.number, errOSASyntaxError);
  EXPECT_NE(e.message.find(c.messagePart), std::string::npos) << e.message;
  EXPECT_EQ(e.message.find("script:"), std::string::npos) << e.message;
  EXPECT_EQ(e.start, c.start);
  EXPECT_EQ(e.end, c.end);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, OSACompileTest,
    testing::Values(
        SyntaxCase{"FirstLine", "x = = 1", "unexpected symbol", 0, 7},
        // Second line after a LF: starts after the line feed, ends before the next one.
        SyntaxCase{"SecondLineLF", "a = 1\nb = )\nc = 3", "unexpected symbol", 6, 11},
        // Lines ended by carriage returns, as the program's own script texts are.
        SyntaxCase{"SecondLineCR", "a = 1\rb = )\rc = 3", "unexpected symbol", 6, 11},
        SyntaxCase{"CRLF", "a = 1\r\nb = )\r\n", "unexpected symbol", 7, 12},
        // An unclosed block is reported at the end of the text, on its last line.
        SyntaxCase{"UnclosedBlock", "function f()\n  return 1\n", "'end' expected", 24, 24},
        // Byte code is refused as source: compiling only ever reads text.
        SyntaxCase{"ByteCodeAsSource", std::string("\x1bLua\x54\x00", 6), "binary", 0, 0}),
    [](const testing::TestParamInfo<SyntaxCase>& info) { return std::string(info.param.name); });

struct GoodCase {
  const char* name;
  std::string text;
  DescType type;
  const char* result;
};

class OSACompileGoodTest : public ComponentTest, public testing::WithParamInterface<GoodCase> {};

TEST_P(OSACompileGoodTest, CompilesAndRuns) {
  const GoodCase& c = GetParam();
  OSAID id = kOSANullScript;
  ASSERT_EQ(Compile(c.text, &id, c.type), noErr);
  EXPECT_NE(id, kOSANullScript);
  OSAID value = kOSANullScript;
  ASSERT_EQ(OSAExecute(mComponent, id, kOSANullScript, kOSAModeNull, &value), noErr);
  AEDesc d;
  ASSERT_EQ(OSACoerceToDesc(mComponent, value, typeUTF8Text, 0, &d), noErr);
  EXPECT_EQ(osatest::DescText(d), c.result);
  AEDisposeDesc(&d);
  EXPECT_EQ(OSADispose(mComponent, value), noErr);
  EXPECT_EQ(OSADispose(mComponent, id), noErr);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, OSACompileGoodTest,
    testing::Values(
        GoodCase{"Arithmetic", "return 6 * 7", typeChar, "42"},
        GoodCase{"CarriageReturnLines", "local a = 2\r\tlocal b = 3\rreturn a + b\r", typeChar, "5"},
        // 'TEXT' is Mac Roman: é (0x8E) reaches the script as UTF-8.
        GoodCase{"MacRomanText", "return \"caf\x8E\"", typeChar, "caf\xC3\xA9"},
        GoodCase{"UTF8Text", "return \"caf\xC3\xA9\"", typeUTF8Text, "caf\xC3\xA9"},
        GoodCase{"StringLibrary", "return (\"abc\"):upper()", typeChar, "ABC"}),
    [](const testing::TestParamInfo<GoodCase>& info) { return std::string(info.param.name); });

using OSACompileIntoTest = ComponentTest;

TEST_F(OSACompileIntoTest, FailedRecompileKeepsTheScript) {
  OSAID id = kOSANullScript;
  ASSERT_EQ(Compile("return 1", &id), noErr);
  const OSAID kept = id;
  EXPECT_EQ(Compile("return (", &id), errOSAScriptError);
  EXPECT_EQ(id, kept);
  std::string result;
  OSAID value = kOSANullScript;
  ASSERT_EQ(OSAExecute(mComponent, id, kOSANullScript, 0, &value), noErr);
  AEDesc d;
  ASSERT_EQ(OSACoerceToDesc(mComponent, value, typeChar, 0, &d), noErr);
  EXPECT_EQ(osatest::DescText(d), "1");
  AEDisposeDesc(&d);
  OSADispose(mComponent, value);
  OSADispose(mComponent, id);
}

TEST_F(OSACompileIntoTest, NoErrorBeforeAnyFailure) {
  AEDesc d;
  EXPECT_EQ(OSAScriptError(mComponent, kOSAErrorNumber, typeSInt16, &d), errAEDescNotFound);
  EXPECT_EQ(OSAScriptError(mComponent, FourCC("what"), typeSInt16, &d), errOSABadSelector);
}

TEST_F(OSACompileIntoTest, WrongDescriptorsAndIDs) {
  OSAID id = kOSANullScript;
  const SInt32 n = 3;
  AEDesc number;
  AECreateDesc(typeSInt32, &n, sizeof n, &number);
  EXPECT_EQ(OSACompile(mComponent, &number, 0, &id), errOSABadStorageType);
  AEDisposeDesc(&number);
  EXPECT_EQ(OSAExecute(mComponent, 999, kOSANullScript, 0, nullptr), errOSAInvalidID);
  EXPECT_EQ(OSADispose(mComponent, 999), errOSAInvalidID);
  EXPECT_EQ(OSACompile(nullptr, nullptr, 0, &id), badComponentInstance);
}

TEST(OpenDefaultComponentTest, OnlyTheScriptComponentExists) {
  EXPECT_EQ(OpenDefaultComponent(FourCC("osa "), FourCC("none")), nullptr);
  EXPECT_EQ(OpenDefaultComponent(FourCC("imdc"), kAppleScriptSubtype), nullptr);
}

}  // namespace
