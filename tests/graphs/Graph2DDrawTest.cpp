// Drawing the panes through the recorded picture rendered anti-aliased offscreen: what shows
// in the window (with a tolerance), the pictures, and the failures that draw nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/URegistrar.h"
#include "graphs/Graph2D.h"
#include "graphs/Graph2DClasses.h"
#include "graphs/Graph2D_CART.h"
#include "graphs/Graph2D_INE.h"
#include "graphs/Graph2D_PARAM.h"
#include "graphs/Graph2D_POL.h"
#include "graphs/RectD.h"
#include "tests/graphs/Graph2DTestSupport.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPictures.h"
#include "toolbox/quickdraw/QDShapes.h"

namespace {

class Graph2DDrawTest : public g2test::PaneFixture {
 protected:
  // Pixels that are clearly red: the curve, anti-aliased.
  int Reddish(const Rect& r) const {
    int n = 0;
    for (int v = r.top; v < r.bottom; ++v) {
      for (int h = r.left; h < r.right; ++h) {
        const std::uint32_t p = At(h, v);
        const unsigned red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF, blue = p & 0xFF;
        if (red > 0xC0 && green < 0x90 && blue < 0x90) ++n;
      }
    }
    return n;
  }
  bool Dark(int h, int v) const { return ((At(h, v) >> 8) & 0xFF) < 0x80; }
  void FillWorld(std::uint32_t colour) {
    const RGBColor c{static_cast<UInt16>(((colour >> 16) & 0xFF) * 257),
                     static_cast<UInt16>(((colour >> 8) & 0xFF) * 257),
                     static_cast<UInt16>((colour & 0xFF) * 257)};
    RGBForeColor(&c);
    PaintRect(&mWorld->portRect);
    ForeColor(blackColor);
  }
};

const char* kFive = "xmin=-5,xmax=5,ymin=-5,ymax=5,xtick=0.1,ytick=0.1";

TEST_F(Graph2DDrawTest, BasePaneShowsAxesOnWhite) {
  auto* g = Make<Graph2D>(kFive);
  FillWorld(0x00FF00);
  g->Draw(nullptr);
  EXPECT_EQ(At(5, 5), 0xFFFFFFu);  // the white margin
  EXPECT_TRUE(Dark(100, 220));     // x axis
  EXPECT_TRUE(Dark(220, 100));     // y axis
  EXPECT_EQ(At(100, 100), 0xFFFFFFu);
  testsupport::SaveForLooking(View(), "graph2d-base");
}

TEST_F(Graph2DDrawTest, CartesianCurveWithAPole) {
  auto* g = Make<Graph2D_CART>(kFive, {"1/X"});
  g->Draw(nullptr);
  EXPECT_GT(Reddish(Rect{20, 20, 420, 420}), 300);
  // 1/x at x = 1 is row 180 at column 260.
  EXPECT_GT(Reddish(Rect{177, 257, 184, 264}), 0);
  EXPECT_EQ(Reddish(Rect{20, 214, 420, 227}), 0);  // nothing crosses the pole
  testsupport::SaveForLooking(View(), "graph2d-cart");
}

TEST_F(Graph2DDrawTest, PolarRose) {
  auto* g = Make<Graph2D_POL>("xmin=-1.5,xmax=1.5,ymin=-1.5,ymax=1.5,xtick=0.1,ytick=0.1",
                              {"COS(3*X)"});
  g->Draw(nullptr);
  EXPECT_GT(Reddish(Rect{20, 20, 420, 420}), 400);
  // The petal along the positive x axis reaches r = 1: column 220 + 133.
  EXPECT_GT(Reddish(Rect{210, 348, 231, 358}), 0);
  testsupport::SaveForLooking(View(), "graph2d-pol");
}

TEST_F(Graph2DDrawTest, ParametricFigure) {
  auto* g = Make<Graph2D_PARAM>("xmin=-1.5,xmax=1.5,ymin=-1.5,ymax=1.5,xtick=0.1,ytick=0.1",
                                {"SIN(2*T);SIN(3*T)"});
  g->Draw(nullptr);
  EXPECT_GT(Reddish(Rect{20, 20, 420, 420}), 800);
  testsupport::SaveForLooking(View(), "graph2d-param");
}

TEST_F(Graph2DDrawTest, InequalityRegion) {
  auto* g = Make<Graph2D_INE>("xmin=-3,xmax=3,ymin=-3,ymax=3,xtick=0.1,ytick=0.1",
                              {"y>x*x-2"});
  g->Draw(nullptr);
  EXPECT_GT(Reddish(Rect{20, 20, 420, 420}), 30000);
  // Above the parabola y = x² − 2 opening upwards.
  EXPECT_EQ(At(230, 100), 0xFF0000u);  // (0.15, 1.8)
  EXPECT_EQ(At(230, 400), 0xFFFFFFu);  // (0.15, −2.7)
  EXPECT_EQ(At(40, 230), 0xFFFFFFu);   // (−2.7, −0.15)
  testsupport::SaveForLooking(View(), "graph2d-ine-region");
}

TEST_F(Graph2DDrawTest, LargePaneUsesTheLargerLabels) {
  MakeWorld(1000, 800);
  auto* g = Make<Graph2D_CART>(kFive, {"SIN(X)"}, 1000, 800);
  g->Draw(nullptr);
  EXPECT_GT(Reddish(Rect{20, 20, 780, 980}), 900);
  testsupport::SaveForLooking(View(), "graph2d-cart-large");
}

TEST_F(Graph2DDrawTest, PictureHasTheFrameSizeAndContent) {
  auto* g = Make<Graph2D_CART>(kFive, {"X*0"}, 300, 200);
  PicHandle pict = g->CreatePict();
  ASSERT_NE(pict, nullptr);
  Rect bounds;
  QDGetPictureBounds(pict, &bounds);
  EXPECT_EQ(bounds.right - bounds.left, 300);
  EXPECT_EQ(bounds.bottom - bounds.top, 200);
  // Played back with QuickDraw: the red line along the x axis row is under the axis.
  DrawPicture(pict, &bounds);
  KillPicture(pict);
  EXPECT_EQ(At(5, 5), 0xFFFFFFu);
}

TEST_F(Graph2DDrawTest, PaneAwayFromThePortOriginDrawsAtItsFrame) {
  FillWorld(0x00FF00);
  auto* g = Make<Graph2D_CART>(kFive, {"X*0+2"}, 200, 100, 10, 30);
  ItemData2D data;
  g->FillDataStruct(data);
  EXPECT_EQ(data.h, 10);
  EXPECT_EQ(data.v, 30);
  EXPECT_EQ(data.width, 200);
  EXPECT_EQ(data.height, 100);
  EXPECT_EQ(data.graph, static_cast<void*>(static_cast<Graph2D*>(g)));
  g->Draw(nullptr);
  // Read the world in its own coordinates again (focusing moved its origin to the pane's).
  LView::OutOfFocus(nullptr);
  SetOrigin(0, 0);
  EXPECT_EQ(At(9, 30), 0x00FF00u);  // outside the frame: untouched
  EXPECT_EQ(At(10, 29), 0x00FF00u);
  EXPECT_EQ(At(210, 130), 0x00FF00u);
  EXPECT_EQ(At(12, 32), 0xFFFFFFu);  // the margin
  EXPECT_TRUE(Dark(10 + 100, 30 + 70));  // y axis at column 100 of the pane
  EXPECT_TRUE(Dark(10 + 60, 30 + 50));   // x axis at row 50
  // y = 2 lies 12 pixels above the x axis (60 pixels for 10 units).
  EXPECT_GT(Reddish(Rect{30 + 36, 10 + 30, 30 + 40, 10 + 90}), 20);
  testsupport::SaveForLooking(View(), "graph2d-offset");
}

struct TinyCase {
  SInt16 w, h;
};

class TinyPaneTest : public Graph2DDrawTest, public ::testing::WithParamInterface<TinyCase> {};

TEST_P(TinyPaneTest, DrawsItsBoxAndNoCurve) {
  auto* g = Make<Graph2D_CART>(kFive, {"X*0"}, GetParam().w, GetParam().h);
  FillWorld(0x00FF00);
  g->Draw(nullptr);
  EXPECT_EQ(Reddish(Rect{0, 0, 440, 440}), 0);
  if (GetParam().w > 0 && GetParam().h > 0) {
    EXPECT_EQ(At(0, 0), 0xFFFFFFu);
    EXPECT_EQ(At(GetParam().w - 1, GetParam().h - 1), 0xFFFFFFu);
  }
  EXPECT_EQ(At(GetParam().w + 1, 1), 0x00FF00u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TinyPaneTest,
                         ::testing::Values(TinyCase{40, 40}, TinyCase{30, 200},
                                           TinyCase{200, 30}, TinyCase{0, 0}));

// A pane whose picture is no picture: the conversion fails.
class BrokenPicture : public Graph2D {
 public:
  using Graph2D::Graph2D;
  PicHandle CreatePict() override {
    Handle h = NewHandle(64);
    std::memset(*h, 0x5A, 64);
    return reinterpret_cast<PicHandle>(h);
  }
};

TEST_F(Graph2DDrawTest, FailedConversionDrawsNothing) {
  auto* g = Make<BrokenPicture>(kFive);
  FillWorld(0x00FF00);
  g->Draw(nullptr);
  EXPECT_EQ(testsupport::CountPixels(View(), Rect{0, 0, 440, 440}, testsupport::Rgb(0, 255, 0)),
            440 * 440);
}

// A pane whose picture, once `partial` is set, paints only a small red square: nothing else
// of the frame is painted.
class PartialPicture : public Graph2D_CART {
 public:
  using Graph2D_CART::Graph2D_CART;
  bool partial = false;
  void UseRange(const char* text) { ResetRangeAndHistory(graphs::ParseRangeText(text)); }
  void DoQDInstructions(Rect& r, Boolean outlineOnly) override {
    if (!partial) return Graph2D_CART::DoQDInstructions(r, outlineOnly);
    const RGBColor red{0xFFFF, 0, 0};
    RGBForeColor(&red);
    Rect square{100, 100, 140, 140};
    PaintRect(&square);
  }
};

// A redraw renders into the buffer of the draw before; it shows what the first draw of a new
// pane shows, whatever that buffer held.
TEST_F(Graph2DDrawTest, RedrawsShowWhatAFirstDrawShows) {
  auto window = [this] {
    const testsupport::PixelView v = View();
    std::vector<std::uint32_t> out;
    for (int y = 0; y < 440; ++y)
      for (int x = 0; x < 440; ++x) out.push_back(testsupport::Pixel(v, x, y));
    return out;
  };
  struct Step {
    const char* range;
    bool partial;
  } steps[] = {{kFive, false},
               {"xmin=-2,xmax=3,ymin=-1,ymax=4,xtick=0.5,ytick=0.5", false},
               {kFive, true},
               {"xmin=-8,xmax=8,ymin=-8,ymax=8,xtick=1,ytick=1", false}};
  auto* kept = Make<PartialPicture>(kFive, {"SIN(X)+1/X"});
  for (const Step& step : steps) {
    SCOPED_TRACE(step.range);
    auto* fresh = Make<PartialPicture>(step.range, {"SIN(X)+1/X"});
    fresh->partial = step.partial;
    FillWorld(0x00FF00);
    fresh->Draw(nullptr);
    const std::vector<std::uint32_t> first = window();

    kept->UseRange(step.range);
    kept->partial = step.partial;
    FillWorld(0x00FF00);
    kept->Draw(nullptr);
    const std::vector<std::uint32_t> again = window();
    int differing = 0;
    for (std::size_t i = 0; i < first.size(); ++i) differing += again[i] != first[i];
    EXPECT_EQ(differing, 0);
  }
}

TEST_F(Graph2DDrawTest, SettersReplaceTheCurveAndRestartTheHistory) {
  auto* p = Make<Graph2D_PARAM>(kFive, {"T;T"});
  char xt[] = "COS(T)";
  char yt[] = "SIN(T)";
  p->Set_Graph2D_PARAM(xt, yt, 0, 7, 0, -2, 2, 0.5, -2, 2, 0);
  EXPECT_EQ(p->GetRange(), (RectD{-2, 2, -2, 2, 0.5, 0.1}));
  EXPECT_EQ(p->GetTStep(), Graph2D_PARAM::kParamStep);
  EXPECT_EQ(p->GetHistoryCount(), 1);
  EventRecord key;
  key.what = keyDown;
  key.message = 'u';
  p->ProcessKeyPress(key);
  EXPECT_EQ(mSink.keys.size(), 1u);  // nothing to undo: passed up
  p->Draw(nullptr);
  EXPECT_GT(Reddish(Rect{20, 20, 420, 420}), 400);

  auto* q = Make<Graph2D_POL>(kFive, {"1"});
  EXPECT_EQ(q->GetThetaMax(), 7.0);
  char text[] = "2";
  q->Set_Graph2D_POL(text, 0, 3.2, -1, -3, 3, 1, -3, 3, 1);
  EXPECT_EQ(q->GetThetaStep(), 0.1);
  EXPECT_EQ(q->GetRange(), (RectD{-3, 3, -3, 3, 1, 1}));
}

TEST_F(Graph2DDrawTest, LayoutReaderMakesEachKind) {
  RegisterGraph2DClasses();
  struct Kind {
    const char* id;
    std::vector<std::string> texts;
  };
  const Kind kinds[] = {{"Gr2D", {}}, {"Gr2C", {"X"}}, {"GrPO", {"1"}}, {"GrPA", {"T;T"}},
                        {"GrIN", {"X<Y"}}};
  for (const Kind& k : kinds) {
    auto bytes = g2test::LayoutBytes(200, 200, 0, 0, kFive, k.texts);
    LDataStream s(bytes.data(), static_cast<SInt32>(bytes.size()));
    const ClassIDT id = FourCC(*reinterpret_cast<const char(*)[5]>(k.id));
    Graph2D* g = URegistrar::CreateObjectAs<Graph2D>(id, &s);
    ASSERT_NE(g, nullptr) << k.id;
    EXPECT_TRUE(s.AtEnd()) << k.id;
    mPanes.push_back(g);
  }
  EXPECT_NE(dynamic_cast<Graph2D_CART*>(mPanes[1]), nullptr);
  EXPECT_NE(dynamic_cast<Graph2D_POL*>(mPanes[2]), nullptr);
  EXPECT_NE(dynamic_cast<Graph2D_PARAM*>(mPanes[3]), nullptr);
  EXPECT_NE(dynamic_cast<Graph2D_INE*>(mPanes[4]), nullptr);
}

}  // namespace
