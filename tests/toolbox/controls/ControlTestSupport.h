// A window with a clean Control Manager for each test, controls made by kind, and clicks
// played through the scripted mouse in the window's local coordinates.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/PixelTestUtil.h"
#include "toolbox/base/MacRoman.h"
#include "tests/toolbox/windows/WindowTestSupport.h"
#include "toolbox/controls/Controls.h"

namespace controls_test {

using windows_test::R;
using windows_test::ScriptedMouse;

// A length-prefixed Mac Roman copy of a UTF-8 text (at most 255 bytes).
struct PString {
  Str255 bytes = {0};
  const unsigned char* data() const { return bytes; }
};
inline PString P(const std::string& utf8) {
  const std::string s = toolbox::text::UTF8ToMacRoman(utf8);
  PString p;
  const std::size_t n = std::min<std::size_t>(s.size(), 255);
  p.bytes[0] = static_cast<unsigned char>(n);
  std::memcpy(p.bytes + 1, s.data(), n);
  return p;
}

inline Point Pt(int h, int v) { return Point{SInt16(v), SInt16(h)}; }

class ControlTest : public windows_test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    toolbox::controls::ResetControlManager();
    ResetAppearanceForTesting();
    toolbox::controls::FreezeThemeAnimation(0);
    window = Make(kDocumentWindowClass, kWindowNoAttributes, R(100, 100, 700, 560));
    SetPortWindowPort(window);
  }
  void TearDown() override {
    toolbox::controls::ResetControlManager();
    WindowTest::TearDown();
  }
  static void ResetAppearanceForTesting() { toolbox::controls::ResetAppearanceForTesting(); }

  // The window's local point as a global one.
  Point Global(Point local) const {
    Rect content = Bounds(window, kWindowContentRgn);
    return Point{SInt16(local.v + content.top), SInt16(local.h + content.left)};
  }

  // Presses at `at`, moves through `path` and releases at `release`, all local; then tracks.
  ControlPartCode Click(ControlRef c, Point at, std::vector<Point> path, Point release,
                        ControlActionUPP action = nullptr) {
    ScriptedMouse& m = ScriptedMouse::Get();
    m.Press(Global(at));
    for (Point p : path) m.MoveTo(Global(p));
    m.Release(Global(release));
    return TrackControl(c, at, action);
  }
  ControlPartCode ClickAt(ControlRef c, Point at, ControlActionUPP action = nullptr) {
    return Click(c, at, {}, at, action);
  }
  static Point Centre(ControlRef c) {
    Rect r;
    GetControlBounds(c, &r);
    return Point{SInt16((r.top + r.bottom) / 2), SInt16((r.left + r.right) / 2)};
  }
  testsupport::PixelView Pixels() const { return testsupport::ViewOf(GetWindowPort(window)); }

  WindowRef window = nullptr;
};

}  // namespace controls_test
