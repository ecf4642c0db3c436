#include "framework/UProgramHost.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "framework/LApplication.h"
#include "framework/LCommander.h"
#include "framework/LMenuBar.h"
#include "toolbox/appleevents/AppleEvents.h"
#include "toolbox/base/MacRoman.h"
#include "toolbox/drag/DragHostDrop.h"
#include "toolbox/files/FileHelpers.h"
#include "toolbox/host/HeadlessHost.h"
#include "toolbox/host/HostEventBridge.h"
#include "toolbox/host/HostFactory.h"
#include "toolbox/host/HostScript.h"
#include "toolbox/quickdraw/SysBeep.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/windows/MacWindows.h"
#include "toolbox/windows/WindowScreen.h"

namespace {

UProgramHost::MenuChoiceHook& MenuChoice() {
  static UProgramHost::MenuChoiceHook hook;
  return hook;
}

// The Mac Roman texts of a menu choice, readable on a terminal.
std::string JoinPath(const std::vector<std::string>& path) {
  std::string text;
  for (const std::string& part : path) {
    if (!text.empty()) text += " > ";
    text += toolbox::text::MacRomanToUTF8(part);
  }
  return toolbox::host::EscapeForMessage(text);
}

// A menu choice that did not happen: a headless script's command failed, so its run does;
// in the desktop window it is only reported.
void ReportFailedChoice(toolbox::host::Host* host, std::ostream& err, const std::string& program,
                        const std::string& why) {
  if (auto* headless = dynamic_cast<toolbox::host::HeadlessHost*>(host)) {
    headless->FailCurrentStep(why);
    return;
  }
  err << program << ": " << why << "\n";
}

int VisibleWindowCount() {
  int n = 0;
  for (WindowRef w = GetWindowList(); w; w = GetNextWindow(w))
    if (IsWindowVisible(w)) ++n;
  return n;
}

// The open-application event the desktop sends a program it launches.
OSErr SendOpenApplicationToSelf() {
  ProcessSerialNumber self{0, kCurrentProcess};
  AEAddressDesc address;
  OSErr err = AECreateDesc(typeProcessSerialNumber, &self, sizeof self, &address);
  if (err) return err;
  AppleEvent open;
  err = AECreateAppleEvent(kCoreEventClass, kAEOpenApplication, &address,
                           kAutoGenerateReturnID, kAnyTransactionID, &open);
  AEDisposeDesc(&address);
  if (err) return err;
  err = AESend(&open, nullptr, kAENoReply, kAENormalPriority, kAEDefaultTimeout, nullptr,
               nullptr);
  AEDisposeDesc(&open);
  return err;
}

}  // namespace

UProgramHost::UProgramHost(int argc, const char* const argv[], std::string defaultResources,
                           std::ostream& out, std::ostream& err)
    : mDefaultResources(std::move(defaultResources)), mOut(out), mErr(err) {
  for (int i = 0; i < argc; ++i) mArgs.emplace_back(argv[i] ? argv[i] : "");
  mProgram = mArgs.empty() ? std::string("program") : mArgs.front();
  if (auto slash = mProgram.find_last_of('/'); slash != std::string::npos)
    mProgram = mProgram.substr(slash + 1);
}

UProgramHost::UProgramHost(int argc, const char* const argv[], std::string defaultResources)
    : UProgramHost(argc, argv, std::move(defaultResources), std::cout, std::cerr) {}

UProgramHost::~UProgramHost() {
  if (mBeepHookInstalled) toolbox::sound::SetBeepHook(nullptr);
  mBridge.reset();
  if (toolbox::host::ActiveHost() == mHost.get()) toolbox::host::SetActiveHost(nullptr);
  mHost.reset();
  if (mResFile > 0) CloseResFile(mResFile);
}

bool UProgramHost::Start() {
  std::vector<const char*> argv;
  for (const std::string& a : mArgs) argv.push_back(a.c_str());
  mOptions = toolbox::host::ParseHostOptions(int(argv.size()), argv.data());
  if (mOptions.help) {
    mOut << toolbox::host::HostUsage(mProgram);
    mExitCode = 0;
    return false;
  }
  if (!mOptions.error.empty()) {
    mErr << mProgram << ": " << mOptions.error << "\n" << toolbox::host::HostUsage(mProgram);
    mExitCode = 2;
    return false;
  }

  std::string resources =
      mOptions.resourcesPath.empty() ? mDefaultResources : mOptions.resourcesPath;
  // Made absolute once here: parts that later look for the file's place (the icons read
  // from it) must find it whatever folder is current by then.
  if (!resources.empty()) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(resources, ec);
    if (!ec) resources = absolute.lexically_normal().string();
  }
  if (!resources.empty()) {
    mResFile = OpenResFileAtPath(resources);
    if (mResFile <= 0) {
      const std::string why = ResErrorMessage().empty()
                                  ? "error " + std::to_string(ResError())
                                  : ResErrorMessage();
      mErr << mProgram << ": cannot read the resource file " << resources << ": " << why << "\n";
      mExitCode = 1;
      return false;
    }
  }

  toolbox::windows::SetScreenSize(mOptions.screenWidth, mOptions.screenHeight);
  std::string error;
  mHost = toolbox::host::CreateHost(mOptions, mProgram, &error);
  if (!mHost) {
    mErr << error;
    if (!error.empty() && error.back() != '\n') mErr << "\n";
    mExitCode = 1;
    return false;
  }
  mBridge = std::make_unique<toolbox::host::HostEventBridge>(*mHost);
  // The system beep sounds on the host (a headless host records it).
  toolbox::sound::SetBeepHook([](SInt16) {
    if (toolbox::host::Host* host = toolbox::host::ActiveHost()) host->Beep();
  });
  mBeepHookInstalled = true;
  mExitCode = 0;
  return true;
}

void UProgramHost::Connect(LApplication& app) {
  if (!mBridge) return;
  mBridge->onMenuCommand = [&app](SInt32 command) {
    // A command chosen on the host goes where a menu command goes: to the target.
    LCommander* target = LCommander::GetTarget();
    if (!target) target = &app;
    target->ProcessCommand(command, nullptr);
    LCommander::SetUpdateCommandStatus(true);
  };
  mBridge->onMenuChoice = [this, &app](const std::vector<std::string>& path) {
    if (const MenuChoiceHook& hook = MenuChoice()) {
      hook(path);
      return;
    }
    // A choice by the texts shown goes through the menu bar as a click on the item would.
    LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
    if (!bar) {
      ReportFailedChoice(mHost.get(), mErr, mProgram, "no menu bar (chosen: " + JoinPath(path) + ")");
      return;
    }
    std::string error;
    const CommandT command = bar->FindCommandByTexts(path, &error);
    if (command == cmd_Nothing) {
      ReportFailedChoice(mHost.get(), mErr, mProgram,
                         toolbox::host::EscapeForMessage(toolbox::text::MacRomanToUTF8(error)));
      return;
    }
    LCommander* target = LCommander::GetTarget();
    if (!target) target = &app;
    target->ProcessCommand(command, nullptr);
    LCommander::SetUpdateCommandStatus(true);
  };
  // Files dropped from other programs carry an 'hfs ' record too, so that the panes that
  // take files by their FSSpec record take them.
  toolbox::drag::SetHostFileFlavorMaker(&HFSFlavorRecordOfPath);
  toolbox::drag::ConnectHostFileDrops(*mBridge);
  mBridge->onRefreshScreen = [] { toolbox::windows::PresentScreenNow(); };
  mBridge->onQuit = [&app] { app.DoQuit(); };
}

int UProgramHost::Run(LApplication& app) {
  Connect(app);
  SendOpenApplicationToSelf();
  app.Run();
  // What was sent and never handled (the open-application event of a run that failed to
  // start, a quit that came last) goes with the run.
  toolbox::appleevents::DiscardPendingAppleEvents();
  // A run shows its last screen on the host, except a scripted headless one: such a run is
  // seen only through the screenshots its script took, and the script is over.
  if (mOptions.scriptPath.empty()) toolbox::windows::PresentScreenNow();
  if (mOptions.headless && mOptions.scriptPath.empty()) {
    // Nothing of such a run is kept: say what happened and how to keep the screen.
    const int windows = VisibleWindowCount();
    mErr << mProgram << ": headless run without a script: started up (" << windows
         << (windows == 1 ? " window" : " windows")
         << " open), handled what the start-up posted and quit; nothing was saved.\n"
         << "Give --script FILE to drive it; a line 'screenshot NAME.png' saves the screen.\n";
  }
  // A script command that failed (already reported) fails the run.
  if (auto* headless = dynamic_cast<toolbox::host::HeadlessHost*>(mHost.get()))
    if (!headless->Error().empty()) return 1;
  return 0;
}

void UProgramHost::SetMenuChoiceHook(MenuChoiceHook hook) { MenuChoice() = std::move(hook); }

const UProgramHost::MenuChoiceHook& UProgramHost::GetMenuChoiceHook() { return MenuChoice(); }
