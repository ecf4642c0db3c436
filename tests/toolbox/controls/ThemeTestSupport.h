// A white offscreen world as the current port for theme tests, the Appearance Manager back at
// its start with its animation frozen, and helpers that find what a draw call changed.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "tests/support/PixelTestUtil.h"
#include "toolbox/controls/Appearance.h"
#include "toolbox/base/MacErrors.h"
#include "toolbox/quickdraw/QDText.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace theme_test {

using toolbox::controls::ThemeLook;

// Takes its arguments as left, top, right, bottom but fills Rect in field order top, left, bottom,
// right. For example, R(40, 40, 120, 62) is 80 wide and 22 tall.
inline Rect R(int left, int top, int right, int bottom) {
  return Rect{SInt16(top), SInt16(left), SInt16(bottom), SInt16(right)};
}
// Grows r by n on each side; a negative n shrinks it.
inline Rect Outset(const Rect& r, int n) { return R(r.left - n, r.top - n, r.right + n, r.bottom + n); }
inline const char* LookName(ThemeLook look) { return look == ThemeLook::kAqua ? "aqua" : "gray"; }

class ThemeTest : public ::testing::Test {
 protected:
  // Resets the Appearance Manager and freezes theme animation before any drawing, so two renders
  // of the same call can match. It saves the current port before MakeWorld replaces it, so
  // TearDown can restore it.
  void SetUp() override {
    toolbox::controls::ResetAppearanceForTesting();
    toolbox::controls::FreezeThemeAnimation(0);
    GetGWorld(&saved_, nullptr);
    MakeWorld(320, 240);
  }
  void TearDown() override {
    // Makes the saved port current before disposing of world_, so the current port is never a
    // disposed world.
    SetGWorld(saved_, nullptr);
    if (world_) DisposeGWorld(world_);
    toolbox::controls::ResetAppearanceForTesting();
  }
  // A test may call this again to change the world's size. It first switches to saved_ for the
  // same reason as TearDown, then makes a 32-bit world of w by h the current port.
  void MakeWorld(int w, int h) {
    SetGWorld(saved_, nullptr);
    if (world_) DisposeGWorld(world_);
    const Rect b = R(0, 0, w, h);
    ASSERT_EQ(noErr, NewGWorld(&world_, 32, &b, nullptr, nullptr, 0));
    SetGWorld(world_, nullptr);
  }
  void Clear(std::uint32_t rgb = 0xFFFFFF) {
    // Widens each 8-bit channel to 16 bits by multiplying by 0x101, so 0xFF becomes 0xFFFF and
    // 0x80 becomes 0x8080.
    const RGBColor c{UInt16(((rgb >> 16) & 0xFF) * 0x101), UInt16(((rgb >> 8) & 0xFF) * 0x101),
                     UInt16((rgb & 0xFF) * 0x101)};
    RGBBackColor(&c);
    // EraseRect fills with the back pattern in the back colour, so the white pattern turns the
    // erase into a solid fill of c.
    BackPat(&toolbox::quickdraw::kWhitePattern);
    Rect all;
    GetPortBounds(world_, &all);
    EraseRect(&all);
    const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
    // Puts the back colour back to white, so later drawing does not inherit the clearing colour.
    RGBBackColor(&white);
  }
  testsupport::PixelView View() const { return testsupport::ViewOf(world_); }
  // Masks off the top byte, so comparisons see only the red, green and blue channels.
  std::uint32_t At(int h, int v) const { return testsupport::Pixel(View(), h, v) & 0xFFFFFF; }
  // The bounding box of pixels that are not the background colour (empty when none).
  Rect Changed(std::uint32_t background = 0xFFFFFF) const {
    Rect all;
    GetPortBounds(world_, &all);
    // Starts from extreme sentinels. If no pixel differs from the background, l stays above r and
    // the empty rect at the origin is returned. The right and bottom edges are exclusive, hence h
    // + 1 and v + 1.
    int l = 1 << 30, t = 1 << 30, r = -(1 << 30), b = -(1 << 30);
    for (int v = all.top; v < all.bottom; ++v)
      for (int h = all.left; h < all.right; ++h)
        if (At(h, v) != background) l = std::min(l, h), t = std::min(t, v), r = std::max(r, h + 1), b = std::max(b, v + 1);
    return l > r ? R(0, 0, 0, 0) : R(l, t, r, b);
  }
  // An empty rect passes only if its coordinates themselves lie within outer.
  static bool Within(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
  }
  // Pixels of the whole world, for comparing two renders.
  std::string Snapshot() const {
    Rect all;
    GetPortBounds(world_, &all);
    std::string s;
    for (int v = all.top; v < all.bottom; ++v)
      for (int h = all.left; h < all.right; ++h) {
        const std::uint32_t p = At(h, v);
        // Takes three bytes per pixel from p's in-memory form, so snapshots are meant to be
        // compared only with each other.
        s.append(reinterpret_cast<const char*>(&p), 3);
      }
    return s;
  }
  // Clears to white before calling draw, so every render starts from the same pixels.
  std::string Render(const std::function<void()>& draw) {
    Clear();
    draw();
    return Snapshot();
  }

  GWorldPtr world_ = nullptr;
  CGrafPtr saved_ = nullptr;
};

}  // namespace theme_test
