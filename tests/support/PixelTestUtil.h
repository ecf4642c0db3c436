// Reading exact pixels of 32-bit buffers (0xAARRGGBB words) and comparing parts of them with
// ASCII-art masks: one string a row, '#' where the pixel is the ink colour, '.' elsewhere.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "toolbox/quickdraw/QDTypes.h"

namespace testsupport {

inline constexpr std::uint32_t kBlack = 0xFF000000u;
inline constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// A view of pixels: the bitmap's bounds give the coordinates of its pixels.
struct PixelView {
  const std::uint8_t* base = nullptr;
  SInt32 rowBytes = 0;
  Rect bounds;
};
PixelView ViewOf(const BitMap* bits);
PixelView ViewOf(GrafPtr port);
PixelView ViewOf(const void* base, SInt32 rowBytes, int width, int height);

// The pixel at a point of the view's coordinates (0 outside).
std::uint32_t Pixel(const PixelView& view, int h, int v);
// Opaque RGB colour from 8-bit channels.
constexpr std::uint32_t Rgb(unsigned r, unsigned g, unsigned b) {
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// The area as art: '#' where the pixel (alpha ignored) equals ink, '.' elsewhere.
std::vector<std::string> MaskOf(const PixelView& view, const Rect& area,
                                std::uint32_t ink = kBlack);
// Compares the area with the art (rows top to bottom); the failure message shows both.
::testing::AssertionResult MatchesMask(const PixelView& view, const Rect& area,
                                       const std::vector<std::string>& expected,
                                       std::uint32_t ink = kBlack);
// Counts pixels of the area equal to colour (alpha ignored).
int CountPixels(const PixelView& view, const Rect& area, std::uint32_t colour);
// True when both views hold the same RGB values over the area.
::testing::AssertionResult SamePixels(const PixelView& a, const PixelView& b, const Rect& area);

// Writes the view as PNG into the test's working folder (for looking at); returns the path.
std::string SaveForLooking(const PixelView& view, const std::string& name);

}  // namespace testsupport
