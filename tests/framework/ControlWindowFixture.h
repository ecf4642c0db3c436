// A shown, active document window for control tests, panes made in code inside it, keys
// handed to the target as the event loop would, and the two implementation flavours of the
// framework's controls registered as the control registry does.
#pragma once

#include <cstring>
#include <string>

#include "framework/LAMControlImp.h"
#include "framework/LAMTrackActionImp.h"
#include "framework/LCommander.h"
#include "framework/LControlPane.h"
#include "framework/LUndoer.h"
#include "framework/UControlRegistry.h"
#include "tests/framework/WindowFrameworkFixture.h"
#include "toolbox/controls/Controls.h"

namespace control_test {

using window_test::R;

inline const char* kWindowSource = R"(
resource 'WIND' 128 { bounds = [44, 10, 790, 1270] title = "Controls" }
)";

// A four-character code from a run-time string.
inline OSType Code(const char* s) {
  return (OSType(UInt8(s[0])) << 24) | (OSType(UInt8(s[1])) << 16) | (OSType(UInt8(s[2])) << 8) |
         OSType(UInt8(s[3]));
}

// A length-prefixed copy of a C string.
struct PStr {
  explicit PStr(const char* text) {
    s[0] = static_cast<unsigned char>(std::strlen(text));
    std::memcpy(s + 1, text, s[0]);
  }
  operator ConstStringPtr() const { return s; }
  Str255 s;
};

// The Appearance implementations by ID, as the registry's Appearance table has them.
inline void RegisterAMImps() {
  for (const char* id : {"icar", "icbx", "idtr", "iicl", "ipcd", "iplc", "irad", "isep", "itab",
                         "ibbt", "icbg", "iclk", "iiwl", "ipop", "ipgb", "ipus", "istx", "itgb",
                         "iwnh"})
    URegistrar::RegisterClass<LAMControlImp>(Code(id));
  for (const char* id : {"ilar", "ipbr", "isba", "isld"})
    URegistrar::RegisterClass<LAMTrackActionImp>(Code(id));
}

class ControlWindowTest : public window_test::WindowFrameworkTest {
 protected:
  void SetUp() override {
    WindowFrameworkTest::SetUp();
    Load(kWindowSource);
    window = Make(128, 2, window_test::kDocumentAttrs | windAttr_ShowNew);
    window->Show();
    window->Select();
    app->AddAttachment(new LUndoer);
  }

  SPaneInfo Info(PaneIDT id, int left, int top, int width, int height) const {
    SPaneInfo info;
    info.paneID = id;
    info.left = left;
    info.top = top;
    info.width = SInt16(width);
    info.height = SInt16(height);
    info.superView = window;
    return info;
  }

  // A control pane of a toolbox kind with the implementation of `impID`.
  LControlPane* MakeControl(PaneIDT id, const char* impID, SInt16 kind, const char* title,
                            Rect bounds, SInt32 value = 0, SInt32 min = 0, SInt32 max = 1,
                            MessageT message = 0) {
    Str255 t;
    t[0] = static_cast<unsigned char>(std::strlen(title));
    std::memcpy(t + 1, title, t[0]);
    auto* pane = new LControlPane(Info(id, bounds.left, bounds.top, bounds.right - bounds.left,
                                       bounds.bottom - bounds.top),
                                  Code(impID), kind, t, 0, message ? message : id, value, min,
                                  max);
    pane->FinishCreate();
    return pane;
  }

  // A key as the event loop hands it: the press to the target, with its modifiers.
  static Boolean Key(UInt8 c, EventModifiers modifiers = 0) {
    EventRecord ev{};
    ev.what = keyDown;
    ev.message = c;
    ev.modifiers = modifiers;
    LCommander* target = LCommander::GetTarget();
    return target ? target->ProcessKeyPress(ev) : false;
  }
  static void Type(const std::string& text) {
    for (char c : text) Key(static_cast<UInt8>(c));
  }

  LWindow* window = nullptr;
};

inline std::string Text(ConstStringPtr s) { return std::string(reinterpret_cast<const char*>(s + 1), s[0]); }

}  // namespace control_test
