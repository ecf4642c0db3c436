// A sink that keeps what a host delivers, each record stamped with the virtual clock.
#pragma once

#include <string>
#include <vector>

#include "toolbox/host/HostInput.h"

namespace toolbox::host::testing {

struct RecordingSink : HostInputSink {
  UInt32 clock = 0;
  int refreshes = 0;
  bool quit = false;
  std::vector<HostInputRecord> records;
  std::vector<std::string> log;  // "TICK description"

  void HostInput(const HostInputRecord& r) override {
    records.push_back(r);
    log.push_back(std::to_string(clock) + " " + Describe(r));
    if (r.kind == HostInputKind::Quit) quit = true;
  }
  void AdvanceVirtualClock(UInt32 ticks) override { clock += ticks; }
  void RefreshScreen() override { ++refreshes; }
};

}  // namespace toolbox::host::testing
