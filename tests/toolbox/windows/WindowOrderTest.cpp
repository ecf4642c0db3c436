// Order on the screen, visibility and hiliting, FindWindow's part codes, and the activate
// events that follow the front window.
#include "tests/toolbox/windows/WindowTestSupport.h"

namespace windows_test {
namespace {

// Walks the list from GetWindowList through GetNextWindow until it reaches null, so the vector
// runs front to back.
std::vector<WindowRef> Order() {
  std::vector<WindowRef> out;
  for (WindowRef w = GetWindowList(); w; w = GetNextWindow(w)) out.push_back(w);
  return out;
}

TEST_F(WindowTest, SelectBringSendBehindWithinLayers) {
  WindowRef a = Make(kDocumentWindowClass, 0, R(100, 100, 200, 200));
  WindowRef b = Make(kDocumentWindowClass, 0, R(150, 150, 250, 250));
  WindowRef c = Make(kDocumentWindowClass, 0, R(200, 200, 300, 300));
  WindowRef f = Make(kFloatingWindowClass, 0, R(600, 100, 700, 200));
  // The floating window comes first although it was made last. Among the documents, the one made
  // most recently is in front.
  EXPECT_EQ(Order(), (std::vector<WindowRef>{f, c, b, a}));
  SelectWindow(a);
  EXPECT_EQ(Order(), (std::vector<WindowRef>{f, a, c, b}));
  EXPECT_EQ(FrontWindow(), f);
  EXPECT_EQ(FrontNonFloatingWindow(), a);
  // Moves a to just behind b. From {f, a, c, b} this gives {f, c, b, a}.
  SendBehind(a, b);
  EXPECT_EQ(Order(), (std::vector<WindowRef>{f, c, b, a}));
  // A null behind-window sends c to the back of its own layer.
  SendBehind(c, nullptr);
  EXPECT_EQ(Order(), (std::vector<WindowRef>{f, b, a, c}));
  BringToFront(c);
  EXPECT_EQ(Order(), (std::vector<WindowRef>{f, c, b, a}));
  // A document window cannot go in front of the floating layer, nor behind a window of
  // another layer.
  SendBehind(c, f);
  // Starting from {f, c, b, a}, c cannot go behind f, so it ends at the back of the document layer
  // and f keeps the front.
  EXPECT_EQ(Order().front(), f);
  EXPECT_EQ(Order().back(), c);
}

// b and f are made hidden. b is the newer document, so it sits in front of a in the list but is
// not visible.
TEST_F(WindowTest, FrontQueriesSkipHiddenWindows) {
  WindowRef a = Make(kDocumentWindowClass, 0, R(100, 100, 200, 200));
  WindowRef b = Make(kDocumentWindowClass, 0, R(150, 150, 250, 250), false);
  WindowRef f = Make(kFloatingWindowClass, 0, R(600, 100, 700, 200), false);
  EXPECT_EQ(FrontWindow(), a);
  EXPECT_EQ(FrontNonFloatingWindow(), a);
  // With true only visible windows count, so the answer is a. With false the hidden b, which is in
  // front, is returned.
  EXPECT_EQ(GetFrontWindowOfClass(kDocumentWindowClass, true), a);
  EXPECT_EQ(GetFrontWindowOfClass(kDocumentWindowClass, false), b);
  EXPECT_EQ(GetFrontWindowOfClass(kFloatingWindowClass, true), nullptr);
  // Stepping on from b reaches a, and stepping on from a, the last document, answers null.
  EXPECT_EQ(GetNextWindowOfClass(b, kDocumentWindowClass, false), a);
  EXPECT_EQ(GetNextWindowOfClass(a, kDocumentWindowClass, false), nullptr);
  ShowWindow(f);
  EXPECT_EQ(FrontWindow(), f);
  EXPECT_TRUE(IsWindowVisible(f));
  HideWindow(a);
  EXPECT_FALSE(IsWindowVisible(a));
  // With a hidden and b still hidden, no visible document window remains.
  EXPECT_EQ(FrontNonFloatingWindow(), nullptr);
}

TEST_F(WindowTest, OnlyTheFrontDocumentIsHilitedFloatersAllAre) {
  WindowRef a = Make(kDocumentWindowClass, 0, R(100, 100, 200, 200));
  WindowRef b = Make(kDocumentWindowClass, 0, R(150, 150, 250, 250));
  WindowRef f = Make(kFloatingWindowClass, 0, R(600, 100, 700, 200));
  WindowRef g = Make(kFloatingWindowClass, 0, R(800, 100, 900, 200));
  // b was made last, so it is the front document and the only hilited one. Both floaters are
  // hilited at once.
  EXPECT_TRUE(IsWindowHilited(b));
  EXPECT_FALSE(IsWindowHilited(a));
  EXPECT_TRUE(IsWindowHilited(f));
  EXPECT_TRUE(IsWindowHilited(g));
  SelectWindow(a);
  EXPECT_TRUE(IsWindowHilited(a));
  EXPECT_FALSE(IsWindowHilited(b));
  EXPECT_TRUE(IsWindowActive(a));
  EXPECT_FALSE(IsWindowActive(b));
  // HiliteWindow sets the hilite directly. It does not make b active or move it forward.
  HiliteWindow(b, true);
  EXPECT_TRUE(IsWindowHilited(b));
}

TEST_F(WindowTest, ActivateEventsFollowTheFrontWindowDeactivateFirst) {
  WindowRef a = Make(kDocumentWindowClass, 0, R(100, 100, 200, 200));
  WindowRef b = Make(kDocumentWindowClass, 0, R(150, 150, 250, 250));
  // Empties the queue of whatever creating and showing the windows posted, so only SelectWindow's
  // events are counted below.
  DrainEvents(everyEvent);
  SelectWindow(a);
  auto evs = DrainEvents(activMask);
  ASSERT_EQ(evs.size(), 2u);
  // The old front window's deactivate, with activeFlag clear, comes before the new one's activate.
  EXPECT_EQ(evs[0].message, reinterpret_cast<unsigned long>(b));
  EXPECT_EQ(evs[0].modifiers & activeFlag, 0);
  EXPECT_EQ(evs[1].message, reinterpret_cast<unsigned long>(a));
  EXPECT_EQ(evs[1].modifiers & activeFlag, activeFlag);
  // Selecting the front window again changes nothing; a floating window never takes it.
  SelectWindow(a);
  WindowRef f = Make(kFloatingWindowClass, 0, R(600, 100, 700, 200));
  SelectWindow(f);
  EXPECT_TRUE(DrainEvents(activMask).empty());
  // Hiding the active window activates the next one.
  HideWindow(a);
  evs = DrainEvents(activMask);
  // Hiding a posts a's deactivate and then b's activate. Only the activate is checked here.
  ASSERT_EQ(evs.size(), 2u);
  EXPECT_EQ(evs[1].message, reinterpret_cast<unsigned long>(b));
  EXPECT_EQ(evs[1].modifiers & activeFlag, activeFlag);
}

// Records the kind and the direct-object window of every event it sees. It returns
// eventNotHandledErr so that other handlers still get the event.
struct CarbonLog {
  std::vector<std::pair<UInt32, WindowRef>> events;
  static OSStatus Handler(EventHandlerCallRef, EventRef ev, void* data) {
    WindowRef w = nullptr;
    GetEventParameter(ev, kEventParamDirectObject, typeWindowRef, nullptr, sizeof(w), nullptr,
                      &w);
    static_cast<CarbonLog*>(data)->events.push_back({GetEventKind(ev), w});
    return eventNotHandledErr;
  }
};

TEST_F(WindowTest, ActivatedAndDeactivatedReachTheWindowTargets) {
  WindowRef a = Make(kDocumentWindowClass, 0, R(100, 100, 200, 200));
  WindowRef b = Make(kDocumentWindowClass, 0, R(150, 150, 250, 250));
  CarbonLog log;
  const EventTypeSpec kinds[] = {{kEventClassWindow, kEventWindowActivated},
                                 {kEventClassWindow, kEventWindowDeactivated}};
  // One log is shared by both windows' targets, so the order across the two windows is kept in one
  // list.
  InstallEventHandler(GetWindowEventTarget(a), CarbonLog::Handler, 2, kinds, &log, nullptr);
  InstallEventHandler(GetWindowEventTarget(b), CarbonLog::Handler, 2, kinds, &log, nullptr);
  SelectWindow(a);
  ASSERT_EQ(log.events.size(), 2u);
  EXPECT_EQ(log.events[0], (std::pair<UInt32, WindowRef>{kEventWindowDeactivated, b}));
  EXPECT_EQ(log.events[1], (std::pair<UInt32, WindowRef>{kEventWindowActivated, a}));
}

// Point fields are {v, h}, so every case gives the vertical coordinate first.
struct FindCase {
  const char* name;
  Point where;
  WindowPartCode part;
  bool onWindow;
};

class FindWindowTest : public WindowTest, public ::testing::WithParamInterface<FindCase> {};

// A standard document window with content (100,100)-(400,300): its title bar spans
// v 78 to 99, close box (107,82)-(119,94), collapse (127,82), zoom (147,82), grow box the
// content's last 15 × 15 pixels.
TEST_P(FindWindowTest, PartAtPoint) {
  // The toolbar-button attribute adds the part tested by the "toolbar button" case at h 385.
  WindowRef w = Make(kDocumentWindowClass, kWindowStandardDocumentAttributes |
                                               kWindowToolbarButtonAttribute,
                     R(100, 100, 400, 300));
  WindowRef found = nullptr;
  EXPECT_EQ(FindWindow(GetParam().where, &found), GetParam().part) << GetParam().name;
  // Points that belong to no window (desk, menu bar) must leave found null.
  EXPECT_EQ(found, GetParam().onWindow ? w : nullptr) << GetParam().name;
}

// Worked against content (100,100)-(400,300): the grow box spans v 285 to 299 and h 385 to 399, so
// (295,384) is one pixel left of it. v 300 is just below the content, where only the frame is. v
// 77 is one row above the title bar's top at 78, and h 401 is past the window's right side.
INSTANTIATE_TEST_SUITE_P(
    Points, FindWindowTest,
    ::testing::Values(FindCase{"content", Point{150, 200}, inContent, true},
                      FindCase{"content corner", Point{100, 100}, inContent, true},
                      FindCase{"title bar", Point{85, 250}, inDrag, true},
                      FindCase{"title top row", Point{78, 250}, inDrag, true},
                      FindCase{"close box", Point{88, 113}, inGoAway, true},
                      FindCase{"collapse box", Point{88, 133}, inCollapseBox, true},
                      FindCase{"zoom box", Point{88, 153}, inZoomOut, true},
                      FindCase{"toolbar button", Point{88, 385}, inToolbarButton, true},
                      FindCase{"grow box", Point{295, 395}, inGrow, true},
                      FindCase{"grow box corner", Point{285, 385}, inGrow, true},
                      FindCase{"just left of grow", Point{295, 384}, inContent, true},
                      FindCase{"border", Point{300, 250}, inStructure, true},
                      FindCase{"above the title", Point{77, 250}, inDesk, false},
                      FindCase{"outside right", Point{200, 401}, inDesk, false},
                      FindCase{"menu bar", Point{5, 10}, inMenuBar, false}));

// The two contents overlap in (200,200)-(300,300). b was made later, so it is in front and wins at
// (250,250).
TEST_F(WindowTest, FindWindowTakesTheFrontmostAndIgnoresHidden) {
  WindowRef a = Make(kDocumentWindowClass, 0, R(100, 100, 300, 300));
  WindowRef b = Make(kDocumentWindowClass, 0, R(200, 200, 400, 400));
  WindowRef found = nullptr;
  EXPECT_EQ(FindWindow(Point{250, 250}, &found), inContent);
  EXPECT_EQ(found, b);
  HideWindow(b);
  EXPECT_EQ(FindWindow(Point{250, 250}, &found), inContent);
  EXPECT_EQ(found, a);
  // (350,350) lies only in b, so once b is hidden that point is desk.
  EXPECT_EQ(FindWindow(Point{350, 350}, &found), inDesk);
}

TEST_F(WindowTest, ZoomPartFollowsTheState) {
  WindowRef w = Make(kDocumentWindowClass, kWindowFullZoomAttribute, R(100, 100, 400, 300));
  WindowRef found;
  EXPECT_EQ(FindWindow(Point{88, 153}, &found), inZoomOut);  // boxes keep their places
  ZoomWindow(w, inZoomOut, false);
  Rect s = Bounds(w, kWindowStructureRgn);
  // The point is the same offset from the structure's top-left as (88,153) was before the zoom.
  // Only the part code is expected to change, to inZoomIn.
  EXPECT_EQ(FindWindow(Point{SInt16(s.top + 10), SInt16(s.left + 53)}, &found), inZoomIn);
}

}  // namespace
}  // namespace windows_test
