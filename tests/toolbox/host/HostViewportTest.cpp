// Where the screen shows in host windows of several sizes, and how window pixels map back
// to screen points.
#include "toolbox/host/HostViewport.h"

#include <gtest/gtest.h>

namespace toolbox::host {
namespace {

TEST(HostViewport, FitsTheScreenWithItsShapeKept) {
  struct Case {
    const char* what;
    int windowWidth, windowHeight;
    int left, top, width, height;
  } cases[] = {
      {"the screen's own size", 1280, 800, 0, 0, 1280, 800},
      {"twice the size", 2560, 1600, 0, 0, 2560, 1600},
      {"narrower: bars above and below", 640, 480, 0, 40, 640, 400},
      {"wider: bars left and right", 1600, 800, 160, 0, 1280, 800},
      {"square", 1000, 1000, 0, 187, 1000, 625},
      {"one pixel", 1, 1, 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HostViewport v(1280, 800);
    v.SetWindowSize(c.windowWidth, c.windowHeight);
    EXPECT_EQ(v.Left(), c.left);
    EXPECT_EQ(v.Top(), c.top);
    EXPECT_EQ(v.Width(), c.width);
    EXPECT_EQ(v.Height(), c.height);
    EXPECT_EQ(v.IsOneToOne(), c.width == 1280 && c.height == 800);
  }
}

TEST(HostViewport, WindowPixelsMapBackToTheScreenPointsShownThere) {
  struct Case {
    const char* what;
    int windowWidth, windowHeight;
    int x, y;    // a window pixel
    Point want;  // the screen point under it
  } cases[] = {
      {"one to one", 1280, 800, 17, 300, {300, 17}},
      {"twice: both pixels of a point", 2560, 1600, 35, 601, {300, 17}},
      {"twice: the next point", 2560, 1600, 36, 602, {301, 18}},
      {"half: the first row below the top bar", 640, 480, 10, 40, {1, 21}},
      {"half: over the top bar, at the screen's edge", 640, 480, 10, 3, {0, 21}},
      {"half: over the bottom bar", 640, 480, 639, 479, {799, 1279}},
      {"pillarbox: over the left bar", 1600, 800, 20, 400, {400, 0}},
      {"pillarbox: inside", 1600, 800, 170, 400, {400, 10}},
      {"outside the window while captured", 1280, 800, -50, 900, {799, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HostViewport v(1280, 800);
    v.SetWindowSize(c.windowWidth, c.windowHeight);
    EXPECT_EQ(v.ToScreen(c.x, c.y), c.want);
  }
}

// At any size the centre of where a point shows maps back to that point, when the window
// is at least the screen's size (smaller, several points share a pixel).
TEST(HostViewport, ToWindowAndBackIsThePoint) {
  for (auto [w, h] : {std::pair{1280, 800}, {2560, 1600}, {1920, 1080}, {1300, 900}}) {
    HostViewport v(1280, 800);
    v.SetWindowSize(w, h);
    for (Point p : {Point{0, 0}, Point{799, 1279}, Point{400, 640}, Point{13, 1001}}) {
      int x = 0, y = 0;
      v.ToWindow(p, &x, &y);
      EXPECT_EQ(v.ToScreen(x, y), p) << w << "x" << h << " at " << p.h << "," << p.v;
    }
  }
}

}  // namespace
}  // namespace toolbox::host
