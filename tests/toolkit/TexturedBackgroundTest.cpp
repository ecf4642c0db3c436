// A window's own content drawing: the tiled texture of a textured window, its background
// buffer made anew on each draw, the engraved grip, the erase of a plain window and the
// grow icon of any other window with a size box.
#include "framework/LPane.h"
#include "tests/toolkit/WindowDefinitionFixture.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRects.h"
#include "toolbox/quickdraw/QDShapes.h"

namespace wdef_test {
namespace {

using testsupport::kBlack;
using testsupport::kWhite;
using testsupport::Pixel;
using window_test::R;

// Port 400 × 300 for the textured and plain windows, and a standard document window.
const char* kTemplates = R"(
resource 'WIND' 1206 { bounds = [100, 100, 400, 500] procID = 1206 title = "Textured" }
resource 'WIND' 2 { bounds = [100, 100, 400, 500] procID = 2 title = "Plain" }
resource 'WIND' 128 { bounds = [100, 100, 400, 500] procID = 0 title = "Standard" }
)";

constexpr std::uint32_t kRed = Rgb(0xFF, 0, 0);

// A pane that paints its frame green.
class GreenPane : public LPane {
 public:
  explicit GreenPane(const SPaneInfo& info) : LPane(info) {}

 protected:
  void DrawSelf() override {
    Rect frame;
    CalcLocalFrameRect(frame);
    const RGBColor green{0, 0xFFFF, 0};
    RGBForeColor(&green);
    PaintRect(&frame);
  }
};

class TexturedBackgroundTest : public WindowDefinitionTest {
 protected:
  void SetUp() override {
    WindowDefinitionTest::SetUp();
    LoadWith(kTemplates, 128);
  }
  LWindow* Shown(ResIDT id, UInt32 attributes) {
    LWindow* w = Make(id, windLayer_Regular, windAttr_Enabled | attributes);
    w->Show();
    return w;
  }
  // Paints the whole port in one colour, so that what a draw leaves alone shows.
  static void Paint(LWindow* w, std::uint32_t colour) {
    SetPort(GetWindowPort(w->GetMacWindow()));
    SetOrigin(0, 0);
    Rect all;
    GetPortBounds(GetWindowPort(w->GetMacWindow()), &all);
    ClipRect(&all);
    const RGBColor c{UInt16(((colour >> 16) & 0xFF) * 0x101), UInt16(((colour >> 8) & 0xFF) * 0x101),
                     UInt16((colour & 0xFF) * 0x101)};
    RGBForeColor(&c);
    PaintRect(&all);
  }
  static std::uint32_t Texture(int x, int y) { return TexturePixel(x % 128, y % 128, 128); }
};

// The grip's lines, each from (right − d, bottom − 4) to (right − 4, bottom − d).
struct GripLine {
  int d;
  std::uint32_t colour;
};
const GripLine kGrip[] = {{18, kBlack}, {14, kBlack}, {10, kBlack}, {6, kBlack},
                          {17, kWhite}, {13, kWhite}, {9, kWhite},  {5, kWhite}};

TEST_F(TexturedBackgroundTest, TexturedWindowTilesItsWholePortAndKeepsTheTiles) {
  LWindow* w = Shown(1206, 0);
  EXPECT_EQ(w->GetGWorldPtr(), nullptr);  // nothing before the first draw
  w->Draw(nullptr);
  GWorldPtr buffer = w->GetGWorldPtr();
  ASSERT_NE(buffer, nullptr);
  Rect b;
  GetPortBounds(buffer, &b);
  const Rect port = R(0, 0, 400, 300);
  EXPECT_TRUE(EqualRect(&b, &port));
  const auto bufferView = testsupport::ViewOf(buffer);
  const auto content = ContentOf(w);
  // 400 × 300 with 128 × 128 tiles: columns 0 to 3 and rows 0 to 2, the last ones clipped.
  struct Case {
    int x, y;
  };
  for (const Case& c : {Case{0, 0}, Case{127, 127}, Case{128, 0}, Case{383, 255}, Case{384, 256},
                        Case{399, 299}, Case{250, 140}}) {
    EXPECT_EQ(Pixel(bufferView, c.x, c.y), Texture(c.x, c.y)) << c.x << "," << c.y;
    EXPECT_EQ(Pixel(content, c.x, c.y), Texture(c.x, c.y)) << c.x << "," << c.y;
  }
  testsupport::SaveForLooking(content, "textured-content-synthetic");
}

TEST_F(TexturedBackgroundTest, BufferHoldsTheTextureAlonePanesDrawOnlyOnTheWindow) {
  LWindow* w = Shown(1206, 0);
  SPaneInfo info;
  info.width = 100;
  info.height = 50;
  info.left = 20;
  info.top = 30;
  info.superView = w;
  new GreenPane(info);
  w->Draw(nullptr);
  ASSERT_NE(w->GetGWorldPtr(), nullptr);
  EXPECT_EQ(Pixel(ContentOf(w), 50, 50), Rgb(0, 0xFF, 0));
  EXPECT_EQ(Pixel(testsupport::ViewOf(w->GetGWorldPtr()), 50, 50), Texture(50, 50));
}

TEST_F(TexturedBackgroundTest, BufferIsMadeAnewForEachDrawAtThePortsSize) {
  LWindow* w = Shown(1206, 0);
  w->Draw(nullptr);
  ASSERT_NE(w->GetGWorldPtr(), nullptr);
  w->DoSetBounds(R(100, 100, 350, 250));  // 250 × 150
  w->Draw(nullptr);
  GWorldPtr buffer = w->GetGWorldPtr();
  ASSERT_NE(buffer, nullptr);
  Rect b;
  GetPortBounds(buffer, &b);
  const Rect expected = R(0, 0, 250, 150);
  EXPECT_TRUE(EqualRect(&b, &expected));
  EXPECT_EQ(Pixel(testsupport::ViewOf(buffer), 249, 149), Texture(249, 149));
  // A pane that scribbled on the window is painted over by the next draw.
  Paint(w, kRed);
  w->Draw(nullptr);
  EXPECT_EQ(Pixel(ContentOf(w), 10, 10), Texture(10, 10));
}

TEST_F(TexturedBackgroundTest, GripOnTexturedWindowWithSizeBox) {
  LWindow* w = Shown(1206, windAttr_SizeBox | windAttr_Resizable);
  w->Draw(nullptr);
  const auto content = ContentOf(w);
  const int right = 400, bottom = 300;
  for (const GripLine& line : kGrip) {
    for (int k = 0; k <= line.d - 4; ++k) {
      const int h = right - line.d + k, v = bottom - 4 - k;
      EXPECT_EQ(Pixel(content, h, v), line.colour) << "d " << line.d << " at " << h << "," << v;
    }
  }
  // Between the pairs and outside them the texture shows.
  for (const auto& [h, v] : {std::pair{right - 3, bottom - 3}, std::pair{right - 16, bottom - 4},
                             std::pair{right - 20, bottom - 4}, std::pair{right - 4, bottom - 19}})
    EXPECT_EQ(Pixel(content, h, v), Texture(h, v)) << h << "," << v;
  testsupport::SaveForLooking(content, "textured-grip-synthetic");
}

TEST_F(TexturedBackgroundTest, NoGripWithoutSizeBox) {
  LWindow* w = Shown(1206, 0);
  w->Draw(nullptr);
  const auto content = ContentOf(w);
  for (int v = 280; v < 300; ++v)
    for (int h = 380; h < 400; ++h) ASSERT_EQ(Pixel(content, h, v), Texture(h, v)) << h << "," << v;
}

TEST_F(TexturedBackgroundTest, ActivationRedrawsTheGrip) {
  LWindow* w = Shown(1206, windAttr_SizeBox | windAttr_Resizable);
  w->Draw(nullptr);
  Paint(w, kRed);
  w->Deactivate();
  w->Activate();
  const auto content = ContentOf(w);
  EXPECT_EQ(Pixel(content, 400 - 18, 300 - 4), kBlack);
  EXPECT_EQ(Pixel(content, 400 - 17, 300 - 4), kWhite);
  EXPECT_EQ(Pixel(content, 200, 150), kRed);  // only the grip
}

TEST_F(TexturedBackgroundTest, OtherWindowsHaveNoBuffer) {
  for (ResIDT id : {ResIDT(2), ResIDT(128)}) {
    SCOPED_TRACE(id);
    LWindow* w = Shown(id, windAttr_EraseOnUpdate | windAttr_SizeBox | windAttr_Resizable);
    w->Draw(nullptr);
    EXPECT_EQ(w->GetGWorldPtr(), nullptr);
    EXPECT_FALSE(w->HasAttribute(windAttr_Metal));
    delete w;
  }
}

TEST_F(TexturedBackgroundTest, EraseOnUpdateErasesInTheWindowsColours) {
  LWindow* w = Shown(2, windAttr_EraseOnUpdate);
  const RGBColor fore{0, 0, 0}, back{0x8000, 0x9000, 0xA000};
  w->SetForeAndBackColors(&fore, &back);
  Paint(w, kRed);
  w->Draw(nullptr);
  const auto content = ContentOf(w);
  EXPECT_EQ(Pixel(content, 0, 0), Rgb(0x80, 0x90, 0xA0));
  EXPECT_EQ(Pixel(content, 399, 299), Rgb(0x80, 0x90, 0xA0));  // no size box
}

// Without the textured look or the erase the background is left to the panes, and the grow
// icon is still drawn in its corner.
TEST_F(TexturedBackgroundTest, PlainWindowKeepsItsBackgroundAndDrawsItsGrowIcon) {
  LWindow* w = Shown(2, windAttr_SizeBox | windAttr_Resizable);
  Paint(w, kRed);
  w->Draw(nullptr);
  const auto content = ContentOf(w);
  EXPECT_EQ(Pixel(content, 200, 150), kRed);
  EXPECT_EQ(Pixel(content, 384, 284), kRed);  // just outside the 15 × 15 corner
  const Rect corner = R(385, 285, 400, 300);
  EXPECT_LT(testsupport::CountPixels(content, corner, kRed), 15 * 15) << "no grow icon drawn";
  testsupport::SaveForLooking(content, "plain-grow-icon");

  LWindow* bare = Shown(2, 0);
  Paint(bare, kRed);
  bare->Draw(nullptr);
  EXPECT_EQ(testsupport::CountPixels(ContentOf(bare), corner, kRed), 15 * 15);
}

TEST_F(TexturedBackgroundTest, TransparentGrowBoxViewErasesTheCorner) {
  LWindow* w = Shown(128, windAttr_SizeBox | windAttr_Resizable);
  ASSERT_EQ(SetWindowGrowBoxTransparency(w->GetMacWindow(), true), noErr);
  const RGBColor fore{0, 0, 0}, back{0x8000, 0x9000, 0xA000};
  w->SetForeAndBackColors(&fore, &back);
  Paint(w, kRed);
  w->Draw(nullptr);
  const auto content = ContentOf(w);
  const Rect corner = R(385, 285, 400, 300);
  EXPECT_EQ(testsupport::CountPixels(content, corner, Rgb(0x80, 0x90, 0xA0)), 15 * 15);
  EXPECT_EQ(Pixel(content, 384, 284), kRed);
  // Windows without a grow box view say so.
  LWindow* plain = Shown(2, windAttr_SizeBox | windAttr_Resizable);
  Boolean transparent = false;
  EXPECT_EQ(GetWindowGrowBoxTransparency(plain->GetMacWindow(), &transparent),
            errWindowHasNoGrowBoxView);
}

}  // namespace
}  // namespace wdef_test
