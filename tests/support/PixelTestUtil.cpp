/*
 * Builds pixel views over a bitmap, a port's pixmap or a raw buffer, reads one 32-bit word at a
 * point given in the view's own coordinates, and on top of those reads builds, matches and counts
 * '#'/'.' masks and compares two views. Every helper reads through Pixel, so points outside the
 * view and views with a null base read as 0. Colour tests mask off the top byte, so alpha never
 * decides a match.
 */
#include "tests/support/PixelTestUtil.h"

#include <sstream>

#include "toolbox/quickdraw/QDPng.h"

namespace testsupport {

PixelView ViewOf(const BitMap* bits) {
  PixelView v;
  // A null bitmap gives a default view whose null base makes every later Pixel read 0.
  if (!bits) return v;
  v.base = reinterpret_cast<const std::uint8_t*>(bits->baseAddr);
  v.rowBytes = bits->rowBytes;
  v.bounds = bits->bounds;
  return v;
}

PixelView ViewOf(GrafPtr port) {
  // A port with no pixmap gives the same empty view.
  return port && port->portPixMap ? ViewOf(*port->portPixMap) : PixelView{};
}

PixelView ViewOf(const void* base, SInt32 rowBytes, int width, int height) {
  return PixelView{static_cast<const std::uint8_t*>(base), rowBytes,
                   Rect{0, 0, SInt16(height), SInt16(width)}};
}

std::uint32_t Pixel(const PixelView& view, int h, int v) {
  const Rect& b = view.bounds;
  if (!view.base || h < b.left || h >= b.right || v < b.top || v >= b.bottom) return 0;
  // The row offset comes from bounds.top and the column from bounds.left: with bounds top 10, left
  // 20, the point (25, 12) reads row 2, word 5.
  const auto* row = reinterpret_cast<const std::uint32_t*>(
      view.base + std::ptrdiff_t(v - b.top) * view.rowBytes);
  return row[h - b.left];
}

std::vector<std::string> MaskOf(const PixelView& view, const Rect& area, std::uint32_t ink) {
  std::vector<std::string> rows;
  for (int v = area.top; v < area.bottom; ++v) {
    std::string row;
    for (int h = area.left; h < area.right; ++h)
      row += ((Pixel(view, h, v) ^ ink) & 0xFFFFFF) == 0 ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

namespace {
std::string Join(const std::vector<std::string>& rows) {
  std::string s;
  for (const auto& r : rows) s += "  " + r + "\n";
  return s;
}
}  // namespace

::testing::AssertionResult MatchesMask(const PixelView& view, const Rect& area,
                                       const std::vector<std::string>& expected,
                                       std::uint32_t ink) {
  const std::vector<std::string> actual = MaskOf(view, area, ink);
  // Vector equality also fails when the row count or any row's length differs from the expected
  // art.
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\nexpected:\n" << Join(expected) << "actual:\n"
                                       << Join(actual);
}

int CountPixels(const PixelView& view, const Rect& area, std::uint32_t colour) {
  int n = 0;
  for (int v = area.top; v < area.bottom; ++v)
    for (int h = area.left; h < area.right; ++h)
      if (((Pixel(view, h, v) ^ colour) & 0xFFFFFF) == 0) ++n;
  return n;
}

::testing::AssertionResult SamePixels(const PixelView& a, const PixelView& b, const Rect& area) {
  int differing = 0;
  std::ostringstream first;
  for (int v = area.top; v < area.bottom; ++v)
    for (int h = area.left; h < area.right; ++h)
      if (((Pixel(a, h, v) ^ Pixel(b, h, v)) & 0xFFFFFF) != 0) {
        // Only the first differing point is described; later ones only add to the count.
        if (!differing)
          first << "first at (" << h << ", " << v << "): " << std::hex << Pixel(a, h, v)
                << " vs " << Pixel(b, h, v);
        ++differing;
      }
  if (!differing) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differing << " pixels differ; " << first.str();
}

std::string SaveForLooking(const PixelView& view, const std::string& name) {
  const std::string path = name + ".png";
  // Writes the whole view, not just an area, with its size taken from the bounds.
  toolbox::quickdraw::WritePNG(path.c_str(), view.base, view.rowBytes,
                               view.bounds.right - view.bounds.left,
                               view.bounds.bottom - view.bounds.top);
  return path;
}

}  // namespace testsupport
