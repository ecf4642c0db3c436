/*
 * Builds the host from parsed options: the headless host with its script loaded and checked
 * against the screen size, or the SDL host titled with the program's name. When a host cannot be
 * made it returns null and, if the caller gave one, fills the error message; for SDL that message
 * tells which display variables are missing.
 */
#include "toolbox/host/HostFactory.h"

#include <cstdlib>

#include "toolbox/host/HeadlessHost.h"
#include "toolbox/host/HostScript.h"
#include "toolbox/host/SDLHost.h"

namespace toolbox::host {

std::string NoDisplayMessage(const std::string& program, const std::string& reason) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // The message says no display is set only when both variables are unset or empty; either one set
  // means the display exists but opening it failed.
  std::string why = (!display || !*display) && (!wayland || !*wayland)
                        ? "no display: neither DISPLAY nor WAYLAND_DISPLAY is set"
                        : "the display could not be opened";
  return program + ": " + why + " (" + reason + ").\n" +
         "Run it headless instead, its input from a script and its screen saved as PNG:\n"
         "  " + program + " --headless --script FILE\n"
         "or under a virtual display:\n"
         "  xvfb-run -a " + program + "\n";
}

std::unique_ptr<Host> CreateHost(const HostOptions& options, const std::string& program,
                                 std::string* error) {
  if (options.headless) {
    HostScript script;
    // Without a script path the host gets an empty script, which ends at once, so its first wait
    // delivers the quit record.
    if (!options.scriptPath.empty()) {
      HostScriptParse parse =
          LoadHostScript(options.scriptPath, options.screenWidth, options.screenHeight);
      if (!parse.ok()) {
        if (error) *error = program + ": " + parse.error;
        return nullptr;
      }
      script = std::move(parse.script);
    }
    auto host = std::make_unique<HeadlessHost>(options.screenWidth, options.screenHeight,
                                               std::move(script));
    // Nothing looks at a program's headless screen but its screenshots.
    host->SetLazyFrames(true);
    return host;
  }
  std::string reason;
  auto host = SDLHost::Open(options.screenWidth, options.screenHeight, &reason);
  if (!host) {
    if (error) *error = NoDisplayMessage(program, reason);
    return nullptr;
  }
  // The desktop's window list and title bar name the program.
  host->SetTitle(program);
  return host;
}

}  // namespace toolbox::host
