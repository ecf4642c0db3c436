// Windows drawn by the system's own definition procedures: a clean Window Manager and
// application (the framework's window fixture) with the procedures registered, window
// templates compiled from a source text, and pictures made from pixels the test chooses, so
// that the texture and the title-bar buttons can be recognised pixel by pixel.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/LWindow.h"
#include "tests/framework/WindowFrameworkFixture.h"
#include "tests/support/PixelTestUtil.h"
#include "toolbox/quickdraw/QDPng.h"
#include "toolbox/resources/ResourceFile.h"
#include "toolbox/windows/WindowScreen.h"
#include "toolkit/WindowDefinitions.h"
#include "tools/rezc/RezCompiler.h"

namespace wdef_test {

using testsupport::Rgb;
using PixelFn = std::function<std::uint32_t(int x, int y)>;

// A picture resource made of the pixels `fn` gives.
inline toolbox::resources::ResourceEntry PictureEntry(ResIDT id, int width, int height,
                                                      const PixelFn& fn) {
  std::vector<std::uint32_t> pixels(std::size_t(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels[std::size_t(y) * width + x] = fn(x, y);
  std::vector<std::uint8_t> png;
  EXPECT_TRUE(toolbox::quickdraw::EncodePNG(pixels.data(), width * 4, width, height, png));
  // As the resource compiler writes it: size (low word), frame, the PNG image; big-endian.
  toolbox::resources::ResourceEntry e;
  e.type = FourCC("PICT");
  e.id = id;
  const std::size_t total = 10 + png.size();
  for (int v : {int(total & 0xFFFF), 0, 0, height, width}) {
    e.data.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
    e.data.push_back(static_cast<unsigned char>(v & 0xFF));
  }
  e.data.insert(e.data.end(), png.begin(), png.end());
  return e;
}

// A texture whose every pixel of a tile tells where it lies in the tile.
inline std::uint32_t TexturePixel(int x, int y, int tile) {
  const int step = 256 / tile;
  return Rgb(unsigned(x * step), unsigned(y * step), 0x80);
}

inline constexpr std::uint32_t kFrontButtons = Rgb(0xE0, 0x20, 0x20);
inline constexpr std::uint32_t kBackButtons = Rgb(0x20, 0x20, 0xE0);

class WindowDefinitionTest : public window_test::WindowFrameworkTest {
 protected:
  void SetUp() override {
    WindowFrameworkTest::SetUp();
    toolkit::RegisterWindowDefinitions();
  }
  void TearDown() override {
    WindowFrameworkTest::TearDown();
    toolkit::UnregisterWindowDefinitions();
  }

  // Compiles `source` (after the framework fixture's records) and opens it with the texture
  // (a `tile` × `tile` square, none when 0) and the two button strips (60 × 16).
  void LoadWith(const std::string& source, int tile, bool buttons = true) {
    rezc::Compiler compiler;
    compiler.CompileSource("records.zr", window_test::kRecords);
    compiler.CompileSource("test.zr", source);
    std::vector<toolbox::resources::ResourceEntry> entries = compiler.Resources();
    if (tile > 0)
      entries.push_back(PictureEntry(PICT_MetalTexture, tile, tile,
                                     [tile](int x, int y) { return TexturePixel(x, y, tile); }));
    if (buttons) {
      entries.push_back(PictureEntry(PICT_MetalButtonsFront, 60, 16,
                                     [](int, int) { return kFrontButtons; }));
      entries.push_back(PictureEntry(PICT_MetalButtonsBack, 60, 16,
                                     [](int, int) { return kBackButtons; }));
    }
    std::string message;
    ASSERT_TRUE(toolbox::resources::BuildResourceFile(entries, mResourceBytes, message)) << message;
    ASSERT_GT(OpenResFileFromMemory(mResourceBytes.data(), mResourceBytes.size(), "wdef"), 0);
  }

  // The window's content pixels.
  static testsupport::PixelView ContentOf(const LWindow* w) {
    return testsupport::ViewOf(GetWindowPort(w->GetMacWindow()));
  }

  // The whole screen as last composited.
  static testsupport::PixelView Screen() {
    const auto fb = toolbox::windows::ScreenBuffer();
    return testsupport::ViewOf(fb.pixels, SInt32(fb.rowBytes), fb.width, fb.height);
  }

  // A point of the window's port in global coordinates.
  static Point Global(const LWindow* w, int h, int v) {
    Point p{SInt16(v), SInt16(h)};
    w->PortToGlobalPoint(p);
    return p;
  }

 private:
  std::vector<unsigned char> mResourceBytes;
};

}  // namespace wdef_test
