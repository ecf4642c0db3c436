// The part of a buffer port's pixels that drawing changed, as the port notes it for whoever
// shows the buffer: every pixel a drawing call changes lies inside the noted part, which
// stays near what was drawn; a port new to its buffer, or whose address was handed out,
// answers all of it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "toolbox/quickdraw/QDBlit.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace {

using toolbox::quickdraw::TakeDrawnArea;

// Buffer size shared by the fixture, the whole-buffer rectangles and the counts.
constexpr int kWidth = 40, kHeight = 30;

// Half-open test: right and bottom edges lie outside, as with Rect everywhere here.
bool Inside(const Rect& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Gives each test a white kWidth × kHeight buffer with a port over it as the current port,
// restoring the previous port afterwards.
class DrawnAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mPixels.assign(std::size_t(kWidth) * kHeight, 0xFFFFFFFFu);
    // Row bytes of kWidth * 4 mean no padding, so pixel (x, y) is mPixels[y * kWidth + x], which
    // ChangedOutside relies on.
    mPort = toolbox::quickdraw::NewBufferPort(mPixels.data(), kWidth * 4, kWidth, kHeight);
    ASSERT_NE(mPort, nullptr);
    GetPort(&mSaved);
    SetPort(mPort);
  }
  void TearDown() override {
    // The saved port is restored before the buffer port is disposed, so the current port is not
    // left on it.
    SetPort(mSaved);
    toolbox::quickdraw::DisposeBufferPort(mPort);
  }
  // Pixels of the buffer that differ from `before` and lie outside `area`.
  long ChangedOutside(const std::vector<std::uint32_t>& before, const Rect& area) const {
    // Each changed pixel outside the area adds a bool, 1, to the count.
    long n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        n += mPixels[std::size_t(y) * kWidth + x] != before[std::size_t(y) * kWidth + x] &&
             !Inside(area, x, y);
    return n;
  }
  // The buffer must outlive the port that points into it.
  std::vector<std::uint32_t> mPixels;
  CGrafPtr mPort = nullptr;
  GrafPtr mSaved = nullptr;
};

TEST_F(DrawnAreaTest, ANewPortAnswersItsWholeBufferOnceThenNothing) {
  // Rect is {top, left, bottom, right}, so whole covers the entire buffer; a new port answers it
  // on the first look and the look clears it.
  const Rect first = TakeDrawnArea(mPort), whole{0, 0, kHeight, kWidth};
  EXPECT_TRUE(EqualRect(&first, &whole));
  const Rect none = TakeDrawnArea(mPort);
  EXPECT_TRUE(EmptyRect(&none));
}

struct DrawCase {
  const char* name;
  std::function<void(CGrafPtr)> draw;
  Rect within;  // the noted part lies inside this (buffer pixels)
};

// Builds an 8 × 8 world with a painted oval once, on first call, and hands the same world to every
// later caller; the current port is saved and restored around the drawing.
GWorldPtr Source() {
  static GWorldPtr world = [] {
    const Rect r{0, 0, 8, 8};
    GWorldPtr w = nullptr;
    NewGWorld(&w, 32, &r, nullptr, nullptr, 0);
    GrafPtr saved;
    GetPort(&saved);
    SetGWorld(w, nullptr);
    PaintOval(&r);
    SetPort(saved);
    return w;
  }();
  return world;
}

const UInt8 kMask[] = {255, 128, 0, 0, 0, 255, 64, 0};

// Each case draws once and gives a rectangle, in buffer pixels, that the noted part must lie
// inside.
const DrawCase kDraws[] = {
    {"a painted rectangle", [](CGrafPtr) { const Rect r{2, 3, 6, 9}; PaintRect(&r); },
     {2, 3, 6, 9}},
    {"a rectangle under a moved origin", [](CGrafPtr) {
       // SetOrigin takes h then v, so local (h, v) lands at buffer (h - 10, v - 5); the origin is
       // reset so later cases draw unshifted.
       SetOrigin(10, 5);
       const Rect r{5, 10, 9, 14};  // buffer rows 0-4, columns 0-4
       InvertRect(&r);
       SetOrigin(0, 0);
     }, {0, 0, 4, 4}},
    {"a rectangle cut by the clip", [](CGrafPtr) {
       // Clip rows 0-9, columns 0-9 against a rectangle from row 5, column 5 leaves rows and
       // columns 5-9.
       const Rect clip{0, 0, 10, 10};
       ClipRect(&clip);
       const Rect r{5, 5, 25, 35};
       PaintRect(&r);
       // The clip is opened wide again for the cases that follow.
       const Rect wide{-32768, -32768, 32767, 32767};
       ClipRect(&wide);
     }, {5, 5, 10, 10}},
    {"a rectangle partly off the buffer", [](CGrafPtr) {
       // Rows -4 to 6 and columns 30 to 60 on a 30 × 40 buffer leave rows 0-5, columns 30-39.
       const Rect r{-4, 30, 6, 60};
       PaintRect(&r);
     }, {0, 30, 6, 40}},
    {"a diagonal line", [](CGrafPtr) { MoveTo(3, 20); LineTo(12, 26); }, {20, 3, 27, 13}},
    {"an oval framed with a wide pen", [](CGrafPtr) {
       // With a 3 × 2 pen the frame still lies inside the oval's rectangle; PenNormal afterwards
       // keeps later cases on a 1 × 1 pen.
       PenSize(3, 2);
       const Rect r{10, 10, 20, 30};
       FrameOval(&r);
       PenNormal();
     }, {10, 10, 20, 30}},
    {"a pixel set", [](CGrafPtr) { const RGBColor red{0xFFFF, 0, 0}; SetCPixel(7, 8, &red); },
     {8, 7, 9, 8}},
    {"bits copied from a world, scaled", [](CGrafPtr p) {
       // An 8 × 8 source doubled into rows 12-27, columns 20-35.
       const Rect from{0, 0, 8, 8}, to{12, 20, 28, 36};
       CopyBits(GetPortBitMapForCopyBits(Source()), GetPortBitMapForCopyBits(p), &from, &to,
                srcCopy, nullptr);
     }, {12, 20, 28, 36}},
    {"bits copied within the buffer", [](CGrafPtr p) {
       const Rect mark{0, 0, 4, 4};
       // The mark is painted before it is copied, so the bound covers both the mark and its copy.
       PaintRect(&mark);
       const Rect from{0, 0, 4, 4}, to{20, 30, 24, 34};
       CopyBits(GetPortBitMapForCopyBits(p), GetPortBitMapForCopyBits(p), &from, &to, srcCopy,
                nullptr);
     }, {0, 0, 24, 34}},
    {"a coverage mask (text)", [](CGrafPtr p) {
       // Point is {v, h}, so the coverage starts at row 4, column 6; the noted part must stay
       // within rows 4-5, columns 6-8.
       toolbox::quickdraw::BlitCoverage(p, Point{4, 6}, {kMask, 3, 2, 4}, srcOr);
     }, {4, 6, 6, 9}},
};

// For each case: the area must be non-empty, contain every changed pixel, lie inside the case's
// bound, and be cleared by the look that answered it.
TEST_F(DrawnAreaTest, EachDrawingCallNotesWhereItChangedPixels) {
  for (const DrawCase& c : kDraws) {
    SCOPED_TRACE(c.name);
    std::fill(mPixels.begin(), mPixels.end(), 0xFFFFFFFFu);
    // This look discards whatever earlier cases, or the new port's first answer, left noted.
    TakeDrawnArea(mPort);
    const std::vector<std::uint32_t> before = mPixels;
    c.draw(mPort);
    const Rect area = TakeDrawnArea(mPort);
    EXPECT_FALSE(EmptyRect(&area));
    EXPECT_EQ(ChangedOutside(before, area), 0);
    Rect inside;
    // The intersection equals the area only when the area lies wholly inside the bound.
    SectRect(&area, &c.within, &inside);
    EXPECT_TRUE(EqualRect(&inside, &area))
        << area.left << "," << area.top << " - " << area.right << "," << area.bottom;
    const Rect after = TakeDrawnArea(mPort);
    EXPECT_TRUE(EmptyRect(&after));
  }
}

TEST_F(DrawnAreaTest, DrawingSinceTheLastLookAddsUp) {
  TakeDrawnArea(mPort);
  // Two rectangles far apart: the noted part is one rectangle bounding both, top 1 and left 2 from
  // a, bottom 22 and right 33 from b.
  const Rect a{1, 2, 3, 4}, b{20, 30, 22, 33};
  PaintRect(&a);
  PaintRect(&b);
  const Rect area = TakeDrawnArea(mPort);
  const Rect both{1, 2, 22, 33};
  EXPECT_TRUE(EqualRect(&area, &both));
}

// Where nothing can tell what lands where: the buffer counts as drawn everywhere.
TEST_F(DrawnAreaTest, AHandedOutAddressOrANewBufferCountsAsDrawnEverywhere) {
  const Rect whole{0, 0, kHeight, kWidth};
  TakeDrawnArea(mPort);
  std::vector<std::uint32_t> other(std::size_t(kWidth) * kHeight, 0xFFFFFFFFu);
  // Handing the port a different buffer counts as a change everywhere, once.
  toolbox::quickdraw::SetBufferPortPixels(mPort, other.data(), kWidth * 4, kWidth, kHeight);
  Rect area = TakeDrawnArea(mPort);
  EXPECT_TRUE(EqualRect(&area, &whole));
  area = TakeDrawnArea(mPort);
  EXPECT_TRUE(EmptyRect(&area));
  // Written through the address: every later look answers the whole buffer.
  auto* base = reinterpret_cast<std::uint32_t*>(GetPixBaseAddr(GetPortPixMap(mPort)));
  base[5 * kWidth + 5] = 0xFF000000u;
  for (int look = 0; look < 2; ++look) {
    area = TakeDrawnArea(mPort);
    EXPECT_TRUE(EqualRect(&area, &whole)) << "look " << look;
  }
  // The port is pointed back at the fixture's buffer because `other` is destroyed when the test
  // returns.
  toolbox::quickdraw::SetBufferPortPixels(mPort, mPixels.data(), kWidth * 4, kWidth, kHeight);
}

TEST_F(DrawnAreaTest, DrawingInAnotherBufferNotesNothingHere) {
  TakeDrawnArea(mPort);
  GrafPtr saved;
  GetPort(&saved);
  // Drawing goes into the Source world, not into the buffer port.
  SetGWorld(Source(), nullptr);
  const Rect r{0, 0, 2, 2};
  PaintRect(&r);
  SetPort(saved);
  const Rect area = TakeDrawnArea(mPort);
  EXPECT_TRUE(EmptyRect(&area));
}

}  // namespace
