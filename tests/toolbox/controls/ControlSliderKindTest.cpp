// A slider made with NewControl from a kind: the kind's variant bits give its tick marks (their
// number is the initial value), its live feedback and where its thumb points, so it draws as
// the slider CreateSliderControl makes with the same settings.
#include "tests/toolbox/controls/ControlTestSupport.h"

namespace controls_test {
namespace {

struct KindCase {
  const char* name;
  SInt16 variant;  // added to kControlSliderProc
  SInt16 initialValue;
  UInt16 ticks;  // what CreateSliderControl is given
  ControlSliderOrientation orientation;
};

class SliderKind : public ControlTest, public ::testing::WithParamInterface<KindCase> {
 protected:
  std::vector<std::uint32_t> Render(ControlRef c, const Rect& r) {
    RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
    RGBBackColor(&white);
    EraseRect(&r);
    Draw1Control(c);
    std::vector<std::uint32_t> out;
    const testsupport::PixelView v = Pixels();
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) out.push_back(testsupport::Pixel(v, x, y) & 0xFFFFFF);
    return out;
  }
};

TEST_P(SliderKind, DrawsAsTheSliderOfTheSameSettings) {
  const KindCase& k = GetParam();
  const Rect r = R(40, 40, 240, 70);
  ControlRef made = NewControl(window, &r, nullptr, true, k.initialValue, 0, 100,
                               SInt16(kControlSliderProc + k.variant), 0);
  ASSERT_NE(made, nullptr);
  SetControl32BitValue(made, 30);
  EXPECT_EQ(GetControl32BitValue(made), 30);
  EXPECT_EQ(GetControl32BitMaximum(made), 100);
  const auto fromKind = Render(made, r);
  DisposeControl(made);
  ControlRef created = nullptr;
  ASSERT_EQ(CreateSliderControl(window, &r, 30, 0, 100, k.orientation, k.ticks,
                                (k.variant & kControlSliderLiveFeedback) != 0, nullptr, &created),
            noErr);
  EXPECT_EQ(Render(created, r), fromKind);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SliderKind,
    ::testing::Values(
        KindCase{"Plain", 0, 30, 0, kControlSliderPointsDownOrRight},
        KindCase{"TenTicks", kControlSliderHasTickMarks, 10, 10, kControlSliderPointsDownOrRight},
        KindCase{"LiveThreeTicks", kControlSliderHasTickMarks | kControlSliderLiveFeedback, 3, 3,
                 kControlSliderPointsDownOrRight},
        KindCase{"ReversedTicks", kControlSliderHasTickMarks | kControlSliderReverseDirection, 5,
                 5, kControlSliderPointsUpOrLeft},
        KindCase{"NonDirectional", kControlSliderNonDirectional, 30, 0,
                 kControlSliderDoesNotPoint}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return info.param.name; });

TEST_F(ControlTest, SliderTickMarksShowBelowTheTrack) {
  const Rect r = R(40, 40, 240, 70);
  ControlRef ticked = NewControl(window, &r, nullptr, true, 10, 0, 100,
                                 SInt16(kControlSliderProc | kControlSliderHasTickMarks), 0);
  const Rect r2 = R(40, 100, 240, 130);
  ControlRef plain = NewControl(window, &r2, nullptr, true, 10, 0, 100, kControlSliderProc, 0);
  SetControl32BitValue(ticked, 10);
  SetControl32BitValue(plain, 10);
  Draw1Control(ticked);
  Draw1Control(plain);
  // The thumbs stand at the same place: the marks are what differs.
  const testsupport::PixelView v = Pixels();
  int differing = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 200; ++x)
      differing += testsupport::Pixel(v, 40 + x, 40 + y) != testsupport::Pixel(v, 40 + x, 100 + y);
  EXPECT_GT(differing, 10);
}

}  // namespace
}  // namespace controls_test
