// The range text of a layout, the fields that fall back to the reset range, and the export
// size rule.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "graphs/Graph2D.h"
#include "graphs/RectD.h"
#include "tests/graphs/Graph2DTestSupport.h"

namespace {

struct RangeCase {
  const char* text;
  RectD expected;
};

class RangeTextTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeTextTest, GivesTheRange) {
  EXPECT_EQ(graphs::UsableRange(graphs::ParseRangeText(GetParam().text)), GetParam().expected);
}

constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, RangeTextTest,
    ::testing::Values(
        RangeCase{"xmin=-2,xmax=2,ymin=-1,ymax=1,xtick=0.5,ytick=0.25", {-2, 2, -1, 1, 0.5, 0.25}},
        // Names are not looked at, only the order of the values.
        RangeCase{"a=-2,b=2,c=-1,d=1,e=0.5,f=0.25", {-2, 2, -1, 1, 0.5, 0.25}},
        RangeCase{"a=-2,b=2,c=-1,d=1,e=0.5,f=0.25,g=9", {-2, 2, -1, 1, 0.5, 0.25}},
        // The text after a "," up to the next "=" belongs to no value.
        RangeCase{"xmin=1,5,xmax=3,ymin=-1,ymax=1,xtick=1,ytick=1", {1, 3, -1, 1, 1, 1}},
        // Fewer than six values: the missing fields take the reset range's values.
        RangeCase{"xmin=-2,xmax=2", {-2, 2, -5, 5, 0.1, 0.1}},
        RangeCase{"", {-5, 5, -5, 5, 0.1, 0.1}},
        RangeCase{"xmin=-2,xmax=2,ymin=-1,ymax=1,xtick=0.5", {-2, 2, -1, 1, 0.5, 0.1}},
        // Ticks that are not positive, or not numbers.
        RangeCase{"xmin=-2,xmax=2,ymin=-1,ymax=1,xtick=0,ytick=-3", {-2, 2, -1, 1, 0.1, 0.1}},
        RangeCase{"xmin=-2,xmax=2,ymin=-1,ymax=1,xtick=abc,ytick=nan", {-2, 2, -1, 1, 0.1, 0.1}},
        RangeCase{"xmin=-2,xmax=2,ymin=-1,ymax=1,xtick=inf,ytick=1e-400", {-2, 2, -1, 1, 0.1, 0.1}},
        // Spans that are not positive reset both bounds of that axis.
        RangeCase{"xmin=3,xmax=3,ymin=1,ymax=-1,xtick=1,ytick=1", {-5, 5, -5, 5, 1, 1}},
        RangeCase{"xmin=-1e308,xmax=1e308,ymin=0,ymax=1,xtick=1,ytick=1", {-5, 5, 0, 1, 1, 1}},
        RangeCase{"xmin=-inf,xmax=2,ymin=0,ymax=1,xtick=1,ytick=1", {-5, 2, 0, 1, 1, 1}},
        // A span a double cannot divide by.
        RangeCase{"xmin=0,xmax=1e-310,ymin=0,ymax=1,xtick=1,ytick=1", {-5, 5, 0, 1, 1, 1}}));

TEST(RangeText, CountsTheValuesMet) {
  int n = 0;
  graphs::ParseRangeText("a=1,b=2,c=3,d=4,e=5,f=6,g=7", &n);
  EXPECT_EQ(n, 7);
  graphs::ParseRangeText("xmin=1,5,xmax=3", &n);
  EXPECT_EQ(n, 2);
  // The last value runs up to the end of the text.
  EXPECT_EQ(graphs::ParseRangeText("a=1,b=2.5").xmax, 2.5);
  EXPECT_FALSE(graphs::IsUsableRange(RectD{0, kInf, 0, 1, 1, 1}));
}

struct ExportCase {
  const char* field;
  SInt16 expected;
};

class ExportSizeTest : public ::testing::TestWithParam<ExportCase> {};

TEST_P(ExportSizeTest, FollowsTheRule) {
  EXPECT_EQ(Graph2D::ExportDimension(GetParam().field, 440), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportSizeTest,
                         ::testing::Values(ExportCase{"300,7", 300}, ExportCase{"300.9", 300},
                                           ExportCase{"-1", 440}, ExportCase{"40000", 440},
                                           ExportCase{"70000", 4464}, ExportCase{"", 0},
                                           ExportCase{"4294967296", 0}, ExportCase{"-40000", 25536}));

using StreamConstructorTest = g2test::PaneFixture;

TEST_F(StreamConstructorTest, ReadsTheRangeAndPushesIt) {
  Graph2D* g = Make<Graph2D>("xmin=-2,xmax=2,ymin=-1,ymax=1,xtick=0.5,ytick=0.25");
  double v[6];
  g->GetParam(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
  EXPECT_EQ((RectD{v[0], v[1], v[2], v[3], v[4], v[5]}), (RectD{-2, 2, -1, 1, 0.5, 0.25}));
  EXPECT_EQ(g->GetHistoryCount(), 1);
  EXPECT_EQ(g->GetHistoryPosition(), 1);
  EXPECT_EQ(g->GetHistoryRecord(0), g->GetRange());
  EXPECT_FALSE(g->IsExporting());
  // Not in a sheet: no host sheet.
  EXPECT_EQ(g->GetHostSheet(), nullptr);
}

TEST_F(StreamConstructorTest, ABadTickNeverReachesTheDrawing) {
  Graph2D* g = Make<Graph2D>("xmin=-2,xmax=2,ymin=-1,ymax=1,xtick=0,ytick=0");
  EXPECT_EQ(g->GetRange().xtick, 0.1);
  EXPECT_EQ(g->GetRange().ytick, 0.1);
  g->Draw(nullptr);  // ends
}

}  // namespace
