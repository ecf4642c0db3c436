// Apple events: making events addressed to the program, sending them to itself through the
// high-level event path, dispatching by class and ID, and the answer −1708 when nobody
// handles an event.
#include <gtest/gtest.h>

#include <vector>

#include "toolbox/appleevents/AppleEvents.h"
#include "toolbox/events/Events.h"

namespace {

// Events posted to self are collected here instead of being queued. Tests then hand each record to
// AEProcessAppleEvent themselves.
std::vector<EventRecord> gPosted;
OSErr CapturePoster(const EventRecord& e) {
  gPosted.push_back(e);
  return noErr;
}

// Filled by Handler through its refCon, so a test can see how often it ran and with what.
struct Seen {
  int calls = 0;
  AEEventID id = 0;
  SInt32 direct = 0;
};

// Handler counts the call and records the event ID and the SInt32 direct object. It answers twice
// the direct object, so 5 gives 10.
OSErr Handler(const AppleEvent* event, AppleEvent* reply, SRefCon refCon) {
  Seen* seen = static_cast<Seen*>(refCon);
  ++seen->calls;
  DescType t;
  Size n;
  AEGetAttributePtr(event, keyEventIDAttr, typeType, &t, &seen->id, 4, &n);
  AEGetParamPtr(event, keyDirectObject, typeSInt32, &t, &seen->direct, 4, &n);
  SInt32 answer = seen->direct * 2;
  // The answer is put only into a real Apple event reply. Sends made without a reply pass null
  // here.
  if (reply && reply->descriptorType == typeAppleEvent)
    AEPutParamPtr(reply, keyDirectObject, typeSInt32, &answer, 4);
  return noErr;
}

// Always fails with -50, so the tests can check that a handler's own error reaches the sender and
// the reply.
OSErr Failing(const AppleEvent*, AppleEvent*, SRefCon) { return -50; }

class AppleEventsTest : public testing::Test {
 protected:
  void SetUp() override {
    // Handlers and pending events left by earlier tests are cleared before the poster is installed
    // and the live count is taken.
    toolbox::appleevents::ResetAppleEvents();
    gPosted.clear();
    toolbox::appleevents::SetHighLevelPoster(CapturePoster);
    mLive = toolbox::appleevents::LiveDescriptorCount();
  }
  // State is reset first, then the live count must be back where SetUp found it.
  void TearDown() override {
    toolbox::appleevents::ResetAppleEvents();
    EXPECT_EQ(toolbox::appleevents::LiveDescriptorCount(), mLive);
  }
  // An event of class 'aevt' to the program itself, with a direct object.
  AppleEvent MakeEvent(AEEventID id, SInt32 direct, bool currentProcess = true) {
    // The constant kCurrentProcess addresses the program. When currentProcess is false,
    // GetCurrentProcess fills in its actual serial number, so both ways of addressing it can be
    // tested.
    ProcessSerialNumber psn{0, kCurrentProcess};
    if (!currentProcess) GetCurrentProcess(&psn);
    AEAddressDesc target;
    AECreateDesc(typeProcessSerialNumber, &psn, sizeof psn, &target);
    AppleEvent e;
    EXPECT_EQ(AECreateAppleEvent(kCoreEventClass, id, &target, kAutoGenerateReturnID, kAnyTransactionID, &e), noErr);
    // The event keeps its own target, so the local descriptor is disposed here.
    AEDisposeDesc(&target);
    AEPutParamPtr(&e, keyDirectObject, typeSInt32, &direct, 4);
    return e;
  }
  long mLive = 0;
};

TEST_F(AppleEventsTest, SendToSelfArrivesAsHighLevelEventAndReachesItsHandler) {
  Seen seen;
  AEInstallEventHandler(kCoreEventClass, kAEOpenDocuments, Handler, &seen, false);
  // Both ways of addressing the program must reach the same handler.
  for (bool current : {true, false}) {
    AppleEvent e = MakeEvent(kAEOpenDocuments, 21, current);
    ASSERT_EQ(AESend(&e, nullptr, kAENoReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr), noErr);
    AEDisposeDesc(&e);
  }
  EXPECT_EQ(seen.calls, 0);  // nothing runs until the event loop takes the event
  ASSERT_EQ(gPosted.size(), 2u);
  EXPECT_EQ(gPosted[0].what, kHighLevelEvent);
  // A high-level event record carries the Apple event class in its message.
  EXPECT_EQ(gPosted[0].message, kCoreEventClass);
  // Each no-reply send to self leaves one event pending until it is processed.
  EXPECT_EQ(toolbox::appleevents::PendingAppleEventCount(), 2);
  // Processing each posted record runs the handler and consumes its pending event, so the count
  // drops to 0.
  for (const EventRecord& r : gPosted) EXPECT_EQ(AEProcessAppleEvent(&r), noErr);
  EXPECT_EQ(seen.calls, 2);
  EXPECT_EQ(seen.id, kAEOpenDocuments);
  EXPECT_EQ(seen.direct, 21);
  EXPECT_EQ(toolbox::appleevents::PendingAppleEventCount(), 0);
}

TEST_F(AppleEventsTest, UnhandledEventAnswersMinus1708) {
  AppleEvent e = MakeEvent(kAEOpenDocuments, 1);
  AESend(&e, nullptr, kAENoReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr);
  ASSERT_EQ(gPosted.size(), 1u);
  // The event goes unhandled because no handler is installed in this test.
  EXPECT_EQ(AEProcessAppleEvent(&gPosted[0]), errAEEventNotHandled);
  EXPECT_EQ(errAEEventNotHandled, -1708);
  AppleEvent reply;
  // With kAEWaitReply the handler lookup runs inside AESend. The failure comes back as AESend's
  // result and also as keyErrorNumber in the reply.
  EXPECT_EQ(AESend(&e, &reply, kAEWaitReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr),
            errAEEventNotHandled);
  SInt32 errn = 0;
  DescType t;
  Size n;
  EXPECT_EQ(AEGetParamPtr(&reply, keyErrorNumber, typeSInt32, &t, &errn, 4, &n), noErr);
  EXPECT_EQ(errn, -1708);
  AEDisposeDesc(&reply);
  AEDisposeDesc(&e);
}

TEST_F(AppleEventsTest, WaitReplyRunsTheHandlerAndFillsTheReply) {
  Seen seen;
  AEInstallEventHandler(kCoreEventClass, kAEOpenApplication, Handler, &seen, false);
  AppleEvent e = MakeEvent(kAEOpenApplication, 5);
  AppleEvent reply;
  // Waiting for a reply runs the handler synchronously, so nothing is posted. A direct object of 5
  // comes back as 10.
  ASSERT_EQ(AESend(&e, &reply, kAEWaitReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr), noErr);
  EXPECT_EQ(seen.calls, 1);
  EXPECT_TRUE(gPosted.empty());
  SInt32 answer = 0;
  DescType t;
  Size n;
  AEGetParamPtr(&reply, keyDirectObject, typeSInt32, &t, &answer, 4, &n);
  EXPECT_EQ(answer, 10);
  AEDisposeDesc(&reply);
  AEDisposeDesc(&e);
}

TEST_F(AppleEventsTest, HandlerTable) {
  Seen a, b;
  AEEventHandlerUPP got = nullptr;
  SRefCon ref = nullptr;
  // The lookup fails before anything is installed.
  EXPECT_EQ(AEGetEventHandler(kCoreEventClass, kAEQuitApplication, &got, &ref, false), errAEHandlerNotFound);
  AEInstallEventHandler(kCoreEventClass, kAEQuitApplication, Handler, &a, false);
  // Installing again for the same class and ID replaces the entry, so only b's refCon is kept and
  // dispatching calls the handler for b.
  AEInstallEventHandler(kCoreEventClass, kAEQuitApplication, Handler, &b, false);  // replaces
  EXPECT_EQ(AEGetEventHandler(kCoreEventClass, kAEQuitApplication, &got, &ref, false), noErr);
  EXPECT_EQ(got, &Handler);
  EXPECT_EQ(ref, &b);
  AppleEvent e = MakeEvent(kAEQuitApplication, 0);
  EXPECT_EQ(toolbox::appleevents::DispatchAppleEvent(&e, nullptr), noErr);
  EXPECT_EQ(b.calls, 1);
  EXPECT_EQ(a.calls, 0);
  EXPECT_EQ(AERemoveEventHandler(kCoreEventClass, kAEQuitApplication, Handler, false), noErr);
  // Removing a handler a second time finds nothing.
  EXPECT_EQ(AERemoveEventHandler(kCoreEventClass, kAEQuitApplication, Handler, false), errAEHandlerNotFound);
  EXPECT_EQ(toolbox::appleevents::DispatchAppleEvent(&e, nullptr), errAEEventNotHandled);
  // A wildcard handler takes what no exact one does; an exact one wins over it.
  Seen any;
  AEInstallEventHandler(typeWildCard, typeWildCard, Handler, &any, false);
  // With both installed, the exact entry gets the quit event. The wildcard gets only
  // kAEShowPreferences, which has no exact entry.
  AEInstallEventHandler(kCoreEventClass, kAEQuitApplication, Handler, &a, false);
  EXPECT_EQ(toolbox::appleevents::DispatchAppleEvent(&e, nullptr), noErr);
  EXPECT_EQ(a.calls, 1);
  AppleEvent pref = MakeEvent(kAEShowPreferences, 0);
  toolbox::appleevents::DispatchAppleEvent(&pref, nullptr);
  EXPECT_EQ(any.calls, 1);
  AEDisposeDesc(&pref);
  AEDisposeDesc(&e);
}

TEST_F(AppleEventsTest, HandlerErrorIsReturnedAndPutInTheReply) {
  AEInstallEventHandler(kCoreEventClass, kAEReopenApplication, Failing, nullptr, false);
  AppleEvent e = MakeEvent(kAEReopenApplication, 0);
  AppleEvent reply;
  // The handler's -50 is both AESend's result and the reply's error number.
  EXPECT_EQ(AESend(&e, &reply, kAEWaitReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr), -50);
  SInt32 errn = 0;
  DescType t;
  Size n;
  AEGetParamPtr(&reply, keyErrorNumber, typeSInt32, &t, &errn, 4, &n);
  EXPECT_EQ(errn, -50);
  AEDisposeDesc(&reply);
  AEDisposeDesc(&e);
}

TEST_F(AppleEventsTest, OtherProgramsNeedAnExternalSender) {
  AEAddressDesc finder;
  OSType sig = FourCC("MACS");
  // A target given by application signature is not the program itself.
  AECreateDesc(typeApplSignature, &sig, 4, &finder);
  AppleEvent e;
  AECreateAppleEvent(kCoreEventClass, kAEOpenDocuments, &finder, kAutoGenerateReturnID, kAnyTransactionID, &e);
  AEDisposeDesc(&finder);
  // Without an external sender, such an event cannot be delivered.
  EXPECT_EQ(AESend(&e, nullptr, kAENoReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr), procNotFound);
  // Once a sender is installed, it takes the event. Nothing goes through the self-posting path, so
  // gPosted stays empty.
  toolbox::appleevents::SetExternalSender([](const AppleEvent*, AppleEvent*, AESendMode) -> OSErr { return noErr; });
  EXPECT_EQ(AESend(&e, nullptr, kAENoReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr), noErr);
  EXPECT_TRUE(gPosted.empty());
  AEDisposeDesc(&e);
  AppleEvent noAddress;
  AECreateAppleEvent(kCoreEventClass, kAEOpenDocuments, nullptr, kAutoGenerateReturnID, kAnyTransactionID, &noAddress);
  // An event with no address is refused as an unknown address type.
  EXPECT_EQ(AESend(&noAddress, nullptr, kAENoReply, 0, 0, nullptr, nullptr), errAEUnknownAddressType);
  AEDisposeDesc(&noAddress);
  AEDesc notEvent;
  AECreateDesc(typeSInt32, nullptr, 0, &notEvent);
  // A descriptor that is not an Apple event cannot be sent.
  EXPECT_EQ(AESend(&notEvent, nullptr, kAENoReply, 0, 0, nullptr, nullptr), errAENotAppleEvent);
  AEDisposeDesc(&notEvent);
}

TEST_F(AppleEventsTest, HighLevelRecordWithoutQueuedEventIsNotHandled) {
  EventRecord r;
  r.what = kHighLevelEvent;
  r.message = kCoreEventClass;
  // A high-level record with no matching pending event is reported as not handled.
  EXPECT_EQ(AEProcessAppleEvent(&r), errAEEventNotHandled);
  r.what = mouseDown;
  // Any other kind of event record is not an Apple event.
  EXPECT_EQ(AEProcessAppleEvent(&r), errAENotAppleEvent);
}

}  // namespace

namespace {

// Without a test poster the event goes through the Event Manager's queue, as the run loop
// sees it: the dispatcher's high-level event record leads back to the handler.
TEST(AppleEventsQueue, SendToSelfGoesThroughTheEventQueue) {
  // Both managers are reset before and after, so this test neither inherits state nor leaves any
  // behind.
  toolbox::appleevents::ResetAppleEvents();
  toolbox::events::ResetEventState();
  Seen seen;
  AEInstallEventHandler(kCoreEventClass, kAEOpenDocuments, Handler, &seen, false);
  ProcessSerialNumber psn{0, kCurrentProcess};
  AEAddressDesc target;
  AECreateDesc(typeProcessSerialNumber, &psn, sizeof psn, &target);
  AppleEvent e;
  AECreateAppleEvent(kCoreEventClass, kAEOpenDocuments, &target, kAutoGenerateReturnID, kAnyTransactionID, &e);
  SInt32 direct = 4;
  AEPutParamPtr(&e, keyDirectObject, typeSInt32, &direct, 4);
  ASSERT_EQ(AESend(&e, nullptr, kAENoReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr), noErr);
  AEDisposeDesc(&e);
  AEDisposeDesc(&target);
  EventRecord event;
  // The send posted a real high-level event into the Event Manager's queue, and the high-level
  // mask retrieves it.
  ASSERT_TRUE(GetNextEvent(highLevelEventMask, &event));
  EXPECT_EQ(event.what, kHighLevelEvent);
  EXPECT_EQ(AEProcessAppleEvent(&event), noErr);
  EXPECT_EQ(seen.calls, 1);
  // The handler received the direct object 4 that was put into the event before sending.
  EXPECT_EQ(seen.direct, 4);
  toolbox::appleevents::ResetAppleEvents();
  toolbox::events::ResetEventState();
}

}  // namespace
