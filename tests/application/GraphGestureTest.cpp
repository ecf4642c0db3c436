// The graph window's 2D panes driven as a user drives them: a headless host plays mouse and
// key gestures on the screen through the program's run loop, and the panes' visible ranges
// and histories follow.
#include <gtest/gtest.h>

#include <string>

#include "application/StartUpServices.h"
#include "graphs/Graph2D.h"
#include "graphs/RectD.h"
#include "tests/application/AppTestSupport.h"
#include "toolbox/host/HeadlessHost.h"
#include "toolbox/host/HostEventBridge.h"
#include "toolbox/host/HostScript.h"
#include "toolbox/windows/MacWindows.h"

namespace {

using app_test::RecordingApp;
using namespace toolbox::host;

class GraphGestures : public app_test::AppTest {
 protected:
  // Opens the graph window as command 3234 does and takes its cartesian pane.
  Graph2D* OpenGraphWindow(RecordingApp& app) {
    LWindow* window = LWindow::CreateWindow(136, &app);
    if (!window) return nullptr;
    mWindow = window;
    return dynamic_cast<Graph2D*>(window->FindPaneByID(FourCC("Gr2C")));
  }
  // A point of the pane's plot given in its local coordinates, on the screen.
  std::string At(Graph2D* pane, int h, int v) {
    Point p{SInt16(v), SInt16(h)};
    pane->LocalToPortPoint(p);
    Rect content;
    GetWindowBounds(mWindow->GetMacWindow(), kWindowContentRgn, &content);
    return std::to_string(p.h + content.left) + " " + std::to_string(p.v + content.top);
  }
  void Run(CZidarereriRizeApp& app, const std::string& script) {
    HostScriptParse parsed = ParseHostScript(script, "gestures", 1280, 800);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    HeadlessHost host(1280, 800, parsed.script);
    HostEventBridge bridge(host);
    application::SendOpenApplicationToSelf();
    app.Run();
    EXPECT_TRUE(host.Error().empty()) << host.Error();
  }
  LWindow* mWindow = nullptr;
};

// The pane is 296 × 296: its plot box is 256 pixels wide for 8 units of x (-4 to 4) and 256
// high for 10 units of y (-5 to 5); the axes cross at local (148, 148).
TEST_F(GraphGestures, BandZoomInBothDirectionsGivesTheSameRangeAndPushesIt) {
  struct Case {
    const char* what;
    int h1, v1, h2, v2;
  } cases[] = {
      {"top left to bottom right", 52, 84, 116, 212},
      {"bottom right to top left", 116, 212, 52, 84},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app_test::ResetEverything();
    ASSERT_GT(OpenResFileAtPath(Z_RESOURCE_FILE_PATH), 0);
    RecordingApp app;
    app.HoldStartUpWindows();
    Graph2D* pane = OpenGraphWindow(app);
    ASSERT_NE(pane, nullptr);
    Run(app, "wait 5\ndrag " + At(pane, c.h1, c.v1) + " " + At(pane, c.h2, c.v2) +
                 " 8\nwait 5\nquit\n");
    // Band (52, 84)-(116, 212) of the box that starts at 20: x from 32 to 96 pixels, y
    // from 64 to 192 pixels below the top.
    const RectD& r = pane->GetRange();
    EXPECT_DOUBLE_EQ(r.xmin, -4 + 32 * 8.0 / 256);
    EXPECT_DOUBLE_EQ(r.xmax, -4 + 96 * 8.0 / 256);
    EXPECT_DOUBLE_EQ(r.ymin, -5 + (256 - 192) * 10.0 / 256);
    EXPECT_DOUBLE_EQ(r.ymax, -5 + (256 - 64) * 10.0 / 256);
    EXPECT_EQ(pane->GetHistoryCount(), 2);
  }
}

TEST_F(GraphGestures, AxisDragPansAndTheKeysUndoRedoResetAndZoom) {
  RecordingApp app;
  app.HoldStartUpWindows();
  Graph2D* pane = OpenGraphWindow(app);
  ASSERT_NE(pane, nullptr);
  LCommander::SwitchTarget(pane);
  // Grab the x axis (v = 148) 9 pixels off, and drag it 32 pixels right: one unit of x.
  Run(app, "wait 5\ndrag " + At(pane, 60, 157) + " " + At(pane, 92, 157) +
               " 4\nwait 5\nquit\n");
  const RectD& r = pane->GetRange();
  EXPECT_DOUBLE_EQ(r.xmin, -5);
  EXPECT_DOUBLE_EQ(r.xmax, 3);
  EXPECT_DOUBLE_EQ(r.ymin, -5);
  EXPECT_EQ(pane->GetHistoryCount(), 2);
}

// After a band zoom to x in [-3, -1]: undo, redo, reset and the zoom keys, typed to the pane
// as the target.
TEST_F(GraphGestures, KeysUndoRedoResetAndZoomTheTargetPane) {
  struct Case {
    const char* keys;
    double xmin, xmax;
    SInt32 position;
  } cases[] = {
      {"", -3, -1, 2},
      {"u", -4, 4, 1},
      {"u r", -3, -1, 2},
      {"u u", -4, 4, 1},      // nothing before the first range
      {"r", -3, -1, 2},       // nothing after the last
      {"i", -5, 5, 3},        // the reset range, pushed
      {"+", -6, -2, 3},       // twice the range, pushed
      {"-", -1.5, -0.5, 3},   // half the range, pushed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    app_test::ResetEverything();
    ASSERT_GT(OpenResFileAtPath(Z_RESOURCE_FILE_PATH), 0);
    RecordingApp app;
    app.HoldStartUpWindows();
    Graph2D* pane = OpenGraphWindow(app);
    ASSERT_NE(pane, nullptr);
    LCommander::SwitchTarget(pane);
    std::string script = "wait 5\ndrag " + At(pane, 52, 84) + " " + At(pane, 116, 212) +
                         " 8\nwait 2\n";
    for (const char* k = c.keys; *k; ++k) {
      if (*k != ' ') script += std::string("key ") + *k + "\nwait 2\n";
    }
    Run(app, script + "quit\n");
    EXPECT_DOUBLE_EQ(pane->GetRange().xmin, c.xmin);
    EXPECT_DOUBLE_EQ(pane->GetRange().xmax, c.xmax);
    EXPECT_EQ(pane->GetHistoryPosition(), c.position);
  }
}

}  // namespace
