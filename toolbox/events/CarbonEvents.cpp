/*
 * Implements event records, handler dispatch and event loop timers on top of the toolbox event
 * layer. An event is a reference-counted record whose typed byte parameters are stored by name. A
 * handler is a heap record listed both on its target and in a live set; SendEventToEventTarget
 * collects the matching handlers, newest first, from the target up through its parents into a call
 * record. RunChain walks that record, and CallNextEventHandler continues the same walk. Timers
 * live in one vector, and the first timer install hooks their firing and the next deadline into
 * the wait loop.
 */
#include "toolbox/events/CarbonEvents.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "toolbox/events/Events.h"

// ---- Events ----------------------------------------------------------------------------------
struct OpaqueEventRef {
  UInt32 eventClass = 0;
  UInt32 kind = 0;
  EventTime when = 0;
  // The creator holds the first reference; ReleaseEvent deletes the event when the count reaches
  // zero.
  int refCount = 1;
  struct Param {
    EventParamType type;
    std::vector<unsigned char> bytes;
  };
  // One entry per name: setting a name again replaces both its type and its bytes.
  std::map<EventParamName, Param> params;
};

// ---- Handlers --------------------------------------------------------------------------------
struct OpaqueEventHandlerRef {
  OpaqueEventTargetRef* target = nullptr;
  EventHandlerUPP proc = nullptr;
  void* userData = nullptr;
  std::vector<EventTypeSpec> types;
  // Set once the handler is off its target and the live set; the record is deleted only when
  // running is also zero.
  bool removed = false;
  int running = 0;  // calls in progress; a removed handler is freed when the last one ends

  // Matches exact class and kind pairs only; there is no wildcard kind.
  bool Handles(UInt32 eventClass, UInt32 kind) const {
    return std::any_of(types.begin(), types.end(), [&](const EventTypeSpec& t) {
      return t.eventClass == eventClass && t.eventKind == kind;
    });
  }
};

// One dispatch of an event: the matching handlers, newest first, target by target.
struct OpaqueEventHandlerCallRef {
  std::vector<OpaqueEventHandlerRef*> chain;
  // Index of the next handler to call. Nested CallNextEventHandler calls advance this same index,
  // so each handler runs at most once per dispatch.
  std::size_t next = 0;
};

struct OpaqueEventLoopRef {};

struct OpaqueEventLoopTimerRef {
  EventLoopTimerUPP proc = nullptr;
  void* userData = nullptr;
  double fireAt = 0;   // seconds on the toolbox clock; negative when it does not fire
  double interval = 0;
  UInt64 order = 0;    // installation order breaks ties between equal fire times
};

namespace {

// Lives for the run: the event targets are statics too, and a target destroyed at exit
// after this set would detach its handlers from a set already gone.
std::set<OpaqueEventHandlerRef*>& LiveHandlers() {
  static auto& live = *new std::set<OpaqueEventHandlerRef*>;
  return live;
}

std::vector<OpaqueEventLoopTimerRef*>& Timers() {
  static std::vector<OpaqueEventLoopTimerRef*> timers;
  return timers;
}

// Incremented on every install, so order values are unique and identify a timer in
// RunEventLoopTimers.
UInt64 gTimerOrder = 0;
OpaqueEventLoopRef gMainLoop;

// Called wherever a hold ends; deletes only when the handler is both removed and not inside any
// call or dispatch.
void ReleaseHandler(OpaqueEventHandlerRef* h) {
  if (h->removed && h->running == 0) delete h;
}

// The removed flag makes a second detach a no-op. Erasing from the live set first makes later
// Remove or AddEventTypes calls on this pointer return paramErr.
void DetachHandler(OpaqueEventHandlerRef* h) {
  if (h->removed) return;
  h->removed = true;
  LiveHandlers().erase(h);
  if (h->target) {
    auto& list = h->target->handlers;
    list.erase(std::remove(list.begin(), list.end(), h), list.end());
    h->target = nullptr;
  }
  ReleaseHandler(h);
}

// Stops at the first status other than eventNotHandledErr. Example: chain [A, B], where A calls
// CallNextEventHandler. B runs inside A and next becomes 2, so the outer loop does not run B
// again.
OSStatus RunChain(OpaqueEventHandlerCallRef& call, EventRef event) {
  while (call.next < call.chain.size()) {
    OpaqueEventHandlerRef* h = call.chain[call.next++];
    if (h->removed) continue;
    // Held across the call so that a handler removing itself is not deleted while it is still
    // running.
    ++h->running;
    const OSStatus status = h->proc(&call, event, h->userData);
    --h->running;
    if (status != eventNotHandledErr) return status;
  }
  return eventNotHandledErr;
}

bool IsLiveTimer(OpaqueEventLoopTimerRef* t) {
  auto& timers = Timers();
  return std::find(timers.begin(), timers.end(), t) != timers.end();
}

bool Installed() {
  // The static initializer runs the lambda once, so the hooks are set on the first timer install
  // only.
  static bool installed = [] {
    toolbox::events::SetWaitIdleHook([] { toolbox::events::RunEventLoopTimers(); });
    toolbox::events::SetNextDeadlineHook(toolbox::events::SecondsUntilNextTimer);
    return true;
  }();
  return installed;
}

}  // namespace

// DetachHandler erases the back entry from this list, so the loop ends once the list is empty.
OpaqueEventTargetRef::~OpaqueEventTargetRef() {
  while (!handlers.empty()) DetachHandler(handlers.back());
}

OSStatus CreateEvent(CFAllocatorRef, UInt32 eventClass, UInt32 kind, EventTime when,
                     EventAttributes, EventRef* outEvent) {
  if (!outEvent) return paramErr;
  auto* ev = new OpaqueEventRef;
  ev->eventClass = eventClass;
  ev->kind = kind;
  // A time of zero or less stamps the event with the current toolbox clock.
  ev->when = when > 0 ? when : GetCurrentEventTime();
  *outEvent = ev;
  return noErr;
}

EventRef RetainEvent(EventRef event) {
  if (event) ++event->refCount;
  return event;
}

void ReleaseEvent(EventRef event) {
  if (event && --event->refCount == 0) delete event;
}

UInt32 GetEventClass(EventRef event) { return event ? event->eventClass : 0; }
UInt32 GetEventKind(EventRef event) { return event ? event->kind : 0; }
EventTime GetEventTime(EventRef event) { return event ? event->when : 0; }
EventTime GetCurrentEventTime() { return toolbox::events::CurrentSeconds(); }

OSStatus SetEventParameter(EventRef event, EventParamName name, EventParamType type,
                           ByteCount size, const void* data) {
  // A null data pointer is accepted only when size is zero; the parameter then holds no bytes.
  if (!event || (size > 0 && !data)) return paramErr;
  auto& p = event->params[name];
  p.type = type;
  const auto* bytes = static_cast<const unsigned char*>(data);
  p.bytes.assign(bytes, bytes + size);
  return noErr;
}

OSStatus GetEventParameter(EventRef event, EventParamName name, EventParamType desiredType,
                           EventParamType* outActualType, ByteCount bufferSize,
                           ByteCount* outActualSize, void* outData) {
  if (!event) return paramErr;
  auto it = event->params.find(name);
  if (it == event->params.end()) return eventParameterNotFoundErr;
  const auto& p = it->second;
  // typeWildCard accepts any stored type. No conversion is made, so any other mismatch fails.
  if (desiredType != typeWildCard && desiredType != p.type) return errAECoercionFail;
  if (outActualType) *outActualType = p.type;
  // The size is reported before the buffer check, so a call that fails with paramErr still tells
  // the caller how large a buffer it needs.
  if (outActualSize) *outActualSize = p.bytes.size();
  if (outData) {
    if (bufferSize < p.bytes.size()) return paramErr;
    if (!p.bytes.empty()) std::memcpy(outData, p.bytes.data(), p.bytes.size());
  }
  return noErr;
}

EventTargetRef GetApplicationEventTarget() {
  static OpaqueEventTargetRef target;
  return &target;
}

EventTargetRef GetEventDispatcherTarget() {
  // Events the dispatcher does not handle go on to the application.
  static OpaqueEventTargetRef target(GetApplicationEventTarget());
  return &target;
}

OSStatus InstallEventHandler(EventTargetRef target, EventHandlerUPP handler, ItemCount numTypes,
                             const EventTypeSpec* list, void* userData,
                             EventHandlerRef* outRef) {
  if (!target || !handler || (numTypes > 0 && !list)) return paramErr;
  auto* h = new OpaqueEventHandlerRef;
  h->target = target;
  h->proc = handler;
  h->userData = userData;
  h->types.assign(list, list + numTypes);
  // Appended at the back; dispatch reads each list in reverse, so the newest handler runs first.
  target->handlers.push_back(h);
  LiveHandlers().insert(h);
  if (outRef) *outRef = h;
  return noErr;
}

OSStatus RemoveEventHandler(EventHandlerRef handler) {
  // Only handlers still in the live set are accepted, so a handler that was already removed is not
  // detached twice.
  if (!handler || !LiveHandlers().count(handler)) return paramErr;
  DetachHandler(handler);
  return noErr;
}

OSStatus AddEventTypesToHandler(EventHandlerRef handler, ItemCount numTypes,
                                const EventTypeSpec* list) {
  if (!handler || !LiveHandlers().count(handler) || (numTypes > 0 && !list)) return paramErr;
  for (ItemCount i = 0; i < numTypes; ++i) {
    // Pairs already handled are skipped, so the type list holds no duplicates.
    if (!handler->Handles(list[i].eventClass, list[i].eventKind)) handler->types.push_back(list[i]);
  }
  return noErr;
}

OSStatus RemoveEventTypesFromHandler(EventHandlerRef handler, ItemCount numTypes,
                                     const EventTypeSpec* list) {
  if (!handler || !LiveHandlers().count(handler) || (numTypes > 0 && !list)) return paramErr;
  auto& types = handler->types;
  for (ItemCount i = 0; i < numTypes; ++i) {
    // Removes every matching entry; pairs the handler never had are ignored.
    types.erase(std::remove_if(types.begin(), types.end(),
                               [&](const EventTypeSpec& t) {
                                 return t.eventClass == list[i].eventClass &&
                                        t.eventKind == list[i].eventKind;
                               }),
                types.end());
  }
  return noErr;
}

OSStatus SendEventToEventTarget(EventRef event, EventTargetRef target) {
  if (!event || !target) return paramErr;
  OpaqueEventHandlerCallRef call;
  // Targets are visited from the given one up through its parents, each target's handlers newest
  // first.
  for (EventTargetRef t = target; t; t = t->parent) {
    for (auto it = t->handlers.rbegin(); it != t->handlers.rend(); ++it) {
      if ((*it)->Handles(event->eventClass, event->kind)) call.chain.push_back(*it);
    }
  }
  // Hold every handler of the chain so that one removed by an earlier one is not freed
  // before the chain has passed it.
  for (auto* h : call.chain) ++h->running;
  // The extra reference keeps the event alive even if a handler releases it during the chain.
  RetainEvent(event);
  const OSStatus status = RunChain(call, event);
  ReleaseEvent(event);
  // A handler that was removed during this dispatch and has no other calls in progress is deleted
  // here.
  for (auto* h : call.chain) {
    --h->running;
    ReleaseHandler(h);
  }
  return status;
}

OSStatus CallNextEventHandler(EventHandlerCallRef callRef, EventRef event) {
  if (!callRef || !event) return paramErr;
  return RunChain(*callRef, event);
}

// ---- Timers ----------------------------------------------------------------------------------
EventLoopRef GetCurrentEventLoop() { return &gMainLoop; }
EventLoopRef GetMainEventLoop() { return &gMainLoop; }

OSStatus InstallEventLoopTimer(EventLoopRef loop, EventTimerInterval firstDelay,
                               EventTimerInterval interval, EventLoopTimerUPP proc,
                               void* userData, EventLoopTimerRef* outTimer) {
  if (!loop || !proc || !outTimer) return paramErr;
  Installed();
  auto* t = new OpaqueEventLoopTimerRef;
  t->proc = proc;
  t->userData = userData;
  // A zero or negative interval makes a one-shot timer.
  t->interval = interval > 0 ? interval : 0;
  // A negative first delay leaves the timer unarmed until SetEventLoopTimerNextFireTime gives it a
  // time.
  t->fireAt = firstDelay >= 0 ? toolbox::events::CurrentSeconds() + firstDelay : -1;
  t->order = ++gTimerOrder;
  Timers().push_back(t);
  *outTimer = t;
  return noErr;
}

OSStatus RemoveEventLoopTimer(EventLoopTimerRef timer) {
  auto& timers = Timers();
  auto it = std::find(timers.begin(), timers.end(), timer);
  if (it == timers.end()) return paramErr;
  timers.erase(it);
  delete timer;
  return noErr;
}

OSStatus SetEventLoopTimerNextFireTime(EventLoopTimerRef timer, EventTimerInterval nextFire) {
  if (!IsLiveTimer(timer)) return paramErr;
  timer->fireAt = nextFire >= 0 ? toolbox::events::CurrentSeconds() + nextFire : -1;
  return noErr;
}

namespace toolbox::events {

int RunEventLoopTimers() {
  const double now = CurrentSeconds();
  // The timers due now, in the order of their fire times; each fires at most once here, so
  // a callback that reinstalls or reschedules a timer cannot keep this pass going.
  std::vector<std::pair<double, UInt64>> due;
  for (auto* t : Timers()) {
    // The 1e-9 margin lets a timer due exactly now fire despite floating-point rounding.
    if (t->fireAt >= 0 && t->fireAt <= now + 1e-9) due.push_back({t->fireAt, t->order});
  }
  std::sort(due.begin(), due.end());
  int fired = 0;
  for (const auto& entry : due) {
    const UInt64 order = entry.second;
    auto& timers = Timers();
    auto it = std::find_if(timers.begin(), timers.end(),
                           [&](OpaqueEventLoopTimerRef* t) { return t->order == order; });
    // The lookup goes by order rather than by pointer, because a timer deleted by a callback may
    // have its address reused by a newly installed one.
    if (it == timers.end()) continue;  // removed by an earlier callback
    OpaqueEventLoopTimerRef* t = *it;
    if (t->fireAt < 0 || t->fireAt > now + 1e-9) continue;  // rescheduled meanwhile
    // Schedule the next firing before the call, so that the callback may change it.
    if (t->interval > 0) {
      double next = t->fireAt + t->interval;
      if (next <= now + 1e-9) {
        // Fell behind (a long pass): skip the missed firings instead of bursting.
        const double missed = std::floor((now - t->fireAt) / t->interval);
        next = t->fireAt + (missed + 1) * t->interval;
      }
      t->fireAt = next;
    } else {
      // A one-shot timer is disarmed before its callback runs, so the callback can arm it again.
      t->fireAt = -1;
    }
    ++fired;
    t->proc(t, t->userData);
  }
  return fired;
}

// Returns -1 when no timer is armed; an overdue timer yields 0, which lets the wait loop return at
// once.
double SecondsUntilNextTimer() {
  const double now = CurrentSeconds();
  double best = -1;
  for (auto* t : Timers()) {
    if (t->fireAt < 0) continue;
    const double wait = std::max(0.0, t->fireAt - now);
    if (best < 0 || wait < best) best = wait;
  }
  return best;
}

int CountEventLoopTimers() { return static_cast<int>(Timers().size()); }

// Frees every timer and detaches the handlers of the application and dispatcher targets; handlers
// on other targets are left in place.
void ResetCarbonEvents() {
  for (auto* t : Timers()) delete t;
  Timers().clear();
  // A detached handler still inside a dispatch stays allocated until that dispatch ends.
  while (!GetApplicationEventTarget()->handlers.empty()) {
    DetachHandler(GetApplicationEventTarget()->handlers.back());
  }
  while (!GetEventDispatcherTarget()->handlers.empty()) {
    DetachHandler(GetEventDispatcherTarget()->handlers.back());
  }
}

}  // namespace toolbox::events
