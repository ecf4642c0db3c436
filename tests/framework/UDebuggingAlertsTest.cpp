// The framework's reports as alerts, from the program's own alert resources: the throw
// alert, the assertion alert and the run loop's message alert with their texts and choices,
// the fall-back to standard error when the resources are missing or an alert is already
// up, and pictures of the three alerts on the screen (throw-alert.png, assertion-alert.png,
// message-alert.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/LApplication.h"
#include "framework/UDebugging.h"
#include "framework/UDebuggingAlerts.h"
#include "tests/support/SourceRoot.h"
#include "tests/toolbox/dialogs/AlertTestSupport.h"
#include "toolbox/cursors/ThemeCursors.h"
#include "toolbox/host/HeadlessHost.h"
#include "toolbox/host/HostEventBridge.h"
#include "toolbox/host/HostScript.h"
#include "tools/rezc/RezCompiler.h"

namespace {

using alerts_test::AlertDriver;
using alerts_test::kReturn;
using toolbox::dialogs::AlertItemText;
using toolbox::dialogs::FrontAlert;

// Reads the whole file in binary. EXPECT rather than ASSERT lets the test go on with empty text,
// so a missing file then shows up again as a resource-build failure.
std::string ReadSource(const std::string& name) {
  std::ifstream in(testsupport::SourceRoot() + "/resources/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_FALSE(s.str().empty())
      << "cannot read resources/" << name << " in " << testsupport::SourceRoot();
  return s.str();
}

// These are globals because the handlers are plain function pointers with no context argument.
// SetUp clears both.
int gQuits = 0;
std::vector<std::string> gFallback;

void CountQuit() { ++gQuits; }
// Records "throw <code>" and answers Continue, so the error is still thrown after the fallback has
// reported it.
UDebugging::EThrowAlertChoice FallbackThrow(const char* code, const char*, const char*, long) {
  gFallback.push_back(std::string("throw ") + code);
  return UDebugging::throwAlert_Continue;
}
void FallbackSignal(const char* text, const char*, const char*, long) {
  gFallback.push_back(std::string("signal ") + text);
}
void FallbackMessage(const char* text) { gFallback.push_back(std::string("message ") + text); }

class FrameworkAlertTest : public alerts_test::AlertTest {
 protected:
  void SetUp() override {
    // The two sources are compiled in order, types first, into one resource file built in memory.
    // Opening it must return a positive reference number.
    AlertTest::SetUp();
    rezc::Compiler compiler;
    compiler.CompileSource("00-types.zr", ReadSource("00-types.zr"));
    compiler.CompileSource("20-alerts.zr", ReadSource("20-alerts.zr"));
    std::vector<unsigned char> bytes;
    std::string message;
    ASSERT_TRUE(toolbox::resources::BuildResourceFile(compiler.Resources(), bytes, message))
        << message;
    ASSERT_GT(OpenResFileFromMemory(bytes.data(), bytes.size()), 0);
    gQuits = 0;
    gFallback.clear();
    // Each saved handler is restored in TearDown. The fallbacks installed here only receive what
    // the alert handlers pass on, because InstallAlertHandlers runs last.
    savedThrow_ = UDebugging::SetThrowAlertHandler(FallbackThrow);
    savedSignal_ = UDebugging::SetSignalHandler(FallbackSignal);
    savedMessage_ = UDebugging::SetMessageAlertHandler(FallbackMessage);
    savedQuit_ = UDebugging::SetQuitHandler(CountQuit);
    savedDebugThrow_ = UDebugging::gDebugThrow;
    savedDebugSignal_ = UDebugging::gDebugSignal;
    UDebugging::gDebugThrow = UDebugging::debugAction_Alert;
    UDebugging::gDebugSignal = UDebugging::debugAction_Alert;
    UDebugging::InstallAlertHandlers();
  }
  void TearDown() override {
    // The alert handlers are removed before the saved handlers and debug actions are restored.
    UDebugging::RemoveAlertHandlers();
    UDebugging::SetThrowAlertHandler(savedThrow_);
    UDebugging::SetSignalHandler(savedSignal_);
    UDebugging::SetMessageAlertHandler(savedMessage_);
    UDebugging::SetQuitHandler(savedQuit_);
    UDebugging::gDebugThrow = savedDebugThrow_;
    UDebugging::gDebugSignal = savedDebugSignal_;
    AlertTest::TearDown();
  }
  // Records the texts of items 1 to 6 of the alert shown.
  void RecordTexts(std::vector<std::string>* texts) {
    // Do() queues a step that runs while the alert is on the screen. It reads items 1 to
    // CountDITL, so texts[0] is item 1.
    AlertDriver::Get().Do([texts] {
      texts->clear();
      for (DialogItemIndex i = 1; i <= CountDITL(FrontAlert()); ++i)
        texts->push_back(AlertItemText(FrontAlert(), i));
    });
  }
  // Throws 'nilP' from "Fn" in "File.cpp" at line 42; answers whether the exception came.
  static bool ThrowNil() {
    try {
      // The path is given with a directory; the throw alert shows only "File.cpp". The function
      // returns true only if an LException carrying err_NilPointer comes out.
      UDebugging::DebugThrowAt(err_NilPointer, "Fn", "/src/File.cpp", 42);
    } catch (const LException& e) {
      return e.GetErrorCode() == err_NilPointer;
    }
    return false;
  }

  UDebugging::ThrowAlertHandler savedThrow_;
  UDebugging::SignalHandler savedSignal_;
  UDebugging::MessageAlertHandler savedMessage_;
  UDebugging::QuitHandler savedQuit_;
  int savedDebugThrow_ = 0, savedDebugSignal_ = 0;
};

TEST_F(FrameworkAlertTest, ThrowAlertShowsTheCodeFunctionFileAndLine) {
  std::vector<std::string> texts;
  RecordTexts(&texts);
  // The steps are queued before the throw that shows the alert. Return takes the default item,
  // Continue, so the code is thrown with no quit and alerts stay on.
  AlertDriver::Get().Key(kReturn);
  EXPECT_TRUE(ThrowNil());
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[0], "Continue");
  EXPECT_EQ(texts[1], "Exception thrown: error 1852402768");  // 'nilP'
  EXPECT_EQ(texts[2], "Function: Fn\rFile: File.cpp\rLine: 42");
  EXPECT_EQ(texts[3], "Quit");
  EXPECT_EQ(texts[4], "Debugger");
  EXPECT_EQ(texts[5], "No More Alerts");
  EXPECT_TRUE(gFallback.empty());
  EXPECT_EQ(gQuits, 0);
  EXPECT_EQ(UDebugging::gDebugThrow, UDebugging::debugAction_Alert);
}

struct ChoiceCase {
  // The item clicked, the number of quits the click must cause, and whether alerts remain switched
  // on afterwards.
  DialogItemIndex item;
  int quits;
  bool alertsAfter;
};

class ThrowChoices : public FrameworkAlertTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ThrowChoices, ItemsQuitDebugOrStopTheAlerts) {
  // The table covers item 1 (Continue), item 4 (Quit, which counts one quit), item 5 (Debugger)
  // and item 6 (No More Alerts, the only choice that switches the alerts off).
  AlertDriver::Get().ClickItem(GetParam().item);
  EXPECT_TRUE(ThrowNil());  // whatever the choice, the error is thrown
  EXPECT_EQ(gQuits, GetParam().quits);
  EXPECT_EQ(UDebugging::gDebugThrow == UDebugging::debugAction_Alert, GetParam().alertsAfter);
  // A second throw: an alert again, or none at all after "No More Alerts".
  bool shown = false;
  AlertDriver::Get().Do([&] { shown = FrontAlert() != nullptr; });
  AlertDriver::Get().Key(kReturn);
  EXPECT_TRUE(ThrowNil());
  EXPECT_EQ(shown, GetParam().alertsAfter);
  // When no second alert appears, the queued Do and Key steps are never used, so they are cleared
  // here to keep them from leaking into the next test.
  AlertDriver::Get().steps.clear();
}

INSTANTIATE_TEST_SUITE_P(Table, ThrowChoices,
                         ::testing::Values(ChoiceCase{1, 0, true}, ChoiceCase{4, 1, true},
                                           ChoiceCase{5, 0, true}, ChoiceCase{6, 0, false}));

class SignalChoices : public FrameworkAlertTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(SignalChoices, AssertionAlertHasTheSameChoices) {
  std::vector<std::string> texts;
  RecordTexts(&texts);
  AlertDriver::Get().ClickItem(GetParam().item);
  // The function and file are both "LSliderBoxPane", and the line is 56. The second text item
  // shows all three.
  UDebugging::AlertSignalAt("!(theWindP != 0)", "LSliderBoxPane", "LSliderBoxPane", 56);
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[1], "Assertion failed: !(theWindP != 0)");
  EXPECT_EQ(texts[2], "Function: LSliderBoxPane\rFile: LSliderBoxPane\rLine: 56");
  EXPECT_EQ(texts[5], "No More Alerts");
  EXPECT_EQ(gQuits, GetParam().quits);
  EXPECT_EQ(UDebugging::gDebugSignal == UDebugging::debugAction_Alert, GetParam().alertsAfter);
  bool shown = false;
  AlertDriver::Get().Do([&] { shown = FrontAlert() != nullptr; });
  AlertDriver::Get().Key(kReturn);
  UDebugging::AlertSignalAt("second", "f", "g", 1);
  EXPECT_EQ(shown, GetParam().alertsAfter);
  // After "No More Alerts" the report still goes somewhere: standard error.
  EXPECT_EQ(gFallback.size(), GetParam().alertsAfter ? 0u : 1u);
  // The signal is recorded even when no alert is shown for it.
  EXPECT_EQ(UDebugging::RecordedSignals().back().text, "second");
  AlertDriver::Get().steps.clear();
}

INSTANTIATE_TEST_SUITE_P(Table, SignalChoices,
                         ::testing::Values(ChoiceCase{1, 0, true}, ChoiceCase{4, 1, true},
                                           ChoiceCase{5, 0, true}, ChoiceCase{6, 0, false}));

TEST_F(FrameworkAlertTest, MessageAlertShowsTheTextWithOneOKButton) {
  std::vector<std::string> texts;
  RecordTexts(&texts);
  // Clicks item 1, the message alert's only button.
  AlertDriver::Get().ClickItem(1);
  UDebugging::ShowMessageAlert("Exception caught in LApplication.\rError Code: -39");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "OK");
  EXPECT_EQ(texts[1], "Exception caught in LApplication.\rError Code: -39");
  EXPECT_TRUE(gFallback.empty());
}

TEST_F(FrameworkAlertTest, MissingResourcesFallBackToStandardError) {
  // Dropping the in-memory resource file leaves no alert resources, so each of the three reports
  // goes to its fallback in order, with no window opened and no beep.
  toolbox::resources::ResetResourceManager();
  EXPECT_TRUE(ThrowNil());
  UDebugging::AlertSignalAt("text", "f", "g", 1);
  UDebugging::ShowMessageAlert("message");
  EXPECT_EQ(gFallback, (std::vector<std::string>{"throw 1852402768", "signal text",
                                                 "message message"}));
  EXPECT_EQ(GetWindowList(), nullptr);
  EXPECT_EQ(toolbox::sound::BeepCount(), 0);
}

TEST_F(FrameworkAlertTest, AReportWhileAnAlertIsUpGoesToStandardError) {
  // The step runs inside the throw alert raised at ThrowNil below. Both inner reports go to the
  // fallbacks, while the throw itself was shown and so is not recorded there.
  AlertDriver::Get().Do([] {
    UDebugging::ShowMessageAlert("inner");
    UDebugging::AlertSignalAt("inner signal", "f", "g", 2);
  });
  AlertDriver::Get().Key(kReturn);
  EXPECT_TRUE(ThrowNil());
  EXPECT_EQ(gFallback, (std::vector<std::string>{"message inner", "signal inner signal"}));
}

// The run loop reports an error thrown in a pass with the message alert and goes on.
class ThrowingApp : public LApplication {
 public:
  // The first pass throws and the second pass quits, so passes ends at 2 only if the loop caught
  // the error and kept going.
  void ProcessNextEvent() override {
    if (++passes == 1) throw LException(err_NilPointer);
    DoQuit();
  }
  int passes = 0;
};

TEST_F(FrameworkAlertTest, RunLoopShowsTheExceptionAndGoesOn) {
  std::vector<std::string> texts;
  // Starting from the watch cursor lets the final check show that the run loop itself set the
  // arrow.
  SetThemeCursor(kThemeWatchCursor);
  RecordTexts(&texts);
  AlertDriver::Get().Key(kReturn);
  ThrowingApp app;
  app.Run();
  EXPECT_EQ(app.passes, 2);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1], "Exception caught in LApplication.\rError Code: 1852402768");
  // The loop set the arrow before the first event.
  EXPECT_EQ(toolbox::cursors::CurrentThemeCursor(), SInt32(kThemeArrowCursor));
}

// The three alerts on a headless screen, saved as pictures.
struct PictureCase {
  const char* file;
  // Selects which report the test raises.
  int which;  // 0 throw, 1 assertion, 2 message
};

class AlertPictures : public FrameworkAlertTest,
                      public ::testing::WithParamInterface<PictureCase> {};

TEST_P(AlertPictures, ShownOnTheScreen) {
  toolbox::events::SetHostPump(nullptr, nullptr);
  toolbox::dialogs::SetAlertPassLimit(0);
  // The script moves the mouse, waits, saves one screenshot under the case's file name, then
  // presses Return to dismiss the alert. The host screen is 1280 by 800.
  const std::string script =
      std::string("move 700 330\nwait 2\nscreenshot ") + GetParam().file + "\nkey return\n";
  const auto parsed = toolbox::host::ParseHostScript(script, "alerts", 1280, 800);
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  toolbox::host::HeadlessHost host(1280, 800, parsed.script);
  {
    // The bridge lives only inside this block, so it is gone before the host's errors and
    // screenshots are checked. onQuit is set to do nothing.
    toolbox::host::HostEventBridge bridge(host);
    bridge.onQuit = [] {};
    InitCursor();
    switch (GetParam().which) {
      case 0: EXPECT_TRUE(ThrowNil()); break;
      case 1:
        UDebugging::AlertSignalAt("App Initialization failed.", "Run", "LApplication.cpp", 93);
        break;
      default:
        UDebugging::ShowMessageAlert("Exception caught in LApplication.\rError Code: -108");
        break;
    }
  }
  EXPECT_TRUE(host.Error().empty()) << host.Error();
  ASSERT_EQ(host.Screenshots().size(), 1u);
  EXPECT_EQ(gQuits, 0);
  // Clears the active host so later tests do not send events to this headless screen.
  toolbox::host::SetActiveHost(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, AlertPictures,
                         ::testing::Values(PictureCase{"throw-alert.png", 0},
                                           PictureCase{"assertion-alert.png", 1},
                                           PictureCase{"message-alert.png", 2}),
                         [](const auto& info) {
                           // Names each case by its file name up to the first '-': throw,
                           // assertion or message.
                           const std::string f = info.param.file;
                           return f.substr(0, f.find('-'));
                         });

}  // namespace
