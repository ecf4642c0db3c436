// Drawing through the pane tree into a real port: each view focuses its own image
// coordinates and clips to what shows of it; the update region limits what is drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/LPane.h"
#include "framework/LView.h"
#include "tests/support/PortView.h"
#include "toolbox/quickdraw/QDPng.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRegions.h"
#include "toolbox/quickdraw/QDShapes.h"

namespace {

using PortView = testsupport::PortView;

// Paints its whole local frame black.
class Block : public LPane {
 public:
  explicit Block(const SPaneInfo& info) : LPane(info) {}
  int draws = 0;

 protected:
  void DrawSelf() override {
    ++draws;
    Rect r;
    CalcLocalFrameRect(r);
    PaintRect(&r);
  }
};

SPaneInfo PaneAt(LView* super, SInt32 left, SInt32 top, SInt16 w, SInt16 h) {
  SPaneInfo info;
  info.left = left;
  info.top = top;
  info.width = w;
  info.height = h;
  info.superView = super;
  return info;
}

std::uint32_t At(GWorldPtr world, int h, int v) {
  PixMapHandle pm = GetGWorldPixMap(world);
  const auto* row = reinterpret_cast<const std::uint32_t*>(GetPixBaseAddr(pm) +
                                                           v * GetPixRowBytes(pm));
  return row[h] & 0xFFFFFF;
}

TEST(LPaneDrawTest, NestedScrolledViewDrawsClippedInPlace) {
  GWorldPtr world = nullptr;
  const Rect bounds{0, 0, 100, 120};
  ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), 0);
  {
    PortView root(world, 120, 100);
    // A view at port (20, 10), 60 x 50, scrolled 5 into its image.
    auto* view = new LView(PaneAt(&root, 20, 10, 60, 50), SViewInfo{{200, 200}, {5, 5}, {1, 1}, false});
    // A block at image (0, 0), partly scrolled out at the top left; one sticking out right.
    auto* inside = new Block(PaneAt(view, 0, 0, 20, 20));
    auto* overhang = new Block(PaneAt(view, 50, 30, 40, 40));
    root.Draw(nullptr);
    EXPECT_EQ(inside->draws, 1);
    const char* out = std::getenv("Z_PNG_OUT");
    if (out) toolbox::quickdraw::WritePNG((std::string(out) + "/pane-draw.png").c_str(), world);
    // inside: port (15..35, 5..25) clipped to the view's frame (20..80, 10..60).
    EXPECT_EQ(At(world, 20, 10), 0x000000u);
    EXPECT_EQ(At(world, 34, 24), 0x000000u);
    EXPECT_EQ(At(world, 19, 12), 0xFFFFFFu);  // left of the view: clipped
    EXPECT_EQ(At(world, 22, 9), 0xFFFFFFu);   // above the view: clipped
    EXPECT_EQ(At(world, 35, 20), 0xFFFFFFu);  // right of the block
    // overhang: port (65..105, 35..75) clipped to the view: ends at 80 and 60.
    EXPECT_EQ(At(world, 79, 59), 0x000000u);
    EXPECT_EQ(At(world, 80, 40), 0xFFFFFFu);
    EXPECT_EQ(At(world, 70, 60), 0xFFFFFFu);
    // An update region that misses a pane skips it.
    RgnHandle rgn = NewRgn();
    SetRectRgn(rgn, 0, 0, 40, 30);
    root.Draw(rgn);
    DisposeRgn(rgn);
    EXPECT_EQ(inside->draws, 2);
    EXPECT_EQ(overhang->draws, 1);
  }
  DisposeGWorld(world);
}

}  // namespace
