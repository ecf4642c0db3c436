// What TextEdit draws: the caret where the insertion point is, the selection in the
// highlight colour (hidden or outlined while inactive), Mac Roman bytes above 127 drawn and
// measured as QuickDraw draws them, one-line fields scrolling to keep the caret in view.
#include <string>

#include "tests/toolbox/textedit/TETestSupport.h"

namespace textedit_test {
namespace {

using testsupport::kBlack;
using testsupport::kWhite;
using testsupport::Pixel;

// Fixture with pixel helpers that locate a caret from TEGetPoint and count black pixels in the
// fixture's Pixels().
class TextEditDrawTest : public TETest {
 protected:
  // The caret's column at an offset, and the rows of its line.
  static int CaretColumn(TEHandle te, SInt16 offset) { return TEGetPoint(offset, te).h - 1; }
  static int LineTopAt(TEHandle te, SInt16 offset) {
    return TEGetPoint(offset, te).v - (*te)->lineHeight;
  }
  // Counts black pixels in the single column h, from top up to but not including bottom.
  int BlackInColumn(int h, int top, int bottom) const {
    return testsupport::CountPixels(Pixels(), R(h, top, h + 1, bottom), kBlack);
  }
};

TEST_F(TextEditDrawTest, CaretIsAnInvertedLineAtTheInsertionPoint) {
  TEHandle te = Make(R(10, 10, 300, 60), R(10, 10, 300, 60), "ab  cd");
  TESetSelect(3, 3, te);  // between the two spaces: no glyph ink around the caret
  TEActivate(te);
  // The caret is drawn one pixel left of TEGetPoint's h.
  const int h = CaretColumn(te, 3);
  const int top = LineTopAt(te, 3);
  const int lh = (*te)->lineHeight;
  // The caret fills the line's whole height; the next two checks keep the columns two pixels away
  // on each side clear.
  EXPECT_EQ(BlackInColumn(h, top, top + lh), lh);
  EXPECT_EQ(BlackInColumn(h - 2, top, top + lh), 0);
  EXPECT_EQ(BlackInColumn(h + 2, top, top + lh), 0);
  // top + lh is the first row below the line.
  EXPECT_EQ(Pixel(Pixels(), h, top + lh), kWhite);  // not past the line
}

TEST_F(TextEditDrawTest, InactiveRecordShowsNoCaret) {
  TEHandle te = Make(R(10, 10, 300, 60), R(10, 10, 300, 60), "ab  cd");
  TESetSelect(3, 3, te);
  TEActivate(te);
  // Deactivating after activation erases the caret that was drawn.
  TEDeactivate(te);
  const int top = LineTopAt(te, 3);
  EXPECT_EQ(BlackInColumn(CaretColumn(te, 3), top, top + (*te)->lineHeight), 0);
}

// The caret blinks from TEIdle at GetCaretTime() ticks, measured on the virtual clock
// from the last change; a selection or an inactive record never blinks.
struct BlinkCase {
  const char* name;
  bool active;
  SInt16 selEnd;             // selection 3 .. selEnd
  std::vector<UInt32> idles; // ticks to wait before each TEIdle
  // caretState after the last TEIdle: 1 shown, 0 hidden.
  SInt16 expectState;
};

// With a 32-tick interval, 31 ticks leave the caret on, 32 turn it off, and 32 then 32 turn it off
// and on again; 16, 15 and 1 reach 32 only at the third idle, so the earlier idles change nothing;
// a 3..5 selection stays at 1 and an inactive record stays at 0.
const BlinkCase kBlinkCases[] = {
    {"ShownAtActivation", true, 3, {}, 1},
    {"NotBeforeTheInterval", true, 3, {31}, 1},
    {"OffAtTheInterval", true, 3, {32}, 0},
    {"BackOnAfterTwoIntervals", true, 3, {32, 32}, 1},
    {"EarlyIdlesDoNotCount", true, 3, {16, 15, 1}, 0},
    {"SelectionDoesNotBlink", true, 5, {32, 32, 32}, 1},
    {"InactiveDoesNotBlink", false, 3, {32, 32, 32}, 0},
};

class TextEditBlinkTest : public TextEditDrawTest,
                          public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(TextEditBlinkTest, CaretBlinksAtTheCaretInterval) {
  const BlinkCase& c = GetParam();
  // The waits in the table assume a 32-tick caret time.
  ASSERT_EQ(GetCaretTime(), 32u);
  TEHandle te = Make(R(10, 10, 300, 60), R(10, 10, 300, 60), "ab  cd");
  TESetSelect(3, c.selEnd, te);
  if (c.active) TEActivate(te);
  for (UInt32 wait : c.idles) {
    toolbox::events::AdvanceClockTicks(wait);
    TEIdle(te);
  }
  EXPECT_EQ((*te)->caretState, c.expectState);
  // Pixels are checked only for an empty selection, where a caret is drawn; 3..5 shows highlight
  // instead.
  if (c.selEnd == 3) {
    const int top = LineTopAt(te, 3);
    const int lh = (*te)->lineHeight;
    // Ink is expected only when the record is active and caretState is 1.
    EXPECT_EQ(BlackInColumn(CaretColumn(te, 3), top, top + lh),
              c.active && c.expectState ? lh : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Blink, TextEditBlinkTest, ::testing::ValuesIn(kBlinkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// "ab " ends at 3, so after typing a space the caret is at 4.
TEST_F(TextEditDrawTest, TypingShowsTheCaretAgainAndRestartsTheInterval) {
  TEHandle te = Make(R(10, 10, 300, 60), R(10, 10, 300, 60), "ab ");
  TEActivate(te);
  toolbox::events::AdvanceClockTicks(32);
  TEIdle(te);
  ASSERT_EQ((*te)->caretState, 0);
  TEKey(' ', te);
  // TEKey shows the caret at once even though it had blinked off.
  EXPECT_EQ((*te)->caretState, 1);
  toolbox::events::AdvanceClockTicks(31);
  TEIdle(te);
  // 31 ticks after the key are short of the 32-tick interval, so the caret stays on, although 63
  // ticks have passed since activation.
  EXPECT_EQ((*te)->caretState, 1);
  const int top = LineTopAt(te, 4);
  EXPECT_EQ(BlackInColumn(CaretColumn(te, 4), top, top + (*te)->lineHeight),
            (*te)->lineHeight);
}

TEST_F(TextEditDrawTest, SelectionIsPaintedInTheHighlightColour) {
  TEHandle te = Make(R(10, 10, 300, 60), R(10, 10, 300, 60), "a    b");
  TESetSelect(2, 4, te);  // two of the spaces
  TEActivate(te);
  const int x1 = TEGetPoint(2, te).h, x2 = TEGetPoint(4, te).h;
  const int top = LineTopAt(te, 2);
  const int lh = (*te)->lineHeight;
  // Every pixel of the selected rectangle is highlight: x2 - x1 columns times lh rows.
  EXPECT_EQ(testsupport::CountPixels(Pixels(), R(x1, top, x2, top + lh), kHilite),
            (x2 - x1) * lh);
  // The pixels just left of x1 and at x2 are white, so the highlight neither starts early nor runs
  // past x2.
  EXPECT_EQ(Pixel(Pixels(), x1 - 1, top + 1), kWhite);
  EXPECT_EQ(Pixel(Pixels(), x2, top + 1), kWhite);
  // The count over the whole world equals the rectangle's area, so nothing else is highlighted.
  EXPECT_EQ(testsupport::CountPixels(Pixels(), R(0, 0, kWorldWidth, kWorldHeight), kHilite),
            (x2 - x1) * lh);
}

TEST_F(TextEditDrawTest, SelectionThroughALineEndReachesTheViewsEdge) {
  TEHandle te = Make(R(10, 10, 300, 100), R(10, 10, 300, 100), "ab\rcd");
  // 1..4 in "ab\rcd" covers "b", the CR and "c".
  TESetSelect(1, 4, te);
  TEActivate(te);
  const int top0 = LineTopAt(te, 1);
  // On the first line the highlight goes on past the CR out to column 299.
  EXPECT_EQ(Pixel(Pixels(), 299, top0), kHilite);
  const int top1 = LineTopAt(te, 4);
  // On the second line it runs from the line's start through offset 3 and stops after offset 4's
  // point.
  EXPECT_EQ(Pixel(Pixels(), TEGetPoint(3, te).h, top1), kHilite);
  EXPECT_EQ(Pixel(Pixels(), TEGetPoint(4, te).h + 1, top1), kWhite);
}

TEST_F(TextEditDrawTest, InactiveSelectionIsHiddenOrOutlined) {
  TEHandle te = Make(R(10, 10, 300, 60), R(10, 10, 300, 60), "a    b");
  TESetSelect(1, 5, te);
  TEActivate(te);
  TEDeactivate(te);
  const Rect all = R(0, 0, kWorldWidth, kWorldHeight);
  // While inactive with default flags, no pixel is highlighted.
  EXPECT_EQ(testsupport::CountPixels(Pixels(), all, kHilite), 0);
  TEFeatureFlag(teFOutlineHilite, teBitSet, te);
  // Redraws the view so that the outline flag shows up in Pixels().
  TEUpdate(&(*te)->viewRect, te);
  const int x1 = TEGetPoint(1, te).h, x2 = TEGetPoint(5, te).h;
  const int top = LineTopAt(te, 1), lh = (*te)->lineHeight;
  EXPECT_EQ(Pixel(Pixels(), x1, top + lh / 2), kHilite);      // the frame's left side
  EXPECT_EQ(Pixel(Pixels(), x1 + 2, top + lh / 2), kWhite);   // inside it
  // A one-pixel frame of width x2 - x1 and height lh: two horizontal sides of x2 - x1 pixels plus
  // two vertical sides of lh - 2 rows between them; for a width of 20 and lh 12 that is 40 + 20 =
  // 60.
  EXPECT_EQ(testsupport::CountPixels(Pixels(), all, kHilite), 2 * (x2 - x1) + 2 * (lh - 2));
}

// Bytes above 127 are Mac Roman: measured with the byte's own glyph and drawn as
// QuickDraw draws the same byte.
TEST_F(TextEditDrawTest, MacRomanBytesAreMeasuredAndDrawnAsQuickDrawDoes) {
  const char text[] = "\x8E\x9A\xA5\xD0";  // é ö • –
  TEHandle te = Make(R(10, 10, 300, 60), R(10, 10, 300, 60), text);
  // Starts at 10, the first coordinate passed for both bounds.
  int x = 10;
  for (int i = 0; i < 4; ++i) {
    // Each offset's h is 10 plus the widths of all the bytes before it.
    EXPECT_EQ(TEGetPoint(SInt16(i), te).h, x) << i;
    // The cast to UInt8 makes a byte above 127 reach CharWidth as 0x80 to 0xFF rather than as a
    // negative char.
    const int w = CharWidth(UInt8(text[i]));
    EXPECT_GT(w, 0) << i;
    x += w;
  }
  EXPECT_EQ(TEGetPoint(4, te).h, x);
  TEUpdate(&(*te)->viewRect, te);

  // Reference image drawn with QuickDraw's own DrawText into a separate 32-bit GWorld.
  GWorldPtr ref = nullptr;
  const Rect bounds = R(0, 0, kWorldWidth, kWorldHeight);
  ASSERT_EQ(NewGWorld(&ref, 32, &bounds, nullptr, nullptr, 0), noErr);
  SetGWorld(ref, nullptr);
  EraseRect(&bounds);
  // Baseline at 10 + fontAscent, where TextEdit's first line places the same text.
  MoveTo(10, SInt16(10 + (*te)->fontAscent));
  DrawText(text, 0, 4);
  // Switches back to the fixture's world before comparing.
  SetGWorld(world_, nullptr);
  EXPECT_TRUE(testsupport::SamePixels(Pixels(), testsupport::ViewOf(ref), bounds));
  // The image holds some white and some ink.
  EXPECT_GT(testsupport::CountPixels(Pixels(), bounds, kWhite), 0);
  EXPECT_LT(testsupport::CountPixels(Pixels(), bounds, kWhite), kWorldWidth * kWorldHeight);
  DisposeGWorld(ref);
}

TEST_F(TextEditDrawTest, SingleLineFieldScrollsToKeepTheCaretInView) {
  const Rect view = R(20, 20, 120, 40);
  // Single-line field that starts with no text.
  TEHandle te = MakeSingleLine(view);
  TEActivate(te);
  for (int i = 0; i < 40; ++i) {
    // Types 'a' through 'z' and then starts over; after each key the caret's h has to stay inside
    // the view.
    TEKey('a' + i % 26, te);
    const int h = TEGetPoint((*te)->selStart, te).h;
    ASSERT_GE(h, view.left) << i;
    ASSERT_LT(h, view.right) << i;
  }
  EXPECT_LT((*te)->destRect.left, view.left);
  // The destination keeps a width of 4000 while only its left edge moves.
  EXPECT_EQ((*te)->destRect.right - (*te)->destRect.left, 4000);
  const int top = LineTopAt(te, (*te)->selStart);
  // The caret is drawn at the scrolled position, one pixel left of its point.
  EXPECT_EQ(BlackInColumn(TEGetPoint((*te)->selStart, te).h - 1, top, top + (*te)->lineHeight),
            (*te)->lineHeight);
  // Going home scrolls back to the start; the text's start is at the view's left again.
  TEKey(kTEHomeChar, te);
  EXPECT_EQ((*te)->destRect.left, view.left);
  // Nothing is drawn outside the view.
  EXPECT_EQ(testsupport::CountPixels(Pixels(), R(0, 0, kWorldWidth, view.top), kWhite),
            kWorldWidth * view.top);
  // To the right of the view, at full height, everything is also white.
  EXPECT_EQ(testsupport::CountPixels(Pixels(), R(view.right, 0, kWorldWidth, kWorldHeight), kWhite),
            (kWorldWidth - view.right) * kWorldHeight);
}

TEST_F(TextEditDrawTest, DeletingBackScrollsTheTextBackIntoTheView) {
  const Rect view = R(20, 20, 120, 40);
  TEHandle te = MakeSingleLine(view);
  // 40 'w' bytes push the text left past the view, and 40 backspaces then empty it again.
  for (int i = 0; i < 40; ++i) TEKey('w', te);
  ASSERT_LT((*te)->destRect.left, view.left);
  for (int i = 0; i < 40; ++i) TEKey(kTEBackspaceChar, te);
  // With the text gone, the left edge returns exactly to view.left.
  EXPECT_EQ((*te)->destRect.left, view.left);
}

TEST_F(TextEditDrawTest, MultiLineFieldScrollsToTheCaretsLine) {
  const Rect view = R(20, 20, 200, 60);
  TEHandle te = Make(view, view);
  // Turns on automatic scrolling, which this multi-line record uses to follow the caret.
  TEFeatureFlag(teFAutoScroll, teBitSet, te);
  for (int i = 0; i < 8; ++i) {
    TEKey('x', te);
    // 13 is a CR; eight pairs give nine lines, with the caret on the last, empty one.
    TEKey(13, te);
  }
  const Point p = TEGetPoint((*te)->selStart, te);
  // The caret's line, from p.v - lineHeight down to p.v, lies inside the view.
  EXPECT_LE(p.v, view.bottom);
  EXPECT_GE(p.v - (*te)->lineHeight, view.top);
  EXPECT_LT((*te)->destRect.top, view.top);
}

TEST_F(TextEditDrawTest, PinnedScrollStopsAtTheTextsEnds) {
  const Rect view = R(20, 20, 200, 60);
  TEHandle te = Make(view, view, "a\rb\rc\rd\re\rf");
  const int textH = (*te)->nLines * (*te)->lineHeight;
  TEPinScroll(0, 30, te);  // down past the top: nothing
  EXPECT_EQ((*te)->destRect.top, view.top);
  TEPinScroll(0, -1000, te);
  // Pinned so that the last line's bottom meets the view's bottom: if view.bottom were 60 with six
  // lines of height 12, textH would be 72 and top would become -12.
  EXPECT_EQ((*te)->destRect.top, view.bottom - textH);
  TEScroll(0, -5, te);  // an unpinned scroll goes where it is told
  EXPECT_EQ((*te)->destRect.top, view.bottom - textH - 5);
}

// Pictures to look at: a one-line field and a wrapped field, each with a selection.
TEST_F(TextEditDrawTest, ScreenshotOfFieldsWithSelections) {
  const Rect one = R(10, 10, 190, 30);
  // Text holds bytes above 127 next to plain letters.
  TEHandle single = MakeSingleLine(one, "Un champ d'une ligne tr\x8Fs long, d\x8E" "fil\x8E");
  TESetSelect(3, 8, single);
  TEActivate(single);
  // End moves the caret to the text's end, and the five Shift-left arrows then select the last
  // five bytes.
  TEKey(kTEEndChar, single);
  toolbox::events::HostSetModifiers(shiftKey);
  for (int i = 0; i < 5; ++i) TEKey(kTELeftArrowChar, single);
  // Shift is cleared before the next field is built.
  toolbox::events::HostSetModifiers(0);
  const Rect multi = R(10, 45, 200, 150);
  TEHandle wrapped = Make(multi, multi,
                          "Plusieurs lignes coup\x8E" "es aux mots, avec un retour\r"
                          "et une s\x8Election sur deux lignes.");
  TESetSelect(10, 40, wrapped);
  TEActivate(wrapped);
  PenNormal();
  Rect frame = one;
  // Each frame sits one pixel outside its field, so it does not cover the text.
  InsetRect(&frame, -1, -1);
  FrameRect(&frame);
  frame = multi;
  InsetRect(&frame, -1, -1);
  FrameRect(&frame);
  // Saves the image so a person can look at it; the checks after it only require some highlight in
  // each field and more than two wrapped lines.
  testsupport::SaveForLooking(Pixels(), "textedit_fields");
  EXPECT_GT(testsupport::CountPixels(Pixels(), one, kHilite), 0);
  EXPECT_GT(testsupport::CountPixels(Pixels(), multi, kHilite), 0);
  EXPECT_GT((*wrapped)->nLines, 2);
}

}  // namespace
}  // namespace textedit_test
