/*
 * Keeps the classic Event Manager's state in two function-local singletons: a clock that reads
 * either a monotonic source or a virtual nanosecond count, and the input state with its bounded
 * queue, mouse, key map and host hooks. Host* calls write that state and queue records stamped by
 * MakeEvent. GetNextEvent, EventAvail and WaitNextEvent read the queue through TakeEvent, after
 * most of them let the host pump deliver input. WaitNextEvent also runs the idle hook, caps its
 * wait at the next deadline, and then advances the virtual clock, sleeps, or leaves the waiting to
 * the pump. StillDown and WaitMouseUp follow a press through TrackingPass and the quit flag.
 */
#include "toolbox/events/Events.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <thread>

#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRegions.h"

namespace toolbox::events {
namespace {

// ---- Clock ---------------------------------------------------------------------------------
using Clock = std::chrono::steady_clock;

// NowNanos reads virtualNanos while isVirtual is set and otherwise the time since start; start is
// taken at the first call of TheClock.
struct ClockState {
  bool isVirtual = false;
  bool sleepAdvances = true;
  SInt64 virtualNanos = 0;
  Clock::time_point start = Clock::now();
};

ClockState& TheClock() {
  static ClockState clock;
  return clock;
}

SInt64 NowNanos() {
  ClockState& c = TheClock();
  if (c.isVirtual) return c.virtualNanos;
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - c.start).count();
}

// Whole ticks only: 16,666,666 ns gives tick 0 and 16,666,667 ns gives tick 1; 1.5 s gives
// 90,000,000,000 / 1e9 = 90 ticks.
UInt32 NanosToTicks(SInt64 nanos) {
  return static_cast<UInt32>(static_cast<UInt64>(nanos) * 60u / 1000000000u);
}

// ---- Input state ---------------------------------------------------------------------------
struct InputState {
  std::deque<EventRecord> queue;
  Point mouse;
  bool buttonDown = false;
  EventModifiers modifiers = 0;
  // 128 key bits; codes of 128 or more are never recorded.
  UInt8 keys[16] = {};
  HostPump pump = nullptr;
  void* pumpContext = nullptr;
  GlobalToLocalHook toLocal = nullptr;
  IdleHook idle = nullptr;
  NextDeadlineHook deadline = nullptr;
  TrackingPassHook trackingPass = nullptr;
  UInt32 trackingDeadline = 0;  // of the coming tracking pass; 0: the next frame
  void* trackingContext = nullptr;
  BusyPassHooks busy;
  int waitingForEvent = 0;  // depth of WaitNextEvent calls pumping the host
  bool quitRequested = false;
  bool pointerInside = true;
};

InputState& Input() {
  static InputState input;
  return input;
}

// Marks the pump as called from an event loop for as long as it lives.
class EventLoopWait {
 public:
  EventLoopWait() { ++Input().waitingForEvent; }
  ~EventLoopWait() { --Input().waitingForEvent; }
  EventLoopWait(const EventLoopWait&) = delete;
  EventLoopWait& operator=(const EventLoopWait&) = delete;
};

constexpr std::size_t kQueueLimit = 4096;  // a runaway host cannot grow the queue forever

// Only the five key bits of the host's modifiers pass; btnState is set while the button is up, so
// it is added when buttonDown is false.
EventModifiers CurrentModifiers() {
  InputState& in = Input();
  EventModifiers m = in.modifiers & (cmdKey | shiftKey | alphaLock | optionKey | controlKey);
  if (!in.buttonDown) m |= btnState;
  return m;
}

// When the queue is full the oldest event is dropped, so the newest input is kept.
void Enqueue(EventRecord ev) {
  InputState& in = Input();
  if (in.queue.size() >= kQueueLimit) in.queue.pop_front();
  in.queue.push_back(ev);
}

EventRecord MakeEvent(EventKind what, unsigned long message) {
  EventRecord ev;
  ev.what = what;
  ev.message = message;
  ev.when = TickCount();
  ev.where = Input().mouse;
  ev.modifiers = CurrentModifiers();
  return ev;
}

// Example: Escape, code 0x35 (53), is byte 6, bit 5 (mask 0x20).
void SetKeyBit(UInt16 keyCode, bool down) {
  if (keyCode >= 128) return;
  UInt8& byte = Input().keys[keyCode / 8];
  const UInt8 bit = static_cast<UInt8>(1u << (keyCode % 8));
  byte = down ? (byte | bit) : (byte & ~bit);
}

void Pump(UInt32 maxWaitTicks) {
  InputState& in = Input();
  if (in.pump) in.pump(maxWaitTicks, in.pumpContext);
}

// Kind 23 cannot be a bit of a 16-bit mask, so it is tested against highLevelEventMask; every
// other kind of 16 or more matches no mask. mouseUp (2) matches through bit 0x0004.
bool Matches(const EventRecord& ev, EventMask mask) {
  if (ev.what == kHighLevelEvent) return (mask & highLevelEventMask) != 0;
  if (ev.what >= 16) return false;
  return (mask & (1u << ev.what)) != 0;
}

// Takes (or, with `remove` false, copies) the first queued event the mask admits. Activate
// events come before all others, as the Event Manager has always given them: a window that
// is shown or brought forward is activated before its first update draws it.
bool TakeEvent(EventMask mask, EventRecord* event, bool remove) {
  InputState& in = Input();
  auto chosen = in.queue.end();
  // The activate search runs only when the mask admits activates; otherwise the first matching
  // event in queue order wins.
  if (mask & activMask) {
    chosen = std::find_if(in.queue.begin(), in.queue.end(),
                          [](const EventRecord& ev) { return ev.what == activateEvt; });
  }
  if (chosen == in.queue.end()) {
    chosen = std::find_if(in.queue.begin(), in.queue.end(),
                          [mask](const EventRecord& ev) { return Matches(ev, mask); });
  }
  if (chosen == in.queue.end()) return false;
  if (event) *event = *chosen;
  if (remove) in.queue.erase(chosen);
  return true;
}

// The null event still carries the current tick, mouse and modifiers.
void FillNullEvent(EventRecord* event) {
  if (!event) return;
  *event = MakeEvent(nullEvent, 0);
}

}  // namespace

// Seeds the virtual count from the real reading so the tick count does not jump; when already
// virtual, the time is kept and only sleepAdvances changes.
void UseVirtualClock(bool sleepAdvances) {
  ClockState& c = TheClock();
  if (!c.isVirtual) c.virtualNanos = NowNanos();
  c.isVirtual = true;
  c.sleepAdvances = sleepAdvances;
}

void UseRealClock() {
  ClockState& c = TheClock();
  if (!c.isVirtual) return;
  // Go on from the virtual time so that the tick count never runs backwards.
  c.start = Clock::now() - std::chrono::nanoseconds(c.virtualNanos);
  c.isVirtual = false;
}

bool IsVirtualClock() { return TheClock().isVirtual; }

// Example: at 20,000,000 ns (tick 1), advancing 2 targets tick 3, and (3e9 + 59) / 60 = 50,000,000
// ns. Adding 59 rounds up, so tick 1 lands at 16,666,667 ns, which NanosToTicks reads as 1.
void AdvanceClockTicks(UInt32 ticks) {
  ClockState& c = TheClock();
  if (!c.isVirtual) return;
  // To the start of the tick `ticks` after the current one, so that TickCount moves by
  // exactly `ticks`.
  const UInt64 target = static_cast<UInt64>(c.virtualNanos) * 60u / 1000000000u + ticks;
  const SInt64 ns = static_cast<SInt64>((target * 1000000000u + 59u) / 60u);
  // The count only moves forward.
  if (ns > c.virtualNanos) c.virtualNanos = ns;
}

void AdvanceClockSeconds(double seconds) {
  ClockState& c = TheClock();
  // Zero, negative and NaN seconds are ignored; the rest round to the nearest nanosecond.
  if (!c.isVirtual || !(seconds > 0)) return;
  c.virtualNanos += static_cast<SInt64>(std::llround(seconds * 1e9));
}

void SetVirtualSleepAdvances(bool on) { TheClock().sleepAdvances = on; }

double CurrentSeconds() { return static_cast<double>(NowNanos()) / 1e9; }

// Queues nothing: a mouse-moved event comes only from WaitNextEvent's region test.
void HostMouseMoved(Point global) {
  InputState& in = Input();
  in.mouse = global;
}

void HostMouseDown(Point global) {
  InputState& in = Input();
  in.mouse = global;
  in.buttonDown = true;
  in.quitRequested = false;  // a new press after a quit that did not happen
  Enqueue(MakeEvent(mouseDown, 0));
}

void HostMouseUp(Point global) {
  InputState& in = Input();
  in.mouse = global;
  in.buttonDown = false;
  Enqueue(MakeEvent(mouseUp, 0));
}

// The key code fills bits 8 to 15 and the character bits 0 to 7: code 0x35 with 0x1B gives 0x351B.
// The key map changes before the event is queued.
void HostKeyDown(UInt16 keyCode, UInt8 charCode, bool autoRepeat) {
  SetKeyBit(keyCode, true);
  const unsigned long message = (static_cast<unsigned long>(keyCode & 0xFF) << 8) | charCode;
  Enqueue(MakeEvent(autoRepeat ? autoKey : keyDown, message));
}

void HostKeyUp(UInt16 keyCode, UInt8 charCode) {
  SetKeyBit(keyCode, false);
  const unsigned long message = (static_cast<unsigned long>(keyCode & 0xFF) << 8) | charCode;
  Enqueue(MakeEvent(keyUp, message));
}

// Replaces the whole set; the right-hand keys keep whatever bits they had.
void HostSetModifiers(EventModifiers modifiers) {
  InputState& in = Input();
  in.modifiers = modifiers;
  // The modifier keys show in the key map as the left-hand keys.
  SetKeyBit(kVK_Command, (modifiers & cmdKey) != 0);
  SetKeyBit(kVK_Shift, (modifiers & shiftKey) != 0);
  SetKeyBit(kVK_CapsLock, (modifiers & alphaLock) != 0);
  SetKeyBit(kVK_Option, (modifiers & optionKey) != 0);
  SetKeyBit(kVK_Control, (modifiers & controlKey) != 0);
}

void HostPostEvent(const EventRecord& event) { Enqueue(event); }

void SetHostPump(HostPump pump, void* context) {
  Input().pump = pump;
  Input().pumpContext = context;
}

void SetTrackingPassHook(TrackingPassHook hook, void* context) {
  Input().trackingPass = hook;
  Input().trackingContext = context;
}

// Without a hook nothing would consume the deadline, so it is cleared and the pump polled with no
// wait.
void TrackingPass() {
  InputState& in = Input();
  if (in.trackingPass) {
    in.trackingPass(in.trackingContext);
  } else {
    in.trackingDeadline = 0;
    Pump(0);
  }
}

void SetBusyPassHooks(const BusyPassHooks& hooks) { Input().busy = hooks; }

bool BusyFrameDue() {
  const BusyPassHooks& busy = Input().busy;
  return busy.frameDue && busy.frameDue(busy.context);
}

void BusyPass() {
  const BusyPassHooks& busy = Input().busy;
  if (busy.pass) busy.pass(busy.context);
}

void SetTrackingPassDeadline(UInt32 tick) { Input().trackingDeadline = tick; }

UInt32 TakeTrackingPassDeadline() {
  const UInt32 tick = Input().trackingDeadline;
  Input().trackingDeadline = 0;
  return tick;
}

bool IsWaitingForEvent() { return Input().waitingForEvent > 0; }

// Clearing buttonDown makes Button and StillDown answer false at once; HostMouseDown clears the
// flag.
void HostQuitRequested() {
  InputState& in = Input();
  in.quitRequested = true;
  in.buttonDown = false;
}

bool IsQuitRequested() { return Input().quitRequested; }

void HostSetPointerInside(bool inside) { Input().pointerInside = inside; }
bool IsPointerInside() { return Input().pointerInside; }

void SetGlobalToLocalHook(GlobalToLocalHook hook) { Input().toLocal = hook; }
void SetWaitIdleHook(IdleHook hook) { Input().idle = hook; }
void SetNextDeadlineHook(NextDeadlineHook hook) { Input().deadline = hook; }

// Hooks, pump and clock are left as they are.
void ResetEventState() {
  InputState& in = Input();
  in.queue.clear();
  in.mouse = Point{};
  in.buttonDown = false;
  in.modifiers = 0;
  in.quitRequested = false;
  in.pointerInside = true;
  std::memset(in.keys, 0, sizeof in.keys);
}

int QueuedEventCount() { return static_cast<int>(Input().queue.size()); }

}  // namespace toolbox::events

using namespace toolbox::events;

UInt32 TickCount() { return NanosToTicks(NowNanos()); }

// Pumps with no wait before looking; a miss fills a null event and answers false.
Boolean GetNextEvent(EventMask mask, EventRecord* event) {
  Pump(0);
  if (TakeEvent(mask, event, true)) return true;
  FillNullEvent(event);
  return false;
}

// Neither pumps nor removes the event.
Boolean EventAvail(EventMask mask, EventRecord* event) {
  if (TakeEvent(mask, event, false)) return true;
  FillNullEvent(event);
  return false;
}

Boolean WaitNextEvent(EventMask mask, EventRecord* event, UInt32 sleepTicks,
                      RgnHandle mouseRgn) {
  InputState& in = Input();
  ClockState& clock = TheClock();
  // The depth stays raised for the whole call, so IsWaitingForEvent answers true inside every pump
  // call made from here.
  EventLoopWait wait;
  Pump(0);
  if (in.idle) in.idle();
  if (TakeEvent(mask, event, true)) return true;

  // Nothing waiting: wait up to the sleep time, but not past the next timer.
  double waitSeconds = static_cast<double>(sleepTicks) / 60.0;
  if (in.deadline) {
    const double next = in.deadline();
    if (next >= 0 && next < waitSeconds) waitSeconds = next;
  }
  // The host may block for input that long, or (a script) post the next step.
  const UInt32 waitTicks = static_cast<UInt32>(std::ceil(waitSeconds * 60.0 - 1e-9));
  if (in.pump) in.pump(waitTicks, in.pumpContext);
  if (TakeEvent(mask, event, true)) return true;
  // The virtual clock never sleeps; the real one sleeps only without a pump, which otherwise does
  // the blocking itself.
  if (clock.isVirtual) {
    if (clock.sleepAdvances && waitSeconds > 0) AdvanceClockSeconds(waitSeconds);
  } else if (waitSeconds > 0 && !in.pump) {
    std::this_thread::sleep_for(std::chrono::duration<double>(waitSeconds));
  }
  // A second idle call fires timers that came due during the wait before the last look.
  if (in.idle) in.idle();
  if (TakeEvent(mask, event, true)) return true;
  FillNullEvent(event);
  // The mouse outside the caller's region (global coordinates) is a mouse-moved event.
  if (mouseRgn && (mask & osMask) && !PtInRgn(in.mouse, mouseRgn)) {
    event->what = osEvt;
    event->message = mouseMovedMessage << 24;
    return true;
  }
  return false;
}

OSErr PostEvent(EventKind what, unsigned long message) {
  // Null events and kinds of 16 or more are refused; HostPostEvent can queue those.
  if (what == nullEvent || what >= 16) return -1;  // evtNotEnb
  Enqueue(MakeEvent(what, message));
  return noErr;
}

// Walks from the front and stops at the first event matching stopMask, even one that also matches
// whichMask; everything behind it stays.
void FlushEvents(EventMask whichMask, EventMask stopMask) {
  InputState& in = Input();
  for (auto it = in.queue.begin(); it != in.queue.end();) {
    if (Matches(*it, stopMask)) break;
    if (Matches(*it, whichMask)) {
      it = in.queue.erase(it);
    } else {
      ++it;
    }
  }
}

Boolean Button() {
  Pump(0);
  return Input().buttonDown;
}

Boolean StillDown() {
  InputState& in = Input();
  // A mouse-up already waiting in the queue ends the press even if the host pressed again.
  EventRecord ev;
  if (TakeEvent(mUpMask, &ev, false) || in.quitRequested) return false;
  // Each call is one pass of the caller's loop: show what it drew, wait for input or frame.
  TrackingPass();
  // Looks again because the pass may have queued the release; the mouse-up stays queued for the
  // caller.
  if (TakeEvent(mUpMask, &ev, false)) return false;
  return in.buttonDown;
}

// On release the queued mouse-up is removed, so an event loop does not see it again.
Boolean WaitMouseUp() {
  const Boolean down = StillDown();
  if (!down) TakeEvent(mUpMask, nullptr, true);
  return down;
}

void GetGlobalMouse(Point* globalMouse) {
  Pump(0);
  if (globalMouse) *globalMouse = Input().mouse;
}

// The hook, when set, replaces QuickDraw's conversion on the current port.
void GetMouse(Point* mouseLoc) {
  Pump(0);
  if (!mouseLoc) return;
  InputState& in = Input();
  if (in.toLocal) {
    *mouseLoc = in.toLocal(in.mouse);
  } else {
    *mouseLoc = in.mouse;
    GlobalToLocal(mouseLoc);
  }
}

void GetKeys(KeyMap keys) {
  Pump(0);
  std::memcpy(keys, Input().keys, sizeof(KeyMap));
}

// btnState is removed, leaving only the key bits.
UInt32 GetCurrentKeyModifiers() { return CurrentModifiers() & ~btnState; }

// Escape counts by key code with any modifiers; period counts only with Command. Returning right
// after the erase keeps the stale iterator from being used.
Boolean CheckEventQueueForUserCancel() {
  Pump(0);
  InputState& in = Input();
  for (auto it = in.queue.begin(); it != in.queue.end(); ++it) {
    if (it->what != keyDown && it->what != autoKey) continue;
    const unsigned long charCode = it->message & charCodeMask;
    const unsigned long keyCode = (it->message & keyCodeMask) >> 8;
    if (keyCode == kVK_Escape || (charCode == '.' && (it->modifiers & cmdKey))) {
      in.queue.erase(it);
      return true;
    }
  }
  return false;
}

// 30 ticks, half a second.
UInt32 GetDblTime() { return 30; }
UInt32 GetCaretTime() { return 32; }
