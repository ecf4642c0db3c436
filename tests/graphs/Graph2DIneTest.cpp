// The inequality plotter drawn with QuickDraw into a bare world, and the pane drawing
// straight into its port.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "expression/polonais.h"
#include "graphs/CompileForGraph.h"
#include "graphs/Graph2D_INE.h"
#include "graphs/RectD.h"
#include "tests/graphs/Graph2DTestSupport.h"

namespace {

class Graph2DIneTest : public g2test::PaneFixture {
 protected:
  polonais* Compile(const char* text) {
    mLists.emplace_back(graphs::CompileForGraph(text, "!(pol != 0)", "test", "test", 0));
    return mLists.back().get();
  }
  int RedIn(const Rect& r) const {
    return testsupport::CountPixels(View(), r, testsupport::Rgb(255, 0, 0));
  }
  bool Red(int h, int v) const { return At(h, v) == 0xFF0000; }
  std::vector<std::unique_ptr<polonais>> mLists;
};

const Rect kPane{0, 0, 440, 440};
const Rect kBox{20, 20, 421, 421};

TEST_F(Graph2DIneTest, UnitDiskIsADiskOfRadius100) {
  DrawShape_INE(Compile("X*X+Y*Y<1"), -2, 2, -2, 2, kPane);
  const int red = RedIn(kPane);
  EXPECT_NEAR(red, 3.14159 * 100 * 100, 700);
  EXPECT_TRUE(Red(220, 220));
  EXPECT_TRUE(Red(315, 200));   // 97 pixels from the centre
  EXPECT_FALSE(Red(325, 200));  // 107
  EXPECT_TRUE(Red(220, 122));
  EXPECT_FALSE(Red(220, 115));
}

struct FillCase {
  const char* text;
  int minRed, maxRed;
};

class FillTest : public Graph2DIneTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, PaintsWhereNonZero) {
  DrawShape_INE(Compile(GetParam().text), -2, 2, -2, 2, kPane);
  const int red = RedIn(kBox);
  EXPECT_GE(red, GetParam().minRed);
  EXPECT_LE(red, GetParam().maxRed);
  EXPECT_EQ(RedIn(kPane), red);  // nothing outside the box
}

// The single-precision sums may sample one column or row more or fewer than 400.
INSTANTIATE_TEST_SUITE_P(Cases, FillTest,
                         ::testing::Values(FillCase{"1", 399 * 399, 401 * 401},
                                           FillCase{"0", 0, 0},
                                           // 1e7 (undefined) is a value, and non-zero.
                                           FillCase{"1/(X-X)", 399 * 399, 401 * 401},
                                           FillCase{"Y>X", 79000, 81000}));

// A text that does not compile has no region; the inequality "1" paints the whole box.
class BrokenTextTest : public Graph2DIneTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BrokenTextTest, PaintsNothing) {
  polonais* list = Compile(GetParam());
  DrawShape_INE(list, -2, 2, -2, 2, kPane);
  EXPECT_EQ(RedIn(kPane), 0);
}

// "MAT" alone compiles without error to an empty list.
INSTANTIATE_TEST_SUITE_P(Texts, BrokenTextTest,
                         ::testing::Values("", "2+", "SIN(X", "X)", "MAT"));

TEST_F(Graph2DIneTest, NaNIsNotPainted) {
  DrawShape_INE(Compile("LN(X)"), -2, 2, -2, 2, kPane);
  EXPECT_EQ(RedIn(Rect{20, 20, 421, 219}), 0);  // x < 0: NaN
  EXPECT_GT(RedIn(Rect{20, 222, 421, 421}), 70000);
}

TEST_F(Graph2DIneTest, TinyPanesAndBadRangesPaintNothingAndEnd) {
  DrawShape_INE(Compile("1"), -2, 2, -2, 2, Rect{0, 0, 40, 440});
  DrawShape_INE(Compile("1"), -2, 2, -2, 2, Rect{0, 0, 440, 40});
  DrawShape_INE(Compile("1"), 2, 2, -2, 2, kPane);
  DrawShape_INE(Compile("1"), 0, std::nan(""), -2, 2, kPane);
  // A span below single precision's resolution at that place.
  DrawShape_INE(Compile("1"), 1e20, 1e20 + 1e6, -2, 2, kPane);
  EXPECT_EQ(RedIn(kPane), 0);
  DrawShape_INE(Compile("1"), -2, 2, -2, 2, Rect{0, 0, 41, 41});
  EXPECT_LE(RedIn(kPane), 4);
}

TEST_F(Graph2DIneTest, PaneDrawsStraightIntoItsPortWithAxesOverTheRegion) {
  auto* g = Make<Graph2D_INE>("xmin=-2,xmax=2,ymin=-2,ymax=2,xtick=0.1,ytick=0.1",
                              {"X*X+Y*Y<1"});
  g->Draw(nullptr);
  EXPECT_NEAR(RedIn(kPane), 31416 - 400, 900);
  EXPECT_EQ(At(220, 220), 0u);   // the axes over the disk
  EXPECT_EQ(At(260, 220), 0u);
  EXPECT_EQ(At(5, 5), 0xFFFFFFu);
  testsupport::SaveForLooking(View(), "graph2d-ine");
}

// Renderings of inequality panes held as hashes of their pixels, made before the plot found
// its rows once for all columns and the port painted solid areas and straight lines in
// bulk: panes drawn whole (box, region, axes) and regions alone at awkward ranges.
struct StoredCase {
  const char* name;
  SInt16 w, h;
  const char* range;
  const char* text;
  bool wholePane;  // else the region alone, into a white world
  std::uint64_t hash;
};

class StoredRenderingTest : public Graph2DIneTest,
                            public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredRenderingTest, MatchesTheStoredRendering) {
  const StoredCase& c = GetParam();
  MakeWorld(c.w, c.h);
  if (c.wholePane) {
    auto* pane = Make<Graph2D_INE>(c.range, {c.text}, c.w, c.h);
    pane->Draw(nullptr);
  } else {
    const RectD r = graphs::ParseRangeText(c.range);
    DrawShape_INE(Compile(c.text), r.xmin, r.xmax, r.ymin, r.ymax, Rect{0, 0, c.h, c.w});
  }
  const testsupport::PixelView view = View();
  std::uint64_t hash = 1469598103934665603ull;
  for (int v = 0; v < c.h; ++v)
    for (int h = 0; h < c.w; ++h) {
      hash ^= testsupport::Pixel(view, h, v);
      hash *= 1099511628211ull;
    }
  testsupport::SaveForLooking(view, (std::string("graph2d-ine-stored-") + c.name).c_str());
  EXPECT_EQ(hash, c.hash) << std::hex << "0x" << hash;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredRenderingTest,
    ::testing::Values(
        StoredCase{"disk_pane", 440, 440, "xmin=-5,xmax=5,ymin=-5,ymax=5,xtick=0.1,ytick=0.1",
                   "X*X+Y*Y<9", true, 0x2d0d4753cf8c9c35ull},
        StoredCase{"waves_pane", 1000, 800,
                   "xmin=-3.3,xmax=2.7,ymin=-1.1,ymax=4.9,xtick=0.5,ytick=0.25", "SIN(X*Y)>0",
                   true, 0x922b7bde46f4df08ull},
        StoredCase{"narrow_range_region", 300, 200,
                   "xmin=-0.31,xmax=0.29,ymin=-0.17,ymax=0.13,xtick=0.1,ytick=0.1", "Y<X*X-0.05",
                   false, 0xb174bf2a390222cdull},
        StoredCase{"wide_range_region", 517, 333,
                   "xmin=-70000,xmax=90000,ymin=-3e5,ymax=1e5,xtick=1e4,ytick=1e4",
                   "X*Y<1e9", false, 0xc763e410ecf8f57full}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });

}  // namespace
