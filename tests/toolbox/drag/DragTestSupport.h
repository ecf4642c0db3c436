// A clean Drag Manager over a clean Window Manager for each test, a recorder of the messages
// tracking handlers get, and the mouse-down that starts a scripted drag.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/toolbox/windows/WindowTestSupport.h"
#include "toolbox/drag/Drag.h"
#include "toolbox/drag/DragDesktop.h"

namespace drag_test {

using windows_test::R;
using windows_test::ScriptedMouse;

// One message as a handler saw it: which handler (its reference constant), the message and
// the window, with the drag's attributes at that moment.
struct Seen {
  std::string handler;
  DragTrackingMessage message;
  WindowRef window;
  DragAttributes attributes;
  bool operator==(const Seen&) const = default;
};

struct Recorder {
  std::vector<Seen> seen;
  // Called for every message after it is recorded (the mouse is where the drag is).
  std::function<void(DragTrackingMessage, WindowRef, DragRef)> onMessage;
};

inline Recorder& TheRecorder() {
  static Recorder r;
  return r;
}

inline OSErr RecordingHandler(DragTrackingMessage message, WindowRef window, void* refCon,
                              DragRef drag) {
  DragAttributes a = 0;
  GetDragAttributes(drag, &a);
  TheRecorder().seen.push_back({static_cast<const char*>(refCon), message, window, a});
  if (TheRecorder().onMessage) TheRecorder().onMessage(message, window, drag);
  return noErr;
}

// Receivers answering a fixed result, counting their calls.
struct ReceiveLog {
  int calls = 0;
  OSErr answer = noErr;
  std::function<void(DragRef)> onReceive;
};

inline OSErr LoggingReceiver(WindowRef, void* refCon, DragRef drag) {
  auto* log = static_cast<ReceiveLog*>(refCon);
  ++log->calls;
  if (log->onReceive) log->onReceive(drag);
  return log->answer;
}

class DragTest : public windows_test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    toolbox::drag::ResetDragManager();
    TheRecorder().seen.clear();
    TheRecorder().onMessage = nullptr;
    toolbox::drag::SetDesktopFolderPath("/home/tester/Desktop");
  }
  void TearDown() override {
    toolbox::drag::ResetDragManager();
    TheRecorder().onMessage = nullptr;
    WindowTest::TearDown();
  }
  // Presses at the point and answers the mouse-down event a drag starts from.
  static EventRecord PressAt(Point p, EventModifiers modifiers = 0) {
    ScriptedMouse::Get().Press(p);
    EventRecord ev;
    ev.what = mouseDown;
    ev.where = p;
    ev.when = TickCount();
    ev.modifiers = modifiers;
    return ev;
  }
  static Point P(int h, int v) { return Point{SInt16(v), SInt16(h)}; }
  // A drag with one item holding one 'TEXT' flavour.
  static DragRef TextDrag() {
    DragRef d = nullptr;
    EXPECT_EQ(NewDrag(&d), noErr);
    EXPECT_EQ(AddDragItemFlavor(d, 1, FourCC("TEXT"), "abc", 3, 0), noErr);
    return d;
  }
};

}  // namespace drag_test
