// Dragging graphs out of the graph window onto the desktop, as a user does it: a headless
// host plays the script (press, hold still, drag to the desktop, release) through the
// program's run loop. The 3D graph leaves a JPEG file in the desktop folder; the 2D graph's
// picture is nothing the desktop keeps.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "application/StartUpServices.h"
#include "graphs/GLPane.h"
#include "graphs/Graph2D.h"
#include "tests/application/AppTestSupport.h"
#include "tests/toolbox/agl/JPEGDecode.h"
#include "toolbox/drag/DragDesktop.h"
#include "toolbox/host/HeadlessHost.h"
#include "toolbox/host/HostEventBridge.h"
#include "toolbox/host/HostScript.h"
#include "toolbox/windows/MacWindows.h"

namespace {

namespace fs = std::filesystem;
using app_test::RecordingApp;
using namespace toolbox::host;

class GraphDragOutScript : public app_test::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    std::string templ = (fs::temp_directory_path() / "zdesktopXXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    mDesktop = templ;
    toolbox::drag::SetDesktopFolderPath(mDesktop.string());
  }
  void TearDown() override {
    toolbox::drag::ResetDesktop();
    AppTest::TearDown();
    std::error_code ec;
    fs::remove_all(mDesktop, ec);
  }
  // A point of a pane's frame (from its top left) on the screen, as the script writes it.
  std::string At(LPane* pane, int h, int v) {
    Rect frame;
    pane->CalcPortFrameRect(frame);
    const Point p{SInt16(frame.top + v), SInt16(frame.left + h)};
    Rect content;
    GetWindowBounds(mWindow->GetMacWindow(), kWindowContentRgn, &content);
    return std::to_string(p.h + content.left) + " " + std::to_string(p.v + content.top);
  }
  // Press, hold still past the drag-out delay, drag below the window and drop there.
  std::string DragOut(LPane* pane, const std::string& shot) {
    std::string s = "move " + At(pane, 60, 60) + "\ndown\nwait 90\nmove 700 740\nwait 1\n";
    if (!shot.empty()) s += "screenshot " + shot + "\n";
    return s + "move 702 742\nup\nwait 5\n";
  }
  void Run(CZidarereriRizeApp& app, const std::string& script) {
    HostScriptParse parsed = ParseHostScript(script, "dragout", 1280, 800);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    HeadlessHost host(1280, 800, parsed.script);
    HostEventBridge bridge(host);
    application::SendOpenApplicationToSelf();
    app.Run();
    EXPECT_TRUE(host.Error().empty()) << host.Error();
  }
  std::vector<std::string> DesktopFiles() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(mDesktop)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  LWindow* mWindow = nullptr;
  fs::path mDesktop;
};

TEST_F(GraphDragOutScript, The3DGraphLeavesAJPEGOnTheDesktopThe2DGraphNothing) {
  ASSERT_GT(OpenResFileAtPath(Z_RESOURCE_FILE_PATH), 0);
  RecordingApp app;
  app.HoldStartUpWindows();
  mWindow = LWindow::CreateWindow(136, &app);
  ASSERT_NE(mWindow, nullptr);
  auto* plane = dynamic_cast<Graph2D*>(mWindow->FindPaneByID(FourCC("Gr2C")));
  auto* scene = dynamic_cast<GLPane*>(mWindow->FindPaneByID(FourCC("OpGL")));
  ASSERT_NE(plane, nullptr);
  ASSERT_NE(scene, nullptr);
  Run(app, "wait 5\n" + DragOut(plane, "") + DragOut(scene, "dragout-3d-image.png") +
               "screenshot dragout-after.png\nquit\n");

  // The 2D drag ended without a file; its picture had the pane's size.
  ASSERT_NE(plane->GetDragImage(), nullptr);
  const std::vector<std::string> files = DesktopFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].substr(0, 3), "G3D");
  EXPECT_EQ(files[0].substr(files[0].size() - 4), ".jpg");
  const toolbox::agl::test::Decoded d = toolbox::agl::test::Decode((mDesktop / files[0]).string());
  EXPECT_EQ(d.width, 296);
  EXPECT_EQ(d.height, 296);
  ASSERT_EQ(d.components, 3);
  // The corner is the cleared black background, the middle the lit white cube.
  EXPECT_LT(d.rgb[0] + d.rgb[1] + d.rgb[2], 60);
  const std::size_t middle = (std::size_t(148) * 296 + 148) * 3;
  EXPECT_GT(d.rgb[middle] + d.rgb[middle + 1] + d.rgb[middle + 2], 200);
  fs::copy_file(mDesktop / files[0], "dragout-3d.jpg", fs::copy_options::overwrite_existing);
}

}  // namespace
