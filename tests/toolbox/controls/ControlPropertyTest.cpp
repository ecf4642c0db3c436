// Properties keyed by creator and tag, and the colour procedure's messages while a control
// draws its background and its text.
#include <vector>

#include "tests/toolbox/controls/ControlTestSupport.h"

namespace controls_test {
namespace {

// This creator is the key shared by every property call in the test below; the lookup must fail
// under the other creator "othr".
constexpr OSType kCreator = FourCC("MWPP");

TEST_F(ControlTest, PropertiesAreKeyedByCreatorAndTag) {
  Rect r = R(10, 10, 100, 30);
  ControlRef c = nullptr;
  ASSERT_EQ(CreatePushButtonControl(window, &r, P("OK").data(), &c), noErr);
  // The stored property is the pointer value itself, sizeof pane bytes. Reading it back must
  // therefore give the address of r, and actual must equal the pointer's size.
  void* pane = &r;
  ASSERT_EQ(SetControlProperty(c, kCreator, FourCC("Pane"), sizeof pane, &pane), noErr);
  void* got = nullptr;
  UInt32 actual = 0;
  ASSERT_EQ(GetControlProperty(c, kCreator, FourCC("Pane"), sizeof got, &actual, &got), noErr);
  EXPECT_EQ(got, pane);
  EXPECT_EQ(actual, sizeof pane);
  // Same tag, other creator; same creator, other tag.
  EXPECT_EQ(GetControlProperty(c, FourCC("othr"), FourCC("Pane"), sizeof got, &actual, &got),
            controlPropertyNotFoundErr);
  EXPECT_EQ(GetControlProperty(c, kCreator, FourCC("CImp"), sizeof got, &actual, &got),
            controlPropertyNotFoundErr);
  UInt32 size = 0;
  EXPECT_EQ(GetControlPropertySize(c, kCreator, FourCC("Pane"), &size), noErr);
  EXPECT_EQ(size, sizeof pane);
  // A buffer smaller than the stored size gets errDataSizeMismatch, not a truncated copy.
  char small[2];
  EXPECT_EQ(GetControlProperty(c, kCreator, FourCC("Pane"), sizeof small, &actual, small),
            errDataSizeMismatch);
  // Setting again replaces; removing twice finds nothing the second time.
  UInt32 four = 4;
  // Storing a value of another size under the same key replaces the old one, and the reported size
  // follows it: 4 bytes.
  ASSERT_EQ(SetControlProperty(c, kCreator, FourCC("Pane"), sizeof four, &four), noErr);
  EXPECT_EQ(GetControlPropertySize(c, kCreator, FourCC("Pane"), &size), noErr);
  EXPECT_EQ(size, sizeof four);
  EXPECT_EQ(RemoveControlProperty(c, kCreator, FourCC("Pane")), noErr);
  EXPECT_EQ(RemoveControlProperty(c, kCreator, FourCC("Pane")), controlPropertyNotFoundErr);
  EXPECT_EQ(GetControlPropertySize(c, kCreator, FourCC("Pane"), &size), controlPropertyNotFoundErr);
}

// These globals carry state into the plain-function colour procedure and back out; each case
// resets them before drawing.
std::vector<SInt16> gMessages;
OSStatus gAnswer = noErr;
// Pure red, so the pixel check can look for 0xFF0000.
RGBColor gBack{0xFFFF, 0, 0};

// The procedure records every message and paints the background red when asked to set it up. It
// returns gAnswer so a case can make it report failure.
OSStatus RecordingColorProc(ControlRef, SInt16 message, SInt16 depth, Boolean isColor) {
  gMessages.push_back(message);
  EXPECT_GT(depth, 0);
  EXPECT_TRUE(isColor);
  if (message == kControlMsgSetUpBackground) RGBBackColor(&gBack);
  return gAnswer;
}

enum class Kind { kCheck, kStatic, kRadio };

struct ColorCase {
  Kind kind;
  OSStatus answer;
  bool wantRedBackground;
};

class ControlColorProcTest : public ControlTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(ControlColorProcTest, BackgroundThenTextMessages) {
  const ColorCase& k = GetParam();
  gMessages.clear();
  gAnswer = k.answer;
  Rect r = R(20, 20, 200, 40);
  ControlRef c = nullptr;
  switch (k.kind) {
    case Kind::kCheck: CreateCheckBoxControl(window, &r, P("Check").data(), 0, true, &c); break;
    case Kind::kRadio: CreateRadioButtonControl(window, &r, P("Radio").data(), 0, true, &c); break;
    case Kind::kStatic: CreateStaticTextControl(window, &r, P("Text").data(), nullptr, &c); break;
  }
  ASSERT_EQ(SetControlColorProc(c, &RecordingColorProc), noErr);
  // Clearing again after installing the procedure means only the messages sent by Draw1Control are
  // counted.
  gMessages.clear();
  Draw1Control(c);
  ASSERT_FALSE(gMessages.empty());
  EXPECT_EQ(gMessages.front(), kControlMsgSetUpBackground);
  EXPECT_NE(std::find(gMessages.begin(), gMessages.end(), kControlMsgApplyTextColor), gMessages.end());
  // The background set up by the procedure shows at the control's far right, past its text.
  const UInt32 px = testsupport::Pixel(Pixels(), r.right - 2, r.top + 1) & 0xFFFFFF;
  EXPECT_EQ(px == 0xFF0000, k.wantRedBackground) << std::hex << px;
}

INSTANTIATE_TEST_SUITE_P(Cases, ControlColorProcTest,
                         ::testing::Values(ColorCase{Kind::kCheck, noErr, true},
                                           ColorCase{Kind::kRadio, noErr, true},
                                           ColorCase{Kind::kStatic, noErr, true},
                                           // A failing procedure leaves the port as it was set.
                                           ColorCase{Kind::kStatic, controlPropertyNotFoundErr, true}));

}  // namespace
}  // namespace controls_test
