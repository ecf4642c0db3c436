// The program's own window pictures at work: windows of every kind drawn with the texture
// and title-bar buttons of the resource file, composited on the screen and saved for
// looking. The buttons must lie on the frame's hit zones and sit on the texture without a
// seam.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/SourceRoot.h"
#include "tests/toolkit/WindowDefinitionFixture.h"
#include "toolbox/quickdraw/QDPng.h"

namespace wdef_test {
namespace {

using testsupport::Pixel;

const char* kTemplates = R"(
resource 'WIND' 1206 { bounds = [80, 60, 330, 420] procID = 1206 title = "Textured window" }
resource 'WIND' 1207 { bounds = [80, 480, 330, 840] procID = 1206 title = "Behind" }
resource 'WIND' 1106 { bounds = [400, 60, 600, 260] procID = 1106 }
resource 'WIND' 68 { bounds = [400, 320, 560, 620] procID = 68 }
resource 'WIND' 2 { bounds = [400, 680, 560, 900] procID = 2 title = "Plain" }
resource 'WIND' 1306 { bounds = [620, 680, 700, 900] procID = 1306 title = "Floating" }
)";

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::uint32_t> DecodeFile(const std::filesystem::path& path, int& w, int& h) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::uint32_t> pixels;
  EXPECT_TRUE(toolbox::quickdraw::DecodePNG(bytes.data(), bytes.size(), pixels, w, h)) << path;
  return pixels;
}

class WindowLooksTest : public WindowDefinitionTest {
 protected:
  void SetUp() override {
    WindowDefinitionTest::SetUp();
    mResources = std::filesystem::path(testsupport::SourceRoot()) / "resources";
    rezc::Compiler compiler;
    compiler.CompileSource("records.zr", window_test::kRecords);
    compiler.CompileSource("test.zr", kTemplates);
    const auto frames = mResources / "40-window-frames.zr";
    compiler.CompileSource(frames.string(), ReadText(frames));
    std::string message;
    ASSERT_TRUE(toolbox::resources::BuildResourceFile(compiler.Resources(), mBytes, message))
        << message;
    ASSERT_GT(OpenResFileFromMemory(mBytes.data(), mBytes.size(), "looks"), 0);
  }
  LWindow* Shown(ResIDT id, SInt16 layer, UInt32 attributes) {
    LWindow* w = Make(id, layer, windAttr_Enabled | attributes);
    w->Show();
    return w;
  }

  std::filesystem::path mResources;

 private:
  std::vector<unsigned char> mBytes;
};

constexpr UInt32 kBoxes = windAttr_CloseBox | windAttr_Zoomable | windAttr_SizeBox |
                          windAttr_Resizable;

TEST_F(WindowLooksTest, EveryKindOnTheScreen) {
  LWindow* behind = Shown(1207, windLayer_Regular, kBoxes);
  LWindow* metal = Shown(1206, windLayer_Regular, kBoxes);
  LWindow* drawer = Shown(1106, windLayer_Regular, windAttr_EraseOnUpdate);
  LWindow* sheet = Shown(68, windLayer_Regular, windAttr_EraseOnUpdate | windAttr_SizeBox);
  LWindow* plain = Shown(2, windLayer_Regular, windAttr_EraseOnUpdate | windAttr_SizeBox);
  LWindow* floating = Shown(1306, windLayer_Floating, windAttr_EraseOnUpdate);
  metal->Select();  // the front regular window shows its buttons in colour
  for (LWindow* w : {behind, metal, drawer, sheet, plain, floating}) w->Draw(nullptr);
  toolbox::windows::CompositeScreen();
  const std::string path = testsupport::SaveForLooking(Screen(), "window-kinds");
  EXPECT_TRUE(std::filesystem::exists(path));

  // The front window's buttons are coloured, the other's grey, in the middle of each zone.
  auto saturation = [](std::uint32_t p) {
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return std::max({r, g, b}) - std::min({r, g, b});
  };
  for (int zoneCentre : {12, 34, 56}) {
    SCOPED_TRACE(zoneCentre);
    const Point front = Global(metal, zoneCentre, -14);
    EXPECT_GT(saturation(toolbox::windows::ScreenPixel(front.h, front.v)), 60);
    const Point back = Global(behind, zoneCentre, -14);
    EXPECT_LT(saturation(toolbox::windows::ScreenPixel(back.h, back.v)), 8);
    // and the zone answers as its box
    WindowRef found = nullptr;
    const WindowPartCode part = FindWindow(front, &found);
    EXPECT_EQ(found, metal->GetMacWindow());
    EXPECT_NE(part, inDrag);
  }
}

// The strips' ground is the texture at the place the band puts them.
TEST_F(WindowLooksTest, ButtonStripsSitOnTheTextureWithoutASeam) {
  int tw = 0, th = 0;
  const auto tile = DecodeFile(mResources / "pictures" / "metal-texture.png", tw, th);
  ASSERT_GT(tw, 0);
  for (const char* name : {"metal-buttons-front.png", "metal-buttons-back.png"}) {
    SCOPED_TRACE(name);
    int w = 0, h = 0;
    const auto strip = DecodeFile(mResources / "pictures" / name, w, h);
    ASSERT_EQ(w, 60);
    ASSERT_EQ(h, 16);
    // Between the buttons and round their edges: the tile's pixels 7 right and 5 down.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{59, 15}, std::pair{18, 8},
                               std::pair{40, 0}, std::pair{0, 15}})
      EXPECT_EQ(strip[std::size_t(y) * w + x], tile[std::size_t(y + 5) % th * tw + (x + 7) % tw])
          << x << "," << y;
  }
}

}  // namespace
}  // namespace wdef_test
