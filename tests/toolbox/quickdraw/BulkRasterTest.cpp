// The rasteriser's bulk paths give what its pixel-by-pixel and point-by-point paths give:
// areas painted with a pattern of one colour in every transfer mode, on colour and
// one-bit worlds, and horizontal and vertical lines with any pen, cut by a limit or not.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "toolbox/quickdraw/QDInternal.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace {

using namespace toolbox::quickdraw::detail;

// Side of the square worlds that MixedWorld builds and Pixels reads; both walk kSide rows of kSide
// pixels, so they must agree on it.
constexpr SInt16 kSide = 24;

// A world whose pixels are a fixed mixture of colours, so that every mode shows.
GWorldPtr MixedWorld(SInt16 depth) {
  GWorldPtr world = nullptr;
  const Rect bounds{0, 0, kSide, kSide};
  // EXPECT rather than ASSERT because gtest's fatal assertions can only be used in functions
  // returning void, and this one returns the world.
  EXPECT_EQ(noErr, NewGWorld(&world, depth, &bounds, nullptr, nullptr, 0));
  PixMapHandle pm = GetGWorldPixMap(world);
  for (int y = 0; y < kSide; ++y) {
    // Rows are stepped by the pixmap's row bytes rather than kSide * 4, so any padding at the end
    // of a row is skipped.
    auto* row = reinterpret_cast<std::uint32_t*>(GetPixBaseAddr(pm) + y * GetPixRowBytes(pm));
    // Every pixel gets an opaque top byte and low 24 bits that vary with both x and y, so
    // neighbouring pixels differ and a mode that reads the destination shows it.
    for (int x = 0; x < kSide; ++x)
      row[x] = 0xFF000000u | std::uint32_t((x * 37 + y * 101) * 0x010203u & 0xFFFFFFu);
  }
  return world;
}

// Flattens the world row by row into kSide * kSide values without row padding, so two worlds
// compare with plain vector equality.
std::vector<std::uint32_t> Pixels(GWorldPtr world) {
  PixMapHandle pm = GetGWorldPixMap(world);
  std::vector<std::uint32_t> out;
  for (int y = 0; y < kSide; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(GetPixBaseAddr(pm) + y * GetPixRowBytes(pm));
    out.insert(out.end(), row, row + kSide);
  }
  return out;
}

// For each depth, pattern and mode, the same region is painted into two identically filled worlds,
// once by the bulk path and once pixel by pixel, and every pixel must match.
TEST(BulkRaster, OneColourPatternsPaintAsPixelByPixelInEveryMode) {
  // With every pattern bit set the pattern picks the fore colour everywhere, and with none set the
  // back colour, so both are one-colour patterns.
  const Pattern black{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
  const Pattern white{{0, 0, 0, 0, 0, 0, 0, 0}};
  // Fore and back differ in every channel, so a mode that takes the wrong one changes the result.
  const RGBColor fore{0x1234, 0xABCD, 0x7777}, back{0xFFFF, 0x0101, 0x8000};
  std::vector<SInt16> modes;
  // The source modes srcCopy through notSrcBic and the pattern modes patCopy through notPatBic are
  // each runs of consecutive values, so counting across them covers all eight of each.
  for (SInt16 m = srcCopy; m <= notSrcBic; ++m) modes.push_back(m);
  for (SInt16 m = patCopy; m <= notPatBic; ++m) modes.push_back(m);
  modes.push_back(transparent);
  modes.push_back(addOver);
  for (SInt16 depth : {32, 1})
    for (const Pattern* pat : {&black, &white})
      for (SInt16 mode : modes) {
        SCOPED_TRACE(testing::Message() << "depth " << depth << " mode " << mode
                                        << (pat == &black ? " black" : " white"));
        // Both worlds start from the same MixedWorld content, so any difference comes only from
        // the two paints.
        GWorldPtr bulk = MixedWorld(depth), plain = MixedWorld(depth);
        pixman_region32_t area;
        // pixman boxes are {x1, y1, x2, y2}: a wide band, a full-width row directly beneath it,
        // and a two-pixel-wide tall column, so runs of several lengths and a region with more than
        // one band are painted.
        const pixman_box32_t boxes[] = {{2, 1, 20, 5}, {0, 5, 24, 6}, {5, 9, 7, 23}};
        pixman_region32_init_rects(&area, boxes, 3);
        PaintArea(bulk, &area, *pat, mode, fore, back);
        PaintAreaPixelByPixel(plain, &area, *pat, mode, fore, back);
        // The region is freed only after both paints, which both read it.
        pixman_region32_fini(&area);
        EXPECT_EQ(Pixels(bulk), Pixels(plain));
        DisposeGWorld(bulk);
        DisposeGWorld(plain);
      }
}

// Runs of one colour of every short length and of the lengths where a wide fill changes its
// stores, from aligned and unaligned starts, on a wide world: the pixels a pixel-by-pixel
// paint gives, nothing written beside the runs.
TEST(BulkRaster, RunsOfOneColourFillAsPixelByPixelAtEveryLengthAndStart) {
  // The world is wide enough for runs past 1000 pixels, and four rows let successive starts land
  // on different rows.
  constexpr SInt16 kWide = 1100, kRows = 4;
  // Rect is {top, left, bottom, right}, so this is kRows tall and kWide wide.
  const Rect bounds{0, 0, kRows, kWide};
  const Pattern black{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
  // A world of this shape cannot come from MixedWorld, which is fixed at kSide square.
  auto world = [&] {
    GWorldPtr w = nullptr;
    EXPECT_EQ(noErr, NewGWorld(&w, 32, &bounds, nullptr, nullptr, 0));
    PixMapHandle pm = GetGWorldPixMap(w);
    for (int y = 0; y < kRows; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(GetPixBaseAddr(pm) + y * GetPixRowBytes(pm));
      // Each pixel starts with its own value, so a stray write beside a run changes something the
      // comparison sees.
      for (int x = 0; x < kWide; ++x) row[x] = 0xFF000000u | std::uint32_t(x * 7919 + y);
    }
    return w;
  };
  auto pixels = [&](GWorldPtr w) {
    PixMapHandle pm = GetGWorldPixMap(w);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < kRows; ++y) {
      const auto* row =
          reinterpret_cast<const std::uint32_t*>(GetPixBaseAddr(pm) + y * GetPixRowBytes(pm));
      out.insert(out.end(), row, row + kWide);
    }
    return out;
  };
  std::vector<int> lengths;
  for (int n = 1; n <= 70; ++n) lengths.push_back(n);
  // Lengths one below, at and one above 128, 256 and 512, plus 1000 and kWide - 3; at 1097 even
  // start 3 ends exactly at the right edge (3 + 1097 = 1100).
  for (int n : {127, 128, 129, 255, 256, 257, 511, 512, 513, 1000, kWide - 3}) lengths.push_back(n);
  const RGBColor colours[] = {{0xFFFF, 0xFFFF, 0xFFFF}, {0xEDED, 0xF3F3, 0xFEFE}, {0, 0, 0}};
  // One pair of worlds serves every run, so earlier runs stay painted; both worlds get the same
  // sequence of paints and stay equal as long as each paint matches.
  GWorldPtr bulk = world(), plain = world();
  for (const RGBColor& colour : colours)
    for (int n : lengths)
      for (int start = 0; start < 4 && start + n <= kWide; ++start) {
        pixman_region32_t area;
        // The run is n pixels wide and one row tall, on row start % kRows, so start 3 paints row
        // 3.
        pixman_region32_init_rect(&area, start, start % kRows, unsigned(n), 1);
        PaintArea(bulk, &area, black, patCopy, colour, colour);
        PaintAreaPixelByPixel(plain, &area, black, patCopy, colour, colour);
        pixman_region32_fini(&area);
        // ASSERT stops at the first mismatch so one bad length does not flood the output; the
        // message names the length and start.
        ASSERT_EQ(pixels(bulk), pixels(plain)) << "length " << n << " from " << start;
      }
  DisposeGWorld(bulk);
  DisposeGWorld(plain);
}

TEST(BulkRaster, StraightLinesCoverWhatTheirPointsCover) {
  struct Line {
    Point a, b;  // {v, h}
  };
  // Horizontal and vertical lines drawn in both directions, single points, and lines that run
  // beyond the 24-pixel world at one or both ends.
  const Line lines[] = {{{5, 3}, {5, 19}},  {{5, 19}, {5, 3}}, {{2, 7}, {20, 7}},
                        {{20, 7}, {2, 7}},  {{9, 9}, {9, 9}},  {{-4, -6}, {-4, 30}},
                        {{30, 12}, {-8, 12}}, {{0, 0}, {0, 0}}};
  // Pens include zero width or height and a negative height, alongside ordinary sizes.
  const Point pens[] = {{1, 1}, {3, 2}, {1, 5}, {0, 1}, {2, 0}, {-1, 3}};
  // Limits: the whole world, a small box, one wholly outside every line, and a single pixel.
  const pixman_box32_t limits[] = {{0, 0, 24, 24}, {6, 4, 10, 8}, {30, 30, 40, 40},
                                   {4, 5, 5, 6}};
  for (const Line& line : lines)
    for (Point pen : pens)
      for (int l = -1; l < 4; ++l) {
        SCOPED_TRACE(testing::Message() << "line (" << line.a.h << "," << line.a.v << ")-("
                                        << line.b.h << "," << line.b.v << ") pen " << pen.h
                                        << "x" << pen.v << " limit " << l);
        // l of -1 stands for no limit at all.
        const pixman_box32_t* limit = l < 0 ? nullptr : &limits[l];
        pixman_region32_t bulk, plain;
        LineArea(&bulk, line.a, line.b, pen.h, pen.v, limit);
        LineAreaPointByPoint(&plain, line.a, line.b, pen.h, pen.v, limit);
        EXPECT_TRUE(pixman_region32_equal(&bulk, &plain));
        // Both regions are finished here, so each line function must leave its output initialised,
        // even when nothing is covered.
        pixman_region32_fini(&bulk);
        pixman_region32_fini(&plain);
      }
}

}  // namespace
