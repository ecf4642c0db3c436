// Makes the host the command line asks for: the headless host with its script, or the
// SDL host. Without a display the SDL host cannot open, and the message says how to run
// headless instead.
#pragma once

#include <memory>
#include <string>

#include "toolbox/host/Host.h"
#include "toolbox/host/HostOptions.h"

namespace toolbox::host {

// Nothing when the host cannot be made; `error` then holds the message to show (a bad
// script line with its number, or no display).
std::unique_ptr<Host> CreateHost(const HostOptions& options, const std::string& program,
                                 std::string* error);

// The message shown when no display can be opened; `reason` is SDL's.
std::string NoDisplayMessage(const std::string& program, const std::string& reason);

}  // namespace toolbox::host
