// Windows of framework controls built from compiled layouts with the Appearance
// registration, and mouse gestures played through the scripted mouse.
#pragma once

#include <vector>

#include "framework/LControl.h"
#include "framework/LControlPane.h"
#include "framework/LListener.h"
#include "framework/UControlRegistry.h"
#include "tests/framework/WindowFrameworkFixture.h"
#include "tests/toolbox/windows/WindowTestSupport.h"
#include "toolbox/controls/Controls.h"

namespace window_test {

// The control records of the program's record file, for the test sources.
inline const char* kControlRecords = R"(
record Control : Pane { valueMessage: SInt32 = 0 value: SInt32 = 0 minValue: SInt32 = 0 maxValue: SInt32 = 0 }
record ControlImp : Control { controlKind: SInt16 = 0 textTraitsID: SInt16 = 0 title: PString = "" }
record PushButton : ControlImp { isDefault: Boolean = false isCancel: Boolean = false }
record PopupButton : ControlImp { menuID: SInt16 = 0 }
record CmdBevelButton : ControlImp { command: SInt32 = 0 }
record TabsControl : ControlImp { tabs: list(UInt16) PString }
record MenuItem { text: PString icon: UInt8 = 0 key: Char = 0 mark: Char = 0 style: UInt8 = 0 }
record MenuRes { menuID: SInt16 width: SInt16 = 0 height: SInt16 = 0 procID: SInt16 = 0
  filler: SInt16 = 0 enableFlags: UInt32 = 0xFFFFFFFF title: PString items: list(UInt16) MenuItem }
class 'push' PushButton
class 'chbx' ControlImp
class 'rdbt' ControlImp
class 'slid' ControlImp
class 'sbar' ControlImp
class 'larr' ControlImp
class 'bbut' ControlImp
class 'carr' ControlImp
class 'cbgb' ControlImp
class 'clck' ControlImp
class 'cbbt' CmdBevelButton
class 'dtri' ControlImp
class 'ictl' ControlImp
class 'iwel' ControlImp
class 'picd' ControlImp
class 'plcd' ControlImp
class 'popb' PopupButton
class 'pgbx' PopupButton
class 'pbar' ControlImp
class 'sepl' ControlImp
class 'tabs' TabsControl
class 'tgbx' ControlImp
class 'winh' ControlImp
class 'tbut' ControlImp
)";

class Recorder : public LListener {
 public:
  void ListenToMessage(MessageT message, void* param) override {
    if (message == msg_BroadcasterDied) return;
    heard.push_back(param ? *static_cast<SInt32*>(param) : -999);
  }
  std::vector<SInt32> heard;
};

class AMControlTest : public WindowFrameworkTest {
 protected:
  void SetUp() override {
    WindowFrameworkTest::SetUp();
    windows_test::ScriptedMouse::Get().Clear();
    toolbox::events::SetHostPump(&windows_test::ScriptedMouse::Pump, nullptr);
    toolbox::controls::ResetControlManager();
    UControlRegistry::RegisterClasses();
  }
  void TearDown() override {
    WindowFrameworkTest::TearDown();
    toolbox::controls::ResetControlManager();
  }
  void LoadLayout(const std::string& source) { Load(std::string(kControlRecords) + source); }

  LWindow* Open(ResIDT layoutID) {
    LWindow* w = LWindow::CreateWindow(layoutID, app.get());
    if (!w) return nullptr;
    w->Show();
    w->Select();
    DrainEvents();
    return w;
  }
  template <class T = LControl>
  T* Find(LWindow* w, PaneIDT id) {
    return dynamic_cast<T*>(w->FindPaneByID(id));
  }
  // A pane-local point to a global one.
  static Point Global(LPane* pane, Point local) {
    pane->LocalToPortPoint(local);
    GrafPtr port = pane->GetMacPort();
    Rect content;
    GetWindowBounds(GetWindowFromPort(port), kWindowContentRgn, &content);
    return Point{SInt16(local.v + content.top), SInt16(local.h + content.left)};
  }
  // The first local point of the pane whose toolbox part is `part`.
  static bool FindPart(LControl* pane, ControlPartCode part, Point& out) {
    Rect frame;
    pane->CalcLocalFrameRect(frame);
    for (SInt16 v = frame.top; v < frame.bottom; ++v)
      for (SInt16 h = frame.left; h < frame.right; ++h)
        if (pane->FindHotSpot(Point{v, h}) == part) {
          out = Point{v, h};
          return true;
        }
    return false;
  }
  // Press at a local point, the moves, release at the last (or the press); the click goes
  // through the application as its event loop would hand it on.
  void Gesture(LPane* pane, Point at, const std::vector<Point>& moves) {
    auto& mouse = windows_test::ScriptedMouse::Get();
    const Point g = Global(pane, at);
    mouse.Press(g);
    for (Point p : moves) mouse.MoveTo(Global(pane, p));
    mouse.Release(moves.empty() ? g : Global(pane, moves.back()));
    EventRecord ev{};
    ev.what = mouseDown;
    ev.where = g;
    ev.when = TickCount();
    app->DispatchEvent(ev);
    DrainEvents();
  }
  static Point Pt(int h, int v) { return Point{SInt16(v), SInt16(h)}; }
};

}  // namespace window_test
