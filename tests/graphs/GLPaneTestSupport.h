// What the 3D pane tests share: a window stand-in (a view over a 32-bit world), layout
// streams for the panes, scripted mouse gestures on the virtual clock, pixel reads.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/LDataStream.h"
#include "framework/LView.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QDPorts.h"

namespace graphs3d_test {

// A window's content: a view whose port is a bare 32-bit world.
class PortView : public LView {
 public:
  PortView(SInt16 w, SInt16 h)
      : LView(Info(w, h), SViewInfo{{w, h}, {0, 0}, {1, 1}, false}) {
    const Rect bounds{0, 0, h, w};
    NewGWorld(&mWorld, 32, &bounds, nullptr, nullptr, 0);
  }
  ~PortView() override {
    DeleteAllSubPanes();
    DisposeGWorld(mWorld);
  }
  GrafPtr GetMacPort() const override { return mWorld; }
  GWorldPtr World() const { return mWorld; }
  std::uint32_t Pixel(int h, int v) const {
    PixMapHandle pm = GetGWorldPixMap(mWorld);
    const auto* row = reinterpret_cast<const std::uint32_t*>(GetPixBaseAddr(pm) +
                                                             v * GetPixRowBytes(pm));
    return row[h] & 0xFFFFFF;
  }

 private:
  static SPaneInfo Info(SInt16 w, SInt16 h) {
    SPaneInfo info;
    info.width = w;
    info.height = h;
    return info;
  }
  GWorldPtr mWorld = nullptr;
};

// The bytes of a layout object: the pane record (placed in the default view), then texts.
class LayoutBytes {
 public:
  LayoutBytes(SInt16 left, SInt16 top, SInt16 w, SInt16 h) {
    Put32(1);  // pane ID
    Put16(w);
    Put16(h);
    bytes_.push_back(1);  // visible
    bytes_.push_back(1);  // enabled
    for (int i = 0; i < 4; ++i) bytes_.push_back(0);
    Put32(left);
    Put32(top);
    Put32(0);   // user constant
    Put32(-1);  // the default view
  }
  LayoutBytes& Text(const std::string& s) {
    bytes_.push_back(static_cast<std::uint8_t>(s.size()));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
    return *this;
  }
  std::unique_ptr<LDataStream> Stream() const {
    return std::make_unique<LDataStream>(bytes_.data(), static_cast<SInt32>(bytes_.size()));
  }

 private:
  void Put16(SInt16 v) {
    bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
    bytes_.push_back(static_cast<std::uint8_t>(v));
  }
  void Put32(SInt32 v) {
    Put16(static_cast<SInt16>(v >> 16));
    Put16(static_cast<SInt16>(v));
  }
  std::vector<std::uint8_t> bytes_;
};

// Built from the layout bytes; FinishCreate comes later, as the layout reader calls it once
// every object of the window exists.
template <class Pane>
Pane* MakeUnfinishedPane(PortView& window, const LayoutBytes& layout) {
  LPane::SetDefaultView(&window);
  auto stream = layout.Stream();
  auto* pane = new Pane(stream.get());
  LPane::SetDefaultView(nullptr);
  return pane;
}

template <class Pane>
Pane* MakePane(PortView& window, const LayoutBytes& layout) {
  Pane* pane = MakeUnfinishedPane<Pane>(window, layout);
  pane->FinishCreate();
  return pane;
}

// One pass of the pane's tracking loop: where the pointer is (global coordinates), whether
// the button is still down, the modifiers held and how many ticks pass.
struct Pass {
  Point where;
  bool down = true;
  EventModifiers modifiers = 0;
  UInt32 ticks = 1;
};

// Plays the passes through the host pump: the loop asks StillDown, the key map and the
// mouse once a pass, so every third call of the pump starts the next pass.
class GestureScript {
 public:
  explicit GestureScript(std::vector<Pass> passes) : passes_(std::move(passes)) {
    toolbox::events::SetHostPump(&GestureScript::Pump, this);
  }
  ~GestureScript() { toolbox::events::SetHostPump(nullptr, nullptr); }
  size_t Played() const { return next_; }

 private:
  static void Pump(UInt32, void* self) { static_cast<GestureScript*>(self)->Step(); }
  void Step() {
    if (calls_++ % 3 != 0) return;
    if (next_ >= passes_.size()) {
      toolbox::events::HostMouseUp(last_);
      return;
    }
    const Pass& p = passes_[next_++];
    toolbox::events::AdvanceClockTicks(p.ticks);
    toolbox::events::HostSetModifiers(p.modifiers);
    last_ = p.where;
    if (p.down) {
      toolbox::events::HostMouseMoved(p.where);
    } else {
      toolbox::events::HostMouseUp(p.where);
    }
  }
  std::vector<Pass> passes_;
  size_t next_ = 0;
  unsigned calls_ = 0;
  Point last_;
};

}  // namespace graphs3d_test
