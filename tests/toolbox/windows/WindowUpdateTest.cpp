// Update regions, update events, and drawing limited to the update region between
// BeginUpdate and EndUpdate.
#include "tests/toolbox/windows/WindowTestSupport.h"

namespace windows_test {
namespace {

// Copies the window's update region into a fresh region and returns its bounding box in screen
// coordinates; an empty region comes back as 0,0,0,0.
Rect UpdateBounds(WindowRef w) {
  RgnHandle rgn = NewRgn();
  GetWindowRegion(w, kWindowUpdateRgn, rgn);
  Rect r;
  GetRegionBounds(rgn, &r);
  DisposeRgn(rgn);
  return r;
}

TEST_F(WindowTest, ShowingInvalidatesTheContentAndPostsOneUpdate) {
  WindowRef w = Make(kDocumentWindowClass, 0, R(100, 100, 300, 200));
  EXPECT_EQ(UpdateBounds(w), R(100, 100, 300, 200));
  Rect more = R(0, 0, 10, 10);
  InvalWindowRect(w, &more);  // already pending: no second event
  auto evs = DrainEvents(updateMask);
  ASSERT_EQ(evs.size(), 1u);
  EXPECT_EQ(evs[0].what, updateEvt);
  EXPECT_EQ(evs[0].message, reinterpret_cast<unsigned long>(w));
}

TEST_F(WindowTest, HiddenWindowsGetNoUpdateEventUntilShown) {
  WindowRef w = Make(kDocumentWindowClass, 0, R(100, 100, 300, 200), false);
  Rect r = R(0, 0, 10, 10);
  InvalWindowRect(w, &r);
  EXPECT_TRUE(DrainEvents(updateMask).empty());
  ShowWindow(w);
  EXPECT_EQ(DrainEvents(updateMask).size(), 1u);
}

TEST_F(WindowTest, InvalAndValidWorkInPortCoordinatesClippedToContent) {
  WindowRef w = Make(kDocumentWindowClass, 0, R(100, 100, 300, 200));
  // An empty Begin/EndUpdate pair clears what showing the window invalidated, and DrainEvents
  // discards the update event already queued, so each check below starts from an empty region.
  BeginUpdate(w);
  EndUpdate(w);
  DrainEvents(everyEvent);
  EXPECT_EQ(UpdateBounds(w), R(0, 0, 0, 0));
  SetPortWindowPort(w);
  SetOrigin(50, 0);  // port coordinates follow the origin
  Rect r = R(40, -10, 80, 20);
  InvalWindowRect(w, &r);
  // Worked example: with origin 50, port x 40..80 is content x -10..30, clipped to 0..30, which is
  // screen 100..130; y -10..20 is clipped to 0..20, which is screen 100..120.
  EXPECT_EQ(UpdateBounds(w), R(100, 100, 130, 120));  // clipped at the content's left/top
  Rect v = R(50, 0, 60, 20);
  // Port x 50..60 is content x 0..10, so screen 100..110 is removed from the left of the region.
  ValidWindowRect(w, &v);
  EXPECT_EQ(UpdateBounds(w), R(110, 100, 130, 120));
  // Two changes to the region still queue one update event.
  EXPECT_EQ(DrainEvents(updateMask).size(), 1u);
  // A null rectangle is refused with paramErr.
  EXPECT_EQ(InvalWindowRect(w, nullptr), paramErr);
}

TEST_F(WindowTest, DrawingBetweenBeginAndEndUpdateReachesOnlyTheUpdateRegion) {
  WindowRef w = Make(kDocumentWindowClass, 0, R(100, 100, 300, 200));
  SetPortWindowPort(w);
  BeginUpdate(w);
  EndUpdate(w);
  Rect inval = R(10, 10, 30, 30);
  InvalWindowRect(w, &inval);
  BeginUpdate(w);
  EXPECT_EQ(UpdateBounds(w), R(0, 0, 0, 0));  // emptied as the update starts
  Rect all = R(0, 0, 200, 100);
  // Between BeginUpdate and EndUpdate the whole-port paint lands only on the update rectangle at
  // content 10..30.
  PaintRect(&all);
  EndUpdate(w);
  toolbox::windows::CompositeScreen();
  using toolbox::windows::ScreenPixel;
  // The rectangle's right and bottom edges are exclusive, so content 29 is painted while 30 and 9
  // stay white.
  EXPECT_EQ(RGB(ScreenPixel(100 + 10, 100 + 10)), 0x000000u);
  EXPECT_EQ(RGB(ScreenPixel(100 + 29, 100 + 29)), 0x000000u);
  EXPECT_EQ(RGB(ScreenPixel(100 + 30, 100 + 10)), 0xFFFFFFu);
  EXPECT_EQ(RGB(ScreenPixel(100 + 9, 100 + 15)), 0xFFFFFFu);
  // After EndUpdate the whole port can be drawn again.
  PaintRect(&all);
  toolbox::windows::CompositeScreen();
  // Content x 150 lies outside the earlier update rectangle, so black here shows the restriction
  // ended with EndUpdate.
  EXPECT_EQ(RGB(ScreenPixel(100 + 150, 100 + 50)), 0x000000u);
}

TEST_F(WindowTest, GrowingExposesOnlyTheNewArea) {
  WindowRef w = Make(kDocumentWindowClass, 0, R(100, 100, 300, 200));
  BeginUpdate(w);
  EndUpdate(w);
  DrainEvents(everyEvent);
  // Widening from 200 to 250 with the update flag set invalidates only the new strip, screen x
  // 300..350.
  SizeWindow(w, 250, 100, true);
  EXPECT_EQ(UpdateBounds(w), R(300, 100, 350, 200));
  EXPECT_EQ(DrainEvents(updateMask).size(), 1u);
  BeginUpdate(w);
  EndUpdate(w);
  MoveWindow(w, 500, 400, false);  // moving shows nothing new
  EXPECT_EQ(UpdateBounds(w), R(0, 0, 0, 0));
  SizeWindow(w, 400, 300, false);  // the caller draws it itself
  EXPECT_EQ(UpdateBounds(w), R(0, 0, 0, 0));
  Rect pending = R(0, 0, 10, 10);
  InvalWindowRect(w, &pending);
  SizeWindow(w, 450, 320, false);  // ... but what was already pending stays
  // The pending rectangle keeps its content position and follows the window to screen 500,400.
  EXPECT_EQ(UpdateBounds(w), R(500, 400, 510, 410));
}

TEST_F(WindowTest, ContentPixelsSurviveAResize) {
  WindowRef w = Make(kDocumentWindowClass, 0, R(100, 100, 300, 200));
  SetPortWindowPort(w);
  Rect dot = R(5, 5, 15, 15);
  PaintRect(&dot);
  // Shrinking below the painted dot and growing back must keep its pixels; screen 110,110 is
  // content 10,10, inside the dot.
  SizeWindow(w, 100, 50, true);
  SizeWindow(w, 300, 150, true);
  toolbox::windows::CompositeScreen();
  EXPECT_EQ(RGB(toolbox::windows::ScreenPixel(110, 110)), 0x000000u);
}

}  // namespace
}  // namespace windows_test

namespace windows_test {
namespace {

// Counts draw-content calls, records the port's visible bounds during the call, paints the whole
// port and optionally invalidates it again.
struct DrawContentProbe {
  int calls = 0;
  bool refreshAfterDrawing = false;
  Rect visBounds{};
  static OSStatus Handler(EventHandlerCallRef, EventRef ev, void* data) {
    auto* p = static_cast<DrawContentProbe*>(data);
    WindowRef w = nullptr;
    GetEventParameter(ev, kEventParamDirectObject, typeWindowRef, nullptr, sizeof(w), nullptr, &w);
    ++p->calls;
    RgnHandle vis = NewRgn();
    // The visible region is read inside the handler, where the tests expect it to match the
    // pending update region.
    GetPortVisibleRegion(GetWindowPort(w), vis);
    GetRegionBounds(vis, &p->visBounds);
    DisposeRgn(vis);
    Rect all;
    GetWindowPortBounds(w, &all);
    PaintRect(&all);  // drawn in the window's port, made current
    // This invalidation happens while the draw-content event is being handled.
    if (p->refreshAfterDrawing) InvalWindowRect(w, &all);
    return noErr;
  }
};

TEST_F(WindowTest, DrawContentEventDrawsTheUpdateRegion) {
  WindowRef w = Make(kDocumentWindowClass, 0, R(100, 100, 300, 200));
  BeginUpdate(w);
  EndUpdate(w);
  DrainEvents(everyEvent);
  DrawContentProbe probe;
  const EventTypeSpec kind{kEventClassWindow, kEventWindowDrawContent};
  InstallEventHandler(GetWindowEventTarget(w), DrawContentProbe::Handler, 1, &kind, &probe,
                      nullptr);
  Rect r = R(0, 0, 50, 40);
  InvalWindowRect(w, &r);
  // The handler runs synchronously; screen 120,120 is content 20,20 inside the 50×40 update
  // rectangle, and 160 is content 60, outside it.
  EXPECT_EQ(toolbox::windows::SendWindowDrawContent(w), noErr);
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.visBounds, R(0, 0, 50, 40));
  toolbox::windows::CompositeScreen();
  EXPECT_EQ(RGB(toolbox::windows::ScreenPixel(120, 120)), 0x000000u);
  EXPECT_EQ(RGB(toolbox::windows::ScreenPixel(160, 120)), 0xFFFFFFu);
}

TEST_F(WindowTest, AHandlerThatRefreshesAfterDrawingDoesNotLoop) {
  WindowRef w = Make(kDocumentWindowClass, 0, R(100, 100, 300, 200));
  // No Begin/EndUpdate here, so the region showing the window invalidated is still pending when
  // the event is sent.
  DrainEvents(everyEvent);
  DrawContentProbe probe;
  probe.refreshAfterDrawing = true;
  const EventTypeSpec kind{kEventClassWindow, kEventWindowDrawContent};
  InstallEventHandler(GetWindowEventTarget(w), DrawContentProbe::Handler, 1, &kind, &probe,
                      nullptr);
  toolbox::windows::SendWindowDrawContent(w);
  // Invalidating from inside the handler neither queues an update event nor leaves anything in the
  // update region.
  EXPECT_TRUE(DrainEvents(updateMask).empty());
  RgnHandle update = NewRgn();
  GetWindowRegion(w, kWindowUpdateRgn, update);
  EXPECT_TRUE(EmptyRgn(update));
  DisposeRgn(update);
  // Outside the draw-content event the same call marks the window again.
  Rect r = R(0, 0, 5, 5);
  InvalWindowRect(w, &r);
  EXPECT_EQ(DrainEvents(updateMask).size(), 1u);
}

}  // namespace
}  // namespace windows_test
