// Picture views: a 'PICT' resource as the resource file stores it (big-endian size and
// frame, then the image) gives the view its image size, and the picture is drawn at the
// image's top left, which for a view made in code and not scrolled is its frame's.
#include <cstdint>
#include <vector>

#include "framework/LPicture.h"
#include "tests/framework/WindowFrameworkFixture.h"
#include "toolbox/quickdraw/QDPng.h"
#include "toolbox/resources/ResourceFile.h"

namespace window_test {
namespace {

// Every pixel of the test picture; checks compare only its low 24 bits, because PortPixel drops
// the top byte.
constexpr UInt32 kInk = 0xFF30A050;

class LPictureTest : public WindowFrameworkTest {
 protected:
  void SetUp() override {
    WindowFrameworkTest::SetUp();
    rezc::Compiler compiler;
    compiler.CompileSource("records.zr", kRecords);
    compiler.CompileSource("test.zr",
                           R"(resource 'WIND' 128 { bounds = [100, 100, 300, 400] title = "P" })");
    std::vector<toolbox::resources::ResourceEntry> entries = compiler.Resources();
    // Only 'PICT' 200 (24 wide, 16 high) is added; 201 stays missing for the empty-view test.
    entries.push_back(Picture(200, 24, 16));
    std::string message;
    ASSERT_TRUE(toolbox::resources::BuildResourceFile(entries, mPictureBytes, message)) << message;
    ASSERT_GT(OpenResFileFromMemory(mPictureBytes.data(), mPictureBytes.size(), "pict"), 0);
    window = Make(128, windLayer_Regular, kDocumentAttrs | windAttr_EraseOnUpdate);
  }

  // A picture of one colour, stored as the resource compiler writes it.
  static toolbox::resources::ResourceEntry Picture(ResIDT id, int width, int height) {
    // One UInt32 per pixel, so each row is width * 4 bytes.
    std::vector<std::uint32_t> pixels(std::size_t(width) * height, kInk);
    std::vector<std::uint8_t> png;
    EXPECT_TRUE(toolbox::quickdraw::EncodePNG(pixels.data(), width * 4, width, height, png));
    toolbox::resources::ResourceEntry e;
    e.type = FourCC("PICT");
    e.id = id;
    // Five 16-bit words: the size field (10 header bytes plus the PNG, kept to 16 bits), then the
    // frame 0, 0, height, width; for the 24 x 16 picture that is 0, 0, 16, 24.
    for (int v : {int((10 + png.size()) & 0xFFFF), 0, 0, height, width}) {
      // High byte first, as the resource file stores it.
      e.data.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
      e.data.push_back(static_cast<unsigned char>(v & 0xFF));
    }
    e.data.insert(e.data.end(), png.begin(), png.end());
    return e;
  }

  UInt32 PortPixel(int h, int v) const {
    // Reads the window port's pixel map directly, after drawing.
    const PixMap& pm = **GetWindowPort(window->GetMacWindow())->portPixMap;
    // The top bits of rowBytes are QuickDraw flags, so the mask leaves only the byte count of a
    // row.
    const auto* row = reinterpret_cast<const UInt32*>(static_cast<const char*>(pm.baseAddr) +
                                                      v * (pm.rowBytes & 0x3FFF));
    return row[h] & 0x00FFFFFF;
  }

  LWindow* window = nullptr;
  std::vector<unsigned char> mPictureBytes;
};

TEST_F(LPictureTest, ImageTakesThePicturesSizeAndTheViewDrawsItAtItsFrame) {
  SPaneInfo info;
  info.width = 100;
  info.height = 80;
  info.left = 40;
  info.top = 30;
  info.superView = window;
  auto* view = new LPicture(info, SViewInfo{}, 200);
  SDimension32 image;
  view->GetImageSize(image);
  EXPECT_EQ(image.width, 24);
  EXPECT_EQ(image.height, 16);
  window->Show();
  window->Draw(nullptr);
  const UInt32 ink = kInk & 0x00FFFFFF;
  // The 24 x 16 image starts at the frame's top left (40, 30), so pixels 40..63 across and 30..45
  // down are inked; 64 and 46 are the first outside.
  EXPECT_EQ(PortPixel(40, 30), ink);
  EXPECT_EQ(PortPixel(63, 45), ink);
  EXPECT_NE(PortPixel(64, 30), ink);
  EXPECT_NE(PortPixel(40, 46), ink);
  EXPECT_NE(PortPixel(39, 30), ink);
  EXPECT_NE(PortPixel(0, 0), ink);
}

TEST_F(LPictureTest, InsideAnotherViewTheImageIsAtTheFrameToo) {
  SPaneInfo outerInfo;
  outerInfo.width = 200;
  outerInfo.height = 150;
  outerInfo.left = 20;
  outerInfo.top = 10;
  outerInfo.superView = window;
  auto* outer = new LView(outerInfo, SViewInfo{});
  SPaneInfo info;
  info.width = 100;
  info.height = 80;
  info.left = 40;
  info.top = 30;
  info.superView = outer;
  new LPicture(info, SViewInfo{}, 200);
  window->Show();
  window->Draw(nullptr);
  const UInt32 ink = kInk & 0x00FFFFFF;
  // The outer view lies at (20, 10) and the picture at (40, 30) inside it, so the image starts at
  // port (60, 40) and its last pixel is (83, 55).
  EXPECT_EQ(PortPixel(60, 40), ink);
  EXPECT_EQ(PortPixel(83, 55), ink);
  EXPECT_NE(PortPixel(59, 40), ink);
  EXPECT_NE(PortPixel(84, 55), ink);
}

TEST_F(LPictureTest, AMissingPictureLeavesTheViewEmpty) {
  SPaneInfo info;
  info.width = 100;
  info.height = 80;
  info.superView = window;
  auto* view = new LPicture(info, SViewInfo{}, 201);
  SDimension32 image;
  view->GetImageSize(image);
  // No 'PICT' 201 exists, so the image has no width.
  EXPECT_EQ(image.width, 0);
  window->Show();
  window->Draw(nullptr);
  EXPECT_NE(PortPixel(10, 10), kInk & 0x00FFFFFF);
}

}  // namespace
}  // namespace window_test
