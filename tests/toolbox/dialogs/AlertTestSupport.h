// Alerts under test: a clean Window Manager, event state and resource files for each test,
// alert and item-list resources built in memory, and a driver that plays one input step
// each time the alert's loop looks at the host (so steps can aim at the alert's items).
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "toolbox/cursors/Cursors.h"
#include "toolbox/dialogs/Dialogs.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/host/Host.h"
#include "toolbox/quickdraw/SysBeep.h"
#include "toolbox/resources/ResourceFile.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/windows/MacWindows.h"
#include "toolbox/windows/WindowScreen.h"

namespace alerts_test {

inline constexpr UInt8 kReturn = 0x0D, kEnter = 0x03, kEscape = 0x1B;

struct ItemSpec {
  Rect bounds;
  UInt8 kind;
  std::string text;
};

inline void PutWord(std::vector<unsigned char>& b, int v) {
  b.push_back(UInt8(UInt16(v) >> 8));
  b.push_back(UInt8(v));
}
inline void PutRect(std::vector<unsigned char>& b, const Rect& r) {
  PutWord(b, r.top);
  PutWord(b, r.left);
  PutWord(b, r.bottom);
  PutWord(b, r.right);
}
inline std::vector<unsigned char> AlrtBytes(Rect bounds, SInt16 itemsID, UInt16 stages,
                                            UInt16 position) {
  std::vector<unsigned char> b;
  PutRect(b, bounds);
  PutWord(b, itemsID);
  PutWord(b, stages);
  PutWord(b, position);
  return b;
}
inline std::vector<unsigned char> DitlBytes(const std::vector<ItemSpec>& items) {
  std::vector<unsigned char> b;
  PutWord(b, int(items.size()));
  for (const ItemSpec& i : items) {
    for (int k = 0; k < 4; ++k) b.push_back(0);
    PutRect(b, i.bounds);
    b.push_back(i.kind);
    b.push_back(UInt8(i.text.size()));
    b.insert(b.end(), i.text.begin(), i.text.end());
    if (b.size() & 1) b.push_back(0);
  }
  return b;
}

inline Rect R(int left, int top, int right, int bottom) {
  return Rect{SInt16(top), SInt16(left), SInt16(bottom), SInt16(right)};
}

// One step a look at the host, once the events of the steps before have been taken (so a
// step sees the alert as its input left it); each look also lets one tick pass.
class AlertDriver {
 public:
  static AlertDriver& Get() {
    static AlertDriver d;
    return d;
  }
  static void Pump(UInt32, void*) {
    AlertDriver& d = Get();
    toolbox::events::AdvanceClockTicks(1);
    constexpr EventMask kTaken =
        mDownMask | mUpMask | keyDownMask | autoKeyMask | updateMask | activMask;
    if (d.steps.empty() || EventAvail(kTaken, nullptr)) return;
    auto step = std::move(d.steps.front());
    d.steps.pop_front();
    step();
  }
  std::deque<std::function<void()>> steps;

  // The global centre of an item of the alert shown.
  static Point ItemCentre(DialogItemIndex item) {
    DialogRef d = toolbox::dialogs::FrontAlert();
    Rect content{};
    GetWindowBounds(GetDialogWindow(d), kWindowContentRgn, &content);
    const Rect r = toolbox::dialogs::AlertItemBounds(d, item);
    return Point{SInt16(content.top + (r.top + r.bottom) / 2),
                 SInt16(content.left + (r.left + r.right) / 2)};
  }
  void Key(UInt8 c, UInt16 keyCode = 0, UInt16 modifiers = 0) {
    steps.push_back([=] {
      toolbox::events::HostSetModifiers(modifiers);
      toolbox::events::HostKeyDown(keyCode, c);
    });
    steps.push_back([=] {
      toolbox::events::HostKeyUp(keyCode, c);
      toolbox::events::HostSetModifiers(0);
    });
  }
  void PressAt(std::function<Point()> where) {
    steps.push_back([=] { toolbox::events::HostMouseDown(where()); });
  }
  void MoveTo(std::function<Point()> where) {
    // A tracking loop looks twice a pass: hold the position for both looks.
    steps.push_back([=] { toolbox::events::HostMouseMoved(where()); });
    steps.push_back([] {});
  }
  void ReleaseAt(std::function<Point()> where) {
    steps.push_back([=] { toolbox::events::HostMouseUp(where()); });
  }
  void ClickItem(DialogItemIndex item) {
    PressAt([=] { return ItemCentre(item); });
    ReleaseAt([=] { return ItemCentre(item); });
  }
  void ClickAt(Point p) {
    PressAt([=] { return p; });
    ReleaseAt([=] { return p; });
  }
  void Do(std::function<void()> f) { steps.push_back(std::move(f)); }
};

class AlertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    toolbox::windows::ResetWindowManager();
    toolbox::events::ResetEventState();
    toolbox::events::ResetCarbonEvents();
    toolbox::events::UseVirtualClock(true);
    toolbox::cursors::ResetCursorState();
    toolbox::resources::ResetResourceManager();
    toolbox::sound::ResetBeepCount();
    toolbox::sound::SetBeepHook(nullptr);
    toolbox::dialogs::SetAlertPassLimit(5000);
    AlertDriver::Get().steps.clear();
    toolbox::events::SetHostPump(&AlertDriver::Pump, nullptr);
    ParamText(Empty(), Empty(), Empty(), Empty());
  }
  void TearDown() override {
    toolbox::events::SetHostPump(nullptr, nullptr);
    toolbox::dialogs::SetAlertPassLimit(0);
    AlertDriver::Get().steps.clear();
    toolbox::cursors::ResetCursorState();
    toolbox::host::SetActiveHost(nullptr);
    toolbox::windows::ResetWindowManager();
    toolbox::events::ResetEventState();
    toolbox::events::ResetCarbonEvents();
    toolbox::resources::ResetResourceManager();
  }
  static ConstStr255Param Empty() { return reinterpret_cast<ConstStr255Param>("\0"); }
  static SInt16 Open(const std::vector<std::tuple<ResType, SInt16, std::vector<unsigned char>>>&
                         list) {
    std::vector<toolbox::resources::ResourceEntry> entries;
    for (const auto& [type, id, data] : list) {
      toolbox::resources::ResourceEntry e;
      e.type = type;
      e.id = id;
      e.data = data;
      entries.push_back(e);
    }
    std::vector<unsigned char> bytes;
    std::string message;
    EXPECT_TRUE(toolbox::resources::BuildResourceFile(std::move(entries), bytes, message))
        << message;
    return OpenResFileFromMemory(bytes.data(), bytes.size());
  }
  // Alert 300 (no beeps when shown) with OK, Cancel, a text with all four parameters, and a
  // third button, at `position`.
  void OpenStandardSet(UInt16 position = 0, UInt16 stages = 0x4444) {
    ASSERT_GT(Open({{kAlertResourceType, 300,
                     AlrtBytes(R(100, 100, 500, 260), 300, stages, position)},
                    {kDialogItemListResourceType, 300,
                     DitlBytes({{R(310, 120, 380, 140), kButtonDialogItem, "OK"},
                                {R(220, 120, 300, 140), kButtonDialogItem, "Cancel"},
                                {R(74, 12, 380, 100), UInt8(kStaticTextDialogItem | 128),
                                 "Zero ^0, one ^1, two ^2, three ^3."},
                                {R(20, 120, 110, 140), kButtonDialogItem, "Other"}})}}),
              0);
  }
};

}  // namespace alerts_test
