// The zoom, reset, undo and redo keys and the range history.
#include <gtest/gtest.h>

#include <string>

#include "graphs/Graph2D.h"
#include "tests/graphs/Graph2DTestSupport.h"

namespace {

class Graph2DKeysTest : public g2test::PaneFixture {
 protected:
  void SetUp() override {
    PaneFixture::SetUp();
    g = Make<Graph2D>("xmin=-5,xmax=5,ymin=-5,ymax=5,xtick=0.1,ytick=0.1");
  }
  // Sends the keys; returns for each whether the pane handled it ('h') or passed it ('p').
  std::string Keys(const std::string& keys) {
    std::string out;
    for (char c : keys) {
      EventRecord e;
      e.what = keyDown;
      e.message = static_cast<unsigned char>(c);
      const std::size_t before = mSink.keys.size();
      const Boolean handled = g->ProcessKeyPress(e);
      EXPECT_TRUE(handled);  // the sink takes what is passed up
      out += mSink.keys.size() > before ? 'p' : 'h';
    }
    return out;
  }
  Graph2D* g = nullptr;
};

const RectD kFive{-5, 5, -5, 5, 0.1, 0.1};
const RectD kTen{-10, 10, -10, 10, 0.2, 0.2};
const RectD kTwoAndHalf{-2.5, 2.5, -2.5, 2.5, 0.05, 0.05};

TEST_F(Graph2DKeysTest, UndoWithOneRecordIsPassedUp) {
  EXPECT_EQ(Keys("U"), "p");
  EXPECT_EQ(Keys("r"), "p");
  EXPECT_EQ(g->GetRange(), kFive);
}

TEST_F(Graph2DKeysTest, PlusDoublesMinusHalves) {
  EXPECT_EQ(Keys("+"), "h");
  EXPECT_EQ(g->GetRange(), kTen);
  EXPECT_EQ(Keys("-"), "h");
  EXPECT_EQ(g->GetRange(), kFive);
  EXPECT_EQ(Keys("-"), "h");
  EXPECT_EQ(g->GetRange(), kTwoAndHalf);
  EXPECT_EQ(g->GetHistoryCount(), 4);
}

TEST_F(Graph2DKeysTest, UndoAndRedoWalkTheHistory) {
  EXPECT_EQ(Keys("+U"), "hh");
  EXPECT_EQ(g->GetRange(), kFive);
  EXPECT_EQ(Keys("R"), "h");
  EXPECT_EQ(g->GetRange(), kTen);
  EXPECT_EQ(Keys("uu"), "hp");
  EXPECT_EQ(g->GetRange(), kFive);
}

TEST_F(Graph2DKeysTest, APushDropsTheRedoTail) {
  EXPECT_EQ(Keys("+U-"), "hhh");
  EXPECT_EQ(g->GetRange(), kTwoAndHalf);
  EXPECT_EQ(g->GetHistoryCount(), 2);
  EXPECT_EQ(Keys("R"), "p");
  EXPECT_EQ(Keys("u"), "h");
  EXPECT_EQ(g->GetRange(), kFive);
}

TEST_F(Graph2DKeysTest, ResetPushesEvenWhenUnchanged) {
  EXPECT_EQ(Keys("i"), "h");
  EXPECT_EQ(g->GetHistoryCount(), 2);
  EXPECT_EQ(Keys("++-I"), "hhhh");
  EXPECT_EQ(g->GetRange(), kFive);
  EXPECT_EQ(g->GetHistoryCount(), 6);
  EXPECT_EQ(g->GetHistoryPosition(), 6);
}

TEST_F(Graph2DKeysTest, OtherKeysArePassedUp) {
  EXPECT_EQ(Keys("x5 "), "ppp");
  EXPECT_EQ(g->GetHistoryCount(), 1);
}

TEST_F(Graph2DKeysTest, ZoomThatWouldOverflowIsNotMade) {
  MakeWorld(100, 100);
  g = Make<Graph2D>("xmin=-1e307,xmax=1e307,ymin=-5,ymax=5,xtick=1,ytick=1", {}, 100, 100);
  const std::string result = Keys("++++");
  // Doubling stops before the range stops being finite; the keys after that are passed up.
  EXPECT_NE(result.find('p'), std::string::npos);
  EXPECT_EQ(result, "hhhp");
  EXPECT_TRUE(graphs::IsUsableRange(g->GetRange()));
  // Halving stops before the span falls below what a double can divide by (2.2e-308).
  g = Make<Graph2D>("xmin=-4e-308,xmax=4e-308,ymin=-5,ymax=5,xtick=1,ytick=1", {}, 100, 100);
  EXPECT_EQ(Keys("--"), "hp");
  EXPECT_TRUE(graphs::IsUsableRange(g->GetRange()));
}

TEST_F(Graph2DKeysTest, KeysRedrawAtOnce) {
  // The key draws the pane into the world without an update event.
  EXPECT_EQ(At(220, 100), 0xFFFFFFu);
  Keys("+");
  EXPECT_LT((At(220, 100) >> 16) & 0xFF, 0x80u);  // the y axis line, dark
}

}  // namespace
