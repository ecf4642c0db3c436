// The 3D pane core: matrices of a frame, rotation and zoom by dragging with their limits,
// the spin and its timer, the 80-tick hold, resizes, keys, two panes in one window.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>

#include "framework/UDebugging.h"
#include "graphs/GLPane.h"
#include "tests/graphs/GLPaneTestSupport.h"
#include "toolbox/drag/DragDesktop.h"

namespace graphs3d_test {
namespace {

class GLPaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    toolbox::events::ResetEventState();
    toolbox::events::ResetCarbonEvents();
    toolbox::events::UseVirtualClock(false);
    UDebugging::ClearRecordedThrowAlerts();
  }
  void TearDown() override {
    aglSetCurrentContext(nullptr);
    toolbox::events::ResetEventState();
    toolbox::events::UseRealClock();
  }
  GLPane* Pane(SInt16 w = 100, SInt16 h = 80, SInt16 left = 0, SInt16 top = 0) {
    return MakePane<GLPane>(window, LayoutBytes(left, top, w, h).Text("setup"));
  }
  // Presses at the pane-local point and plays the passes.
  void Drag(GLPane* pane, Point start, std::vector<Pass> passes) {
    toolbox::events::HostMouseMoved(start);
    toolbox::events::HostMouseDown(start);
    GestureScript script(std::move(passes));
    SMouseDownEvent e;
    e.wherePort = start;
    e.macEvent.what = mouseDown;
    e.macEvent.where = start;
    e.macEvent.when = TickCount();
    pane->Click(e);
    toolbox::events::HostMouseUp(start);
    toolbox::events::ResetEventState();
  }
  void EraseWindow() {
    PixMapHandle pm = GetGWorldPixMap(window.World());
    std::memset(GetPixBaseAddr(pm), 0xFF, GetPixRowBytes(pm) * 200);
  }
  PortView window{200, 200};
};

Point P(SInt16 h, SInt16 v) { return Point{v, h}; }

std::vector<GLfloat> Matrix(GLenum which) {
  std::vector<GLfloat> m(16);
  glGetFloatv(which, m.data());
  return m;
}

TEST_F(GLPaneTest, StreamConstructionStartsStillAtTheFrameSize) {
  GLPane* pane = Pane(120, 90);
  EXPECT_EQ(pane->GetDepth(), 1.0f);
  EXPECT_EQ(pane->GetPhi(), 0.0f);
  EXPECT_EQ(pane->GetTheta(), 0.0f);
  EXPECT_EQ(pane->GetSpin(), 0);
  EXPECT_FALSE(pane->GetExportFlag());
  ASSERT_NE(pane->GetBuffer(), nullptr);
  Rect bounds;
  GetPortBounds(pane->GetBuffer(), &bounds);
  EXPECT_EQ(bounds.right - bounds.left, 120);
  EXPECT_EQ(bounds.bottom - bounds.top, 90);
  // The depth test needs a depth buffer: 24 bits.
  ASSERT_TRUE(aglSetCurrentContext(pane->GetContext()));
  GLint depthBits = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  EXPECT_EQ(depthBits, 24);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 120);
  EXPECT_EQ(viewport[3], 90);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING) && glIsEnabled(GL_LIGHT0) && glIsEnabled(GL_LIGHT1) &&
              glIsEnabled(GL_LIGHT2) && glIsEnabled(GL_DEPTH_TEST) && glIsEnabled(GL_BLEND));
}

// Keeps the matrices the scene is drawn with.
class ProbePane : public GLPane {
 public:
  using GLPane::GLPane;
  std::vector<GLfloat> projection, modelView;
  void DrawGL() override {
    projection = Matrix(GL_PROJECTION_MATRIX);
    modelView = Matrix(GL_MODELVIEW_MATRIX);
  }
};

TEST_F(GLPaneTest, FrameSetsFrustumFromTheFrameAndTheModelViewFromTheView) {
  auto* pane = MakePane<ProbePane>(window, LayoutBytes(0, 0, 400, 200).Text(""));
  pane->SetView(20, 10, 1.5f);
  pane->Redraw();
  // A 400 × 200 frame: frustum −2..2 by −1..1, near 1.75, far 10.
  const auto& p = pane->projection;
  EXPECT_NEAR(p[0], 2 * 1.75 / 4, 1e-6);
  EXPECT_NEAR(p[5], 2 * 1.75 / 2, 1e-6);
  EXPECT_NEAR(p[10], -(10 + 1.75) / (10 - 1.75), 1e-6);
  EXPECT_NEAR(p[14], -2 * 10 * 1.75 / (10 - 1.75), 1e-6);
  EXPECT_NEAR(p[11], -1, 1e-6);
  // Model-view: translate (0, 0, −5), scale, rotate theta about x, phi about y.
  const auto& m = pane->modelView;
  const double s = 1.5, th = 10 * M_PI / 180, ph = 20 * M_PI / 180;
  EXPECT_NEAR(m[0], s * std::cos(ph), 1e-5);
  EXPECT_NEAR(m[5], s * std::cos(th), 1e-5);
  EXPECT_NEAR(m[8], s * std::sin(ph), 1e-5);
  EXPECT_NEAR(m[9], -s * std::sin(th) * std::cos(ph), 1e-5);  // row 1 of Rx·Ry, column 2
  EXPECT_NEAR(m[14], -5, 1e-6);
  EXPECT_NEAR(m[12], 0, 1e-6);
}

TEST_F(GLPaneTest, ZeroHeightFrameGetsAOnePixelBufferAndASoundFrustum) {
  GLPane* pane = Pane(100, 0);
  EXPECT_EQ(pane->BufferHeight(), 1);
  pane->Redraw();
  ASSERT_TRUE(aglSetCurrentContext(pane->GetContext()));
  const auto p = Matrix(GL_PROJECTION_MATRIX);
  for (GLfloat v : p) EXPECT_TRUE(std::isfinite(v));
}

struct DragCase {
  const char* name;
  EventModifiers modifiers;
  std::vector<Point> moves;  // pane-local positions, one a pass, from the press at (50, 40)
  float phi, theta, depth;
};

class GLPaneDragTest : public GLPaneTest, public ::testing::WithParamInterface<DragCase> {};

std::vector<Point> Steps(int count, int dh, int dv) {
  std::vector<Point> v;
  Point p = P(50, 40);
  for (int i = 0; i < count; ++i) {
    p.h = static_cast<SInt16>(p.h + dh);
    p.v = static_cast<SInt16>(p.v + dv);
    v.push_back(p);
  }
  return v;
}

TEST_P(GLPaneDragTest, DragTurnsOrZooms) {
  const DragCase& c = GetParam();
  GLPane* pane = Pane();
  std::vector<Pass> passes;
  for (Point p : c.moves) passes.push_back({p, true, c.modifiers, 1});
  passes.push_back({c.moves.back(), true, c.modifiers, 1});  // still before the release
  Drag(pane, P(50, 40), passes);
  EXPECT_FLOAT_EQ(pane->GetPhi(), c.phi);
  EXPECT_FLOAT_EQ(pane->GetTheta(), c.theta);
  EXPECT_FLOAT_EQ(pane->GetDepth(), c.depth);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, GLPaneDragTest,
    ::testing::Values(
        DragCase{"TenRightFourDown", 0, {P(60, 44)}, 5, 2, 1},
        DragCase{"InSteps", 0, Steps(5, 2, -1), 5, -2.5f, 1},
        DragCase{"ShiftThreeDown", shiftKey, Steps(3, 0, 1), 0, 0, 1.75f},
        DragCase{"ShiftElevenDownStopsAtTwo", shiftKey, Steps(11, 0, 1), 0, 0, 2.0f},
        DragCase{"ShiftUpStopsAtAQuarter", shiftKey, Steps(6, 0, -5), 0, 0, 0.25f},
        DragCase{"OptionZoomsToo", optionKey, Steps(2, 3, 1), 0, 0, 1.5f},
        DragCase{"ControlZoomsToo", controlKey, Steps(1, 0, 1), 0, 0, 1.25f},
        DragCase{"SidewaysZoomMoveKeepsDepth", shiftKey, Steps(2, 4, 0), 0, 0, 1},
        // Caps Lock is a lock, not a key held for the gesture: the drag still turns.
        DragCase{"CapsLockStillTurns", alphaLock, {P(60, 44)}, 5, 2, 1},
        // Command is not among the zoom keys.
        DragCase{"CommandStillTurns", cmdKey, {P(40, 40)}, -5, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct SpinCase {
  const char* name;
  std::vector<Pass> passes;
  SInt16 spin;
};

class GLPaneSpinTest : public GLPaneTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(GLPaneSpinTest, ReleaseDecidesTheSpin) {
  const SpinCase& c = GetParam();
  GLPane* pane = Pane();
  Drag(pane, P(50, 40), c.passes);
  EXPECT_EQ(pane->GetSpin(), c.spin);
  EXPECT_EQ(pane->IsTimerInstalled(), c.spin != 0);
  EXPECT_EQ(toolbox::events::CountEventLoopTimers(), c.spin != 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Releases, GLPaneSpinTest,
    ::testing::Values(
        SpinCase{"FlickRight", {{P(55, 40)}, {P(60, 40)}}, 1},
        SpinCase{"FlickLeft", {{P(45, 42)}}, -1},
        SpinCase{"HeldStill", {{P(60, 40)}, {P(60, 40)}}, 0},
        SpinCase{"LastMoveVertical", {{P(60, 40)}, {P(60, 50)}}, 0},
        SpinCase{"NoMove", {{P(50, 40)}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GLPaneTest, SpinTurnsOneDegreeAFrameFromTheTimer) {
  GLPane* pane = Pane();
  Drag(pane, P(50, 40), {{P(60, 40)}});
  ASSERT_EQ(pane->GetSpin(), 1);
  const float phi = pane->GetPhi();
  // First delay 0: fires on the next pass; then every 1/24 second.
  EXPECT_EQ(toolbox::events::RunEventLoopTimers(), 1);
  EXPECT_FLOAT_EQ(pane->GetPhi(), phi + 1);
  EXPECT_EQ(toolbox::events::RunEventLoopTimers(), 0);
  toolbox::events::AdvanceClockSeconds(1.0 / 24.0 + 1e-6);
  EXPECT_EQ(toolbox::events::RunEventLoopTimers(), 1);
  EXPECT_FLOAT_EQ(pane->GetPhi(), phi + 2);
}

TEST_F(GLPaneTest, ClickDuringASpinStopsIt) {
  GLPane* pane = Pane();
  Drag(pane, P(50, 40), {{P(40, 40)}});
  ASSERT_EQ(pane->GetSpin(), -1);
  Drag(pane, P(50, 40), {{P(50, 40)}});
  EXPECT_EQ(pane->GetSpin(), 0);
  EXPECT_FALSE(pane->IsTimerInstalled());
  EXPECT_EQ(toolbox::events::CountEventLoopTimers(), 0);
}

TEST_F(GLPaneTest, ResizeStopsTheSpinAndRebuildsTheBuffer) {
  GLPane* pane = Pane(100, 80);
  Drag(pane, P(50, 40), {{P(60, 40)}});
  ASSERT_EQ(pane->GetSpin(), 1);
  pane->ResizeFrameBy(20, 10, false);
  EXPECT_EQ(pane->GetSpin(), 0);
  EXPECT_EQ(toolbox::events::CountEventLoopTimers(), 0);
  const float phi = pane->GetPhi();
  pane->Redraw();
  EXPECT_EQ(pane->GetPhi(), phi);  // later frames do not turn
  Rect bounds;
  GetPortBounds(pane->GetBuffer(), &bounds);
  EXPECT_EQ(bounds.right, 120);
  EXPECT_EQ(bounds.bottom, 90);
  ASSERT_TRUE(aglSetCurrentContext(pane->GetContext()));
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 120);
  EXPECT_TRUE(glIsEnabled(GL_LIGHT2));
}

// Frames larger than a pane's buffer may be: each side at most 16384, 8192² pixels in all.
struct OversizeCase {
  const char* name;
  SInt16 width, height;
};
const OversizeCase kOversize[] = {
    {"as a layout asked for", 32000, 22000},
    {"one side too long", 20000, 10},
    {"too many pixels", 9000, 9000},
};

TEST_F(GLPaneTest, FrameLargerThanABufferReportsAndDrawsNothing) {
  for (const OversizeCase& c : kOversize) {
    SCOPED_TRACE(c.name);
    UDebugging::ClearRecordedSignals();
    GLPane* pane = Pane(c.width, c.height);
    EXPECT_EQ(pane->GetBuffer(), nullptr);
    EXPECT_EQ(pane->GetContext(), nullptr);
    ASSERT_EQ(UDebugging::RecordedSignals().size(), 1u);
    EXPECT_EQ(UDebugging::RecordedSignals()[0].text, "GL pane too large for its buffer");
    EraseWindow();
    pane->Draw(nullptr);
    pane->Redraw();
    EXPECT_EQ(window.Pixel(50, 50), 0xFFFFFFu);
    Drag(pane, P(50, 40), {{P(60, 40)}});
    EXPECT_EQ(pane->GetSpin(), 0);
    delete pane;
  }
}

TEST_F(GLPaneTest, ResizingPastTheBoundAndBackRebuildsTheBuffer) {
  GLPane* pane = Pane(100, 80);
  pane->ResizeFrameBy(20000, 0, false);
  EXPECT_EQ(pane->GetBuffer(), nullptr);
  pane->Redraw();
  pane->ResizeFrameBy(-20000, 0, false);
  ASSERT_NE(pane->GetBuffer(), nullptr);
  Rect bounds;
  GetPortBounds(pane->GetBuffer(), &bounds);
  EXPECT_EQ(bounds.right, 100);
  EraseWindow();
  pane->Redraw();
  EXPECT_NE(window.Pixel(50, 40), 0xFFFFFFu);  // the scene's black background at least
}

// A pane whose frames fail, as when its context can no longer be made current.
class FailingPane : public GLPane {
 public:
  using GLPane::GLPane;
  int frames = 0;
  void Redraw() override {
    ++frames;
    UDebugging::DebugThrow(err_NilPointer, "Redraw");
  }
};

TEST_F(GLPaneTest, FailingFrameInTheTimerStopsTheSpinAfterOneAlert) {
  auto* pane = MakePane<FailingPane>(window, LayoutBytes(0, 0, 50, 50).Text(""));
  pane->InstallTimer(0, GLPane::kSpinInterval);
  UDebugging::ClearRecordedThrowAlerts();
  for (int i = 0; i < 5; ++i) {
    toolbox::events::RunEventLoopTimers();
    toolbox::events::AdvanceClockSeconds(0.05);
  }
  EXPECT_EQ(pane->frames, 1);
  EXPECT_EQ(pane->GetSpin(), 0);
  EXPECT_FALSE(pane->IsTimerInstalled());
  EXPECT_LE(UDebugging::RecordedThrowAlerts().size(), 1u);
}

// The drag-out ends on the desktop (no window is under the pointer): its receiver counts
// the drags that reach it and notes the pane's export flag meanwhile.
TEST_F(GLPaneTest, HoldingStillPastEightyTicksStartsTheDragOut) {
  GLPane* pane = Pane();
  int drags = 0;
  bool exportDuringDrag = false;
  toolbox::drag::SetDesktopReceiver([&](DragRef) {
    ++drags;
    exportDuringDrag = pane->GetExportFlag();
    return dragNotAcceptedErr;
  });
  // 80 ticks still is not enough; the 81st starts it.
  Drag(pane, P(50, 40), {{P(50, 40), true, 0, 40}, {P(50, 40), true, 0, 40}});
  EXPECT_EQ(drags, 0);
  Drag(pane, P(50, 40), {{P(50, 40), true, 0, 40}, {P(50, 40), true, 0, 41}});
  EXPECT_EQ(drags, 1);
  EXPECT_TRUE(exportDuringDrag);
  EXPECT_FALSE(pane->GetExportFlag());
  // A move resets the count.
  Drag(pane, P(50, 40), {{P(50, 40), true, 0, 70}, {P(52, 40), true, 0, 5},
                         {P(52, 40), true, 0, 70}});
  EXPECT_EQ(drags, 1);
  toolbox::drag::ResetDesktop();
}

// A pane whose frames take 100 ticks to draw, as a large surface's may on a slow machine.
class SlowFramePane : public GLPane {
 public:
  explicit SlowFramePane(LStream* stream) : GLPane(stream) {}
  void DrawGL() override {
    GLPane::DrawGL();
    toolbox::events::AdvanceClockTicks(100);
  }
};

// The time a frame takes to draw after a move is not time held still: the hold counts from
// the frame on.
TEST_F(GLPaneTest, TheHoldCountsFromTheEndOfTheFrameAMoveDrew) {
  struct Case {
    const char* name;
    UInt32 heldAfterTheMove;
    int drags;
  };
  const Case cases[] = {{"held 40 ticks after a slow frame", 40, 0},
                        {"held 81 ticks after a slow frame", 81, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* pane = MakePane<SlowFramePane>(window, LayoutBytes(0, 0, 100, 80).Text("setup"));
    int drags = 0;
    toolbox::drag::SetDesktopReceiver([&](DragRef) {
      ++drags;
      return dragNotAcceptedErr;
    });
    Drag(pane, P(50, 40), {{P(52, 40), true, 0, 1}, {P(52, 40), true, 0, c.heldAfterTheMove}});
    EXPECT_EQ(drags, c.drags);
    toolbox::drag::ResetDesktop();
    delete pane;
  }
}

TEST_F(GLPaneTest, EveryKeyRedrawsAndIsHandled) {
  GLPane* pane = Pane();
  for (unsigned long c : {0x61ul, 0x1Bul, 0x0Dul}) {
    EraseWindow();
    EventRecord key;
    key.what = keyDown;
    key.message = c;
    EXPECT_TRUE(pane->HandleKeyPress(key));
    EXPECT_NE(window.Pixel(50, 40), 0xFFFFFFu) << c;  // the frame reached the window
  }
}

TEST_F(GLPaneTest, TwoPanesInOneWindowEachRenderTheirOwnScene) {
  // Both panes exist before either is finished, as when a window's layout is read: the
  // second one's context is current when the first one sets up its lights.
  auto* left = MakeUnfinishedPane<GLPane>(window, LayoutBytes(0, 0, 90, 90).Text(""));
  auto* right = MakeUnfinishedPane<GLPane>(window, LayoutBytes(100, 0, 90, 90).Text(""));
  left->FinishCreate();
  right->FinishCreate();
  left->Redraw();
  right->Redraw();
  left->Redraw();
  // The cube in the middle of each frame is lit (not black) and the corners are clear.
  for (int x : {45, 145}) {
    EXPECT_NE(window.Pixel(x, 45), 0x000000u) << x;
    EXPECT_EQ(window.Pixel(x - 43, 2), 0x000000u) << x;
  }
  EXPECT_EQ(window.Pixel(45, 45), window.Pixel(145, 45));
}

}  // namespace
}  // namespace graphs3d_test
