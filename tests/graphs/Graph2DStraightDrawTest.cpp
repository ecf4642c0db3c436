// A pane draws its picture straight into the window's pixels; these cases hold it, bit for
// bit, to what rendering the picture into a new white world and copying that onto the
// frame gives: at offsets, over the window's edge, under a covered part of the window,
// for a picture that paints only part of its frame, and again after the pane was drawn,
// resized or given another range.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "graphs/Graph2D.h"
#include "graphs/Graph2D_CART.h"
#include "graphs/Graph2D_PARAM.h"
#include "graphs/RectD.h"
#include "tests/graphs/Graph2DTestSupport.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quartz/CGDataProvider.h"
#include "toolbox/quartz/QDPict.h"
#include "toolbox/quartz/QuartzPort.h"
#include "toolbox/quickdraw/QDCopyBits.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPictures.h"
#include "toolbox/quickdraw/QDRegions.h"
#include "toolbox/quickdraw/QDShapes.h"

namespace {

const char* kFive = "xmin=-5,xmax=5,ymin=-5,ymax=5,xtick=0.1,ytick=0.1";
const char* kNear = "xmin=-2,xmax=3,ymin=-1,ymax=4,xtick=0.5,ytick=0.5";

// A cartesian pane whose range can be set, and whose picture can be made to paint only a
// red oval (the rest of its frame stays as a new buffer is: white), or the oval and then
// the pane's own drawing over it.
class TestPane : public Graph2D_CART {
 public:
  using Graph2D_CART::Graph2D_CART;
  enum class Picture { kPane, kOvalOnly, kOvalThenPane };
  Picture picture = Picture::kPane;
  Rect oval{10, 10, 40, 50};
  void UseRange(const char* text) { ResetRangeAndHistory(graphs::ParseRangeText(text)); }
  void DoQDInstructions(Rect& r, Boolean outlineOnly) override {
    if (picture != Picture::kPane) {
      const RGBColor red{0xFFFF, 0, 0};
      RGBForeColor(&red);
      PaintOval(&oval);
    }
    if (picture != Picture::kOvalOnly) Graph2D_CART::DoQDInstructions(r, outlineOnly);
  }
};
using Picture = TestPane::Picture;

class Graph2DStraightDrawTest : public g2test::PaneFixture {
 protected:
  std::vector<std::uint32_t> Window() const {
    const testsupport::PixelView v = View();
    std::vector<std::uint32_t> out;
    for (int y = v.bounds.top; y < v.bounds.bottom; ++y)
      for (int x = v.bounds.left; x < v.bounds.right; ++x)
        out.push_back(testsupport::Pixel(v, x, y));
    return out;
  }
  // The world green, then `draw`; the whole world's pixels afterwards.
  std::vector<std::uint32_t> After(const std::function<void()>& draw) {
    LView::OutOfFocus(nullptr);
    SetGWorld(mWorld, nullptr);
    SetOrigin(0, 0);
    const RGBColor green{0, 0xFFFF, 0};
    RGBForeColor(&green);
    Rect all = mWorld->portRect;
    PaintRect(&all);
    ForeColor(blackColor);
    draw();
    LView::OutOfFocus(nullptr);
    SetGWorld(mWorld, nullptr);
    SetOrigin(0, 0);
    return Window();
  }
  // What the pane showed when it always went through a buffer: its picture rendered into a
  // new (white) world of the frame's size and copied onto the frame.
  static void DrawThroughBuffer(Graph2D& pane) {
    pane.FocusDraw();
    PicHandle pict = pane.CreatePict();
    ASSERT_NE(pict, nullptr);
    GrafPtr port = nullptr;
    GetPort(&port);
    Rect frame;
    pane.CalcLocalFrameRect(frame);
    const Rect bounds{0, 0, SInt16(frame.bottom - frame.top), SInt16(frame.right - frame.left)};
    GWorldPtr world = nullptr;
    ASSERT_EQ(noErr, NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0));
    CGContextRef context = nullptr;
    ASSERT_EQ(noErr, CreateCGContextForPort(world, &context));
    HLock(reinterpret_cast<Handle>(pict));
    CGDataProviderRef provider = CGDataProviderCreateWithData(
        nullptr, *pict, std::size_t(GetHandleSize(reinterpret_cast<Handle>(pict))), nullptr);
    QDPictRef picture = QDPictCreateWithProvider(provider);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(noErr, QDPictDrawToCGContext(context, QDPictGetBounds(picture), picture));
    QDPictRelease(picture);
    CGDataProviderRelease(provider);
    CGContextFlush(context);
    CGContextRelease(context);
    KillPicture(pict);
    ForeColor(blackColor);
    BackColor(whiteColor);
    CopyBits(GetPortBitMapForCopyBits(world), GetPortBitMapForCopyBits(port), &bounds, &frame,
             srcCopy, nullptr);
    DisposeGWorld(world);
  }
  void ExpectSamePixels(const std::vector<std::uint32_t>& got,
                        const std::vector<std::uint32_t>& want) {
    ASSERT_EQ(got.size(), want.size());
    int differing = 0, first = -1;
    for (std::size_t i = 0; i < got.size(); ++i)
      if (got[i] != want[i]) {
        if (first < 0) first = int(i);
        ++differing;
      }
    EXPECT_EQ(differing, 0) << "first at pixel " << first;
  }
};

struct PlaceCase {
  const char* name;
  SInt16 w, h;
  SInt32 left, top;
  Picture picture;
  bool coveredCorner;  // another window covers the world's top-left quarter
  Rect oval = {10, 10, 40, 50};  // what a partial picture paints
};

class StraightDrawPlaceTest : public Graph2DStraightDrawTest,
                              public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(StraightDrawPlaceTest, ShowsWhatTheBufferShows) {
  const PlaceCase& c = GetParam();
  auto* pane = Make<TestPane>(kFive, {"SIN(X)+1/X"}, c.w, c.h, c.left, c.top);
  pane->picture = c.picture;
  pane->oval = c.oval;
  if (c.coveredCorner) {
    RgnHandle covered = NewRgn();
    RgnHandle corner = NewRgn();
    SetRectRgn(covered, 0, 0, 440, 440);
    SetRectRgn(corner, 0, 0, 220, 220);
    DiffRgn(covered, corner, covered);
    CopyRgn(covered, mWorld->visRgn);
    DisposeRgn(corner);
    DisposeRgn(covered);
  }
  const std::vector<std::uint32_t> straight = After([&] { pane->Draw(nullptr); });
  const std::vector<std::uint32_t> buffered = After([&] { DrawThroughBuffer(*pane); });
  ExpectSamePixels(straight, buffered);
  // The pane did draw: some of the frame is not the green it was painted over.
  int changed = 0;
  for (std::uint32_t p : straight) changed += (p & 0xFFFFFF) != 0x00FF00;
  EXPECT_GT(changed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Places, StraightDrawPlaceTest,
    ::testing::Values(
        PlaceCase{"WholeWindow", 440, 440, 0, 0, Picture::kPane, false},
        PlaceCase{"Offset", 200, 100, 10, 30, Picture::kPane, false},
        PlaceCase{"OddOffset", 241, 163, 37, 91, Picture::kPane, false},
        PlaceCase{"OverTheWindowEdge", 200, 150, 300, 350, Picture::kPane, false},
        PlaceCase{"UnderACoveredCorner", 300, 300, 60, 60, Picture::kPane, true},
        PlaceCase{"BesideACoveredCorner", 180, 150, 240, 250, Picture::kPane, true},
        PlaceCase{"PartialPicture", 200, 100, 10, 30, Picture::kOvalOnly, false},
        PlaceCase{"PartialPictureCovered", 300, 300, 60, 60, Picture::kOvalOnly, true},
        PlaceCase{"PictureOverItsFrame", 200, 100, 10, 30, Picture::kOvalOnly, false,
                  Rect{-20, -30, 70, 250}},
        PlaceCase{"OvalUnderThePane", 200, 100, 10, 30, Picture::kOvalThenPane, false,
                  Rect{-20, -30, 70, 250}}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

// A pane drawn again, resized, or given another range shows what the buffered drawing of
// the same state shows, whatever it drew before.
TEST_F(Graph2DStraightDrawTest, RedrawsResizesAndRangesShowWhatTheBufferShows) {
  auto* pane = Make<TestPane>(kFive, {"SIN(X)+1/X"}, 240, 240, 20, 20);
  struct Step {
    const char* name;
    std::function<void()> change;
  } steps[] = {
      {"first draw", [] {}},
      {"drawn again", [] {}},
      {"grown", [&] { pane->ResizeFrameTo(400, 300, false); }},
      {"new range", [&] { pane->UseRange(kNear); }},
      {"shrunk", [&] { pane->ResizeFrameTo(120, 90, false); }},
      {"partial picture", [&] { pane->picture = Picture::kOvalOnly; }},
      {"oval under the pane", [&] { pane->picture = Picture::kOvalThenPane; }},
      {"whole again", [&] {
         pane->picture = Picture::kPane;
         pane->UseRange(kFive);
         pane->ResizeFrameTo(300, 300, false);
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    const std::vector<std::uint32_t> straight = After([&] { pane->Draw(nullptr); });
    const std::vector<std::uint32_t> buffered = After([&] { DrawThroughBuffer(*pane); });
    ExpectSamePixels(straight, buffered);
  }
}

}  // namespace
