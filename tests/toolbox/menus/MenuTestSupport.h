// A clean Menu Manager, Window Manager and event state for each test, and a scripted mouse
// that the menu tracking loops read: each look at the mouse plays one step and lets one tick
// pass. When the script runs out, the mouse goes to the far corner of the screen and clicks
// there, which closes any menu still open, so that a short script cannot hang a test.
#pragma once

#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/windows/MacWindows.h"
#include "toolbox/windows/WindowScreen.h"

namespace menus_test {

class MenuMouse {
 public:
  static MenuMouse& Get() {
    static MenuMouse m;
    return m;
  }
  // The button goes down where the gesture starts, as the click the program got.
  void PressAt(Point p) {
    toolbox::events::HostMouseMoved(p);
    toolbox::events::HostMouseDown(p);
    EventRecord ev;
    playing_ = true;  // taking the click is no look at the mouse
    GetNextEvent(mDownMask, &ev);
    playing_ = false;
  }
  // The mouse at p for `looks` looks (ticks); a tracking loop looks once a pass.
  MenuMouse& Hold(Point p, int looks = 2) {
    for (int i = 0; i < looks; ++i) steps_.push_back({Step::kMove, p, {}});
    return *this;
  }
  MenuMouse& Down(Point p) {
    steps_.push_back({Step::kDown, p, {}});
    return *this;
  }
  MenuMouse& Up(Point p) {
    steps_.push_back({Step::kUp, p, {}});
    return *this;
  }
  MenuMouse& Key(unsigned char ch) {
    steps_.push_back({Step::kKey, Point{}, {}, ch});
    return *this;
  }
  // Runs `f` at that point of the gesture (the screen shows the open menus).
  MenuMouse& Call(std::function<void()> f) {
    steps_.push_back({Step::kCall, Point{}, std::move(f)});
    return *this;
  }
  bool ranOut = false;
  void Clear() {
    steps_.clear();
    ranOut = false;
    emptyLooks_ = 0;
  }
  static void Pump(UInt32, void*) { Get().Play(); }

 private:
  struct Step {
    enum Kind { kMove, kDown, kUp, kKey, kCall } kind;
    Point where;
    std::function<void()> call;
    unsigned char ch = 0;
  };
  void Play() {
    if (playing_) return;  // a call that looks at the mouse itself
    playing_ = true;
    toolbox::events::AdvanceClockTicks(1);
    if (steps_.empty() && ++emptyLooks_ <= kLooksAfterTheEnd) {
      playing_ = false;
      return;
    }
    if (steps_.empty()) {
      ranOut = true;
      const Point corner{SInt16(toolbox::windows::ScreenHeight() - 1),
                         SInt16(toolbox::windows::ScreenWidth() - 1)};
      if (Button()) {
        toolbox::events::HostMouseUp(corner);
      } else {
        toolbox::events::HostMouseDown(corner);
        toolbox::events::HostMouseUp(corner);
      }
      playing_ = false;
      return;
    }
    emptyLooks_ = 0;
    Step s = std::move(steps_.front());
    steps_.pop_front();
    switch (s.kind) {
      case Step::kMove: toolbox::events::HostMouseMoved(s.where); break;
      case Step::kDown: toolbox::events::HostMouseDown(s.where); break;
      case Step::kUp: toolbox::events::HostMouseUp(s.where); break;
      case Step::kKey:
        toolbox::events::HostKeyDown(s.ch == 0x1B ? kVK_Escape : kVK_Return, s.ch);
        break;
      case Step::kCall: s.call(); break;
    }
    playing_ = false;
  }
  // A loop that has just seen the last step may look a few times more before it returns.
  static constexpr int kLooksAfterTheEnd = 6;
  std::deque<Step> steps_;
  bool playing_ = false;
  int emptyLooks_ = 0;
};

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    toolbox::windows::ResetWindowManager();
    toolbox::menus::ResetMenuManager();
    toolbox::resources::ResetResourceManager();
    toolbox::events::ResetEventState();
    toolbox::events::ResetCarbonEvents();
    toolbox::events::UseVirtualClock(true);
    MenuMouse::Get().Clear();
    toolbox::events::SetHostPump(&MenuMouse::Pump, nullptr);
  }
  void TearDown() override {
    toolbox::events::SetHostPump(nullptr, nullptr);
    toolbox::menus::ResetMenuManager();
    toolbox::windows::ResetWindowManager();
    toolbox::resources::ResetResourceManager();
    toolbox::events::ResetEventState();
    toolbox::events::ResetCarbonEvents();
  }
  MenuMouse& Mouse() { return MenuMouse::Get(); }
};

// A length-prefixed copy of a C string, for the calls that take Str255.
class P {
 public:
  explicit P(const std::string& s) {
    buf_[0] = static_cast<unsigned char>(s.size() > 255 ? 255 : s.size());
    for (std::size_t i = 0; i < buf_[0]; ++i) buf_[i + 1] = static_cast<unsigned char>(s[i]);
  }
  operator ConstStr255Param() const { return buf_; }

 private:
  Str255 buf_;
};

inline std::string Text(ConstStr255Param s) {
  return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

inline std::string ItemText(MenuRef m, int item) {
  Str255 s;
  GetMenuItemText(m, short(item), s);
  return Text(s);
}

// The middle of an item of a menu drawn at a panel's place.
inline Point Mid(const Rect& r) { return Point{SInt16((r.top + r.bottom) / 2), SInt16((r.left + r.right) / 2)}; }

}  // namespace menus_test

#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPng.h"

namespace menus_test {

// The bytes of an icon family with one size × size image: a filled disc of `color` on a
// transparent ground (alpha kept), as the 'icns' format holds it.
inline std::vector<unsigned char> IconSuiteBytes(UInt32 color, int size = 16) {
  std::vector<UInt32> px(std::size_t(size) * size, 0x00000000);
  const double c = (size - 1) / 2.0, r = size / 2.0 - 0.5;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if ((x - c) * (x - c) + (y - c) * (y - c) <= r * r) px[std::size_t(y) * size + x] = color;
  // EncodePNG writes opaque pixels: an opaque disc on white, enough to see the icon.
  std::vector<UInt32> opaque(px.size());
  for (std::size_t i = 0; i < px.size(); ++i) opaque[i] = px[i] ? px[i] : 0xFFFFFFFF;
  std::vector<std::uint8_t> png;
  toolbox::quickdraw::EncodePNG(opaque.data(), size * 4, size, size, png);
  std::vector<unsigned char> out;
  auto put = [&](unsigned long v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  put(1, 2);
  put(unsigned(size), 2);
  put(unsigned(size), 2);
  put(png.size(), 4);
  out.insert(out.end(), png.begin(), png.end());
  return out;
}

inline Handle IconSuiteHandle(UInt32 color, int size = 16) {
  const std::vector<unsigned char> bytes = IconSuiteBytes(color, size);
  Handle h = NewHandle(Size(bytes.size()));
  std::memcpy(*h, bytes.data(), bytes.size());
  return h;
}

}  // namespace menus_test
