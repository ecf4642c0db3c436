// The Window Manager under a headless host's script: a click and drag in a title bar moves
// the window through the same tracking loop the SDL window drives.
#include "tests/toolbox/windows/WindowTestSupport.h"
#include "toolbox/host/HeadlessHost.h"
#include "toolbox/host/HostEventBridge.h"
#include "toolbox/host/HostScript.h"

namespace windows_test {
namespace {

TEST_F(WindowTest, HeadlessScriptDragsAndGrowsWindows) {
  // Read as x, y pairs, the first drag starts at (300, 90), in the title bar just above the
  // content's top of 100, and moves the window by (+100, +100). The second drag starts at (698,
  // 558), inside the moved content's last 15 × 15 pixels (x 685 to 699, y 545 to 559), and grows
  // the window by (+100, +50).
  const auto parsed = toolbox::host::ParseHostScript(
      "drag 300 90 400 190 5\n"
      "drag 698 558 798 608 4\n"
      "screenshot windows-script.png\n"
      "quit\n",
      "windows", 1280, 800);
  // A bad script fails here with the parser's message, before any host is built.
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  toolbox::host::HeadlessHost host(1280, 800, parsed.script);
  bool quit = false;
  {
    toolbox::host::HostEventBridge bridge(host);
    bridge.onQuit = [&] { quit = true; };
    // Each screen refresh the bridge asks for composites the windows and presents them, so the
    // script's screenshot command has a frame to capture.
    bridge.onRefreshScreen = [] { toolbox::windows::CompositeScreen(); toolbox::windows::PresentScreen(); };
    WindowRef w = Make(kDocumentWindowClass,
                       kWindowStandardDocumentAttributes | kWindowLiveResizeAttribute,
                       R(100, 100, 600, 460));
    SetWTitle(w, reinterpret_cast<const unsigned char*>("\x08" "Scripted"));
    // The loop stops when the script's quit reaches onQuit. The 2000-pass guard keeps a script
    // that never quits from hanging the test.
    for (int guard = 0; !quit && guard < 2000; ++guard) {
      EventRecord ev;
      if (!WaitNextEvent(everyEvent, &ev, 1, nullptr)) continue;
      // Update events are answered with BeginUpdate and EndUpdate so that the window's update does
      // not keep coming back.
      if (ev.what == updateEvt) {
        WindowRef u = reinterpret_cast<WindowRef>(ev.message);
        BeginUpdate(u);
        EndUpdate(u);
      }
      // Only mouse-downs on the drag or grow part start a tracking loop. Every other event or part
      // is ignored.
      if (ev.what != mouseDown) continue;
      WindowRef hit = nullptr;
      switch (FindWindow(ev.where, &hit)) {
        case inDrag: DragWindow(hit, ev.where, nullptr); break;
        case inGrow: GrowWindow(hit, ev.where, nullptr); break;
        default: break;
      }
    }
    EXPECT_TRUE(quit);
    // Content (100,100)-(600,460) moved by (100,100) gives (200,200)-(700,560). The grow of
    // (100,50) then gives (200,200)-(800,610).
    EXPECT_EQ(Bounds(w, kWindowContentRgn), R(200, 200, 800, 610));
  }
  EXPECT_TRUE(host.Error().empty()) << host.Error();
  ASSERT_EQ(host.Screenshots().size(), 1u);
  // Clears the process-wide active host so that later tests start without one.
  toolbox::host::SetActiveHost(nullptr);
}

}  // namespace
}  // namespace windows_test
