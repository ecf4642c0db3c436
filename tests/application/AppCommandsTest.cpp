// The application's own commands: a new graph window from layout 136 each time, the beeps,
// their enabling, and the commands it leaves to the framework.
#include <gtest/gtest.h>

#include <string>

#include "framework/UDesktop.h"
#include "graphs/GLPane.h"
#include "graphs/GLPaneShape_CART.h"
#include "graphs/GLPaneShape_PARAM.h"
#include "graphs/Graph2D_CART.h"
#include "graphs/Graph2D_INE.h"
#include "graphs/Graph2D_PARAM.h"
#include "graphs/Graph2D_POL.h"
#include "tests/application/AppTestSupport.h"

namespace {

using app_test::RecordingApp;

class AppCommands : public app_test::AppTest {};

template <class T>
bool HoldsPaneOf(LWindow* window, const char* id) {
  return dynamic_cast<T*>(window->FindPaneByID(app_test::CodeOf(id))) != nullptr;
}

// Sends the command twice and reads the front regular window after each, so a second call that
// reused or failed to make a window would show up as equal pointers or a count other than 2.
TEST_F(AppCommands, NewGraphWindowMakesAWindowEachTime) {
  RecordingApp app;
  EXPECT_TRUE(app.ObeyCommand(cmd_NewGraphWindow, nullptr));
  LWindow* first = UDesktop::FetchTopRegular();
  EXPECT_TRUE(app.ObeyCommand(cmd_NewGraphWindow, nullptr));
  LWindow* second = UDesktop::FetchTopRegular();
  ASSERT_EQ(WindowCount(), 2u);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  for (LWindow* w : {first, second}) {
    EXPECT_TRUE(w->IsVisible());
    Str255 title;
    w->GetDescriptor(title);
    // The descriptor is a Pascal string: byte 0 holds the length and the characters follow from
    // byte 1, so the std::string is built from title + 1 with title[0] characters.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(title + 1), title[0]), "Graphes");
    EXPECT_TRUE(HoldsPaneOf<Graph2D_CART>(w, "Gr2C"));
    EXPECT_TRUE(HoldsPaneOf<Graph2D_POL>(w, "GrPO"));
    EXPECT_TRUE(HoldsPaneOf<Graph2D_PARAM>(w, "GrPA"));
    EXPECT_TRUE(HoldsPaneOf<Graph2D_INE>(w, "GrIN"));
    EXPECT_TRUE(HoldsPaneOf<GLPane>(w, "OpGL"));
    EXPECT_TRUE(HoldsPaneOf<GLPaneShape_CART>(w, "OpGC"));
    EXPECT_TRUE(HoldsPaneOf<GLPaneShape_PARAM>(w, "OpGP"));
  }
  // The layout's expressions compile: no pane reported a failure.
  EXPECT_TRUE(UDebugging::RecordedSignals().empty());
  // No pointer is kept: closing a window leaves the application as it was.
  first->DoClose();
  // With the first window closed, the second must be the only one left and must come to the front.
  EXPECT_EQ(WindowCount(), 1u);
  EXPECT_EQ(UDesktop::FetchTopRegular(), second);
}

TEST_F(AppCommands, TheGraphWindowFitsTheScreenBelowTheMenuBar) {
  RecordingApp app;
  app.ObeyCommand(cmd_NewGraphWindow, nullptr);
  LWindow* w = UDesktop::FetchTopRegular();
  ASSERT_NE(w, nullptr);
  Rect structure;
  // The structure region includes the window's frame and title bar, so the whole window, not only
  // its content, is checked against these limits.
  GetWindowBounds(w->GetMacWindow(), kWindowStructureRgn, &structure);
  EXPECT_GE(structure.top, 22);
  EXPECT_GE(structure.left, 0);
  EXPECT_LE(structure.right, 1280);
  EXPECT_LE(structure.bottom, 800);
}

struct BeepCase {
  CommandT command;
  int beeps;
};

TEST_F(AppCommands, BeepCommandsBeep) {
  const BeepCase cases[] = {{cmd_Beep, 1}, {cmd_BeepTwice, 2}};
  RecordingApp app;
  for (const BeepCase& c : cases) {
    // The count is reset for each case; otherwise the double beep would read 3 after the single
    // one.
    toolbox::sound::ResetBeepCount();
    EXPECT_TRUE(app.ObeyCommand(c.command, nullptr));
    EXPECT_EQ(toolbox::sound::BeepCount(), c.beeps);
  }
}

struct StatusCase {
  const char* name;
  CommandT command;
  bool enabled;
};

TEST_F(AppCommands, Enabling) {
  const StatusCase cases[] = {
      {"new graph window", cmd_NewGraphWindow, true},
      {"beep", cmd_Beep, true},
      {"beep twice", cmd_BeepTwice, true},
      {"quit (framework)", cmd_Quit, true},
      {"grayscale gallery: no menu item, disabled", cmd_GrayscaleGallery, false},
      {"unknown", FourCC("????"), false},
  };
  RecordingApp app;
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag starts as the opposite of the expected answer, so a ProcessCommandStatus that
    // leaves it untouched fails the check instead of passing by chance.
    Boolean enabled = !c.enabled;
    Boolean usesMark = false;
    UInt16 mark = 0;
    Str255 name = {0};
    app.ProcessCommandStatus(c.command, enabled, usesMark, mark, name);
    EXPECT_EQ(bool(enabled), c.enabled);
  }
}

TEST_F(AppCommands, OtherCommandsFallToTheFramework) {
  RecordingApp app;
  // An unhandled command returns false so the caller can pass it on, and it must make no window on
  // the way.
  EXPECT_FALSE(app.ObeyCommand(FourCC("????"), nullptr));
  EXPECT_EQ(WindowCount(), 0u);
  // Quit is handled through the framework, which returns true and moves the application to the
  // quitting state.
  EXPECT_TRUE(app.ObeyCommand(cmd_Quit, nullptr));
  EXPECT_EQ(app.GetState(), programState_Quitting);
}

TEST_F(AppCommands, AMissingLayoutIsReportedAndBuildsNothing) {
  // Without the resource file the layout cannot be read: the error goes to the run loop.
  CloseResFile(mResFile);
  RecordingApp app;
  EXPECT_ANY_THROW(app.ObeyCommand(cmd_NewGraphWindow, nullptr));
  EXPECT_EQ(WindowCount(), 0u);
}

}  // namespace
