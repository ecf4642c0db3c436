// Clicks tracked by TEClick through the Event Manager's mouse: placing the caret, dragging
// a selection both ways, Shift-clicks, double clicks on words, and scrolling while the
// mouse is dragged outside the view.
#include <string>

#include "tests/toolbox/textedit/TETestSupport.h"

namespace textedit_test {
namespace {

// Fixture whose helper queues a whole mouse gesture on ScriptedMouse before calling TEClick, which
// then tracks the press, the moves and the release and returns after them.
class TextEditClickTest : public TETest {
 protected:
  // Presses at `from`, moves through `path` and releases at the last point (or at `from`),
  // then lets TEClick track it all.
  void Click(TEHandle te, Point from, std::initializer_list<Point> path = {},
             bool extend = false) {
    ScriptedMouse& mouse = ScriptedMouse::Get();
    mouse.Press(from);
    // Starting at the press point makes an empty path a plain click, with the release landing
    // where the mouse went down.
    Point last = from;
    for (Point p : path) {
      mouse.MoveTo(p);
      last = p;
    }
    mouse.Release(last);
    // TEClick gets the press point, not the release point; the Shift-click cases pass extend as
    // true.
    TEClick(from, extend, te);
  }
  TEHandle Field(std::string_view text) {
    return Make(R(10, 10, 300, 120), R(10, 10, 300, 120), text);
  }
};

// Offsets index "hello world\rsecond line", where the CR is at 11 and the second line starts at
// 12.
struct ClickCase {
  const char* name;
  SInt16 pressAt;   // offset under the press
  SInt16 releaseAt; // offset under the release (the drag passes through the middle)
  // expectStart is at most expectEnd in every case, whichever way the drag runs.
  SInt16 expectStart, expectEnd;
};

// DragLeft presses at 8 and releases at 2, yet the selection reads 2..8; DragToTheNextLine ends at
// 14, two bytes into "second", so the drag crosses the CR; ClickAtTheEnd at 11 sits just before
// the CR.
const ClickCase kClickCases[] = {
    {"ClickPlacesTheCaret", 3, 3, 3, 3},
    {"ClickAtTheStart", 0, 0, 0, 0},
    {"ClickAtTheEnd", 11, 11, 11, 11},
    {"DragRight", 1, 4, 1, 4},
    {"DragLeft", 8, 2, 2, 8},
    {"DragToTheNextLine", 2, 14, 2, 14},
};

class TextEditClickCaseTest : public TextEditClickTest,
                              public ::testing::WithParamInterface<ClickCase> {};

TEST_P(TextEditClickCaseTest, ClickAndDragSelect) {
  const ClickCase& c = GetParam();
  TEHandle te = Field("hello world\rsecond line");
  const Point from = PointOf(te, c.pressAt);
  const Point to = PointOf(te, c.releaseAt);
  // Point is built as {v, h}; halving with integer division, v 20 and 40 give 30, so tracking sees
  // one move between the press and the end point.
  const Point mid{SInt16((from.v + to.v) / 2), SInt16((from.h + to.h) / 2)};
  Click(te, from, {mid, to});
  EXPECT_EQ((*te)->selStart, c.expectStart);
  EXPECT_EQ((*te)->selEnd, c.expectEnd);
}

INSTANTIATE_TEST_SUITE_P(Clicks, TextEditClickCaseTest, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

// selStart and selEnd are set with TESetSelect before the Shift-click at clickAt.
struct ExtendCase {
  const char* name;
  SInt16 selStart, selEnd;
  SInt16 clickAt;
  SInt16 expectStart, expectEnd;
};

// In each case the end nearer the click moves to it and the other end stays: 4..8 clicked at 1
// gives 1..8, clicked at 10 gives 4..10, and a caret at 7 clicked at 2 gives 2..7.
const ExtendCase kExtendCases[] = {
    {"ShiftClickAfterTheCaret", 2, 2, 7, 2, 7},
    {"ShiftClickBeforeTheCaret", 7, 7, 2, 2, 7},
    {"ShiftClickBeforeTheSelection", 4, 8, 1, 1, 8},
    {"ShiftClickAfterTheSelection", 4, 8, 10, 4, 10},
};

class TextEditExtendTest : public TextEditClickTest,
                           public ::testing::WithParamInterface<ExtendCase> {};

TEST_P(TextEditExtendTest, ShiftClickExtends) {
  const ExtendCase& c = GetParam();
  TEHandle te = Field("hello world");
  TESetSelect(c.selStart, c.selEnd, te);
  // An empty path with extend true, so the press and release are both at the click point.
  Click(te, PointOf(te, c.clickAt), {}, true);
  EXPECT_EQ((*te)->selStart, c.expectStart);
  EXPECT_EQ((*te)->selEnd, c.expectEnd);
}

INSTANTIATE_TEST_SUITE_P(Extend, TextEditExtendTest, ::testing::ValuesIn(kExtendCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct WordCase {
  const char* name;
  const char* text;
  SInt16 clickAt;
  SInt16 expectStart, expectEnd;
};

// Offset 5 ends "hello" and selects it, offset 6 selects "world"; in "a - b" offset 2 selects just
// the "-" at 2..3; the byte 0x8E counts as a word character, so 3..7 covers it with "caf"; "1234"
// at 4..8 stops at the ";".
const WordCase kWordCases[] = {
    {"InsideAWord", "hello world", 8, 6, 11},
    {"AtAWordsEnd", "hello world", 5, 0, 5},
    {"AtAWordsStart", "hello world", 6, 6, 11},
    {"OnASpaceBetweenPunctuation", "a - b", 2, 2, 3},
    {"AccentedLettersArePartOfTheWord", "un caf\x8E noir", 5, 3, 7},
    {"DigitsArePartOfTheWord", "x = 1234;", 6, 4, 8},
};

class TextEditWordTest : public TextEditClickTest,
                         public ::testing::WithParamInterface<WordCase> {};

TEST_P(TextEditWordTest, DoubleClickSelectsTheWord) {
  const WordCase& c = GetParam();
  TEHandle te = Field(c.text);
  const Point at = PointOf(te, c.clickAt);
  // Two clicks with no clock advance between them fall within the double-click time, so the second
  // one selects the word.
  Click(te, at);
  Click(te, at);
  EXPECT_EQ((*te)->selStart, c.expectStart);
  EXPECT_EQ((*te)->selEnd, c.expectEnd);
}

INSTANTIATE_TEST_SUITE_P(Words, TextEditWordTest, ::testing::ValuesIn(kWordCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextEditClickTest, ClicksFurtherApartThanTheDoubleClickTimeStayCarets) {
  TEHandle te = Field("hello world");
  const Point at = PointOf(te, 8);
  Click(te, at);
  // One tick past GetDblTime() makes the second click a new single click, which leaves the caret
  // at 8.
  toolbox::events::AdvanceClockTicks(GetDblTime() + 1);
  Click(te, at);
  EXPECT_EQ((*te)->selStart, 8);
  EXPECT_EQ((*te)->selEnd, 8);
}

TEST_F(TextEditClickTest, DoubleClickDragExtendsByWords) {
  TEHandle te = Field("one two three");
  const Point at = PointOf(te, 5);  // in "two"
  Click(te, at);
  // The second click of a double click drags from offset 5 in "two" (4..7) to 10 in "three"
  // (8..13), and the selection grows by whole words to 4..13.
  Click(te, at, {PointOf(te, 10)});  // into "three"
  EXPECT_EQ((*te)->selStart, 4);
  EXPECT_EQ((*te)->selEnd, 13);
}

TEST_F(TextEditClickTest, DraggingPastTheViewScrollsTheText) {
  const std::string text(200, 'm');
  // 200 'm' bytes are far wider than the field, so the text runs past its right side.
  TEHandle te = MakeSingleLine(R(10, 10, 110, 30), text);
  TESetSelect(0, 0, te);
  // Asserted so that the scroll check below starts from a known left edge of 10.
  ASSERT_EQ((*te)->destRect.left, 10);
  const Point from = PointOf(te, 2);
  // Same row as the press, at h 200.
  const Point outside{from.v, 200};
  // Read before the drag, because once the text scrolls the same point maps to a later offset.
  const SInt16 underBefore = TEGetOffset(outside, te);
  // Six moves to the same point keep the mouse outside for several tracking passes.
  Click(te, from, {outside, outside, outside, outside, outside, outside});
  EXPECT_LT((*te)->destRect.left, 10);
  EXPECT_EQ((*te)->selStart, 2);
  // The selection reaches the text under the mouse after the scroll: beyond what was there.
  EXPECT_EQ((*te)->selEnd, TEGetOffset(outside, te));
  EXPECT_GT((*te)->selEnd, underBefore);
}

TEST_F(TextEditClickTest, WithoutAutomaticScrollingTheTextStays) {
  const std::string text(200, 'm');
  // Built with Make instead of MakeSingleLine and without teFAutoScroll; the first bounds are far
  // wider than the second.
  TEHandle te = Make(R(10, 10, 4010, 30), R(10, 10, 110, 30), text);
  const Point from = PointOf(te, 2);
  const Point outside{from.v, 200};
  Click(te, from, {outside, outside, outside});
  EXPECT_EQ((*te)->destRect.left, 10);
  // The selection still follows the mouse to the offset under the outside point while the text
  // stays put.
  EXPECT_EQ((*te)->selEnd, TEGetOffset(outside, te));
}

// Click loop that always answers false.
Boolean StopAtOnce(TEPtr) { return false; }

TEST_F(TextEditClickTest, AClickLoopThatAnswersFalseEndsTheTracking) {
  TEHandle te = Field("hello world");
  TESetClickLoop(&StopAtOnce, te);
  ScriptedMouse& mouse = ScriptedMouse::Get();
  mouse.Press(PointOf(te, 1));
  mouse.MoveTo(PointOf(te, 4));
  mouse.MoveTo(PointOf(te, 8));
  // The release at 8 is queued but tracking ends before it; the selection stops at 4, the first
  // moved point.
  mouse.Release(PointOf(te, 8));
  TEClick(PointOf(te, 1), false, te);
  // Tracking stopped at the first pass, with the mouse where it was then.
  EXPECT_EQ((*te)->selStart, 1);
  EXPECT_EQ((*te)->selEnd, 4);
}

}  // namespace
}  // namespace textedit_test

namespace textedit_test {
namespace {

class TextEditVerticalDragTest : public TETest {};

TEST_F(TextEditVerticalDragTest, DraggingBelowAMultiLineViewScrollsLineByLine) {
  const Rect view = R(10, 10, 200, 50);
  // Nine one-digit lines, each ending in a CR except the last.
  TEHandle te = Make(view, view, "1\r2\r3\r4\r5\r6\r7\r8\r9");
  // Turns on automatic scrolling for this record.
  TEFeatureFlag(teFAutoScroll, teBitSet, te);
  ScriptedMouse& mouse = ScriptedMouse::Get();
  const Point from = PointOf(te, 0);
  // The point {v 80, h 20}; the three moves keep the mouse there for three passes.
  const Point below{80, 20};
  mouse.Press(from);
  for (int i = 0; i < 3; ++i) mouse.MoveTo(below);
  mouse.Release(below);
  TEClick(from, false, te);
  // Each pass below the view scrolls one line, up to the text's end.
  EXPECT_LT((*te)->destRect.top, view.top);
  // The scroll is a whole number of lines.
  EXPECT_EQ((view.top - (*te)->destRect.top) % (*te)->lineHeight, 0);
  // The text's bottom stays at or below the view's bottom, so scrolling stopped at the text's end.
  EXPECT_GE((*te)->destRect.top + (*te)->nLines * (*te)->lineHeight, view.bottom);
  EXPECT_EQ((*te)->selStart, 0);
  EXPECT_EQ((*te)->selEnd, TEGetOffset(below, te));
}

}  // namespace
}  // namespace textedit_test
