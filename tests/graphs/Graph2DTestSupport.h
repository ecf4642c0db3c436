// Shared by the 2D graph pane tests: a bare 32-bit world standing for the window's port, a
// view on it holding the pane, a super commander that records the keys passed up, layout
// bytes for the stream constructors, and a scripted mouse on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/LCommander.h"
#include "framework/LDataStream.h"
#include "framework/LView.h"
#include "tests/support/PixelTestUtil.h"
#include "tests/support/PortView.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QDPorts.h"

namespace g2test {

using PortView = testsupport::PortView;

// Takes every key the pane passes up.
class KeySink : public LCommander {
 public:
  KeySink() : LCommander(nullptr) {}
  Boolean HandleKeyPress(const EventRecord& e) override {
    keys.push_back(static_cast<char>(e.message & 0xFF));
    return true;
  }
  std::vector<char> keys;
};

// The bytes a layout holds for a 2D pane: pane record (in the default view), view record,
// the range text, then the kind's texts.
inline std::vector<unsigned char> LayoutBytes(SInt16 w, SInt16 h, SInt32 left, SInt32 top,
                                              const std::string& range,
                                              const std::vector<std::string>& texts = {}) {
  std::vector<unsigned char> buf(2048);
  LDataStream s(buf.data(), static_cast<SInt32>(buf.size()));
  s << SInt32(7) << w << h << UInt8(1) << UInt8(1) << UInt8(0) << UInt8(0) << UInt8(0)
    << UInt8(0) << left << top << SInt32(0) << SInt32(-1);
  s << SInt32(w) << SInt32(h) << SInt32(0) << SInt32(0) << SInt32(1) << SInt32(1) << UInt8(0);
  auto pstr = [&](const std::string& t) {
    Str255 p;
    p[0] = static_cast<unsigned char>(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) p[i + 1] = static_cast<unsigned char>(t[i]);
    s.WritePString(p);
  };
  pstr(range);
  for (const auto& t : texts) pstr(t);
  buf.resize(static_cast<std::size_t>(s.GetMarker()));
  return buf;
}

// A world of the given size with a root view on it; the default view and commander for new
// panes. Panes made with Make are deleted before the world goes.
class PaneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    toolbox::events::ResetEventState();
    toolbox::events::UseVirtualClock(false);
    GetGWorld(&mSaved, nullptr);
    MakeWorld(440, 440);
  }
  void TearDown() override {
    toolbox::events::SetHostPump(nullptr, nullptr);
    DeletePanes();
    toolbox::events::ResetEventState();
    toolbox::events::UseRealClock();
  }
  void DeletePanes() {
    for (LPane* p : mPanes) delete p;
    mPanes.clear();
    LView::OutOfFocus(nullptr);
    delete mRoot;
    mRoot = nullptr;
    LPane::SetDefaultView(nullptr);
    LCommander::SetDefaultCommander(nullptr);
    SetGWorld(mSaved, nullptr);
    if (mWorld) DisposeGWorld(mWorld);
    mWorld = nullptr;
  }
  void MakeWorld(SInt16 w, SInt16 h) {
    DeletePanes();
    const Rect bounds{0, 0, h, w};
    ASSERT_EQ(noErr, NewGWorld(&mWorld, 32, &bounds, nullptr, nullptr, 0));
    SetGWorld(mWorld, nullptr);
    mRoot = new PortView(mWorld, w, h);
    LPane::SetDefaultView(mRoot);
    LCommander::SetDefaultCommander(&mSink);
  }
  template <class T>
  T* Make(const std::string& range, const std::vector<std::string>& texts = {},
          SInt16 w = 440, SInt16 h = 440, SInt32 left = 0, SInt32 top = 0) {
    auto bytes = LayoutBytes(w, h, left, top, range, texts);
    LDataStream s(bytes.data(), static_cast<SInt32>(bytes.size()));
    T* pane = new T(&s);
    mPanes.push_back(pane);
    return pane;
  }
  testsupport::PixelView View() const { return testsupport::ViewOf(mWorld); }
  std::uint32_t At(int h, int v) const { return testsupport::Pixel(View(), h, v) & 0xFFFFFF; }

  GWorldPtr mWorld = nullptr;
  CGrafPtr mSaved = nullptr;
  PortView* mRoot = nullptr;
  KeySink mSink;
  std::vector<LPane*> mPanes;
};

// A mouse that plays a script, one step each time the toolbox asks the host for input; when
// the script is over the button goes up.
struct MouseScript {
  enum Kind { Move, Wait, Idle, Release };
  struct Step {
    Kind kind;
    Point where;
    UInt32 ticks;
  };
  std::vector<Step> steps;
  std::size_t next = 0;
  Point mouse{};
  bool down = true;

  MouseScript& MoveTo(SInt16 h, SInt16 v) {
    steps.push_back({Move, Point{v, h}, 0});
    return *this;
  }
  MouseScript& WaitTicks(UInt32 ticks) {
    steps.push_back({Wait, Point{}, ticks});
    return *this;
  }
  MouseScript& Pause() {
    steps.push_back({Idle, Point{}, 0});
    return *this;
  }
  static void Pump(UInt32, void* context) {
    auto* s = static_cast<MouseScript*>(context);
    if (s->next < s->steps.size()) {
      const Step& step = s->steps[s->next++];
      if (step.kind == Move) {
        s->mouse = step.where;
        toolbox::events::HostMouseMoved(step.where);
      } else if (step.kind == Wait) {
        toolbox::events::AdvanceClockTicks(step.ticks);
      }
      return;
    }
    if (s->down) {
      s->down = false;
      toolbox::events::HostMouseUp(s->mouse);
    }
  }
};

// Presses at a local point of a pane lying at port (0, 0) of a world at global (0, 0), runs
// the script, and returns when the pane's click handling ends.
inline SMouseDownEvent PressAt(SInt16 h, SInt16 v) {
  SMouseDownEvent e;
  e.wherePort = Point{v, h};
  e.whereLocal = Point{v, h};
  e.macEvent.what = 1;  // mouseDown
  e.macEvent.where = Point{v, h};
  e.macEvent.when = TickCount();
  return e;
}

inline void RunClick(LPane* pane, MouseScript& script, SInt16 h, SInt16 v) {
  script.mouse = Point{v, h};
  toolbox::events::HostMouseMoved(Point{v, h});
  toolbox::events::HostMouseDown(Point{v, h});
  FlushEvents(0xFFFF, 0);  // the press itself was taken by the run loop
  toolbox::events::SetHostPump(&MouseScript::Pump, &script);
  SMouseDownEvent e = PressAt(h, v);
  pane->Click(e);
  toolbox::events::SetHostPump(nullptr, nullptr);
}

}  // namespace g2test
