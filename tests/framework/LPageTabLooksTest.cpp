// The page tabs' Aqua drawing on offscreen ports: the two ramps, the gradient band and its
// outline for each of the tabs, the strip and the arrows, the black-and-white drawing of
// shallow devices, and where a tab's title goes on and before Mac OS X.
#include <optional>
#include <string>
#include <vector>

#include "framework/LPageArrow.h"
#include "framework/LPageButton.h"
#include "framework/LPageController.h"
#include "framework/UAquaShading.h"
#include "tests/framework/WindowFrameworkFixture.h"
#include "tests/support/PixelTestUtil.h"
#include "tests/support/PortView.h"
#include "toolbox/gestalt/Gestalt.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace window_test {
namespace {

using testsupport::Pixel;
using testsupport::Rgb;

// ---- Ramps ---------------------------------------------------------------------------------

struct RampCase {
  void (*ramp)(void*, const CGFloat*, CGFloat*);
  CGFloat t;
  float red, green, blue;
};

TEST(PageTabRamps, ValuesAtTheEdgesAndTheMiddle) {
  const RampCase cases[] = {
      {&InterpolateGray, -1, 0.97f, 0.97f, 0.97f}, {&InterpolateGray, 0, 0.96f, 0.96f, 0.96f},
      {&InterpolateGray, 1, 0.88f, 0.88f, 0.88f},  {&InterpolateGray, -0.5f, 0.91f, 0.91f, 0.91f},
      {&InterpolateBlue, -1, 0.65f, 0.82f, 1.01f}, {&InterpolateBlue, 0, 0.63f, 0.81f, 0.92f},
      {&InterpolateBlue, 1, 0.55f, 0.73f, 0.84f},  {&InterpolateBlue, 0.5f, 0.59f, 0.77f, 0.88f},
  };
  for (const RampCase& c : cases) {
    CGFloat out[4] = {-1, -1, -1, -1};
    c.ramp(nullptr, &c.t, out);
    EXPECT_FLOAT_EQ(out[0], c.red) << c.t;
    EXPECT_FLOAT_EQ(out[1], c.green) << c.t;
    EXPECT_FLOAT_EQ(out[2], c.blue) << c.t;
    EXPECT_EQ(out[3], 1.0f);
  }
  // Just below the middle the lower formula holds.
  const CGFloat below = -1e-6f;
  CGFloat out[4];
  InterpolateGray(nullptr, &below, out);
  EXPECT_NEAR(out[0], 0.85f, 1e-5f);
}

struct VersionCase {
  std::optional<SInt32> version;
  bool osx;
};

TEST(PageTabRamps, OnOSXReadsTheSystemVersion) {
  for (const VersionCase c : {VersionCase{0x1040, true}, VersionCase{0x1000, true},
                              VersionCase{0x0922, false}, VersionCase{std::nullopt, false}}) {
    toolbox::gestalt::SetSystemVersion(c.version);
    EXPECT_EQ(onOSX(), c.osx) << (c.version ? *c.version : -1);
  }
  toolbox::gestalt::ResetGestalt();
}

// ---- Drawing -------------------------------------------------------------------------------

constexpr SInt16 kWidth = 400, kHeight = 60;
constexpr std::uint32_t kMarker = Rgb(0xE0, 0x20, 0x60);

class PageTabLooks : public WindowFrameworkTest {
 protected:
  void SetUp() override {
    WindowFrameworkTest::SetUp();
    const Rect bounds{0, 0, kHeight, kWidth};
    ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
    root = std::make_unique<testsupport::PortView>(world, kWidth, kHeight);
    toolbox::gestalt::ResetGestalt();
  }
  void TearDown() override {
    root.reset();
    DisposeGWorld(world);
    toolbox::gestalt::ResetGestalt();
    WindowFrameworkTest::TearDown();
  }
  // A strip of tabs 40 pixels high in the port; page 2 selected.
  LPageController* MakeTabs(SInt16 width, int count) {
    std::vector<std::string> titles;
    for (int i = 1; i <= count; ++i) titles.push_back("Onglet " + std::to_string(i));
    SPaneInfo info;
    info.width = width;
    info.height = 40;
    info.left = 10;
    info.top = 10;
    info.superView = root.get();
    auto* tabs = new LPageController(info, 77, titles, 2);
    tabs->FinishCreate();
    root->Activate();
    root->Enable();
    return tabs;
  }
  void Paint(std::uint32_t colour) {
    SetGWorld(world, nullptr);
    SetOrigin(0, 0);
    const Rect all{0, 0, kHeight, kWidth};
    ClipRect(&all);
    const RGBColor c{UInt16(((colour >> 16) & 0xFF) * 0x101), UInt16(((colour >> 8) & 0xFF) * 0x101),
                     UInt16((colour & 0xFF) * 0x101)};
    RGBForeColor(&c);
    PaintRect(&all);
    ForeColor(blackColor);
  }
  // A pixel in port coordinates, whatever origin the last focus left.
  std::uint32_t At(int h, int v) const {
    PixMapHandle pm = GetGWorldPixMap(world);
    return Pixel(testsupport::ViewOf(GetPixBaseAddr(pm), GetPixRowBytes(pm), kWidth, kHeight), h,
                 v) |
           0xFF000000u;
  }
  static Rect Frame(LPane* p) {
    Rect r;
    p->CalcPortFrameRect(r);
    return r;
  }

  GWorldPtr world = nullptr;
  std::unique_ptr<testsupport::PortView> root;
};

int Red(std::uint32_t p) { return int((p >> 16) & 0xFF); }
int Green(std::uint32_t p) { return int((p >> 8) & 0xFF); }
int Blue(std::uint32_t p) { return int(p & 0xFF); }

TEST_F(PageTabLooks, TheSelectedTabIsBlueAndTheOthersGreyWithTheUpperValueAtTheMiddle) {
  LPageController* tabs = MakeTabs(380, 3);
  Paint(kMarker);
  tabs->Draw(nullptr);
  testsupport::SaveForLooking(testsupport::ViewOf(world), "page-tabs");
  struct Case {
    SInt16 page;
    std::uint32_t above, below;  // just above and just below the band's middle
  };
  // The band is the frame less its lowest 11 pixels: 29 rows, its exact middle (t = 0) the
  // centre of row 14.
  const Case cases[] = {{1, Rgb(245, 245, 245), Rgb(219, 219, 219)},
                        {2, Rgb(161, 207, 235), Rgb(137, 181, 229)},
                        {3, Rgb(245, 245, 245), Rgb(219, 219, 219)}};
  for (const Case& c : cases) {
    const Rect f = Frame(tabs->GetPageButton(c.page));
    const int h = f.left + 3;
    const std::uint32_t above = At(h, f.top + 14), below = At(h, f.top + 15);
    for (auto [got, want] : {std::pair{above, c.above}, std::pair{below, c.below}}) {
      EXPECT_NEAR(Red(got), Red(want), 3) << "page " << c.page;
      EXPECT_NEAR(Green(got), Green(want), 3) << "page " << c.page;
      EXPECT_NEAR(Blue(got), Blue(want), 3) << "page " << c.page;
    }
    // The lowest 11 pixels of the frame are not painted.
    for (int v = f.bottom - 11; v < f.bottom; ++v) EXPECT_EQ(At(h, v), kMarker) << v;
    EXPECT_NE(At(h, f.bottom - 12), kMarker);
  }
}

// The outline's two upright edges: a column darker than the one beside it inside the band.
struct OutlineCase {
  const char* what;
  bool leftEdge, rightEdge;
};

TEST_F(PageTabLooks, EachPartHasItsOwnOutline) {
  LPageController* tabs = MakeTabs(200, 6);  // too many: the arrows show
  ASSERT_TRUE(tabs->HasArrows());
  Paint(kMarker);
  tabs->Draw(nullptr);
  testsupport::SaveForLooking(testsupport::ViewOf(world), "page-tabs-arrows");
  LPane* normal = tabs->GetPageButton(1);
  LPane* pushed = tabs->GetPageButton(2);
  ASSERT_TRUE(normal->IsVisible() && pushed->IsVisible());
  const std::vector<std::pair<LPane*, OutlineCase>> cases = {
      {normal, {"normal tab", false, true}},
      {pushed, {"selected tab", true, true}},
      {tabs->GetRightArrow(), {"arrow", true, false}},
  };
  for (const auto& [pane, c] : cases) {
    // Draw the part alone over the marker, so that nothing of its neighbours shows.
    Paint(kMarker);
    pane->Draw(nullptr);
    const Rect f = Frame(pane);
    const int v = f.top + 8;
    EXPECT_EQ(Red(At(f.left, v)) < Red(At(f.left + 2, v)) - 20, c.leftEdge) << c.what;
    EXPECT_EQ(Red(At(f.right - 1, v)) < Red(At(f.right - 3, v)) - 20, c.rightEdge) << c.what;
  }
  // The strip itself: outlined at both ends, behind its tabs.
  Paint(kMarker);
  tabs->LPageController::DrawColorController();
  const Rect f = Frame(tabs);
  EXPECT_LT(Red(At(f.left, f.top + 8)), Red(At(f.left + 3, f.top + 8)) - 20);
  EXPECT_LT(Red(At(f.right - 1, f.top + 8)), Red(At(f.right - 3, f.top + 8)) - 20);
}

TEST_F(PageTabLooks, ShallowDevicesGetTheBlackAndWhiteTabs) {
  LPageController* tabs = MakeTabs(380, 3);
  PixMapHandle pm = GetGWorldPixMap(world);
  for (SInt16 depth : {SInt16(1), SInt16(2), SInt16(3), SInt16(4)}) {
    (*pm)->logicalDepth = depth;
    Paint(kMarker);
    tabs->Draw(nullptr);
    const Rect f = Frame(tabs->GetPageButton(1));
    // Black and white: the tab is framed down to its bottom; the gradients leave it.
    const bool bw = depth < 4;
    EXPECT_EQ(At(f.left, f.bottom - 1) == testsupport::kBlack, bw) << depth;
    // Inside, the black-and-white tab is white where the gradient is grey.
    if (depth > 1) {
      EXPECT_EQ(At(f.left + 3, f.top + 14) == testsupport::kWhite, bw) << depth;
    }
  }
  (*pm)->logicalDepth = 32;
}

struct TitleCase {
  std::optional<SInt32> version;
  bool lowered;  // the selected tab's title 7 pixels above the frame's bottom
};

TEST_F(PageTabLooks, TheSelectedTitleStaysInPlaceOnMacOSX) {
  LPageController* tabs = MakeTabs(380, 2);
  for (const TitleCase c : {TitleCase{0x1040, false}, TitleCase{0x0922, true},
                            TitleCase{std::nullopt, true}}) {
    toolbox::gestalt::SetSystemVersion(c.version);
    tabs->SetValue(1);
    Rect unselected, selected, frame;
    tabs->GetPageButton(2)->CalcTitleRect(unselected);
    tabs->SetValue(2);
    tabs->GetPageButton(2)->CalcTitleRect(selected);
    tabs->GetPageButton(2)->CalcLocalFrameRect(frame);
    if (c.lowered) {
      EXPECT_EQ(selected.bottom, frame.bottom - 7);
      EXPECT_EQ(selected.bottom - selected.top, unselected.bottom - unselected.top);
      EXPECT_EQ(selected.left, unselected.left);
      EXPECT_EQ(selected.right, unselected.right);
    } else {
      EXPECT_EQ(selected.top, unselected.top);
      EXPECT_EQ(selected.bottom, unselected.bottom);
      EXPECT_EQ(selected.left, unselected.left);
      EXPECT_EQ(selected.right, unselected.right);
    }
    // Clear of the tab's edges, inside its painted band.
    EXPECT_EQ(unselected.left, frame.left + 10);
    EXPECT_EQ(unselected.right, frame.right - 10);
  }
}

}  // namespace
}  // namespace window_test
