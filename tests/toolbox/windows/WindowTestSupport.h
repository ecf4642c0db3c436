// A clean Window Manager for each test, and a scripted mouse that the tracking loops read.
#pragma once

#include <deque>
#include <vector>

#include <gtest/gtest.h>

#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/MacWindows.h"
#include "toolbox/windows/WindowScreen.h"

namespace windows_test {

// Each pump call (each time the toolbox looks at the mouse) plays one step.
struct MouseStep {
  enum Kind { kMove, kUp } kind = kMove;
  Point where;
};

class ScriptedMouse {
 public:
  static ScriptedMouse& Get() {
    static ScriptedMouse m;
    return m;
  }
  void Press(Point at) {
    toolbox::events::HostMouseMoved(at);
    toolbox::events::HostMouseDown(at);
    EventRecord ev;
    GetNextEvent(mDownMask, &ev);  // the click that started the gesture was handled
  }
  // A tracking loop looks twice per pass (is the button still down, where is the mouse):
  // each position is held for both looks.
  void MoveTo(Point p) {
    steps_.push_back({MouseStep::kMove, p});
    steps_.push_back({MouseStep::kMove, p});
  }
  void Release(Point p) { steps_.push_back({MouseStep::kUp, p}); }
  int calls = 0;
  static void Pump(UInt32, void*) {
    ScriptedMouse& m = Get();
    ++m.calls;
    if (m.steps_.empty()) return;
    const MouseStep s = m.steps_.front();
    m.steps_.pop_front();
    toolbox::events::AdvanceClockTicks(1);
    if (s.kind == MouseStep::kMove) toolbox::events::HostMouseMoved(s.where);
    else toolbox::events::HostMouseUp(s.where);
  }
  void Clear() {
    steps_.clear();
    calls = 0;
  }

 private:
  std::deque<MouseStep> steps_;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    toolbox::windows::ResetWindowManager();
    toolbox::events::ResetEventState();
    toolbox::events::ResetCarbonEvents();
    toolbox::events::UseVirtualClock(true);
    ScriptedMouse::Get().Clear();
    toolbox::events::SetHostPump(&ScriptedMouse::Pump, nullptr);
  }
  void TearDown() override {
    toolbox::windows::ResetWindowManager();
    toolbox::events::SetHostPump(nullptr, nullptr);
    toolbox::events::ResetEventState();
    toolbox::events::ResetCarbonEvents();
  }

  WindowRef Make(WindowClass c, WindowAttributes a, Rect bounds, bool show = true) {
    WindowRef w = nullptr;
    EXPECT_EQ(CreateNewWindow(c, a, &bounds, &w), noErr);
    if (show) ShowWindow(w);
    return w;
  }
  static Rect Bounds(WindowRef w, WindowRegionCode code) {
    Rect r{};
    GetWindowBounds(w, code, &r);
    return r;
  }
  static std::vector<EventRecord> DrainEvents(EventMask mask) {
    std::vector<EventRecord> out;
    EventRecord ev;
    while (GetNextEvent(mask, &ev)) out.push_back(ev);
    return out;
  }
};

inline Rect R(int left, int top, int right, int bottom) {
  return Rect{SInt16(top), SInt16(left), SInt16(bottom), SInt16(right)};
}

inline UInt32 RGB(UInt32 pixel) { return pixel & 0x00FFFFFF; }

}  // namespace windows_test
