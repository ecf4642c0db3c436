// Clicks in windows through the run loop's dispatch: dragging, growing within the size
// limits, zooming, the close box, clicks into panes, the modal window's blocking, updates and
// the live-resize handler.
#include "framework/LAttachment.h"
#include "framework/LView.h"
#include "tests/framework/WindowFrameworkFixture.h"
#include "tests/toolbox/windows/WindowTestSupport.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRects.h"
#include "toolbox/quickdraw/QDRegions.h"
#include "toolbox/quickdraw/QDShapes.h"

namespace window_test {
namespace {

using windows_test::ScriptedMouse;

// A pane that paints itself in one colour and counts its drawing and its clicks.
class ColorPane : public LPane {
 public:
  // Turns the frame Rect into the SPaneInfo that InitPane takes. Left and top are kept, width is
  // right minus left and height is bottom minus top, so R(10, 10, 110, 60) yields a 100 by 50 pane
  // at (10, 10). The bindings default to a value-initialised SBooleanRect.
  ColorPane(LView* super, PaneIDT id, Rect frame, SBooleanRect bindings = {}) {
    SPaneInfo info;
    info.paneID = id;
    info.left = frame.left;
    info.top = frame.top;
    info.width = SInt16(frame.right - frame.left);
    info.height = SInt16(frame.bottom - frame.top);
    info.bindings = bindings;
    info.superView = super;
    InitPane(info);
  }
  // Counters the tests read. draws rises in DrawSelf and clicks in ClickSelf; lastLocal keeps only
  // the whereLocal of the latest click.
  int draws = 0;
  int clicks = 0;
  Point lastLocal{};

 protected:
  void DrawSelf() override {
    ++draws;
    Rect frame;
    CalcLocalFrameRect(frame);
    // The update test reads this colour back from the screen as 0x2080E0, which is the high byte
    // of each 16-bit component.
    const RGBColor c{0x2000, 0x8000, 0xE000};
    RGBForeColor(&c);
    PaintRect(&frame);
  }
  void ClickSelf(const SMouseDownEvent& md) override {
    ++clicks;
    lastLocal = md.whereLocal;
  }
};

class LWindowClickTest : public WindowFrameworkTest {
 protected:
  void SetUp() override {
    WindowFrameworkTest::SetUp();
    // The scripted mouse is cleared and installed as the host pump before any window exists. That
    // way the mouse reads made during a test's tracking come from the script that Gesture writes.
    ScriptedMouse::Get().Clear();
    toolbox::events::SetHostPump(&ScriptedMouse::Pump, nullptr);
    // As the tests' expectations show, bounds read top, left, bottom, right. 'WIND' 100 becomes
    // the window R(100, 100, 500, 400), and 'WIND' 101 lies at left 600, top 150, clear of it.
    Load(R"(
resource 'WIND' 100 { bounds = [100, 100, 400, 500] title = "Doc" }
resource 'WIND' 101 { bounds = [150, 600, 350, 900] title = "Other" }
resource 'WIND' 104 { bounds = [300, 300, 400, 600] title = "Dialog" }
)");
  }
  // Makes a shown document window from 'WIND' 100 with kDocumentAttrs plus any extra bits and runs
  // FinishCreate. It then drains the events that showing it posts, so they are handled before the
  // test goes on.
  LWindow* Doc(UInt32 extra = 0) {
    LWindow* w = Make(100, windLayer_Regular, kDocumentAttrs | extra);
    w->FinishCreate();
    w->Show();
    DrainEvents();
    return w;
  }
  // A point of the window's `part`, found by asking the Window Manager.
  static Point PointOf(LWindow* w, WindowPartCode part) {
    // Walks the structure region row by row from the top, left to right, and returns the first
    // point that FindWindow reports as this window's part. If no point matches, the test fails and
    // (0, 0) comes back.
    Rect s;
    GetWindowBounds(w->GetMacWindow(), kWindowStructureRgn, &s);
    for (SInt16 v = s.top; v < s.bottom; ++v)
      for (SInt16 h = s.left; h < s.right; ++h) {
        WindowRef hit = nullptr;
        const WindowPartCode p = FindWindow(Point{v, h}, &hit);
        if (hit == w->GetMacWindow() && p == part) return Point{v, h};
      }
    ADD_FAILURE() << "no part " << part;
    return Point{0, 0};
  }
  // A press at `at`, moves to each point, release at the last; then the click is dispatched.
  void Gesture(Point at, std::vector<Point> moves, EventModifiers modifiers = 0) {
    // The modifiers are set on the host before the press so that tracking loops which read the
    // keys see them. They are cleared after dispatch so they do not carry into the next gesture.
    toolbox::events::HostSetModifiers(modifiers);
    // The press, moves and release are all scripted before dispatch, because the tracking run by
    // DispatchEvent polls the mouse from this script. With no moves the release is at the press
    // point, which makes a plain click.
    ScriptedMouse::Get().Press(at);
    for (Point p : moves) ScriptedMouse::Get().MoveTo(p);
    ScriptedMouse::Get().Release(moves.empty() ? at : moves.back());
    EventRecord ev;
    ev.what = mouseDown;
    ev.where = at;
    ev.modifiers = modifiers;
    ev.when = TickCount();
    app->DispatchEvent(ev);
    toolbox::events::HostSetModifiers(0);
    DrainEvents();
  }
  // Takes h first but fills Point in its own field order, v first, so Pt(110, 120) is h 110, v
  // 120.
  static Point Pt(int h, int v) { return Point{SInt16(v), SInt16(h)}; }
};

TEST_F(LWindowClickTest, TitleBarDragMovesAndSelectsButCommandDragOnlyMoves) {
  LWindow* doc = Doc();
  LWindow* other = Make(101, windLayer_Regular, kDocumentAttrs);
  other->Show();
  DrainEvents();
  ASSERT_EQ(FrontWindow(), other->GetMacWindow());
  Point title = PointOf(doc, inDrag);
  // With Command held, the window moves by (50, 30), from left and top (100, 100) to (150, 130),
  // while 'Other' stays in front.
  Gesture(title, {Pt(title.h + 20, title.v + 10), Pt(title.h + 50, title.v + 30)}, cmdKey);
  EXPECT_EQ(Bounds(doc), R(150, 130, 550, 430));
  EXPECT_EQ(FrontWindow(), other->GetMacWindow());
  title = PointOf(doc, inDrag);
  // A plain drag back by (-50, -30) both moves the window and brings it forward, and the user
  // bounds follow the new place.
  Gesture(title, {Pt(title.h - 50, title.v - 30)});
  EXPECT_EQ(Bounds(doc), R(100, 100, 500, 400));
  EXPECT_EQ(FrontWindow(), doc->GetMacWindow());
  EXPECT_TRUE(doc->IsActive());
  Rect user;
  doc->GetUserBounds(user);
  EXPECT_EQ(user, R(100, 100, 500, 400));
}

TEST_F(LWindowClickTest, GrowStaysWithinTheSizeLimitsAndSubpanesFollowTheirBindings) {
  LWindow* doc = Doc();
  // Rect fields are top, left, bottom, right, so left and right carry the minimum and maximum
  // width, and top and bottom the minimum and maximum height.
  doc->SetMinMaxSize(Rect{150, 200, 350, 500});  // min 200x150, max 500x350
  SBooleanRect stretch{true, true, true, true};
  SBooleanRect follow{false, false, true, true};
  auto* pane = new ColorPane(doc, 1, R(10, 10, 110, 60), stretch);
  auto* corner = new ColorPane(doc, 2, R(360, 260, 390, 290), follow);
  const Point grow = PointOf(doc, inGrow);
  // Dragging 300 past the corner asks for 700 by 600. The size is held at 500 by 350, so right
  // becomes 100 + 500 and bottom 100 + 350.
  Gesture(grow, {Pt(grow.h + 300, grow.v + 300)});  // far past the maximum
  EXPECT_EQ(Bounds(doc), R(100, 100, 600, 450));
  SDimension16 frame;
  doc->GetFrameSize(frame);
  EXPECT_EQ(frame.width, 500);
  EXPECT_EQ(frame.height, 350);
  pane->GetFrameSize(frame);
  // Bound on every side, the pane keeps its distance to each edge and grows by the window's 100 by
  // 50 change, from 100 by 50 to 200 by 100. The corner pane, bound only on right and bottom,
  // moves from (360, 260) to (460, 310).
  EXPECT_EQ(frame.width, 200);
  EXPECT_EQ(frame.height, 100);
  SPoint32 at;
  corner->GetFrameLocation(at);
  EXPECT_EQ(at.h, 460);
  EXPECT_EQ(at.v, 310);
  const Point grow2 = PointOf(doc, inGrow);
  // Shrinking far below the limit clamps to the minimum 200 by 150, giving right 300 and bottom
  // 250; the user bounds take the same rectangle.
  Gesture(grow2, {Pt(grow2.h - 600, grow2.v - 600)});  // far below the minimum
  EXPECT_EQ(Bounds(doc), R(100, 100, 300, 250));
  Rect user;
  doc->GetUserBounds(user);
  EXPECT_EQ(user, R(100, 100, 300, 250));
}

TEST_F(LWindowClickTest, LiveResizeRedrawsTheWindowDuringTheDrag) {
  LWindow* doc = Doc();
  auto* pane = new ColorPane(doc, 1, R(0, 0, 50, 50));
  WindowAttributes carbon = 0;
  GetWindowAttributes(doc->GetMacWindow(), &carbon);
  // Live resize is the precondition for the redraws the drag should cause at each step.
  ASSERT_TRUE(carbon & kWindowLiveResizeAttribute);
  const Point grow = PointOf(doc, inGrow);
  Gesture(grow, {Pt(grow.h + 10, grow.v + 10), Pt(grow.h + 20, grow.v + 20),
                 Pt(grow.h + 30, grow.v + 30)});
  // Three steps of 10 grow 400 by 300 to 430 by 330.
  EXPECT_EQ(Bounds(doc), R(100, 100, 530, 430));
  EXPECT_GE(pane->draws, 3);  // one full draw a step, before any update event
}

TEST_F(LWindowClickTest, ResizeHandlerTakesOnlyUserResizesThatChangeTheSize) {
  LWindow* doc = Doc();
  // Each case builds a bounds-changed event by hand and passes it straight to HandleResize, so
  // only the handler's filter is tested. It answers noErr only for a user resize whose size
  // changed. It answers eventNotHandledErr for a drag, a zoom, a resize with no size change, or a
  // missing parameter.
  const struct {
    const char* name;
    bool hasAttributes;
    UInt32 attributes;
    bool hasBounds;
    OSStatus result;
  } cases[] = {
      {"user resize", true, kWindowBoundsChangeUserResize | kWindowBoundsChangeSizeChanged, true, noErr},
      {"user drag", true, kWindowBoundsChangeUserDrag | kWindowBoundsChangeOriginChanged, true,
       eventNotHandledErr},
      {"resize without a size change", true, kWindowBoundsChangeUserResize, true, eventNotHandledErr},
      {"size change by a zoom", true, kWindowBoundsChangeZoom | kWindowBoundsChangeSizeChanged, true,
       eventNotHandledErr},
      {"no attributes", false, 0, true, eventNotHandledErr},
      {"no bounds", true, kWindowBoundsChangeUserResize | kWindowBoundsChangeSizeChanged, false,
       eventNotHandledErr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EventRef ev = nullptr;
    ASSERT_EQ(CreateEvent(nullptr, kEventClassWindow, kEventWindowBoundsChanged, 0, 0, &ev), noErr);
    if (c.hasAttributes)
      SetEventParameter(ev, kEventParamAttributes, typeUInt32, sizeof c.attributes, &c.attributes);
    const Rect bounds = R(100, 100, 450, 380);
    if (c.hasBounds)
      SetEventParameter(ev, kEventParamCurrentBounds, typeQDRectangle, sizeof bounds, &bounds);
    EXPECT_EQ(doc->HandleResize(nullptr, ev), c.result);
    ReleaseEvent(ev);
  }
  // Only the first case was taken, so the window ends at the bounds the events carried: 350 wide,
  // from 100 to 450.
  EXPECT_EQ(Bounds(doc), R(100, 100, 450, 380));
  SDimension16 frame;
  doc->GetFrameSize(frame);
  EXPECT_EQ(frame.width, 350);
}

TEST_F(LWindowClickTest, ZoomBoxGoesToTheStandardStateAndBack) {
  LWindow* doc = Doc();
  // SDimension16 is width then height, so the standard state is 600 by 400 at the same top-left,
  // giving right 700 and bottom 500. The user bounds keep the 400 by 300 state to return to.
  doc->SetStandardSize(SDimension16{600, 400});
  Gesture(PointOf(doc, inZoomOut), {});
  Rect standard;
  EXPECT_TRUE(doc->CalcStandardBounds(standard));
  EXPECT_EQ(Bounds(doc), R(100, 100, 700, 500));
  Rect user;
  doc->GetUserBounds(user);
  EXPECT_EQ(user, R(100, 100, 500, 400));
  // Zooming to the standard state again changes nothing.
  doc->DoSetZoom(true);
  EXPECT_EQ(Bounds(doc), R(100, 100, 700, 500));
  const Point box = PointOf(doc, inZoomIn);
  Gesture(box, {});
  // Zooming in restores the user state, with a frame width of 400 again.
  EXPECT_EQ(Bounds(doc), R(100, 100, 500, 400));
  SDimension16 frame;
  doc->GetFrameSize(frame);
  EXPECT_EQ(frame.width, 400);
}

TEST_F(LWindowClickTest, ZoomToAStandardStateOfTheSameSizeOnlyMovesAndComesBack) {
  LWindow* doc = Doc();
  // The standard size equals the current 400 by 300, so zooming can only move the window.
  // Point{700, 1000} is v 700, h 1000.
  doc->SetStandardSize(SDimension16{400, 300});
  doc->DoSetPosition(Point{700, 1000});  // partly off the screen
  const Rect placed = Bounds(doc);
  doc->DoSetZoom(true);
  EXPECT_TRUE(doc->GetMoveOnlyZoom());
  Rect b = Bounds(doc);
  // The move keeps the width and brings the bottom onto the screen. Zooming back restores the
  // exact place and clears the move-only flag.
  EXPECT_EQ(b.right - b.left, 400);
  EXPECT_LE(b.bottom, toolbox::windows::ScreenHeight());
  doc->DoSetZoom(false);
  EXPECT_EQ(Bounds(doc), placed);
  EXPECT_FALSE(doc->GetMoveOnlyZoom());
}

TEST_F(LWindowClickTest, ZoomOfAWindowThatIsNotZoomableThrows) {
  // With only windAttr_Enabled the window has no zoom attribute, so DoSetZoom throws
  // errWindowNotZoomable and leaves the bounds as they were.
  LWindow* w = Make(100, windLayer_Regular, windAttr_Enabled);
  w->Show();
  const Rect before = Bounds(w);
  try {
    w->DoSetZoom(true);
    FAIL() << "no exception";
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), errWindowNotZoomable);
  }
  EXPECT_EQ(Bounds(w), before);
}

TEST_F(LWindowClickTest, CloseBoxClosesTheWindowAndCloseFollowsTheBox) {
  LWindow* doc = Doc();
  LWindow* noBox = Make(101, windLayer_Regular, windAttr_Enabled);
  // ProcessCommandStatus writes these out parameters. enabled is true for doc and false for noBox,
  // which has windAttr_Enabled alone.
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  Str255 name = {0};
  doc->ProcessCommandStatus(cmd_Close, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled);
  noBox->ProcessCommandStatus(cmd_Close, enabled, usesMark, mark, name);
  EXPECT_FALSE(enabled);
  // The WindowRef is kept because closing deletes doc. Afterwards FetchWindowObject finds no
  // LWindow for it and it is no longer a valid window.
  WindowRef mac = doc->GetMacWindow();
  // Released outside the box: nothing happens.
  const Point box = PointOf(doc, inGoAway);
  Gesture(box, {Pt(box.h + 100, box.v + 100)});
  EXPECT_EQ(LWindow::FetchWindowObject(mac), doc);
  Gesture(box, {});
  EXPECT_EQ(LWindow::FetchWindowObject(mac), nullptr);
  EXPECT_FALSE(IsValidWindowPtr(mac));
}

TEST_F(LWindowClickTest, ContentClickReachesTheDeepestPaneInItsOwnCoordinates) {
  LWindow* doc = Doc();
  SPaneInfo viewInfo;
  viewInfo.left = 50;
  viewInfo.top = 40;
  viewInfo.width = 200;
  viewInfo.height = 150;
  viewInfo.superView = doc;
  SViewInfo image;
  image.imageSize = {200, 150};
  // The view sits at (50, 40) inside doc, whose window is at (100, 100). inner lies in the view at
  // R(20, 10, 80, 60).
  auto* view = new LView(viewInfo, image);
  auto* inner = new ColorPane(view, 7, R(20, 10, 80, 60));
  auto* outer = new ColorPane(doc, 8, R(300, 200, 350, 250));
  // Global (175, 155), less the window origin and the view offset, is (25, 15). That lies in
  // inner's span of 20 to 80 across and 10 to 60 down, and it is the whereLocal inner receives.
  // outer, at (300, 200), is not hit.
  Gesture(Pt(100 + 50 + 25, 100 + 40 + 15), {});
  EXPECT_EQ(inner->clicks, 1);
  EXPECT_EQ(inner->lastLocal.h, 25);
  EXPECT_EQ(inner->lastLocal.v, 15);
  EXPECT_EQ(outer->clicks, 0);
  EXPECT_EQ(LPane::GetLastPaneClicked(), inner);
}

TEST_F(LWindowClickTest, ClickInABackgroundWindowSelectsItAndPassesOnlyWithGetSelectClick) {
  LWindow* plain = Doc();
  auto* pane = new ColorPane(plain, 1, R(0, 0, 100, 100));
  // Both documents use 'WIND' 100 and cover the same place, with 'selecting' shown later and lying
  // above 'plain'. 'Other' is shown last and is in front.
  LWindow* selecting = Doc(windAttr_GetSelectClick);
  auto* pane2 = new ColorPane(selecting, 1, R(0, 0, 100, 100));
  LWindow* other = Make(101, windLayer_Regular, kDocumentAttrs);
  other->Show();
  DrainEvents();
  Gesture(Pt(110, 110), {});  // both documents lie here; the later one is in front
  EXPECT_EQ(FrontWindow(), selecting->GetMacWindow());
  EXPECT_EQ(pane2->clicks, 1);
  other->Select();
  DrainEvents();
  // Hiding 'selecting' leaves 'plain' under (110, 110). Without windAttr_GetSelectClick, the first
  // click only selects it; the second, made once it is in front, reaches the pane.
  selecting->Hide();
  DrainEvents();
  Gesture(Pt(110, 110), {});
  EXPECT_EQ(FrontWindow(), plain->GetMacWindow());
  EXPECT_EQ(pane->clicks, 0);
  Gesture(Pt(110, 110), {});  // now in front: the pane gets it
  EXPECT_EQ(pane->clicks, 1);
}

// Counts the clicks that reach it and whether Control was held, as a window's contextual
// menu would see them.
class ClickRecorder : public LAttachment {
 public:
  // Registers for msg_Click. ExecuteSelf receives the SMouseDownEvent as its param and counts
  // every call, and separately those whose Mac event had Control held.
  ClickRecorder() : LAttachment(msg_Click, true) {}
  int clicks = 0;
  int controlClicks = 0;

 protected:
  void ExecuteSelf(MessageT, void* param) override {
    ++clicks;
    const auto* md = static_cast<const SMouseDownEvent*>(param);
    if (md->macEvent.modifiers & controlKey) ++controlClicks;
  }
};

TEST_F(LWindowClickTest, ControlClickInABackgroundWindowSelectsItAndReachesItsContextualMenu) {
  LWindow* plain = Doc();
  auto* pane = new ColorPane(plain, 1, R(0, 0, 100, 100));
  auto* recorder = new ClickRecorder;
  plain->AddAttachment(recorder);
  // 'Other' lies to the right of 'plain' and is shown last, so 'plain' starts in the background.
  LWindow* other = Make(101, windLayer_Regular, kDocumentAttrs);
  other->Show();
  DrainEvents();
  Gesture(Pt(110, 110), {});  // a plain click only brings the window forward
  EXPECT_EQ(FrontWindow(), plain->GetMacWindow());
  EXPECT_EQ(recorder->clicks, 0);
  EXPECT_EQ(pane->clicks, 0);
  other->Select();
  DrainEvents();
  Gesture(Pt(110, 110), {}, controlKey);  // a control-click also shows the window's menu
  EXPECT_EQ(FrontWindow(), plain->GetMacWindow());
  EXPECT_EQ(recorder->controlClicks, 1);
  EXPECT_EQ(recorder->clicks, 1);
  EXPECT_EQ(pane->clicks, 0) << "the panes get no click while the window comes forward";
  // In front, a control-click beside the pane reaches the window as any click does.
  Gesture(Pt(300, 250), {}, controlKey);
  EXPECT_EQ(recorder->controlClicks, 2);
}

// A pane that follows the mouse until the button goes up, as a drag source does, also for a
// click whose window waits to be selected.
class TrackingPane : public ColorPane {
 public:
  using ColorPane::ColorPane;
  // Counts calls to Click, which reach the pane even when ClickSelf does not.
  int tracked = 0;
  // Spins on StillDown until the scripted release, standing for a drag being tracked, then hands
  // on to ColorPane's Click.
  void Click(SMouseDownEvent& mouseDown) override {
    ++tracked;
    while (StillDown()) {
    }
    ColorPane::Click(mouseDown);  // takes no click while the window waits
  }
};

TEST_F(LWindowClickTest, DelaySelectWindowComesForwardOnlyWhenReleasedOverIt) {
  LWindow* delayed = Doc(windAttr_DelaySelect);
  auto* pane = new TrackingPane(delayed, 1, R(0, 0, 100, 100));
  LWindow* other = Make(101, windLayer_Regular, kDocumentAttrs);
  other->Show();
  DrainEvents();
  // (700, 200) lies inside 'Other', which spans 600 to 900 across and 150 to 350 down. The pane
  // tracks, but the window is not selected.
  Gesture(Pt(110, 110), {Pt(700, 200)});  // released over the other window
  EXPECT_EQ(pane->tracked, 1);
  EXPECT_EQ(FrontWindow(), other->GetMacWindow());
  // Released over itself, the window comes forward. The selecting click is not passed to
  // ClickSelf, and no pane is recorded as last clicked.
  Gesture(Pt(110, 110), {Pt(120, 120)});
  EXPECT_EQ(FrontWindow(), delayed->GetMacWindow());
  EXPECT_EQ(pane->clicks, 0);  // the selecting click reaches no pane's ClickSelf
  EXPECT_EQ(LPane::GetLastPaneClicked(), nullptr);
  Gesture(Pt(110, 110), {});
  EXPECT_EQ(pane->clicks, 1);
}

TEST_F(LWindowClickTest, DisabledWindowSelectsButNoPaneGetsTheClick) {
  // Without windAttr_Enabled the window is disabled. The click lies over the pane at global 100 to
  // 200, yet it reaches no ClickSelf.
  LWindow* w = Make(100, windLayer_Regular, windAttr_TitleBar);
  w->Show();
  auto* pane = new ColorPane(w, 1, R(0, 0, 100, 100));
  DrainEvents();
  Gesture(Pt(110, 110), {});
  EXPECT_EQ(pane->clicks, 0);
}

TEST_F(LWindowClickTest, ModalWindowBlocksClicksElsewhereButNotCommandDrags) {
  LWindow* doc = Doc();
  auto* pane = new ColorPane(doc, 1, R(0, 0, 100, 100));
  // 'WIND' 104 spans 300 to 600 across and 300 to 400 down. That is clear of (110, 110), of doc's
  // title bar and of the desk point used below.
  LWindow* dialog = Make(104, windLayer_Modal, windAttr_Enabled | windAttr_TitleBar);
  dialog->Show();
  DrainEvents();
  // The count is reset after the windows are shown, so the counts below come only from the blocked
  // clicks.
  toolbox::sound::ResetBeepCount();
  Gesture(Pt(110, 110), {});  // the document's content
  EXPECT_EQ(pane->clicks, 0);
  EXPECT_EQ(toolbox::sound::BeepCount(), 1);
  const Point title = PointOf(doc, inDrag);
  Gesture(title, {Pt(title.h + 30, title.v + 30)});  // a plain drag beeps
  EXPECT_EQ(toolbox::sound::BeepCount(), 2);
  EXPECT_EQ(Bounds(doc), R(100, 100, 500, 400));
  // A Command drag passes the modal block without a beep. The window moves by (30, 30), and the
  // dialog stays in front.
  Gesture(title, {Pt(title.h + 30, title.v + 30)}, cmdKey);
  EXPECT_EQ(toolbox::sound::BeepCount(), 2);
  EXPECT_EQ(Bounds(doc), R(130, 130, 530, 430));
  EXPECT_EQ(FrontWindow(), dialog->GetMacWindow());
  Gesture(Pt(5, 700), {});  // the desk
  EXPECT_EQ(toolbox::sound::BeepCount(), 3);
  // With the modal window deleted nothing blocks, so the desk click no longer beeps.
  delete dialog;
  DrainEvents();
  Gesture(Pt(5, 700), {});
  EXPECT_EQ(toolbox::sound::BeepCount(), 3);
}

TEST_F(LWindowClickTest, UpdateDrawsThePanesTheUpdateRegionTouches) {
  LWindow* doc = Doc();
  auto* left = new ColorPane(doc, 1, R(10, 10, 60, 60));
  auto* right = new ColorPane(doc, 2, R(200, 10, 250, 60));
  doc->Refresh();
  DrainEvents();  // the first update draws both
  EXPECT_EQ(left->draws, 1);
  EXPECT_EQ(right->draws, 1);
  // Only the right pane's frame is invalidated, so the next update draws right alone.
  right->Refresh();
  DrainEvents();
  EXPECT_EQ(left->draws, 1);
  EXPECT_EQ(right->draws, 2);
  toolbox::windows::CompositeScreen();
  // Global (320, 130) is window-local (220, 30), inside the right pane at 200 to 250 across and 10
  // to 60 down.
  EXPECT_EQ(toolbox::windows::ScreenPixel(100 + 220, 100 + 30) & 0xFFFFFF, 0x2080E0u);
}

// A pane that notes when it is asked to set the cursor.
class CursorPane : public ColorPane {
 public:
  using ColorPane::ColorPane;
  int asked = 0;
  Point where{};

 protected:
  // portMouse is kept so the test can check that the pane was given port coordinates.
  void AdjustMouseSelf(Point portMouse, const EventRecord&, RgnHandle) override {
    ++asked;
    where = portMouse;
  }
};

TEST_F(LWindowClickTest, CursorIsSetByThePaneUnderTheMouseInTheActiveWindow) {
  LWindow* back = Doc();
  auto* backPane = new CursorPane(back, 1, R(0, 0, 400, 300));
  LWindow* front = Make(101, windLayer_Regular, kDocumentAttrs);
  front->Show();
  auto* frontPane = new CursorPane(front, 1, R(10, 10, 60, 60));
  DrainEvents();
  EventRecord moved;
  moved.what = osEvt;
  // A mouse-moved OS event carries its message code in the high byte of message, hence the shift
  // by 24.
  moved.message = mouseMovedMessage << 24;
  const struct {
    Point where;
    int backAsked, frontAsked;
  } cases[] = {
      {Pt(620, 170), 0, 1},  // over the front window's pane, at port (20, 20)
      {Pt(150, 150), 0, 1},  // over the inactive window: nothing
      {Pt(700, 300), 0, 1},  // the front window, no pane there
      {Pt(1200, 700), 0, 1}, // the desk
  };
  // The counts are cumulative over the cases. Only the first case reaches a pane, so frontPane
  // stays at 1 and the inactive window's pane is never asked.
  for (const auto& c : cases) {
    moved.where = c.where;
    app->DispatchEvent(moved);
    EXPECT_EQ(backPane->asked, c.backAsked);
    EXPECT_EQ(frontPane->asked, c.frontAsked);
  }
  // (620, 170) less 'Other''s origin (600, 150) is the port point (20, 20).
  EXPECT_EQ(frontPane->where.h, 20);
  EXPECT_EQ(frontPane->where.v, 20);
}

TEST_F(LWindowClickTest, QuartzContextIsRemadeOnTheNewPixelsAfterAResize) {
  LWindow* doc = Doc();
  // Asking twice before a resize returns the same context, so it is kept between calls.
  CGContextRef first = doc->GetCGContext();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(doc->GetCGContext(), first);
  doc->ResizeWindowTo(600, 450);
  // After ResizeWindowTo(600, 450), the context returned must draw into the resized port's pixels.
  CGContextRef second = doc->GetCGContext();
  ASSERT_NE(second, nullptr);
  // Drawing with it reaches the whole of the larger port.
  CGContextSetRGBFillColor(second, 1, 0, 0, 1);
  CGContextFillRect(second, CGRectMake(0, 0, 600, 450));
  CGContextFlush(second);
  const PixMap& pm = **GetWindowPort(doc->GetMacWindow())->portPixMap;
  const auto* px = reinterpret_cast<const UInt32*>(pm.baseAddr);
  // With 32-bit pixels, rowBytes / 4 is the pixels per row. This index is therefore the
  // bottom-right pixel, column 599 of row 449, which only a context covering the whole new port
  // could have painted red.
  EXPECT_EQ(px[449 * (pm.rowBytes / 4) + 599] & 0xFFFFFF, 0xFF0000u);
}

}  // namespace
}  // namespace window_test
