// The feedback of a long drawing, on the virtual clock: nothing for a short drawing, then
// the spinning cursor turning and the screen presented every few ticks, the user's cursor
// back at the end; an inequality plot gives it while it runs.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "expression/polonais.h"
#include "graphs/BusyFeedback.h"
#include "graphs/CompileForGraph.h"
#include "graphs/Graph2D_INE.h"
#include "tests/graphs/Graph2DTestSupport.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/cursors/ThemeCursors.h"
#include "toolbox/host/Host.h"

namespace {

// A host that notes, at each present, the cursor shown; it may let time pass as it does.
class RecordingHost : public toolbox::host::Host {
 public:
  RecordingHost() : Host(640, 480) {}
  bool IsHeadless() const override { return true; }
  void Present(const toolbox::host::Framebuffer&) override {
    cursors.push_back(toolbox::cursors::CurrentThemeCursor());
    steps.push_back(toolbox::cursors::CurrentAnimationStep());
    if (ticksPerPresent) toolbox::events::AdvanceClockTicks(ticksPerPresent);
  }
  bool WaitForInput(UInt32) override { return false; }
  OSErr PlaySound(std::span<const std::byte>, bool) override { return noErr; }
  void Beep() override {}
  std::vector<SInt32> cursors;
  std::vector<UInt32> steps;
  UInt32 ticksPerPresent = 0;

 protected:
  std::optional<std::string> HostClipboardUTF8() override { return std::nullopt; }
  void SetHostClipboardUTF8(const std::string&) override {}
};

class BusyFeedbackTest : public g2test::PaneFixture {
 protected:
  void SetUp() override {
    PaneFixture::SetUp();
    toolbox::events::UseVirtualClock(false);
    toolbox::host::SetActiveHost(&host);
    SetThemeCursor(kThemeIBeamCursor);
  }
  void TearDown() override {
    graphs::BusyFeedback::SetTiming(30, 2);
    toolbox::host::SetActiveHost(nullptr);
    SetThemeCursor(kThemeArrowCursor);
    PaneFixture::TearDown();
  }
  RecordingHost host;
};

TEST_F(BusyFeedbackTest, StartsAfterHalfASecondThenEveryTwoTicks) {
  {
    graphs::BusyFeedback busy;
    toolbox::events::AdvanceClockTicks(29);
    busy.Step();
    EXPECT_TRUE(host.cursors.empty());  // a short drawing shows nothing
    toolbox::events::AdvanceClockTicks(1);
    busy.Step();
    busy.Step();  // the same tick: nothing more
    ASSERT_EQ(host.cursors.size(), 1u);
    EXPECT_EQ(host.cursors[0], static_cast<SInt32>(kThemeSpinningCursor));
    toolbox::events::AdvanceClockTicks(1);
    busy.Step();
    EXPECT_EQ(host.cursors.size(), 1u);
    toolbox::events::AdvanceClockTicks(1);
    busy.Step();
    ASSERT_EQ(host.cursors.size(), 2u);
    EXPECT_EQ(host.steps[1], host.steps[0] + 1);  // the cursor turns
    EXPECT_EQ(busy.Presented(), 2);
  }
  // The cursor the user had is back.
  EXPECT_EQ(toolbox::cursors::CurrentThemeCursor(), static_cast<SInt32>(kThemeIBeamCursor));
}

TEST_F(BusyFeedbackTest, AShortDrawingLeavesTheCursorAlone) {
  { graphs::BusyFeedback busy; busy.Step(); }
  EXPECT_TRUE(host.cursors.empty());
  EXPECT_EQ(toolbox::cursors::CurrentThemeCursor(), static_cast<SInt32>(kThemeIBeamCursor));
}

TEST_F(BusyFeedbackTest, AnInequalityPlotPresentsWhileItRuns) {
  // Each present lets two ticks pass, as a slow plot would between two columns.
  graphs::BusyFeedback::SetTiming(0, 2);
  host.ticksPerPresent = 2;
  std::unique_ptr<polonais> pol(graphs::CompileForGraph("X*X+Y*Y<1", "", "test", "test", 0));
  DrawShape_INE(pol.get(), -2, 2, -2, 2, Rect{0, 0, 440, 440});
  // One present a column, with the spinning cursor; the drawing's port is kept.
  EXPECT_GE(host.cursors.size(), 399u);
  for (SInt32 c : host.cursors) EXPECT_EQ(c, static_cast<SInt32>(kThemeSpinningCursor));
  EXPECT_EQ(toolbox::cursors::CurrentThemeCursor(), static_cast<SInt32>(kThemeIBeamCursor));
  EXPECT_GT(testsupport::CountPixels(View(), Rect{0, 0, 440, 440}, testsupport::Rgb(255, 0, 0)),
            30000);
}

}  // namespace
