// The program's session with its host: the command line, the resource file, the screen's
// size, the host (an SDL window when a display exists, else headless from a script), and
// the bridge that ties the host's input to the application's run loop.
//
//   int main(int argc, char* argv[]) {
//     UProgramHost session(argc, argv, "path/to/Program.rsrc");
//     if (!session.Start()) return session.ExitCode();  // usage, a bad option, no display …
//     MyApplication app;
//     return session.Run(app);
//   }
//
// Run sends the open-application event to the program itself (as the desktop does when it
// launches a program), so the application's StartUp runs first in its loop. A headless run
// ends when its script ends or says quit; a headless run without a script therefore starts
// up, handles what the start-up posted, and quits.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "toolbox/base/MacTypes.h"
#include "toolbox/host/Host.h"
#include "toolbox/host/HostOptions.h"

class LApplication;
namespace toolbox::host {
class HostEventBridge;
}

class UProgramHost {
 public:
  // `defaultResources`: the resource file read when the command line names none (empty:
  // no resource file unless --resources names one). Messages go to `out` and `err`.
  UProgramHost(int argc, const char* const argv[], std::string defaultResources,
               std::ostream& out, std::ostream& err);
  UProgramHost(int argc, const char* const argv[], std::string defaultResources);
  ~UProgramHost();
  UProgramHost(const UProgramHost&) = delete;
  UProgramHost& operator=(const UProgramHost&) = delete;

  // Parses the command line, opens the resource file, sizes the screen and makes the host.
  // False when the program must stop now, the reason printed: ExitCode is 0 after --help,
  // 2 for a bad command line, 1 when the resource file, the script or the display cannot
  // be used.
  bool Start();
  int ExitCode() const { return mExitCode; }

  // Connects the host to `app` and runs its loop; answers the exit code: 0, or 1 when a
  // command of a headless script failed (a screenshot not written, a menu item not there).
  int Run(LApplication& app);

  const toolbox::host::HostOptions& Options() const { return mOptions; }
  toolbox::host::Host* GetHost() const { return mHost.get(); }
  toolbox::host::HostEventBridge* GetBridge() const { return mBridge.get(); }
  SInt16 ResourceFile() const { return mResFile; }

  // A menu item chosen on the host by its texts (a headless script's `menu` line). The menu
  // bar installs its handler here; without one the choice is reported as not available.
  using MenuChoiceHook = std::function<void(const std::vector<std::string>& macRomanPath)>;
  static void SetMenuChoiceHook(MenuChoiceHook hook);
  static const MenuChoiceHook& GetMenuChoiceHook();

 private:
  void Connect(LApplication& app);

  std::vector<std::string> mArgs;
  std::string mProgram;
  std::string mDefaultResources;
  std::ostream& mOut;
  std::ostream& mErr;
  toolbox::host::HostOptions mOptions;
  std::unique_ptr<toolbox::host::Host> mHost;
  std::unique_ptr<toolbox::host::HostEventBridge> mBridge;
  SInt16 mResFile = -1;
  int mExitCode = 0;
  bool mBeepHookInstalled = false;
};
