#include "framework/StUnhiliteMenu.h"

#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/menus/Menus.h"

namespace {

EventLoopTimerRef gPendingTimer = nullptr;

void CancelPending() {
  if (gPendingTimer) RemoveEventLoopTimer(gPendingTimer);  // a timer already gone answers an error
  gPendingTimer = nullptr;
}

void UnhiliteNow(EventLoopTimerRef timer, void*) {
  HiliteMenu(0);
  if (timer == gPendingTimer) CancelPending();
}

}  // namespace

StUnhiliteMenu::StUnhiliteMenu() : mStartTicks(TickCount()) {
  // This selection lights its own title: an earlier one's wait ends here.
  CancelPending();
}

StUnhiliteMenu::~StUnhiliteMenu() {
  const UInt32 elapsed = TickCount() - mStartTicks;
  if (elapsed >= kMinimumTicks) {
    HiliteMenu(0);
    return;
  }
  const double seconds = double(kMinimumTicks - elapsed) / 60.0;
  if (InstallEventLoopTimer(GetMainEventLoop(), seconds, 0, &UnhiliteNow, nullptr,
                            &gPendingTimer) != noErr) {
    gPendingTimer = nullptr;
    HiliteMenu(0);
  }
}

bool StUnhiliteMenu::IsPending() { return gPendingTimer != nullptr; }
