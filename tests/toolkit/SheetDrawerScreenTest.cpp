// What the screen shows of a parent window with its drawer open and its sheet coming down:
// the drawer beside the parent's right edge, the sheet half-way (only below the parent's
// title bar) and fully out, see-through as its opacity says.
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/PixelTestUtil.h"
#include "tests/toolkit/SheetDrawerFixture.h"
#include "toolbox/windows/WindowScreen.h"

namespace sheet_test {
namespace {

struct Shot {
  std::vector<UInt32> pixels;
  int width = 0;
  int height = 0;
  UInt32 At(int x, int y) const { return pixels[std::size_t(y) * width + x] & 0x00FFFFFF; }
  std::string Save(const std::string& name) const {
    return testsupport::SaveForLooking(
        testsupport::ViewOf(pixels.data(), width * 4, width, height), name);
  }
};

Shot TakeShot() {
  toolbox::windows::CompositeScreen();
  const toolbox::host::Framebuffer fb = toolbox::windows::ScreenBuffer();
  Shot s;
  s.width = fb.width;
  s.height = fb.height;
  s.pixels.resize(std::size_t(fb.width) * fb.height);
  for (int y = 0; y < fb.height; ++y)
    for (int x = 0; x < fb.width; ++x) s.pixels[std::size_t(y) * fb.width + x] = fb.Pixel(x, y);
  return s;
}

// Each channel within a few steps of the expected one.
::testing::AssertionResult Near(UInt32 actual, UInt32 expected, int tolerance = 3) {
  for (int shift : {16, 8, 0}) {
    const int a = int((actual >> shift) & 0xFF), e = int((expected >> shift) & 0xFF);
    if (std::abs(a - e) > tolerance)
      return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
  }
  return ::testing::AssertionSuccess();
}

UInt32 Blend(UInt32 over, UInt32 under, float alpha) {
  UInt32 out = 0;
  for (int shift : {16, 8, 0}) {
    const float o = float((over >> shift) & 0xFF), u = float((under >> shift) & 0xFF);
    out |= UInt32(o * alpha + u * (1.0f - alpha) + 0.5f) << shift;
  }
  return out;
}

constexpr UInt32 kParentBlue = 0x2080E0;
constexpr UInt32 kSheetRed = 0xE02020;
constexpr UInt32 kDrawerGreen = 0x20C020;
constexpr UInt32 kWhite = 0xFFFFFF;

class SheetDrawerScreenTest : public SheetDrawerTest {};

TEST_F(SheetDrawerScreenTest, DrawerOpenAndSheetHalfWayAndFullyOut) {
  LWindow* parent = MakeParent();
  LWindowDrawer* drawer = MakeDrawer();
  LWindowSheet* sheet = MakeSheet();
  ASSERT_TRUE(parent && drawer && sheet);
  DrainEvents();  // the parent draws its content

  drawer->Show();
  DrainEvents();
  const Shot open = TakeShot();
  open.Save("drawer-open");
  // The drawer's pane beside the parent: content at 698, 205; the pane 20 pixels in.
  EXPECT_EQ(open.At(698 + 30, 205 + 30), kDrawerGreen);
  EXPECT_EQ(open.At(698 + 179, 205 + 119), kDrawerGreen);
  EXPECT_EQ(open.At(650, 400), kParentBlue);  // the parent covers the drawer's left edge
  EXPECT_EQ(open.At(698 + 100, 205 + 300), kWhite);  // the drawer's erased content

  // Once shown and drawn, the sheet's port keeps its pixels for the next show.
  sheet->Show();
  DrainEvents();
  sheet->Hide();
  DrainEvents();

  Shot half;
  struct Halfway {
    static OSStatus Handler(EventHandlerCallRef, EventRef, void* data) {
      auto* self = static_cast<std::pair<int, Shot*>*>(data);
      if (++self->first == toolbox::windows::TransitionSteps() / 2) *self->second = TakeShot();
      return eventNotHandledErr;
    }
  };
  std::pair<int, Shot*> probe{0, &half};
  const EventTypeSpec changed{kEventClassWindow, kEventWindowBoundsChanged};
  EventHandlerRef handler = nullptr;
  InstallEventHandler(GetWindowEventTarget(sheet->GetMacWindow()), Halfway::Handler, 1, &changed,
                      &probe, &handler);
  sheet->Show();
  RemoveEventHandler(handler);
  DrainEvents();
  const Shot full = TakeShot();
  ASSERT_FALSE(half.pixels.empty());
  half.Save("sheet-half-way");
  full.Save("sheet-full");

  const UInt32 redOverBlue = Blend(kSheetRed, kParentBlue, 0.85f);
  const UInt32 whiteOverBlue = Blend(kWhite, kParentBlue, 0.85f);
  // Half-way the sheet (300 x 150 at 250, 200 when out) hangs 75 pixels higher, shown only
  // below the parent's content top: its red pane's last rows, then its white lower half.
  EXPECT_TRUE(Near(half.At(400, 202), redOverBlue));
  EXPECT_TRUE(Near(half.At(400, 240), whiteOverBlue));
  EXPECT_EQ(half.At(400, 290), kParentBlue);
  EXPECT_EQ(half.At(240, 240), kParentBlue);  // left of the sheet
  EXPECT_NE(half.At(400, 190), redOverBlue);  // nothing of it above the content top
  // The parent's frame is drawn active all along (its zoom box as when the sheet is out).
  EXPECT_EQ(half.At(153, 188), full.At(153, 188));

  // Fully out: the pane at 270 .. 530, 220 .. 280, the sheet down to 350.
  EXPECT_TRUE(Near(full.At(400, 250), redOverBlue));
  EXPECT_TRUE(Near(full.At(271, 221), redOverBlue));
  EXPECT_TRUE(Near(full.At(400, 330), whiteOverBlue));
  EXPECT_EQ(full.At(400, 360), kParentBlue);
  EXPECT_EQ(full.At(560, 300), kParentBlue);
  // The drawer stays open beside it.
  EXPECT_EQ(full.At(698 + 30, 205 + 30), kDrawerGreen);
}

}  // namespace
}  // namespace sheet_test
