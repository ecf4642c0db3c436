// Theme cursors of the framework: a plain one shows its cursor; an animated one shows its
// first frame for the first delay, then steps every later delay.
#include <gtest/gtest.h>

#include <vector>

#include "framework/LAnimatedCursor.h"
#include "framework/LThemeCursor.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/events/Events.h"

namespace {

class AnimatedCursorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    toolbox::events::ResetEventState();
    toolbox::events::UseVirtualClock(true);
    toolbox::cursors::ResetCursorState();
  }
  void TearDown() override {
    toolbox::cursors::ResetCursorState();
    toolbox::events::ResetEventState();
  }
};

TEST_F(AnimatedCursorTest, APlainThemeCursorShowsItself) {
  LThemeCursor hand(kThemeOpenHandCursor);
  hand.SetCursor();
  EXPECT_EQ(toolbox::cursors::CurrentThemeCursor(), SInt32(kThemeOpenHandCursor));
}

TEST_F(AnimatedCursorTest, FramesStepAfterTheFirstDelay) {
  LAnimatedCursor watch(kThemeWatchCursor, 30, 10);
  watch.SetCursor();
  EXPECT_EQ(toolbox::cursors::CurrentThemeCursor(), SInt32(kThemeWatchCursor));
  EXPECT_EQ(toolbox::cursors::CurrentAnimationStep(), 0u);
  struct Step {
    UInt32 ticks;  // since SetCursor
    UInt32 frame;
  };
  UInt32 at = 0;
  for (const Step& s : std::vector<Step>{{29, 0}, {30, 1}, {39, 1}, {40, 2}, {75, 5}}) {
    SCOPED_TRACE(s.ticks);
    toolbox::events::AdvanceClockTicks(s.ticks - at);
    at = s.ticks;
    watch.Animate();
    EXPECT_EQ(toolbox::cursors::CurrentAnimationStep(), s.frame);
  }
}

}  // namespace
