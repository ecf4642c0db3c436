// The toolbar window of the program as it is used: its controls change and redraw themselves
// inside the content view below the toolbar, and what they draw lands where they are.
#include <algorithm>

#include "tests/application/HeadlessProgram.h"
#include "toolbox/osa/ScriptData.h"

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

namespace {

// Compares [x1,x2) × [y1,y2) of one shot with the same rectangle `dy` rows lower in another.
int DiffersShifted(const Shot& a, const Shot& b, int x1, int y1, int x2, int y2, int dy) {
  int n = 0;
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) n += a.At(x, y) != b.At(x, y + dy);
  return n;
}

// The combo box's list of ten colours opens under the field (its window's top at y 384, rows
// 17 pixels high, 8 of them shown): freshly opened its eighth row is whole; walked down to the
// tenth it scrolls by 32 pixels, its thumb follows, its rows draw cleanly in the same face and
// the last one shows the highlight.
TEST(ToolbarWindowDrawing, TheComboListScrollsCleanlyWithTheDownArrow) {
  HeadlessProgram program;
  std::string script = "wait 30\nclick 500 371\nwait 30\nscreenshot fresh.png\n";
  for (int i = 0; i < 9; ++i) script += "key down\n";
  script += "wait 60\nscreenshot walked.png\nquit\n";
  ASSERT_TRUE(program.Run(script)) << program.ErrorOutput();
  const Shot fresh = program.Load("fresh.png");
  const Shot walked = program.Load("walked.png");
  ASSERT_EQ(walked.width, 1280);
  // "Blanc", the eighth row, is drawn down to its last line of pixels.
  EXPECT_GT(fresh.DarkPixels(316, 503, 400, 520), 20);
  EXPECT_GT(fresh.DarkPixels(316, 512, 400, 520), 0);
  // Walked: "Blanc" stands 32 pixels higher, pixel for pixel as it was drawn at first.
  EXPECT_EQ(DiffersShifted(walked, fresh, 314, 471, 490, 488, 32), 0);
  // The thumb moved, and the highlight is on the last row shown ("Gris").
  EXPECT_GT(walked.DiffersFrom(fresh, 494, 385, 507, 490), 20);
  const std::uint32_t band = walked.At(330, 512);
  EXPECT_GT(int(band & 0xFF), int((band >> 16) & 0xFF) + 40) << std::hex << band;
}

}  // namespace


namespace {

// Where the texts and fields of the toolbar window's content view lie: "Message :" and
// "Valeur :", the "Groupe" title, the edit field, the combo box and the search field.
struct Area {
  const char* name;
  int x1, y1, x2, y2;
};
constexpr Area kTextAreas[] = {{"Message/Valeur", 310, 180, 384, 220},
                               {"Groupe", 600, 180, 670, 196},
                               {"edit field", 616, 210, 862, 236},
                               {"combo box", 312, 358, 512, 386},
                               {"search field", 530, 358, 730, 386}};

// A script that runs until Command-period stops it, chosen from the Scripts menu (its icon
// title at 305 and its first script at 64 of the menu): while it runs the window is
// inactive, then the framework's alert for the stopped script is up in front of it. The
// texts and fields draw no toolbox look of their own over the texture meanwhile (no striped
// or struck-through bands, no stray title glyph), and look as before once the alert is gone.
TEST(ToolbarWindowDrawing, TextsAndFieldsStayCleanWhileAScriptRuns) {
  HeadlessProgram program;
  const std::filesystem::path app = program.Dir() / "Zidarereri.app" / "Contents" / "MacOS";
  std::filesystem::create_directories(app);
  std::filesystem::create_directories(program.Dir() / "Scripts");
  std::ofstream(app / "zidarereri") << "";
  std::ofstream(program.Dir() / "Scripts" / "Endless.scpt", std::ios::binary)
      << toolbox::osa::EncodeScriptFile({"while true do pcall(function() end) end", ""});
  const std::string script =
      "wait 30\nscreenshot before.png\nmove 305 10\ndown\nwait 10\nmove 333 64\nwait 10\nup\n"
      "wait 30\nscreenshot running.png\nkey . cmd\nwait 30\nscreenshot alert.png\n"
      "key return\nwait 30\nscreenshot after.png\nquit\n";
  ASSERT_TRUE(program.Run(script, "Z_APPLICATION_FILE='" + (app / "zidarereri").string() + "'"))
      << program.ErrorOutput();
  const Shot before = program.Load("before.png");
  const Shot running = program.Load("running.png");
  const Shot alert = program.Load("alert.png");
  const Shot after = program.Load("after.png");
  ASSERT_EQ(after.width, 1280);
  for (const Area& a : kTextAreas) {
    EXPECT_EQ(running.DiffersFrom(before, a.x1, a.y1, a.x2, a.y2), 0) << a.name;
    EXPECT_EQ(after.DiffersFrom(before, a.x1, a.y1, a.x2, a.y2), 0) << a.name;
  }
  // Left of the alert the captions keep the texture round them.
  EXPECT_EQ(alert.DiffersFrom(before, 310, 180, 384, 220), 0);
}

// The darkest red of the rectangle.
int Darkest(const Shot& shot, int x1, int y1, int x2, int y2) {
  int darkest = 255;
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) darkest = std::min(darkest, int((shot.At(x, y) >> 16) & 0xFF));
  return darkest;
}

// The toolbar window behind the gallery (its title band dragged to the screen's right,
// then the gallery clicked): its captions and the group's title are drawn dimmed, not in
// the texture's own grey.
TEST(ToolbarWindowDrawing, AnInactiveTexturedWindowShowsItsCaptionsDimmed) {
  HeadlessProgram program;
  ASSERT_TRUE(program.Run("wait 30\ndrag 600 108 970 400 10\nwait 10\nclick 150 460\nwait 30\n"
                          "screenshot inactive.png\nquit\n"))
      << program.ErrorOutput();
  const Shot shot = program.Load("inactive.png");
  ASSERT_EQ(shot.width, 1280);
  // The window moved by (370, 292): "Message :" at (682, 472), "Groupe" at (972, 472).
  const int message = Darkest(shot, 680, 472, 756, 490);
  const int group = Darkest(shot, 972, 472, 1032, 490);
  EXPECT_GE(message, 0x70);
  EXPECT_LE(message, 0x90);
  EXPECT_GE(group, 0x70);
  EXPECT_LE(group, 0x90);
}

}  // namespace
