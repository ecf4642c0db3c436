// The four definition procedures answered message by message: features, hit codes and
// regions, called directly and through the Window Manager.
#include "tests/toolkit/WindowDefinitionFixture.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRects.h"
#include "toolbox/quickdraw/QDRegions.h"

namespace wdef_test {
namespace {

using window_test::R;

// Content 300 × 300 at (100, 100) for every kind.
const char* kTemplates = R"(
resource 'WIND' 2 { bounds = [100, 100, 400, 400] procID = 2 title = "Plain" }
resource 'WIND' 68 { bounds = [100, 100, 400, 400] procID = 68 }
resource 'WIND' 1106 { bounds = [100, 100, 400, 400] procID = 1106 }
resource 'WIND' 1206 { bounds = [100, 100, 400, 400] procID = 1206 title = "Metal" }
resource 'WIND' 1306 { bounds = [100, 100, 400, 400] procID = 1306 title = "Floating" }
)";

// One row per definition procedure: the template whose procID should choose it, the procedure
// expected for that ID, and the feature word the procedure should report for a window of that
// kind.
struct ProcCase {
  const char* name;
  ResIDT templateID;
  WindowDefProcPtr proc;
  UInt32 features;
};

// Every kind the tests loop over. Templates 2 and 1306 both map to PlainBoxWindowDef, and only the
// metal procedure reports a different feature word from the others.
const ProcCase kProcs[] = {
    {"plain box", 2, PlainBoxWindowDef, 0x40000012},
    {"plain floating box", 1306, PlainBoxWindowDef, 0x40000012},
    {"sheet", 68, PlainSheetBoxWindowDef, 0x40000012},
    {"drawer", 1106, PlainDrawerBoxWindowDef, 0x40000012},
    {"metal", 1206, PlainMetalBoxWindowDef, 0x40000053},
};

// Each test starts from kTemplates compiled and opened with a 64 × 64 texture and both button
// strips, so every template in kTemplates can be made.
class WindowDefinitionsTest : public WindowDefinitionTest {
 protected:
  void SetUp() override {
    WindowDefinitionTest::SetUp();
    LoadWith(kTemplates, 64);
  }
  // Attributes default to enabled alone, so a window made this way has no close, zoom or size box
  // unless the caller passes them.
  LWindow* MakeKind(ResIDT id, UInt32 attributes = windAttr_Enabled) {
    return Make(id, windLayer_Regular, attributes);
  }
  // Calls the procedure directly, bypassing the Window Manager. It turns the port point into a
  // global one and packs it as the message parameter. The answer is a w-code such as wInDrag, not
  // the in-codes FindWindow returns.
  static SInt32 Hit(WindowDefProcPtr proc, const LWindow* w, int h, int v) {
    return SInt32(proc(0, w->GetMacWindow(), kWindowMsgHitTest, PackWindowDefPoint(Global(w, h, v))));
  }
  // Asks the procedure to write region `code` into `into`, expecting an answer of 0, and returns
  // that region's bounding box. The region stays filled so callers can test single points in it;
  // the caller creates and disposes it.
  static Rect RegionBounds(WindowDefProcPtr proc, const LWindow* w, WindowRegionCode code,
                           RgnHandle into) {
    GetWindowRegionRec rec{into, code};
    EXPECT_EQ(proc(0, w->GetMacWindow(), kWindowMsgGetRegion, reinterpret_cast<RefCon>(&rec)), 0);
    Rect r;
    GetRegionBounds(into, &r);
    return r;
  }
};

// The procID in each template equals its resource ID, so the same number looks up the procedure
// and makes the window. Each window is deleted before the next kind is made.
TEST_F(WindowDefinitionsTest, EachProcedureIsTheOneItsProcIDChooses) {
  for (const ProcCase& c : kProcs) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UDesktop::GetWindowDefinition(c.templateID), c.proc);
    LWindow* w = MakeKind(c.templateID);
    UInt32 features = 0;
    ASSERT_EQ(GetWindowFeatures(w->GetMacWindow(), &features), noErr);
    EXPECT_EQ(features, c.features);
    delete w;
  }
}

// Sets a port, a red pen colour, a 3 × 3 pen and a region with known bounds before sending the
// features message. The message must answer 1 and write only the feature word: port, colour, pen
// size and region must all come back unchanged.
TEST_F(WindowDefinitionsTest, GetFeaturesOnlyWritesTheFeatureWord) {
  for (const ProcCase& c : kProcs) {
    SCOPED_TRACE(c.name);
    LWindow* w = MakeKind(c.templateID);
    RgnHandle before = NewRgn(), rgn = NewRgn();
    const Rect sentinel = R(1, 2, 30, 40);
    RectRgn(rgn, &sentinel);
    CopyRgn(rgn, before);
    GrafPtr port = GetWindowPort(w->GetMacWindow());
    SetPort(port);
    const RGBColor red{0xFFFF, 0, 0};
    RGBForeColor(&red);
    PenSize(3, 3);
    UInt32 features = 0;
    EXPECT_EQ(c.proc(0, w->GetMacWindow(), kWindowMsgGetFeatures,
                     reinterpret_cast<RefCon>(&features)),
              1);
    EXPECT_EQ(features, c.features);
    GrafPtr now = nullptr;
    GetPort(&now);
    EXPECT_EQ(now, port);
    RGBColor fore;
    GetForeColor(&fore);
    EXPECT_EQ(fore.red, 0xFFFF);
    EXPECT_EQ(fore.green, 0);
    EXPECT_EQ(port->pnSize.h, 3);
    EXPECT_TRUE(EqualRgn(rgn, before));
    DisposeRgn(rgn);
    DisposeRgn(before);
    delete w;
  }
}

// Messages the procedures do not handle, including two numbers with no named message, must answer
// 0.
TEST_F(WindowDefinitionsTest, UnknownMessagesAnswerZero) {
  for (const ProcCase& c : kProcs) {
    SCOPED_TRACE(c.name);
    LWindow* w = MakeKind(c.templateID);
    for (SInt16 message : {kWindowMsgCalculateShape, kWindowMsgInitialize, kWindowMsgCleanUp,
                           SInt16(5), SInt16(42)})
      EXPECT_EQ(c.proc(0, w->GetMacWindow(), message, 0), 0) << message;
    delete w;
  }
}

// ---- Hit tests ----------------------------------------------------------------------------

struct MetalHitCase {
  const char* name;
  UInt32 attributes;
  bool clearCarbonCloseBox;  // as a sheet does to its parent while it is up
  // Port coordinates of the point tested; negative v lies in the title band above the content.
  int h, v;
  SInt32 expected;
};

constexpr UInt32 kClose = windAttr_CloseBox;
constexpr UInt32 kZoom = windAttr_Zoomable;
// A grow zone needs both attributes together.
constexpr UInt32 kSize = windAttr_SizeBox | windAttr_Resizable;
constexpr UInt32 kAll = kClose | kZoom | kSize;

// Traced from the cases: the collapse box spans columns 28–41 whatever the attributes, the close
// box 6–19 only with kClose, and the zoom box 50–63 only with kZoom. Rows −1 to −25 are title
// band. In a 300-wide content the grow corner starts at 285 (285 grows, 284 does not).
const MetalHitCase kMetalHits[] = {
    {"collapse without close or zoom", 0, false, 30, -5, wInCollapseBox},
    {"collapse box, left end", 0, false, 28, -5, wInCollapseBox},
    {"collapse box, right end", 0, false, 41, -5, wInCollapseBox},
    {"left of the collapse box", 0, false, 27, -5, wInDrag},
    {"right of the collapse box", 0, false, 42, -5, wInDrag},
    {"close zone without a close box", 0, false, 10, -5, wInDrag},
    {"close box", kClose, false, 10, -5, wInGoAway},
    {"close box, left end", kClose, false, 6, -5, wInGoAway},
    {"close box, right end", kClose, false, 19, -5, wInGoAway},
    {"left of the close box", kClose, false, 5, -5, wInDrag},
    {"right of the close box", kClose, false, 20, -5, wInDrag},
    {"close box taken away by a sheet", kClose, true, 10, -5, wInDrag},
    {"zoom box", kZoom, false, 55, -5, wInZoomOut},
    {"zoom box, ends", kZoom, false, 50, -20, wInZoomOut},
    {"zoom box, right end", kZoom, false, 63, -1, wInZoomOut},
    {"left of the zoom box", kZoom, false, 49, -5, wInDrag},
    {"right of the zoom box", kZoom, false, 64, -5, wInDrag},
    {"zoom zone without a zoom box", kClose, false, 55, -5, wInDrag},
    {"title band", kAll, false, 100, -1, wInDrag},
    {"top of the title band", kAll, false, 100, -25, wInDrag},
    {"content", kAll, false, 100, 10, wInContent},
    {"content's first row", kAll, false, 100, 0, wInContent},
    {"grow corner", kAll, false, 290, 290, wInGrow},
    {"grow corner, first pixel", kAll, false, 285, 285, wInGrow},
    {"just outside the grow corner", kAll, false, 284, 290, wInContent},
    {"grow corner without a size box", kClose | kZoom, false, 290, 290, wInContent},
};

TEST_F(WindowDefinitionsTest, MetalHitZones) {
  for (const MetalHitCase& c : kMetalHits) {
    SCOPED_TRACE(c.name);
    LWindow* w = MakeKind(1206, windAttr_Enabled | c.attributes);
    // The close-box attribute is removed after the window exists, so the procedure has to read the
    // window's current attributes rather than its template.
    if (c.clearCarbonCloseBox)
      ChangeWindowAttributes(w->GetMacWindow(), kWindowNoAttributes, kWindowCloseBoxAttribute);
    EXPECT_EQ(Hit(PlainMetalBoxWindowDef, w, c.h, c.v), c.expected);
    delete w;
  }
}

// A textured window with the toolbar-button attribute has its toolbar button at the title
// band's right end (port columns width − 28 to width − 9); without the attribute that part
// of the band drags.
TEST_F(WindowDefinitionsTest, MetalToolbarButtonZone) {
  struct Case {
    const char* name;
    bool attribute;
    int h, v;
    SInt32 expected;
  };
  // With content 300 wide, the button spans columns 272–291, that is width − 28 to width − 9. The
  // zoom box at 55 still answers as before.
  const Case cases[] = {
      {"the button", true, 282, -12, wInToolbarButton},
      {"its left end", true, 272, -5, wInToolbarButton},
      {"its right end", true, 291, -20, wInToolbarButton},
      {"left of it", true, 271, -5, wInDrag},
      {"right of it", true, 292, -5, wInDrag},
      {"below it, in the content", true, 282, 5, wInContent},
      {"the zoom box still", true, 55, -5, wInZoomOut},
      {"no attribute", false, 282, -12, wInDrag},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LWindow* w = MakeKind(1206, windAttr_Enabled | kAll);
    // Adds the attribute after creation; the third argument clears nothing.
    if (c.attribute)
      ChangeWindowAttributes(w->GetMacWindow(), kWindowToolbarButtonAttribute, kWindowNoAttributes);
    EXPECT_EQ(Hit(PlainMetalBoxWindowDef, w, c.h, c.v), c.expected);
    // Only windows with the attribute are shown and also checked through FindWindow. The
    // no-attribute case is checked only with the direct call.
    if (c.attribute) {
      w->Show();
      WindowRef found = nullptr;
      WindowPartCode part = FindWindow(Global(w, c.h, c.v), &found);
      if (part == inZoomIn) part = inZoomOut;  // which one depends on the standard state
      // Maps each expected w-code to its in-code. Anything else falls to inZoomOut, which only the
      // zoom-box case reaches here.
      EXPECT_EQ(part,
                c.expected == wInToolbarButton ? inToolbarButton
                : c.expected == wInDrag        ? inDrag
                : c.expected == wInContent     ? inContent
                                               : inZoomOut);
    }
    delete w;
  }
}

// The Window Manager reports the same zones as mouse-down parts.
TEST_F(WindowDefinitionsTest, MetalZonesAsWindowParts) {
  struct Case {
    int h, v;
    WindowPartCode part;
  };
  // Besides the title-band zones, the grow corner at (292, 292), a point left of the content and a
  // point below it show which frame parts count as content.
  const Case cases[] = {
      {10, -5, inGoAway}, {30, -5, inCollapseBox}, {55, -5, inZoomOut}, {150, -10, inDrag},
      {150, 150, inContent}, {292, 292, inGrow},
      // The frame's sides and bottom count as content: only the band above it drags.
      {-1, 100, inContent}, {150, 301, inContent},
  };
  // One window is shown and reused for every case so that FindWindow can find it; each point must
  // be attributed to that window.
  LWindow* w = MakeKind(1206, windAttr_Enabled | kAll);
  w->Show();
  for (const Case& c : cases) {
    WindowRef found = nullptr;
    WindowPartCode part = FindWindow(Global(w, c.h, c.v), &found);
    if (part == inZoomIn) part = inZoomOut;  // which one depends on the standard state
    EXPECT_EQ(part, c.part) << c.h << "," << c.v;
    EXPECT_EQ(found, w->GetMacWindow());
  }
  // Outside the rounded structure's corner the desktop answers.
  WindowRef found = nullptr;
  // (−2, −27) is the structure's top-left corner pixel. The metal structure region leaves it out,
  // as RegionCases shows, so no window claims the point.
  EXPECT_EQ(FindWindow(Global(w, -2, -27), &found), inDesk);
}

struct HitCase {
  const char* name;
  ResIDT templateID;
  WindowDefProcPtr proc;
  UInt32 attributes;
  int h, v;
  SInt32 expected;
};

// Only the sheet has a grow zone, again starting at column 285. The plain, floating and drawer
// boxes answer content at every point tried, including the border, the rim and the corner, even
// with kAll.
const HitCase kOtherHits[] = {
    {"sheet grow corner", 68, PlainSheetBoxWindowDef, windAttr_SizeBox, 295, 295, wInGrow},
    {"sheet grow corner, first pixel", 68, PlainSheetBoxWindowDef, windAttr_SizeBox, 285, 285,
     wInGrow},
    {"sheet beside the grow corner", 68, PlainSheetBoxWindowDef, windAttr_SizeBox, 284, 295,
     wInContent},
    {"sheet content", 68, PlainSheetBoxWindowDef, windAttr_SizeBox, 10, 10, wInContent},
    {"sheet without a size box", 68, PlainSheetBoxWindowDef, 0, 295, 295, wInContent},
    {"plain box content", 2, PlainBoxWindowDef, kAll, 10, 10, wInContent},
    {"plain box border", 2, PlainBoxWindowDef, kAll, -1, -1, wInContent},
    {"plain box corner", 2, PlainBoxWindowDef, kAll, 295, 295, wInContent},
    {"floating box corner", 1306, PlainBoxWindowDef, kAll, 295, 295, wInContent},
    {"drawer content", 1106, PlainDrawerBoxWindowDef, kAll, 150, 150, wInContent},
    {"drawer rim", 1106, PlainDrawerBoxWindowDef, kAll, -3, -6, wInContent},
};

TEST_F(WindowDefinitionsTest, OtherKindsHitZones) {
  for (const HitCase& c : kOtherHits) {
    SCOPED_TRACE(c.name);
    LWindow* w = MakeKind(c.templateID, windAttr_Enabled | c.attributes);
    EXPECT_EQ(Hit(c.proc, w, c.h, c.v), c.expected);
    delete w;
  }
}

// ---- Regions ------------------------------------------------------------------------------

struct RegionCase {
  const char* name;
  ResIDT templateID;
  WindowDefProcPtr proc;
  WindowRegionCode code;
  Rect bounds;  // global
  std::vector<std::pair<Point, bool>> pixels;  // port coordinates: inside or not
};

// Point stores v before h; P and Global both take (h, v) so callers can keep the horizontal-first
// order.
Point P(int h, int v) { return Point{SInt16(v), SInt16(h)}; }

// Built once on the first call and returned by reference.
const std::vector<RegionCase>& RegionCases() {
  // Bounds are global, with content at (100, 100)–(400, 400). Metal structure: 100 − 27 = 73 on
  // top (the 25-row band plus 2), and 2 on the other sides, giving (98, 73)–(402, 402). Drawer
  // structure: 100 − 4 = 96 and 100 − 7 = 93, then 404 and 407.
  static const std::vector<RegionCase> cases = {
      {"plain box content", 2, PlainBoxWindowDef, kWindowContentRgn, R(100, 100, 400, 400),
       {{P(0, 0), true}, {P(299, 299), true}}},
      {"plain box structure: one pixel all round", 2, PlainBoxWindowDef, kWindowStructureRgn,
       R(99, 99, 401, 401), {{P(-1, -1), true}, {P(300, 300), true}, {P(301, 150), false}}},
      {"sheet content", 68, PlainSheetBoxWindowDef, kWindowContentRgn, R(100, 100, 400, 400),
       {{P(0, 0), true}}},
      {"sheet structure: the content", 68, PlainSheetBoxWindowDef, kWindowStructureRgn,
       R(100, 100, 400, 400), {{P(0, 0), true}, {P(-1, 0), false}}},
      {"drawer content: round corners", 1106, PlainDrawerBoxWindowDef, kWindowContentRgn,
       R(100, 100, 400, 400), {{P(0, 0), false}, {P(7, 0), true}, {P(0, 150), true}}},
      {"drawer structure: 4 across, 7 down", 1106, PlainDrawerBoxWindowDef, kWindowStructureRgn,
       R(96, 93, 404, 407), {{P(-4, 150), true}, {P(-5, 150), false}, {P(150, -7), true},
                             {P(150, -8), false}, {P(303, 150), true}, {P(150, 306), true}}},
      {"metal content: square top, round bottom", 1206, PlainMetalBoxWindowDef,
       kWindowContentRgn, R(100, 100, 400, 400),
       {{P(0, 0), true}, {P(299, 0), true}, {P(0, 279), true}, {P(0, 299), false},
        {P(299, 299), false}, {P(5, 299), true}}},
      {"metal drag content as content", 1206, PlainMetalBoxWindowDef, kWindowDragContentRgn,
       R(100, 100, 400, 400), {{P(0, 0), true}, {P(0, 299), false}}},
      {"metal structure: title band and 2 pixels", 1206, PlainMetalBoxWindowDef,
       kWindowStructureRgn, R(98, 73, 402, 402),
       {{P(150, -27), true}, {P(-2, 150), true}, {P(-2, -27), false}, {P(150, 301), true}}},
  };
  return cases;
}

// Each case compares the bounding box, then tests the listed port points inside or outside the
// region.
TEST_F(WindowDefinitionsTest, RegionsOfEachKind) {
  for (const RegionCase& c : RegionCases()) {
    SCOPED_TRACE(c.name);
    LWindow* w = MakeKind(c.templateID);
    RgnHandle rgn = NewRgn();
    const Rect got = RegionBounds(c.proc, w, c.code, rgn);
    EXPECT_TRUE(EqualRect(&got, &c.bounds))
        << got.left << "," << got.top << "," << got.right << "," << got.bottom;
    for (const auto& [pt, inside] : c.pixels)
      EXPECT_EQ(bool(PtInRgn(Global(w, pt.h, pt.v), rgn)), inside) << pt.h << "," << pt.v;
    // The Window Manager keeps the same regions.
    if (c.code == kWindowStructureRgn || c.code == kWindowContentRgn) {
      RgnHandle kept = NewRgn();
      GetWindowRegion(w->GetMacWindow(), c.code, kept);
      EXPECT_TRUE(EqualRgn(kept, rgn));
      DisposeRgn(kept);
    }
    DisposeRgn(rgn);
    delete w;
  }
}

// For region codes a procedure does not answer, the caller's region must keep its sentinel bounds.
TEST_F(WindowDefinitionsTest, OtherRegionCodesLeaveTheRegionAlone) {
  for (const ProcCase& c : kProcs) {
    SCOPED_TRACE(c.name);
    LWindow* w = MakeKind(c.templateID);
    for (WindowRegionCode code : {kWindowTitleBarRgn, kWindowCloseBoxRgn, kWindowGrowRgn,
                                  kWindowUpdateRgn, kWindowOpaqueRgn}) {
      RgnHandle rgn = NewRgn();
      const Rect sentinel = R(1, 2, 30, 40);
      RectRgn(rgn, &sentinel);
      const Rect got = RegionBounds(c.proc, w, code, rgn);
      EXPECT_TRUE(EqualRect(&got, &sentinel)) << code;
      DisposeRgn(rgn);
    }
    // Only the metal procedure answers the drag-content code, so every other kind must also leave
    // that request alone.
    if (c.proc != PlainMetalBoxWindowDef) {
      RgnHandle rgn = NewRgn();
      const Rect sentinel = R(1, 2, 30, 40);
      RectRgn(rgn, &sentinel);
      const Rect got = RegionBounds(c.proc, w, kWindowDragContentRgn, rgn);
      EXPECT_TRUE(EqualRect(&got, &sentinel));
      DisposeRgn(rgn);
    }
    delete w;
  }
}

// The regions follow the window when it moves and grows.
TEST_F(WindowDefinitionsTest, RegionsFollowTheWindow) {
  LWindow* w = MakeKind(1206);
  w->DoSetBounds(R(200, 150, 600, 450));
  Rect s;
  GetWindowBounds(w->GetMacWindow(), kWindowStructureRgn, &s);
  // Moved to (200, 150) with size 400 × 300: the structure runs from 200 − 2 and 150 − 27 to 600 +
  // 2 and 450 + 2.
  const Rect expected = R(198, 123, 602, 452);
  EXPECT_TRUE(EqualRect(&s, &expected));
  // (390, 290) falls inside the last 15 columns and rows of the new size. With enabled as the only
  // attribute it is still content.
  EXPECT_EQ(Hit(PlainMetalBoxWindowDef, w, 390, 290), wInContent);  // no size box
  delete w;
}

}  // namespace
}  // namespace wdef_test
