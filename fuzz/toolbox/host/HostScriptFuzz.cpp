// Headless input scripts: any text is parsed; a script that parses is expanded and played
// through a headless host into the Event Manager, whose events are taken until the script
// has ended. Every record of an accepted script lies on the screen.
//
// Screenshots are left out of what is played (the fuzzer writes no files), and waits are cut
// to a minute: the headless clock still advances a long wait in small slices.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "toolbox/events/Events.h"
#include "toolbox/host/HeadlessHost.h"
#include "toolbox/host/HostEventBridge.h"
#include "toolbox/host/HostScript.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kLongestWait = 3600;

using namespace toolbox::host;

void CheckOnScreen(const HostScript& script) {
  for (const HostScriptStep& step : ExpandHostScript(script, Point{kHeight / 2, kWidth / 2})) {
    if (step.kind != HostScriptStep::Kind::Record) continue;
    const Point p = step.record.where;
    if (p.h < 0 || p.v < 0 || p.h >= kWidth || p.v >= kHeight) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 8192) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  HostScriptParse parsed = ParseHostScript(text, "fuzz", kWidth, kHeight);
  if (!parsed.ok()) {
    if (parsed.error.empty()) std::abort();  // a refused script says why
    return 0;
  }
  CheckOnScreen(parsed.script);

  HostScript played;
  for (ScriptCommand c : parsed.script.commands) {
    if (c.kind == ScriptCommandKind::Screenshot) continue;
    if (c.kind == ScriptCommandKind::Wait && !c.numbers.empty() && c.numbers[0] > kLongestWait)
      c.numbers[0] = kLongestWait;
    played.commands.push_back(std::move(c));
  }
  toolbox::events::ResetEventState();
  toolbox::events::UseVirtualClock(true);
  {
    HeadlessHost host(kWidth, kHeight, played);
    HostEventBridge bridge(host);
    bool quit = false;
    bridge.onQuit = [&] { quit = true; };
    bridge.onMenuCommand = [](SInt32) {};
    bridge.onMenuChoice = [](const std::vector<std::string>&) {};
    // Each pass takes at least a tick, and the script's ticks are bounded, so this ends.
    while (!quit) {
      EventRecord event;
      WaitNextEvent(everyEvent, &event, 1, nullptr);
    }
  }
  toolbox::events::SetHostPump(nullptr, nullptr);
  toolbox::events::ResetEventState();
  return 0;
}
