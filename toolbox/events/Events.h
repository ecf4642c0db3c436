// The classic Event Manager: tick count, the event queue, mouse and keyboard state, and the
// entry points through which a host (SDL window, headless script, test) feeds its input.
// Everything runs on the one thread of the program; nothing here is thread-safe on purpose.
#pragma once

#include <cstdint>

#include "toolbox/base/MacTypes.h"

struct MacRegion;
using RgnHandle = MacRegion**;

using EventKind = UInt16;
using EventMask = UInt16;
using EventModifiers = UInt16;

// One event. `message` is pointer-sized: update and activate events carry a window.
struct EventRecord {
  EventKind what = 0;
  unsigned long message = 0;
  UInt32 when = 0;
  Point where;  // global coordinates
  EventModifiers modifiers = 0;
};

// Event kinds.
inline constexpr EventKind nullEvent = 0;
inline constexpr EventKind mouseDown = 1;
inline constexpr EventKind mouseUp = 2;
inline constexpr EventKind keyDown = 3;
inline constexpr EventKind keyUp = 4;
inline constexpr EventKind autoKey = 5;
inline constexpr EventKind updateEvt = 6;
inline constexpr EventKind diskEvt = 7;
inline constexpr EventKind activateEvt = 8;
inline constexpr EventKind osEvt = 15;
inline constexpr EventKind kHighLevelEvent = 23;

// Event masks: bit n stands for event kind n.
inline constexpr EventMask mDownMask = 1 << mouseDown;
inline constexpr EventMask mUpMask = 1 << mouseUp;
inline constexpr EventMask keyDownMask = 1 << keyDown;
inline constexpr EventMask keyUpMask = 1 << keyUp;
inline constexpr EventMask autoKeyMask = 1 << autoKey;
inline constexpr EventMask updateMask = 1 << updateEvt;
inline constexpr EventMask diskMask = 1 << diskEvt;
inline constexpr EventMask activMask = 1 << activateEvt;
inline constexpr EventMask highLevelEventMask = 0x0400;
inline constexpr EventMask osMask = static_cast<EventMask>(1u << osEvt);
inline constexpr EventMask everyEvent = 0xFFFF;

// Fields of the message of key events.
inline constexpr unsigned long charCodeMask = 0x000000FF;
inline constexpr unsigned long keyCodeMask = 0x0000FF00;

// Operating-system events: the high byte of the message says which.
inline constexpr unsigned long osEvtMessageMask = 0xFF000000;
inline constexpr unsigned long suspendResumeMessage = 0x01;
inline constexpr unsigned long mouseMovedMessage = 0xFA;
inline constexpr unsigned long resumeFlag = 1;  // bit 0 of a suspend/resume message: resume

// Modifier bits.
inline constexpr EventModifiers activeFlag = 0x0001;  // activate (not deactivate)
inline constexpr EventModifiers btnState = 0x0080;    // set while the button is UP
inline constexpr EventModifiers cmdKey = 0x0100;
inline constexpr EventModifiers shiftKey = 0x0200;
inline constexpr EventModifiers alphaLock = 0x0400;
inline constexpr EventModifiers optionKey = 0x0800;
inline constexpr EventModifiers controlKey = 0x1000;

// Virtual key codes of the keys the program tests.
inline constexpr UInt16 kVK_Return = 0x24;
inline constexpr UInt16 kVK_Tab = 0x30;
inline constexpr UInt16 kVK_Space = 0x31;
inline constexpr UInt16 kVK_Delete = 0x33;
inline constexpr UInt16 kVK_Escape = 0x35;
inline constexpr UInt16 kVK_Command = 0x37;
inline constexpr UInt16 kVK_Shift = 0x38;
inline constexpr UInt16 kVK_CapsLock = 0x39;
inline constexpr UInt16 kVK_Option = 0x3A;
inline constexpr UInt16 kVK_Control = 0x3B;
inline constexpr UInt16 kVK_RightShift = 0x3C;
inline constexpr UInt16 kVK_RightOption = 0x3D;
inline constexpr UInt16 kVK_RightControl = 0x3E;
inline constexpr UInt16 kVK_Function = 0x3F;
inline constexpr UInt16 kVK_LeftArrow = 0x7B;
inline constexpr UInt16 kVK_RightArrow = 0x7C;
inline constexpr UInt16 kVK_DownArrow = 0x7D;
inline constexpr UInt16 kVK_UpArrow = 0x7E;

// The key map: key code k is bit (k % 8) of byte (k / 8).
using KeyMap = UInt8[16];

// Time in ticks (1/60 second) since the clock started.
UInt32 TickCount();

// The queue.
Boolean WaitNextEvent(EventMask mask, EventRecord* event, UInt32 sleepTicks, RgnHandle mouseRgn);
Boolean GetNextEvent(EventMask mask, EventRecord* event);
Boolean EventAvail(EventMask mask, EventRecord* event);
OSErr PostEvent(EventKind what, unsigned long message);
void FlushEvents(EventMask whichMask, EventMask stopMask);

// Mouse and keys. GetMouse answers in the local coordinates of the current port.
// WaitNextEvent answers a mouse-moved operating-system event when it has nothing else and
// the mouse is outside `mouseRgn` (global coordinates; null: no such events).
Boolean Button();
Boolean StillDown();
Boolean WaitMouseUp();
void GetMouse(Point* mouseLoc);
void GetGlobalMouse(Point* globalMouse);
void GetKeys(KeyMap keys);
UInt32 GetCurrentKeyModifiers();  // the modifier bits above
UInt32 GetDblTime();              // ticks between the clicks of a double click
UInt32 GetCaretTime();

// Lets the host deliver its input, then looks in the queue for a key press of
// Command-period or Escape; when there is one, removes it and answers true. Other events
// stay queued. Long operations (a running script) call it to let the user stop them.
Boolean CheckEventQueueForUserCancel();

namespace toolbox::events {

// ---- Clock -------------------------------------------------------------------------------
// The real clock counts from a monotonic source. The virtual clock stands still until the
// program (test, script) advances it; when `sleepAdvances` is on, a WaitNextEvent that finds
// nothing to return advances the virtual clock by its sleep time instead of sleeping.
void UseVirtualClock(bool sleepAdvances = true);
void UseRealClock();
bool IsVirtualClock();
void AdvanceClockTicks(UInt32 ticks);          // virtual clock only; fires no timers itself
void AdvanceClockSeconds(double seconds);      // virtual clock only
void SetVirtualSleepAdvances(bool on);
double CurrentSeconds();                       // the clock in seconds (event-loop time)

// ---- Host input --------------------------------------------------------------------------
// A host turns its own input into these calls. Positions are global (screen) coordinates.
void HostMouseMoved(Point global);
void HostMouseDown(Point global);
void HostMouseUp(Point global);
void HostKeyDown(UInt16 keyCode, UInt8 charCode, bool autoRepeat = false);
void HostKeyUp(UInt16 keyCode, UInt8 charCode);
void HostSetModifiers(EventModifiers modifiers);  // cmdKey | shiftKey | ... of the keys held
void HostPostEvent(const EventRecord& event);     // any event, queued as it stands

// The host's pump, called whenever the toolbox waits for input (WaitNextEvent, StillDown,
// Button, WaitMouseUp): it may move the mouse, post events or advance the virtual clock.
// `maxWaitTicks` is how long the caller is ready to wait; a real-clock host may block that
// long for input. Without a pump a real-clock wait sleeps.
using HostPump = void (*)(UInt32 maxWaitTicks, void* context);
void SetHostPump(HostPump pump, void* context);

// One pass of a loop that follows a held button (StillDown, WaitMouseUp and the toolbox's
// own tracking loops call it): the host shows what the pass drew, at most once per frame of
// its own, and waits for the next input or frame. Without a hook a pass only polls the pump.
using TrackingPassHook = void (*)(void* context);
void SetTrackingPassHook(TrackingPassHook hook, void* context);
void TrackingPass();

// A loop that has nothing to do until the mouse moves, or until a tick of its own (a press
// held still that becomes a drag at some tick), says so before its next pass: that pass
// then waits for input until `tick` (TickCount) rather than the next frame, or for input
// alone with kTrackUntilInput. It holds for one pass; a host on the virtual clock still
// moves on a tick a pass.
inline constexpr UInt32 kTrackUntilInput = 0xFFFFFFFF;
void SetTrackingPassDeadline(UInt32 tick);
// The deadline set for the coming pass (0: the next frame), cleared by the asking.
UInt32 TakeTrackingPassDeadline();

// Long work on the main thread (a big folder being listed) lets the screen go on showing
// how far it is: between two pieces it asks whether the host wants a frame now and, when it
// does, draws its progress and makes a pass. A pass shows the screen and takes in the host's
// input: clicks and keys wait in the queue, and what would act on the program at once (a
// menu command, a dropped file, a quit) waits until the next ordinary wait for events, when
// the work is over. A host on the virtual clock wants a frame only for a screenshot its
// script has reached, and lets no time pass. Without hooks no frame is due.
struct BusyPassHooks {
  bool (*frameDue)(void* context) = nullptr;
  void (*pass)(void* context) = nullptr;
  void* context = nullptr;
};
void SetBusyPassHooks(const BusyPassHooks& hooks);
bool BusyFrameDue();
void BusyPass();

// Whether the toolbox is inside WaitNextEvent: the host's pump is then called by an event
// loop, not by a loop that follows the mouse (those poll through GetNextEvent and friends).
bool IsWaitingForEvent();

// The user asked the program to quit: a press being tracked ends at once (StillDown and
// Button answer false, no mouse-up comes) and tracking loops that would act on the release
// (menus, controls, drags) act on nothing. Holds until the next press.
void HostQuitRequested();
bool IsQuitRequested();

// Where the pointer is: false while it is outside the host's window, where the program's
// drawn pointer does not show.
void HostSetPointerInside(bool inside);
bool IsPointerInside();

// Replaces the conversion of GetMouse's global point to local coordinates; without a hook
// it is QuickDraw's GlobalToLocal on the current port.
using GlobalToLocalHook = Point (*)(Point global);
void SetGlobalToLocalHook(GlobalToLocalHook hook);

// Called by WaitNextEvent when no event is waiting, before it sleeps: the Carbon layer fires
// its due event-loop timers through it.
using IdleHook = void (*)();
void SetWaitIdleHook(IdleHook hook);
// The time of the next thing the idle hook wants to do, in seconds, or a negative value.
using NextDeadlineHook = double (*)();
void SetNextDeadlineHook(NextDeadlineHook hook);

// Empties the queue and resets mouse, keys and modifiers (tests start from a clean state).
void ResetEventState();
int QueuedEventCount();

}  // namespace toolbox::events
