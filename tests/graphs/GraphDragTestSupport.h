// What the drag-out tests share: a clean Window Manager with a document window and a window
// that answers as a sheet (with the export and range fields a sheet holds), graph panes built
// from layout bytes inside them, a temporary folder standing for the desktop, a mouse that
// holds still, moves and drops on the virtual clock, and JPEG decoding of what was written.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/LDataStream.h"
#include "framework/LEditText.h"
#include "framework/UControlRegistry.h"
#include "tests/framework/WindowFrameworkFixture.h"
#include "tests/toolbox/agl/JPEGDecode.h"
#include "toolbox/drag/Drag.h"
#include "toolbox/drag/DragDesktop.h"
#include "toolbox/quickdraw/QDPorts.h"

namespace dragout_test {

namespace fs = std::filesystem;

// Stands for the system's sheet windows: a framework window that answers as a sheet.
class SheetWindow : public LWindow {
 public:
  SheetWindow(const SWindowInfo& info, LCommander* super) : LWindow(info, super) {}
  Boolean IsSheetWindow() const override { return true; }
};

inline const char* kWindows = R"(
resource 'WIND' 128 { bounds = [60, 40, 560, 600] title = "Graph" }
resource 'WIND' 129 { bounds = [60, 640, 560, 1200] title = "Sheet" }
)";

// A point on the screen where no window lies: the desktop.
inline constexpr Point kDesktopPoint{700, 620};

// One step of the mouse each time the toolbox asks the host for input.
struct MouseStep {
  UInt32 ticks = 0;      // passed before the step
  bool move = false;     // moves to `where`
  Point where{};
  bool release = false;  // releases at the last position
};

class MouseSteps {
 public:
  MouseSteps(Point press, std::vector<MouseStep> steps) : mouse_(press), steps_(std::move(steps)) {
    toolbox::events::HostMouseMoved(press);
    toolbox::events::HostMouseDown(press);
    FlushEvents(everyEvent, 0);  // the press was taken by the run loop
    toolbox::events::SetHostPump(&MouseSteps::Pump, this);
  }
  ~MouseSteps() {
    toolbox::events::SetHostPump(nullptr, nullptr);
    if (down_) toolbox::events::HostMouseUp(mouse_);
    FlushEvents(everyEvent, 0);
  }
  MouseSteps(const MouseSteps&) = delete;
  MouseSteps& operator=(const MouseSteps&) = delete;

 private:
  static void Pump(UInt32, void* self) { static_cast<MouseSteps*>(self)->Step(); }
  void Step() {
    if (next_ >= steps_.size()) {
      if (down_) toolbox::events::HostMouseUp(mouse_);
      down_ = false;
      return;
    }
    const MouseStep& s = steps_[next_++];
    if (s.ticks) toolbox::events::AdvanceClockTicks(s.ticks);
    if (s.move) {
      mouse_ = s.where;
      toolbox::events::HostMouseMoved(s.where);
    }
    if (s.release && down_) {
      down_ = false;
      toolbox::events::HostMouseUp(mouse_);
    }
  }
  Point mouse_;
  std::vector<MouseStep> steps_;
  std::size_t next_ = 0;
  bool down_ = true;
};

// The bytes of a layout object: pane record (placed in the default view), optionally a
// view record, then length-prefixed texts.
inline std::vector<unsigned char> PaneBytes(SInt16 w, SInt16 h, SInt32 left, SInt32 top,
                                            bool view, const std::vector<std::string>& texts) {
  std::vector<unsigned char> buf(2048);
  LDataStream s(buf.data(), static_cast<SInt32>(buf.size()));
  s << SInt32(7) << w << h << UInt8(1) << UInt8(1) << UInt8(0) << UInt8(0) << UInt8(0)
    << UInt8(0) << left << top << SInt32(0) << SInt32(-1);
  if (view) {
    s << SInt32(w) << SInt32(h) << SInt32(0) << SInt32(0) << SInt32(1) << SInt32(1) << UInt8(0);
  }
  for (const std::string& t : texts) {
    Str255 p;
    p[0] = static_cast<unsigned char>(t.size());
    std::memcpy(p + 1, t.data(), t.size());
    s.WritePString(p);
  }
  buf.resize(static_cast<std::size_t>(s.GetMarker()));
  return buf;
}

class DragOutTest : public window_test::WindowFrameworkTest {
 protected:
  void SetUp() override {
    WindowFrameworkTest::SetUp();
    UControlRegistry::RegisterGAImpClasses();
    Load(kWindows);
    toolbox::drag::ResetDragManager();
    std::string templ = (fs::temp_directory_path() / "zdragoutXXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    desktop = templ;
    toolbox::drag::SetDesktopFolderPath(desktop.string());
  }
  void TearDown() override {
    toolbox::drag::ResetDragManager();
    LPane::SetDefaultView(nullptr);
    LCommander::SetDefaultCommander(nullptr);
    WindowFrameworkTest::TearDown();
    std::error_code ec;
    fs::remove_all(desktop, ec);
  }

  // A shown window: the document window, or the sheet with the export fields holding the
  // texts given (a null text: no such field).
  LWindow* Document() {
    SWindowInfo info;
    info.WINDid = 128;
    info.attributes = window_test::kDocumentAttrs;
    auto* w = new LWindow(info, app.get());
    w->Show();
    w->Select();
    return w;
  }
  LWindow* Sheet(const char* exportWidth, const char* exportHeight, bool rangeFields = false) {
    SWindowInfo info;
    info.WINDid = 129;
    info.attributes = window_test::kDocumentAttrs;
    auto* w = new SheetWindow(info, app.get());
    if (exportWidth) Field(w, 240, exportWidth, 0);
    if (exportHeight) Field(w, 241, exportHeight, 30);
    if (rangeFields) {
      int top = 60;
      for (PaneIDT id : {221, 222, 242, 243}) {
        Field(w, id, "", top);
        top += 30;
      }
    }
    w->Show();
    w->Select();
    return w;
  }
  static LEditText* Field(LWindow* w, PaneIDT id, const char* text, int top) {
    SPaneInfo info;
    info.paneID = id;
    info.left = 420;
    info.top = top;
    info.width = 120;
    info.height = 24;
    info.superView = w;
    Str255 t;
    t[0] = static_cast<unsigned char>(std::strlen(text));
    std::memcpy(t + 1, text, t[0]);
    auto* f = new LEditText(info, w, t, 0, 255, 0, 0);
    f->FinishCreate();
    return f;
  }
  static std::string FieldText(LWindow* w, PaneIDT id) {
    auto* f = dynamic_cast<LEditText*>(w->FindPaneByID(id));
    if (!f) return "<none>";
    char text[256];
    const SInt32 n = f->GetText(text, 255);
    return std::string(text, static_cast<std::size_t>(n < 255 ? n : 255));
  }

  // A pane of class T read from layout bytes inside the window, finished as the layout
  // reader finishes it.
  template <class T>
  T* MakeIn(LWindow* w, const std::vector<unsigned char>& bytes) {
    LPane::SetDefaultView(w);
    LCommander::SetDefaultCommander(w);
    LDataStream s(const_cast<unsigned char*>(bytes.data()), static_cast<SInt32>(bytes.size()));
    T* pane = new T(&s);
    pane->FinishCreate();
    LPane::SetDefaultView(nullptr);
    LCommander::SetDefaultCommander(nullptr);
    return pane;
  }

  // A pane-local point on the screen.
  static Point OnScreen(LPane* pane, SInt16 h, SInt16 v) {
    Point p{v, h};
    pane->LocalToPortPoint(p);
    LView* view = pane->GetSuperView();
    while (view && !dynamic_cast<LWindow*>(view)) view = view->GetSuperView();
    Rect content{};
    if (view) static_cast<LWindow*>(view)->GetGlobalBounds(content);
    return Point{static_cast<SInt16>(p.v + content.top), static_cast<SInt16>(p.h + content.left)};
  }

  // Clicks the pane at its local point and plays the steps, as the window's click would.
  static void Click(LPane* pane, SInt16 h, SInt16 v, std::vector<MouseStep> steps) {
    const Point global = OnScreen(pane, h, v);
    MouseSteps mouse(global, std::move(steps));
    SMouseDownEvent e;
    e.wherePort = Point{v, h};
    pane->LocalToPortPoint(e.wherePort);
    e.whereLocal = Point{v, h};
    e.macEvent.what = mouseDown;
    e.macEvent.where = global;
    e.macEvent.when = TickCount();
    pane->Click(e);
  }
  // Holds the press still past the drag-out delay, then drags to `drop` and releases there.
  // The idle steps after the hold let a tracking loop that asks for input several times a
  // pass (button, keys, mouse) see the still pointer before it moves.
  static std::vector<MouseStep> HoldAndDropAt(Point drop) {
    return {{81, false, {}, false}, {}, {}, {}, {}, {}, {1, true, drop, false}, {},
            {1, false, {}, true}};
  }

  std::vector<fs::path> DesktopFiles() const {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(desktop)) files.push_back(e.path().filename());
    std::sort(files.begin(), files.end());
    return files;
  }

  fs::path desktop;
};

using toolbox::agl::test::Decode;
using toolbox::agl::test::Decoded;

inline std::uint32_t RgbAt(const Decoded& d, int h, int v) {
  const std::size_t i = (std::size_t(v) * d.width + h) * 3;
  return (std::uint32_t(d.rgb[i]) << 16) | (std::uint32_t(d.rgb[i + 1]) << 8) | d.rgb[i + 2];
}

}  // namespace dragout_test
