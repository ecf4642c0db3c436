/*
 * Implements the Apple Event Manager's sending and dispatching on top of the descriptor storage: a
 * single shared State holds the handler table, the queue of events the program sent to itself, the
 * hooks for posting and for external sending, and the return-ID counter. AECreateAppleEvent builds
 * an event whose attributes carry class, ID, return and transaction IDs and address. AESend either
 * dispatches at once, records, queues a duplicate and posts a high-level event, or hands off to
 * the external sender. AEProcessAppleEvent later matches that posted record back to the queued
 * event and runs DispatchAppleEvent, which picks the best-scoring handler.
 */
#include "toolbox/appleevents/AppleEvents.h"

#include <deque>
#include <utility>
#include <vector>

#include "toolbox/appleevents/AEStorage.h"
#include "toolbox/events/Events.h"

namespace toolbox::appleevents {

namespace {

// One handler-table entry; system marks entries installed with isSysHandler, which lose to
// application entries in FindHandler.
struct Handler {
  AEEventClass eventClass;
  AEEventID eventID;
  AEEventHandlerUPP proc;
  SRefCon refCon;
  bool system;
};

// The program's own serial number.
constexpr ProcessSerialNumber kOwnProcess = kOwnProcessSerialNumber;

#if Z_WITH_EVENT_QUEUE
// Posts the whole record to the host event queue and reports noErr in every case.
OSErr PostThroughEventManager(const EventRecord& event) {
  toolbox::events::HostPostEvent(event);
  return noErr;
}
#else
// Built without the Event Manager: sent events wait in the Apple event queue until someone
// calls AEProcessAppleEvent with their high-level event record.
constexpr HighLevelPoster PostThroughEventManager = nullptr;
#endif

// Shared by every function here; queued events are duplicates owned by the manager until
// AEProcessAppleEvent or DiscardPendingAppleEvents disposes of them.
struct State {
  std::vector<Handler> handlers;
  std::deque<AppleEvent> queue;  // sent to ourselves, waiting for AEProcessAppleEvent
  HighLevelPoster poster = PostThroughEventManager;
  ExternalSender external = nullptr;
  SInt16 nextReturnID = 1;
  // Events sent to ourselves for recording only (kAEDontExecute), as (class, ID).
  std::vector<std::pair<AEEventClass, AEEventID>> recorded;
};

State& S() {
  static State s;
  return s;
}

// Rejects a null pointer, any other descriptor type, missing storage, and storage whose items are
// not keyed.
bool IsAppleEvent(const AppleEvent* e) {
  return e && e->descriptorType == typeAppleEvent && e->dataHandle && e->dataHandle->isRecord;
}

// The type code and size are discarded; a nonzero result means the attribute was missing or could
// not be copied as typeType.
OSErr GetID(const AppleEvent* e, AEKeyword key, FourCharCode& out) {
  DescType t;
  Size n;
  return AEGetAttributePtr(e, key, typeType, &t, &out, sizeof out, &n);
}

// Only a typeProcessSerialNumber address of exactly PSN size counts; it matches either the
// kCurrentProcess shorthand with a zero high word or the program's own number, and any other
// address type is treated as another program.
bool IsSelf(const AppleEvent* e) {
  AEDesc addr;
  if (AEGetAttributeDesc(e, keyAddressAttr, typeWildCard, &addr) != noErr) return false;
  bool self = false;
  if (addr.descriptorType == typeProcessSerialNumber && AEGetDescDataSize(&addr) == sizeof(ProcessSerialNumber)) {
    ProcessSerialNumber psn;
    AEGetDescData(&addr, &psn, sizeof psn);
    self = (psn.highLongOfPSN == 0 && psn.lowLongOfPSN == kCurrentProcess) ||
           (psn.highLongOfPSN == kOwnProcess.highLongOfPSN && psn.lowLongOfPSN == kOwnProcess.lowLongOfPSN);
  }
  AEDisposeDesc(&addr);
  return self;
}

// Scores each matching entry: exact class 2, exact ID 1, application handler 4. For example, an
// application (****, ID) entry scores 5 and beats a system entry exact on both, which scores 3.
// Ties keep the earlier entry because the comparison is strict; the returned pointer is
// invalidated if the handler vector changes.
const Handler* FindHandler(AEEventClass c, AEEventID id) {
  const Handler* found = nullptr;
  int best = -1;
  for (const Handler& h : S().handlers) {
    bool classOK = h.eventClass == c || h.eventClass == typeWildCard;
    bool idOK = h.eventID == id || h.eventID == typeWildCard;
    if (!classOK || !idOK) continue;
    int score = (h.eventClass == c ? 2 : 0) + (h.eventID == id ? 1 : 0) + (h.system ? 0 : 4);
    if (score > best) best = score, found = &h;
  }
  return found;
}

}  // namespace

// A null poster makes AESend leave queued events unposted and return noErr.
HighLevelPoster SetHighLevelPoster(HighLevelPoster poster) {
  HighLevelPoster old = S().poster;
  S().poster = poster;
  return old;
}

// A null sender makes AESend answer procNotFound for any address other than the program itself.
ExternalSender SetExternalSender(ExternalSender sender) {
  ExternalSender old = S().external;
  S().external = sender;
  return old;
}

// Missing class or ID attributes give errAECorruptData before any handler lookup.
OSErr DispatchAppleEvent(const AppleEvent* event, AppleEvent* reply) {
  if (!IsAppleEvent(event)) return errAENotAppleEvent;
  FourCharCode c = 0, id = 0;
  if (GetID(event, keyEventClassAttr, c) || GetID(event, keyEventIDAttr, id)) return errAECorruptData;
  const Handler* h = FindHandler(c, id);
  OSErr err = errAEEventNotHandled;
  if (h) {
    // Copy before the call: a handler may install or remove handlers.
    Handler call = *h;
    err = call.proc(event, reply, call.refCon);
  }
  // Any failure, errAEEventNotHandled included, is written under keyErrorNumber when the reply is
  // keyed; the put's own result is ignored.
  if (err != noErr && reply && reply->dataHandle && reply->dataHandle->isRecord) {
    SInt32 n = err;
    AEPutParamPtr(reply, keyErrorNumber, typeSInt32, &n, sizeof n);
  }
  return err;
}

int PendingAppleEventCount() { return int(S().queue.size()); }

void DiscardPendingAppleEvents() {
  for (AppleEvent& e : S().queue) AEDisposeDesc(&e);
  S().queue.clear();
}

// Restores the default poster as well, so tests that replaced it do not leak into later ones.
void ResetAppleEvents() {
  DiscardPendingAppleEvents();
  S().handlers.clear();
  S().external = nullptr;
  S().poster = PostThroughEventManager;
  S().recorded.clear();
}

const std::vector<std::pair<AEEventClass, AEEventID>>& RecordedAppleEvents() {
  return S().recorded;
}

}  // namespace toolbox::appleevents

using namespace toolbox::appleevents;


// Attribute puts ignore their results; a typeNull or null target leaves no address attribute,
// which AESend then rejects with errAEUnknownAddressType.
OSErr AECreateAppleEvent(AEEventClass eventClass, AEEventID eventID, const AEAddressDesc* target,
                         AEReturnID returnID, AETransactionID transactionID, AppleEvent* result) {
  if (!result) return paramErr;
  OSErr err = AECreateDesc(typeAppleEvent, nullptr, 0, result);
  if (err) return err;
  // The counter starts at 1 and is reset to 1 once it no longer holds a positive value, so
  // generated IDs stay positive.
  if (returnID == kAutoGenerateReturnID) {
    returnID = S().nextReturnID++;
    if (S().nextReturnID <= 0) S().nextReturnID = 1;
  }
  AEPutAttributePtr(result, keyEventClassAttr, typeType, &eventClass, sizeof eventClass);
  AEPutAttributePtr(result, keyEventIDAttr, typeType, &eventID, sizeof eventID);
  AEPutAttributePtr(result, keyReturnIDAttr, typeSInt16, &returnID, sizeof returnID);
  AEPutAttributePtr(result, keyTransactionIDAttr, typeSInt32, &transactionID, sizeof transactionID);
  // The target's storage is cloned, so the caller keeps ownership of target.
  if (target && target->descriptorType != typeNull)
    result->dataHandle->attributes.push_back({keyAddressAttr, {target->descriptorType, CloneStorage(target->dataHandle)}});
  return noErr;
}

OSErr AEPutParamPtr(AppleEvent* e, AEKeyword k, DescType t, const void* d, Size n) { return AEPutKeyPtr(e, k, t, d, n); }
OSErr AEPutParamDesc(AppleEvent* e, AEKeyword k, const AEDesc* d) { return AEPutKeyDesc(e, k, d); }
OSErr AEGetParamPtr(const AppleEvent* e, AEKeyword k, DescType want, DescType* t, void* b, Size max, Size* n) {
  OSErr err = AEGetKeyPtr(e, k, want, t, b, max, n);
  return err == errAEDescNotFound ? errAEDescNotFound : err;
}
OSErr AEGetParamDesc(const AppleEvent* e, AEKeyword k, DescType want, AEDesc* r) { return AEGetKeyDesc(e, k, want, r); }
OSErr AEDeleteParam(AppleEvent* e, AEKeyword k) { return AEDeleteKeyDesc(e, k); }
OSErr AESizeOfParam(const AppleEvent* e, AEKeyword k, DescType* t, Size* n) { return AESizeOfKeyDesc(e, k, t, n); }

// The temporary descriptor is disposed of here whatever PutKeyed returns.
OSErr AEPutAttributePtr(AppleEvent* event, AEKeyword keyword, DescType type, const void* data, Size size) {
  if (!IsAppleEvent(event)) return errAENotAppleEvent;
  AEDesc d;
  OSErr err = AECreateDesc(type, data, size, &d);
  if (err) return err;
  err = PutKeyed(event->dataHandle->attributes, keyword, &d);
  AEDisposeDesc(&d);
  return err;
}

// Looks only in the attribute list, never among parameters; CopyOut does coercion and buffer
// sizing.
OSErr AEGetAttributePtr(const AppleEvent* event, AEKeyword keyword, DescType desiredType,
                        DescType* typeCode, void* buffer, Size maximumSize, Size* actualSize) {
  if (!IsAppleEvent(event)) return errAENotAppleEvent;
  Item* item = FindKey(event->dataHandle->attributes, keyword);
  if (!item) return errAEDescNotFound;
  return CopyOut(item->desc, desiredType, typeCode, buffer, maximumSize, actualSize);
}

// result is made typeNull first, so every failure path leaves it safe to dispose of.
OSErr AEGetAttributeDesc(const AppleEvent* event, AEKeyword keyword, DescType desiredType, AEDesc* result) {
  if (!result) return paramErr;
  AEInitializeDesc(result);
  if (!IsAppleEvent(event)) return errAENotAppleEvent;
  Item* item = FindKey(event->dataHandle->attributes, keyword);
  if (!item) return errAEDescNotFound;
  return AECoerceDesc(&item->desc, desiredType, result);
}

// Priority, time-out, idle and filter arguments are ignored. The low two bits select 1 no reply, 2
// queue reply, 3 wait reply; 0 is rejected.
OSErr AESend(const AppleEvent* event, AppleEvent* reply, AESendMode sendMode, AESendPriority,
             long, AEIdleUPP, AEFilterUPP) {
  if (reply) AEInitializeDesc(reply);
  if (!IsAppleEvent(event)) return errAENotAppleEvent;
  AESendMode replyMode = sendMode & 0x3;
  if (replyMode == 0) return errAEUnknownSendMode;
  AEDesc addr;
  OSErr err = AEGetAttributeDesc(event, keyAddressAttr, typeWildCard, &addr);
  if (err) return errAEUnknownAddressType;
  AEDisposeDesc(&addr);
  if (!IsSelf(event)) {
    if (!S().external) return procNotFound;
    return S().external(event, reply, sendMode);
  }
  // The reply is created as an aevt/ansr event before the handler runs; without a caller reply a
  // local one is used, and disposing of localReply is harmless when it stayed typeNull.
  if (replyMode == kAEWaitReply) {
    // Waiting for the answer of our own event: it is handled now, like a direct dispatch.
    AppleEvent localReply;
    AEInitializeDesc(&localReply);
    AppleEvent* r = reply ? reply : &localReply;
    AECreateAppleEvent(kCoreEventClass, kAEAnswer, nullptr, 0, 0, r);
    err = DispatchAppleEvent(event, r);
    AEDisposeDesc(&localReply);
    return err;
  }
  // Read errors are ignored, so a missing class or ID stays 0.
  FourCharCode c = 0, id = 0;
  GetID(event, keyEventClassAttr, c);
  GetID(event, keyEventIDAttr, id);
  // An event sent only to be recorded does not reach the handlers.
  if (sendMode & kAEDontExecute) {
    S().recorded.emplace_back(c, id);
    return noErr;
  }
  // A duplicate is queued so the caller still owns and disposes of its own event.
  AppleEvent copy;
  err = AEDuplicateDesc(event, &copy);
  if (err) return err;
  S().queue.push_back(copy);
  EventRecord hl;
  hl.what = kHighLevelEvent;
  hl.message = c;
  // The ID is split into halves that AEProcessAppleEvent reassembles: 0x12345678 gives where.v
  // 0x1234 and where.h 0x5678.
  hl.where.v = SInt16(UInt16(id >> 16));
  hl.where.h = SInt16(UInt16(id & 0xFFFF));
  hl.when = 0;
  err = S().poster ? S().poster(hl) : noErr;
  // On a posting failure the duplicate just pushed is disposed of and removed, leaving the queue
  // as before.
  if (err) {
    AEDisposeDesc(&S().queue.back());
    S().queue.pop_back();
  }
  return err;
}

// Takes the earliest queued event with that class and ID; with no match the queue is left
// unchanged and errAEEventNotHandled returned.
OSErr AEProcessAppleEvent(const EventRecord* event) {
  if (!event || event->what != kHighLevelEvent) return errAENotAppleEvent;
  AEEventClass c = AEEventClass(event->message);
  AEEventID id = (AEEventID(UInt16(event->where.v)) << 16) | UInt16(event->where.h);
  // The queued event this record announces: the first of that class and ID.
  auto& q = S().queue;
  for (auto it = q.begin(); it != q.end(); ++it) {
    FourCharCode ec = 0, eid = 0;
    GetID(&*it, keyEventClassAttr, ec);
    GetID(&*it, keyEventIDAttr, eid);
    if (ec != c || eid != id) continue;
    // The descriptor value is copied out before erase invalidates the iterator; removing it first
    // means a handler that sends or discards events cannot touch it. The reply made here is
    // disposed of, so handlers' answers are dropped.
    AppleEvent ae = *it;
    q.erase(it);
    AppleEvent reply;
    AECreateAppleEvent(kCoreEventClass, kAEAnswer, nullptr, 0, 0, &reply);
    OSErr err = DispatchAppleEvent(&ae, &reply);
    AEDisposeDesc(&reply);
    AEDisposeDesc(&ae);
    return err;
  }
  return errAEEventNotHandled;
}

// Entries are keyed by class, ID and system flag; installing the same triple replaces proc and
// refCon in place, keeping its position for tie-breaking, while application and system entries for
// one pair coexist.
OSErr AEInstallEventHandler(AEEventClass eventClass, AEEventID eventID, AEEventHandlerUPP handler,
                            SRefCon refCon, Boolean isSysHandler) {
  if (!handler) return paramErr;
  for (Handler& h : S().handlers)
    if (h.eventClass == eventClass && h.eventID == eventID && h.system == bool(isSysHandler)) {
      h.proc = handler;  // installing again replaces
      h.refCon = refCon;
      return noErr;
    }
  S().handlers.push_back({eventClass, eventID, handler, refCon, bool(isSysHandler)});
  return noErr;
}

// A null handler removes the first entry of that triple whatever its proc; otherwise the proc must
// match too. Only one entry is removed.
OSErr AERemoveEventHandler(AEEventClass eventClass, AEEventID eventID, AEEventHandlerUPP handler,
                           Boolean isSysHandler) {
  auto& hs = S().handlers;
  for (auto it = hs.begin(); it != hs.end(); ++it)
    if (it->eventClass == eventClass && it->eventID == eventID && it->system == bool(isSysHandler) &&
        (handler == nullptr || it->proc == handler)) {
      hs.erase(it);
      return noErr;
    }
  return errAEHandlerNotFound;
}

// Exact triple lookup only: unlike FindHandler, wildcard entries do not match other classes or
// IDs.
OSErr AEGetEventHandler(AEEventClass eventClass, AEEventID eventID, AEEventHandlerUPP* handler,
                        SRefCon* refCon, Boolean isSysHandler) {
  for (const Handler& h : S().handlers)
    if (h.eventClass == eventClass && h.eventID == eventID && h.system == bool(isSysHandler)) {
      if (handler) *handler = h.proc;
      if (refCon) *refCon = h.refCon;
      return noErr;
    }
  return errAEHandlerNotFound;
}
