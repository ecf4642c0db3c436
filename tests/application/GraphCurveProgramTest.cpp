// The graph window's cartesian pane as the program shows it: its curve, filled as the union
// of the pen's outlines along the samples, is one smoothed run of red over the white in every
// column it crosses.
#include "tests/application/HeadlessProgram.h"

#include <cstdint>
#include <vector>

namespace {

using headless_test::HeadlessProgram;
using headless_test::Shot;

// y = 1/(x-1) over x in [-4, 4], which meets no axis: the pane (296 × 296) stands at (18, 59)
// on the screen, its box 20 pixels inside; the y axis is at x = 166.
TEST(GraphCurveProgram, EachColumnOfTheCurveIsOneSmoothedRun) {
  HeadlessProgram program;
  ASSERT_TRUE(program.Run("wait 30\ncommand 3234\nwait 30\nscreenshot graph.png\nquit\n"))
      << program.ErrorOutput();
  const Shot shot = program.Load("graph.png");
  ASSERT_EQ(shot.width, 1280);
  const int left = 18 + 20, top = 59 + 20, right = 18 + 296 - 20, bottom = 59 + 296 - 20;
  int columns = 0, smoothed = 0;
  for (int x = left; x < right; ++x) {
    if (x == 166) continue;  // the y axis
    std::vector<int> rows;  // of the column's red pixels, full or laid over white
    bool full = false;
    for (int y = top; y < bottom; ++y) {
      const std::uint32_t c = shot.At(x, y);
      const int r = int(c >> 16), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
      if (r != 255 || g == 255 || (c & 0xFFFFFF) == 0) continue;  // white, black or not red
      EXPECT_EQ(g, b) << "at " << x << ", " << y;
      if (!rows.empty()) {
        EXPECT_EQ(y, rows.back() + 1) << "a second run in column " << x;
      }
      rows.push_back(y);
      full = full || g == 0;
      smoothed += g != 0;
    }
    if (rows.empty()) continue;
    ++columns;
    EXPECT_TRUE(full) << "no pixel of full red in column " << x;
  }
  // Every column but the few around the pole, where the curve is off the box.
  EXPECT_GT(columns, 230);
  EXPECT_GT(smoothed, columns);
}

}  // namespace
