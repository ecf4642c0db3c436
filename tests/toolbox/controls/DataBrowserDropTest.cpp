// Drops onto a Data Browser: what the accept-drag callback is asked and what it answers
// decides whether an item (a container, or a leaf whose custom cell takes the drag) or the
// whole browser is shown as the target; the receive-drag callback's answer is the drop's
// result; leaving clears the feedback; a browser without callbacks takes nothing; the
// window's handlers go with its last browser; files dropped by another program arrive the
// same way; the list scrolls while the mouse rests near its edge.
#include <string>
#include <vector>

#include "tests/toolbox/controls/DataBrowserTestSupport.h"
#include "toolbox/drag/Drag.h"
#include "toolbox/drag/DragHostDrop.h"

namespace databrowser_test {
namespace {

using windows_test::ScriptedMouse;

// Property ID of the 60-pixel custom column that MakeDropBrowser adds in list view.
constexpr DataBrowserPropertyID kCustom = FourCC("cust");

// What the probe (a tracking handler installed after the browser's) saw while the drag was
// over the window: the item drawn as the drop target and whether the hilite framed the
// browser.
struct Seen {
  DataBrowserItemID target = kDataBrowserNoItem;
  bool framed = false;
};

// The drag callbacks are free functions that reach the running test through the static `drop`. The
// sender window lies to the right of the browser's window, where each drag starts, and the current
// port is set to the browser's window afterwards.
class DropTest : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    toolbox::drag::ResetDragManager();
    drop = this;
    sender = WindowTest::Make(kDocumentWindowClass, kWindowNoAttributes, R(760, 120, 960, 320));
    SetPortWindowPort(window);
  }
  void TearDown() override {
    drop = nullptr;
    toolbox::drag::ResetDragManager();
    BrowserTest::TearDown();
  }

  // Gives "none" for kDataBrowserNoItem, so the call strings name the whole browser that way.
  std::string NameOf(DataBrowserItemID item) const {
    return item == kDataBrowserNoItem ? "none" : N(item)->name;
  }
  // Also notes whether the first drag item carries a file URL flavor, which lets the host-drop
  // test tell where the drag came from. The answer depends on whether an item or the whole browser
  // is asked.
  static Boolean Accept(ControlRef, DragRef drag, DataBrowserItemID item) {
    drop->calls.push_back("accept " + drop->NameOf(item));
    DragItemRef first = 0;
    FlavorFlags flags = 0;
    drop->sawFileURL = GetDragItemReferenceNumber(drag, 1, &first) == noErr &&
                       GetFlavorFlags(drag, first, kDragFlavorTypeFileURL, &flags) == noErr;
    return item == kDataBrowserNoItem ? drop->acceptBrowser : drop->acceptItems;
  }
  static Boolean Receive(ControlRef, DragRef drag, DataBrowserItemID item) {
    drop->calls.push_back("receive " + drop->NameOf(item));
    (void)drag;
    return drop->receiveAnswer;
  }
  // Returns 1 to take the drag and 0 to refuse; the 1 reappears as the flags in "cell receive ...
  // 1".
  static DataBrowserDragFlags CustomAccept(ControlRef, DataBrowserItemID item,
                                           DataBrowserPropertyID, const Rect*, DragRef) {
    drop->calls.push_back("cell accept " + drop->NameOf(item));
    return drop->cellTakes ? 1 : 0;
  }
  static Boolean CustomReceive(ControlRef, DataBrowserItemID item, DataBrowserPropertyID,
                               DataBrowserDragFlags flags, DragRef) {
    drop->calls.push_back("cell receive " + drop->NameOf(item) + " " + std::to_string(flags));
    return true;
  }
  // Only in-window tracking is sampled, and each call overwrites `seen`, so it holds what was on
  // screen at the last move inside the window.
  static OSErr Probe(DragTrackingMessage message, WindowRef, void*, DragRef) {
    if (message != kDragTrackingInWindow) return noErr;
    drop->seen = drop->Look();
    drop->seenOnce = true;
    return noErr;
  }
  // Walks every item recursively and keeps the last one in the drag-target state. It then
  // composites the screen and compares the low 24 bits of the pixel at the middle of the browser's
  // left edge with the drag hilite colour.
  Seen Look() {
    Seen s;
    for (DataBrowserItemID i : Items(browser, kDataBrowserNoItem, true)) {
      DataBrowserItemState state = 0;
      GetDataBrowserItemState(browser, i, &state);
      if (state & kDataBrowserItemIsDragTarget) s.target = i;
    }
    toolbox::windows::CompositeScreen();
    Rect b;
    GetControlBounds(browser, &b);
    const Point edge = Global(Pt(b.left, (b.top + b.bottom) / 2));
    s.framed = (toolbox::windows::ScreenPixel(edge.h, edge.v) & 0xFFFFFF) ==
               (toolbox::drag::kDragHiliteColor & 0xFFFFFF);
    return s;
  }

  // The custom and ordinary callbacks are both read first and only their drag entries are
  // replaced. The list view gets the custom column so that a leaf's cell can be asked about the
  // drag.
  ControlRef MakeDropBrowser(DataBrowserViewStyle style, bool withCallbacks = true) {
    browser = MakeBrowser(style);
    if (style == kDataBrowserListView) {
      AddColumn(browser, kCustom, kDataBrowserCustomType, 60, "");
    }
    if (withCallbacks) {
      DataBrowserCallbacks cb;
      GetDataBrowserCallbacks(browser, &cb);
      cb.u.acceptDragCallback = &Accept;
      cb.u.receiveDragCallback = &Receive;
      EXPECT_EQ(SetDataBrowserCallbacks(browser, &cb), noErr);
      DataBrowserCustomCallbacks custom;
      GetDataBrowserCustomCallbacks(browser, &custom);
      custom.u.acceptDragCallback = &CustomAccept;
      custom.u.receiveDragCallback = &CustomReceive;
      SetDataBrowserCustomCallbacks(browser, &custom);
    }
    InstallTrackingHandler(&Probe, window, nullptr);
    return browser;
  }

  // A drag of one 'TEXT' item from the sender window through the points (local to the
  // browser's window), released at the last.
  OSErr DragThrough(const std::vector<Point>& path, int restAtEnd = 0) {
    DragRef d = nullptr;
    EXPECT_EQ(NewDrag(&d), noErr);
    AddDragItemFlavor(d, 1, FourCC("TEXT"), "abc", 3, 0);
    const Point start{200, 850};
    ScriptedMouse& m = ScriptedMouse::Get();
    m.Press(start);
    m.MoveTo(Point{210, 860});
    for (Point p : path) m.MoveTo(Global(p));
    for (int i = 0; i < restAtEnd; ++i) m.MoveTo(Global(path.back()));
    m.Release(path.empty() ? start : Global(path.back()));
    EventRecord ev{};
    ev.what = mouseDown;
    ev.where = start;
    ev.when = TickCount();
    // TrackDrag runs the whole drag from the scripted mouse, with the event giving its starting
    // point and time.
    const OSErr err = TrackDrag(d, &ev, nullptr);
    DisposeDrag(d);
    return err;
  }

  static inline DropTest* drop = nullptr;
  WindowRef sender = nullptr;
  ControlRef browser = nullptr;
  std::vector<std::string> calls;
  bool sawFileURL = false;
  bool acceptItems = true;
  bool acceptBrowser = true;
  bool receiveAnswer = true;
  bool cellTakes = false;
  Seen seen;
  bool seenOnce = false;
};

struct DropCase {
  const char* name;
  DataBrowserViewStyle style;
  const char* open;    // a folder opened first, or null
  Point at;            // where the drop is made (window local)
  bool acceptItems, acceptBrowser, receiveAnswer, cellTakes;
  const char* target;  // the item shown as target, "" for none
  bool framed;         // the whole browser hilited
  OSErr result;
  std::vector<std::string> calls;
};

class DataBrowserDropCaseTest : public DropTest, public ::testing::WithParamInterface<DropCase> {};

// The container is opened and the answers are set before the drag, so the callbacks see this
// case's settings from the first move.
TEST_P(DataBrowserDropCaseTest, FeedbackAndResultFollowTheCallbacks) {
  const DropCase& k = GetParam();
  MakeDropBrowser(k.style);
  if (k.open) OpenDataBrowserContainer(browser, Find(k.open)->id());
  acceptItems = k.acceptItems;
  acceptBrowser = k.acceptBrowser;
  receiveAnswer = k.receiveAnswer;
  cellTakes = k.cellTakes;
  EXPECT_EQ(DragThrough({k.at}), k.result);
  // Without at least one in-window probe, `seen` would still hold its defaults and prove nothing.
  ASSERT_TRUE(seenOnce);
  EXPECT_EQ(seen.target == kDataBrowserNoItem ? std::string() : N(seen.target)->name,
            std::string(k.target));
  EXPECT_EQ(seen.framed, k.framed);
  EXPECT_EQ(calls, k.calls);
  // Nothing is left shown once the drop is over.
  const Seen after = Look();
  EXPECT_EQ(after.target, kDataBrowserNoItem);
  EXPECT_FALSE(after.framed);
}

// Tracing the cases: a refused container makes the browser the next one asked ("accept none"), and
// its acceptance frames the browser. After Dossier 01 is opened, row 1 is the leaf A fichier 00,
// which goes straight to the browser. When the receiver refuses, the container is still shown as
// the target but the result is dragNotAcceptedErr. In the custom-cell cases the horizontal
// position lies in the custom column: the cell is asked before the ordinary callback, and its
// receive takes the drop instead of Receive.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataBrowserDropCaseTest,
    ::testing::Values(
        DropCase{"AContainerTakesTheDrop", kDataBrowserListView, nullptr, RowPoint(2), true, true,
                 true, false, "Dossier 03", false, noErr,
                 {"accept Dossier 03", "receive Dossier 03"}},
        DropCase{"ARefusedContainerLeavesTheBrowser", kDataBrowserListView, nullptr, RowPoint(2),
                 false, true, true, false, "", true, noErr,
                 {"accept Dossier 03", "accept none", "receive none"}},
        DropCase{"ALeafMakesTheBrowserTheTarget", kDataBrowserListView, "Dossier 01",
                 RowPoint(1), true, true, true, false, "", true, noErr,
                 {"accept none", "receive none"}},
        DropCase{"BelowTheRowsIsTheBrowser", kDataBrowserListView, nullptr, RowPoint(21), true,
                 true, true, false, "", true, noErr, {"accept none", "receive none"}},
        DropCase{"RefusedEverywhere", kDataBrowserListView, nullptr, RowPoint(2), false, false,
                 true, false, "", false, dragNotAcceptedErr,
                 {"accept Dossier 03", "accept none"}},
        DropCase{"TheReceiverRefuses", kDataBrowserListView, nullptr, RowPoint(2), true, true,
                 false, false, "Dossier 03", false, dragNotAcceptedErr,
                 {"accept Dossier 03", "receive Dossier 03"}},
        DropCase{"ACustomCellTakesALeaf", kDataBrowserListView, "Dossier 01",
                 RowPoint(1, 11 + 480 + 30), true, true, true, true, "A fichier 00", false,
                 noErr,
                 {"cell accept A fichier 00", "accept A fichier 00",
                  "cell receive A fichier 00 1"}},
        DropCase{"ACustomCellThatRefusesLeavesTheBrowser", kDataBrowserListView, "Dossier 01",
                 RowPoint(1, 11 + 480 + 30), true, true, true, false, "", true, noErr,
                 {"cell accept A fichier 00", "accept none", "receive none"}},
        DropCase{"AColumnViewContainer", kDataBrowserColumnView, nullptr, CellPoint(0, 2), true,
                 true, true, false, "Dossier 03", false, noErr,
                 {"accept Dossier 03", "receive Dossier 03"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The pixel 150 to the right of the row point is read before, during and after the drag. It should
// show the primary highlight only while the drag is over the row.
TEST_F(DropTest, TheTargetRowIsDrawnHighlighted) {
  MakeDropBrowser(kDataBrowserListView);
  const Point at = RowPoint(2);
  const UInt32 plain = testsupport::Pixel(Pixels(), at.h + 150, at.v);
  UInt32 during = 0;
  RemoveTrackingHandler(&Probe, window);  // this one looks at the window's pixels instead
  // The replacement handler is a captureless lambda, so it can only reach the sample and the point
  // through statics.
  static UInt32* out = nullptr;
  out = &during;
  static Point where;
  where = at;
  InstallTrackingHandler(
      [](DragTrackingMessage m, WindowRef w, void*, DragRef) -> OSErr {
        if (m == kDragTrackingInWindow)
          *out = testsupport::Pixel(testsupport::ViewOf(GetWindowPort(w)), where.h + 150,
                                    where.v);
        return noErr;
      },
      window, nullptr);
  EXPECT_EQ(DragThrough({at}), noErr);
  RGBColor hilite{};
  GetThemeBrushAsColor(kThemeBrushPrimaryHighlightColor, 32, true, &hilite);
  EXPECT_EQ(during & 0xFFFFFF, ((UInt32(hilite.red) >> 8) << 16) |
                                   ((UInt32(hilite.green) >> 8) << 8) | (hilite.blue >> 8));
  EXPECT_EQ(testsupport::Pixel(Pixels(), at.h + 150, at.v), plain) << "drawn plain again";
}

// The release happens back over the sender window, so only the accept of the first pass reaches
// the browser and nothing is received.
TEST_F(DropTest, LeavingClearsTheFeedbackAndDropsNothing) {
  MakeDropBrowser(kDataBrowserListView);
  // Over a folder, then back to the sender window for the release.
  EXPECT_EQ(DragThrough({RowPoint(2), Pt(750, 100)}), dragNotAcceptedErr);
  EXPECT_EQ(calls, (std::vector<std::string>{"accept Dossier 03"}));
  const Seen after = Look();
  EXPECT_EQ(after.target, kDataBrowserNoItem);
  EXPECT_FALSE(after.framed);
}

// Points a and b are on the same row (Dossier 03) at different positions, so the browser asks only
// once for them; c on the next row asks again.
TEST_F(DropTest, MovingOnAsksAgainOnlyForAnotherItem) {
  MakeDropBrowser(kDataBrowserListView);
  const Point a = RowPoint(2), b = RowPoint(2, 200), c = RowPoint(3);
  EXPECT_EQ(DragThrough({a, b, c}), noErr);
  EXPECT_EQ(calls, (std::vector<std::string>{"accept Dossier 03", "accept Dossier 04",
                                             "receive Dossier 04"}));
}

TEST_F(DropTest, ABrowserWithoutCallbacksTakesNoDrop) {
  MakeDropBrowser(kDataBrowserListView, false);
  EXPECT_EQ(DragThrough({RowPoint(2)}), dragNotAcceptedErr);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(seen.target, kDataBrowserNoItem);
  EXPECT_FALSE(seen.framed);
}

// The first pass hides the browser and the second disables it, each on a fresh browser that is
// disposed of at the end of its pass.
TEST_F(DropTest, AHiddenOrDisabledBrowserTakesNoDrop) {
  for (int disabled = 0; disabled < 2; ++disabled) {
    MakeDropBrowser(kDataBrowserListView);
    if (disabled) DisableControl(browser);
    else HideControl(browser);
    calls.clear();
    EXPECT_EQ(DragThrough({RowPoint(2)}), dragNotAcceptedErr) << disabled;
    EXPECT_TRUE(calls.empty()) << disabled;
    DisposeControl(browser);
  }
}

TEST_F(DropTest, TheWindowsHandlersGoWithItsLastBrowser) {
  MakeDropBrowser(kDataBrowserListView);
  // The probe is removed first, so the counts below are only the browser's own handlers.
  RemoveTrackingHandler(&Probe, window);
  Rect r = R(20, 450, 200, 455);
  ControlRef second = nullptr;
  ASSERT_EQ(CreateDataBrowserControl(window, &r, kDataBrowserListView, &second), noErr);
  // Two browsers in one window share a single pair of handlers, and the pair stays until the last
  // browser is disposed of.
  EXPECT_EQ(toolbox::drag::TrackingHandlerCount(window), 1) << "one pair for the window";
  EXPECT_EQ(toolbox::drag::ReceiveHandlerCount(window), 1);
  DisposeControl(browser);
  EXPECT_EQ(toolbox::drag::TrackingHandlerCount(window), 1);
  DisposeControl(second);
  EXPECT_EQ(toolbox::drag::TrackingHandlerCount(window), 0);
  EXPECT_EQ(toolbox::drag::ReceiveHandlerCount(window), 0);
  // A window disposed of with its browser takes the handlers along.
  WindowRef other = WindowTest::Make(kDocumentWindowClass, kWindowNoAttributes, R(100, 600, 300, 700));
  ASSERT_EQ(CreateDataBrowserControl(other, &r, kDataBrowserListView, &second), noErr);
  EXPECT_EQ(toolbox::drag::ReceiveHandlerCount(other), 1);
  DisposeWindow(other);
  EXPECT_EQ(toolbox::drag::TrackingHandlerCount(other), 0);
  EXPECT_EQ(toolbox::drag::ReceiveHandlerCount(other), 0);
}

// A single path dropped on row 2 goes through the same accept and receive as an in-app drag and
// carries a file URL flavor. Two paths dropped on row 21, below the rows, reach the whole browser,
// and the refusing receiver turns them into dragNotAcceptedErr.
TEST_F(DropTest, FilesDroppedByAnotherProgramReachTheBrowser) {
  MakeDropBrowser(kDataBrowserListView);
  EXPECT_EQ(toolbox::drag::DeliverHostFileDrop({"/tmp/notes.txt"}, Global(RowPoint(2))), noErr);
  EXPECT_EQ(calls, (std::vector<std::string>{"accept Dossier 03", "receive Dossier 03"}));
  EXPECT_TRUE(sawFileURL);
  receiveAnswer = false;
  calls.clear();
  EXPECT_EQ(toolbox::drag::DeliverHostFileDrop({"/tmp/a", "/tmp/b"}, Global(RowPoint(21))),
            dragNotAcceptedErr);
  EXPECT_EQ(calls, (std::vector<std::string>{"accept none", "receive none"}));
}

struct ScrollCase {
  const char* name;
  bool bottom;      // the band along the bottom edge, else the top
  int startTop;     // the scroll position before the drag
  int rests;        // moves at the same point
  bool scrolls;
};

class DataBrowserAutoScrollTest : public DropTest,
                                  public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(DataBrowserAutoScrollTest, TheListScrollsWhileTheMouseRestsNearItsEdge) {
  const ScrollCase& k = GetParam();
  MakeDropBrowser(kDataBrowserListView);
  // Opening two folders adds their items to the list, which gives it rows to scroll in both
  // directions.
  OpenDataBrowserContainer(browser, Find("Dossier 01")->id());
  OpenDataBrowserContainer(browser, Find("Dossier 02")->id());
  SetDataBrowserScrollPosition(browser, UInt32(k.startTop), 0);
  Rect b;
  GetControlBounds(browser, &b);
  // The list's content: below the header, above the horizontal scroll bar.
  const Point at = k.bottom ? Pt(150, b.bottom - 1 - 4) : Pt(150, b.top + 1 + 17 + 3);
  EXPECT_EQ(DragThrough({at}, k.rests), noErr);
  UInt32 top = 0;
  GetDataBrowserScrollPosition(browser, &top, nullptr);
  const int expected = !k.scrolls ? 0 : (k.bottom ? 1 : -1);
  // (top > start) - (top < start) reduces the move to -1, 0 or 1, so only its direction is
  // compared.
  EXPECT_EQ((int(top) > k.startTop) - (int(top) < k.startTop), expected) << top;
}

// Thirty rests at one point scroll the list, while a single rest only passes by. At scroll
// position 0 the top band has nothing above it to scroll to.
INSTANTIATE_TEST_SUITE_P(
    Bands, DataBrowserAutoScrollTest,
    ::testing::Values(ScrollCase{"RestingAtTheBottomScrollsDown", true, 0, 30, true},
                      ScrollCase{"RestingAtTheTopScrollsUp", false, 180, 30, true},
                      ScrollCase{"PassingByDoesNotScroll", true, 0, 1, false},
                      ScrollCase{"AtTheTopOfTheListNothingMoves", false, 0, 30, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace databrowser_test
