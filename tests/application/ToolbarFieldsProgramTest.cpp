// The toolbar window's combo box and search field in the program, driven by a headless
// script: the combo box's arrow opens the list on its first row and puts that entry into the
// field, Escape closes the list, a key that matches no entry opens it again; the search
// field's cancel button comes with the first typed character and goes with the last one.
#include "tests/application/HeadlessProgram.h"

namespace {

using headless_test::HeadlessProgram;
using headless_test::Shot;

// The combo box's text (left of its arrow), the rows of its list below it, and the right end
// of the search field where its cancel button shows.
constexpr int kComboText[] = {316, 362, 480, 380};
constexpr int kList[] = {316, 388, 490, 470};
constexpr int kCancel[] = {704, 362, 728, 382};

int Differ(const Shot& a, const Shot& b, const int (&r)[4]) {
  return a.DiffersFrom(b, r[0], r[1], r[2], r[3]);
}

TEST(ToolbarFieldsProgram, TheComboBoxArrowEscapeAndAKeyThatMatchesNothing) {
  HeadlessProgram program;
  ASSERT_TRUE(program.Run(
      "wait 30\nscreenshot start.png\n"
      "click 501 371\nwait 30\nscreenshot open.png\n"
      "key escape\nwait 30\nscreenshot closed.png\n"
      "key right\nkey x\nwait 30\nscreenshot typed.png\nquit\n"))
      << program.ErrorOutput();
  const Shot start = program.Load("start.png");
  const Shot open = program.Load("open.png");
  const Shot closed = program.Load("closed.png");
  const Shot typed = program.Load("typed.png");
  ASSERT_EQ(typed.width, 1280);
  // "Bleu" became "Rouge", the first row, and the list shows under the field.
  EXPECT_GT(Differ(open, start, kComboText), 40);
  EXPECT_GT(Differ(open, start, kList), 500);
  // Escape: the list is gone, the texture shows again, the field keeps "Rouge".
  EXPECT_EQ(Differ(closed, start, kList), 0);
  EXPECT_GT(closed.DarkPixels(316, 362, 480, 380), 20);
  // "Rougex" matches no entry: the list opens again, and the typed text stays.
  EXPECT_GT(Differ(typed, start, kList), 500);
  EXPECT_GT(Differ(typed, closed, kComboText), 10);
}

TEST(ToolbarFieldsProgram, TheSearchFieldsCancelButtonFollowsTheTypedText) {
  HeadlessProgram program;
  ASSERT_TRUE(program.Run(
      "wait 30\nclick 620 371\nwait 30\nscreenshot empty.png\n"
      "type ab\nwait 30\nscreenshot text.png\n"
      "key backspace\nkey backspace\nwait 30\nscreenshot deleted.png\n"
      "type c\nkey return\nwait 30\nscreenshot returned.png\n"
      "click 716 372\nmove 620 450\nwait 30\nscreenshot cancelled.png\nquit\n"))
      << program.ErrorOutput();
  const Shot empty = program.Load("empty.png");
  const Shot text = program.Load("text.png");
  const Shot deleted = program.Load("deleted.png");
  const Shot returned = program.Load("returned.png");
  const Shot cancelled = program.Load("cancelled.png");
  ASSERT_EQ(cancelled.width, 1280);
  EXPECT_GT(Differ(text, empty, kCancel), 20) << "the cancel button came";
  EXPECT_EQ(Differ(deleted, empty, kCancel), 0) << "and went with the last character";
  EXPECT_GT(Differ(returned, empty, kCancel), 20) << "Return leaves the text in place";
  EXPECT_EQ(Differ(cancelled, empty, kCancel), 0) << "the cancel button emptied the field";
}

}  // namespace
