#include "application/CZidarereriRizeApp.h"

#include "application/AppClassTable.h"
#include "application/LScriptMenuAttachment.h"
#include "application/ProgressBarAccess.h"
#include "application/StartUpServices.h"
#include "framework/LCMAttachment.h"
#include "framework/LWindow.h"
#include "framework/UControlRegistry.h"
#include "framework/UDesktop.h"
#include "framework/UEnvironment.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QDText.h"
#include "toolbox/quickdraw/SysBeep.h"
#include "toolkit/WindowDefinitions.h"

namespace {

// TrueType scaler glyphs, Quartz text rendering and Quartz text metrics for all text.
constexpr UInt32 kQuartzTextFlags = 7;

}  // namespace

// Length-prefixed: the first byte counts the characters after it.
const Str255 str_AMWindowTitle = "\x12" "Appearance Manager";
const Str255 str_GAWindowTitle = "\x10" "Grayscale Window";
const Str255 str_ToolBarWindowTitle = "\x0E" "Toolbar Window";

CZidarereriRizeApp::CZidarereriRizeApp() {
  QDSwapTextFlags(kQuartzTextFlags);
  if (UEnvironment::HasFeature(env_HasAppearance)) application::RegisterAsAppearanceClient();

  // The framework's control classes with the program's own come first.
  application::SupplyControlRegistryClasses();
  UControlRegistry::RegisterClasses();

  application::RegisterAppClasses();
  // The system's own window frames (sheets, drawers, textured and plain boxes) before any
  // window is made.
  toolkit::RegisterWindowDefinitions();
  application::InitializeTextEngine();
  mNextIdleTick = TickCount();

  // The contextual-menu attachment with the framework's defaults (no commands of its own,
  // menu 12346 made empty in code), owned by the application.
  AddAttachment(new LCMAttachment, nullptr, true);
}

CZidarereriRizeApp::~CZidarereriRizeApp() = default;

void CZidarereriRizeApp::MakeMenuBar() {
  // The framework's menu bar 128 from the resource file.
  LApplication::MakeMenuBar();
}

void CZidarereriRizeApp::Initialize() {
  // The Scripts menu attachment, owned by the application.
  AddAttachment(new LScriptMenuAttachment, nullptr, true);
}

void CZidarereriRizeApp::ProcessNextEvent() {
  mRunLoopStarted = true;
  LApplication::ProcessNextEvent();
}

void CZidarereriRizeApp::StartUp() {
  mChooseWindow = nullptr;
  ObeyCommand(UEnvironment::HasFeature(env_HasAppearance) ? cmd_AppearanceGallery
                                                          : cmd_GrayscaleGallery,
              nullptr);
  ObeyCommand(cmd_ToolbarWindow, nullptr);
}

Boolean CZidarereriRizeApp::ObeyCommand(CommandT command, void* param) {
  switch (command) {
    case cmd_NewGraphWindow:
      // A new window each time; the window list owns it.
      LWindow::CreateWindow(PPob_GraphWindow, this);
      return true;
    case cmd_Beep:
      SysBeep(kBeepDuration);
      return true;
    case cmd_BeepTwice:
      SysBeep(kBeepDuration);
      SysBeep(kBeepDuration);
      return true;
    default:
      return LApplication::ObeyCommand(command, param);
  }
}

void CZidarereriRizeApp::FindCommandStatus(CommandT command, Boolean& enabled,
                                           Boolean& usesMark, UInt16& mark, Str255 name) {
  switch (command) {
    case cmd_NewGraphWindow:
    case cmd_Beep:
    case cmd_BeepTwice:
      enabled = true;
      break;
    default:
      LApplication::FindCommandStatus(command, enabled, usesMark, mark, name);
      break;
  }
}

void CZidarereriRizeApp::UseIdleTime(const EventRecord& macEvent) {
  // The framework's idlers get their time on every call; the progress bar only every
  // kIdleStepTicks ticks.
  LApplication::UseIdleTime(macEvent);
  const UInt32 now = TickCount();
  if (!(now > mNextIdleTick)) return;
  if (application::ProgressBarRef bar =
          application::FindProgressBar(UDesktop::FetchTopRegular(), PaneID_ProgressBar)) {
    // In 64 bits, so that a value near the top of the 32-bit range starts again at the
    // minimum instead of wrapping round to a negative value.
    const SInt64 next = SInt64{bar.pane->GetValue()} + kProgressStep;
    bar.pane->SetValue(next > bar.maxValue ? bar.minValue : static_cast<SInt32>(next));
  }
  mNextIdleTick = now + kIdleStepTicks;
}

void CZidarereriRizeApp::ListenToMessage(MessageT, void*) {
  // The gallery's controls and the save sheet's speak to the application; their messages
  // come with the gallery windows.
}

void CZidarereriRizeApp::BuildScrollerView(LView*, bool) {}

void CZidarereriRizeApp::BuildLiveTrackers(LView*, bool) {}
