/*
 * Checks that Alloc_Error and Range_Error each record one signal under the Alert action, carrying
 * the message, their own function name, the file "error" and a fixed line, and that they record
 * nothing under the other three actions. The fixture empties the record and restores gDebugSignal
 * around each test.
 */
#include "expression/error.h"

#include "framework/UDebugging.h"

#include <gtest/gtest.h>

namespace {

class FailureReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = UDebugging::gDebugSignal;
    UDebugging::ClearRecordedSignals();
  }
  void TearDown() override { UDebugging::gDebugSignal = saved_; }
  int saved_ = 0;
};

struct ReportCase {
  void (*report)(const char*);
  const char* function;
  long line;
};

TEST_F(FailureReportTest, AlertShowsPlaceFunctionFileAndLine) {
  for (const ReportCase& c : {ReportCase{Alloc_Error, "Alloc_Error", 31},
                              ReportCase{Range_Error, "Range_Error", 48}}) {
    // Emptied for each case, so the size check counts only this report.
    UDebugging::ClearRecordedSignals();
    UDebugging::gDebugSignal = UDebugging::debugAction_Alert;
    c.report("compil : coder_var_pol");
    ASSERT_EQ(UDebugging::RecordedSignals().size(), 1u) << c.function;
    const UDebugging::SignalRecord& r = UDebugging::RecordedSignals()[0];
    EXPECT_EQ(r.text, "compil : coder_var_pol");
    EXPECT_EQ(r.function, c.function);
    EXPECT_EQ(r.file, "error");
    EXPECT_EQ(r.line, c.line);
  }
}

TEST_F(FailureReportTest, OtherSettingsShowNoAlert) {
  for (int setting : {UDebugging::debugAction_Nothing, UDebugging::debugAction_Debugger,
                      UDebugging::debugAction_LowLevelDebugger}) {
    UDebugging::gDebugSignal = setting;
    Alloc_Error("polonais");
    Range_Error("polonais");
    EXPECT_TRUE(UDebugging::RecordedSignals().empty()) << setting;
  }
}

}  // namespace
