// What the application tests share: a clean toolbox and framework for each test with the
// program's compiled resource file open, and an application object that records the
// commands it obeys.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "application/CZidarereriRizeApp.h"
#include "framework/LTableView.h"
#include "framework/LWindow.h"
#include "framework/UDebugging.h"
#include "framework/UEnvironment.h"
#include "framework/URegistrar.h"
#include "toolbox/appleevents/AppleEvents.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/SysBeep.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/windows/WindowScreen.h"

namespace app_test {

// A four-character code from a text known only at run time (table entries).
inline ClassIDT CodeOf(const char* s) {
  return (ClassIDT(UInt8(s[0])) << 24) | (ClassIDT(UInt8(s[1])) << 16) |
         (ClassIDT(UInt8(s[2])) << 8) | ClassIDT(UInt8(s[3]));
}

inline void ResetEverything() {
  toolbox::windows::ResetWindowManager();
  toolbox::events::ResetEventState();
  toolbox::events::ResetCarbonEvents();
  toolbox::events::SetHostPump(nullptr, nullptr);
  toolbox::events::UseVirtualClock(true);
  toolbox::appleevents::ResetAppleEvents();
  URegistrar::UnregisterAll();
  toolbox::resources::ResetResourceManager();
  UEnvironment::ResetFeatures();
  UDebugging::ClearRecordedSignals();
  UDebugging::ClearRecordedThrowAlerts();
  UDebugging::ClearRecordedMessageAlerts();
  toolbox::sound::ResetBeepCount();
}

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEverything();
    mResFile = OpenResFileAtPath(Z_RESOURCE_FILE_PATH);
    ASSERT_GT(mResFile, 0) << ResErrorMessage();
  }
  void TearDown() override { ResetEverything(); }

  // The program's windows, leaving out the combo boxes' own list windows (a window whose
  // pane 2 is the list's table).
  static size_t WindowCount() {
    size_t n = 0;
    for (WindowRef ref : LWindow::GetWindowList()) {
      LWindow* w = LWindow::FetchWindowObject(ref);
      if (!w || !dynamic_cast<LTableView*>(w->FindPaneByID(2))) ++n;
    }
    return n;
  }

  SInt16 mResFile = -1;
};

// The application object with its commands recorded and its fields readable.
class RecordingApp : public CZidarereriRizeApp {
 public:
  std::vector<CommandT> obeyed;
  // Commands recorded but not carried out (a test that wants the screen to itself holds the
  // windows StartUp opens).
  std::vector<CommandT> held;

  void HoldStartUpWindows() {
    held = {cmd_AppearanceGallery, cmd_GrayscaleGallery, cmd_ToolbarWindow};
  }
  Boolean ObeyCommand(CommandT command, void* param) override {
    obeyed.push_back(command);
    if (std::find(held.begin(), held.end(), command) != held.end()) return true;
    return CZidarereriRizeApp::ObeyCommand(command, param);
  }
  void SetNextIdleTick(UInt32 tick) { mNextIdleTick = tick; }
  // As the commands that make the drawer, the sheets and the open-file window would.
  void PointAllAt(LWindow* window) {
    mDrawer = window;
    mSheet = window;
    mChooseWindow = window;
    mSaveSheet = window;
  }
  using CZidarereriRizeApp::Initialize;
};

}  // namespace app_test
