/*
 * Fill has Gather read the lines into polylines running left to right, and rejects input whose
 * polylines turn back in x or share a column, before it writes any pixel. It then walks each
 * polyline's columns inside the clip's horizontal extent. For each column, FillColumn turns every
 * segment whose pen outline reaches that column into an upper and a lower line. Envelope reduces
 * those lines to the least upper and the greatest lower boundary, as linear pieces. RowAreaAbove
 * integrates both boundaries over each pixel row, and their difference is the pixel's coverage,
 * which Blend composites with the colour. The member vectors are scratch storage, refilled by
 * every call and kept so their memory is reused.
 */
#include "toolbox/quartz/SweptLineRaster.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace toolbox::quartz {
namespace {

// The integral of min(max(v, 0), 1) from minus infinity to v.
double Ramp(double v) { return v <= 0 ? 0 : v >= 1 ? v - 0.5 : v * v / 2; }

// x * a / 255 for bytes, rounded as Cairo's compositing rounds it.
std::uint32_t Scale(std::uint32_t x, std::uint32_t a) {
  // This is t / 255 rounded, without a division: x = a = 255 gives t = 65152, t >> 8 = 254, and
  // (65152 + 254) >> 8 = 255.
  const std::uint32_t t = x * a + 0x7F;
  return (t + (t >> 8)) >> 8;
}

}  // namespace

std::uint32_t SweptLineRaster::Blend(std::uint32_t src, unsigned alpha, std::uint32_t dst) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
    // Every byte, the alpha byte included, is mixed by the same rule, and each result is kept
    // within its own 8 bits.
    out |= std::min<std::uint32_t>(255, Scale(s, alpha) + Scale(d, 255 - alpha)) << shift;
  }
  return out;
}

// segments_, polylines_ and columns_ are rebuilt from empty on every call; Fill draws nothing when
// this returns false.
bool SweptLineRaster::Gather(std::span<const std::pair<Point, Point>> lines, int penW) {
  segments_.clear();
  polylines_.clear();
  columns_.clear();
  int direction = 0;  // of the polyline being read: 1 right, -1 left, 0 not known yet
  // Finishes the latest polyline: a leftward one is turned into a rightward one, and its column
  // range [leftmost x, rightmost x + penW) is recorded, because the pen's rectangle reaches penW
  // columns past its last point.
  auto close = [&] {
    if (polylines_.empty()) return;
    const Polyline& p = polylines_.back();
    const auto begin = segments_.begin() + std::ptrdiff_t(p.first);
    const auto end = begin + std::ptrdiff_t(p.count);
    // A polyline going left is the same union read from its other end.
    if (direction < 0) {
      // Swapping both ends negates dx and dy together, so each segment's stored slope stays
      // correct.
      std::reverse(begin, end);
      for (auto s = begin; s != end; ++s) {
        std::swap(s->x0, s->x1);
        std::swap(s->y0, s->y1);
      }
    }
    // For example, a polyline from x 3 to x 10 with penW 2 covers columns [3, 12).
    columns_.emplace_back(begin->x0, (end - 1)->x1 + penW);
  };
  const std::pair<Point, Point>* last = nullptr;
  for (const auto& line : lines) {
    if (last && (line == *last || (line.first == last->second && line.second == last->first)))
      continue;
    // A line that does not start where the previous kept line ended opens a new polyline, whose
    // direction is learned afresh.
    if (!last || line.first != last->second) {
      close();
      polylines_.push_back(Polyline{segments_.size(), 0});
      direction = 0;
    }
    // d is the sign of dx. A vertical line (d 0) fits either direction and never sets it, so a
    // polyline made only of vertical lines stays as read.
    const int d = (line.second.h > line.first.h) - (line.second.h < line.first.h);
    if (d != 0) {
      if (direction != 0 && d != direction) return false;
      direction = d;
    }
    // The slope is the rise per column: (0, 0) to (4, 2) gives 0.5.
    const long long dx = line.second.h - line.first.h, dy = line.second.v - line.first.v;
    segments_.push_back(Segment{line.first.h, line.first.v, line.second.h, line.second.v,
                                dx ? double(dy) / double(dx) : 0});
    ++polylines_.back().count;
    last = &line;
  }
  close();
  // Two polylines in one column could leave two intervals there.
  std::vector<std::pair<long long, long long>>& sorted = spans_;
  sorted = columns_;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 1; i < sorted.size(); ++i)
    if (sorted[i].first < sorted[i - 1].second) return false;
  return true;
}

void SweptLineRaster::Envelope(const std::vector<Edge>& edges, double sign,
                               std::vector<Piece>& out) {
  out.clear();
  if (edges.size() == 1) {
    out.push_back(MakePiece(0, 1, edges[0].left, edges[0].right));
    return;
  }
  auto at = [&](std::size_t i, double u) {
    return edges[i].left + (edges[i].right - edges[i].left) * u;
  };
  auto slope = [&](std::size_t i) { return sign * (edges[i].right - edges[i].left); };
  // The starting edge has the least signed value at the column's left edge. On a tie it is the one
  // falling faster, which stays lowest just to the right.
  std::size_t current = 0;
  for (std::size_t i = 1; i < edges.size(); ++i) {
    const double a = sign * edges[i].left, b = sign * edges[current].left;
    if (a < b || (a == b && slope(i) < slope(current))) current = i;
  }
  // From the left edge, the current edge holds until one that falls away faster crosses it;
  // each change goes to a steeper edge, so there are fewer changes than edges.
  double u = 0;
  for (;;) {
    const double s = slope(current), v = sign * at(current, u);
    double next = 1;
    std::size_t to = edges.size();
    for (std::size_t j = 0; j < edges.size(); ++j) {
      const double sj = slope(j);
      if (j == current || sj >= s) continue;
      // Edge j, with a smaller slope, catches the current edge after the gap at u divided by the
      // difference in slopes; the max keeps rounding from placing the crossing before u. With sign
      // 1, current 2u and j equal to 1 - u, a gap of 1 over a slope difference of 3 gives u = 1/3.
      const double uj = std::max(u, u + (sign * at(j, u) - v) / (s - sj));
      // Among crossings at the same u, the steeper edge wins, since it stays below the others
      // afterwards.
      if (uj < next || (uj == next && to < edges.size() && sj < slope(to))) {
        next = uj;
        to = j;
      }
    }
    // A switch exactly at u adds no empty piece; the last piece always runs to 1.
    if (next > u) out.push_back(MakePiece(u, next, at(current, u), at(current, next)));
    if (to == edges.size()) break;
    u = next;
    current = to;
  }
}

SweptLineRaster::Piece SweptLineRaster::MakePiece(double u0, double u1, double f0, double f1) {
  const double lo = std::min(f0, f1), hi = std::max(f0, f1);
  // spread is width over rise: u from 0 to 1 while f rises by 2 gives 0.5. Rises under 1e-9 count
  // as flat, so the division stays finite.
  return Piece{u0, u1, f0, f1, lo, hi, hi - lo < 1e-9 ? 0 : (u1 - u0) / (hi - lo)};
}

double SweptLineRaster::RowAreaAbove(const std::vector<Piece>& pieces, long long row) {
  double area = 0;
  for (const Piece& p : pieces) {
    const double lo = p.lo - double(row), hi = p.hi - double(row);
    // Values are measured from the row's top. A piece at or below the row's bottom counts its full
    // width, and one at or above its top counts nothing. A flat piece counts its width times its
    // depth into the row. A sloped piece counts the integral of its clamped depth, which the
    // change of variable du = spread·df turns into spread × (Ramp(hi) − Ramp(lo)). For example, f
    // rising from row to row + 2 across the full width gives 0.5 × 1.5 = 0.75.
    if (lo >= 1) area += p.u1 - p.u0;
    else if (hi <= 0) continue;
    else if (p.spread == 0) area += (p.u1 - p.u0) * std::clamp(lo, 0.0, 1.0);
    else area += p.spread * (Ramp(hi) - Ramp(lo));
  }
  return area;
}

void SweptLineRaster::FillColumn(long long x, std::size_t first, std::size_t end, int penW,
                                 int penH, const PixelWindow& window, std::uint32_t pixel) {
  // Each outline's upper and lower lines across the column [x, x + 1].
  tops_.clear();
  bottoms_.clear();
  for (std::size_t i = first; i < end; ++i) {
    const Segment& s = segments_[i];
    // A vertical segment's outline is the pen rectangle stretched from the segment's upper end to
    // penH below its lower end, the same at both edges of the column.
    if (s.x0 == s.x1) {
      const double top = double(std::min(s.y0, s.y1)), bottom = double(std::max(s.y0, s.y1) + penH);
      tops_.push_back(Edge{top, top});
      bottoms_.push_back(Edge{bottom, bottom});
      continue;
    }
    // The pen's left corners follow the line from x0 to x1, its right corners the line
    // moved right by its width: going down, the upper outline is the top-right corner's
    // path and the lower one the bottom-left's; going up, the other way round.
    auto y = [&](long long at) {
      // Clamped outside [x0, x1], so beyond a segment's ends the outline follows the flat top or
      // bottom of the pen at that end.
      return at <= s.x0 ? double(s.y0) : at >= s.x1 ? double(s.y1)
                                                    : double(s.y0) + s.slope * double(at - s.x0);
    };
    const bool down = s.y1 >= s.y0;
    const long long topShift = down ? penW : 0, bottomShift = down ? 0 : penW;
    tops_.push_back(Edge{y(x - topShift), y(x + 1 - topShift)});
    bottoms_.push_back(Edge{y(x - bottomShift) + penH, y(x + 1 - bottomShift) + penH});
  }
  // Each envelope has at least one piece, since the range holds at least one segment.
  Envelope(tops_, 1, upper_);
  Envelope(bottoms_, -1, lower_);
  double topMin = upper_[0].lo, topMax = upper_[0].hi;
  double bottomMin = lower_[0].lo, bottomMax = lower_[0].hi;
  for (const Piece& p : upper_) {
    topMin = std::min(topMin, p.lo);
    topMax = std::max(topMax, p.hi);
  }
  for (const Piece& p : lower_) {
    bottomMin = std::min(bottomMin, p.lo);
    bottomMax = std::max(bottomMax, p.hi);
  }
  // Rows from the floor of the highest top to the ceiling of the lowest bottom can be touched.
  // Tops at 2.5 and bottoms at 5.25 give rows 2 through 5, of which rows 3 and 4 are whole.
  const long long rowFirst = static_cast<long long>(std::floor(topMin));
  const long long rowEnd = static_cast<long long>(std::ceil(bottomMax));
  // Rows below every upper line and above every lower one are covered whole.
  const long long wholeFirst = static_cast<long long>(std::ceil(topMax));
  const long long wholeEnd = static_cast<long long>(std::floor(bottomMin));
  // Clip boxes are in window pixels and rows in user space, so dy is taken off the box limits here
  // and added back in at().
  const long long px = x + window.dx;
  for (const pixman_box32_t& box : window.clip) {
    if (px < box.x1 || px >= box.x2) continue;
    const long long from = std::max(rowFirst, box.y1 - window.dy);
    const long long to = std::min(rowEnd, box.y2 - window.dy);
    if (from >= to) continue;
    auto at = [&](long long row) {
      return window.pixels + ((row + window.dy) * window.stride + px);
    };
    auto blend = [&](long long row) {
      // Coverage is the area above the lower boundary minus the area above the upper one. With the
      // upper boundary flat at 2.5 and the lower at 5.25, row 2 gets 1 − 0.5 = 0.5 (alpha 128) and
      // row 5 gets 0.25 − 0 (alpha 64).
      const double below = row + 1 <= bottomMin ? 1 : RowAreaAbove(lower_, row);
      const double above = row >= topMax ? 0 : RowAreaAbove(upper_, row);
      const double covered = std::clamp(below - above, 0.0, 1.0);
      const unsigned alpha = static_cast<unsigned>(covered * 255 + 0.5);
      std::uint32_t* p = at(row);
      // Full coverage replaces the pixel; zero coverage leaves it as it was.
      if (alpha == 255) *p = pixel;
      else if (alpha > 0) *p = Blend(pixel, alpha, *p);
    };
    const long long wholeFrom = std::clamp(wholeFirst, from, to);
    // The max keeps wholeTo from falling before wholeFrom when no row is whole, so the three loops
    // visit each row of [from, to) once, in order.
    const long long wholeTo = std::clamp(std::max(wholeEnd, wholeFirst), from, to);
    long long row = from;
    for (; row < wholeFrom; ++row) blend(row);
    for (; row < wholeTo; ++row) *at(row) = pixel;
    for (; row < to; ++row) blend(row);
  }
}

bool SweptLineRaster::Fill(std::span<const std::pair<Point, Point>> lines, int penW, int penH,
                           const PixelWindow& window, std::uint32_t pixel) {
  // These checks and Gather run before any write, so a false return leaves the pixels untouched.
  if (penW <= 0 || penH <= 0 || !window.pixels || !Gather(lines, penW)) return false;
  // This is the horizontal extent of all clip boxes. With no boxes, clipLeft stays above
  // clipRight, and the call succeeds without drawing.
  long long clipLeft = LLONG_MAX, clipRight = LLONG_MIN;
  for (const pixman_box32_t& box : window.clip) {
    clipLeft = std::min<long long>(clipLeft, box.x1);
    clipRight = std::max<long long>(clipRight, box.x2);
  }
  if (clipLeft >= clipRight) return true;
  clipLeft -= window.dx;
  clipRight -= window.dx;
  // Along a polyline, x0 and x1 never decrease from segment to segment, so first and end only move
  // forward across its columns.
  for (std::size_t k = 0; k < polylines_.size(); ++k) {
    const Polyline& p = polylines_[k];
    const std::size_t stop = p.first + p.count;
    std::size_t first = p.first, end = p.first;
    const long long to = std::min(columns_[k].second, clipRight);
    for (long long x = std::max(columns_[k].first, clipLeft); x < to; ++x) {
      // The polyline's segments whose outlines meet the column: x0 <= x < x1 + penW.
      while (first < stop && segments_[first].x1 + penW <= x) ++first;
      while (end < stop && segments_[end].x0 <= x) ++end;
      if (first < end) FillColumn(x, first, end, penW, penH, window, pixel);
    }
  }
  return true;
}

}  // namespace toolbox::quartz
