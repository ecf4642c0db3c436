// The program: prepares the framework and the services, makes the application object, runs
// its event loop through the host session and shuts down.
//
// Exit status: 0 after a normal quit; 1 when the resource file or the display cannot be
// used, or when the run loop could not be prepared ("App Initialization failed.", then the
// error that stopped it, naming the resource at fault); 2 for a
// bad command line.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "application/CZidarereriRizeApp.h"
#include "application/StartUpServices.h"
#include "framework/LGrowZone.h"
#include "framework/UDebugging.h"
#include "framework/UDebuggingAlerts.h"
#include "framework/UProgramHost.h"

namespace {

constexpr std::size_t kLowMemoryReserve = 20000;

// The resource file the build made, or the one beside the program when the program was
// moved with it.
std::string DefaultResourceFile(const char* argv0) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path built = Z_RESOURCE_FILE;
  if (fs::is_regular_file(built, ec)) return built.string();
  const fs::path program = fs::weakly_canonical(argv0, ec);
  if (!ec && built.has_filename()) {
    const fs::path beside = program.parent_path() / built.filename();
    if (fs::is_regular_file(beside, ec)) return beside.string();
  }
  return built.string();  // missing: the session reports it
}

}  // namespace

int main(int argc, char* argv[]) {
  // Every thrown error and every failed assertion shows the framework's alert first.
  UDebugging::gDebugThrow = UDebugging::debugAction_Alert;
  UDebugging::gDebugSignal = UDebugging::debugAction_Alert;

  UProgramHost session(argc, argv, DefaultResourceFile(argc > 0 ? argv[0] : "zidarereri"));
  if (!session.Start()) return session.ExitCode();
  // With the resource file open and a host to show them, alert windows take over the
  // reports from standard error.
  UDebugging::InstallAlertHandlers();

  application::InitializeServices();
  LGrowZone growZone(kLowMemoryReserve);

  int status = 0;
  {
    CZidarereriRizeApp app;
    status = session.Run(app);
    if (!app.RunLoopStarted()) {
      const std::string& why = app.GetInitializationFailure();
      std::fprintf(stderr, "zidarereri: the program could not start (App Initialization failed.)%s%s\n",
                   why.empty() ? "" : ": ", why.c_str());
      status = 1;
    }
  }
  application::TerminateTextEngine();
  return status;
}
