// TrackDrag over the program's windows: the tracking messages in their order, the drag's
// attributes on its way, the drop on a window, the desktop or the menu bar, and the mouse
// test that starts drags.
#include <string>
#include <vector>

#include "tests/toolbox/drag/DragTestSupport.h"
#include "toolbox/drag/DragFileURL.h"

namespace drag_test {
namespace {

class TrackingTest : public DragTest {
 protected:
  void SetUp() override {
    DragTest::SetUp();
    a = Make(kDocumentWindowClass, 0, R(50, 100, 350, 400));
    b = Make(kDocumentWindowClass, 0, R(500, 100, 800, 400));
  }
  // Drags from (100, 200) in A: holds in A at (120, 210), goes over to B at (600, 250) and
  // is released there, or at `release` when given.
  OSErr DragAcross(DragRef d, Point release = Point{250, 600}) {
    // The default release Point{250, 600} is written vertical first, so it is the same point as
    // P(600, 250) in B. The press carries shiftKey so the test that follows can find it again in
    // the drag's mouse-down modifiers.
    EventRecord down = PressAt(P(100, 200), shiftKey);
    ScriptedMouse::Get().MoveTo(P(120, 210));
    // Moving to the release point before releasing gives tracking one pass at that point with the
    // button still down. In the message-order test, that pass is where A is left and B is entered.
    ScriptedMouse::Get().MoveTo(release);
    ScriptedMouse::Get().Release(release);
    return TrackDrag(d, &down, nullptr);
  }
  // These are plain char arrays because the reference constant is a void*. RecordingHandler turns
  // it back into the handler name it stores in Seen.
  static char kA[], kB[], kAll[];
  WindowRef a = nullptr;
  WindowRef b = nullptr;
};
char TrackingTest::kA[] = "A";
char TrackingTest::kB[] = "B";
char TrackingTest::kAll[] = "all";

// While the mouse is still in the window the drag began in, attributes are kInSender. Once it has
// left A, they are kLeft: still inside the program, but out of the sender window.
constexpr DragAttributes kInSender = kDragInsideSenderApplication | kDragInsideSenderWindow;
constexpr DragAttributes kLeft = kDragInsideSenderApplication | kDragHasLeftSenderWindow;

TEST_F(TrackingTest, MessagesAcrossTwoWindowsComeInOrder) {
  ASSERT_EQ(InstallTrackingHandler(&RecordingHandler, a, kA), noErr);
  ASSERT_EQ(InstallTrackingHandler(&RecordingHandler, b, kB), noErr);
  // A null window installs the handler for every window. In the expected list it is entered once
  // in A and left only at the end, while A's own handler is left on the way to B.
  ASSERT_EQ(InstallTrackingHandler(&RecordingHandler, nullptr, kAll), noErr);
  ReceiveLog log;
  InstallReceiveHandler(&LoggingReceiver, b, &log);
  DragRef d = TextDrag();
  EXPECT_EQ(DragAcross(d), noErr);
  const std::vector<Seen> expected = {
      // The press in A.
      {"A", kDragTrackingEnterHandler, a, kInSender},
      {"all", kDragTrackingEnterHandler, a, kInSender},
      {"A", kDragTrackingEnterWindow, a, kInSender},
      {"all", kDragTrackingEnterWindow, a, kInSender},
      {"A", kDragTrackingInWindow, a, kInSender},
      {"all", kDragTrackingInWindow, a, kInSender},
      // Held in A.
      {"A", kDragTrackingInWindow, a, kInSender},
      {"all", kDragTrackingInWindow, a, kInSender},
      // Over to B: A's own handler is left; the one of every window stays entered.
      {"A", kDragTrackingLeaveWindow, a, kLeft},
      {"all", kDragTrackingLeaveWindow, a, kLeft},
      {"A", kDragTrackingLeaveHandler, a, kLeft},
      {"B", kDragTrackingEnterHandler, b, kLeft},
      {"B", kDragTrackingEnterWindow, b, kLeft},
      {"all", kDragTrackingEnterWindow, b, kLeft},
      {"B", kDragTrackingInWindow, b, kLeft},
      {"all", kDragTrackingInWindow, b, kLeft},
      // The release in B: one more look, the window is left, the drop, the handlers left.
      {"B", kDragTrackingInWindow, b, kLeft},
      {"all", kDragTrackingInWindow, b, kLeft},
      {"B", kDragTrackingLeaveWindow, b, kLeft},
      {"all", kDragTrackingLeaveWindow, b, kLeft},
      {"B", kDragTrackingLeaveHandler, b, kLeft},
      {"all", kDragTrackingLeaveHandler, b, kLeft},
  };
  // Comparing the whole vector also checks the moment the attributes switch from kInSender to
  // kLeft, at A's first leave-window message.
  EXPECT_EQ(TheRecorder().seen, expected);
  EXPECT_EQ(log.calls, 1);
  Point origin, mouse;
  GetDragOrigin(d, &origin);
  GetDragMouse(d, &mouse, nullptr);
  // After TrackDrag returns, the origin is still the press point and the drag mouse is the release
  // point.
  EXPECT_EQ(origin, P(100, 200));
  EXPECT_EQ(mouse, P(600, 250));
  SInt16 now = 0, down = 0, up = 0;
  GetDragModifiers(d, &now, &down, &up);
  EXPECT_EQ(down, SInt16(shiftKey));
  DisposeDrag(d);
}

TEST_F(TrackingTest, ADragThatStaysInItsWindowNeverLeavesIt) {
  InstallTrackingHandler(&RecordingHandler, a, kA);
  DragRef d = TextDrag();
  EXPECT_EQ(DragAcross(d, P(300, 380)), dragNotAcceptedErr);  // A has no receiver
  ASSERT_FALSE(TheRecorder().seen.empty());
  // Every message names A with kInSender, so kDragHasLeftSenderWindow is never set while the mouse
  // stays inside A.
  for (const Seen& s : TheRecorder().seen) {
    EXPECT_EQ(s.window, a);
    EXPECT_EQ(s.attributes, kInSender) << "message " << s.message;
  }
  DisposeDrag(d);
}

TEST_F(TrackingTest, TheDropGoesToTheReceiversOfTheWindowUnderTheMouse) {
  struct Case {
    const char* what;
    // The value 1 marks "no receiver installed", since no case uses 1 as an answer. The case
    // answering -1 shows that a nonzero answer other than dragNotAcceptedErr also hands the drop
    // on to the every-window receiver.
    OSErr own;     // answer of B's own receiver (1: none installed)
    OSErr common;  // answer of the receiver of every window (1: none installed)
    Point release;
    OSErr expected;
    int ownCalls, commonCalls;
  };
  const Case cases[] = {
      {"B takes it", noErr, 1, P(600, 250), noErr, 1, 0},
      {"B refuses it", dragNotAcceptedErr, 1, P(600, 250), dragNotAcceptedErr, 1, 0},
      {"B's own refuses, every window's takes", -1, noErr, P(600, 250), noErr, 1, 1},
      {"B's own takes first", noErr, noErr, P(600, 250), noErr, 1, 0},
      {"a window without receivers", 1, 1, P(600, 250), dragNotAcceptedErr, 0, 0},
      {"the menu bar", noErr, noErr, P(600, 5), userCanceledErr, 0, 0},
      {"the desktop, nothing promised", noErr, noErr, P(450, 600), userCanceledErr, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The Drag Manager is reset each round. Receivers from the last round would otherwise stay
    // installed, holding the addresses of that round's ReceiveLog locals, and installing again
    // would give duplicateHandlerErr.
    toolbox::drag::ResetDragManager();
    ReceiveLog own{0, c.own, nullptr}, common{0, c.common, nullptr};
    if (c.own != 1) InstallReceiveHandler(&LoggingReceiver, b, &own);
    if (c.common != 1) InstallReceiveHandler(&LoggingReceiver, nullptr, &common);
    DragRef d = TextDrag();
    EXPECT_EQ(DragAcross(d, c.release), c.expected);
    EXPECT_EQ(own.calls, c.ownCalls);
    EXPECT_EQ(common.calls, c.commonCalls);
    DisposeDrag(d);
  }
}

TEST_F(TrackingTest, HandlersAreInstalledOncePerWindow) {
  // Handlers are keyed by procedure and window. The same procedure on A with another reference
  // constant is refused as a duplicate, while the same procedure on B is a new install.
  EXPECT_EQ(InstallTrackingHandler(&RecordingHandler, a, kA), noErr);
  EXPECT_EQ(InstallTrackingHandler(&RecordingHandler, a, kB), duplicateHandlerErr);
  EXPECT_EQ(InstallTrackingHandler(&RecordingHandler, b, kA), noErr);
  EXPECT_EQ(RemoveTrackingHandler(&RecordingHandler, a), noErr);
  EXPECT_EQ(RemoveTrackingHandler(&RecordingHandler, a), handlerNotFoundErr);
  EXPECT_EQ(InstallReceiveHandler(&LoggingReceiver, nullptr, nullptr), noErr);
  EXPECT_EQ(InstallReceiveHandler(&LoggingReceiver, nullptr, nullptr), duplicateHandlerErr);
  // Only the every-window receiver is installed, so removing it for B finds nothing. The null
  // window is its own key, not a match for any window.
  EXPECT_EQ(RemoveReceiveHandler(&LoggingReceiver, b), handlerNotFoundErr);
  EXPECT_EQ(RemoveReceiveHandler(&LoggingReceiver, nullptr), noErr);
}

std::string Text(const AEDesc& desc) {
  // The string is sized to the descriptor's data and filled from it, so no terminating byte is
  // assumed.
  std::string s(std::size_t(AEGetDescDataSize(&desc)), '\0');
  AEGetDescData(&desc, s.data(), Size(s.size()));
  return s;
}

TEST_F(TrackingTest, ADropInAWindowHasNoLocationUntilTheReceiverGivesOne) {
  ReceiveLog log;
  DescType during = 0;
  log.onReceive = [&](DragRef d) {
    AEDesc loc;
    GetDropLocation(d, &loc);
    during = loc.descriptorType;
    AEDisposeDesc(&loc);
  };
  InstallReceiveHandler(&LoggingReceiver, b, &log);
  DragRef d = TextDrag();
  ASSERT_EQ(DragAcross(d), noErr);
  // While the receiver runs, a drop in a window has a typeNull location. The program's receiver is
  // the one to set it.
  EXPECT_EQ(during, typeNull);
  AEDesc set;
  AECreateDesc(typeChar, "here", 4, &set);
  // SetDropLocation still works after TrackDrag has returned, and the next GetDropLocation gives
  // back the text that was set. The test disposes both descriptors it holds.
  EXPECT_EQ(SetDropLocation(d, &set), noErr);
  AEDesc back;
  GetDropLocation(d, &back);
  EXPECT_EQ(Text(back), "here");
  AEDisposeDesc(&set);
  AEDisposeDesc(&back);
  DisposeDrag(d);
}

// The send proc of a promised file: writes "down" the drop location it was given.
struct FileSender {
  int calls = 0;
  std::string location;
};
// This is called when the promised flavour's data is asked for. It records the drop location at
// that moment, then fills the flavour of the requested type with four bytes.
OSErr SendFile(FlavorType type, void* refCon, DragItemRef item, DragRef drag) {
  auto* s = static_cast<FileSender*>(refCon);
  ++s->calls;
  AEDesc loc;
  GetDropLocation(drag, &loc);
  s->location = Text(loc);
  AEDisposeDesc(&loc);
  return SetDragItemFlavorData(drag, item, type, "file", 4, 0);
}

// The promise record: type 'JPEG', creator 0, flags 0, promised flavour 'JPEG'.
const UInt8 kPromise[14] = {'J', 'P', 'E', 'G', 0, 0, 0, 0, 0, 0, 'J', 'P', 'E', 'G'};

TEST_F(TrackingTest, ADropOnTheDesktopAsksForPromisedFilesInTheDesktopFolder) {
  // B's receiver refuses, so only a drop on the desktop can take the promise.
  ReceiveLog refusing{0, dragNotAcceptedErr, nullptr};
  InstallReceiveHandler(&LoggingReceiver, b, &refusing);
  struct Case {
    const char* what;
    FlavorFlags promiseFlags;
    Point release;
    OSErr expected;
    int sends;
    DescType location;
  };
  const Case cases[] = {
      {"promised file", 0, P(450, 600), noErr, 1, typeFileURL},
      // The desktop is another program: a promise meant for the sender only is not for it.
      {"promise for the sender only", flavorSenderOnly, P(450, 600), userCanceledErr, 0,
       typeFileURL},
      // A window that does not take promised files: nothing is asked, nothing written.
      {"a window that refuses", 0, P(600, 250), dragNotAcceptedErr, 0, typeNull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DragRef d = nullptr;
    NewDrag(&d);
    // Only the promise record's flags change from case to case. The 'JPEG' flavour is added empty,
    // and SendFile fills it only when asked.
    AddDragItemFlavor(d, 1, flavorTypePromiseHFS, kPromise, 14, c.promiseFlags);
    AddDragItemFlavor(d, 1, FourCC("JPEG"), nullptr, 0, 0);
    FileSender sender;
    SetDragSendProc(d, &SendFile, &sender);
    EXPECT_EQ(DragAcross(d, c.release), c.expected);
    EXPECT_EQ(sender.calls, c.sends);
    // The location is only compared when the send proc ran, since otherwise it stays empty.
    if (c.sends) {
      EXPECT_EQ(sender.location, "file:///home/tester/Desktop/");
    }
    AEDesc loc;
    GetDropLocation(d, &loc);
    // A drop on the desktop sets a file URL location even when the sender-only promise keeps the
    // send proc from being called. A drop on a window leaves it typeNull.
    EXPECT_EQ(loc.descriptorType, c.location);
    if (c.location == typeFileURL) {
      // value_or("?") turns a URL that fails to parse into a plain mismatch. The expected path
      // keeps its trailing slash, from the folder set in DragTest::SetUp.
      EXPECT_EQ(toolbox::drag::PathFromFileURL(Text(loc)).value_or("?"),
                "/home/tester/Desktop/");
    }
    AEDisposeDesc(&loc);
    DisposeDrag(d);
  }
}

TEST_F(TrackingTest, TheDesktopSeesNoSenderOnlyFlavoursButTheProgramDoes) {
  auto flavoursSeen = [](DragRef d) {
    std::vector<FlavorType> types;
    UInt16 n = 0;
    CountDragItemFlavors(d, 1, &n);
    for (UInt16 i = 1; i <= n; ++i) {
      FlavorType t = 0;
      GetFlavorType(d, 1, i, &t);
      types.push_back(t);
    }
    FlavorFlags f;
    // GetFlavorFlags on the sender-only flavour tells whether that flavour is visible to whoever
    // is reading the drag.
    const OSErr hidden = GetFlavorFlags(d, 1, flavorTypeHFS, &f);
    return std::make_pair(types, hidden);
  };
  std::pair<std::vector<FlavorType>, OSErr> onDesktop, inWindow;
  // The desktop receiver refuses so the drag just ends. The loop drops once on the desktop at
  // (450, 600) and once on B, and each lambda keeps what its side saw.
  toolbox::drag::SetDesktopReceiver([&](DragRef d) {
    onDesktop = flavoursSeen(d);
    return dragNotAcceptedErr;
  });
  ReceiveLog log;
  log.onReceive = [&](DragRef d) { inWindow = flavoursSeen(d); };
  InstallReceiveHandler(&LoggingReceiver, b, &log);
  for (Point release : {P(450, 600), P(600, 250)}) {
    DragRef d = nullptr;
    NewDrag(&d);
    AddDragItemFlavor(d, 1, flavorTypeHFS, "spec", 4, flavorSenderOnly);
    AddDragItemFlavor(d, 1, FourCC("TEXT"), "t", 1, 0);
    DragAcross(d, release);
    DisposeDrag(d);
  }
  // The desktop counts only 'TEXT', and asking for the hidden 'hfs ' flavour fails. Inside the
  // program both flavours show, in the order they were added.
  EXPECT_EQ(onDesktop.first, std::vector<FlavorType>{FourCC("TEXT")});
  EXPECT_EQ(onDesktop.second, badDragFlavorErr);
  EXPECT_EQ(inWindow.first, (std::vector<FlavorType>{flavorTypeHFS, FourCC("TEXT")}));
  EXPECT_EQ(inWindow.second, noErr);
}

TEST_F(TrackingTest, ADragUnderWayCannotBeDisposedOfOrStartedAgain) {
  OSErr disposed = noErr, nested = noErr;
  ReceiveLog log;
  log.onReceive = [&](DragRef d) {
    // Inside the receiver the drag is still under way. Disposing of it and tracking it again are
    // both refused with paramErr, yet DisposeDrag works once TrackDrag has returned.
    disposed = DisposeDrag(d);
    EventRecord ev;
    ev.where = P(600, 250);
    nested = TrackDrag(d, &ev, nullptr);
  };
  InstallReceiveHandler(&LoggingReceiver, b, &log);
  DragRef d = TextDrag();
  EXPECT_EQ(DragAcross(d), noErr);
  EXPECT_EQ(disposed, paramErr);
  EXPECT_EQ(nested, paramErr);
  EXPECT_EQ(DisposeDrag(d), noErr);
}

TEST_F(TrackingTest, AHandlerRemovedDuringTheDragIsNotCalledAgain) {
  InstallTrackingHandler(&RecordingHandler, a, kA);
  TheRecorder().onMessage = [&](DragTrackingMessage m, WindowRef, DragRef) {
    // The handler removes itself at its first in-window message. The three recorded messages are
    // all that reach it, with no leave-window or leave-handler afterwards.
    if (m == kDragTrackingInWindow) RemoveTrackingHandler(&RecordingHandler, a);
  };
  DragRef d = TextDrag();
  DragAcross(d);
  ASSERT_EQ(TheRecorder().seen.size(), 3u);  // enter handler, enter window, in window
  EXPECT_EQ(TheRecorder().seen.back().message, kDragTrackingInWindow);
  DisposeDrag(d);
}

TEST_F(TrackingTest, WaitMouseMovedAnswersOnceTheMouseLeavesTheSlop) {
  struct Case {
    const char* what;
    std::vector<Point> moves;
    Boolean expected;
  };
  // Moves of 3 and then 4 pixels on each axis still count as not moved. A move of 5 pixels on a
  // single axis, horizontal or vertical, counts as moved.
  const Case cases[] = {
      {"released without moving", {}, false},
      {"moved within the slop, released", {P(103, 197), P(96, 204)}, false},
      {"moved past the slop", {P(102, 200), P(105, 200)}, true},
      {"moved up past the slop", {P(100, 195)}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The scripted mouse is cleared so that moves left from an earlier case are not replayed here.
    ScriptedMouse::Get().Clear();
    PressAt(P(100, 200));
    for (Point p : c.moves) ScriptedMouse::Get().MoveTo(p);
    ScriptedMouse::Get().Release(c.moves.empty() ? P(100, 200) : c.moves.back());
    EXPECT_EQ(WaitMouseMoved(P(100, 200)), c.expected);
    // Draining the events keeps this case's press and release from reaching the next case.
    DrainEvents(everyEvent);
  }
}

}  // namespace
}  // namespace drag_test
