// Alerts made in code: the standard buttons with their numbers, their texts and places, and
// the icon and default button drawn on the screen.
#include <gtest/gtest.h>

#include "tests/toolbox/dialogs/AlertTestSupport.h"

namespace alerts_test {
namespace {

using toolbox::dialogs::AlertItemBounds;
using toolbox::dialogs::AlertItemKind;
using toolbox::dialogs::AlertItemText;
using toolbox::dialogs::FrontAlert;

ConstStr255Param P(const char* s) { return reinterpret_cast<ConstStr255Param>(s); }

struct StdCase {
  const char* name;
  UInt8 key;
  SInt16 cancelButton;
  bool withCancel;
  SInt16 expected;
};

class StandardKeys : public AlertTest, public ::testing::WithParamInterface<StdCase> {};

TEST_P(StandardKeys, ButtonsAnswerTheirStandardNumbers) {
  AlertStdAlertParamRec param;
  param.cancelText = GetParam().withCancel ? kAlertDefaultCancelText : nullptr;
  param.cancelButton = GetParam().cancelButton;
  AlertDriver::Get().Key(GetParam().key);
  if (GetParam().expected == 0) AlertDriver::Get().Key(kReturn);
  SInt16 hit = 0;
  EXPECT_EQ(StandardAlert(kAlertCautionAlert, P("\5Error"), P("\13Explanation"), &param, &hit),
            noErr);
  EXPECT_EQ(hit, GetParam().expected == 0 ? kAlertStdAlertOKButton : GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StandardKeys,
    ::testing::Values(StdCase{"ReturnIsOK", kReturn, kAlertStdAlertCancelButton, true, 1},
                      StdCase{"EscapeIsCancel", kEscape, kAlertStdAlertCancelButton, true, 2},
                      // Without a cancel button Escape chooses nothing; Return then OK.
                      StdCase{"EscapeWithoutCancel", kEscape, 0, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlertTest, StandardAlertLaysOutItsButtonsAndTexts) {
  AlertStdAlertParamRec param;
  param.cancelText = kAlertDefaultCancelText;
  param.otherText = P("\4Keep");
  param.cancelButton = kAlertStdAlertCancelButton;
  Rect ok{}, cancel{}, other{}, error{}, explanation{};
  std::string okText, cancelText;
  AlertDriver::Get().Do([&] {
    DialogRef d = FrontAlert();
    ok = AlertItemBounds(d, 1);
    cancel = AlertItemBounds(d, 2);
    other = AlertItemBounds(d, 3);
    error = AlertItemBounds(d, 4);
    explanation = AlertItemBounds(d, 5);
    okText = AlertItemText(d, 1);
    cancelText = AlertItemText(d, 2);
  });
  AlertDriver::Get().ClickItem(3);
  SInt16 hit = 0;
  ASSERT_EQ(StandardAlert(kAlertStopAlert, P("\16Disk not found"),
                          P("\45It may have been ejected or unmounted."), &param, &hit),
            noErr);
  EXPECT_EQ(hit, kAlertStdAlertOtherButton);
  EXPECT_EQ(okText, "OK");
  EXPECT_EQ(cancelText, "Cancel");
  // OK at the right, Cancel left of it, the other button at the left, all on one row below
  // the texts.
  EXPECT_LT(cancel.right, ok.left);
  EXPECT_LT(other.right, cancel.left);
  EXPECT_EQ(ok.top, cancel.top);
  EXPECT_EQ(ok.top, other.top);
  EXPECT_LE(error.bottom, explanation.top);
  EXPECT_LT(explanation.bottom, ok.top);
}

TEST_F(AlertTest, UnknownAlertTypeIsAParameterError) {
  SInt16 hit = 7;
  EXPECT_EQ(StandardAlert(9, P("\1x"), nullptr, nullptr, &hit), paramErr);
  EXPECT_EQ(GetWindowList(), nullptr);
}

}  // namespace
}  // namespace alerts_test
