// The application icon: built from the pane record alone, it plots the program's icon in
// its frame, dimmed whenever it draws inactive or disabled, and leaves the rest alone.
#include <vector>

#include "framework/LDataStream.h"
#include "tests/toolkit/PeripheryFixture.h"

namespace periphery_test {
namespace {

const char* kSource = R"(
resource 'WIND' 400 { bounds = [60, 40, 200, 240] title = "Icon" }
resource 'PPob' 400 { 'wind' {
  templateID = 400
  attributes = windAttr_CloseBox | windAttr_TitleBar | windAttr_Enabled | windAttr_Targetable
  'icnA' { paneID = 61 left = 20 top = 20 width = 32 height = 32 }
  'icnA' { paneID = 62 left = 80 top = 20 width = 16 height = 16 }
} }
)";

class ApplicationIconTest : public PeripheryTest {
 protected:
  void SetUp() override {
    PeripheryTest::SetUp();
    LoadWith(kSource);
    window = Open(400);
    ASSERT_NE(window, nullptr);
  }
  // Paints the pane's frame black and draws it; the frame's pixels then.
  std::vector<std::uint32_t> DrawOnBlack(LPane* icon) {
    Rect frame;
    icon->CalcPortFrameRect(frame);
    window->FocusDraw();
    ForeColor(blackColor);
    const Rect ground{SInt16(frame.top - 4), SInt16(frame.left - 4), SInt16(frame.bottom + 4),
                      SInt16(frame.right + 4)};
    PaintRect(&ground);
    icon->Draw(nullptr);
    std::vector<std::uint32_t> pixels;
    const auto v = Pixels(window);
    for (int y = ground.top; y < ground.bottom; ++y)
      for (int x = ground.left; x < ground.right; ++x)
        pixels.push_back(testsupport::Pixel(v, x, y) & 0xFFFFFF);
    return pixels;
  }
  static int Brightness(const std::vector<std::uint32_t>& pixels) {
    int sum = 0;
    for (std::uint32_t p : pixels) sum += int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF);
    return sum;
  }
  LWindow* window = nullptr;
};

TEST_F(ApplicationIconTest, LayoutDataIsThePaneRecordAlone) {
  StreamBytes data;
  data.PaneRecord(63, 32, 32, 1, 2, 0, 44);
  LDataStream stream(data.bytes.data(), SInt32(data.bytes.size()));
  LApplicationIcon icon(&stream);
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_EQ(icon.GetPaneID(), 63);
  EXPECT_EQ(icon.GetUserCon(), 44);
}

TEST_F(ApplicationIconTest, TheIconFillsTheFrameAndNothingElse) {
  auto* icon = Find<LPane>(window, 61);
  const std::vector<std::uint32_t> drawn = DrawOnBlack(icon);  // 40 × 40 around the frame
  int outside = 0, red = 0, light = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const std::uint32_t p = drawn[std::size_t(y) * 40 + x];
      const bool inFrame = x >= 4 && x < 36 && y >= 4 && y < 36;
      if (!inFrame && p != 0) ++outside;
      if (inFrame && ((p >> 16) & 0xFF) > 0xB0 && (p & 0xFF) < 0x60) ++red;  // the curve
      if (inFrame && (p & 0xFF) > 0xD0) ++light;                             // the sheet
    }
  EXPECT_EQ(outside, 0);
  EXPECT_GT(red, 20);
  EXPECT_GT(light, 300);
  Save(window, "application-icon");
}

TEST_F(ApplicationIconTest, InactiveOrDisabledTheIconIsDimmed) {
  auto* icon = Find<LPane>(window, 61);
  const int normal = Brightness(DrawOnBlack(icon));
  struct Case {
    const char* name;
    bool active, enabled;
  };
  for (const Case& c : std::vector<Case>{{"inactive", false, true},
                                         {"disabled", true, false},
                                         {"both", false, false}}) {
    SCOPED_TRACE(c.name);
    c.active ? icon->Activate() : icon->Deactivate();
    c.enabled ? icon->Enable() : icon->Disable();
    const int dimmed = Brightness(DrawOnBlack(icon));
    EXPECT_LT(dimmed, normal * 6 / 10);  // half the opacity over black
    EXPECT_GT(dimmed, normal * 4 / 10);
  }
  Save(window, "application-icon-dimmed");
  icon->Activate();
  icon->Enable();
  EXPECT_EQ(Brightness(DrawOnBlack(icon)), normal);
}

// The window draws its panes before it comes to the front: activation redraws the icon, so
// that it does not stay dimmed in the active window.
TEST_F(ApplicationIconTest, AWindowComingToTheFrontShowsTheIconUndimmed) {
  auto* icon = Find<LPane>(window, 61);
  const int normal = Brightness(DrawOnBlack(icon));
  window->Deactivate();
  window->UpdatePort();
  const int inactive = Brightness(DrawOnBlack(icon));
  EXPECT_LT(inactive, normal);
  window->Activate();
  window->UpdatePort();
  // Over what DrawOnBlack left: a full-opacity icon again.
  Rect frame;
  icon->CalcPortFrameRect(frame);
  int sum = 0;
  const auto v = Pixels(window);
  for (int y = frame.top; y < frame.bottom; ++y)
    for (int x = frame.left; x < frame.right; ++x) {
      const std::uint32_t p = testsupport::Pixel(v, x, y);
      sum += int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF);
    }
  EXPECT_GT(sum, normal * 9 / 10);
}

TEST_F(ApplicationIconTest, ASmallFrameGetsTheSmallImage) {
  auto* icon = Find<LPane>(window, 62);
  const std::vector<std::uint32_t> drawn = DrawOnBlack(icon);  // 24 × 24
  int inFrame = 0;
  for (int y = 4; y < 20; ++y)
    for (int x = 4; x < 20; ++x)
      if (drawn[std::size_t(y) * 24 + x] != 0) ++inFrame;
  EXPECT_GT(inFrame, 150);
}

}  // namespace
}  // namespace periphery_test
