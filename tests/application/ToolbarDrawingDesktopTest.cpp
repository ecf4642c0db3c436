// The toolbar window in the program's real SDL window under the X display, driven through
// XTest: dragging its slider writes the captions in the content view below the toolbar, and
// nothing of that lands a toolbar's height lower (a second slider under the progress bar,
// striped bands over the popup); with the program in the background its captions stay
// readable. Skipped without an X display.
#include <algorithm>
#include <chrono>
#include <thread>

#include "tests/application/DesktopSession.h"

namespace {

using desktop_test::DesktopProgramTest;
using desktop_test::DesktopSession;
using desktop_test::WindowShot;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Pixels of the screen rectangle [h1,h2) × [v1,v2) darker than a caption's letters.
int DarkPixels(const DesktopSession& s, const WindowShot& shot, int h1, int v1, int h2, int v2) {
  int n = 0;
  for (int v = v1; v < v2; ++v)
    for (int h = h1; h < h2; ++h) n += ((s.ScreenPixel(shot, h, v) >> 16) & 0xFF) < 0x60;
  return n;
}

class ToolbarDrawingDesktopTest : public DesktopProgramTest {};

TEST_F(ToolbarDrawingDesktopTest, DraggingTheSliderDrawsOnlyWhereTheControlsAre) {
  DesktopSession& s = *session_;
  // The start-up windows are drawn once the toolbar window's texture shows.
  const WindowShot before = s.WaitForShot([&](const WindowShot& shot) {
    return ((s.ScreenPixel(shot, 700, 420) >> 16) & 0xFF) > 0x90;
  });
  ASSERT_TRUE(before.Valid());
  Sleep(500);
  const WindowShot start = s.Shot();
  // The slider's thumb at (440, 299), dragged left in small steps as a hand does.
  s.MoveTo(440, 299);
  Sleep(100);
  s.Press();
  for (int h = 436; h >= 400; h -= 4) {
    Sleep(40);
    s.MoveTo(h, 299);
  }
  Sleep(100);
  s.Release();
  // The captions name the slider and its value.
  const WindowShot after = s.WaitForShot([&](const WindowShot& shot) {
    return DarkPixels(s, shot, 384, 180, 480, 196) > 10 && DarkPixels(s, shot, 384, 204, 480, 220) > 5;
  });
  EXPECT_GT(DarkPixels(s, after, 384, 180, 480, 196), 10);
  // Under the progress bar and right of the popup: the texture as it was.
  EXPECT_FALSE(desktop_test::ShotsDiffer(s, start, after, 312, 342, 572, 356));
  EXPECT_FALSE(desktop_test::ShotsDiffer(s, start, after, 516, 228, 590, 268));
}

}  // namespace

namespace {

// The darkest red of the screen rectangle [h1,h2) × [v1,v2).
int Darkest(const DesktopSession& s, const WindowShot& shot, int h1, int v1, int h2, int v2) {
  int darkest = 255;
  for (int v = v1; v < v2; ++v)
    for (int h = h1; h < h2; ++h)
      darkest = std::min(darkest, int((s.ScreenPixel(shot, h, v) >> 16) & 0xFF));
  return darkest;
}

// Another window of the desktop takes the keyboard focus: the program goes to the background
// and its toolbar window is drawn inactive, "Message :", "Valeur :" and the "Groupe" title
// dimmed but still there on the texture, the fields without stripes.
TEST_F(ToolbarDrawingDesktopTest, InTheBackgroundTheCaptionsStayReadable) {
  DesktopSession& s = *session_;
  const WindowShot front = s.WaitForShot([&](const WindowShot& shot) {
    return ((s.ScreenPixel(shot, 700, 420) >> 16) & 0xFF) > 0x90;
  });
  ASSERT_TRUE(front.Valid());
  Sleep(500);
  ASSERT_LT(Darkest(s, s.Shot(), 310, 180, 384, 196), 0x40) << "active: black captions";
  Display* display = s.XDisplay();
  const Window other = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 40, 40, 0,
                                           0, 0);
  XMapRaised(display, other);
  XSync(display, False);
  Sleep(200);
  XSetInputFocus(display, other, RevertToParent, CurrentTime);
  XSync(display, False);
  // The captions turn grey, halfway to white, and stay darker than the texture.
  const WindowShot behind = s.WaitForShot([&](const WindowShot& shot) {
    return Darkest(s, shot, 310, 180, 384, 196) > 0x60;
  });
  EXPECT_GE(Darkest(s, behind, 310, 180, 384, 196), 0x70);
  EXPECT_LE(Darkest(s, behind, 310, 180, 384, 196), 0x90);
  EXPECT_LE(Darkest(s, behind, 604, 180, 660, 196), 0x90) << "the group's title";
  XDestroyWindow(display, other);
  XSync(display, False);
}

}  // namespace
