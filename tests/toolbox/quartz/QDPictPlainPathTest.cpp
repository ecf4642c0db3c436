// Quartz pictures drawn through their display list against the plain path, pixel for pixel:
// every operation decoded whole with its own copy of the state, that state put into Cairo
// inside a save and restore of its own, and each run of lines gathered by comparing whole
// states and filled as it is, repeats included. The pictures are many short pen segments,
// zero-length and repeated ones among them, in several pen sizes, modes, patterns and
// colours, with clips and frames breaking the runs.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/toolbox/quartz/PictureRecording.h"
#include "toolbox/quartz/CGContextImpl.h"
#include "toolbox/quartz/QDCairoPainter.h"
#include "toolbox/quartz/QuartzPort.h"
#include "toolbox/quickdraw/PictureFormat.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace {

using toolbox::quartz::PaintColor;
using toolbox::quartz::Pattern8;
using toolbox::quartz::QDCairoPainter;
using toolbox::quickdraw::DecodedPicture;
using toolbox::quickdraw::PictOp;
using toolbox::quickdraw::PictOpKind;
using toolbox::quickdraw::PictState;
using toolbox::quickdraw::PictVerb;

constexpr SInt16 kW = 160, kH = 120;

// A 32-bit offscreen port of kW×kH; bounds is given as {top, left, bottom, right}. At drops the
// top byte so comparisons ignore alpha, making white read as 0xFFFFFF.
struct World {
  World() {
    Rect bounds{0, 0, kH, kW};
    NewGWorld(&port, 32, &bounds, nullptr, nullptr, 0);
  }
  ~World() { DisposeGWorld(port); }
  std::uint32_t At(int x, int y) const {
    PixMapHandle pm = GetGWorldPixMap(port);
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(GetPixBaseAddr(pm) + y * GetPixRowBytes(pm));
    return row[x] & 0xFFFFFFu;
  }
  GWorldPtr port = nullptr;
};

// Keeps the high byte of each 16-bit component, so 0xFFFF gives 1.0 and 0x8000 gives 128/255.
PaintColor Color(const RGBColor& c) {
  return PaintColor{(c.red >> 8) / 255.0, (c.green >> 8) / 255.0, (c.blue >> 8) / 255.0};
}

Pattern8 ToPattern8(const Pattern& p) {
  Pattern8 out;
  for (int i = 0; i < 8; ++i) out[std::size_t(i)] = p.pat[i];
  return out;
}

// Consecutive line ops join one run only when every one of these fields matches; any difference,
// such as a colour flip, ends the run.
bool SameState(const PictState& a, const PictState& b) {
  return a.penSize == b.penSize && a.penMode == b.penMode && a.penPat == b.penPat &&
         a.fore == b.fore && a.back == b.back && a.hasClip == b.hasClip && a.clip == b.clip;
}

// Opens a cairo_save the caller must close with cairo_restore, so the clip set here lasts for one
// op or one run only. Empty clip rectangles are skipped, and the winding rule makes overlapping
// rectangles clip to their union.
void Apply(cairo_t* cr, QDCairoPainter& painter, const PictState& s) {
  cairo_save(cr);
  painter.SetForeColor(Color(s.fore));
  painter.SetBackColor(Color(s.back));
  painter.SetPenSize(s.penSize.h, s.penSize.v);
  painter.SetPenMode(s.penMode);
  painter.SetPenPattern(ToPattern8(s.penPat));
  painter.SetBackPattern(ToPattern8(s.backPat));
  if (s.hasClip) {
    cairo_new_path(cr);
    for (const Rect& r : s.clip)
      if (r.right > r.left && r.bottom > r.top)
        cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
  }
}

// The plain path over a picture of lines and rectangles.
void DrawPlain(PicHandle pic, World& into) {
  DecodedPicture d;
  ASSERT_TRUE(toolbox::quickdraw::DecodePicture(pic, d));
  CGContextRef c = nullptr;
  ASSERT_EQ(CreateCGContextForPort(into.port, &c), noErr);
  cairo_t* cr = c->cr;
  // Mirrors y about the frame height and shifts by the frame origin. A picture point (h, v) lands
  // at (h − left, fh − (v − top)); with frame top 0 and fh 120, v = 10 goes to y = 110.
  const int fh = d.frame.bottom - d.frame.top;
  cairo_save(cr);
  cairo_translate(cr, 0, fh);
  cairo_scale(cr, 1, -1);
  cairo_translate(cr, -d.frame.left, -d.frame.top);
  QDCairoPainter painter(cr);
  // Consecutive line segments waiting to be drawn, repeats and zero-length ones kept as recorded.
  // runState points into d.ops, which outlives the loop.
  std::vector<std::pair<Point, Point>> run;
  const PictState* runState = nullptr;
  // Draws the gathered run in one Lines call under its state, then closes Apply's save. It does
  // nothing when no run is open.
  auto flush = [&] {
    if (!runState) return;
    Apply(cr, painter, *runState);
    painter.Lines(run);
    cairo_restore(cr);
    run.clear();
    runState = nullptr;
  };
  for (const PictOp& op : d.ops) {
    if (op.kind == PictOpKind::kLine) {
      if (!runState || !SameState(*runState, op.state)) {
        flush();
        runState = &op.state;
      }
      run.emplace_back(op.from, op.to);
      continue;
    }
    // Any non-line op ends the open run first, so drawing order matches the picture.
    flush();
    ASSERT_EQ(op.kind, PictOpKind::kRect) << "the plain path here draws lines and rectangles";
    Apply(cr, painter, op.state);
    const Pattern8 fill = ToPattern8(op.fillPat);
    // Every verb other than frame is painted with the op's own fill pattern.
    painter.Rectangle(op.verb == PictVerb::kFrame ? QDCairoPainter::Verb::kFrame
                                                  : QDCairoPainter::Verb::kPaint,
                      op.rect, &fill);
    cairo_restore(cr);
  }
  flush();
  // Matches the save taken before the flip.
  cairo_restore(cr);
  CGContextFlush(c);
  CGContextRelease(c);
}

void DrawThroughQuartz(PicHandle pic, World& into, const CGRect* rect = nullptr) {
  quartztest::DrawThroughQuartz(pic, into.port, rect);
}

// Short segments in a random walk: steps of −2…2 pixels, so that many are zero-length, some
// repeat the segment before them and some run back over it, as a finely sampled curve does.
void Walk(std::uint32_t seed, int count, int h0, int v0) {
  // A linear congruential generator. next(n) takes bits above 15 modulo n, so next(5) − 2 gives
  // steps of −2…2. The clamps keep every point from 2 to six short of each far edge, leaving room
  // for the 4-pixel pen.
  std::uint32_t s = seed;
  auto next = [&s](int n) {
    s = s * 1664525u + 1013904223u;
    return int((s >> 16) % std::uint32_t(n));
  };
  int h = h0, v = v0;
  for (int i = 0; i < count; ++i) {
    const int nh = std::clamp(h + next(5) - 2, 2, kW - 6);
    const int nv = std::clamp(v + next(5) - 2, 2, kH - 6);
    MoveTo(SInt16(h), SInt16(v));
    LineTo(SInt16(nh), SInt16(nv));
    // next(6) gives each segment a one-in-six chance of running back over itself and one in six of
    // being drawn again.
    switch (next(6)) {
      case 0: LineTo(SInt16(h), SInt16(v)); break;  // back over it
      case 1: MoveTo(SInt16(h), SInt16(v)); LineTo(SInt16(nh), SInt16(nv)); break;  // again
      default: break;
    }
    h = nh;
    v = nv;
  }
}

struct PenCase {
  SInt16 w, h;
  SInt16 mode;
  bool gray;
};

const PenCase kPens[] = {
    {1, 1, patCopy, false}, {2, 2, patCopy, false}, {3, 1, patOr, false},
    {1, 3, patCopy, true},  {2, 3, patXor, false},  {1, 1, patXor, false},
    {2, 1, patBic, false},  {4, 4, notPatCopy, true}, {1, 2, notPatXor, false},
    {1, 1, patOr, true},
};

const RGBColor kColours[] = {
    {0xFFFF, 0, 0}, {0, 0x8000, 0xFFFF}, {0, 0, 0}, {0x4000, 0xC000, 0x2000}};

// Each pen gets a block index that picks its colour, clip, walk seed and start. For block 2 the
// clip is {6, 10, 116, 152} and the walk starts at h 44, v 42. The colour flip and back leaves the
// state equal, so the second walk can join the same run.
void PenSegments(bool withClips, bool withFrames) {
  Pattern gray;
  gray = GetQDGlobals()->gray;
  RGBColor bk{0xFFFF, 0xFFFF, 0xC000};
  RGBBackColor(&bk);
  int block = 0;
  for (const PenCase& pen : kPens) {
    PenNormal();
    PenSize(pen.w, pen.h);
    PenMode(pen.mode);
    if (pen.gray) PenPat(&gray);
    RGBForeColor(&kColours[block % 4]);
    if (withClips) {
      const Rect clip{SInt16(block * 3), SInt16(block * 5), SInt16(kH - block * 2),
                      SInt16(kW - block * 4)};
      ClipRect(&clip);
    }
    Walk(std::uint32_t(17 + block), 400, 20 + 12 * block, 30 + 6 * (block % 5));
    // Frames on blocks 1, 4 and 7 put a rectangle op between lines, splitting runs.
    if (withFrames && block % 3 == 1) {
      const Rect box{SInt16(10 + block), SInt16(10 + 2 * block), SInt16(60 + block),
                     SInt16(90 + block)};
      FrameRect(&box);
    }
    // The same pen again after a colour flip and back: one run on either path.
    RGBForeColor(&kColours[(block + 1) % 4]);
    RGBForeColor(&kColours[block % 4]);
    Walk(std::uint32_t(101 + block), 200, 80, 60);
    ++block;
  }
}

struct PlainCase {
  const char* name;
  std::function<void()> draw;
};
void PrintTo(const PlainCase& c, std::ostream* os) { *os << c.name; }

// Each test makes the scratch world the current port and restores the previous port and device in
// TearDown.
class PlainPath : public testing::TestWithParam<PlainCase> {
 protected:
  void SetUp() override {
    GetGWorld(&savedPort, &savedDevice);
    SetGWorld(scratch.port, nullptr);
  }
  void TearDown() override { SetGWorld(savedPort, savedDevice); }
  World scratch;
  CGrafPtr savedPort = nullptr;
  GDHandle savedDevice = nullptr;
};

// Records the picture, draws it into two fresh worlds by each path, and counts pixels that differ
// and pixels that are not white. No difference is allowed, and over 1000 inked pixels prove
// something was drawn.
TEST_P(PlainPath, DisplayListDrawsTheSamePixels) {
  PicHandle pic = quartztest::RecordPicture(GetParam().draw, kW, kH);
  World fast, plain;
  DrawThroughQuartz(pic, fast);
  DrawPlain(pic, plain);
  KillPicture(pic);
  int differing = 0, inked = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      if (fast.At(x, y) != plain.At(x, y)) ++differing;
      if (plain.At(x, y) != 0xFFFFFFu) ++inked;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(inked, 1000) << "the picture draws";
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlainPath,
    testing::Values(PlainCase{"pens", [] { PenSegments(false, false); }},
                    PlainCase{"pens_with_clips", [] { PenSegments(true, false); }},
                    PlainCase{"pens_with_clips_and_frames", [] { PenSegments(true, true); }}),
    [](const testing::TestParamInfo<PlainCase>& info) { return std::string(info.param.name); });

}  // namespace
