// Dragging, resizing, pressing boxes and zooming: the tracking loops read a scripted mouse
// on the virtual clock, and the window's handlers see every bounds change.
#include "tests/toolbox/windows/WindowTestSupport.h"

namespace windows_test {
namespace {

// One Carbon bounds event as seen by BoundsLog: its kind, its change attributes, the new bounds
// and the bounds before it.
struct BoundsEvent {
  UInt32 kind;
  UInt32 attributes;
  Rect current;
  Rect previous;
};

struct BoundsLog {
  std::vector<BoundsEvent> events;
  // When set, the handler cuts any BoundsChanging request wider than 200 back to 200 and returns
  // noErr, so the window takes the changed rectangle.
  bool clampWidthTo200 = false;
  static OSStatus Handler(EventHandlerCallRef, EventRef ev, void* data) {
    auto* log = static_cast<BoundsLog*>(data);
    BoundsEvent e{GetEventKind(ev), 0, {}, {}};
    GetEventParameter(ev, kEventParamAttributes, typeUInt32, nullptr, sizeof(UInt32), nullptr,
                      &e.attributes);
    GetEventParameter(ev, kEventParamCurrentBounds, typeQDRectangle, nullptr, sizeof(Rect),
                      nullptr, &e.current);
    // Reads the bounds from before the change, which this handler fetches under this
    // four-character tag.
    GetEventParameter(ev, FourCC("prct"), typeQDRectangle, nullptr, sizeof(Rect), nullptr,
                      &e.previous);
    log->events.push_back(e);
    if (log->clampWidthTo200 && e.kind == kEventWindowBoundsChanging &&
        e.current.right - e.current.left > 200) {
      Rect r = e.current;
      r.right = SInt16(r.left + 200);
      SetEventParameter(ev, kEventParamCurrentBounds, typeQDRectangle, sizeof(Rect), &r);
      return noErr;
    }
    return eventNotHandledErr;
  }
  void Install(WindowRef w) {
    const EventTypeSpec kinds[] = {{kEventClassWindow, kEventWindowBoundsChanging},
                                   {kEventClassWindow, kEventWindowBoundsChanged}};
    InstallEventHandler(GetWindowEventTarget(w), Handler, 2, kinds, this, nullptr);
  }
};

// Trace from the press at (v90, h150): a move to (100,170) shifts the content by (h+20, v+10),
// giving (120,110)-(320,210). A move to (120,200) gives (150,130)-(350,230), and the release at
// (130,210) gives (160,140)-(360,240). Each of the three steps logs Changing and then Changed,
// which makes six events.
TEST_F(WindowTest, DragMovesLiveWithBoundsEventsOnEachStep) {
  WindowRef back = Make(kDocumentWindowClass, 0, R(100, 100, 300, 200));
  // Made after back, so this window is in front and the drag has to bring back forward.
  Make(kDocumentWindowClass, 0, R(400, 100, 600, 200));
  BoundsLog log;
  log.Install(back);
  ScriptedMouse& m = ScriptedMouse::Get();
  m.Press(Point{90, 150});
  m.MoveTo(Point{100, 170});
  m.MoveTo(Point{120, 200});
  m.Release(Point{130, 210});
  DragWindow(back, Point{90, 150}, nullptr);
  EXPECT_EQ(FrontNonFloatingWindow(), back);  // a drag selects the window
  EXPECT_EQ(Bounds(back, kWindowContentRgn), R(160, 140, 360, 240));
  ASSERT_EQ(log.events.size(), 6u);
  EXPECT_EQ(log.events[0].kind, kEventWindowBoundsChanging);
  EXPECT_EQ(log.events[1].kind, kEventWindowBoundsChanged);
  EXPECT_EQ(log.events[1].current, R(120, 110, 320, 210));
  EXPECT_EQ(log.events[1].previous, R(100, 100, 300, 200));
  EXPECT_EQ(log.events[1].attributes,
            kWindowBoundsChangeUserDrag | kWindowBoundsChangeOriginChanged);
  EXPECT_EQ(log.events[5].previous, R(150, 130, 350, 230));
}

TEST_F(WindowTest, DragWithCommandKeepsTheOrderAndTheTitleBelowTheMenuBar) {
  WindowRef back = Make(kDocumentWindowClass, 0, R(100, 100, 300, 200));
  WindowRef front = Make(kDocumentWindowClass, 0, R(400, 100, 600, 200));
  // With the Command key held, the drag must not reorder the windows.
  toolbox::events::HostSetModifiers(cmdKey);
  ScriptedMouse& m = ScriptedMouse::Get();
  m.Press(Point{90, 150});
  m.Release(Point{0, 150});  // far up into the menu bar
  DragWindow(back, Point{90, 150}, nullptr);
  EXPECT_EQ(FrontNonFloatingWindow(), front);
  const Rect s = Bounds(back, kWindowStructureRgn);
  // The release at v 0 would put the frame 90 pixels higher, into the menu bar. The structure's
  // top is held at the menu bar's height instead.
  EXPECT_EQ(s.top, toolbox::windows::MenuBarHeight());
}

TEST_F(WindowTest, DragIsLimitedByTheBoundsRect) {
  WindowRef w = Make(kDocumentWindowClass, 0, R(100, 100, 300, 200));
  ScriptedMouse& m = ScriptedMouse::Get();
  m.Press(Point{90, 150});
  m.Release(Point{90, 900});
  // The limit spans h 0 to 400. The mouse's h of 900 is pinned to 399, one less than the limit's
  // right, so the content moves by 399 − 150.
  const Rect limit = R(0, 0, 400, 800);
  DragWindow(w, Point{90, 150}, &limit);
  EXPECT_EQ(Bounds(w, kWindowContentRgn).left, 100 + (399 - 150));
}

// Press (v195, h295) is in the grow box of content (100,100)-(300,200). The first move (dv +10, dh
// −10) gives a 190 × 110 content. The second (dv +30, dh +50) asks for 250 × 130, and the handler
// cuts the width to 200. The release repeats the last position, so it adds no events.
TEST_F(WindowTest, LiveGrowResizesOnEveryStepAndHonoursTheHandlersBounds) {
  WindowRef w = Make(kDocumentWindowClass,
                     kWindowStandardDocumentAttributes | kWindowLiveResizeAttribute,
                     R(100, 100, 300, 200));
  BoundsLog log;
  log.clampWidthTo200 = true;
  log.Install(w);
  ScriptedMouse& m = ScriptedMouse::Get();
  m.Press(Point{195, 295});
  m.MoveTo(Point{205, 285});  // narrower, taller
  m.MoveTo(Point{225, 345});  // wider than the handler allows
  m.Release(Point{225, 345});
  const long size = GrowWindow(w, Point{195, 295}, nullptr);
  EXPECT_EQ(Bounds(w, kWindowContentRgn), R(100, 100, 300, 230));
  // The answer packs the height, 130, in the high word and the width, 200, in the low word.
  EXPECT_EQ(size, (long(130) << 16) | 200);
  ASSERT_EQ(log.events.size(), 4u);  // the last step gave the same bounds: no events
  EXPECT_EQ(log.events[1].current, R(100, 100, 290, 210));
  EXPECT_EQ(log.events[1].attributes,
            kWindowBoundsChangeUserResize | kWindowBoundsChangeSizeChanged);
  EXPECT_EQ(log.events[2].current, R(100, 100, 350, 230));  // asked for
  EXPECT_EQ(log.events[3].current, R(100, 100, 300, 230));  // applied
  EXPECT_EQ(log.events[3].previous, R(100, 100, 290, 210));
}

TEST_F(WindowTest, LiveGrowGoesOnFromWhereAHandlerMovedTheWindow) {
  WindowRef w = Make(kDocumentWindowClass,
                     kWindowStandardDocumentAttributes | kWindowLiveResizeAttribute,
                     R(100, 100, 300, 200));
  // A handler that keeps the window's right edge at 400 by moving it.
  struct KeepRight {
    // This handler runs only for user resizes. It moves the window so that the content's right
    // edge lands at 400 and keeps the size the grow gave.
    static OSStatus Handler(EventHandlerCallRef, EventRef ev, void*) {
      UInt32 attributes = 0;
      GetEventParameter(ev, kEventParamAttributes, typeUInt32, nullptr, sizeof attributes,
                        nullptr, &attributes);
      if (!(attributes & kWindowBoundsChangeUserResize)) return eventNotHandledErr;
      WindowRef window = nullptr;
      GetEventParameter(ev, kEventParamDirectObject, typeWindowRef, nullptr, sizeof window,
                        nullptr, &window);
      Rect r{};
      GetWindowBounds(window, kWindowContentRgn, &r);
      MoveWindow(window, SInt16(400 - (r.right - r.left)), r.top, false);
      return eventNotHandledErr;
    }
  };
  const EventTypeSpec changed{kEventClassWindow, kEventWindowBoundsChanged};
  InstallEventHandler(GetWindowEventTarget(w), KeepRight::Handler, 1, &changed, nullptr, nullptr);
  ScriptedMouse& m = ScriptedMouse::Get();
  m.Press(Point{195, 295});
  m.MoveTo(Point{195, 315});
  m.MoveTo(Point{205, 335});
  m.Release(Point{205, 335});
  // The first move makes the width 220, and the handler shifts the content's left to 180. The
  // final move gives a 240 × 110 content, which the handler places at left 160.
  GrowWindow(w, Point{195, 295}, nullptr);
  // The size follows the mouse (40 wider, 10 taller); the place stays the handler's.
  EXPECT_EQ(Bounds(w, kWindowContentRgn), R(160, 100, 400, 210));
}

// Without live resize, tracking only measures. The limits' left and top (80, 60) act as the
// minimum width and height, so dragging to (0,0) answers 80 × 60 and the window stays as it was.
TEST_F(WindowTest, GrowWithoutLiveResizeLeavesTheWindowToTheCaller) {
  WindowRef w = Make(kDocumentWindowClass, kWindowStandardDocumentAttributes,
                     R(100, 100, 300, 200));
  BoundsLog log;
  log.Install(w);
  ScriptedMouse& m = ScriptedMouse::Get();
  m.Press(Point{195, 295});
  m.MoveTo(Point{0, 0});  // far beyond the minimum
  m.Release(Point{0, 0});
  const Rect limits = R(80, 60, 1000, 1000);
  const long size = GrowWindow(w, Point{195, 295}, &limits);
  EXPECT_EQ(size, (long(60) << 16) | 80);
  EXPECT_EQ(Bounds(w, kWindowContentRgn), R(100, 100, 300, 200));
  EXPECT_TRUE(log.events.empty());
}

// Releasing where the press started answers 0, even after the mouse left and came back.
TEST_F(WindowTest, GrowReleasedWhereItStartedAnswersZero) {
  WindowRef w = Make(kDocumentWindowClass, kWindowStandardDocumentAttributes,
                     R(100, 100, 300, 200));
  ScriptedMouse& m = ScriptedMouse::Get();
  m.Press(Point{195, 295});
  m.MoveTo(Point{220, 330});
  m.Release(Point{195, 295});
  EXPECT_EQ(GrowWindow(w, Point{195, 295}, nullptr), 0);
}

struct BoxCase {
  const char* name;
  Point release;
  bool inside;
};

class TrackBoxTest : public WindowTest, public ::testing::WithParamInterface<BoxCase> {};

// Press (v88, h113) inside the close box, which spans h 107 to 119 and v 82 to 94. The answer
// depends only on where the mouse is released.
TEST_P(TrackBoxTest, AnswersWhetherReleasedInTheBox) {
  WindowRef w = Make(kDocumentWindowClass, kWindowStandardDocumentAttributes,
                     R(100, 100, 400, 300));
  ScriptedMouse& m = ScriptedMouse::Get();
  m.Press(Point{88, 113});
  m.MoveTo(Point{150, 250});  // out and back again is still a press
  m.MoveTo(Point{88, 112});
  m.Release(GetParam().release);
  EXPECT_EQ(TrackGoAway(w, Point{88, 113}), GetParam().inside) << GetParam().name;
}

// (82,107) is the box's top-left corner and still counts as inside. The collapse box and the title
// count as outside.
INSTANTIATE_TEST_SUITE_P(Releases, TrackBoxTest,
                         ::testing::Values(BoxCase{"inside", Point{88, 113}, true},
                                           BoxCase{"edge of the box", Point{82, 107}, true},
                                           BoxCase{"on the collapse box", Point{88, 133}, false},
                                           BoxCase{"in the title", Point{88, 250}, false}));

// Standard state is (50,60)-(900,700). Zooming out moves the origin and changes the size, and the
// one Changing/Changed pair carries the zoom attribute.
TEST_F(WindowTest, ZoomOutToStandardAndBackToTheUserState) {
  WindowRef w = Make(kDocumentWindowClass, kWindowStandardDocumentAttributes,
                     R(100, 100, 400, 300));
  BoundsLog log;
  log.Install(w);
  const Rect standard = R(50, 60, 900, 700);
  SetWindowStandardState(w, &standard);
  EXPECT_FALSE(IsWindowInStandardState(w, nullptr, nullptr));
  ZoomWindow(w, inZoomOut, false);
  EXPECT_EQ(Bounds(w, kWindowContentRgn), standard);
  EXPECT_TRUE(IsWindowInStandardState(w, nullptr, nullptr));
  ASSERT_EQ(log.events.size(), 2u);
  EXPECT_EQ(log.events[1].attributes, kWindowBoundsChangeZoom |
                                          kWindowBoundsChangeOriginChanged |
                                          kWindowBoundsChangeSizeChanged);
  // Zooming out again keeps the remembered user state.
  ZoomWindow(w, inZoomOut, false);
  ZoomWindow(w, inZoomIn, false);
  EXPECT_EQ(Bounds(w, kWindowContentRgn), R(100, 100, 400, 300));
  Rect user;
  GetWindowUserState(w, &user);
  EXPECT_EQ(user, R(100, 100, 400, 300));
}

TEST_F(WindowTest, DefaultStandardStateFillsTheDesktopBelowTheMenuBar) {
  WindowRef w = Make(kDocumentWindowClass, kWindowFullZoomAttribute, R(100, 100, 400, 300));
  Point ideal;
  Rect standard;
  // Fills ideal and standard before the zoom. Neither variable has a value until this call sets
  // it.
  IsWindowInStandardState(w, &ideal, &standard);
  ZoomWindow(w, inZoomOut, false);
  const Rect s = Bounds(w, kWindowStructureRgn);
  // With no standard state set, the structure fills the 1280 × 800 screen below the 22-pixel menu
  // bar, inset by 4 on every side.
  EXPECT_EQ(s, R(4, 22 + 4, 1280 - 4, 800 - 4));
  EXPECT_EQ(ideal.h, standard.right - standard.left);
}

// Content 398 × 177 makes a 400 × 200 frame. Centred on the 778-pixel-high desktop below the menu
// bar: left (1280 − 400) / 2 = 440, top 22 + 289 = 311.
TEST_F(WindowTest, RepositionCentresAndAlertPositions) {
  WindowRef w = Make(kMovableModalWindowClass, 0, R(0, 100, 398, 277));  // frame 400 × 200
  ASSERT_EQ(RepositionWindow(w, nullptr, kWindowCenterOnMainScreen), noErr);
  EXPECT_EQ(Bounds(w, kWindowStructureRgn), R(440, 22 + (778 - 200) / 2, 840,
                                              22 + (778 - 200) / 2 + 200));
  RepositionWindow(w, nullptr, kWindowAlertPositionOnParentWindow);  // no parent: main screen
  // The alert position puts a third of the free height above the frame: 22 + 578 / 3 = 214.
  EXPECT_EQ(Bounds(w, kWindowStructureRgn).top, 22 + (778 - 200) / 3);
  WindowRef parent = Make(kDocumentWindowClass, 0, R(101, 122, 701, 522));  // frame 602 × 422
  RepositionWindow(w, parent, kWindowCenterOnParentWindow);
  // The parent's frame is 602 × 422 with its top-left at (100,100). Centring the 400 × 200 frame
  // adds (602 − 400) / 2 = 101 and (422 − 200) / 2 = 111.
  EXPECT_EQ(Bounds(w, kWindowStructureRgn), R(100 + 101, 100 + 111, 100 + 501, 100 + 311));
  EXPECT_EQ(RepositionWindow(w, nullptr, 0), paramErr);
}

// second is the newest document window, yet it is placed 20 pixels right of and below first, the
// other document window.
TEST_F(WindowTest, CascadeStaggersBelowTheFrontWindowOfTheClass) {
  WindowRef first = Make(kDocumentWindowClass, 0, R(101, 122, 501, 422));
  WindowRef second = Make(kDocumentWindowClass, 0, R(0, 0, 400, 300));
  ASSERT_EQ(RepositionWindow(second, nullptr, kWindowCascadeOnMainScreen), noErr);
  const Rect a = Bounds(first, kWindowStructureRgn), b = Bounds(second, kWindowStructureRgn);
  EXPECT_EQ(b.left, a.left + 20);
  EXPECT_EQ(b.top, a.top + 20);
  // No room left below and right: back to the desktop's top left.
  MoveWindow(first, 1000, 600, false);
  RepositionWindow(second, nullptr, kWindowCascadeOnMainScreen);
  // With first moved to (1000,600), a staggered frame would not fit, so second goes to 8 pixels
  // inside the desktop's top-left, below the menu bar.
  EXPECT_EQ(Bounds(second, kWindowStructureRgn).left, 8);
  EXPECT_EQ(Bounds(second, kWindowStructureRgn).top, 22 + 8);
}

}  // namespace
}  // namespace windows_test
