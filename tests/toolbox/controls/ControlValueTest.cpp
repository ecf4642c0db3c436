// Values, minimums and maximums: clamping when made and when changed, and the 16-bit views
// of 32-bit numbers.
#include "tests/toolbox/controls/ControlTestSupport.h"

namespace controls_test {
namespace {

struct MadeCase {
  SInt16 value, minimum, maximum;
  SInt32 wantValue, wantMin, wantMax;
};

class ControlValueMadeTest : public ControlTest, public ::testing::WithParamInterface<MadeCase> {};

// Each case builds a scroll bar through NewControl with an empty title and a refCon of 0, then
// reads the three numbers back through the 32-bit getters. This checks that the range is settled
// and the value is pinned into it when the control is made.
TEST_P(ControlValueMadeTest, NewControlKeepsTheValueInRange) {
  // The parameter is held by reference, so `k` stays valid for the whole test body.
  const MadeCase& k = GetParam();
  Rect r = R(10, 10, 200, 26);
  ControlRef c = NewControl(window, &r, P("").data(), true, k.value, k.minimum, k.maximum,
                            scrollBarProc, 0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(GetControl32BitValue(c), k.wantValue);
  EXPECT_EQ(GetControl32BitMinimum(c), k.wantMin);
  EXPECT_EQ(GetControl32BitMaximum(c), k.wantMax);
}

// Tracing the cases: {15, 0, 10} pins the value down to the maximum, 10. {-3, 0, 10} pins it up to
// the minimum, 0. {5, 10, 0} first lifts the maximum to 10 and then pins the value to 10. The full
// SInt16 range in the last case comes back unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, ControlValueMadeTest,
                         ::testing::Values(MadeCase{5, 0, 10, 5, 0, 10},
                                           MadeCase{15, 0, 10, 10, 0, 10},
                                           MadeCase{-3, 0, 10, 0, 0, 10},
                                           // A maximum below the minimum is raised to it.
                                           MadeCase{5, 10, 0, 10, 10, 10},
                                           MadeCase{-32768, -32768, 32767, -32768, -32768, 32767}));

// One change applied to a scroll bar made with value 50 in 0..100.
struct ChangeCase {
  // Streamed after each expectation, so a failure names the case that broke.
  const char* name;
  // A captureless lambda in each case converts to this plain function pointer.
  void (*change)(ControlRef);
  SInt32 wantValue, wantMin, wantMax;
};

class ControlValueChangeTest : public ControlTest,
                               public ::testing::WithParamInterface<ChangeCase> {};

// Every case starts from a fresh scroll bar with value 50 in 0..100, so one change never carries
// over into the next case.
TEST_P(ControlValueChangeTest, ChangesKeepTheValueWithinTheRange) {
  const ChangeCase& k = GetParam();
  Rect r = R(10, 10, 200, 26);
  ControlRef c = nullptr;
  ASSERT_EQ(CreateScrollBarControl(window, &r, 50, 0, 100, 10, false, nullptr, &c), noErr);
  k.change(c);
  EXPECT_EQ(GetControl32BitValue(c), k.wantValue) << k.name;
  EXPECT_EQ(GetControl32BitMinimum(c), k.wantMin) << k.name;
  EXPECT_EQ(GetControl32BitMaximum(c), k.wantMax) << k.name;
}

// Minimum and maximum behave differently: a minimum of 300 raises the maximum and the value along
// with it, to 300, while a maximum of -10 is lifted back up to the minimum 0. A maximum of 20
// below the value 50 pulls the value down to 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlValueChangeTest,
    ::testing::Values(
        ChangeCase{"value above max", [](ControlRef c) { SetControl32BitValue(c, 500); }, 100, 0, 100},
        ChangeCase{"value below min", [](ControlRef c) { SetControl32BitValue(c, -5); }, 0, 0, 100},
        ChangeCase{"max below value", [](ControlRef c) { SetControl32BitMaximum(c, 20); }, 20, 0, 20},
        ChangeCase{"min above value", [](ControlRef c) { SetControl32BitMinimum(c, 70); }, 70, 70, 100},
        ChangeCase{"min above max", [](ControlRef c) { SetControl32BitMinimum(c, 300); }, 300, 300, 300},
        ChangeCase{"max below min", [](ControlRef c) { SetControl32BitMaximum(c, -10); }, 0, 0, 0},
        ChangeCase{"16-bit set", [](ControlRef c) { SetControlValue(c, 77); }, 77, 0, 100},
        ChangeCase{"32-bit range", [](ControlRef c) {
                     // The maximum must be raised before the value is set. In the other order the
                     // value 999999 would be pinned to the old maximum of 100.
                     SetControl32BitMaximum(c, 1000000);
                     SetControl32BitValue(c, 999999);
                   }, 999999, 0, 1000000}));

// A 32-bit value to store, and what the 16-bit getter should then report.
struct WideCase {
  SInt32 value;
  SInt16 want16;
};

class ControlValue16Test : public ControlTest, public ::testing::WithParamInterface<WideCase> {};

// The slider's range of ±2,000,000 does not fit in 16 bits, so the 16-bit view has to pin.
// Wrapping would report 65536 as 0, and 100000 as -31072 (its low 16 bits, read as signed);
// pinning reports 32767 for both.
TEST_P(ControlValue16Test, SixteenBitViewPinsInsteadOfWrapping) {
  Rect r = R(10, 10, 200, 26);
  ControlRef c = nullptr;
  ASSERT_EQ(CreateSliderControl(window, &r, 0, -2000000, 2000000, kControlSliderPointsDownOrRight,
                                0, false, nullptr, &c), noErr);
  SetControl32BitValue(c, GetParam().value);
  EXPECT_EQ(GetControlValue(c), GetParam().want16);
  // The 32-bit minimum and maximum lie outside the SInt16 range, so the 16-bit limits read back
  // pinned as well.
  EXPECT_EQ(GetControlMinimum(c), -32768);
  EXPECT_EQ(GetControlMaximum(c), 32767);
}

INSTANTIATE_TEST_SUITE_P(Cases, ControlValue16Test,
                         ::testing::Values(WideCase{100000, 32767}, WideCase{-100000, -32768},
                                           WideCase{65536, 32767}, WideCase{1234, 1234}));

// The push button is 100 by 20 at (10, 10). Moving it to (40, 50) keeps that size, and resizing to
// 80 by 22 then gives right 40 + 80 = 120 and bottom 50 + 22 = 72.
TEST_F(ControlTest, ViewSizeTitleBoundsAndReference) {
  Rect r = R(10, 10, 110, 30);
  ControlRef c = nullptr;
  ASSERT_EQ(CreatePushButtonControl(window, &r, P("OK").data(), &c), noErr);
  // A negative view size is expected to read back as 0.
  SetControlViewSize(c, -4);
  EXPECT_EQ(GetControlViewSize(c), 0);
  Str255 t;
  GetControlTitle(c, t);
  // The title is a Pascal string: t[0] is its length, and the characters start at t + 1.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(t + 1), t[0]), "OK");
  int anchor = 0;
  // The address of a local gives a non-zero reference that can be compared after the round trip.
  SetControlReference(c, RefCon(&anchor));
  EXPECT_EQ(GetControlReference(c), RefCon(&anchor));  // pointer-sized
  MoveControl(c, 40, 50);
  SizeControl(c, 80, 22);
  Rect got;
  GetControlBounds(c, &got);
  EXPECT_EQ(got, R(40, 50, 120, 72));
}

}  // namespace
}  // namespace controls_test
