// The resource compiler's checks: each refusal names the file and the line of the fault.
#include <gtest/gtest.h>

#include <string>

#include "tools/rezc/RezCompiler.h"

namespace {

// Declarations every case compiles first. In Pane only width has no default, so a pane that omits
// it is refused. The title field caps its string at 8 characters. StringList puts a UInt16 count
// before its strings. Small has one defaulted field of each integer width plus an OSType, so an
// empty 'smal' body is complete.
const char* kTypes = R"(record Pane {
  paneID: SInt32 = 0
  width: SInt16
  visible: Boolean = true
  title: PString(8) = ""
}
class 'pane' Pane
record StringList { strings: list(UInt16) PString }
type 'STR#' StringList
record Small { a: UInt8 = 0 b: SInt16 = 0 c: SInt32 = 0 k: OSType = 'TEXT' }
type 'smal' Small
)";

// Compiles kTypes then `source` (named "sample.zr"); returns the error text, or "" on success.
std::string CompileError(const std::string& source) {
  // A new compiler for each case, so resources and fields from one case cannot set off the
  // duplicate checks of another.
  rezc::Compiler c;
  try {
    // The declarations go in under their own file name, so any error the case raises carries
    // "sample.zr". What this first call declares stays in c for the second call.
    c.CompileSource("types.zr", kTypes);
    c.CompileSource("sample.zr", source);
  } catch (const rezc::SourceError& e) {
    return e.what();
  }
  return "";
}

struct Refusal {
  const char* name;
  const char* source;
  const char* where;    // "file:line"
  const char* message;  // part of the message
};

// gtest prints a parameter through PrintTo in its messages; printing only the name keeps long
// sources out of them.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class RezRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(RezRefusal, NamesFileAndLine) {
  const Refusal& r = GetParam();
  std::string error = CompileError(r.source);
  ASSERT_FALSE(error.empty()) << "accepted: " << r.source;
  // rfind from position 0 tests for a prefix, and the added colon keeps "sample.zr:2" from
  // matching an error at "sample.zr:23".
  EXPECT_EQ(error.rfind(std::string(r.where) + ":", 0), 0u) << error;
  EXPECT_NE(error.find(r.message), std::string::npos) << error;
}

const std::string k256(256, 'a');
const std::string kStr256 = "resource 'STR#' 1 {\n strings = [\"ok\",\n \"" + k256 + "\"] }";

INSTANTIATE_TEST_SUITE_P(
    Cases, RezRefusal,
    testing::Values(
        Refusal{"UnknownField", "resource 'smal' 1 {\n a = 1\n zz = 2\n}", "sample.zr:3", "unknown field 'zz'"},
        Refusal{"UnknownFieldInObject", "resource 'PPob' 1 {\n 'pane' {\n width = 3\n hieght = 4 } }",
                "sample.zr:4", "unknown field 'hieght'"},
        Refusal{"UInt8TooBig", "resource 'smal' 1 {\n\n a = 256 }", "sample.zr:3", "out of range"},
        Refusal{"UInt8Negative", "resource 'smal' 1 { a = -1 }", "sample.zr:1", "out of range"},
        Refusal{"SInt16TooSmall", "resource 'smal' 1 {\n b = -32769 }", "sample.zr:2", "out of range"},
        Refusal{"SInt32TooBig", "resource 'smal' 1 {\n c = 0x80000000 }", "sample.zr:2", "out of range"},
        Refusal{"Beyond64Bits", "resource 'smal' 1 {\n c = 0x1FFFFFFFFFFFFFFFF }", "sample.zr:2", "beyond 64 bits"},
        Refusal{"ResourceIDOutOfRange", "\nresource 'smal' 40000 { }", "sample.zr:2", "resource ID"},
        Refusal{"BooleanNotZeroOrOne", "resource 'PPob' 1 { 'pane' { width = 1\n visible = 2 } }",
                "sample.zr:2", "true or false"},
        Refusal{"StringOver255", kStr256.c_str(), "sample.zr:3", "longer than 255"},
        Refusal{"StringOverFieldLimit", "resource 'PPob' 1 { 'pane' {\n width = 1 title = \"123456789\" } }",
                "sample.zr:2", "longer than 8"},
        Refusal{"NoMacRoman", "resource 'STR#' 1 {\n\n strings = [\"a\", \"2×3\"] }", "sample.zr:3", "U+00D7"},
        Refusal{"NoMacRomanEmoji", "resource 'STR#' 1 { strings = [\"\xF0\x9F\x98\x80\"] }", "sample.zr:1",
                "no Mac Roman form"},
        Refusal{"MalformedUTF8", "resource 'STR#' 1 {\n strings = [\"\xC3\"] }", "sample.zr:2", "malformed UTF-8"},
        Refusal{"MissingField", "resource 'PPob' 1 {\n 'pane' { paneID = 3 } }", "sample.zr:2", "'width'"},
        Refusal{"UnknownClass", "resource 'PPob' 1 {\n\n 'zzzz' { } }", "sample.zr:3", "class 'zzzz'"},
        Refusal{"UnknownType", "resource 'zzzz' 1 { }", "sample.zr:1", "resource type 'zzzz'"},
        Refusal{"DuplicateResource", "resource 'smal' 1 { }\nresource 'smal' 1 { }", "sample.zr:2", "twice"},
        Refusal{"FieldGivenTwice", "resource 'smal' 1 { a = 1\n a = 2 }", "sample.zr:2", "given twice"},
        Refusal{"WrongKind", "resource 'smal' 1 {\n k = \"TEXT\" }", "sample.zr:2", "four-character code"},
        Refusal{"BadCode", "resource 'smal' 1 {\n k = 'TOOLONG' }", "sample.zr:2", "four ASCII"},
        Refusal{"UnterminatedString", "resource 'STR#' 1 {\n strings = [\"abc ] }", "sample.zr:2", "unterminated"},
        Refusal{"UnknownConstant", "resource 'smal' 1 {\n a = FOO | 1 }", "sample.zr:2", "unknown constant 'FOO'"},
        Refusal{"MissingPicture", "resource 'PICT' 1 {\n file = \"/nonexistent/x.png\" }", "sample.zr:2",
                "cannot read file"},
        Refusal{"CursorRows", "resource 'CURS' 1 {\n rows = [\"X\"] hotSpot = [0, 0] }", "sample.zr:2", "16 rows"},
        Refusal{"ScriptNeedsOne", "resource 'scpt' 1 {\n }", "sample.zr:1", "either a file or a source"}),
    [](const testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// An out-of-range default inside a record is refused like a value in a resource, with the
// declaring file and the line of the field.
TEST(RezCompiler, ErrorInDeclarationNamesItsFile) {
  rezc::Compiler c;
  try {
    c.CompileSource("decl.zr", "record R {\n a: UInt8 = 300\n}");
    FAIL() << "accepted";
  } catch (const rezc::SourceError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("decl.zr:2:", 0), 0u) << e.what();
  }
}

// Each bound just inside the refusal cases passes: 255 and 0 for UInt8, both ends of SInt16 and
// SInt32, a 255-character string, an empty string, and a number in place of a four-character code.
TEST(RezCompiler, AcceptsEdgeValues) {
  EXPECT_EQ(CompileError("resource 'smal' 1 { a = 255 b = -32768 c = -2147483648 }\n"
                         "resource 'smal' 2 { a = 0 b = 32767 c = 0x7FFFFFFF k = 0xFFFFFFFF }\n"
                         "resource 'STR#' 3 { strings = [\"" + std::string(255, 'z') + "\", \"\"] }"),
            "");
}

}  // namespace
