// Regions: allocation, algebra, inset, recording and conversion from bitmaps.
#include "toolbox/quickdraw/QDRegions.h"

#include <algorithm>
#include <new>

#include "toolbox/quickdraw/QDInternal.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPorts.h"

using namespace toolbox::quickdraw;
using namespace toolbox::quickdraw::detail;

namespace {

// A handle is the address of master, which points at region inside the same block. Because master
// is the first member, DisposeRgn can turn the handle back into the block pointer.
struct RegionBlock {
  MacRegion* master;
  MacRegion region;
};

// The handle is dereferenced with no null check, so callers test for null first.
pixman_region32_t* R(RgnHandle h) {
  return &(*h)->rgn;
}

// Saturates pixman's 32-bit coordinates into rgnBBox so a far-off region does not wrap.
SInt16 Clamp16(int v) {
  return SInt16(std::clamp(v, -32768, 32767));
}

// Grows every run by d on both sides, rows kept apart (horizontal) or columns (vertical).
void Dilate(pixman_region32_t* rgn, int d, bool horizontal) {
  // Only x (horizontal) or only y (vertical) is grown.
  int n = 0;
  pixman_box32_t* boxes = pixman_region32_rectangles(rgn, &n);
  // The boxes belong to rgn, so they are copied before rgn is finalised. Rebuilding from the grown
  // boxes merges any that now overlap.
  std::vector<pixman_box32_t> grown(boxes, boxes + n);
  for (auto& b : grown) {
    if (horizontal) {
      b.x1 -= d;
      b.x2 += d;
    } else {
      b.y1 -= d;
      b.y2 += d;
    }
  }
  pixman_region32_fini(rgn);
  pixman_region32_init_rects(rgn, grown.data(), int(grown.size()));
}

// Shrinks by d: what stays is what no outside pixel reaches by growing d.
void Erode(pixman_region32_t* rgn, int d, bool horizontal) {
  // An empty region stays as it is, since its extents mean nothing.
  if (!pixman_region32_not_empty(rgn)) return;
  const pixman_box32_t* e = pixman_region32_extents(rgn);
  // The margin of d + 1 keeps an outside ring on every side, so pixels on the extents' edge are
  // eroded too. For example, a horizontal run 0..10 with d = 2 gives outside pieces -3..0 and
  // 10..13. Growing those gives -5..2 and 8..15, which leaves 2..8.
  const int m = d + 1;
  pixman_region32_t outside;
  pixman_region32_init_rect(&outside, e->x1 - m, e->y1 - m, unsigned(e->x2 - e->x1 + 2 * m),
                            unsigned(e->y2 - e->y1 + 2 * m));
  pixman_region32_t box;
  pixman_region32_init(&box);
  pixman_region32_copy(&box, &outside);
  pixman_region32_subtract(&outside, &outside, rgn);
  Dilate(&outside, d, horizontal);
  // Subtracting from the padded box drops whatever the grown outside covers, including the part of
  // it beyond the box.
  pixman_region32_subtract(rgn, &box, &outside);
  pixman_region32_fini(&outside);
  pixman_region32_fini(&box);
}

}  // namespace

namespace toolbox::quickdraw {

pixman_region32_t* RegionData(RgnHandle rgn) {
  return R(rgn);
}

// rgnBBox is a cached copy. Every change to the pixman data must be followed by this call, or
// GetRegionBounds reports stale bounds.
void SyncRegionBounds(RgnHandle rgn) {
  if (!pixman_region32_not_empty(R(rgn))) {
    // An empty region is cleared and gets a zero box.
    pixman_region32_clear(R(rgn));
    (*rgn)->rgnBBox = Rect{};
    return;
  }
  const pixman_box32_t* e = pixman_region32_extents(R(rgn));
  (*rgn)->rgnBBox = Rect{Clamp16(e->y1), Clamp16(e->x1), Clamp16(e->y2), Clamp16(e->x2)};
}

void RoundRectRgn(RgnHandle rgn, const Rect& r, SInt16 ovalWidth, SInt16 ovalHeight) {
  // The old data is finalised first because RoundRectArea initialises its output anew; skipping
  // this would leak the old boxes.
  pixman_region32_fini(R(rgn));
  RoundRectArea(R(rgn), r, ovalWidth, ovalHeight);
  SyncRegionBounds(rgn);
}

void OvalRgn(RgnHandle rgn, const Rect& r) {
  pixman_region32_fini(R(rgn));
  OvalArea(R(rgn), r);
  SyncRegionBounds(rgn);
}

namespace detail {

std::vector<Rect> RegionRects(pixman_region32_t* rgn) {
  std::vector<Rect> out;
  RegionRects(rgn, out);
  return out;
}

// Reuses the caller's vector, clearing it first, and clamps every box to 16 bits.
void RegionRects(pixman_region32_t* rgn, std::vector<Rect>& out) {
  int n = 0;
  pixman_box32_t* boxes = pixman_region32_rectangles(rgn, &n);
  out.clear();
  out.reserve(std::size_t(n));
  for (int i = 0; i < n; ++i)
    out.push_back(Rect{Clamp16(boxes[i].y1), Clamp16(boxes[i].x1), Clamp16(boxes[i].y2),
                       Clamp16(boxes[i].x2)});
}

// Empty rectangles are skipped, so an empty list gives an empty region.
void RegionFromRects(pixman_region32_t* out, const std::vector<Rect>& rects) {
  std::vector<pixman_box32_t> boxes;
  boxes.reserve(rects.size());
  for (const Rect& r : rects)
    if (r.right > r.left && r.bottom > r.top) boxes.push_back({r.left, r.top, r.right, r.bottom});
  pixman_region32_init_rects(out, boxes.data(), int(boxes.size()));
}

// Recording is an even-odd combination: the union minus the overlap. A pixel covered by two
// recorded shapes drops out, and one covered by three comes back.
void RecordRegionShape(GrafPtr port, pixman_region32_t* area) {
  RegionRecorder* rec = port->rgnSave;
  if (!rec) return;
  pixman_region32_t both;
  pixman_region32_init(&both);
  pixman_region32_intersect(&both, &rec->shapes, area);
  pixman_region32_union(&rec->shapes, &rec->shapes, area);
  pixman_region32_subtract(&rec->shapes, &rec->shapes, &both);
  pixman_region32_fini(&both);
}

void RecordRegionLine(GrafPtr port, Point a, Point b) {
  RegionRecorder* rec = port->rgnSave;
  // A horizontal edge crosses no row, so it adds no toggles. Each other edge adds one x for each
  // row in [top, bottom).
  if (!rec || a.v == b.v) return;
  if (a.v > b.v) std::swap(a, b);
  const long dx = b.h - a.h, dy = b.v - a.v;
  for (int y = a.v; y < b.v; ++y) {
    // x where the edge crosses this row, rounded half up as the line drawing does.
    const long num = 2 * long(y - a.v) * dx + dy;
    long q = num / (2 * dy);
    // Division truncates towards zero, so this step moves a negative quotient down to the floor
    // for edges running left.
    if (num % (2 * dy) < 0) --q;
    rec->rowToggles[y].push_back(int(a.h + q));
  }
}

}  // namespace detail
}  // namespace toolbox::quickdraw

// The new region is empty with a zero box. The block is freed only by DisposeRgn.
RgnHandle NewRgn() {
  auto* block = new RegionBlock;
  block->master = &block->region;
  pixman_region32_init(&block->region.rgn);
  block->region.rgnBBox = Rect{};
  return &block->master;
}

void DisposeRgn(RgnHandle rgn) {
  if (!rgn) return;
  auto* block = reinterpret_cast<RegionBlock*>(rgn);
  pixman_region32_fini(&block->region.rgn);
  delete block;
}

void OpenRgn() {
  GrafPtr port = CurrentPort();
  // Calling OpenRgn again while a recording is open does nothing and keeps the first recorder.
  if (port->rgnSave) return;
  port->rgnSave = new RegionRecorder;
  pixman_region32_init(&port->rgnSave->shapes);
  // The pen stays hidden until CloseRgn calls ShowPen.
  HidePen();
}

void CloseRgn(RgnHandle dstRgn) {
  GrafPtr port = CurrentPort();
  RegionRecorder* rec = port->rgnSave;
  if (!rec) {
    // With no open recording, dstRgn is just emptied.
    if (dstRgn) SetEmptyRgn(dstRgn);
    return;
  }
  std::vector<pixman_box32_t> boxes;
  // Sorted toggles pair into spans. Row toggles {7, 3, 12, 9} give 3, 7, 9, 12, which make [3,7)
  // and [9,12); an odd last toggle is ignored.
  for (auto& [y, xs] : rec->rowToggles) {
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
      if (xs[i] < xs[i + 1]) boxes.push_back({xs[i], y, xs[i + 1], y + 1});
  }
  pixman_region32_t lines;
  pixman_region32_init_rects(&lines, boxes.data(), int(boxes.size()));
  RecordRegionShape(port, &lines);  // outlines of lines and of shapes cancel in pairs too
  // The port stops recording before the result is copied. A null dstRgn discards what was
  // recorded.
  port->rgnSave = nullptr;
  ShowPen();
  if (dstRgn) {
    pixman_region32_copy(R(dstRgn), &rec->shapes);
    SyncRegionBounds(dstRgn);
  }
  pixman_region32_fini(&lines);
  pixman_region32_fini(&rec->shapes);
  delete rec;
}

void SetEmptyRgn(RgnHandle rgn) {
  if (!rgn) return;
  pixman_region32_clear(R(rgn));
  SyncRegionBounds(rgn);
}

void SetRectRgn(RgnHandle rgn, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) {
  if (!rgn) return;
  pixman_region32_clear(R(rgn));
  if (right > left && bottom > top)
    pixman_region32_union_rect(R(rgn), R(rgn), left, top, unsigned(right - left),
                               unsigned(bottom - top));
  SyncRegionBounds(rgn);
}

void RectRgn(RgnHandle rgn, const Rect* r) {
  if (r) SetRectRgn(rgn, r->left, r->top, r->right, r->bottom);
}

void CopyRgn(RgnHandle src, RgnHandle dst) {
  // Copying a region onto itself returns early.
  if (!src || !dst || src == dst) return;
  pixman_region32_copy(R(dst), R(src));
  SyncRegionBounds(dst);
}

void UnionRgn(RgnHandle a, RgnHandle b, RgnHandle dst) {
  if (!a || !b || !dst) return;
  pixman_region32_union(R(dst), R(a), R(b));
  SyncRegionBounds(dst);
}

void SectRgn(RgnHandle a, RgnHandle b, RgnHandle dst) {
  if (!a || !b || !dst) return;
  pixman_region32_intersect(R(dst), R(a), R(b));
  SyncRegionBounds(dst);
}

void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle dst) {
  if (!a || !b || !dst) return;
  pixman_region32_subtract(R(dst), R(a), R(b));
  SyncRegionBounds(dst);
}

void XorRgn(RgnHandle a, RgnHandle b, RgnHandle dst) {
  if (!a || !b || !dst) return;
  // Both differences are built in temporaries before dst is written, so dst may be a or b.
  pixman_region32_t ab, ba;
  pixman_region32_init(&ab);
  pixman_region32_init(&ba);
  pixman_region32_subtract(&ab, R(a), R(b));
  pixman_region32_subtract(&ba, R(b), R(a));
  pixman_region32_union(R(dst), &ab, &ba);
  pixman_region32_fini(&ab);
  pixman_region32_fini(&ba);
  SyncRegionBounds(dst);
}

void OffsetRgn(RgnHandle rgn, SInt16 dh, SInt16 dv) {
  if (!rgn) return;
  pixman_region32_translate(R(rgn), dh, dv);
  SyncRegionBounds(rgn);
}

// Horizontal and vertical are handled one after the other. Positive values erode and negative
// values dilate, so a 10 × 10 square inset by (2, 2) becomes 6 × 6.
void InsetRgn(RgnHandle rgn, SInt16 dh, SInt16 dv) {
  if (!rgn) return;
  if (dh > 0) Erode(R(rgn), dh, true);
  if (dh < 0) Dilate(R(rgn), -dh, true);
  if (dv > 0) Erode(R(rgn), dv, false);
  if (dv < 0) Dilate(R(rgn), -dv, false);
  SyncRegionBounds(rgn);
}

Boolean PtInRgn(Point pt, RgnHandle rgn) {
  return rgn && pixman_region32_contains_point(R(rgn), pt.h, pt.v, nullptr);
}

Boolean RectInRgn(const Rect* r, RgnHandle rgn) {
  // An empty rectangle is never in a region.
  if (!r || !rgn || r->right <= r->left || r->bottom <= r->top) return false;
  pixman_box32_t box{r->left, r->top, r->right, r->bottom};
  // The result is true when any part of r overlaps the region, not only when all of it lies
  // inside.
  return pixman_region32_contains_rectangle(R(rgn), &box) != PIXMAN_REGION_OUT;
}

Boolean EmptyRgn(RgnHandle rgn) {
  return !rgn || !pixman_region32_not_empty(R(rgn));
}

Boolean EqualRgn(RgnHandle a, RgnHandle b) {
  // Two null handles are equal; one null handle is not.
  if (!a || !b) return a == b;
  // Two empty regions count as equal, whatever their internal form.
  if (EmptyRgn(a) && EmptyRgn(b)) return true;
  return pixman_region32_equal(R(a), R(b));
}

Rect* GetRegionBounds(RgnHandle rgn, Rect* bounds) {
  // Returns the cached box; a null rgn gives zeros.
  if (bounds) *bounds = rgn ? (*rgn)->rgnBBox : Rect{};
  return bounds;
}

Boolean IsRegionRectangular(RgnHandle rgn) {
  // An empty region, with zero boxes, also counts as rectangular.
  return rgn && pixman_region32_n_rects(R(rgn)) <= 1;
}

OSErr BitMapToRegion(RgnHandle rgn, const BitMap* bitmap) {
  // Null arguments give -50.
  if (!rgn || !bitmap || !bitmap->baseAddr) return -50;
  std::vector<pixman_box32_t> boxes;
  const Rect& b = bitmap->bounds;
  for (int y = b.top; y < b.bottom; ++y) {
    const std::uint32_t* row = PixelAt(*bitmap, b.left, y);
    int x = b.left;
    while (x < b.right) {
      while (x < b.right && (row[x - b.left] & 0xFFFFFF) == 0xFFFFFF) ++x;
      const int start = x;
      while (x < b.right && (row[x - b.left] & 0xFFFFFF) != 0xFFFFFF) ++x;
      // Each run of non-white pixels becomes a box one row high.
      if (x > start) boxes.push_back({start, y, x, y + 1});
    }
  }
  pixman_region32_fini(R(rgn));
  pixman_region32_init_rects(R(rgn), boxes.data(), int(boxes.size()));
  SyncRegionBounds(rgn);
  return noErr;
}

namespace {

void RegionCall(RgnHandle rgn, PictVerb verb, const Pattern* pat) {
  // The region's pixman data is passed by pointer, and fillPat is used only by FillRgn.
  if (!rgn) return;
  ShapeCall call;
  call.kind = PictOpKind::kRegion;
  call.verb = verb;
  call.region = R(rgn);
  call.fillPat = pat;
  PerformShape(CurrentPort(), call);
}

}  // namespace

void FrameRgn(RgnHandle rgn) {
  RegionCall(rgn, PictVerb::kFrame, nullptr);
}
void PaintRgn(RgnHandle rgn) {
  RegionCall(rgn, PictVerb::kPaint, nullptr);
}
void EraseRgn(RgnHandle rgn) {
  RegionCall(rgn, PictVerb::kErase, nullptr);
}
void InvertRgn(RgnHandle rgn) {
  RegionCall(rgn, PictVerb::kInvert, nullptr);
}
// A null pattern draws nothing.
void FillRgn(RgnHandle rgn, const Pattern* pat) {
  if (pat) RegionCall(rgn, PictVerb::kFill, pat);
}
