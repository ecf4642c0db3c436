// Mouse gestures on a 2D pane, scripted on the virtual clock: panning by an axis, the rubber
// band zoom, the grab zone, the hold that starts a drag-out, the cursor.
#include <gtest/gtest.h>

#include "graphs/Graph2D.h"
#include "graphs/Graph2D_INE.h"
#include "tests/graphs/Graph2DTestSupport.h"

namespace {

using g2test::MouseScript;
using g2test::RunClick;

// Counts drag-outs instead of running one.
template <class Base>
class DragCounting : public Base {
 public:
  using Base::Base;
  void CreateDragEvent(const SMouseDownEvent& e) override {
    ++drags;
    Base::CreateDragEvent(e);
  }
  int drags = 0;
};

const char* kFiveRange = "xmin=-5,xmax=5,ymin=-5,ymax=5,xtick=0.1,ytick=0.1";

class Graph2DMouseTest : public g2test::PaneFixture {
 protected:
  void SetUp() override {
    PaneFixture::SetUp();
    g = Make<DragCounting<Graph2D>>(kFiveRange);
  }
  DragCounting<Graph2D>* g = nullptr;
};

TEST_F(Graph2DMouseTest, GrabbingTheYAxisPansWithThePointer) {
  MouseScript s;
  s.MoveTo(240, 300).MoveTo(260, 300);
  RunClick(g, s, 220, 300);
  EXPECT_DOUBLE_EQ(g->GetRange().xmin, -6);
  EXPECT_DOUBLE_EQ(g->GetRange().xmax, 4);
  EXPECT_DOUBLE_EQ(g->GetRange().ymin, -5);
  EXPECT_EQ(g->GetRequestedCursor(), kThemeClosedHandCursor);
  // The pan is one push, at the release.
  EXPECT_EQ(g->GetHistoryCount(), 2);
  EXPECT_EQ(g->GetHistoryRecord(1), g->GetRange());
}

TEST_F(Graph2DMouseTest, PanningDownMovesTheYRangeUp) {
  MouseScript s;
  s.MoveTo(220, 340);
  RunClick(g, s, 220, 300);
  EXPECT_DOUBLE_EQ(g->GetRange().ymin, -4);
  EXPECT_DOUBLE_EQ(g->GetRange().ymax, 6);
  EXPECT_DOUBLE_EQ(g->GetRange().xmin, -5);
  EXPECT_EQ(g->GetRange().xtick, 0.1);
}

struct BandCase {
  SInt16 fromH, fromV, toH, toV;
};

class BandZoomTest : public Graph2DMouseTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(BandZoomTest, BandBecomesTheRange) {
  const BandCase c = GetParam();
  MouseScript s;
  s.MoveTo(static_cast<SInt16>((c.fromH + c.toH) / 2), static_cast<SInt16>((c.fromV + c.toV) / 2))
      .MoveTo(c.toH, c.toV);
  RunClick(g, s, c.fromH, c.fromV);
  EXPECT_EQ(g->GetRange(), (RectD{-2.5, 2.5, -2.5, 2.5, 0.1, 0.1}));
  EXPECT_EQ(g->GetHistoryCount(), 2);
  EXPECT_EQ(g->drags, 0);
  // The pane drew itself over the band: no grey band pixel is left on the band's edge.
  EXPECT_EQ(At(160, 120), 0xFFFFFFu);
}

INSTANTIATE_TEST_SUITE_P(BothDirections, BandZoomTest,
                         ::testing::Values(BandCase{120, 120, 320, 320},
                                           BandCase{320, 320, 120, 120},
                                           BandCase{320, 120, 120, 320}));

TEST_F(Graph2DMouseTest, BandBeyondThePaneWidensTheRange) {
  MouseScript s;
  s.MoveTo(500, 500);
  RunClick(g, s, 120, 120);
  EXPECT_DOUBLE_EQ(g->GetRange().xmax, -5 + 480 * 10.0 / 400);
  EXPECT_DOUBLE_EQ(g->GetRange().ymin, -5 + (420 - 500) * 10.0 / 400);
}

TEST_F(Graph2DMouseTest, FlatBandChangesNothing) {
  g->Draw(nullptr);
  const std::uint32_t before = At(200, 100);
  MouseScript s;
  s.MoveTo(200, 100).MoveTo(300, 100);
  RunClick(g, s, 100, 100);
  EXPECT_EQ(g->GetRange(), (RectD{-5, 5, -5, 5, 0.1, 0.1}));
  EXPECT_EQ(g->GetHistoryCount(), 1);
  // The band's line was taken away again.
  EXPECT_EQ(At(200, 100), before);
  MouseScript tall;
  tall.MoveTo(100, 300);
  RunClick(g, tall, 100, 100);
  EXPECT_EQ(g->GetHistoryCount(), 1);
}

// Small bands in a row shrink the span a hundredfold each; once the next band's range would
// no longer resolve one pixel (long before xmin = xmax), bands are refused like flat ones.
TEST_F(Graph2DMouseTest, TinyBandsStopBeforeTheSpanVanishes) {
  SInt32 accepted = 1;
  for (int i = 0; i < 12; ++i) {
    MouseScript s;
    s.MoveTo(124, 124);
    const SInt32 before = g->GetHistoryCount();
    RunClick(g, s, 120, 120);
    const RectD r = g->GetRange();
    ASSERT_LT(r.xmin, r.xmax) << "band " << i;
    ASSERT_LT(r.ymin, r.ymax) << "band " << i;
    // One pixel's step still moves the bounds.
    ASSERT_NE(r.xmin + (r.xmax - r.xmin) / 400, r.xmin) << "band " << i;
    ASSERT_NE(r.ymin + (r.ymax - r.ymin) / 400, r.ymin) << "band " << i;
    if (g->GetHistoryCount() > before) ++accepted;
    EXPECT_EQ(g->GetHistoryCount(), accepted);
  }
  // -5..5 shrinks to 1e-13 after seven bands (a pixel's step, 2.5e-16, still rounds the
  // bound near -2.47 to its neighbour); an eighth would give a step below half an ulp.
  EXPECT_EQ(accepted, 8);
  EXPECT_EQ(g->GetHistoryPosition(), 8);
}

struct GrabCase {
  SInt16 h, v;
  bool grabs;
};

class GrabZoneTest : public Graph2DMouseTest, public ::testing::WithParamInterface<GrabCase> {};

TEST_P(GrabZoneTest, GrabsWithinNinePixels) {
  const GrabCase c = GetParam();
  MouseScript s;
  s.MoveTo(static_cast<SInt16>(c.h + 40), static_cast<SInt16>(c.v + 40));
  RunClick(g, s, c.h, c.v);
  if (c.grabs) {
    EXPECT_DOUBLE_EQ(g->GetRange().xmin, -6);  // panned 40 pixels right and down
    EXPECT_DOUBLE_EQ(g->GetRange().ymin, -4);
  } else {
    EXPECT_NE(g->GetRange().xmin, -6);  // a band zoom instead
    EXPECT_NE(g->GetRange().xmax - g->GetRange().xmin, 10.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Limits, GrabZoneTest,
                         ::testing::Values(GrabCase{229, 100, true}, GrabCase{211, 100, true},
                                           GrabCase{230, 100, false}, GrabCase{210, 100, false},
                                           GrabCase{100, 229, true}, GrabCase{100, 211, true},
                                           GrabCase{100, 230, false}, GrabCase{100, 210, false}));

TEST_F(Graph2DMouseTest, PressOnAxisWithoutMovingPushesADuplicate) {
  MouseScript s;
  s.Pause().Pause();
  RunClick(g, s, 220, 100);
  EXPECT_EQ(g->GetHistoryCount(), 2);
  EXPECT_EQ(g->GetHistoryRecord(0), g->GetHistoryRecord(1));
  EventRecord key;
  key.what = keyDown;
  key.message = 'U';
  EXPECT_TRUE(g->ProcessKeyPress(key));
  EXPECT_EQ(g->GetRange(), (RectD{-5, 5, -5, 5, 0.1, 0.1}));
  EXPECT_TRUE(mSink.keys.empty());
}

struct HoldCase {
  UInt32 ticks;
  bool movedFirst;
  int drags;
};

class HoldTest : public Graph2DMouseTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldTest, LongHoldOffTheAxesStartsTheDragOut) {
  const HoldCase c = GetParam();
  MouseScript s;
  if (c.movedFirst) s.MoveTo(101, 100);
  s.WaitTicks(c.ticks).Pause().Pause().Pause();
  RunClick(g, s, 100, 100);
  EXPECT_EQ(g->drags, c.drags);
  EXPECT_FALSE(g->IsExporting());
  EXPECT_EQ(g->GetHistoryCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Ticks, HoldTest,
                         ::testing::Values(HoldCase{80, false, 0}, HoldCase{81, false, 1},
                                           HoldCase{500, false, 1}, HoldCase{200, true, 0}));

TEST_F(Graph2DMouseTest, HoldOnAnAxisNeverStartsADragOut) {
  MouseScript s;
  s.WaitTicks(200).Pause().Pause();
  RunClick(g, s, 220, 100);
  EXPECT_EQ(g->drags, 0);
  EXPECT_EQ(g->GetHistoryCount(), 2);
}

TEST_F(Graph2DMouseTest, AClickOutsideASheetDoesNotTakeTheTarget) {
  MouseScript s;
  RunClick(g, s, 100, 100);
  EXPECT_NE(LCommander::GetTarget(), static_cast<LCommander*>(g));
}

struct CursorCase {
  SInt16 h, v;
  ThemeCursor cursor;
};

class CursorTest : public g2test::PaneFixture, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(CursorTest, OpenHandOverTheClampedAxis) {
  // 0 lies left of the x range: the y axis is drawn at column 20.
  Graph2D* g = Make<Graph2D>("xmin=1,xmax=11,ymin=-5,ymax=5,xtick=1,ytick=1");
  EventRecord e;
  e.where = Point{GetParam().v, GetParam().h};
  g->AdjustMouse(e.where, e, nullptr);
  EXPECT_EQ(g->GetRequestedCursor(), GetParam().cursor);
}

INSTANTIATE_TEST_SUITE_P(Zone, CursorTest,
                         ::testing::Values(CursorCase{10, 100, kThemeArrowCursor},
                                           CursorCase{11, 100, kThemeOpenHandCursor},
                                           CursorCase{20, 100, kThemeOpenHandCursor},
                                           CursorCase{29, 100, kThemeOpenHandCursor},
                                           CursorCase{30, 100, kThemeArrowCursor},
                                           CursorCase{200, 225, kThemeOpenHandCursor},
                                           CursorCase{200, 300, kThemeArrowCursor}));

// An inequality pane that looks at the window each time it draws its axes.
class WatchedIne : public Graph2D_INE {
 public:
  using Graph2D_INE::Graph2D_INE;
  void DrawAxes(Rect r) override {
    redSeen.push_back(testsupport::CountPixels(testsupport::ViewOf(GetMacPort()), r,
                                               testsupport::Rgb(255, 0, 0)));
    Graph2D_INE::DrawAxes(r);
  }
  std::vector<int> redSeen;
};

TEST_F(Graph2DMouseTest, InequalityPanShowsOnlyTheAxesUntilRelease) {
  auto* ine = Make<WatchedIne>("xmin=-2,xmax=2,ymin=-2,ymax=2,xtick=0.1,ytick=0.1",
                               {"X*X+Y*Y<1"}, 440, 440);
  ine->Draw(nullptr);
  ASSERT_EQ(ine->redSeen.size(), 1u);
  MouseScript s;
  s.MoveTo(230, 300).Pause().MoveTo(240, 300);
  RunClick(ine, s, 220, 300);
  // Draw, two pan steps (box blanked before the axes), the full redraw at the release.
  ASSERT_EQ(ine->redSeen.size(), 4u);
  EXPECT_EQ(ine->redSeen[1], 0);
  EXPECT_EQ(ine->redSeen[2], 0);
  EXPECT_GT(ine->redSeen[3], 30000);
  EXPECT_DOUBLE_EQ(ine->GetRange().xmin, -2.2);
}

TEST_F(Graph2DMouseTest, InequalityBandZoomDrawsTheRegionAgain) {
  auto* ine = Make<WatchedIne>("xmin=-2,xmax=2,ymin=-2,ymax=2,xtick=0.1,ytick=0.1",
                               {"X*X+Y*Y<1"}, 440, 440);
  MouseScript s;
  s.MoveTo(320, 320);
  RunClick(ine, s, 120, 120);
  EXPECT_EQ(ine->GetRange(), (RectD{-1, 1, -1, 1, 0.1, 0.1}));
  // DrawSelf after the band, then the full redraw.
  EXPECT_EQ(ine->redSeen.size(), 2u);
}

}  // namespace
