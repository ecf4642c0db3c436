// Apple Event Manager: making Apple events, sending them, and dispatching received events to
// the handlers installed for their (event class, event ID). An event sent to the program
// itself without waiting for the reply arrives through the event queue as a high-level
// event (what = kHighLevelEvent, message = event class, where = event ID as a Point); the
// event dispatcher hands that event record to AEProcessAppleEvent.
#pragma once

#include <utility>
#include <vector>

#include "toolbox/appleevents/AEDataModel.h"

struct EventRecord;

// Event classes and IDs the program uses.
inline constexpr AEEventClass kCoreEventClass = FourCC("aevt");
inline constexpr AEEventID kAEOpenApplication = FourCC("oapp");
inline constexpr AEEventID kAEReopenApplication = FourCC("rapp");
inline constexpr AEEventID kAEOpenDocuments = FourCC("odoc");
inline constexpr AEEventID kAEPrintDocuments = FourCC("pdoc");
inline constexpr AEEventID kAEQuitApplication = FourCC("quit");
inline constexpr AEEventID kAEShowPreferences = FourCC("pref");
inline constexpr AEEventID kAEAnswer = FourCC("ansr");
inline constexpr AEEventClass kAECoreSuite = FourCC("core");
inline constexpr AEEventID kAEClose = FourCC("clos");

// Keywords.
inline constexpr AEKeyword keyDirectObject = FourCC("----");
inline constexpr AEKeyword keyErrorNumber = FourCC("errn");
inline constexpr AEKeyword keyErrorString = FourCC("errs");
inline constexpr AEKeyword keyEventClassAttr = FourCC("evcl");
inline constexpr AEKeyword keyEventIDAttr = FourCC("evid");
inline constexpr AEKeyword keyAddressAttr = FourCC("addr");
inline constexpr AEKeyword keyReturnIDAttr = FourCC("rtid");
inline constexpr AEKeyword keyTransactionIDAttr = FourCC("tran");
inline constexpr AEKeyword keyAEPosition = FourCC("kpos");

// Send modes, priorities, time-outs, IDs.
inline constexpr AESendMode kAENoReply = 0x00000001;
inline constexpr AESendMode kAEQueueReply = 0x00000002;
inline constexpr AESendMode kAEWaitReply = 0x00000003;
inline constexpr AESendMode kAENeverInteract = 0x00000010;
inline constexpr AESendMode kAECanInteract = 0x00000020;
inline constexpr AESendMode kAEAlwaysInteract = 0x00000030;
inline constexpr AESendMode kAEDontRecord = 0x00001000;
// Sent to be recorded only: the program's own handlers do not run for it.
inline constexpr AESendMode kAEDontExecute = 0x00002000;
inline constexpr AESendPriority kAENormalPriority = 0;
inline constexpr AESendPriority kAEHighPriority = 1;
inline constexpr long kAEDefaultTimeout = -1;
inline constexpr long kNoTimeOut = -2;
inline constexpr AEReturnID kAutoGenerateReturnID = -1;
inline constexpr AETransactionID kAnyTransactionID = 0;

using SRefCon = void*;
using AEEventHandlerProcPtr = OSErr (*)(const AppleEvent* event, AppleEvent* reply, SRefCon refCon);
using AEEventHandlerUPP = AEEventHandlerProcPtr;
inline AEEventHandlerUPP NewAEEventHandlerUPP(AEEventHandlerProcPtr p) { return p; }
inline void DisposeAEEventHandlerUPP(AEEventHandlerUPP) {}
using AEIdleUPP = void*;
using AEFilterUPP = void*;

OSErr AECreateAppleEvent(AEEventClass eventClass, AEEventID eventID, const AEAddressDesc* target,
                         AEReturnID returnID, AETransactionID transactionID, AppleEvent* result);
// Parameters are the event's keyed items.
OSErr AEPutParamPtr(AppleEvent* event, AEKeyword keyword, DescType type, const void* data, Size size);
OSErr AEPutParamDesc(AppleEvent* event, AEKeyword keyword, const AEDesc* desc);
OSErr AEGetParamPtr(const AppleEvent* event, AEKeyword keyword, DescType desiredType,
                    DescType* typeCode, void* buffer, Size maximumSize, Size* actualSize);
OSErr AEGetParamDesc(const AppleEvent* event, AEKeyword keyword, DescType desiredType, AEDesc* result);
OSErr AEDeleteParam(AppleEvent* event, AEKeyword keyword);
OSErr AESizeOfParam(const AppleEvent* event, AEKeyword keyword, DescType* typeCode, Size* dataSize);
// Attributes: class, ID, address, return and transaction IDs.
OSErr AEPutAttributePtr(AppleEvent* event, AEKeyword keyword, DescType type, const void* data, Size size);
OSErr AEGetAttributePtr(const AppleEvent* event, AEKeyword keyword, DescType desiredType,
                        DescType* typeCode, void* buffer, Size maximumSize, Size* actualSize);
OSErr AEGetAttributeDesc(const AppleEvent* event, AEKeyword keyword, DescType desiredType, AEDesc* result);

// Sends an event. To the program itself (typeProcessSerialNumber of kCurrentProcess or of
// GetCurrentProcess): with kAEWaitReply the handler runs at once and fills `reply`; with
// kAENoReply or kAEQueueReply the event is queued and a high-level event posted. Any other
// address goes to the external sender (procNotFound when none is installed).
OSErr AESend(const AppleEvent* event, AppleEvent* reply, AESendMode sendMode,
             AESendPriority priority, long timeOutInTicks, AEIdleUPP idleProc, AEFilterUPP filterProc);

// Takes the queued Apple event that a high-level event record announces and dispatches it:
// the handler's result, or errAEEventNotHandled (−1708) when no handler is installed for it.
OSErr AEProcessAppleEvent(const EventRecord* event);

// Handler table, by (class, ID); typeWildCard matches any class or ID after exact entries.
OSErr AEInstallEventHandler(AEEventClass eventClass, AEEventID eventID, AEEventHandlerUPP handler,
                            SRefCon refCon, Boolean isSysHandler);
OSErr AERemoveEventHandler(AEEventClass eventClass, AEEventID eventID, AEEventHandlerUPP handler,
                           Boolean isSysHandler);
OSErr AEGetEventHandler(AEEventClass eventClass, AEEventID eventID, AEEventHandlerUPP* handler,
                        SRefCon* refCon, Boolean isSysHandler);


namespace toolbox::appleevents {

// How a high-level event reaches the event queue: the Event Manager's posting of a whole
// event record. Installed by default when the Event Manager is linked; replaceable for tests.
using HighLevelPoster = OSErr (*)(const EventRecord& event);
HighLevelPoster SetHighLevelPoster(HighLevelPoster poster);  // returns the previous one

// Events to other programs (the Finder): given the event, answers the send's result.
using ExternalSender = OSErr (*)(const AppleEvent* event, AppleEvent* reply, AESendMode mode);
ExternalSender SetExternalSender(ExternalSender sender);

// Directly dispatches an event to the installed handlers (what AEProcessAppleEvent does
// once it has taken the event from the queue).
OSErr DispatchAppleEvent(const AppleEvent* event, AppleEvent* reply);

int PendingAppleEventCount();
// The (class, ID) of each event sent to ourselves with kAEDontExecute, in order.
const std::vector<std::pair<AEEventClass, AEEventID>>& RecordedAppleEvents();
// Disposes of the queued events no one took; the handlers stay.
void DiscardPendingAppleEvents();
void ResetAppleEvents();  // forgets handlers and queued events; for tests

}  // namespace toolbox::appleevents
