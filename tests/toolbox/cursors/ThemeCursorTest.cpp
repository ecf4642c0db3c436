// The theme's cursors: which number shows which image, the animated ones' frames, and the
// hot spot of every image lying on a pixel that is drawn.
#include <cstring>
#include <set>
#include <string>

#include "tests/toolbox/cursors/CursorTestSupport.h"
#include "toolbox/cursors/ThemeCursors.h"

namespace cursors_test {
namespace {

using toolbox::cursors::ThemeCursorFrameCount;
using toolbox::cursors::ThemeCursorImage;

// Each case pairs a theme cursor number with the frame count the table expects. The test below
// checks that count and then walks every frame from 0 to frames - 1.
struct FramesCase {
  ThemeCursor cursor;
  int frames;
};

class ThemeFrames : public ::testing::TestWithParam<FramesCase> {};

// Every frame must have an image, a hot spot inside the 16 by 16 grid, and a mask bit set under
// the hot spot. Each mask row is a 16-bit word whose leftmost pixel is the top bit. So a hot spot
// at h = 3 tests 0x8000 >> 3 = 0x1000 in row hot.v.
TEST_P(ThemeFrames, CountAndHotSpotsOnDrawnPixels) {
  const FramesCase& c = GetParam();
  EXPECT_EQ(ThemeCursorFrameCount(c.cursor), c.frames);
  for (int step = 0; step < c.frames; ++step) {
    Cursor image;
    // ASSERT ends the test at the first step whose lookup fails, so a Cursor the lookup never
    // filled is never read.
    ASSERT_TRUE(ThemeCursorImage(c.cursor, UInt32(step), &image));
    const Point hot = image.hotSpot;
    // The range check comes before mask[hot.v] is indexed and 0x8000 is shifted by hot.h. A hot
    // spot outside 0..15 then fails here, instead of reading past the 16 rows or shifting by 16 or
    // more.
    ASSERT_TRUE(hot.h >= 0 && hot.h < 16 && hot.v >= 0 && hot.v < 16);
    // A hot spot on a transparent pixel would point where nothing is drawn.
    EXPECT_TRUE(image.mask[hot.v] & (0x8000u >> hot.h))
        << "cursor " << c.cursor << " frame " << step << "\n"
        << toolbox::cursors::CursorToRows(image);
  }
}

// There are twenty cases. Five are animated: the watch has 8 frames, the counting-up and
// counting-down hands 4 each, the up-and-down hand 6 and the spinning cursor 4. Every other cursor
// has exactly one frame.
INSTANTIATE_TEST_SUITE_P(
    Table, ThemeFrames,
    ::testing::Values(FramesCase{kThemeArrowCursor, 1}, FramesCase{kThemeCopyArrowCursor, 1},
                      FramesCase{kThemeAliasArrowCursor, 1},
                      FramesCase{kThemeContextualMenuArrowCursor, 1},
                      FramesCase{kThemeIBeamCursor, 1}, FramesCase{kThemeCrossCursor, 1},
                      FramesCase{kThemePlusCursor, 1}, FramesCase{kThemeWatchCursor, 8},
                      FramesCase{kThemeClosedHandCursor, 1},
                      FramesCase{kThemeOpenHandCursor, 1},
                      FramesCase{kThemePointingHandCursor, 1},
                      FramesCase{kThemeCountingUpHandCursor, 4},
                      FramesCase{kThemeCountingDownHandCursor, 4},
                      FramesCase{kThemeCountingUpAndDownHandCursor, 6},
                      FramesCase{kThemeSpinningCursor, 4},
                      FramesCase{kThemeResizeLeftCursor, 1},
                      FramesCase{kThemeResizeRightCursor, 1},
                      FramesCase{kThemeResizeLeftRightCursor, 1},
                      FramesCase{kThemeNotAllowedCursor, 1}, FramesCase{kThemePoofCursor, 1}));

// Frame 0 of every number below kThemeCursorCount is rendered to rows, and each rendering must be
// new to the set. Two numbers that map to the same picture fail the second one. The two counting
// hands that share frames are checked for a valid image but not for uniqueness.
TEST(ThemeCursors, EveryNumberHasAnImageOfItsOwn) {
  std::set<std::string> seen;
  for (ThemeCursor t = 0; t < toolbox::cursors::kThemeCursorCount; ++t) {
    Cursor image;
    ASSERT_TRUE(ThemeCursorImage(t, 0, &image));
    // The other counting hands start with frames of the counting-up hand.
    if (t == kThemeCountingDownHandCursor || t == kThemeCountingUpAndDownHandCursor) continue;
    // The second member of the result of set::insert is false when identical rows were already
    // stored.
    EXPECT_TRUE(seen.insert(toolbox::cursors::CursorToRows(image)).second)
        << "cursor " << t << " looks like another one";
  }
}

// Setting a cursor records its number and makes frame 0 of its image the current cursor. memcmp
// compares the whole Cursor struct, so the mask, the data and the hot spot must all match.
TEST_F(CursorTest, SetThemeCursorShowsItAndRejectsUnknownNumbers) {
  for (ThemeCursor t : {kThemeOpenHandCursor, kThemeClosedHandCursor, kThemeIBeamCursor}) {
    ASSERT_EQ(SetThemeCursor(t), noErr);
    EXPECT_EQ(toolbox::cursors::CurrentThemeCursor(), SInt32(t));
    Cursor expected;
    ThemeCursorImage(t, 0, &expected);
    EXPECT_EQ(std::memcmp(&toolbox::cursors::CurrentCursor(), &expected, sizeof expected), 0);
  }
  // Both numbers are refused. The last check shows that a refused call leaves the IBeam from the
  // loop's final pass as the current cursor.
  EXPECT_EQ(SetThemeCursor(20), appearanceBadCursorIndexErr);
  EXPECT_EQ(SetThemeCursor(0xFFFFFFFFu), appearanceBadCursorIndexErr);
  EXPECT_EQ(toolbox::cursors::CurrentThemeCursor(), SInt32(kThemeIBeamCursor));
}

// Each case holds the step passed to SetAnimatedThemeCursor and the frame that must then be
// recorded. It also names the cursor and step whose ThemeCursorImage must match the shown image
// byte for byte.
struct StepCase {
  ThemeCursor cursor;
  UInt32 step;
  UInt32 shownFrame;  // the step modulo the frame count
  ThemeCursor sameImageAs;
  UInt32 sameStep;
};

class AnimatedSteps : public CursorTest, public ::testing::WithParamInterface<StepCase> {};

// The watch has 8 frames, so step 9 is recorded as 9 mod 8 = 1. The spinning cursor has 4, so step
// 4 wraps to 0.
TEST_P(AnimatedSteps, StepsWrapAroundTheFrames) {
  const StepCase& c = GetParam();
  ASSERT_EQ(SetAnimatedThemeCursor(c.cursor, c.step), noErr);
  EXPECT_EQ(toolbox::cursors::CurrentThemeCursor(), SInt32(c.cursor));
  EXPECT_EQ(toolbox::cursors::CurrentAnimationStep(), c.shownFrame);
  Cursor expected;
  ThemeCursorImage(c.sameImageAs, c.sameStep, &expected);
  EXPECT_EQ(std::memcmp(&toolbox::cursors::CurrentCursor(), &expected, sizeof expected), 0);
}

// Counting down at step 0 shows counting-up frame 3, the last of its four. The up-and-down hand at
// step 4 shows counting-up frame 2. The arrow records step 0 whatever step is asked for.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimatedSteps,
    ::testing::Values(StepCase{kThemeWatchCursor, 3, 3, kThemeWatchCursor, 3},
                      StepCase{kThemeWatchCursor, 9, 1, kThemeWatchCursor, 1},
                      StepCase{kThemeSpinningCursor, 4, 0, kThemeSpinningCursor, 0},
                      // Counting down runs the counting-up frames backwards.
                      StepCase{kThemeCountingDownHandCursor, 0, 0, kThemeCountingUpHandCursor,
                               3},
                      StepCase{kThemeCountingUpAndDownHandCursor, 4, 4,
                               kThemeCountingUpHandCursor, 2},
                      // A cursor that is not animated shows its one image at any step.
                      StepCase{kThemeArrowCursor, 7, 0, kThemeArrowCursor, 0}));

// Frames 0 and 2 of the watch must differ somewhere in their bytes, so an animation that repeats
// one image fails.
TEST(ThemeCursors, WatchFramesDiffer) {
  Cursor a, b;
  ThemeCursorImage(kThemeWatchCursor, 0, &a);
  ThemeCursorImage(kThemeWatchCursor, 2, &b);
  EXPECT_NE(std::memcmp(&a, &b, sizeof a), 0);
}

}  // namespace
}  // namespace cursors_test
