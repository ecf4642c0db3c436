#include "toolbox/host/HostEventBridge.h"

#include <algorithm>
#include <cmath>

#include "toolbox/appleevents/AppleEvents.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"

namespace toolbox::host {

HostEventBridge::HostEventBridge(Host& host) : host_(host) {
  SetActiveHost(&host);
  host.SetInputSink(this);
  if (host.IsHeadless())
    toolbox::events::UseVirtualClock(false);
  else
    toolbox::events::UseRealClock();
  toolbox::events::SetHostPump(&HostEventBridge::Pump, this);
  toolbox::events::SetTrackingPassHook(&HostEventBridge::TrackingPass, this);
  toolbox::events::SetBusyPassHooks(
      {&HostEventBridge::BusyFrameDue, &HostEventBridge::BusyPass, this});
}

HostEventBridge::~HostEventBridge() {
  toolbox::events::SetHostPump(nullptr, nullptr);
  toolbox::events::SetTrackingPassHook(nullptr, nullptr);
  toolbox::events::SetBusyPassHooks({});
  if (host_.InputSink() == this) host_.SetInputSink(nullptr);
}

void HostEventBridge::Pump(UInt32 maxWaitTicks, void* context) {
  auto* self = static_cast<HostEventBridge*>(context);
  if (!self->held_.empty()) {
    self->DeliverHeld();
    return;
  }
  self->host_.WaitForInput(self->IdleWaitTicks(maxWaitTicks));
}

void HostEventBridge::DeliverHeld() {
  std::vector<HostInputRecord> held;
  held.swap(held_);
  for (const HostInputRecord& r : held) HostInput(r);
}

bool HostEventBridge::BusyFrameDue(void* context) {
  auto* self = static_cast<HostEventBridge*>(context);
  if (!self->host_.WantsBusyFrame()) return false;
  if (self->host_.IsHeadless()) return true;
  // The real clock: a pass every kBusyFrameSeconds, enough for a bar to move smoothly
  // without the compositing of the screen taking much of the work's time.
  return self->busyPresentedAt_ < 0 ||
         toolbox::events::CurrentSeconds() - self->busyPresentedAt_ >= kBusyFrameSeconds;
}

void HostEventBridge::BusyPass(void* context) {
  auto* self = static_cast<HostEventBridge*>(context);
  if (self->inBusyPass_) return;
  if (!self->host_.IsHeadless()) {
    self->busyPresentedAt_ = toolbox::events::CurrentSeconds();
    if (self->onRefreshScreen) self->onRefreshScreen();
  }
  self->inBusyPass_ = true;
  self->host_.BusyPass();
  self->inBusyPass_ = false;
}

UInt32 HostEventBridge::IdleWaitTicks(UInt32 maxWaitTicks) const {
  // A headless run's idle wait with the button up and no event waiting: nothing can happen
  // before the next timer fires, so the virtual clock may go there at once (or to the end
  // of the script's wait) instead of in the loop's sleep-sized steps. Polls (0) and the
  // looks of a press in progress keep their tick a call.
  if (!host_.IsHeadless() || maxWaitTicks == 0 || buttonDown_ ||
      toolbox::events::QueuedEventCount() > 0)
    return maxWaitTicks;
  const double next = toolbox::events::SecondsUntilNextTimer();
  if (next < 0) return kUntilInput;
  const double ticks = std::ceil(next * 60.0 - 1e-9);
  return ticks >= double(kUntilInput) ? kUntilInput : std::max<UInt32>(1, UInt32(ticks));
}

void HostEventBridge::TrackingPass(void* context) {
  auto* self = static_cast<HostEventBridge*>(context);
  // The SDL window shows what the loop drew, once a frame (a headless screenshot composites
  // the screen itself); then the pass waits for input or the next frame, whichever is first.
  if (!self->host_.IsHeadless()) {
    const UInt32 tick = TickCount();
    if ((!self->presented_ || tick != self->presentedTick_) && self->onRefreshScreen) {
      self->presented_ = true;
      self->presentedTick_ = tick;
      self->onRefreshScreen();
    }
  }
  const UInt32 tick = TickCount();
  double until = double(UInt64(tick) + 1) / 60.0;
  // A loop that waits for the mouse sleeps until input comes (or its own tick), looking up
  // now and then all the same.
  const UInt32 deadline = toolbox::events::TakeTrackingPassDeadline();
  const double now = toolbox::events::CurrentSeconds();
  if (deadline == toolbox::events::kTrackUntilInput)
    until = now + kLongestTrackingWait;
  else if (deadline != 0 && SInt32(deadline - tick) > 1)
    until = std::min(now + kLongestTrackingWait, double(deadline) / 60.0);
  self->inTrackingPass_ = true;
  self->host_.WaitForInputOrFrame(std::max(0.0, until - now));
  self->inTrackingPass_ = false;
}

bool HostEventBridge::ButtonHeld() {
  // Read without pumping the host: the state the records delivered so far left.
  EventRecord ev;
  EventAvail(0, &ev);
  return (ev.modifiers & btnState) == 0;
}

void HostEventBridge::SetModifiers(UInt16 modifiers) {
  if (modifiers == modifiers_) return;
  modifiers_ = modifiers;
  toolbox::events::HostSetModifiers(modifiers);
}

void HostEventBridge::HostInput(const HostInputRecord& r) {
  using namespace toolbox::events;
  // Nothing acts on the program while long work is under way: it waits for the work's end.
  if (inBusyPass_ && (r.kind == HostInputKind::Quit || r.kind == HostInputKind::FileDropped ||
                      r.kind == HostInputKind::MenuCommand ||
                      r.kind == HostInputKind::MenuChoice)) {
    held_.push_back(r);
    return;
  }
  switch (r.kind) {
    case HostInputKind::MouseMoved:
      SetModifiers(r.modifiers);
      HostMouseMoved(r.where);
      HostSetPointerInside(!r.outside);
      break;
    case HostInputKind::MouseDown:
      buttonDown_ = true;
      // A right-button press carries Control only in its own record.
      SetModifiers(r.modifiers);
      HostMouseDown(r.where);
      break;
    case HostInputKind::MouseUp:
      buttonDown_ = false;
      SetModifiers(r.modifiers);
      HostMouseUp(r.where);
      break;
    case HostInputKind::KeyDown:
      SetModifiers(r.modifiers);
      HostKeyDown(r.keyCode, r.charCode, r.autoRepeat);
      break;
    case HostInputKind::KeyUp:
      SetModifiers(r.modifiers);
      HostKeyUp(r.keyCode, r.charCode);
      break;
    case HostInputKind::ModifiersChanged:
      SetModifiers(r.modifiers);
      break;
    case HostInputKind::FocusChanged: {
      EventRecord ev;
      ev.what = osEvt;
      ev.message = (suspendResumeMessage << 24) | (r.active ? resumeFlag : 0);
      ev.when = TickCount();
      ev.where = r.where;
      ev.modifiers = modifiers_;
      HostPostEvent(ev);
      break;
    }
    case HostInputKind::Quit:
      if (inTrackingPass_ || (ButtonHeld() && !IsWaitingForEvent())) {
        // A loop follows the mouse: it ends now, the quit comes once it has returned.
        HostQuitRequested();
        SendQuitToSelf();
      } else if (onQuit) {
        onQuit();
      } else {
        SendQuitToSelf();
      }
      break;
    case HostInputKind::FileDropped:
      if (onFileDropped) onFileDropped(r.path);
      break;
    case HostInputKind::MenuCommand:
      if (onMenuCommand) onMenuCommand(r.command);
      break;
    case HostInputKind::MenuChoice:
      if (onMenuChoice) onMenuChoice(r.menuPath);
      break;
  }
}

void HostEventBridge::AdvanceVirtualClock(UInt32 ticks) {
  toolbox::events::AdvanceClockTicks(ticks);
}

void HostEventBridge::RefreshScreen() {
  if (onRefreshScreen) onRefreshScreen();
}

OSErr SendQuitToSelf() {
  ProcessSerialNumber self{0, kCurrentProcess};
  AEAddressDesc address;
  OSErr err = AECreateDesc(typeProcessSerialNumber, &self, sizeof self, &address);
  if (err) return err;
  AppleEvent quit;
  err = AECreateAppleEvent(kCoreEventClass, kAEQuitApplication, &address,
                           kAutoGenerateReturnID, kAnyTransactionID, &quit);
  AEDisposeDesc(&address);
  if (err) return err;
  err = AESend(&quit, nullptr, kAENoReply, kAENormalPriority, kAEDefaultTimeout, nullptr,
               nullptr);
  AEDisposeDesc(&quit);
  return err;
}

}  // namespace toolbox::host
