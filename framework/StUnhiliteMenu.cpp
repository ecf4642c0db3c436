#include "framework/StUnhiliteMenu.h"

#include <cstdint>

#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/menus/Menus.h"

namespace {

// Each selection has a number; a timer puts the title out only for the selection that set it,
// so a newer selection's title is left alone. No timer is kept by address: each removes
// itself when it fires.
std::uintptr_t gSelection = 0;
bool gPending = false;

void UnhiliteLater(EventLoopTimerRef timer, void* selection) {
  RemoveEventLoopTimer(timer);
  if (reinterpret_cast<std::uintptr_t>(selection) != gSelection || !gPending) return;
  gPending = false;
  HiliteMenu(0);
}

}  // namespace

StUnhiliteMenu::StUnhiliteMenu() : mStartTicks(TickCount()) {
  // This selection lights its own title: an earlier one's wait ends here.
  ++gSelection;
  gPending = false;
}

StUnhiliteMenu::~StUnhiliteMenu() {
  const UInt32 elapsed = TickCount() - mStartTicks;
  if (elapsed >= kMinimumTicks) {
    HiliteMenu(0);
    return;
  }
  const double seconds = double(kMinimumTicks - elapsed) / 60.0;
  EventLoopTimerRef timer = nullptr;
  if (InstallEventLoopTimer(GetMainEventLoop(), seconds, 0, &UnhiliteLater,
                            reinterpret_cast<void*>(gSelection), &timer) != noErr) {
    HiliteMenu(0);
    return;
  }
  gPending = true;
}

bool StUnhiliteMenu::IsPending() { return gPending; }
