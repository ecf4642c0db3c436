// The Carbon Event Manager: event objects with typed parameters, event targets with chains of
// handlers, and event-loop timers run from the run loop on the toolbox clock.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "toolbox/appleevents/AEDataModel.h"  // the descriptor types parameters share
#include "toolbox/base/MacErrors.h"
#include "toolbox/base/MacTypes.h"

using ItemCount = unsigned long;
using ByteCount = unsigned long;
using EventTime = double;          // seconds
using EventTimerInterval = double;  // seconds
using EventParamName = OSType;
using EventParamType = OSType;
using EventAttributes = UInt32;

inline constexpr EventTime kEventDurationSecond = 1.0;
inline constexpr EventTime kEventDurationMillisecond = 0.001;
inline constexpr EventTime kEventDurationNoWait = 0.0;
inline constexpr EventTime kEventDurationForever = -1.0;

inline constexpr OSStatus eventAlreadyPostedErr = -9860;
inline constexpr OSStatus eventClassInvalidErr = -9862;
inline constexpr OSStatus eventHandlerAlreadyInstalledErr = -9866;
inline constexpr OSStatus eventInternalErr = -9868;
inline constexpr OSStatus eventParameterNotFoundErr = -9870;
inline constexpr OSStatus eventNotHandledErr = -9874;

inline constexpr EventParamType typeWindowRef = FourCC("wind");
inline constexpr EventParamType typeEventRef = FourCC("evrf");
inline constexpr EventParamType typeFSVolumeRefNum = FourCC("voln");
inline constexpr EventParamType typeCGContextRef = FourCC("cntx");
inline constexpr EventParamType typeVoidPtr = FourCC("void");

inline constexpr EventParamName kEventParamDirectObject = FourCC("----");
inline constexpr EventParamName kEventParamWindowRef = FourCC("wind");
inline constexpr EventParamName kEventParamAttributes = FourCC("attr");
inline constexpr EventParamName kEventParamOriginalBounds = FourCC("obnd");
inline constexpr EventParamName kEventParamPreviousBounds = FourCC("prbd");
inline constexpr EventParamName kEventParamCurrentBounds = FourCC("crct");
inline constexpr EventParamName kEventParamCGContextRef = FourCC("cntx");

inline constexpr UInt32 kEventClassApplication = FourCC("appl");
inline constexpr UInt32 kEventClassWindow = FourCC("wind");
inline constexpr UInt32 kEventClassVolume = FourCC("vol ");
inline constexpr UInt32 kEventClassControl = FourCC("cntl");
inline constexpr UInt32 kEventClassMouse = FourCC("mous");
inline constexpr UInt32 kEventClassKeyboard = FourCC("keyb");
inline constexpr UInt32 kEventClassCommand = FourCC("cmds");
inline constexpr UInt32 kEventVolumeMounted = 1;
inline constexpr UInt32 kEventVolumeUnmounted = 2;
inline constexpr UInt32 kEventWindowDrawContent = 2;
inline constexpr UInt32 kEventWindowBoundsChanging = 26;
inline constexpr UInt32 kEventWindowBoundsChanged = 27;

struct EventTypeSpec {
  UInt32 eventClass;
  UInt32 eventKind;
};

struct OpaqueEventRef;
struct OpaqueEventHandlerRef;
struct OpaqueEventHandlerCallRef;
struct OpaqueEventLoopRef;
struct OpaqueEventLoopTimerRef;
struct OpaqueEventTargetRef;
using EventRef = OpaqueEventRef*;
using EventHandlerRef = OpaqueEventHandlerRef*;
using EventHandlerCallRef = OpaqueEventHandlerCallRef*;
using EventLoopRef = OpaqueEventLoopRef*;
using EventLoopTimerRef = OpaqueEventLoopTimerRef*;
using EventTargetRef = OpaqueEventTargetRef*;
using CFAllocatorRef = const struct __CFAllocator*;

using EventHandlerProcPtr = OSStatus (*)(EventHandlerCallRef, EventRef, void*);
using EventHandlerUPP = EventHandlerProcPtr;
using EventLoopTimerProcPtr = void (*)(EventLoopTimerRef, void*);
using EventLoopTimerUPP = EventLoopTimerProcPtr;
inline EventHandlerUPP NewEventHandlerUPP(EventHandlerProcPtr proc) { return proc; }
inline void DisposeEventHandlerUPP(EventHandlerUPP) {}
inline EventLoopTimerUPP NewEventLoopTimerUPP(EventLoopTimerProcPtr proc) { return proc; }
inline void DisposeEventLoopTimerUPP(EventLoopTimerUPP) {}

// A target: what windows, controls and the application embed. Events sent to it go to its
// handlers, newest first, then to its parent target when none of them handled the event.
// Destroying a target removes its handlers.
struct OpaqueEventTargetRef {
  OpaqueEventTargetRef() = default;
  explicit OpaqueEventTargetRef(OpaqueEventTargetRef* parentTarget) : parent(parentTarget) {}
  ~OpaqueEventTargetRef();
  OpaqueEventTargetRef(const OpaqueEventTargetRef&) = delete;
  OpaqueEventTargetRef& operator=(const OpaqueEventTargetRef&) = delete;

  OpaqueEventTargetRef* parent = nullptr;
  std::vector<OpaqueEventHandlerRef*> handlers;  // oldest first
};

namespace toolbox::events {
using EventTarget = OpaqueEventTargetRef;
}

// Events.
OSStatus CreateEvent(CFAllocatorRef allocator, UInt32 eventClass, UInt32 kind, EventTime when,
                     EventAttributes flags, EventRef* outEvent);
EventRef RetainEvent(EventRef event);
void ReleaseEvent(EventRef event);
UInt32 GetEventClass(EventRef event);
UInt32 GetEventKind(EventRef event);
EventTime GetEventTime(EventRef event);
EventTime GetCurrentEventTime();
OSStatus SetEventParameter(EventRef event, EventParamName name, EventParamType type,
                           ByteCount size, const void* data);
// A parameter asked with its own type or typeWildCard is copied; a buffer smaller than the
// value gets nothing and paramErr; another type gives errAECoercionFail.
OSStatus GetEventParameter(EventRef event, EventParamName name, EventParamType desiredType,
                           EventParamType* outActualType, ByteCount bufferSize,
                           ByteCount* outActualSize, void* outData);

// Targets and handlers.
EventTargetRef GetApplicationEventTarget();
EventTargetRef GetEventDispatcherTarget();
OSStatus InstallEventHandler(EventTargetRef target, EventHandlerUPP handler, ItemCount numTypes,
                             const EventTypeSpec* list, void* userData,
                             EventHandlerRef* outRef);
OSStatus RemoveEventHandler(EventHandlerRef handler);
OSStatus AddEventTypesToHandler(EventHandlerRef handler, ItemCount numTypes,
                                const EventTypeSpec* list);
OSStatus RemoveEventTypesFromHandler(EventHandlerRef handler, ItemCount numTypes,
                                     const EventTypeSpec* list);
// Runs the handlers of the target for the event; eventNotHandledErr when none handled it.
OSStatus SendEventToEventTarget(EventRef event, EventTargetRef target);
// From inside a handler: runs the rest of the chain.
OSStatus CallNextEventHandler(EventHandlerCallRef callRef, EventRef event);

// Event-loop timers. A first delay of 0 fires on the next pass of the loop; an interval of
// 0 fires once. Timers fire only from the run loop (WaitNextEvent, RunEventLoopTimers).
EventLoopRef GetCurrentEventLoop();
EventLoopRef GetMainEventLoop();
OSStatus InstallEventLoopTimer(EventLoopRef loop, EventTimerInterval firstDelay,
                               EventTimerInterval interval, EventLoopTimerUPP proc,
                               void* userData, EventLoopTimerRef* outTimer);
OSStatus RemoveEventLoopTimer(EventLoopTimerRef timer);
OSStatus SetEventLoopTimerNextFireTime(EventLoopTimerRef timer, EventTimerInterval nextFire);

namespace toolbox::events {
// Fires every timer that is due on the toolbox clock, each at most once per call, in the
// order of their fire times. Answers how many fired.
int RunEventLoopTimers();
// Seconds until the next timer is due (0 when one is due now), negative when none.
double SecondsUntilNextTimer();
int CountEventLoopTimers();
// Removes every handler and timer (tests start from a clean state).
void ResetCarbonEvents();
}  // namespace toolbox::events
