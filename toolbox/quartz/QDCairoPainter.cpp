// Shapes are built as Cairo paths on pixel edges, so that at scale 1 each covers exactly
// the pixels QuickDraw would; Cairo then smooths what is not axis-aligned.
#include "toolbox/quartz/QDCairoPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include <pixman.h>

#include "toolbox/fonts/FontCache.h"
#include "toolbox/quartz/CairoText.h"

namespace toolbox::quartz {
namespace {

struct Corner {
  int x, y;
};

// The outline a pen's rectangle of w × h (both positive) sweeps along a line from `from`
// to `to`, counter-clockwise from its corner of least x (then least y), in `out`; returns
// its size. It is the convex hull of the rectangle's corners at both ends, as a monotone
// chain over them finds it: one rectangle when the line is horizontal, vertical or a point,
// else a hexagon whose corners follow from the line's direction.
int PenOutline(Point from, Point to, int w, int h, std::array<Corner, 6>& out) {
  // The hull is the same either way along the line: start from its left (then upper) end.
  const bool forward = from.h < to.h || (from.h == to.h && from.v <= to.v);
  const Corner p{forward ? from.h : to.h, forward ? from.v : to.v};
  const Corner q{forward ? to.h : from.h, forward ? to.v : from.v};
  auto at = [](Corner c, int dx, int dy) { return Corner{c.x + dx, c.y + dy}; };
  if (p.x == q.x || p.y == q.y) {
    const Corner top{p.x, std::min(p.y, q.y)};
    const int width = q.x - p.x + w, height = std::abs(q.y - p.y) + h;
    out = {top, at(top, width, 0), at(top, width, height), at(top, 0, height)};
    return 4;
  }
  if (q.y > p.y)
    out = {p, at(p, w, 0), at(q, w, 0), at(q, w, h), at(q, 0, h), at(p, 0, h)};
  else
    out = {p, q, at(q, w, 0), at(q, w, h), at(p, w, h), at(p, 0, h)};
  return 6;
}

bool AllBits(const Pattern8& p, std::uint8_t v) {
  return std::all_of(p.begin(), p.end(), [v](std::uint8_t b) { return b == v; });
}

// The plain mode (copy, or, XOR, bic) a transfer mode paints as, the not-modes turning
// their pattern over; the arithmetic modes paint as copy here.
int PlainMode(int mode, Pattern8& pattern) {
  int m = mode >= qdmode::kPatternBase ? mode - qdmode::kPatternBase : mode;
  if (m < 0 || m > 7) m = qdmode::kCopy;
  if (m >= qdmode::kNotCopy) {
    for (std::uint8_t& b : pattern) b = std::uint8_t(~b);
    m -= 4;
  }
  return m;
}

// The byte Cairo keeps for a colour component v (it scales to 16 bits and keeps the high
// byte) when v is k / 255, as the painter's colours made from QuickDraw's are; else -1.
int ComponentByte(double v) {
  if (!(v >= 0 && v <= 1)) return -1;
  const long k = std::lround(v * 255);
  return double(k) / 255.0 == v ? int(k) : -1;
}

// The pixel Cairo stores for an opaque colour of 8-bit components; false for another colour.
bool OpaquePixel(PaintColor colour, std::uint32_t& pixel) {
  const int r = ComponentByte(colour.r), g = ComponentByte(colour.g), b = ComponentByte(colour.b);
  if (r < 0 || g < 0 || b < 0) return false;
  pixel = 0xFF000000u | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
  return true;
}

bool WholeNumber(double v) { return std::fabs(v) < 1e9 && std::floor(v) == v; }

// A 32-bit image the context maps user space onto by whole pixels: the pixel of a user
// point is (x + dx, y + dy), and Cairo lets through exactly the clip's whole-pixel boxes.
struct PixelTarget {
  cairo_surface_t* surface = nullptr;
  long long dx = 0, dy = 0;
  std::vector<pixman_box32_t> clip;  // in pixels, inside the image
};

bool OpenPixelTarget(cairo_t* cr, PixelTarget& t) {
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER)
    return false;
  cairo_surface_t* s = cairo_get_group_target(cr);
  if (!s || cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32)
    return false;
  double sx = 0, sy = 0, ox = 0, oy = 0;
  cairo_surface_get_device_scale(s, &sx, &sy);
  cairo_surface_get_device_offset(s, &ox, &oy);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  // Cairo moves a point by the matrix and then by the surface's offset: with whole numbers
  // both sums are exact, and a whole-pixel edge stays one.
  if (sx != 1 || sy != 1 || m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0 ||
      !WholeNumber(m.x0) || !WholeNumber(m.y0) || !WholeNumber(ox) || !WholeNumber(oy))
    return false;
  t.surface = s;
  t.dx = static_cast<long long>(m.x0 + ox);
  t.dy = static_cast<long long>(m.y0 + oy);
  // Without a clip, or with one of paths, Cairo gives no rectangles and the fill goes
  // through it.
  cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
  bool whole = list->status == CAIRO_STATUS_SUCCESS;
  const long long width = cairo_image_surface_get_width(s);
  const long long height = cairo_image_surface_get_height(s);
  t.clip.clear();
  for (int i = 0; whole && i < list->num_rectangles; ++i) {
    const cairo_rectangle_t& r = list->rectangles[i];
    if (!WholeNumber(r.x) || !WholeNumber(r.y) || !WholeNumber(r.width) ||
        !WholeNumber(r.height)) {
      whole = false;
      break;
    }
    const long long x1 = std::max(0LL, static_cast<long long>(r.x) + t.dx);
    const long long y1 = std::max(0LL, static_cast<long long>(r.y) + t.dy);
    const long long x2 = std::min(width, static_cast<long long>(r.x + r.width) + t.dx);
    const long long y2 = std::min(height, static_cast<long long>(r.y + r.height) + t.dy);
    if (x1 < x2 && y1 < y2)
      t.clip.push_back(pixman_box32_t{int32_t(x1), int32_t(y1), int32_t(x2), int32_t(y2)});
  }
  cairo_rectangle_list_destroy(list);
  return whole;
}

// An 8×8 tile: `on` where the pattern bit is set, `off` elsewhere (premultiplied words).
cairo_pattern_t* Tile(const Pattern8& p, std::uint32_t on, std::uint32_t off) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < 8; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < 8; ++x) row[x] = (p[y] & (0x80 >> x)) ? on : off;
  }
  cairo_surface_mark_dirty(s);
  cairo_pattern_t* pat = cairo_pattern_create_for_surface(s);
  cairo_surface_destroy(s);
  cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pat, CAIRO_FILTER_NEAREST);
  return pat;
}

std::uint32_t Opaque(PaintColor c) {
  auto byte = [](double v) { return std::uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return 0xFF000000u | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

// Region rectangles less the region inset by a pen of w × h.
std::vector<Rect> RegionFrame(const std::vector<Rect>& rects, int w, int h) {
  pixman_region32_t region, eroded, shifted, frame;
  pixman_region32_init(&region);
  for (const Rect& r : rects)
    if (r.right > r.left && r.bottom > r.top)
      pixman_region32_union_rect(&region, &region, r.left, r.top, r.right - r.left,
                                 r.bottom - r.top);
  pixman_region32_init(&eroded);
  pixman_region32_copy(&eroded, &region);
  pixman_region32_init(&shifted);
  for (int d = 1; d <= w; ++d)
    for (int sign : {-1, 1}) {
      pixman_region32_copy(&shifted, &region);
      pixman_region32_translate(&shifted, sign * d, 0);
      pixman_region32_intersect(&eroded, &eroded, &shifted);
    }
  // Columns shrink after the runs have, as InsetRgn does it.
  pixman_region32_t runs;
  pixman_region32_init(&runs);
  pixman_region32_copy(&runs, &eroded);
  for (int d = 1; d <= h; ++d)
    for (int sign : {-1, 1}) {
      pixman_region32_copy(&shifted, &runs);
      pixman_region32_translate(&shifted, 0, sign * d);
      pixman_region32_intersect(&eroded, &eroded, &shifted);
    }
  pixman_region32_init(&frame);
  pixman_region32_subtract(&frame, &region, &eroded);
  int n = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(&frame, &n);
  std::vector<Rect> out;
  for (int i = 0; i < n; ++i)
    out.push_back(Rect{SInt16(boxes[i].y1), SInt16(boxes[i].x1), SInt16(boxes[i].y2),
                       SInt16(boxes[i].x2)});
  for (pixman_region32_t* r : {&region, &eroded, &runs, &shifted, &frame})
    pixman_region32_fini(r);
  return out;
}

}  // namespace

void QDCairoPainter::PaintPath(const Pattern8& patternIn, int mode, cairo_fill_rule_t rule) {
  Pattern8 pattern = patternIn;
  const int m = PlainMode(mode, pattern);
  cairo_save(cr_);
  cairo_set_fill_rule(cr_, rule);
  const bool solid = AllBits(pattern, 0xFF), empty = AllBits(pattern, 0);
  cairo_pattern_t* tile = nullptr;
  bool draw = true;
  switch (m) {
    case qdmode::kCopy:
      if (solid || empty) {
        const PaintColor c = solid ? fore_ : back_;
        cairo_set_source_rgb(cr_, c.r, c.g, c.b);
      } else {
        tile = Tile(pattern, Opaque(fore_), Opaque(back_));
      }
      break;
    case qdmode::kOr:
    case qdmode::kBic: {
      const PaintColor c = m == qdmode::kOr ? fore_ : back_;
      if (empty) draw = false;
      else if (solid) cairo_set_source_rgb(cr_, c.r, c.g, c.b);
      else tile = Tile(pattern, Opaque(c), 0);
      break;
    }
    case qdmode::kXor:
      cairo_set_operator(cr_, CAIRO_OPERATOR_DIFFERENCE);
      if (empty) draw = false;
      else if (solid) cairo_set_source_rgb(cr_, 1, 1, 1);
      else tile = Tile(pattern, 0xFFFFFFFFu, 0);
      break;
  }
  if (tile) {
    cairo_set_source(cr_, tile);
    cairo_pattern_destroy(tile);
  }
  if (draw) cairo_fill(cr_);
  cairo_new_path(cr_);
  cairo_restore(cr_);
}

bool QDCairoPainter::SolidPaint(const Pattern8& patternIn, int mode, PaintColor& colour,
                                bool& paints) const {
  Pattern8 pattern = patternIn;
  const int m = PlainMode(mode, pattern);
  const bool solid = AllBits(pattern, 0xFF), empty = AllBits(pattern, 0);
  paints = true;
  switch (m) {
    case qdmode::kCopy:
      if (!solid && !empty) return false;
      colour = solid ? fore_ : back_;
      return true;
    case qdmode::kOr:
    case qdmode::kBic:
      if (empty) {
        paints = false;
        return true;
      }
      if (!solid) return false;
      colour = m == qdmode::kOr ? fore_ : back_;
      return true;
    default:
      return false;  // XOR inverts what is there
  }
}

bool QDCairoPainter::WritesWholePixels() const {
  PixelTarget target;
  return OpenPixelTarget(cr_, target);
}

bool QDCairoPainter::WriteBoxes(const Box* boxes, std::size_t count, PaintColor colour) {
  // An opaque colour over the pixels it covers fully replaces them: Cairo fills such boxes
  // with the colour's pixel as well.
  std::uint32_t pixel = 0;
  if (!OpaquePixel(colour, pixel)) return false;
  PixelTarget target;
  if (!OpenPixelTarget(cr_, target)) return false;
  cairo_surface_flush(target.surface);
  auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(target.surface));
  const int stride = cairo_image_surface_get_stride(target.surface) / 4;
  for (std::size_t i = 0; i < count; ++i) {
    const long long x1 = boxes[i].x1 + target.dx, x2 = boxes[i].x2 + target.dx;
    const long long y1 = boxes[i].y1 + target.dy, y2 = boxes[i].y2 + target.dy;
    for (const pixman_box32_t& c : target.clip) {
      const long long l = std::max<long long>(x1, c.x1), t = std::max<long long>(y1, c.y1);
      const long long rt = std::min<long long>(x2, c.x2), bt = std::min<long long>(y2, c.y2);
      if (l >= rt || t >= bt) continue;
      const int w = int(rt - l), h = int(bt - t);
      // A tick's few pixels are stored one by one; pixman's fill is for the wide boxes.
      if (w * std::int64_t(h) <= 64 || !pixman_fill(data, stride, 32, int(l), int(t), w, h, pixel))
        for (int y = 0; y < h; ++y) std::fill_n(data + (t + y) * stride + l, w, pixel);
    }
  }
  cairo_surface_mark_dirty(target.surface);
  return true;
}

bool QDCairoPainter::WriteBoxesForVerb(Verb verb, const Box* boxes, std::size_t count,
                                       const Pattern8* fillPattern) {
  if (!wholePixelWrites_) return false;
  PaintColor colour;
  bool paints = true;
  bool solid = false;
  switch (verb) {
    case Verb::kFrame:
    case Verb::kPaint:
      solid = SolidPaint(penPat_, penMode_, colour, paints);
      break;
    case Verb::kErase:
      solid = SolidPaint(backPat_, qdmode::kPatternBase + qdmode::kCopy, colour, paints);
      break;
    case Verb::kFill:
      solid = SolidPaint(fillPattern ? *fillPattern : penPat_,
                         qdmode::kPatternBase + qdmode::kCopy, colour, paints);
      break;
    case Verb::kInvert:
      return false;
  }
  if (!solid) return false;
  if (!paints) {
    cairo_new_path(cr_);  // as PaintPath leaves it
    return true;
  }
  if (!WriteBoxes(boxes, count, colour)) return false;
  cairo_new_path(cr_);
  return true;
}

bool QDCairoPainter::WriteSweptLines(std::span<const std::pair<Point, Point>> segments) {
  PaintColor colour;
  bool paints = true;
  // Cairo's smoothing of the fill is what the coverage stands for.
  if (!SolidPaint(penPat_, penMode_, colour, paints) ||
      cairo_get_antialias(cr_) != CAIRO_ANTIALIAS_DEFAULT)
    return false;
  if (!paints) {
    cairo_new_path(cr_);  // as PaintPath leaves it
    return true;
  }
  std::uint32_t pixel = 0;
  if (!OpaquePixel(colour, pixel)) return false;
  PixelTarget target;
  if (!OpenPixelTarget(cr_, target)) return false;
  cairo_surface_flush(target.surface);
  PixelWindow window;
  window.pixels =
      reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(target.surface));
  window.stride = cairo_image_surface_get_stride(target.surface) / 4;
  window.dx = target.dx;
  window.dy = target.dy;
  window.clip = target.clip;
  if (!swept_.Fill(segments, penW_, penH_, window, pixel)) return false;
  cairo_surface_mark_dirty(target.surface);
  cairo_new_path(cr_);
  return true;
}

void QDCairoPainter::PaintPathVerb(Verb verb, const Pattern8* fillPattern) {
  switch (verb) {
    case Verb::kFrame:
    case Verb::kPaint:
      PaintPath(penPat_, penMode_);
      break;
    case Verb::kErase:
      PaintPath(backPat_, qdmode::kPatternBase + qdmode::kCopy);
      break;
    case Verb::kInvert:
      PaintPath(Pattern8{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                qdmode::kPatternBase + qdmode::kXor);
      break;
    case Verb::kFill:
      PaintPath(fillPattern ? *fillPattern : penPat_, qdmode::kPatternBase + qdmode::kCopy);
      break;
  }
}

void QDCairoPainter::AddLinePath(Point from, Point to, double dx, double dy) {
  std::array<Corner, 6> outline;
  const int count = PenOutline(from, to, penW_, penH_, outline);
  cairo_move_to(cr_, outline[0].x + dx, outline[0].y + dy);
  for (int i = 1; i < count; ++i) cairo_line_to(cr_, outline[i].x + dx, outline[i].y + dy);
  cairo_close_path(cr_);
}

QDCairoPainter::Box QDCairoPainter::AxisLineBox(Point from, Point to) const {
  return Box{std::min(from.h, to.h), std::min(from.v, to.v), std::max(from.h, to.h) + penW_,
             std::max(from.v, to.v) + penH_};
}

void QDCairoPainter::Line(Point from, Point to) {
  if (penW_ <= 0 || penH_ <= 0) return;
  if (from.h == to.h || from.v == to.v) {
    const Box box = AxisLineBox(from, to);
    if (WriteBoxesForVerb(Verb::kPaint, &box, 1, nullptr)) return;
  }
  cairo_new_path(cr_);
  AddLinePath(from, to);
  PaintPath(penPat_, penMode_);
}

bool QDCairoPainter::DrawsLinesOneByOne(int penMode) {
  const int m = penMode >= qdmode::kPatternBase ? penMode - qdmode::kPatternBase : penMode;
  return m == qdmode::kXor || m == qdmode::kNotXor;
}

void QDCairoPainter::Lines(std::span<const std::pair<Point, Point>> segments) {
  if (penW_ <= 0 || penH_ <= 0 || segments.empty()) return;
  if (DrawsLinesOneByOne(penMode_)) {
    for (const auto& [from, to] : segments) Line(from, to);
    return;
  }
  // Lines along the axes (a graph's axes and ticks) sweep whole-pixel rectangles: the
  // same union as the path's, written straight into the pixels when the context allows.
  if (wholePixelWrites_) {
    boxes_.clear();
    bool alongAxes = true;
    for (const auto& [from, to] : segments) {
      if (from.h != to.h && from.v != to.v) {
        alongAxes = false;
        break;
      }
      boxes_.push_back(AxisLineBox(from, to));
    }
    if (alongAxes && WriteBoxesForVerb(Verb::kPaint, boxes_.data(), boxes_.size(), nullptr))
      return;
  }
  if (wholePixelWrites_ && WriteSweptLines(segments)) return;
  // Every hull turns the same way, so the non-zero rule fills their union; a line that
  // repeats the one before it adds nothing to the union and is left out (a curve sampled
  // more finely than its pixels repeats most of its lines).
  cairo_new_path(cr_);
  // Under a matrix that only moves (as pictures are drawn at their size), the corners go
  // into the path already moved, the sums Cairo's transform would make (1·x + 0·y + x0),
  // under the identity matrix, where Cairo transforms no point. Cairo knows its matrix for
  // the identity only when it is set so from another one: a matrix that already is the
  // identity, made by moves and flips, is moved away first.
  cairo_matrix_t matrix;
  cairo_get_matrix(cr_, &matrix);
  const bool moveOnly = matrix.xx == 1 && matrix.yy == 1 && matrix.xy == 0 && matrix.yx == 0;
  if (moveOnly) {
    if (matrix.x0 == 0 && matrix.y0 == 0) cairo_translate(cr_, 1, 0);
    cairo_identity_matrix(cr_);
  }
  const double dx = moveOnly ? matrix.x0 : 0, dy = moveOnly ? matrix.y0 : 0;
  const std::pair<Point, Point>* last = nullptr;
  for (const auto& segment : segments) {
    if (last && (segment == *last || (segment.first == last->second &&
                                      segment.second == last->first)))
      continue;
    AddLinePath(segment.first, segment.second, dx, dy);
    last = &segment;
  }
  if (moveOnly) cairo_set_matrix(cr_, &matrix);
  PaintPath(penPat_, penMode_, CAIRO_FILL_RULE_WINDING);
}

void QDCairoPainter::Rectangle(Verb verb, const Rect& r, const Pattern8* fillPattern) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  if (verb != Verb::kFrame || (penW_ > 0 && penH_ > 0)) {
    // The frame's band is its four sides, the rectangle less its inside as the path has it.
    std::array<Box, 4> boxes;
    std::size_t count = 1;
    boxes[0] = Box{r.left, r.top, r.right, r.bottom};
    if (verb == Verb::kFrame && 2 * penW_ < r.right - r.left && 2 * penH_ < r.bottom - r.top) {
      boxes = {Box{r.left, r.top, r.right, r.top + penH_},
               Box{r.left, r.bottom - penH_, r.right, r.bottom},
               Box{r.left, r.top + penH_, r.left + penW_, r.bottom - penH_},
               Box{r.right - penW_, r.top + penH_, r.right, r.bottom - penH_}};
      count = 4;
    }
    if (WriteBoxesForVerb(verb, boxes.data(), count, fillPattern)) return;
  }
  cairo_new_path(cr_);
  cairo_rectangle(cr_, r.left, r.top, r.right - r.left, r.bottom - r.top);
  if (verb == Verb::kFrame) {
    if (penW_ <= 0 || penH_ <= 0) {
      cairo_new_path(cr_);
      return;
    }
    // The frame is the band the pen covers inside the rectangle; a pen as wide as half the
    // rectangle fills it.
    if (2 * penW_ < r.right - r.left && 2 * penH_ < r.bottom - r.top)
      cairo_rectangle(cr_, r.left + penW_, r.top + penH_, r.right - r.left - 2 * penW_,
                      r.bottom - r.top - 2 * penH_);
  }
  PaintPathVerb(verb, fillPattern);
}

void QDCairoPainter::AddOvalPath(double left, double top, double right, double bottom) {
  cairo_save(cr_);
  cairo_translate(cr_, (left + right) / 2, (top + bottom) / 2);
  cairo_scale(cr_, (right - left) / 2, (bottom - top) / 2);
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr_);
  cairo_restore(cr_);
}

void QDCairoPainter::Oval(Verb verb, const Rect& r, const Pattern8* fillPattern) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  cairo_new_path(cr_);
  AddOvalPath(r.left, r.top, r.right, r.bottom);
  if (verb == Verb::kFrame && 2 * penW_ < r.right - r.left && 2 * penH_ < r.bottom - r.top)
    AddOvalPath(r.left + penW_, r.top + penH_, r.right - penW_, r.bottom - penH_);
  PaintPathVerb(verb, fillPattern);
}

void QDCairoPainter::AddRoundRectPath(double l, double t, double rgt, double b, double ow,
                                      double oh) {
  const double rx = std::min(ow, rgt - l) / 2, ry = std::min(oh, b - t) / 2;
  if (rx <= 0 || ry <= 0) {
    cairo_rectangle(cr_, l, t, rgt - l, b - t);
    return;
  }
  auto corner = [&](double cx, double cy, double a0) {
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_arc(cr_, 0, 0, 1, a0, a0 + M_PI / 2);
    cairo_restore(cr_);
  };
  cairo_new_sub_path(cr_);
  corner(rgt - rx, t + ry, -M_PI / 2);
  corner(rgt - rx, b - ry, 0);
  corner(l + rx, b - ry, M_PI / 2);
  corner(l + rx, t + ry, M_PI);
  cairo_close_path(cr_);
}

void QDCairoPainter::RoundRect(Verb verb, const Rect& r, int ovalWidth, int ovalHeight,
                               const Pattern8* fillPattern) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  cairo_new_path(cr_);
  AddRoundRectPath(r.left, r.top, r.right, r.bottom, ovalWidth, ovalHeight);
  if (verb == Verb::kFrame && 2 * penW_ < r.right - r.left && 2 * penH_ < r.bottom - r.top)
    AddRoundRectPath(r.left + penW_, r.top + penH_, r.right - penW_, r.bottom - penH_,
                     ovalWidth - 2 * penW_, ovalHeight - 2 * penH_);
  PaintPathVerb(verb, fillPattern);
}

void QDCairoPainter::Arc(Verb verb, const Rect& r, int startAngle, int arcAngle,
                         const Pattern8* fillPattern) {
  if (r.right <= r.left || r.bottom <= r.top || arcAngle == 0) return;
  // Twelve o'clock is -90° in a y-down space, where growing angles turn clockwise.
  const double a0 = (startAngle - 90) * M_PI / 180.0;
  const double a1 = (startAngle + arcAngle - 90) * M_PI / 180.0;
  auto arc = [&](double l, double t, double rt, double b, bool forward) {
    cairo_save(cr_);
    cairo_translate(cr_, (l + rt) / 2, (t + b) / 2);
    cairo_scale(cr_, (rt - l) / 2, (b - t) / 2);
    const bool clockwise = (arcAngle > 0) == forward;
    if (clockwise)
      cairo_arc(cr_, 0, 0, 1, forward ? a0 : a1, forward ? a1 : a0);
    else
      cairo_arc_negative(cr_, 0, 0, 1, forward ? a0 : a1, forward ? a1 : a0);
    cairo_restore(cr_);
  };
  cairo_new_path(cr_);
  if (verb == Verb::kFrame && 2 * penW_ < r.right - r.left && 2 * penH_ < r.bottom - r.top) {
    arc(r.left, r.top, r.right, r.bottom, true);
    arc(r.left + penW_, r.top + penH_, r.right - penW_, r.bottom - penH_, false);
  } else {
    cairo_move_to(cr_, (r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
    arc(r.left, r.top, r.right, r.bottom, true);
  }
  cairo_close_path(cr_);
  PaintPathVerb(verb, fillPattern);
}

void QDCairoPainter::Polygon(Verb verb, const std::vector<Point>& points,
                             const Pattern8* fillPattern) {
  if (points.empty()) return;
  if (verb == Verb::kFrame) {
    for (std::size_t i = 1; i < points.size(); ++i) Line(points[i - 1], points[i]);
    return;
  }
  cairo_new_path(cr_);
  cairo_move_to(cr_, points[0].h, points[0].v);
  for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr_, points[i].h, points[i].v);
  cairo_close_path(cr_);
  PaintPathVerb(verb, fillPattern);
}

void QDCairoPainter::Region(Verb verb, const std::vector<Rect>& rects,
                            const Pattern8* fillPattern) {
  std::vector<Rect> area = rects;
  if (verb == Verb::kFrame) {
    // The outline is the region less the region shrunk by the pen: every run loses the
    // pen's width at both ends, then every column its height at both ends.
    if (penW_ <= 0 || penH_ <= 0) return;
    area = RegionFrame(rects, penW_, penH_);
  }
  cairo_new_path(cr_);
  for (const Rect& r : area)
    if (r.right > r.left && r.bottom > r.top)
      cairo_rectangle(cr_, r.left, r.top, r.right - r.left, r.bottom - r.top);
  PaintPathVerb(verb == Verb::kFrame ? Verb::kPaint : verb, fillPattern);
}

int QDCairoPainter::Text(Point at, std::int16_t fontNumber, std::uint8_t face, int size,
                         int textMode, const std::uint8_t* bytes, std::size_t length) {
  fonts::FontInstance* font = fonts::FontFor(fontNumber, face, size);
  if (!font || length == 0) return 0;
  int m = textMode >= qdmode::kPatternBase ? textMode - qdmode::kPatternBase : textMode;
  if (m < 0 || m > 7) m = qdmode::kOr;
  // Copy mode draws the glyphs only, as QuickDraw's text does.
  cairo_save(cr_);
  PaintColor c = fore_;
  if (m == qdmode::kXor || m == qdmode::kNotXor) {
    cairo_set_operator(cr_, CAIRO_OPERATOR_DIFFERENCE);
    c = {1, 1, 1};
  } else if (m == qdmode::kBic || m == qdmode::kNotBic) {
    c = back_;
  }
  cairo_set_source_rgb(cr_, c.r, c.g, c.b);
  const int width = ShowMacRomanText(cr_, *font, at.h, at.v, bytes, length);
  cairo_restore(cr_);
  return width;
}

void QDCairoPainter::ClipToRect(const Rect& r) {
  cairo_new_path(cr_);
  cairo_rectangle(cr_, r.left, r.top, std::max(0, r.right - r.left),
                  std::max(0, r.bottom - r.top));
  cairo_clip(cr_);
}

}  // namespace toolbox::quartz
