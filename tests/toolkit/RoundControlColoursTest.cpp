// The round controls erase their frame in the pane's colours: on a window that paints a
// theme brush behind its panes, the corners of a dial's or a donut's frame (outside the
// round face) show that brush, as the window's empty content does.
#include "framework/LWindow.h"
#include "tests/toolkit/RoundControlFixture.h"
#include "toolbox/controls/Appearance.h"

namespace periphery_test {
namespace {

class RoundControlColoursTest : public RoundControlTest {
 protected:
  void TearDown() override {
    RoundControlTest::TearDown();
    // The brush is kept by window address; a later window must not find it.
    toolbox::controls::ResetAppearanceForTesting();
  }
};

TEST_F(RoundControlColoursTest, TheFrameCornersShowTheWindowsThemeBrush) {
  ASSERT_EQ(SetThemeWindowBackground(window->GetMacWindow(), kThemeBrushDialogBackgroundActive,
                                     true),
            noErr);
  window->Draw(nullptr);
  struct Case {
    PaneIDT pane;
    int h, v;  // a corner pixel of the frame, outside the face
  };
  const Case cases[] = {{41, 21, 21}, {41, 98, 98}, {42, 21, 121}, {42, 58, 158}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pane);
    LPane* pane = window->FindPaneByID(c.pane);
    ASSERT_NE(pane, nullptr);
    pane->Draw(nullptr);
    // The brush as the window shows it on the same row, right of every control.
    EXPECT_EQ(At(c.h, c.v), At(390, c.v));
  }
  Save(window, "round-controls-theme-brush");
}

}  // namespace
}  // namespace periphery_test
