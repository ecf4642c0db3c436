// Hiding nests, showing never goes above visible, and obscuring lasts until the mouse moves.
#include <string>
#include <vector>

#include "tests/toolbox/cursors/CursorTestSupport.h"
#include "toolbox/cursors/ThemeCursors.h"

namespace cursors_test {
namespace {

using toolbox::cursors::CursorLevel;
using toolbox::cursors::IsCursorShown;

struct NestingCase {
  std::string ops;  // H hide, S show, I init
  int level;
  bool shown;
};

class Nesting : public CursorTest, public ::testing::WithParamInterface<NestingCase> {};

TEST_P(Nesting, LevelAfterTheCalls) {
  InitCursor();
  for (char op : GetParam().ops) {
    if (op == 'H') HideCursor();
    if (op == 'S') ShowCursor();
    if (op == 'I') InitCursor();
  }
  EXPECT_EQ(CursorLevel(), GetParam().level);
  EXPECT_EQ(IsCursorShown(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Table, Nesting,
                         ::testing::Values(NestingCase{"", 0, true},
                                           NestingCase{"H", -1, false},
                                           NestingCase{"HHS", -1, false},
                                           NestingCase{"HHSS", 0, true},
                                           // More shows than hides stop at visible, so the
                                           // next hide hides again.
                                           NestingCase{"SSH", -1, false},
                                           NestingCase{"HHHI", 0, true}));

TEST_F(CursorTest, ObscuredUntilTheMouseMovesWhateverCursorIsSet) {
  toolbox::events::HostMouseMoved(Point{100, 100});
  InitCursor();
  ObscureCursor();
  EXPECT_FALSE(IsCursorShown());
  // A text field sets its I-beam on every idle pass while the user types.
  SetThemeCursor(kThemeIBeamCursor);
  ShowCursor();
  EXPECT_FALSE(IsCursorShown());
  toolbox::events::HostMouseMoved(Point{100, 100});  // a report without movement
  EXPECT_FALSE(IsCursorShown());
  toolbox::events::HostMouseMoved(Point{101, 100});
  EXPECT_TRUE(IsCursorShown());
  EXPECT_FALSE(toolbox::cursors::IsCursorObscured());
}

TEST_F(CursorTest, ScreenIsStaleWhenTheCursorChangesOrTheMouseMoves) {
  EXPECT_FALSE(toolbox::cursors::CursorNeedsRedraw());  // no cursor on the screen yet
  InitCursor();
  EXPECT_TRUE(toolbox::cursors::CursorNeedsRedraw());
  toolbox::windows::CompositeScreen();
  EXPECT_FALSE(toolbox::cursors::CursorNeedsRedraw());
  toolbox::events::HostMouseMoved(Point{10, 12});
  EXPECT_TRUE(toolbox::cursors::CursorNeedsRedraw());
  toolbox::windows::CompositeScreen();
  SetThemeCursor(kThemeIBeamCursor);
  EXPECT_TRUE(toolbox::cursors::CursorNeedsRedraw());
  toolbox::windows::CompositeScreen();
  HideCursor();
  EXPECT_TRUE(toolbox::cursors::CursorNeedsRedraw());
}

TEST_F(CursorTest, InitCursorEndsAnObscure) {
  InitCursor();
  ObscureCursor();
  InitCursor();
  EXPECT_TRUE(IsCursorShown());
}

TEST_F(CursorTest, HostHidesItsPointerWhileOursIsDrawnAndGetsItBack) {
  PointerHost host;
  toolbox::host::SetActiveHost(&host);
  InitCursor();
  EXPECT_FALSE(host.pointerVisible);
  toolbox::cursors::ResetCursorState();
  EXPECT_TRUE(host.pointerVisible);
  toolbox::host::SetActiveHost(nullptr);
}

}  // namespace
}  // namespace cursors_test
