// The union of the outlines a pen's rectangle sweeps along polylines that go one way in x,
// scan-converted column by column straight into 32-bit pixels. Every corner of those
// outlines has whole coordinates, so inside one pixel column each outline is bounded by one
// line above and one below; along such a polyline the outlines that meet a column overlap
// one after the other (each pair shares the pen's rectangle at their common point), so the
// union there is one interval, from the lowest of the upper lines to the highest of the
// lower ones. Each pixel's coverage is the area of that interval inside it, found exactly.
#pragma once

#include <pixman.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "toolbox/base/MacTypes.h"

namespace toolbox::quartz {

// 32-bit pixels that a user space maps onto by whole pixels: the user point (x, y) is the
// pixel (x + dx, y + dy). Only the pixels inside the clip's boxes are written.
struct PixelWindow {
  std::uint32_t* pixels = nullptr;
  std::ptrdiff_t stride = 0;  // in pixels
  long long dx = 0, dy = 0;
  std::span<const pixman_box32_t> clip;
};

class SweptLineRaster {
 public:
  // Paints the opaque `pixel` over the union of the outlines a pen of penW × penH (both
  // positive) sweeps along the lines, each pixel of the window by the area of it the union
  // covers, composited as Cairo's fill of the same area in that colour composites it. A line
  // repeating the one before (either way) is left out. Returns false, with nothing written,
  // unless the lines make polylines (a line starting where the one before ended continues
  // one) that each go one way in x and whose columns do not meet.
  bool Fill(std::span<const std::pair<Point, Point>> lines, int penW, int penH,
            const PixelWindow& window, std::uint32_t pixel);

  // The pixel `src` laid over `dst` with a coverage of `alpha` / 255, component by
  // component, with Cairo's rounding.
  static std::uint32_t Blend(std::uint32_t src, unsigned alpha, std::uint32_t dst);

 private:
  // A line of a polyline, its ends in whole coordinates, ordered so that x0 <= x1 along a
  // polyline that goes right, and its rise a column (0 when vertical).
  struct Segment {
    long long x0, y0, x1, y1;
    double slope;
  };
  // A polyline's segments in segments_, ordered left to right.
  struct Polyline {
    std::size_t first, count;
  };
  // A linear function over a column, by its values at the column's left and right edges.
  struct Edge {
    double left, right;
  };
  // Part of an envelope: linear from f0 at u0 to f1 at u1, 0 <= u0 < u1 <= 1, between lo
  // and hi; `spread` is its width over its rise (0 when it is flat).
  struct Piece {
    double u0, u1, f0, f1;
    double lo, hi, spread;
  };

  // Reads the lines into polylines going right; false when they do not make such ones.
  bool Gather(std::span<const std::pair<Point, Point>> lines, int penW);
  // The lowest (sign 1) or the highest (sign -1) of the edges across a column, as pieces
  // from left to right.
  static void Envelope(const std::vector<Edge>& edges, double sign, std::vector<Piece>& out);
  static Piece MakePiece(double u0, double u1, double f0, double f1);
  // The area of the row (row <= y < row + 1) that lies above the pieces (y less than theirs).
  static double RowAreaAbove(const std::vector<Piece>& pieces, long long row);
  // The union's coverage in column x of user space, written into the window's pixels.
  void FillColumn(long long x, std::size_t first, std::size_t end, int penW, int penH,
                  const PixelWindow& window, std::uint32_t pixel);

  std::vector<Segment> segments_;
  std::vector<Polyline> polylines_;
  std::vector<std::pair<long long, long long>> columns_;  // each polyline's [first, end)
  std::vector<std::pair<long long, long long>> spans_;    // the same, sorted
  std::vector<Edge> tops_, bottoms_;
  std::vector<Piece> upper_, lower_;
};

}  // namespace toolbox::quartz
