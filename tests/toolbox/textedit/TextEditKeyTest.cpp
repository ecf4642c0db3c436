// Keys given to TextEdit: typing, deleting both ways, the arrows with and without Shift at
// the ends of the text and of lines, and the 32767-byte limit.
#include <string>

#include "tests/toolbox/textedit/TETestSupport.h"
#include "toolbox/memory/MacMemory.h"

namespace textedit_test {
namespace {

// One key press: the record starts as text with selStart..selEnd, gets key with or without Shift
// held, and must end as expectText with expectStart..expectEnd.
struct KeyCase {
  const char* name;
  const char* text;
  SInt16 selStart, selEnd;
  // Character codes as the case names use them: 8 backspace, 127 forward delete, 28 to 31 left,
  // right, up and down, 13 return, 3 enter.
  UInt8 key;
  bool shift;
  const char* expectText;
  SInt16 expectStart, expectEnd;
};

// Replacing 1..4 of "hello" with X gives "hXo" with the caret at 2; in "abc\rabc", up from 6
// (column 2 of the second line) lands at 2 and down from 1 lands at 5; Shift-left on 1..3 moves
// the end at 3, so selEnd is the active end after TESetSelect; up on the only line goes to 0 and
// down goes to the end.
const KeyCase kKeyCases[] = {
    {"TypeIntoEmpty", "", 0, 0, 'a', false, "a", 1, 1},
    {"TypeInMiddle", "ac", 1, 1, 'b', false, "abc", 2, 2},
    {"TypeReplacesSelection", "hello", 1, 4, 'X', false, "hXo", 2, 2},
    {"ReturnInsertsCR", "ab", 1, 1, 13, false, "a\rb", 2, 2},
    {"EnterInsertsItsCode", "ab", 2, 2, 3, false, "ab\x03", 3, 3},
    {"HighByteInsertedAsIs", "caf", 3, 3, 0x8E, false, "caf\x8E", 4, 4},
    {"BackspaceAtStartDoesNothing", "abc", 0, 0, 8, false, "abc", 0, 0},
    {"BackspaceDeletesBefore", "abc", 2, 2, 8, false, "ac", 1, 1},
    {"BackspaceDeletesSelection", "abcd", 1, 3, 8, false, "ad", 1, 1},
    {"BackspaceEmptiesWholeSelection", "abc", 0, 3, 8, false, "", 0, 0},
    {"ForwardDeleteAtEndDoesNothing", "abc", 3, 3, 127, false, "abc", 3, 3},
    {"ForwardDeleteDeletesAfter", "abc", 0, 0, 127, false, "bc", 0, 0},
    {"LeftAtStartStays", "abc", 0, 0, 28, false, "abc", 0, 0},
    {"RightAtEndStays", "abc", 3, 3, 29, false, "abc", 3, 3},
    {"LeftMoves", "abc", 2, 2, 28, false, "abc", 1, 1},
    {"RightMoves", "abc", 1, 1, 29, false, "abc", 2, 2},
    {"LeftCollapsesToStart", "abc", 1, 3, 28, false, "abc", 1, 1},
    {"RightCollapsesToEnd", "abc", 0, 2, 29, false, "abc", 2, 2},
    {"UpOnFirstLineGoesToStart", "abc", 2, 2, 30, false, "abc", 0, 0},
    {"DownOnLastLineGoesToEnd", "abc", 1, 1, 31, false, "abc", 3, 3},
    {"UpGoesToLineAbove", "abc\rabc", 6, 6, 30, false, "abc\rabc", 2, 2},
    {"DownGoesToLineBelow", "abc\rabc", 1, 1, 31, false, "abc\rabc", 5, 5},
    {"ShiftLeftAtStartStays", "abc", 0, 0, 28, true, "abc", 0, 0},
    {"ShiftRightAtEndStays", "abc", 3, 3, 29, true, "abc", 3, 3},
    {"ShiftRightExtends", "abc", 1, 1, 29, true, "abc", 1, 2},
    {"ShiftLeftExtends", "abc", 2, 2, 28, true, "abc", 1, 2},
    {"ShiftRightAtEndKeepsSelection", "abc", 1, 3, 29, true, "abc", 1, 3},
    {"ShiftLeftShrinksFromActiveEnd", "abc", 1, 3, 28, true, "abc", 1, 2},
    {"ShiftUpExtendsToStart", "abc", 2, 2, 30, true, "abc", 0, 2},
    {"ShiftDownExtendsToEnd", "abc", 1, 1, 31, true, "abc", 1, 3},
    {"HomeGoesToStart", "abc", 2, 2, kTEHomeChar, false, "abc", 0, 0},
    {"EndGoesToEnd", "abc", 1, 1, kTEEndChar, false, "abc", 3, 3},
};

class TextEditKeyTest : public TETest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TextEditKeyTest, KeyChangesTextAndSelection) {
  const KeyCase& c = GetParam();
  TEHandle te = Make(R(10, 10, 300, 100), R(10, 10, 300, 100), c.text);
  TESetSelect(c.selStart, c.selEnd, te);
  // Shift is set just around TEKey and cleared afterwards, so later keys and tests see no
  // modifiers.
  toolbox::events::HostSetModifiers(c.shift ? shiftKey : 0);
  TEKey(c.key, te);
  toolbox::events::HostSetModifiers(0);
  EXPECT_EQ(Text(te), c.expectText);
  EXPECT_EQ((*te)->selStart, c.expectStart);
  EXPECT_EQ((*te)->selEnd, c.expectEnd);
}

INSTANTIATE_TEST_SUITE_P(Keys, TextEditKeyTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

class TextEditKeySequenceTest : public TETest {};

TEST_F(TextEditKeySequenceTest, ShiftArrowsCrossTheAnchor) {
  TEHandle te = Make(R(10, 10, 300, 100), R(10, 10, 300, 100), "abcdef");
  TESetSelect(3, 3, te);
  toolbox::events::HostSetModifiers(shiftKey);
  TEKey(kTELeftArrowChar, te);
  TEKey(kTELeftArrowChar, te);
  // Two Shift-left presses from a caret at 3 move the free end to 1.
  EXPECT_EQ((*te)->selStart, 1);
  EXPECT_EQ((*te)->selEnd, 3);
  // The anchor stays at 3: moving right shrinks the selection, then grows it past 3.
  TEKey(kTERightArrowChar, te);
  TEKey(kTERightArrowChar, te);
  TEKey(kTERightArrowChar, te);
  // The three right arrows step through 2..3, then 3..3, then 3..4.
  EXPECT_EQ((*te)->selStart, 3);
  EXPECT_EQ((*te)->selEnd, 4);
  toolbox::events::HostSetModifiers(0);
}

TEST_F(TextEditKeySequenceTest, TypingAndDeletingARun) {
  TEHandle te = Make(R(10, 10, 300, 100), R(10, 10, 300, 100));
  // Types each byte of "hello" in order.
  for (char ch : std::string("hello")) TEKey(ch, te);
  TEKey(kTEBackspaceChar, te);
  TEKey(kTEBackspaceChar, te);
  EXPECT_EQ(Text(te), "hel");
  EXPECT_EQ((*te)->selStart, 3);
  // Five backspaces on three bytes: the last two find the caret at 0 and change nothing.
  for (int i = 0; i < 5; ++i) TEKey(kTEBackspaceChar, te);  // more than there is
  EXPECT_EQ(Text(te), "");
  EXPECT_EQ((*te)->selStart, 0);
}

// The most a record holds is 32767 bytes: typing beyond does nothing, setting and pasting
// keep what fits, and nothing is written past the text.
struct LimitCase {
  // 32767 is the largest SInt16 value.
  const char* name;
  SInt32 initial;      // bytes of 'a' set first
  SInt32 selStart, selEnd;
  // kType types one 'b' with TEKey, kPaste puts amount bytes on the scrap and pastes them, kInsert
  // calls TEInsert, and kSet replaces the text with TESetText.
  enum Op { kType, kPaste, kInsert, kSet } op;
  SInt32 amount;       // bytes pasted, inserted or set
  SInt32 expectLength;
  SInt32 expectCaret;  // selStart after the edit
};

// 32760 bytes plus a 20-byte paste keep 7, reaching 32767 with the caret at the end; in a full
// text, pasting over the 3-byte selection 0..3 leaves room for 3 of the 5 bytes, caret 3;
// inserting 10 into 32765 keeps 2, caret 2; typing over 10..11 in a full text replaces one byte,
// caret 11.
const LimitCase kLimitCases[] = {
    {"TypingIntoFullDoesNothing", 32767, 32767, 32767, LimitCase::kType, 1, 32767, 32767},
    {"TypingOverSelectionInFull", 32767, 10, 11, LimitCase::kType, 1, 32767, 11},
    {"TypingToTheLimit", 32766, 32766, 32766, LimitCase::kType, 1, 32767, 32767},
    {"PasteTruncatesToRoom", 32760, 32760, 32760, LimitCase::kPaste, 20, 32767, 32767},
    {"PasteIntoFullAddsNothing", 32767, 0, 0, LimitCase::kPaste, 5, 32767, 0},
    {"PasteOverSelectionUsesItsRoom", 32767, 0, 3, LimitCase::kPaste, 5, 32767, 3},
    {"InsertTruncatesToRoom", 32765, 0, 0, LimitCase::kInsert, 10, 32767, 2},
    {"SetTextKeepsTheFirst32767", 0, 0, 0, LimitCase::kSet, 40000, 32767, 32767},
};

class TextEditLimitTest : public TETest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(TextEditLimitTest, NeverHoldsMoreThanTheLimit) {
  const LimitCase& c = GetParam();
  TEHandle te = MakeSingleLine(R(10, 10, 200, 30));
  const std::string initial(std::size_t(c.initial), 'a');
  TESetText(initial.data(), SInt32(initial.size()), te);
  // Set after the text, so the selection is placed within the filled length.
  TESetSelect(c.selStart, c.selEnd, te);
  const std::string more(std::size_t(c.amount), 'b');
  switch (c.op) {
    case LimitCase::kType: TEKey('b', te); break;
    case LimitCase::kPaste: {
      ScrapRef scrap = nullptr;
      // The scrap is cleared first so that only this TEXT flavour is on it; TEFromScrap then
      // copies it into TextEdit's scrap for TEPaste.
      ClearCurrentScrap();
      GetCurrentScrap(&scrap);
      PutScrapFlavor(scrap, FourCC("TEXT"), 0, Size(more.size()), more.data());
      ASSERT_EQ(TEFromScrap(), noErr);
      TEPaste(te);
      break;
    }
    case LimitCase::kInsert: TEInsert(more.data(), SInt32(more.size()), te); break;
    case LimitCase::kSet: TESetText(more.data(), SInt32(more.size()), te); break;
  }
  EXPECT_EQ((*te)->teLength, c.expectLength);
  // The handle may be larger than teLength but never smaller.
  EXPECT_GE(GetHandleSize(TEGetText(te)), Size(c.expectLength));
  EXPECT_EQ((*te)->selStart, c.expectCaret);
  // lineStarts[nLines] closes the last line, so it has to equal the text's length.
  EXPECT_EQ((*te)->lineStarts[(*te)->nLines], c.expectLength);
}

INSTANTIATE_TEST_SUITE_P(Limit, TextEditLimitTest, ::testing::ValuesIn(kLimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace textedit_test

namespace textedit_test {
namespace {

// SInt32 inputs, so that values outside the text such as -5 and 99 reach TESetSelect.
struct SelectCase {
  SInt32 start, end;
  SInt16 expectStart, expectEnd;
};

class TextEditSelectTest : public TETest {};

TEST_F(TextEditSelectTest, SelectionIsPinnedToTheText) {
  TEHandle te = Make(R(10, 10, 300, 100), R(10, 10, 300, 100), "hello");
  // Reversed bounds are swapped, negative ones pin to 0, and anything past 5, the length of
  // "hello", pins to 5.
  const SelectCase cases[] = {
      {1, 3, 1, 3}, {3, 1, 1, 3}, {-5, 2, 0, 2}, {2, 99, 2, 5}, {0, 32767, 0, 5}, {-1, -1, 0, 0}};
  for (const SelectCase& c : cases) {
    TESetSelect(c.start, c.end, te);
    EXPECT_EQ((*te)->selStart, c.expectStart) << c.start << ", " << c.end;
    EXPECT_EQ((*te)->selEnd, c.expectEnd) << c.start << ", " << c.end;
  }
}

TEST_F(TextEditSelectTest, FeatureFlagAnswersThePreviousState) {
  TEHandle te = Make(R(10, 10, 300, 100), R(10, 10, 300, 100));
  // teBitTest answers the current state; teBitSet and teBitClear answer the state from before the
  // change.
  EXPECT_EQ(TEFeatureFlag(teFAutoScroll, teBitTest, te), teBitClear);
  EXPECT_EQ(TEFeatureFlag(teFAutoScroll, teBitSet, te), teBitClear);
  EXPECT_EQ(TEFeatureFlag(teFAutoScroll, teBitTest, te), teBitSet);
  EXPECT_EQ(TEFeatureFlag(teFOutlineHilite, teBitTest, te), teBitClear);  // others untouched
  EXPECT_EQ(TEFeatureFlag(teFAutoScroll, teBitClear, te), teBitSet);
  EXPECT_EQ(TEFeatureFlag(teFAutoScroll, teBitTest, te), teBitClear);
}

TEST_F(TextEditSelectTest, CallsOnADisposedRecordDoNothing) {
  const Rect r = R(10, 10, 300, 100);
  // Built with TENew directly; after TEDispose the same handle is passed to further calls.
  TEHandle te = TENew(&r, &r);
  TEDispose(te);
  TEKey('a', te);
  TESetSelect(0, 1, te);
  TEIdle(te);
  // For it, TEGetText answers nullptr and the length is 0.
  EXPECT_EQ(TEGetText(te), nullptr);
  EXPECT_EQ(TEGetTextLength(te), 0);
}

}  // namespace
}  // namespace textedit_test
