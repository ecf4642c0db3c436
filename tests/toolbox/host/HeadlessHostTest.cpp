// The headless host running scripts: the records it delivers, in order, and the virtual
// clock at each; waits sliced by the caller's timeout; screenshots; the end of a script.
#include "toolbox/host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/toolbox/host/RecordingSink.h"
#include "toolbox/host/PNGFile.h"

namespace toolbox::host {
namespace {

using testing::RecordingSink;

HostScript Script(std::string_view text) {
  HostScriptParse p = ParseHostScript(text, "s.txt", 640, 480);
  EXPECT_TRUE(p.ok()) << p.error;
  return p.script;
}

// Runs the script to its quit record, each wait in calls of `timeout` ticks.
std::vector<std::string> RunScript(std::string_view text, UInt32 timeout = 6) {
  HeadlessHost host(640, 480, Script(text));
  RecordingSink sink;
  host.SetInputSink(&sink);
  for (int i = 0; i < 10000 && !sink.quit; ++i) host.WaitForInput(timeout);
  EXPECT_TRUE(sink.quit);
  return sink.log;
}

TEST(HeadlessHost, RecordsInOrderWithTheClock) {
  struct Case {
    const char* script;
    std::vector<std::string> log;
  } cases[] = {
      {"move 10 20", {"1 move (10,20)", "2 quit (10,20)"}},
      {"down\nup", {"1 down (320,240)", "2 up (320,240)", "3 quit (320,240)"}},
      {"click 5 6", {"1 move (5,6)", "2 down (5,6)", "3 up (5,6)", "4 quit (5,6)"}},
      {"click 5 6 shift",
       {"1 modifiers (320,240) shift", "2 move (5,6) shift", "3 down (5,6) shift",
        "4 up (5,6) shift", "5 modifiers (5,6)", "6 quit (5,6)"}},
      {"down cmd\nmove 9 9\nup",
       {"1 modifiers (320,240) cmd", "2 down (320,240) cmd", "3 move (9,9) cmd",
        "4 up (9,9) cmd", "5 modifiers (9,9)", "6 quit (9,9)"}},
      {"drag 0 0 10 5 4",
       {"1 move (0,0)", "2 down (0,0)", "3 move (3,1)", "4 move (5,3)", "5 move (8,4)",
        "6 move (10,5)", "7 up (10,5)", "8 quit (10,5)"}},
      {"drag 10 10 0 0 3",
       {"1 move (10,10)", "2 down (10,10)", "3 move (7,7)", "4 move (3,3)", "5 move (0,0)",
        "6 up (0,0)", "7 quit (0,0)"}},
      {"key return",
       {"1 keydown (320,240) char 13 key 36", "2 keyup (320,240) char 13 key 36",
        "3 quit (320,240)"}},
      {"key q cmd",
       {"1 modifiers (320,240) cmd", "2 keydown (320,240) cmd char 113 key 12",
        "3 keyup (320,240) cmd char 113 key 12", "4 modifiers (320,240)", "5 quit (320,240)"}},
      {"type aB",
       {"1 keydown (320,240) char 97 key 0", "2 keyup (320,240) char 97 key 0",
        "3 modifiers (320,240) shift", "4 keydown (320,240) shift char 66 key 11",
        "5 keyup (320,240) shift char 66 key 11", "6 modifiers (320,240)",
        "7 quit (320,240)"}},
      {"command 'Cu2C'\nmenu Edit Copy",
       {"1 command (320,240) " + std::to_string(SInt32(FourCC("Cu2C"))),
        "2 menu (320,240) \"Edit\" \"Copy\"", "3 quit (320,240)"}},
      // A wait lets its ticks pass before the next record.
      {"wait 10\nmove 1 1", {"11 move (1,1)", "12 quit (1,1)"}},
      {"wait 0\nmove 1 1", {"1 move (1,1)", "2 quit (1,1)"}},
      // Nothing after quit runs.
      {"move 1 1\nquit\nmove 2 2", {"1 move (1,1)", "2 quit (1,1)"}},
  };
  for (const auto& c : cases) EXPECT_EQ(RunScript(c.script), c.log) << c.script;
}

TEST(HeadlessHost, WaitsPassInSlicesOfTheTimeout) {
  HeadlessHost host(640, 480, Script("wait 10\nmove 1 1"));
  RecordingSink sink;
  host.SetInputSink(&sink);
  EXPECT_FALSE(host.WaitForInput(6));
  EXPECT_EQ(sink.clock, 6u);
  EXPECT_FALSE(host.WaitForInput(0));  // a poll inside a wait lets one tick pass
  EXPECT_EQ(sink.clock, 7u);
  EXPECT_FALSE(host.WaitForInput(100));  // never beyond the wait
  EXPECT_EQ(sink.clock, 10u);
  EXPECT_TRUE(sink.records.empty());
  EXPECT_TRUE(host.WaitForInput(0));
  EXPECT_EQ(sink.log, std::vector<std::string>{"11 move (1,1)"});
  EXPECT_EQ(host.ElapsedTicks(), 11u);
}

TEST(HeadlessHost, AfterTheEndOnlyTimePasses) {
  HeadlessHost host(640, 480, Script(""));
  RecordingSink sink;
  host.SetInputSink(&sink);
  EXPECT_TRUE(host.WaitForInput(6));  // the quit that ends a script without one
  EXPECT_TRUE(sink.quit);
  EXPECT_FALSE(host.WaitForInput(6));
  EXPECT_FALSE(host.WaitForInput(0));
  EXPECT_EQ(sink.records.size(), 1u);
  EXPECT_EQ(sink.clock, 1u + 6u + 1u);
}

TEST(HeadlessHost, ScreenshotSavesThePresentedScreen) {
  const auto dir = std::filesystem::temp_directory_path() / "headless-host-test";
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "shot.png").string();
  std::filesystem::remove(file);
  HeadlessHost host(640, 480, Script("move 1 1\nscreenshot \"" + file + "\"\nmove 2 2"));
  RecordingSink sink;
  host.SetInputSink(&sink);
  ScreenImage screen(640, 480, 0xFF336699);
  screen.At(0, 0) = 0xFFFF0000;
  screen.At(639, 479) = 0xFF00FF00;
  host.Present(screen.View());
  EXPECT_TRUE(host.WaitForInput(0));  // move 1 1
  EXPECT_EQ(sink.refreshes, 0);
  EXPECT_TRUE(host.WaitForInput(0));  // the screenshot, then move 2 2
  EXPECT_EQ(sink.refreshes, 1);
  EXPECT_EQ(host.Screenshots(), std::vector<std::string>{file});
  EXPECT_EQ(sink.log.back(), "2 move (2,2)");
  auto back = ReadPNG(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixels, screen.pixels);
}

TEST(HeadlessHost, FailedScreenshotStopsTheScriptWithItsLine) {
  HeadlessHost host(640, 480, Script("move 1 1\n\nscreenshot /nonexistent/dir/x.png\nmove 2 2"));
  RecordingSink sink;
  host.SetInputSink(&sink);
  while (!sink.quit) host.WaitForInput(0);
  EXPECT_EQ(sink.log, (std::vector<std::string>{"1 move (1,1)", "2 quit (1,1)"}));
  EXPECT_NE(host.Error().find("s.txt:3: screenshot failed"), std::string::npos) << host.Error();
}

TEST(HeadlessHost, ACommandThatFailsStopsTheScriptWithItsLine) {
  HeadlessHost host(640, 480, Script("move 1 1\nmenu File Nowhere\nmove 2 2\nmove 3 3"));
  RecordingSink sink;
  host.SetInputSink(&sink);
  int delivered = 0;
  while (!sink.quit) {
    if (host.WaitForInput(0) && ++delivered == 2) host.FailCurrentStep("no item \x1b\"Nowhere\"");
  }
  EXPECT_EQ(sink.log.size(), 3u);  // the move, the menu choice, then the quit
  EXPECT_EQ(host.Error(), "s.txt:2: no item \\x1B\"Nowhere\"");
  host.FailCurrentStep("a second failure");  // the first one is kept
  EXPECT_EQ(host.Error(), "s.txt:2: no item \\x1B\"Nowhere\"");
}

TEST(HeadlessHost, KeepsTheLastScreenAndStartsBlack) {
  HeadlessHost host(4, 3);
  EXPECT_EQ(host.Screen().At(2, 1), 0xFF000000u);
  std::vector<UInt32> pixels(8 * 3, 0xFFFFFFFF);  // rows wider than the screen
  pixels[8 * 2 + 3] = 0xFF123456;
  host.Present(Framebuffer{pixels.data(), 4, 3, 32});
  EXPECT_EQ(host.PresentCount(), 1);
  EXPECT_EQ(host.Screen().At(3, 2), 0xFF123456u);
  EXPECT_EQ(host.Screen().At(0, 0), 0xFFFFFFFFu);
}

// The first present may show only parts of the screen: the rest stays black. A screenshot
// before any present is black too.
TEST(HeadlessHost, AFirstPresentOfPartsLeavesTheRestBlack) {
  struct Case {
    const char* name;
    std::vector<ScreenRect> changed;
    UInt32 inside;   // at (1, 1)
    UInt32 outside;  // at (5, 3)
  };
  const Case cases[] = {
      {"whole", {ScreenRect{0, 0, 6, 4}}, 0xFF123456, 0xFF123456},
      {"part", {ScreenRect{0, 0, 2, 2}}, 0xFF123456, 0xFF000000},
      {"two parts", {ScreenRect{0, 0, 2, 2}, ScreenRect{4, 3, 6, 4}}, 0xFF123456, 0xFF123456},
      {"nothing", {}, 0xFF000000, 0xFF000000},
  };
  const ScreenImage shown(6, 4, 0xFF123456);
  for (const Case& c : cases) {
    HeadlessHost host(6, 4);
    host.PresentChanged(shown.View(), c.changed);
    EXPECT_EQ(host.Screen().At(1, 1), c.inside) << c.name;
    EXPECT_EQ(host.Screen().At(5, 3), c.outside) << c.name;
    EXPECT_EQ(host.Screen().pixels.size(), 24u) << c.name;
  }
}


// Long work between two of its pieces: only a screenshot the script has reached is taken, one
// a pass, with no time passing and no record delivered.
TEST(HeadlessHost, ABusyPassTakesOnlyTheScreenshotReached) {
  const auto dir = std::filesystem::temp_directory_path() / "headless-host-busy-test";
  std::filesystem::create_directories(dir);
  const std::string one = (dir / "one.png").string(), two = (dir / "two.png").string();
  HeadlessHost host(640, 480,
                    Script("move 1 1\nscreenshot \"" + one + "\"\nscreenshot \"" + two +
                           "\"\nwait 5\nmove 2 2"));
  RecordingSink sink;
  host.SetInputSink(&sink);
  host.Present(ScreenImage(640, 480, 0xFF336699).View());
  EXPECT_FALSE(host.WantsBusyFrame());  // a record comes next
  host.BusyPass();
  EXPECT_TRUE(sink.records.empty());
  EXPECT_TRUE(host.WaitForInput(0));  // move 1 1
  EXPECT_TRUE(host.WantsBusyFrame());
  host.BusyPass();
  EXPECT_EQ(host.Screenshots(), std::vector<std::string>{one});
  EXPECT_TRUE(host.WantsBusyFrame());
  host.BusyPass();
  EXPECT_EQ(host.Screenshots(), (std::vector<std::string>{one, two}));
  EXPECT_FALSE(host.WantsBusyFrame());  // the wait
  host.BusyPass();
  EXPECT_EQ(sink.refreshes, 2);
  EXPECT_EQ(sink.records.size(), 1u);
  EXPECT_EQ(host.ElapsedTicks(), 1u);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace toolbox::host
