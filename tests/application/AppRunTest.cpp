// The program's run end to end, in process: a headless host plays a script on the virtual
// clock, the open-application event starts the program, the script's commands open graph
// windows and its end quits; a failure while the run loop prepares ends the run at once.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "application/StartUpServices.h"
#include "tests/application/AppTestSupport.h"
#include "toolbox/host/HeadlessHost.h"
#include "toolbox/host/HostEventBridge.h"
#include "toolbox/host/HostScript.h"

namespace {

using app_test::RecordingApp;
using namespace toolbox::host;

class AppRun : public app_test::AppTest {
 protected:
  // Runs `app` with a headless host playing `script`; commands go to the target.
  void RunScript(CZidarereriRizeApp& app, const std::string& script) {
    HostScriptParse parsed = ParseHostScript(script, "test", 1280, 800);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    HeadlessHost host(1280, 800, parsed.script);
    HostEventBridge bridge(host);
    bridge.onMenuCommand = [](SInt32 command) {
      if (LCommander* target = LCommander::GetTarget()) target->ProcessCommand(command);
    };
    application::SendOpenApplicationToSelf();
    app.Run();
    EXPECT_TRUE(host.Error().empty()) << host.Error();
    EXPECT_TRUE(host.ScriptFinished());
  }
};

TEST_F(AppRun, OpensTheProgramRunsTheScriptAndQuits) {
  RecordingApp app;
  RunScript(app, "wait 10\ncommand 3234\nwait 10\ncommand 3234\nwait 10\nquit\n");
  EXPECT_TRUE(app.RunLoopStarted());
  EXPECT_EQ(app.GetState(), programState_Quitting);
  // StartUp's two commands first, then the script's.
  const std::vector<CommandT> expected = {cmd_AppearanceGallery, cmd_ToolbarWindow,
                                          cmd_NewGraphWindow, cmd_NewGraphWindow};
  EXPECT_EQ(app.obeyed, expected);
  // The gallery, the toolbar window with its drawer and two sheets, the two graph windows.
  EXPECT_EQ(WindowCount(), 7u);
  EXPECT_TRUE(UDebugging::RecordedSignals().empty());
  EXPECT_TRUE(UDebugging::RecordedMessageAlerts().empty());
}

TEST_F(AppRun, WithoutTheAppearanceManagerStartsInGrayscale) {
  UEnvironment::SetFeature(env_HasAppearance, false);
  RecordingApp app;
  RunScript(app, "wait 3\nquit\n");
  const std::vector<CommandT> expected = {cmd_GrayscaleGallery, cmd_ToolbarWindow};
  EXPECT_EQ(app.obeyed, expected);
}

TEST_F(AppRun, TheScriptsEndQuitsTheProgram) {
  RecordingApp app;
  RunScript(app, "command 'BEEP'\n");
  EXPECT_EQ(app.GetState(), programState_Quitting);
  EXPECT_EQ(toolbox::sound::BeepCount(), 1);
}

// StartUp's second command fails after the first opened a window, as 'Tool' does when its
// layout cannot be built.
class FailingStartUpApp : public RecordingApp {
 public:
  Boolean ObeyCommand(CommandT command, void* param) override {
    if (command == cmd_AppearanceGallery) {
      obeyed.push_back(command);
      return CZidarereriRizeApp::ObeyCommand(cmd_NewGraphWindow, param);
    }
    if (command == cmd_ToolbarWindow) {
      obeyed.push_back(command);
      Throw_(err_NilPointer);
    }
    return RecordingApp::ObeyCommand(command, param);
  }
};

TEST_F(AppRun, AFailingStartUpCommandIsReportedAndTheProgramGoesOn) {
  // As main sets it: a thrown error shows its alert first.
  const int savedThrow = UDebugging::gDebugThrow;
  UDebugging::gDebugThrow = UDebugging::debugAction_Alert;
  FailingStartUpApp app;
  RunScript(app, "wait 5\ncommand 'BEEP'\nwait 5\nquit\n");
  UDebugging::gDebugThrow = savedThrow;
  // The throw alert showed, the window made before stays, the script's command still ran.
  ASSERT_EQ(UDebugging::RecordedThrowAlerts().size(), 1u);
  EXPECT_EQ(UDebugging::RecordedThrowAlerts()[0].codeText, std::to_string(err_NilPointer));
  EXPECT_EQ(WindowCount(), 1u);
  EXPECT_EQ(toolbox::sound::BeepCount(), 1);
  EXPECT_EQ(app.GetState(), programState_Quitting);
}

// An application whose preparation fails in the given step.
class FailingApp : public RecordingApp {
 public:
  enum class Step { kInitialize, kMenuBar };
  explicit FailingApp(Step step) : mStep(step) {}

 protected:
  void Initialize() override {
    if (mStep == Step::kInitialize) Throw_(err_NilPointer);
  }
  void MakeMenuBar() override {
    if (mStep == Step::kMenuBar) throw std::runtime_error("no menu bar");
  }

 private:
  Step mStep;
};

TEST_F(AppRun, AFailedPreparationReportsAndEndsTheRun) {
  for (FailingApp::Step step : {FailingApp::Step::kInitialize, FailingApp::Step::kMenuBar}) {
    UDebugging::ClearRecordedSignals();
    FailingApp app(step);
    application::SendOpenApplicationToSelf();
    app.Run();
    ASSERT_EQ(UDebugging::RecordedSignals().size(), 1u);
    EXPECT_EQ(UDebugging::RecordedSignals()[0].text, "App Initialization failed.");
    EXPECT_FALSE(app.RunLoopStarted());
    // The event loop did not run: the open-application event never reached StartUp.
    EXPECT_TRUE(app.obeyed.empty());
    EXPECT_EQ(WindowCount(), 0u);
    toolbox::appleevents::ResetAppleEvents();
  }
}

}  // namespace
