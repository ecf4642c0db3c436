// The cursor on the screen: drawn over the windows at the mouse, its hot spot on the mouse's
// pixel, black, white, transparent and inverted pixels as its data and mask say, clipped at
// the screen's edges, and absent while hidden or obscured. Also writes a picture of every
// theme cursor (cursors.png) for people to look at.
#include <string>

#include "tests/toolbox/cursors/CursorTestSupport.h"
#include "toolbox/cursors/ThemeCursors.h"
#include "toolbox/host/PNGFile.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace cursors_test {
namespace {

using toolbox::windows::CompositeScreen;
using toolbox::windows::ScreenPixel;
using toolbox::windows::kDesktopColor;

constexpr UInt32 kBlackPixel = 0xFF000000u;
constexpr UInt32 kWhitePixel = 0xFFFFFFFFu;

// Row 0: black, white, transparent, inverted; hot spot at row 2, column 3.
Cursor Probe() { return FromRows({"XO.#", "X", "...X"}, Point{2, 3}); }

struct PixelCase {
  int row, col;
  UInt32 expected;
};

class CursorPixels : public CursorTest, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(CursorPixels, DrawnWithItsHotSpotAtTheMouse) {
  const Point mouse{300, 200};  // v, h
  toolbox::events::HostMouseMoved(mouse);
  const Cursor c = Probe();
  SetCursor(&c);
  CompositeScreen();
  const PixelCase& p = GetParam();
  const int x = mouse.h - c.hotSpot.h + p.col, y = mouse.v - c.hotSpot.v + p.row;
  EXPECT_EQ(ScreenPixel(x, y), p.expected) << "row " << p.row << " column " << p.col;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CursorPixels,
    ::testing::Values(PixelCase{0, 0, kBlackPixel}, PixelCase{0, 1, kWhitePixel},
                      PixelCase{0, 2, kDesktopColor},
                      PixelCase{0, 3, kDesktopColor ^ 0x00FFFFFFu},
                      PixelCase{2, 3, kBlackPixel},  // the hot spot: the mouse's own pixel
                      PixelCase{15, 15, kDesktopColor}));

TEST_F(CursorTest, FollowsTheMouseAndGoesWhileHiddenOrObscured) {
  const Cursor c = Probe();
  toolbox::events::HostMouseMoved(Point{100, 100});
  SetCursor(&c);
  CompositeScreen();
  EXPECT_EQ(ScreenPixel(100, 100), kBlackPixel);
  toolbox::events::HostMouseMoved(Point{150, 400});
  CompositeScreen();
  EXPECT_EQ(ScreenPixel(100, 100), kDesktopColor);
  EXPECT_EQ(ScreenPixel(400, 150), kBlackPixel);

  HideCursor();
  CompositeScreen();
  EXPECT_EQ(ScreenPixel(400, 150), kDesktopColor);
  ShowCursor();
  ObscureCursor();
  CompositeScreen();
  EXPECT_EQ(ScreenPixel(400, 150), kDesktopColor);
  toolbox::events::HostMouseMoved(Point{151, 400});
  CompositeScreen();
  EXPECT_EQ(ScreenPixel(400, 151), kBlackPixel);
}

TEST_F(CursorTest, ClippedAtTheScreenEdges) {
  const Cursor c = Probe();
  SetCursor(&c);
  for (Point at : {Point{0, 0}, Point{799, 1279}, Point{-5, -5}}) {
    toolbox::events::HostMouseMoved(at);
    CompositeScreen();  // must not write outside the buffer
  }
  toolbox::events::HostMouseMoved(Point{0, 0});
  CompositeScreen();
  // Row 2 column 3 is the hot spot at (0, 0); rows above it fall off the screen.
  EXPECT_EQ(ScreenPixel(0, 0), kBlackPixel);
}

TEST_F(CursorTest, OverTheWindowsAfterTheWindowManagerIsReset) {
  toolbox::events::HostMouseMoved(Point{50, 50});
  InitCursor();
  toolbox::windows::ResetWindowManager();  // drops the screen's layers
  SetThemeCursor(kThemeCrossCursor);
  CompositeScreen();
  Cursor cross;
  toolbox::cursors::ThemeCursorImage(kThemeCrossCursor, 0, &cross);
  EXPECT_EQ(ScreenPixel(50, 50), kBlackPixel);  // the cross's centre
}

// Every theme cursor and frame, four times enlarged on a grey ground, one row a cursor.
TEST(CursorPicture, WritesAllTheCursors) {
  constexpr int kScale = 4, kCell = 16 * kScale + 12;
  constexpr int kColumns = 8;
  const int rows = int(toolbox::cursors::kThemeCursorCount);
  toolbox::host::ScreenImage image(kColumns * kCell + 12, rows * kCell + 12, 0xFFB8C4D0u);
  for (ThemeCursor t = 0; t < toolbox::cursors::kThemeCursorCount; ++t) {
    for (int f = 0; f < toolbox::cursors::ThemeCursorFrameCount(t) && f < kColumns; ++f) {
      Cursor c;
      toolbox::cursors::ThemeCursorImage(t, UInt32(f), &c);
      const int x0 = 12 + f * kCell, y0 = 12 + int(t) * kCell;
      for (int r = 0; r < 16; ++r)
        for (int col = 0; col < 16; ++col) {
          const UInt16 bit = UInt16(0x8000u >> col);
          const bool d = c.data[r] & bit, m = c.mask[r] & bit;
          UInt32 px = 0;
          if (m) px = d ? kBlackPixel : kWhitePixel;
          else if (d) px = 0xFFFF00FFu;
          else continue;
          for (int dy = 0; dy < kScale; ++dy)
            for (int dx = 0; dx < kScale; ++dx)
              image.At(x0 + col * kScale + dx, y0 + r * kScale + dy) = px;
        }
      // The hot spot as a red dot in its pixel.
      image.At(x0 + c.hotSpot.h * kScale + 1, y0 + c.hotSpot.v * kScale + 1) = 0xFFFF0000u;
      image.At(x0 + c.hotSpot.h * kScale + 2, y0 + c.hotSpot.v * kScale + 1) = 0xFFFF0000u;
      image.At(x0 + c.hotSpot.h * kScale + 1, y0 + c.hotSpot.v * kScale + 2) = 0xFFFF0000u;
      image.At(x0 + c.hotSpot.h * kScale + 2, y0 + c.hotSpot.v * kScale + 2) = 0xFFFF0000u;
    }
  }
  std::string error;
  EXPECT_TRUE(toolbox::host::WritePNG("cursors.png", image.View(), &error)) << error;
}

}  // namespace
}  // namespace cursors_test
