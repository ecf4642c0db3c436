// A textured (windAttr_Metal) window and a plain one for the looks of the framework's
// controls, with the textured window's background buffer filled by the test with a pattern
// that tells every pixel's place, so that a copy out of it shows where it came from.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "framework/LControlPane.h"
#include "framework/UControlRegistry.h"
#include "framework/UEnvironment.h"
#include "framework/UTexturedLook.h"
#include "tests/framework/WindowFrameworkFixture.h"
#include "tests/support/PixelTestUtil.h"
#include "toolbox/base/MacRoman.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/gestalt/Gestalt.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace looks_test {

using window_test::R;

inline const char* kLooksSource = R"(
resource 'WIND' 128 { bounds = [60, 20, 560, 660] title = "Textured" }
)";

// A length-prefixed copy of a C string.
struct PStr {
  explicit PStr(const char* utf8) {
    const std::string text = toolbox::text::UTF8ToMacRoman(utf8);
    s[0] = static_cast<unsigned char>(std::min<std::size_t>(text.size(), 255));
    std::memcpy(s + 1, text.data(), s[0]);
  }
  operator ConstStringPtr() const { return s; }
  Str255 s;
};

// The buffer's pixel at (h, v): red and green tell the place modulo 64, blue is fixed.
constexpr std::uint32_t BufferPixel(int h, int v) {
  return testsupport::Rgb(unsigned(h % 64) * 4u, unsigned(v % 64) * 4u, 0x80u);
}
inline constexpr std::uint32_t kMarker = testsupport::Rgb(0xE0, 0x20, 0x60);

// The pixel a colour set paints at a point of its port (pattern aligned to the port).
inline std::uint32_t SetPixel(const framework::textured::ColourSet& set, int h, int v) {
  const bool fore = (set.pattern.pat[v & 7] >> (7 - (h & 7))) & 1;
  const unsigned grey = unsigned(fore ? set.fore : set.back) >> 8;
  return testsupport::Rgb(grey, grey, grey);
}

inline int Channel(std::uint32_t pixel, int shift) { return int((pixel >> shift) & 0xFF); }
// Each channel within `tolerance`.
inline bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift : {16, 8, 0})
    if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance) return false;
  return true;
}
inline std::string Hex(std::uint32_t pixel) {
  char s[16];
  std::snprintf(s, sizeof s, "%06X", unsigned(pixel & 0xFFFFFF));
  return s;
}

class TexturedWindowTest : public window_test::WindowFrameworkTest {
 protected:
  void SetUp() override {
    WindowFrameworkTest::SetUp();
    toolbox::controls::ResetControlManager();
    UControlRegistry::RegisterClasses();
    UEnvironment::ResetFeatures();
    toolbox::gestalt::ResetGestalt();
    Load(kLooksSource);
  }
  void TearDown() override {
    for (LWindow* w : {metal, plain})
      if (w) w->SetGWorldPtr(nullptr);
    if (buffer) DisposeGWorld(buffer);
    WindowFrameworkTest::TearDown();
    toolbox::controls::ResetControlManager();
    UEnvironment::ResetFeatures();
    toolbox::gestalt::ResetGestalt();
  }

  // The window of the case: textured with its buffer filled, or plain. Either is painted
  // with the marker colour first, so that what a pane leaves alone shows.
  LWindow* OpenWindow(bool textured, bool withBuffer = true) {
    LWindow* w = Make(128, 2, window_test::kDocumentAttrs | (textured ? windAttr_Metal : 0));
    w->Show();
    w->Select();
    w->Activate();
    (textured ? metal : plain) = w;
    if (textured && withBuffer) FillBuffer(w);
    PaintMarker(w);
    return w;
  }
  void FillBuffer(LWindow* w) {
    Rect bounds;
    GetPortBounds(w->GetMacPort(), &bounds);
    const Rect world{0, 0, SInt16(bounds.bottom - bounds.top), SInt16(bounds.right - bounds.left)};
    ASSERT_EQ(NewGWorld(&buffer, 32, &world, nullptr, nullptr, 0), noErr);
    PixMapHandle pm = GetGWorldPixMap(buffer);
    auto* base = reinterpret_cast<std::uint8_t*>(GetPixBaseAddr(pm));
    for (int v = 0; v < world.bottom; ++v)
      for (int h = 0; h < world.right; ++h)
        reinterpret_cast<std::uint32_t*>(base + std::ptrdiff_t(v) * GetPixRowBytes(pm))[h] =
            BufferPixel(h, v);
    w->SetGWorldPtr(buffer);
  }
  static void PaintMarker(LWindow* w) {
    SetPort(w->GetMacPort());
    SetOrigin(0, 0);
    Rect all;
    GetPortBounds(w->GetMacPort(), &all);
    ClipRect(&all);
    const RGBColor marker{0xE0E0, 0x2020, 0x6060};
    RGBForeColor(&marker);
    PaintRect(&all);
    ForeColor(blackColor);
  }

  SPaneInfo Info(LView* super, PaneIDT id, Rect r) const {
    SPaneInfo info;
    info.paneID = id;
    info.left = r.left;
    info.top = r.top;
    info.width = SInt16(r.right - r.left);
    info.height = SInt16(r.bottom - r.top);
    info.superView = super;
    return info;
  }
  LControlPane* MakeControl(LView* super, const char* imp, SInt16 kind, const char* title,
                            Rect r, SInt32 value = 0, SInt32 min = 0, SInt32 max = 1) {
    const OSType impID = (OSType(UInt8(imp[0])) << 24) | (OSType(UInt8(imp[1])) << 16) |
                         (OSType(UInt8(imp[2])) << 8) | OSType(UInt8(imp[3]));
    auto* pane = new LControlPane(Info(super, 0, r), impID, kind, PStr(title), 0, 0, value,
                                  min, max);
    pane->FinishCreate();
    return pane;
  }

 public:
  // Draws the pane as the window's update would: what the toolbox drew while the pane was
  // made is painted over with the marker first.
  static void Redraw(LWindow* w, LPane* pane) {
    PaintMarker(w);
    pane->Draw(nullptr);
  }

  // A pixel of the window's port, in port coordinates.
  static std::uint32_t At(LWindow* w, int h, int v) {
    PixMapHandle pm = GetPortPixMap(w->GetMacPort());
    auto* base = reinterpret_cast<const std::uint8_t*>(GetPixBaseAddr(pm));
    return reinterpret_cast<const std::uint32_t*>(base + std::ptrdiff_t(v) * GetPixRowBytes(pm))[h] |
           0xFF000000u;
  }
  static testsupport::PixelView View(LWindow* w) {
    PixMapHandle pm = GetPortPixMap(w->GetMacPort());
    Rect bounds;
    GetPortBounds(w->GetMacPort(), &bounds);
    return testsupport::ViewOf(GetPixBaseAddr(pm), GetPixRowBytes(pm), bounds.right - bounds.left,
                               bounds.bottom - bounds.top);
  }
  static Rect PortFrame(LPane* p) {
    Rect r;
    p->CalcPortFrameRect(r);
    return r;
  }

 protected:
  LWindow* metal = nullptr;
  LWindow* plain = nullptr;
  GWorldPtr buffer = nullptr;
};

}  // namespace looks_test
