// The throw side of UDebugging: the code travels as an exception, and with throw alerts on,
// the alert shows the code in decimal with the place of the throw first.
#include <gtest/gtest.h>

#include <string>

#include "framework/UDebugging.h"

namespace {

// Answer returns this value, which lets each test pick the throw alert's result without any
// dialog.
UDebugging::EThrowAlertChoice gChoice = UDebugging::throwAlert_Continue;
int gQuits = 0;

UDebugging::EThrowAlertChoice Answer(const char*, const char*, const char*, long) { return gChoice; }

class UDebuggingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The recorded throw alerts are cleared so each test counts from zero. The handlers are
    // swapped for Answer and the quit counter, and throw alerts are switched on. TearDown sets
    // gDebugThrow to Nothing rather than restoring an earlier value.
    UDebugging::ClearRecordedThrowAlerts();
    old = UDebugging::SetThrowAlertHandler(Answer);
    oldQuit = UDebugging::SetQuitHandler([] { ++gQuits; });
    gChoice = UDebugging::throwAlert_Continue;
    gQuits = 0;
    UDebugging::gDebugThrow = UDebugging::debugAction_Alert;
  }
  void TearDown() override {
    UDebugging::SetThrowAlertHandler(old);
    UDebugging::SetQuitHandler(oldQuit);
    UDebugging::gDebugThrow = UDebugging::debugAction_Nothing;
  }
  UDebugging::ThrowAlertHandler old = nullptr;
  UDebugging::QuitHandler oldQuit = nullptr;
};

// A function of its own, so the recorded function name is exactly "ThrowsNil".
void ThrowsNil() {
  const void* nothing = nullptr;
  ThrowIfNil_(nothing);
}

TEST_F(UDebuggingTest, ThrowAlertShowsCodeFunctionFileAndLine) {
  // __LINE__ + 1 is the line of Throw_ below, which is the line the alert must report.
  const long line = __LINE__ + 1;
  EXPECT_THROW(Throw_(-39), LException);
  ASSERT_EQ(UDebugging::RecordedThrowAlerts().size(), 1u);
  const auto& r = UDebugging::RecordedThrowAlerts().front();
  EXPECT_EQ(r.codeText, "-39");
  EXPECT_EQ(r.file, "UDebuggingTest.cpp");
  EXPECT_EQ(r.line, line);
  EXPECT_NE(r.function.find("TestBody"), std::string::npos);
}

TEST_F(UDebuggingTest, NilPointerCarriesNilP) {
  try {
    ThrowsNil();
    FAIL();
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), FourCC("nilP"));
  }
  // The four-character code is shown in decimal, not as characters.
  EXPECT_EQ(UDebugging::RecordedThrowAlerts().back().codeText, "1852402768");
  EXPECT_EQ(UDebugging::RecordedThrowAlerts().back().function, "ThrowsNil");
}

TEST_F(UDebuggingTest, NoErrorThrowsNothing) {
  EXPECT_NO_THROW(ThrowIfOSErr_(noErr));
  int value = 1;
  EXPECT_NO_THROW(ThrowIfNil_(&value));
  // Only the failing -43 is recorded, so the two calls that did not throw left no alert behind.
  EXPECT_THROW(ThrowIfOSErr_(-43), LException);
  EXPECT_EQ(UDebugging::RecordedThrowAlerts().size(), 1u);
}

TEST_F(UDebuggingTest, AlertChoices) {
  // Without alerts nothing is shown but the error still travels.
  UDebugging::gDebugThrow = UDebugging::debugAction_Nothing;
  // With throw alerts off, nothing is recorded but the exception still comes.
  EXPECT_THROW(UDebugging::DebugThrow(5), LException);
  EXPECT_TRUE(UDebugging::RecordedThrowAlerts().empty());
  // The sixth item turns further alerts off.
  UDebugging::gDebugThrow = UDebugging::debugAction_Alert;
  gChoice = UDebugging::throwAlert_NoMoreAlerts;
  // Choosing No More Alerts switches gDebugThrow to Nothing. The throw of 7 is therefore not
  // recorded, and the count stays at 1.
  EXPECT_THROW(UDebugging::DebugThrow(6), LException);
  EXPECT_EQ(UDebugging::gDebugThrow, UDebugging::debugAction_Nothing);
  EXPECT_THROW(UDebugging::DebugThrow(7), LException);
  EXPECT_EQ(UDebugging::RecordedThrowAlerts().size(), 1u);
  // The fourth item quits.
  UDebugging::gDebugThrow = UDebugging::debugAction_Alert;
  gChoice = UDebugging::throwAlert_Quit;
  EXPECT_THROW(UDebugging::DebugThrow(8), LException);
  EXPECT_EQ(gQuits, 1);
}

TEST_F(UDebuggingTest, MessageAlertsAreRecorded) {
  UDebugging::ClearRecordedMessageAlerts();
  // With no handler installed, the message is still recorded. The old handler is put back straight
  // after.
  auto old = UDebugging::SetMessageAlertHandler(nullptr);
  UDebugging::ShowMessageAlert("Exception caught in LApplication::Run");
  UDebugging::SetMessageAlertHandler(old);
  ASSERT_EQ(UDebugging::RecordedMessageAlerts().size(), 1u);
  EXPECT_EQ(UDebugging::RecordedMessageAlerts()[0], "Exception caught in LApplication::Run");
}

}  // namespace
