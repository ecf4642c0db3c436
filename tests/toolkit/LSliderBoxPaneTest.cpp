// The splitter: its layout data, dragging the boundary between its two panes within the
// limits of the mouse position, the cursors it shows and the grip it draws.
#include <string>
#include <vector>

#include "framework/LAnimatedCursor.h"
#include "framework/LDataStream.h"
#include "framework/LThemeCursor.h"
#include "tests/toolkit/PeripheryFixture.h"
#include "toolbox/cursors/ThemeCursors.h"

namespace periphery_test {
namespace {

// A vertical bar between a view on the left and a plain pane on the right; a horizontal
// bar between a plain pane above and a view below, the view inside an offset view.
const char* kSource = R"(
resource 'WIND' 100 { bounds = [60, 40, 360, 440] title = "Splitter" }
resource 'PPob' 100 { 'wind' {
  templateID = 100
  attributes = windAttr_CloseBox | windAttr_TitleBar | windAttr_Enabled | windAttr_Targetable
  'view' { paneID = 11 left = 10 top = 10 width = 150 height = 200 }
  'slbp' { paneID = 12 left = 160 top = 10 width = 8 height = 200 vertical = 1
           pane1ID = 11 pane2ID = 13 minimum = 60 maximum = 300 }
  'tpan' { paneID = 13 left = 168 top = 10 width = 200 height = 200 }
  'slbp' { paneID = 14 left = 10 top = 240 width = 100 height = 8 pane1ID = 11 pane2ID = 13 }
  'slbp' { paneID = 15 left = 300 top = 240 width = 8 height = 40 vertical = 1 iconID = 128
           pane1ID = 11 pane2ID = 13 }
} }
resource 'WIND' 101 { bounds = [60, 40, 360, 440] title = "Rows" }
resource 'PPob' 101 { 'wind' {
  templateID = 101
  attributes = windAttr_CloseBox | windAttr_TitleBar | windAttr_Enabled | windAttr_Targetable
  'tpan' { paneID = 21 left = 0 top = 0 width = 400 height = 100 }
  'slbp' { paneID = 22 left = 0 top = 100 width = 400 height = 8 pane1ID = 21 pane2ID = 24
           minimum = 40 maximum = 250 }
  'view' { paneID = 23 left = 0 top = 108 width = 400 height = 192
    'view' { paneID = 24 left = 0 top = 0 width = 400 height = 192 } }
} }
)";

// Fixture for the splitter tests: SetUp makes the windows in kSource available to every test, and
// Frame lets a test compare a pane's whole location and size in one EXPECT_EQ.
class SliderBoxPaneTest : public PeripheryTest {
 protected:
  // The base setup runs before kSource is loaded, so each test can Open windows 100 and 101.
  void SetUp() override {
    PeripheryTest::SetUp();
    LoadWith(kSource);
  }
  // Location fields are 32-bit and size fields 16-bit, matching what GetFrameLocation and
  // GetFrameSize report; the defaulted == compares all four fields.
  struct Frame {
    SInt32 left, top;
    SInt16 width, height;
    bool operator==(const Frame&) const = default;
  };
  // Packs the frame location (h, v) and frame size (width, height) into one value that can be
  // compared directly.
  static Frame FrameOf(LPane* p) {
    SPoint32 at;
    SDimension16 size;
    p->GetFrameLocation(at);
    p->GetFrameSize(size);
    return {at.h, at.v, size.width, size.height};
  }
};

// The layout data after the pane record is read in this order: one byte for vertical, two 32-bit
// pane IDs, then three 16-bit values for minimum, maximum and icon ID; AtEnd shows that nothing
// more is read.
TEST_F(SliderBoxPaneTest, LayoutDataIsReadInOrderAfterThePaneRecord) {
  LWindow* w = Open(100);
  ASSERT_NE(w, nullptr);
  // The window is made the default view so that the stream constructor places the bar inside it;
  // it is reset afterwards so later code does not inherit it.
  LView::SetDefaultView(w);
  StreamBytes data;
  // Each limit has its high bit set, so a signed read would turn 0x8001 into -32767 rather than
  // 32769 and the limit checks below would fail.
  data.PaneRecord(77, 8, 120, 30, 40).U8(1).S32(0x41424344).S32(-5).S16(0x8001).S16(0xFFFE)
      .S16(4000);
  LDataStream stream(data.bytes.data(), SInt32(data.bytes.size()));
  LSliderBoxPane bar(&stream);
  LView::SetDefaultView(nullptr);
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_EQ(bar.GetPaneID(), 77);
  EXPECT_TRUE(bar.IsVertical());
  EXPECT_EQ(bar.GetPane1ID(), 0x41424344);
  EXPECT_EQ(bar.GetPane2ID(), -5);
  EXPECT_EQ(bar.GetMinimum(), 0x8001);  // limits are unsigned
  EXPECT_EQ(bar.GetMaximum(), 0xFFFE);
  EXPECT_EQ(bar.GetIconID(), 4000);
  // Both cursors are created at construction: an open hand for hovering and an animated closed
  // hand for dragging, with a first delay of 30 and a step delay of 10.
  ASSERT_NE(bar.GetHoverCursor(), nullptr);
  EXPECT_EQ(bar.GetHoverCursor()->GetThemeCursor(), kThemeOpenHandCursor);
  ASSERT_NE(bar.GetDragCursor(), nullptr);
  EXPECT_EQ(bar.GetDragCursor()->GetThemeCursor(), kThemeClosedHandCursor);
  EXPECT_EQ(bar.GetDragCursor()->GetFirstDelay(), 30u);
  EXPECT_EQ(bar.GetDragCursor()->GetStepDelay(), 10u);
  // Constructing the bar inside a window raises no alert.
  EXPECT_TRUE(UDebugging::RecordedSignals().empty());
}

// With no default view the bar has no window, and two alerts are recorded in order, the second
// coming from LSliderBoxPane itself.
TEST_F(SliderBoxPaneTest, ABarOutsideAnyWindowAlertsTwice) {
  StreamBytes data;
  data.PaneRecord(1, 8, 100, 0, 0, 0).U8(0).S32(1).S32(2).S16(0).S16(100).S16(0);
  LDataStream stream(data.bytes.data(), SInt32(data.bytes.size()));
  LSliderBoxPane bar(&stream);
  const auto& s = UDebugging::RecordedSignals();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].text, "!(theWindP != 0)");
  EXPECT_EQ(s[0].line, 56);
  EXPECT_EQ(s[1].text, "!(mWindow != 0)");
  EXPECT_EQ(s[1].line, 59);
  EXPECT_EQ(s[1].file, "LSliderBoxPane");
}

// Moves follow the press at the bar's centre, and delta is the expected total shift once the
// limits have been applied.
struct DragCase {
  const char* name;
  std::vector<Point> moves;  // window coordinates
  SInt32 delta;              // how far the boundary moved in all
};

// The vertical bar starts with the mouse at h 164; its limits are 60 and 300.
TEST_F(SliderBoxPaneTest, AVerticalBarMovesTheBoundaryWithinItsLimits) {
  // The limits bound the mouse position, not the shift: moving to h 390 clamps at 300 (a delta of
  // 136), and moving to h -30 clamps at 60 (a delta of -104). "Out and back in" ends at 250 (a
  // delta of 86), so clamping at one step does not hold the boundary for later steps. Vertical
  // motion is ignored.
  const std::vector<DragCase> cases = {
      {"right", {Pt(184, 110)}, 20},
      {"left in two steps", {Pt(154, 110), Pt(144, 110)}, -20},
      {"past the maximum", {Pt(390, 110)}, 300 - 164},
      {"past the minimum", {Pt(20, 110)}, 60 - 164},
      {"left of the window", {Pt(-30, 110)}, 60 - 164},
      {"out and back in", {Pt(390, 110), Pt(380, 110), Pt(250, 110)}, 250 - 164},
      {"only up and down", {Pt(164, 30), Pt(164, 190)}, 0},
      {"no motion", {}, 0},
  };
  // Each case opens a new window so that frames start from the resource values, and the window is
  // deleted afterwards.
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.name);
    LWindow* w = Open(100);
    ASSERT_NE(w, nullptr);
    LPane* left = Find<LPane>(w, 11);
    LPane* bar = Find<LPane>(w, 12);
    LPane* right = Find<LPane>(w, 13);
    const Frame l0 = FrameOf(left), b0 = FrameOf(bar), r0 = FrameOf(right);
    Gesture(bar, Pt(164, 110), c.moves);
    // The left pane widens by delta, the bar slides by delta, and the right pane moves and narrows
    // by delta, so the right pane's right edge stays fixed. For example, for "right" the left
    // width goes from 150 to 170, the bar from 160 to 180, and the right pane from 168 and 200
    // wide to 188 and 180 wide.
    EXPECT_EQ(FrameOf(left), (Frame{l0.left, l0.top, SInt16(l0.width + c.delta), l0.height}));
    EXPECT_EQ(FrameOf(bar), (Frame{b0.left + c.delta, b0.top, b0.width, b0.height}));
    EXPECT_EQ(FrameOf(right),
              (Frame{r0.left + c.delta, r0.top, SInt16(r0.width - c.delta), r0.height}));
    delete w;
  }
}

// The horizontal bar starts with the mouse at v 104; pane 1 is a plain pane, pane 2 a view
// inside another view. Limits 40 and 250.
TEST_F(SliderBoxPaneTest, AHorizontalBarMovesTheBoundaryUpAndDown) {
  // Starting at v 104, "down in three steps" ends at v 134 (a delta of 30); v 10 clamps to 40 (a
  // delta of -64) and v 290 clamps to 250 (a delta of 146). Sideways motion is ignored.
  const std::vector<DragCase> cases = {
      {"down in three steps", {Pt(200, 110), Pt(200, 120), Pt(200, 134)}, 30},
      {"up", {Pt(200, 64)}, -40},
      {"above the minimum", {Pt(200, 10)}, 40 - 104},
      {"below the maximum", {Pt(200, 290)}, 250 - 104},
      {"only sideways", {Pt(20, 104), Pt(380, 104)}, 0},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.name);
    LWindow* w = Open(101);
    ASSERT_NE(w, nullptr);
    LPane* top = Find<LPane>(w, 21);
    LPane* bar = Find<LPane>(w, 22);
    // Pane 24 sits inside view 23; checking it shows that the pane named by pane2ID is moved even
    // though it is not a sibling of the bar.
    LPane* bottom = Find<LPane>(w, 24);
    const Frame t0 = FrameOf(top), b0 = FrameOf(bar), v0 = FrameOf(bottom);
    Gesture(bar, Pt(200, 104), c.moves);
    // The top pane grows taller by delta, and the bar and the inner view move down by delta while
    // the inner view shrinks by the same amount.
    EXPECT_EQ(FrameOf(top), (Frame{t0.left, t0.top, t0.width, SInt16(t0.height + c.delta)}));
    EXPECT_EQ(FrameOf(bar), (Frame{b0.left, b0.top + c.delta, b0.width, b0.height}));
    EXPECT_EQ(FrameOf(bottom),
              (Frame{v0.left, v0.top + c.delta, v0.width, SInt16(v0.height - c.delta)}));
    delete w;
  }
}

// Pane IDs 98 and 99 name no pane in the window, so the drag raises one alert for each pane and
// the bar keeps its frame.
TEST_F(SliderBoxPaneTest, MissingPanesAlertAndNothingMoves) {
  const char* source = R"(
resource 'WIND' 102 { bounds = [60, 40, 360, 440] title = "Lonely" }
resource 'PPob' 102 { 'wind' {
  templateID = 102
  attributes = windAttr_CloseBox | windAttr_TitleBar | windAttr_Enabled | windAttr_Targetable
  'slbp' { paneID = 31 left = 100 top = 10 width = 8 height = 200 vertical = 1
           pane1ID = 98 pane2ID = 99 maximum = 300 }
} }
)";
  LoadWith(source);
  LWindow* w = Open(102);
  ASSERT_NE(w, nullptr);
  LPane* bar = Find<LPane>(w, 31);
  // Clearing the signals here means that only alerts raised during the drag are counted.
  UDebugging::ClearRecordedSignals();
  Gesture(bar, Pt(104, 100), {Pt(150, 100)});
  const auto& s = UDebugging::RecordedSignals();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].text, "!(pane1 != 0)");
  EXPECT_EQ(s[0].line, 122);
  EXPECT_EQ(s[1].text, "!(pane2 != 0)");
  EXPECT_EQ(s[1].line, 134);
  EXPECT_EQ(FrameOf(bar), (Frame{100, 10, 8, 200}));
}

// AdjustMouse over the bar sets the open hand, and after a drag the current cursor is the closed
// hand.
TEST_F(SliderBoxPaneTest, TheOpenHandShowsOverTheBarAndTheClosedHandWhileDragging) {
  LWindow* w = Open(100);
  ASSERT_NE(w, nullptr);
  LPane* bar = Find<LPane>(w, 12);
  EventRecord ev{};
  bar->AdjustMouse(Pt(164, 110), ev, nullptr);
  EXPECT_EQ(toolbox::cursors::CurrentThemeCursor(), SInt32(kThemeOpenHandCursor));
  Gesture(bar, Pt(164, 110), {Pt(170, 110)});
  EXPECT_EQ(toolbox::cursors::CurrentThemeCursor(), SInt32(kThemeClosedHandCursor));
}

// The feature is turned off before the window opens, so the bar creates neither cursor, and
// hovering or dragging changes neither hand.
TEST_F(SliderBoxPaneTest, WithoutAppearanceOneOneTheBarLeavesTheCursorAlone) {
  UEnvironment::SetFeature(env_HasAppearance11, false);
  LWindow* w = Open(100);
  ASSERT_NE(w, nullptr);
  auto* bar = Find<LSliderBoxPane>(w, 12);
  EXPECT_EQ(bar->GetHoverCursor(), nullptr);
  EXPECT_EQ(bar->GetDragCursor(), nullptr);
  EventRecord ev{};
  bar->AdjustMouse(Pt(164, 110), ev, nullptr);
  Gesture(bar, Pt(164, 110), {Pt(170, 110)});
  EXPECT_NE(toolbox::cursors::CurrentThemeCursor(), SInt32(kThemeOpenHandCursor));
  EXPECT_NE(toolbox::cursors::CurrentThemeCursor(), SInt32(kThemeClosedHandCursor));
  Frame moved = FrameOf(bar);
  // The drag moves the mouse from 164 to 170, so the bar's left edge moves from 160 to 166.
  EXPECT_EQ(moved.left, 166);  // the drag itself works the same
}

// The grooves over a black ground: 'g' groove grey, 'w' highlight white, '.' untouched.
std::vector<std::string> GrooveArt(const testsupport::PixelView& v, const Rect& area) {
  // Builds one string per pixel row from top to bottom, keeping only the low 24 colour bits; '?'
  // marks any other colour so that stray pixels make the comparison fail.
  std::vector<std::string> rows;
  for (int y = area.top; y < area.bottom; ++y) {
    std::string row;
    for (int x = area.left; x < area.right; ++x) {
      const std::uint32_t p = testsupport::Pixel(v, x, y) & 0xFFFFFF;
      row += p == 0x999999 ? 'g' : p == 0xFFFFFF ? 'w' : p == 0 ? '.' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

// Each bar's frame is painted black before it is drawn, so any pixel the grip does not touch reads
// as '.'.
TEST_F(SliderBoxPaneTest, TheGripIsTwoEngravedGroovesAcrossTheDragAxis) {
  LWindow* w = Open(100);
  ASSERT_NE(w, nullptr);
  // The area is in window coordinates and is clipped around the bar's centre.
  struct Case {
    PaneIDT bar;
    Rect area;  // around the centre
    std::vector<std::string> art;
  };
  // Horizontal bar 14: frame 10..110 × 240..248, centre (60, 244).
  // Vertical bar 12: frame 160..168 × 10..210, centre (164, 110).
  const std::vector<Case> cases = {
      {14, windows_test::R(52, 241, 69, 248),
       {".................", ".ggggggggggggggg.", ".gwwwwwwwwwwwwww.", ".................",
        ".................", ".ggggggggggggggg.", ".gwwwwwwwwwwwwww."}},
      {12, windows_test::R(161, 102, 168, 119),
       {".......", ".gg..gg", ".gw..gw", ".gw..gw", ".gw..gw", ".gw..gw", ".gw..gw", ".gw..gw",
        ".gw..gw", ".gw..gw", ".gw..gw", ".gw..gw", ".gw..gw", ".gw..gw", ".gw..gw", ".gw..gw",
        "......."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar);
    LPane* bar = Find<LPane>(w, c.bar);
    Rect frame;
    bar->CalcLocalFrameRect(frame);
    // Focus comes first so that the frame from CalcLocalFrameRect is painted in the same
    // coordinates the bar draws in.
    w->FocusDraw();
    ForeColor(blackColor);
    PaintRect(&frame);
    bar->Draw(nullptr);
    EXPECT_EQ(GrooveArt(Pixels(w), c.area), c.art);
  }
  Save(w, "splitter-grooves");
}

// Bar 15 has iconID 128, so it draws an icon instead of grooves.
TEST_F(SliderBoxPaneTest, AnIconGripIsPlottedInSixteenPixelsAroundTheCentre) {
  LWindow* w = Open(100);
  ASSERT_NE(w, nullptr);
  LPane* bar = Find<LPane>(w, 15);  // 300..308 × 240..280, centre (304, 260)
  Rect frame;
  bar->CalcLocalFrameRect(frame);
  w->FocusDraw();
  ForeColor(blackColor);
  // The black ground is wider than the bar, so the bands above and below the icon can be checked
  // as well.
  const Rect ground = windows_test::R(280, 230, 330, 290);
  PaintRect(&ground);
  bar->Draw(nullptr);
  const auto v = Pixels(w);
  // The icon fills 297..313 × 252..268; its corners are transparent, its middle is not.
  const Rect icon = windows_test::R(297, 252, 313, 268);
  // Fewer than half of the 256 icon pixels remain black, so the icon draws over most of its
  // square.
  EXPECT_LT(testsupport::CountPixels(v, icon, testsupport::kBlack), 16 * 16 / 2);
  // The 50 by 22 band above the icon stays entirely black, so nothing is drawn above row 252.
  EXPECT_EQ(testsupport::CountPixels(v, windows_test::R(280, 230, 330, 252), testsupport::kBlack),
            50 * 22);
  // The band below, from row 268, likewise stays entirely black.
  EXPECT_EQ(testsupport::CountPixels(v, windows_test::R(280, 268, 330, 290), testsupport::kBlack),
            50 * 22);
  Save(w, "splitter-icon-grip");
}

}  // namespace
}  // namespace periphery_test
