// Clicks on Appearance controls in a window, played with a scripted mouse: a push button
// answers only when released inside, check boxes switch, radio buttons turn on and stay on,
// sliders and scroll bars carry the value live and tell each step, little arrows step while
// held. Each change of value is heard once.
#include <set>

#include "framework/LSlider.h"
#include "tests/framework/AMControlFixture.h"

namespace window_test {
namespace {

// The numbers below set what the tests expect. The check box and radio button run from 0 to 1, the
// slider from 0 to 100 and the scroll bar from 0 to 50. The little arrows start at 5 with a top of
// 10. Every valueMessage equals its paneID.
const char* kLayout = R"(
resource 'WIND' 100 { bounds = [100, 100, 400, 500] title = "Controls" }
resource 'PPob' 100 {
  'wind' {
    templateID = 100
    attributes = windAttr_CloseBox | windAttr_TitleBar | windAttr_Enabled | windAttr_Targetable
    'view' {
      paneID = 1 width = 400 height = 300
      'push' { paneID = 10 width = 80 height = 20 left = 10 top = 10 valueMessage = 10 controlKind = 368 title = "OK" }
      'chbx' { paneID = 11 width = 120 height = 18 left = 10 top = 40 valueMessage = 11 maxValue = 1 controlKind = 369 title = "Option" }
      'rdbt' { paneID = 12 width = 120 height = 18 left = 10 top = 70 valueMessage = 12 maxValue = 1 controlKind = 370 title = "Choice" }
      'slid' { paneID = 13 width = 200 height = 22 left = 10 top = 100 valueMessage = 13 maxValue = 100 controlKind = 49 }
      'sbar' { paneID = 14 width = 200 height = 16 left = 10 top = 140 valueMessage = 14 maxValue = 50 controlKind = 386 }
      'larr' { paneID = 15 width = 13 height = 23 left = 10 top = 170 valueMessage = 15 value = 5 maxValue = 10 controlKind = 96 }
    }
  }
}
)";

// Records each value passed to DoTrackAction before handing it on, so a test can see that tracking
// ran while the thumb was held, not only at the release.
class CountingSlider : public LSlider {
 public:
  using LSlider::LSlider;
  void DoTrackAction(SInt16 hotSpot, SInt32 value) override {
    actions.push_back(value);
    LSlider::DoTrackAction(hotSpot, value);
  }
  std::vector<SInt32> actions;
};

class LControlTrackingTest : public AMControlTest {
 protected:
  void SetUp() override {
    AMControlTest::SetUp();
    // Must come before LoadLayout and Open so the layout's 'slid' pane is built as a
    // CountingSlider; otherwise the dynamic_cast in the slider test yields null.
    URegistrar::RegisterClassWithImp<CountingSlider>(FourCC("slid"), FourCC("isld"));
    LoadLayout(kLayout);
    w = Open(100);
    ASSERT_NE(w, nullptr);
  }
  // Uses EXPECT rather than ASSERT because a fatal assertion cannot leave a function that returns
  // a value; each caller asserts on the pointer it gets back.
  LControl* Listen(PaneIDT id) {
    LControl* c = Find(w, id);
    EXPECT_NE(c, nullptr);
    if (c) c->AddListener(&heard);
    return c;
  }
  LWindow* w = nullptr;
  // One Recorder is shared by every control a test listens to, so its count runs on across
  // controls instead of starting again for each one.
  Recorder heard;
};

struct PushCase {
  const char* name;
  std::vector<Point> moves;  // local to the button; the press is at (40, 10)
  size_t broadcasts;
};

TEST_F(LControlTrackingTest, PushButtonAnswersOnlyWhenReleasedInside) {
  const PushCase kCases[] = {
      {"released where pressed", {}, 1},
      {"moved about inside", {Pt(50, 12), Pt(60, 15)}, 1},
      {"released outside", {Pt(40, 60)}, 0},
      {"out and back in", {Pt(40, 60), Pt(200, 10), Pt(45, 12)}, 1},
  };
  LControl* push = Listen(10);
  ASSERT_TRUE(push);
  for (const PushCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // Emptied before each case, so the count compared at the end of the loop belongs to that case
    // alone.
    heard.heard.clear();
    // The press Pt(50, 20) is the button-local (40, 10) shifted by the button's offset of 10 on
    // each axis. The lambda, called at once, applies the same shift to the moves. The button is 80
    // by 20, so (40, 60) lies below it and (200, 10) lies to its right.
    Gesture(push, Pt(50, 20), [&] {
      std::vector<Point> m;
      for (Point p : c.moves) m.push_back(Point{SInt16(p.v + 10), SInt16(p.h + 10)});
      return m;
    }());
    EXPECT_EQ(heard.heard.size(), c.broadcasts);
  }
}

TEST_F(LControlTrackingTest, CheckBoxSwitchesAndRadioButtonTurnsOnOnce) {
  LControl* box = Listen(11);
  LControl* radio = Listen(12);
  ASSERT_TRUE(box && radio);
  const struct {
    LControl* pane;
    SInt32 after;
    size_t heardSoFar;
  } kClicks[] = {{box, 1, 1}, {box, 0, 2}, {box, 1, 3}, {radio, 1, 4}, {radio, 1, 4}};
  for (const auto& c : kClicks) {
    Rect frame;
    c.pane->CalcLocalFrameRect(frame);
    // The point is 8 across and 9 down inside the frame, which falls within the 18-pixel height of
    // both the box and the radio button.
    Gesture(c.pane, Pt(frame.left + 8, frame.top + 9), {});
    EXPECT_EQ(c.pane->GetValue(), c.after);
    EXPECT_EQ(heard.heard.size(), c.heardSoFar);
    EXPECT_EQ(GetControl32BitValue(dynamic_cast<LControlPane*>(c.pane)->GetMacControl()), c.after)
        << "the toolbox control shows the pane's value";
  }
  // A click released off the box leaves it alone.
  Gesture(box, Pt(20, 49), {Pt(20, 200)});
  // The box stays at 1 from the last table click, and the count stays at the 4 reached above.
  EXPECT_EQ(box->GetValue(), 1);
  EXPECT_EQ(heard.heard.size(), 4u);
}

TEST_F(LControlTrackingTest, SliderThumbCarriesTheValueLiveAndTellsEachStep) {
  auto* slider = dynamic_cast<CountingSlider*>(Find(w, 13));
  ASSERT_NE(slider, nullptr);
  slider->AddListener(&heard);
  Point thumb;
  ASSERT_TRUE(FindPart(slider, kControlIndicatorPart, thumb));
  // The thumb is dragged 30, 60 and then 90 pixels along its own row before the release.
  Gesture(slider, thumb,
          {Point{thumb.v, SInt16(thumb.h + 30)}, Point{thumb.v, SInt16(thumb.h + 60)},
           Point{thumb.v, SInt16(thumb.h + 90)}});
  EXPECT_GT(slider->GetValue(), 30);
  EXPECT_FALSE(slider->actions.empty());
  // Heard once per distinct value on the way, increasing.
  std::set<SInt32> distinct(heard.heard.begin(), heard.heard.end());
  // A set of the heard values that is as large as the list shows that no value was broadcast
  // twice.
  EXPECT_EQ(distinct.size(), heard.heard.size());
  EXPECT_GE(heard.heard.size(), 2u) << "the value followed the thumb before the release";
  EXPECT_EQ(heard.heard.back(), slider->GetValue());
  EXPECT_EQ(GetControl32BitValue(slider->GetMacControl()), slider->GetValue());
}

TEST_F(LControlTrackingTest, ScrollBarArrowAndPageStepWhileHeld) {
  LControl* bar = Listen(14);
  ASSERT_TRUE(bar);
  Point down, page;
  ASSERT_TRUE(FindPart(bar, kControlDownButtonPart, down));
  Gesture(bar, down, {down, down});
  const SInt32 afterArrow = bar->GetValue();
  EXPECT_GE(afterArrow, 1);
  // Each step adds one and is heard once, so the number of messages matches the value reached from
  // the bar's starting value.
  EXPECT_EQ(heard.heard.size(), size_t(afterArrow)) << "one message per step";
  ASSERT_TRUE(FindPart(bar, kControlPageDownPart, page));
  Gesture(bar, page, {});
  // A page on the 0 to 50 range is 5, so the value must rise by at least that much past
  // afterArrow.
  EXPECT_GE(bar->GetValue(), afterArrow + 5) << "a page is a tenth of the range";
  Point up;
  ASSERT_TRUE(FindPart(bar, kControlUpButtonPart, up));
  // Repeated up-arrow clicks may ask for more steps than the value has left, but the value must
  // stop at 0 and never go below it.
  for (int i = 0; i < 10; ++i) Gesture(bar, up, {up});
  EXPECT_EQ(bar->GetValue(), 0) << "pinned at the minimum";
}

TEST_F(LControlTrackingTest, LittleArrowsStepByOneWithinTheRange) {
  LControl* arrows = Listen(15);
  ASSERT_TRUE(arrows);
  Point up, down;
  ASSERT_TRUE(FindPart(arrows, kControlUpButtonPart, up));
  ASSERT_TRUE(FindPart(arrows, kControlDownButtonPart, down));
  // One click on the up arrow moves the starting 5 to 6; the two down clicks that follow give 5
  // and then 4.
  Gesture(arrows, up, {});
  EXPECT_EQ(arrows->GetValue(), 6);
  Gesture(arrows, down, {});
  Gesture(arrows, down, {});
  EXPECT_EQ(arrows->GetValue(), 4);
  // Each of the three clicks changed the value, so each one was heard, in order.
  EXPECT_EQ(heard.heard, (std::vector<SInt32>{6, 5, 4}));
  // Twelve more up clicks would go from 4 to 16, but the value stops at the maximum of 10. The
  // toolbox control must show that same 10.
  for (int i = 0; i < 12; ++i) Gesture(arrows, up, {});
  EXPECT_EQ(arrows->GetValue(), 10);
  EXPECT_EQ(GetControl32BitValue(dynamic_cast<LControlPane*>(arrows)->GetMacControl()), 10);
}

}  // namespace
}  // namespace window_test
