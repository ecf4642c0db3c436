// Cut, copy, paste and clear of TextEdit, through its own scrap and the Scrap Manager, and
// through a headless host's clipboard.
#include <cstring>
#include <optional>
#include <string>

#include "tests/toolbox/textedit/TETestSupport.h"
#include "toolbox/host/HeadlessHost.h"
#include "toolbox/memory/MacMemory.h"

namespace textedit_test {
namespace {

// Gives a test read and write access to the headless host's UTF-8 clipboard, so it can check what
// a cut left there or act as another program that copied something.
class ClipboardHost : public toolbox::host::HeadlessHost {
 public:
  // The 64 by 64 screen plays no part here; the tests only use the clipboard.
  ClipboardHost() : HeadlessHost(64, 64) {}
  // A test reads an empty optional as an empty string through value_or.
  std::optional<std::string> Machine() { return HostClipboardUTF8(); }
  void SetMachine(const std::string& utf8) { SetHostClipboardUTF8(utf8); }
};

class TextEditScrapTest : public TETest {
 protected:
  // The destination and view rectangles are the same 290 by 90 box, so no scrolling or wrapping
  // offset gets into the checks.
  TEHandle Field(std::string_view text) {
    return Make(R(10, 10, 300, 100), R(10, 10, 300, 100), text);
  }
  // The size query comes first so the string can be sized to the TEXT flavor's byte count. If that
  // query fails, for example when the scrap holds no TEXT, the result is empty and the status goes
  // back through err when err is given.
  static std::string ScrapText(OSStatus* err = nullptr) {
    ScrapRef s = nullptr;
    GetCurrentScrap(&s);
    Size size = 0;
    OSStatus e = GetScrapFlavorSize(s, FourCC("TEXT"), &size);
    if (err) *err = e;
    if (e) return {};
    std::string out(std::size_t(size), '\0');
    GetScrapFlavorData(s, FourCC("TEXT"), &size, out.data());
    return out;
  }
  // Clearing first makes the current scrap hold this TEXT and nothing left over from an earlier
  // step or test.
  static void PutScrapText(const std::string& text) {
    ClearCurrentScrap();
    ScrapRef s = nullptr;
    GetCurrentScrap(&s);
    PutScrapFlavor(s, FourCC("TEXT"), 0, Size(text.size()), text.data());
  }
};

// One row of the edit table: the starting text and selection, the operation, what TextEdit's own
// scrap holds before it, and the text, scrap and selection expected after it.
struct EditCase {
  const char* name;
  const char* text;
  SInt16 selStart, selEnd;
  enum Op { kCut, kCopy, kPaste, kDelete } op;
  const char* scrapBefore;  // TextEdit's scrap before the edit
  const char* expectText;
  const char* expectScrap;  // TextEdit's scrap after it
  SInt16 expectStart, expectEnd;
};

// Worked row: "PasteReplacesTheSelection" selects 1..3, which is the two dashes of "a--c". Pasting
// "b" gives "abc", with the caret at 1 + 1 = 2. A copy of a caret empties the scrap instead of
// keeping "x".
const EditCase kEditCases[] = {
    {"CutTakesTheSelection", "hello world", 0, 6, EditCase::kCut, "", "world", "hello ", 0, 0},
    {"CopyLeavesTheText", "hello world", 6, 11, EditCase::kCopy, "", "hello world", "world", 6, 11},
    {"CopyOfACaretEmptiesTheScrap", "hello", 2, 2, EditCase::kCopy, "x", "hello", "", 2, 2},
    {"PasteAtTheCaret", "ac", 1, 1, EditCase::kPaste, "b", "abc", "b", 2, 2},
    {"PasteReplacesTheSelection", "a--c", 1, 3, EditCase::kPaste, "b", "abc", "b", 2, 2},
    {"PasteKeepsCarriageReturns", "ad", 1, 1, EditCase::kPaste, "b\rc", "ab\rcd", "b\rc", 4, 4},
    {"DeleteLeavesTheScrap", "hello world", 5, 11, EditCase::kDelete, "kept", "hello", "kept", 5, 5},
    {"DeleteOfACaretDoesNothing", "hello", 2, 2, EditCase::kDelete, "", "hello", "", 2, 2},
};

class TextEditEditTest : public TextEditScrapTest,
                         public ::testing::WithParamInterface<EditCase> {};

// The order is selection, Scrap Manager, then TEFromScrap. TEFromScrap loads the Scrap Manager's
// TEXT into TextEdit's private scrap, so each operation starts with scrapBefore there.
TEST_P(TextEditEditTest, EditChangesTextAndScrap) {
  const EditCase& c = GetParam();
  TEHandle te = Field(c.text);
  TESetSelect(c.selStart, c.selEnd, te);
  PutScrapText(c.scrapBefore);
  ASSERT_EQ(TEFromScrap(), noErr);
  switch (c.op) {
    case EditCase::kCut: TECut(te); break;
    case EditCase::kCopy: TECopy(te); break;
    case EditCase::kPaste: TEPaste(te); break;
    case EditCase::kDelete: TEDelete(te); break;
  }
  EXPECT_EQ(Text(te), c.expectText);
  EXPECT_EQ(TEGetScrapLength(), SInt32(std::strlen(c.expectScrap)));
  // The string is built from exactly TEGetScrapLength bytes of the scrap handle, so the check does
  // not depend on a terminator.
  EXPECT_EQ(std::string(*TEScrapHandle(), std::size_t(TEGetScrapLength())), c.expectScrap);
  EXPECT_EQ((*te)->selStart, c.expectStart);
  EXPECT_EQ((*te)->selEnd, c.expectEnd);
}

// Each row's name becomes the test name, so names must be unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(Edits, TextEditEditTest, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

// TECopy changes only TextEdit's private scrap. The Scrap Manager still shows "before" until
// TEToScrap publishes the copy.
TEST_F(TextEditScrapTest, CopyReachesTheScrapOnlyThroughTEToScrap) {
  TEHandle te = Field("hello world");
  PutScrapText("before");
  TESetSelect(0, 5, te);
  TECopy(te);
  EXPECT_EQ(ScrapText(), "before");
  ClearCurrentScrap();
  EXPECT_EQ(TEToScrap(), noErr);
  EXPECT_EQ(ScrapText(), "hello");
  // Without clearing first, the copy still replaces the text on the clipboard.
  TESetSelect(6, 11, te);
  TECopy(te);
  EXPECT_EQ(TEToScrap(), noErr);
  EXPECT_EQ(ScrapText(), "world");
}

// When the scrap has no TEXT, TEFromScrap returns noTypeErr and also empties TextEdit's scrap
// instead of keeping "old".
TEST_F(TextEditScrapTest, FromScrapWithoutTextEmptiesTextEditsScrap) {
  PutScrapText("old");
  ASSERT_EQ(TEFromScrap(), noErr);
  ClearCurrentScrap();
  EXPECT_EQ(TEFromScrap(), noTypeErr);
  EXPECT_EQ(TEGetScrapLength(), 0);
}

// TEInsert puts "XY" before the selection without replacing it. The selection 1..3 shifts by the
// two inserted bytes to 3..5 and still covers "bc".
TEST_F(TextEditScrapTest, InsertKeepsTheSelectionAfterTheInsertedText) {
  TEHandle te = Field("abcd");
  TESetSelect(1, 3, te);
  TEInsert("XY", 2, te);
  EXPECT_EQ(Text(te), "aXYbcd");
  EXPECT_EQ((*te)->selStart, 3);
  EXPECT_EQ((*te)->selEnd, 5);
}

// The caller fills the scrap handle directly. The scrap length alone decides how much counts, so
// three bytes are written but a length of 2 pastes "xy".
TEST_F(TextEditScrapTest, ScrapHandleWrittenByTheCallerBecomesTheScrap) {
  Handle h = TEScrapHandle();
  SetHandleSize(h, 3);
  std::memcpy(*h, "xyz", 3);
  TESetScrapLength(2);
  EXPECT_EQ(TEGetScrapLength(), 2);
  TEHandle te = Field("");
  TEPaste(te);
  EXPECT_EQ(Text(te), "xy");
}

// The selection 3..12 is everything after "un " in the 12-byte field, so the cut leaves "un ".
// TEToScrap puts the cut text on the host clipboard as UTF-8 with the CR turned into LF.
TEST_F(TextEditScrapTest, CutAndPasteThroughTheHostsClipboard) {
  ClipboardHost host;
  toolbox::host::SetActiveHost(&host);
  TEHandle te = Field("un caf\x8E\rnoir");
  TESetSelect(3, 12, te);
  TECut(te);
  ClearCurrentScrap();
  ASSERT_EQ(TEToScrap(), noErr);
  EXPECT_EQ(host.Machine().value_or(""), "caf\xC3\xA9\nnoir");
  EXPECT_EQ(Text(te), "un ");
  // Another program copies; the paste takes its text, in Mac Roman with CR.
  host.SetMachine("cr\xC3\xA8me\nbr\xC3\xBBl\xC3\xA9" "e");
  // TEFromScrap reads the host clipboard back in Mac Roman with CR. The paste goes in at the caret
  // left by the cut, after "un ".
  ASSERT_EQ(TEFromScrap(), noErr);
  TEPaste(te);
  EXPECT_EQ(Text(te), "un cr\x8Fme\rbr\x9El\x8E" "e");
}

}  // namespace
}  // namespace textedit_test
