// The toolbar window of the program as it is used: its controls change and redraw themselves
// inside the content view below the toolbar, and what they draw lands where they are.
#include "tests/application/HeadlessProgram.h"

namespace {

using headless_test::HeadlessProgram;
using headless_test::Shot;

// Points of the toolbar window at its place on the 1280 × 800 screen: its content starts at
// (300, 120) and its content view 48 pixels lower, under the toolbar.
constexpr const char* kCheckBox = "320 273";
constexpr const char* kSliderDrag = "drag 440 299 400 299 5";

// Clicking the textured check box, dragging the slider, choosing from the "Son :" popup and
// cancelling the save sheet each make the application write the message captions; nothing
// they draw may land a toolbar's height below its place (over the popup, under the progress
// bar), and the captions show at their own place.
TEST(ToolbarWindowDrawing, ControlsThatChangeDrawAtTheirOwnPlace) {
  HeadlessProgram program;
  std::string script = "wait 30\nscreenshot before.png\n";
  script += std::string("click ") + kCheckBox + "\nwait 5\n";
  script += std::string(kSliderDrag) + "\nwait 5\n";
  script += "move 430 241\ndown\nwait 5\nmove 430 262\nwait 5\nup\nwait 10\n";
  script += "command 2134\nwait 60\nclick 754 513\nwait 60\nscreenshot after.png\nquit\n";
  ASSERT_TRUE(program.Run(script)) << program.ErrorOutput();
  const Shot before = program.Load("before.png");
  const Shot after = program.Load("after.png");
  ASSERT_EQ(after.width, 1280);
  // Between the progress bar and the combo box, and right of the popup up to where the
  // captions end: texture only, as before.
  EXPECT_EQ(after.DiffersFrom(before, 312, 342, 572, 356), 0);
  EXPECT_EQ(after.DiffersFrom(before, 516, 228, 590, 268), 0);
  EXPECT_EQ(after.DiffersFrom(before, 312, 310, 572, 326), 0);
  // The captions were written at their place (right of "Message :" and "Valeur :").
  EXPECT_GT(after.DarkPixels(384, 180, 480, 196), 10);
  EXPECT_GT(after.DarkPixels(384, 204, 480, 220), 10);
  EXPECT_EQ(before.DarkPixels(384, 180, 480, 220), 0);
}

}  // namespace
