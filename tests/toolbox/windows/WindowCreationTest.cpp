// Window records: classes and their layers, attributes and the frame parts they give, the
// geometry of our standard frames, the record's fields and its port.
#include <algorithm>
#include <cstring>

#include "tests/toolbox/windows/WindowTestSupport.h"

namespace windows_test {
namespace {

// rankAmongThree indexes the {modal, floating, document} reference windows below.
struct LayerCase {
  WindowClass windowClass;
  int rankAmongThree;  // 0 front (modal), 1 floating, 2 document layer
};

class LayerTableTest : public WindowTest, public ::testing::WithParamInterface<LayerCase> {};

// Worked case: for kFloatingWindowClass (rank 1), w is made first, then doc, flo and mod. The list
// reads mod, flo, w, doc. pos(w) is 2, one behind flo; mod comes before w and doc after it.
TEST_P(LayerTableTest, ClassGoesToItsLayerWhateverTheCreationOrder) {
  // The window under test is made first, then one window of each reference layer.
  WindowRef w = Make(GetParam().windowClass, 0, R(100, 100, 200, 200));
  WindowRef doc = Make(kDocumentWindowClass, 0, R(300, 100, 400, 200));
  WindowRef flo = Make(kFloatingWindowClass, 0, R(500, 100, 600, 200));
  WindowRef mod = Make(kMovableModalWindowClass, 0, R(700, 100, 800, 200));
  std::vector<WindowRef> order;
  // GetWindowList and GetNextWindow walk the windows from front to back.
  for (WindowRef it = GetWindowList(); it; it = GetNextWindow(it)) order.push_back(it);
  // Exactly four windows proves the fixture starts with none of its own.
  ASSERT_EQ(order.size(), 4u);
  const WindowRef ref[3] = {mod, flo, doc};
  // w sits in front of its own layer's reference (made later, but layers first, then time
  // within a layer: later windows come in front) — so w is just behind it.
  const WindowRef same = ref[GetParam().rankAmongThree];
  // Gives a window's index in the front-to-back list.
  auto pos = [&](WindowRef x) { return std::find(order.begin(), order.end(), x) - order.begin(); };
  EXPECT_EQ(pos(w), pos(same) + 1);
  for (int i = 0; i < 3; ++i) {
    if (i < GetParam().rankAmongThree) {
      EXPECT_LT(pos(ref[i]), pos(w));
    } else if (i > GetParam().rankAmongThree) {
      EXPECT_GT(pos(ref[i]), pos(w));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Classes, LayerTableTest,
    ::testing::Values(LayerCase{kDocumentWindowClass, 2}, LayerCase{kPlainWindowClass, 2},
                      LayerCase{kSheetWindowClass, 2}, LayerCase{kDrawerWindowClass, 2},
                      LayerCase{kToolbarWindowClass, 2}, LayerCase{kFloatingWindowClass, 1},
                      LayerCase{kUtilityWindowClass, 1}, LayerCase{kModalWindowClass, 0},
                      LayerCase{kMovableModalWindowClass, 0}, LayerCase{kAlertWindowClass, 0},
                      LayerCase{kMovableAlertWindowClass, 0}));

struct PartsCase {
  const char* name;
  WindowClass windowClass;
  WindowAttributes attributes;
  bool close, collapse, zoom, toolbar, grow, titleBar;
};

class FramePartsTest : public WindowTest, public ::testing::WithParamInterface<PartsCase> {};

// A part counts as present when its region comes back non-empty. Each query makes a fresh region
// and disposes it.
TEST_P(FramePartsTest, AttributesGiveTheirBoxes) {
  const PartsCase& c = GetParam();
  WindowRef w = Make(c.windowClass, c.attributes, R(100, 100, 400, 300));
  auto has = [&](WindowRegionCode code) {
    RgnHandle rgn = NewRgn();
    GetWindowRegion(w, code, rgn);
    const bool nonEmpty = !EmptyRgn(rgn);
    DisposeRgn(rgn);
    return nonEmpty;
  };
  EXPECT_EQ(has(kWindowCloseBoxRgn), c.close) << c.name;
  EXPECT_EQ(has(kWindowCollapseBoxRgn), c.collapse) << c.name;
  EXPECT_EQ(has(kWindowZoomBoxRgn), c.zoom) << c.name;
  EXPECT_EQ(has(kWindowToolbarButtonRgn), c.toolbar) << c.name;
  EXPECT_EQ(has(kWindowGrowRgn), c.grow) << c.name;
  EXPECT_EQ(has(kWindowTitleBarRgn), c.titleBar) << c.name;
}

// The attribute alone does not decide a part. The plain class with the resizable attribute still
// has no grow box, and the dialog box and plain classes have no title bar.
INSTANTIATE_TEST_SUITE_P(
    Frames, FramePartsTest,
    ::testing::Values(
        PartsCase{"plain document", kDocumentWindowClass, 0, false, false, false, false, false,
                  true},
        PartsCase{"standard document", kDocumentWindowClass, kWindowStandardDocumentAttributes,
                  true, true, true, false, true, true},
        PartsCase{"toolbar button", kDocumentWindowClass,
                  kWindowStandardDocumentAttributes | kWindowToolbarButtonAttribute, true, true,
                  true, true, true, true},
        PartsCase{"close only", kDocumentWindowClass, kWindowCloseBoxAttribute, true, false,
                  false, false, false, true},
        PartsCase{"floating", kFloatingWindowClass, kWindowStandardFloatingAttributes, true,
                  true, false, false, false, true},
        PartsCase{"movable modal", kMovableModalWindowClass, 0, false, false, false, false,
                  false, true},
        PartsCase{"dialog box", kModalWindowClass, 0, false, false, false, false, false, false},
        PartsCase{"plain", kPlainWindowClass, kWindowResizableAttribute, false, false, false,
                  false, false, false}));

// The outsets say how far the structure region reaches past the content on each side.
struct GeometryCase {
  WindowClass windowClass;
  int outsetLeft, outsetTop, outsetRight, outsetBottom;
};

class FrameGeometryTest : public WindowTest, public ::testing::WithParamInterface<GeometryCase> {};

// Example: for a document window the content 100,100,400,300 gives the structure 99,78,401,301.
// The sheet row has no frame, so its structure equals its content.
TEST_P(FrameGeometryTest, StructureSurroundsTheContent) {
  const GeometryCase& c = GetParam();
  WindowRef w = Make(c.windowClass, kWindowCloseBoxAttribute, R(100, 100, 400, 300));
  EXPECT_EQ(Bounds(w, kWindowContentRgn), R(100, 100, 400, 300));
  EXPECT_EQ(Bounds(w, kWindowGlobalPortRgn), R(100, 100, 400, 300));
  EXPECT_EQ(Bounds(w, kWindowStructureRgn),
            R(100 - c.outsetLeft, 100 - c.outsetTop, 400 + c.outsetRight, 300 + c.outsetBottom));
  // The port is the content's size at (0, 0).
  Rect port;
  GetWindowPortBounds(w, &port);
  // The port is 300 by 200 at 0,0, the content's size.
  EXPECT_EQ(port, R(0, 0, 300, 200));
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameGeometryTest,
                         ::testing::Values(GeometryCase{kDocumentWindowClass, 1, 22, 1, 1},
                                           GeometryCase{kMovableModalWindowClass, 1, 22, 1, 1},
                                           GeometryCase{kFloatingWindowClass, 1, 16, 1, 1},
                                           GeometryCase{kModalWindowClass, 3, 3, 3, 3},
                                           GeometryCase{kPlainWindowClass, 1, 1, 1, 1},
                                           GeometryCase{kSheetWindowClass, 0, 0, 0, 0}));

// The ref con holds a whole pointer, not a truncated one. The title comparison covers 12 bytes:
// the length byte plus 11 characters.
TEST_F(WindowTest, RecordKeepsTitleRefConKindAndAttributes) {
  WindowRef w = Make(kDocumentWindowClass, kWindowCloseBoxAttribute, R(10, 40, 110, 140));
  int anchor = 0;
  SetWRefCon(w, reinterpret_cast<RefCon>(&anchor));
  EXPECT_EQ(GetWRefCon(w), reinterpret_cast<RefCon>(&anchor));  // a whole pointer survives
  SetWindowKind(w, 20000);
  EXPECT_EQ(GetWindowKind(w), 20000);
  const unsigned char title[] = "\x0b" "Caf\x8e graphe";  // Mac Roman e acute
  SetWTitle(w, title);
  Str255 back;
  GetWTitle(w, back);
  EXPECT_EQ(std::memcmp(back, title, 12), 0);
  WindowClass c = 0;
  EXPECT_EQ(GetWindowClass(w, &c), noErr);
  EXPECT_EQ(c, kDocumentWindowClass);
  // The first mask is set and the second cleared. The close box goes and the two resize attributes
  // come in, leaving exactly those two.
  EXPECT_EQ(ChangeWindowAttributes(w, kWindowLiveResizeAttribute | kWindowResizableAttribute,
                                   kWindowCloseBoxAttribute),
            noErr);
  WindowAttributes a = 0;
  GetWindowAttributes(w, &a);
  EXPECT_EQ(a, kWindowLiveResizeAttribute | kWindowResizableAttribute);
  // Setting and clearing the same bit at once gives paramErr.
  EXPECT_EQ(ChangeWindowAttributes(w, 1, 1), paramErr);
}

// The toolbar button attribute alone leaves the toolbar hidden. It shows and hides only on
// ShowHideWindowToolbar, with either value of the third argument.
TEST_F(WindowTest, ToolbarVisibilityIsWhatTheProgramSaid) {
  WindowRef w = Make(kDocumentWindowClass, kWindowToolbarButtonAttribute, R(10, 40, 110, 140));
  EXPECT_FALSE(IsWindowToolbarVisible(w));
  EXPECT_EQ(ShowHideWindowToolbar(w, true, false), noErr);
  EXPECT_TRUE(IsWindowToolbarVisible(w));
  ShowHideWindowToolbar(w, false, true);
  EXPECT_FALSE(IsWindowToolbarVisible(w));
}

// A disposed ref is no longer valid, it leaves the window list, and its calls give
// errInvalidWindowRef or a null port.
TEST_F(WindowTest, DisposedAndForeignWindowsAreRefused) {
  WindowRef w = Make(kDocumentWindowClass, 0, R(10, 40, 110, 140));
  DisposeWindow(w);
  EXPECT_FALSE(IsValidWindowPtr(w));
  EXPECT_EQ(GetWindowList(), nullptr);
  Rect r;
  EXPECT_EQ(GetWindowBounds(w, kWindowContentRgn, &r), errInvalidWindowRef);
  EXPECT_EQ(GetWindowPort(w), nullptr);
  Rect bounds = R(0, 0, 10, 10);
  // A null out pointer is refused. With a null spec, CreateCustomWindow also writes nullptr over
  // the preset 1.
  EXPECT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &bounds, nullptr), paramErr);
  WindowRef out = reinterpret_cast<WindowRef>(1);
  EXPECT_EQ(CreateCustomWindow(nullptr, kDocumentWindowClass, 0, &bounds, &out), paramErr);
  EXPECT_EQ(out, nullptr);
}

// The port object stays the same across SizeWindow, and so does its origin. That is why the bounds
// come back as the new 300 by 150 size shifted by -10,-20.
TEST_F(WindowTest, PortPersistsAcrossResizesAndKeepsItsOrigin) {
  WindowRef w = Make(kDocumentWindowClass, 0, R(100, 100, 200, 200));
  CGrafPtr port = GetWindowPort(w);
  EXPECT_EQ(GetWindowFromPort(port), w);
  SetPortWindowPort(w);
  GrafPtr current;
  GetPort(&current);
  EXPECT_EQ(current, port);
  SetOrigin(-10, -20);
  SizeWindow(w, 300, 150, true);
  EXPECT_EQ(GetWindowPort(w), port);
  Rect pr;
  GetWindowPortBounds(w, &pr);
  EXPECT_EQ(pr, R(-10, -20, 290, 130));
  Point p{0, 0};  // local (0,0) is 10 right and 20 down of the content's corner
  // The content's corner is at 100,100, so local 0,0 maps to 110,120. After the move to 400,300 it
  // maps to 410,320.
  LocalToGlobal(&p);
  EXPECT_EQ(p.h, 110);
  EXPECT_EQ(p.v, 120);
  MoveWindow(w, 400, 300, false);
  p = Point{0, 0};
  LocalToGlobal(&p);
  EXPECT_EQ(p.h, 410);
  EXPECT_EQ(p.v, 320);
}

// Disposing the current window must leave some other port current, so the paint below draws
// somewhere valid.
TEST_F(WindowTest, DisposingTheCurrentWindowLeavesAUsablePort) {
  WindowRef w = Make(kDocumentWindowClass, 0, R(100, 100, 200, 200));
  SetPortWindowPort(w);
  DisposeWindow(w);
  GrafPtr current;
  GetPort(&current);
  EXPECT_NE(current, nullptr);
  Rect r = R(0, 0, 5, 5);
  PaintRect(&r);  // must not touch freed pixels (caught under the sanitizers)
}

// ---- Windows larger than a port can be -----------------------------------------------------

struct ExtentCase {
  // The name goes into SCOPED_TRACE, so a failure shows which bounds it was.
  const char* name;
  Rect bounds;
};

// Wider or taller than 32767 pixels: each side of a port is 16-bit.
const ExtentCase kTooLarge[] = {
    {"too wide", R(-16384, 100, 16384, 200)},
    {"too tall", R(100, -16384, 200, 16384)},
    {"both", R(-32768, -32768, 32767, 32767)},
    // Within the sides, but more pixels than one allocation may hold.
    {"too many pixels", R(0, 0, 20000, 30000)},
};

// A minimal definition procedure lets CreateCustomWindow be tried with the same bounds as
// CreateNewWindow. Each out ref starts at 1 to show it is set to nullptr. The list stays empty
// after each attempt.
TEST_F(WindowTest, WindowLargerThanAPortIsRefusedWithNoWindow) {
  static const auto def = [](SInt16, WindowRef, SInt16, RefCon) -> RefCon { return 0; };
  WindowDefSpec spec;
  spec.defType = kWindowDefProcPtr;
  spec.defProc = def;
  for (const ExtentCase& c : kTooLarge) {
    SCOPED_TRACE(c.name);
    WindowRef w = reinterpret_cast<WindowRef>(1);
    EXPECT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &c.bounds, &w), paramErr);
    EXPECT_EQ(w, nullptr);
    w = reinterpret_cast<WindowRef>(1);
    EXPECT_EQ(CreateCustomWindow(&spec, kDocumentWindowClass, 0, &c.bounds, &w), paramErr);
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(GetWindowList(), nullptr);
  }
}

// The content is 32767 tall and fits. The 22-pixel title bar and 1-pixel bottom border make the
// structure 32790, past the 16-bit limit.
TEST_F(WindowTest, FrameLargerThanAPortIsRefusedToo) {
  // The content fits, the standard frame's title bar above it does not.
  WindowRef w = reinterpret_cast<WindowRef>(1);
  const Rect bounds = R(100, -16384, 200, 16383);
  EXPECT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &bounds, &w), paramErr);
  EXPECT_EQ(w, nullptr);
  EXPECT_EQ(GetWindowList(), nullptr);
}

// Asking for 40000 across succeeds but stops at the largest size. The left edge stays at -20000
// and the structure is at most 32767 wide.
TEST_F(WindowTest, GrowingPastWhatAPortHoldsStopsAtTheLargestSize) {
  WindowRef w = Make(kDocumentWindowClass, kWindowResizableAttribute, R(100, 100, 200, 150));
  const Rect wanted = R(-20000, 100, 20000, 150);
  EXPECT_EQ(SetWindowBounds(w, kWindowContentRgn, &wanted), noErr);
  const Rect content = Bounds(w, kWindowContentRgn);
  const Rect structure = Bounds(w, kWindowStructureRgn);
  EXPECT_EQ(content.left, -20000);
  EXPECT_LE(structure.right - structure.left, 32767);
  // The port covers the whole content and its pixels are the window's own.
  Rect port;
  GetWindowPortBounds(w, &port);
  // The port grows with the content, so painting all of it touches every pixel of the window's
  // buffer. The black reaches the screen at 150,120.
  EXPECT_EQ(port.right - port.left, content.right - content.left);
  SetPortWindowPort(w);
  Rect all = port;
  PaintRect(&all);  // reaches every pixel of the buffer (caught under the sanitizers)
  toolbox::windows::CompositeScreen();
  EXPECT_EQ(RGB(toolbox::windows::ScreenPixel(150, 120)), 0u);
  // Growing tall as well stops at the most pixels one allocation may hold.
  const Rect huge = R(-16000, -16000, 16000, 16000);
  // 32000 by 32000 is past 8192 * 8192 = 67,108,864 pixels. The width is kept at 32000 plus the
  // frame's 2, so only the height gives way: at most 67,108,864 / 32002, about 2097.
  EXPECT_EQ(SetWindowBounds(w, kWindowContentRgn, &huge), noErr);
  const Rect big = Bounds(w, kWindowStructureRgn);
  EXPECT_LE((long long)(big.right - big.left) * (big.bottom - big.top), 8192LL * 8192LL);
  EXPECT_EQ(big.right - big.left, 32000 + (structure.right - structure.left) -
                                      (content.right - content.left));
}

}  // namespace
}  // namespace windows_test
