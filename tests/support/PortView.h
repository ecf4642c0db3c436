// A window's content for tests and benchmarks while panes are drawn without windows: the
// root view of a pane tree whose port is a given 32-bit offscreen world.
#pragma once

#include "framework/LView.h"
#include "toolbox/quickdraw/QDPorts.h"

namespace testsupport {

class PortView : public LView {
 public:
  PortView(GWorldPtr world, SInt16 w, SInt16 h)
      : LView(Info(w, h), SViewInfo{{w, h}, {0, 0}, {1, 1}, false}), mWorld(world) {}
  GrafPtr GetMacPort() const override { return mWorld; }

 private:
  static SPaneInfo Info(SInt16 w, SInt16 h) {
    SPaneInfo info;
    info.width = w;
    info.height = h;
    return info;
  }
  GWorldPtr mWorld;
};

}  // namespace testsupport
