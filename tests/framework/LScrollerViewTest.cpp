// A scroller made in code: where its bars lie, how they follow the scrolled view's image,
// scrolling kept inside the image, and the bars' state with the window's.
#include "framework/LMLTEPane.h"
#include "framework/LScrollerView.h"
#include "tests/framework/WindowFrameworkFixture.h"
#include "toolbox/controls/Controls.h"

namespace window_test {
namespace {

class LScrollerViewTest : public WindowFrameworkTest {
 protected:
  void TearDown() override {
    // The base tear-down runs first; the control reset follows it.
    WindowFrameworkTest::TearDown();
    // The windows' root controls outlive the windows (the Window Manager leaves them).
    toolbox::controls::ResetControlManager();
  }
  // A 200 x 150 scroller at (10, 10) in the window with a 184 x 134 view of the image size.
  LScrollerView* MakeScroller(const SScrollerViewInfo& bars, SInt32 imageW, SInt32 imageH) {
    Load(R"(resource 'WIND' 128 { bounds = [60, 40, 360, 640] title = "Scroll" })");
    window = Make(128, 2, kDocumentAttrs);
    window->Show();
    // Activated, so the bars start active; the activity test relies on it.
    window->Activate();
    SPaneInfo info;
    info.width = 200;
    info.height = 150;
    info.left = 10;
    info.top = 10;
    info.superView = window;
    auto* scroller = new LScrollerView(info, SViewInfo{}, bars);
    SPaneInfo inner;
    inner.width = 184;
    inner.height = 134;
    inner.superView = scroller;
    SViewInfo image;
    image.imageSize = {imageW, imageH};
    image.scrollUnit = {10, 10};
    view = new LView(inner, image);
    scroller->FinishCreate();
    // Ties the bars to view: each bar's maximum becomes the image size less the view's frame size,
    // for example 600 - 134 = 466 down.
    scroller->InstallView(view);
    return scroller;
  }
  LWindow* window = nullptr;
  LView* view = nullptr;
};

TEST_F(LScrollerViewTest, BarsLieAlongTheEdgesWithTheirIndents) {
  struct Case {
    const char* what;
    SScrollerViewInfo bars;
    Rect horiz, vert;  // port coordinates; empty: no bar
    bool hasHoriz, hasVert;
  } cases[] = {
      {"the usual indents", SScrollerViewInfo{0, 15, 0, 15, 16, 0, false},
       Rect{144, 10, 160, 195}, Rect{10, 194, 145, 210}, true, true},
      {"no horizontal bar", SScrollerViewInfo{-1, 0, 0, 0, 16, 0, false}, Rect{},
       Rect{10, 194, 160, 210}, false, true},
      {"thin bars, both indented", SScrollerViewInfo{5, 20, 3, 20, 12, 0, false},
       Rect{148, 15, 160, 190}, Rect{13, 198, 140, 210}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The scroller spans port h 10..210 and v 10..160. Rect literals read top, left, bottom,
    // right: in the first case the horizontal bar sits at 144..160 (16 high), from 10 + 0 to 210 -
    // 15 = 195; in the third it is 12 high and runs from 15 to 190.
    LScrollerView* scroller = MakeScroller(c.bars, 800, 600);
    EXPECT_EQ(scroller->GetHorizBar() != nullptr, c.hasHoriz);
    EXPECT_EQ(scroller->GetVertBar() != nullptr, c.hasVert);
    // Both rectangles are computed even where a bar is missing; the missing bar's is expected
    // empty.
    const Rect h = scroller->CalcHorizBarRect(), v = scroller->CalcVertBarRect();
    EXPECT_EQ((std::vector<int>{h.left, h.top, h.right, h.bottom}),
              (std::vector<int>{c.horiz.left, c.horiz.top, c.horiz.right, c.horiz.bottom}));
    EXPECT_EQ((std::vector<int>{v.left, v.top, v.right, v.bottom}),
              (std::vector<int>{c.vert.left, c.vert.top, c.vert.right, c.vert.bottom}));
    // Each case makes a new window, so the last one is deleted here.
    delete window;
  }
  // The window is already deleted; the null keeps the field from pointing at it.
  window = nullptr;
}

TEST_F(LScrollerViewTest, BarsFollowTheImageAndScrollingStaysInsideIt) {
  LScrollerView* scroller = MakeScroller(SScrollerViewInfo{}, 800, 600);
  ControlRef vert = scroller->GetVertBar();
  EXPECT_EQ(GetControl32BitMaximum(vert), 600 - 134);
  // The bar's view size is the inner view's height, 134.
  EXPECT_EQ(GetControlViewSize(vert), 134);
  EXPECT_EQ(GetControl32BitMaximum(scroller->GetHorizBar()), 800 - 184);
  struct Step {
    SInt32 dv;
    SInt32 position;
  } steps[] = {{10, 10}, {-30, 0}, {1000, 466}, {10, 466}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.dv);
    scroller->ScrollBits(0, s.dv);
    SPoint32 p;
    view->GetScrollPosition(p);
    EXPECT_EQ(p.v, s.position);
    EXPECT_EQ(GetControl32BitValue(vert), s.position);
  }
  // A shorter image: the range shrinks and the bar's value stays within it.
  view->ResizeImageTo(800, 300, false);
  EXPECT_EQ(GetControl32BitMaximum(vert), 300 - 134);
  // After the image shrinks the maximum is 166, and the old value is pulled within it.
  EXPECT_LE(GetControl32BitValue(vert), 300 - 134);
  // An image no larger than the frame leaves nothing to scroll.
  view->ResizeImageTo(100, 100, false);
  // 100 is less than the frame's 134, so the range is empty.
  EXPECT_EQ(GetControl32BitMaximum(vert), 0);
  // Detaches the view from the scroller.
  scroller->InstallView(nullptr);
  scroller->ScrollBits(0, 10);  // no view: nothing happens
  EXPECT_EQ(GetControl32BitMaximum(scroller->GetHorizBar()), 0);
}

TEST_F(LScrollerViewTest, BarsAreActiveWithTheWindowAndLiveScrollingCanChange) {
  LScrollerView* scroller = MakeScroller(SScrollerViewInfo{}, 800, 600);
  EXPECT_TRUE(IsControlActive(scroller->GetVertBar()));
  window->Deactivate();
  // Deactivating the window deactivates both bars.
  EXPECT_FALSE(IsControlActive(scroller->GetVertBar()));
  EXPECT_FALSE(IsControlActive(scroller->GetHorizBar()));
  window->Activate();
  EXPECT_TRUE(IsControlActive(scroller->GetVertBar()));
  // Live scrolling starts off.
  EXPECT_FALSE(scroller->GetLiveScrolling());
  scroller->SetLiveScrolling(true);
  EXPECT_TRUE(scroller->GetLiveScrolling());
  Boolean live = false;
  Size size = 0;
  // Reads the flag through the Control Manager, showing that SetLiveScrolling reached the bar
  // itself.
  GetControlData(scroller->GetVertBar(), kControlEntireControl, kControlScrollBarLiveTag,
                 sizeof live, &live, &size);
  EXPECT_TRUE(live);
}

TEST(LMLTEPaneTest, InitializeAndTerminateAreRecorded) {
  // Both counts are read first, so the check holds whatever earlier tests called; each call raises
  // its count by one.
  const int before = LMLTEPane::InitializeCount(), ended = LMLTEPane::TerminateCount();
  LMLTEPane::Initialize();
  EXPECT_TRUE(LMLTEPane::IsInitialized());
  LMLTEPane::Terminate();
  EXPECT_FALSE(LMLTEPane::IsInitialized());
  EXPECT_EQ(LMLTEPane::InitializeCount(), before + 1);
  EXPECT_EQ(LMLTEPane::TerminateCount(), ended + 1);
}

}  // namespace
}  // namespace window_test
