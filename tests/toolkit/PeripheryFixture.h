// Windows of the toolkit's own panes built from layouts compiled with the program's record
// file and the toolkit's resources (pictures, icons), the control registry's classes, and
// gestures played through the scripted mouse.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/LListener.h"
#include "framework/LView.h"
#include "framework/UControlRegistry.h"
#include "framework/UEnvironment.h"
#include "tests/framework/WindowFrameworkFixture.h"
#include "tests/support/PixelTestUtil.h"
#include "tests/support/SourceRoot.h"
#include "tests/toolbox/windows/WindowTestSupport.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/cursors/Cursors.h"
#include "toolkit/LAMColumnDataBrowserimp.h"
#include "toolkit/LApplicationIcon.h"
#include "toolkit/LDataColumnBrowser.h"
#include "toolkit/LSliderBoxPane.h"
#include "toolkit/Dial.h"
#include "toolkit/bigDonutSlider.h"

namespace periphery_test {

inline std::string SourceRoot() {
  return testsupport::SourceRoot();
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every toolkit class of this group under its class ID.
inline void RegisterPeripheryClasses() {
  LDataColumnBrowser::RegisterClass();
  LAMColumnDataBrowserimp::RegisterClass();
  LSliderBoxPane::RegisterClass();
  LApplicationIcon::RegisterClass();
  Dial::RegisterClass();
  bigDonutSlider::RegisterClass();
}

// Hears every message with its parameter.
class Heard : public LListener {
 public:
  void ListenToMessage(MessageT message, void* param) override {
    if (message == msg_BroadcasterDied) return;
    messages.push_back(message);
    params.push_back(param);
  }
  std::vector<MessageT> messages;
  std::vector<void*> params;
};

class PeripheryTest : public window_test::WindowFrameworkTest {
 protected:
  void SetUp() override {
    WindowFrameworkTest::SetUp();
    windows_test::ScriptedMouse::Get().Clear();
    toolbox::events::SetHostPump(&windows_test::ScriptedMouse::Pump, nullptr);
    toolbox::controls::ResetControlManager();
    UEnvironment::ResetFeatures();
    toolbox::cursors::ResetCursorState();
    UControlRegistry::RegisterClasses();
    URegistrar::RegisterClass<LPane>(FourCC("tpan"));  // a plain pane, not a view
    RegisterPeripheryClasses();
  }
  void TearDown() override {
    WindowFrameworkTest::TearDown();
    toolbox::controls::ResetControlManager();
    UEnvironment::ResetFeatures();
    toolbox::cursors::ResetCursorState();
  }

  // The program's records and the toolkit's resources, then `source`, as the current file.
  void LoadWith(const std::string& source) {
    rezc::Compiler compiler;
    const std::string root = SourceRoot() + "/resources/";
    compiler.CompileSource(root + "00-types.zr", ReadFile(root + "00-types.zr"));
    compiler.CompileSource(root + "04-toolkit-controls.zr",
                           ReadFile(root + "04-toolkit-controls.zr"));
    compiler.CompileSource("test.zr", "class 'tpan' Pane\n" + source);
    std::string message;
    ASSERT_TRUE(toolbox::resources::BuildResourceFile(compiler.Resources(), mFile, message))
        << message;
    ASSERT_GT(OpenResFileFromMemory(mFile.data(), mFile.size(), "toolkit"), 0);
  }

  LWindow* Open(ResIDT layoutID) {
    LWindow* w = LWindow::CreateWindow(layoutID, app.get());
    if (!w) return nullptr;
    w->Show();
    w->Select();
    DrainEvents();
    w->UpdatePort();
    return w;
  }
  template <class T>
  static T* Find(LWindow* w, PaneIDT id) {
    return dynamic_cast<T*>(w->FindPaneByID(id));
  }
  // A pane-local point to a global one.
  static Point Global(LPane* pane, Point local) {
    pane->LocalToPortPoint(local);
    Rect content;
    GetWindowBounds(GetWindowFromPort(pane->GetMacPort()), kWindowContentRgn, &content);
    return Point{SInt16(local.v + content.top), SInt16(local.h + content.left)};
  }
  // Press at a local point of the pane, the moves, release at the last (or the press); the
  // click goes through the application as its event loop would hand it on. The mouse rests
  // where it was pressed while the pane notes where tracking starts.
  void Gesture(LPane* pane, Point at, const std::vector<Point>& moves) {
    auto& mouse = windows_test::ScriptedMouse::Get();
    const Point g = Global(pane, at);
    mouse.Press(g);
    mouse.MoveTo(g);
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
  static testsupport::PixelView Pixels(LWindow* w) { return testsupport::ViewOf(w->GetMacPort()); }
  static std::string Save(LWindow* w, const std::string& name) {
    return testsupport::SaveForLooking(Pixels(w), name);
  }

 private:
  std::vector<unsigned char> mFile;
};

// The 30-byte pane record, big-endian, for streams built in the tests.
struct StreamBytes {
  std::vector<unsigned char> bytes;
  StreamBytes& U8(unsigned v) {
    bytes.push_back(UInt8(v));
    return *this;
  }
  StreamBytes& S16(int v) {
    bytes.push_back(UInt8((v >> 8) & 0xFF));
    bytes.push_back(UInt8(v & 0xFF));
    return *this;
  }
  StreamBytes& S32(long v) {
    for (int s = 24; s >= 0; s -= 8) bytes.push_back(UInt8((v >> s) & 0xFF));
    return *this;
  }
  StreamBytes& PString(const std::string& s) {
    U8(unsigned(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  // Pane ID, size, visible, enabled, four bindings, left, top, user constant, superview.
  StreamBytes& PaneRecord(long id, int width, int height, long left, long top,
                          long superView = -1, long userCon = 0) {
    S32(id).S16(width).S16(height).U8(1).U8(1).U8(0).U8(0).U8(0).U8(0);
    return S32(left).S32(top).S32(userCon).S32(superView);
  }
};

}  // namespace periphery_test
