// A caller's window definition procedure: the messages it receives and the regions and hit
// codes it answers, as the Window Manager uses them.
#include <algorithm>
#include <vector>

#include "tests/toolbox/windows/WindowTestSupport.h"

namespace windows_test {
namespace {

// A frame with a 10-pixel band above the content: grow at the content's bottom-right
// 16 × 16, close box in the band's first 10 pixels, drag elsewhere in the band. The
// structure is the port bounds with the band, outset by 2.
struct ProbeDef {
  // These are static, so they are shared by every window and every test; `MakeCustom` resets them
  // before each window is created.
  static inline std::vector<SInt16> messages;
  static inline std::vector<WindowRegionCode> regionCodes;
  static inline int drawn = 0;

  // Every message is recorded in order, and the port's global bounds are read fresh on each call,
  // so answers follow moves.
  static RefCon Proc(SInt16, WindowRef w, SInt16 message, RefCon param) {
    messages.push_back(message);
    Rect port;
    GetWindowBounds(w, kWindowGlobalPortRgn, &port);
    switch (message) {
      case kWindowMsgGetFeatures:
        *reinterpret_cast<UInt32*>(param) = 0x40000012;
        // The nonzero return reports that the message was handled. The feature word written above
        // is the one `FeaturesAreAskedOnceAtCreation` expects back.
        return 1;
      case kWindowMsgGetRegion: {
        auto* rec = reinterpret_cast<GetWindowRegionRec*>(param);
        regionCodes.push_back(rec->regionCode);
        if (rec->regionCode == kWindowContentRgn || rec->regionCode == 38) {
          RectRgn(rec->winRgn, &port);
        } else if (rec->regionCode == kWindowStructureRgn) {
          Rect s = port;
          s.top = SInt16(s.top - 10);
          InsetRect(&s, -2, -2);
          // For the port (200,200)-(300,260): the top moves to 190, and the outset gives
          // (198,188)-(302,262), the value `RegionsComeFromTheProcedure` checks.
          RectRgn(rec->winRgn, &s);
        }
        // Any region code not listed here leaves `winRgn` as it was passed in.
        return 0;
      }
      case kWindowMsgHitTest: {
        const Point p = UnpackWindowDefPoint(param);
        // The grow corner is tested before content because it lies inside the port. With right 300
        // and bottom 260, (v 255, h 295) returns 3, which the tests expect as `inGrow`.
        if (p.h >= port.right - 16 && p.v >= port.bottom - 16 && PtInRect(p, &port)) return 3;
        if (PtInRect(p, &port)) return 1;
        if (p.v < port.top && p.h < port.left + 10) return 4;
        // Returns 4 for the first 10 columns above the content and 2 for the rest of the band; the
        // tests map these to `inGoAway` and `inDrag`.
        if (p.v < port.top) return 2;
        return 0;
      }
      case kWindowMsgDraw: {
        ++drawn;
        // Draws in global coordinates: a red band above the content.
        Rect band{SInt16(port.top - 10), port.left, port.top, port.right};
        const RGBColor red{0xFFFF, 0, 0};
        RGBForeColor(&red);
        PaintRect(&band);
        return 0;
      }
      default:
        return 0;
    }
  }
  static void Reset() {
    messages.clear();
    regionCodes.clear();
    drawn = 0;
  }
};

class DefProcTest : public WindowTest {
 protected:
  // Resets the probe first, so the recorded messages belong only to this window. The window is
  // shown so that hit testing and compositing see it.
  WindowRef MakeCustom(Rect bounds) {
    ProbeDef::Reset();
    WindowDefSpec spec;
    spec.defType = kWindowDefProcPtr;
    spec.defProc = NewWindowDefUPP(ProbeDef::Proc);
    WindowRef w = nullptr;
    EXPECT_EQ(CreateCustomWindow(&spec, kDocumentWindowClass, kWindowCloseBoxAttribute,
                                 &bounds, &w),
              noErr);
    ShowWindow(w);
    return w;
  }
};

TEST_F(DefProcTest, RegionsComeFromTheProcedure) {
  WindowRef w = MakeCustom(R(200, 200, 300, 260));
  EXPECT_EQ(Bounds(w, kWindowContentRgn), R(200, 200, 300, 260));
  // The structure comes from the procedure's answer: the content plus the 10-pixel band, outset by
  // 2.
  EXPECT_EQ(Bounds(w, kWindowStructureRgn), R(198, 188, 302, 262));
  EXPECT_NE(std::find(ProbeDef::regionCodes.begin(), ProbeDef::regionCodes.end(),
                      kWindowStructureRgn),
            ProbeDef::regionCodes.end());
  EXPECT_NE(std::find(ProbeDef::regionCodes.begin(), ProbeDef::regionCodes.end(),
                      kWindowContentRgn),
            ProbeDef::regionCodes.end());
  // Moving asks again.
  ProbeDef::regionCodes.clear();
  MoveWindow(w, 400, 300, false);
  // After the move to (400,300), the same arithmetic gives (398,288)-(502,362).
  EXPECT_EQ(Bounds(w, kWindowStructureRgn), R(398, 288, 502, 362));
  EXPECT_FALSE(ProbeDef::regionCodes.empty());
}

struct DefHitCase {
  Point where;
  WindowPartCode part;
};

class DefHitTest : public DefProcTest, public ::testing::WithParamInterface<DefHitCase> {};

TEST_P(DefHitTest, HitCodesBecomePartCodes) {
  WindowRef w = MakeCustom(R(200, 200, 300, 260));
  WindowRef found = nullptr;
  EXPECT_EQ(FindWindow(GetParam().where, &found), GetParam().part);
  // Only a desk hit leaves `found` null; every other part names the custom window.
  EXPECT_EQ(found, GetParam().part == inDesk ? nullptr : w);
}

// Points are v then h. (v 261, h 250) is one row below the content's exclusive bottom, inside the
// structure, where the procedure returns 0.
INSTANTIATE_TEST_SUITE_P(Points, DefHitTest,
                         ::testing::Values(DefHitCase{Point{230, 250}, inContent},
                                           DefHitCase{Point{255, 295}, inGrow},
                                           DefHitCase{Point{195, 203}, inGoAway},
                                           DefHitCase{Point{195, 250}, inDrag},
                                           // In the structure but the procedure says no hit.
                                           DefHitCase{Point{261, 250}, inDesk}));

TEST_F(DefProcTest, DrawMessageDrawsTheFrameInGlobalCoordinates) {
  WindowRef w = MakeCustom(R(200, 200, 300, 260));
  toolbox::windows::CompositeScreen();
  EXPECT_GE(ProbeDef::drawn, 1);
  using toolbox::windows::ScreenPixel;
  // (250,195) lies in the band, which covers rows 190–199.
  EXPECT_EQ(RGB(ScreenPixel(250, 195)), 0xFF0000u);  // the band
  EXPECT_EQ(RGB(ScreenPixel(250, 230)), 0xFFFFFFu);  // content stays the port's
  // Nothing redraws an unchanged frame; a change of hiliting does.
  const int before = ProbeDef::drawn;
  toolbox::windows::CompositeScreen();
  EXPECT_EQ(ProbeDef::drawn, before);
  HiliteWindow(w, false);
  toolbox::windows::CompositeScreen();
  // Changing the hiliting must send exactly one more draw message.
  EXPECT_EQ(ProbeDef::drawn, before + 1);
}

TEST_F(DefProcTest, InitializeFirstAndCleanUpLast) {
  WindowRef w = MakeCustom(R(200, 200, 300, 260));
  ASSERT_FALSE(ProbeDef::messages.empty());
  EXPECT_EQ(ProbeDef::messages.front(), kWindowMsgInitialize);
  DisposeWindow(w);
  EXPECT_EQ(ProbeDef::messages.back(), kWindowMsgCleanUp);
}

TEST_F(DefProcTest, FeaturesAreAskedOnceAtCreation) {
  WindowRef w = MakeCustom(R(200, 200, 300, 260));
  // Creation sends many messages, but the features are asked for only once.
  EXPECT_EQ(std::count(ProbeDef::messages.begin(), ProbeDef::messages.end(),
                       kWindowMsgGetFeatures),
            1);
  UInt32 features = 0;
  EXPECT_EQ(GetWindowFeatures(w, &features), noErr);
  // The window reports back the same word the procedure wrote.
  EXPECT_EQ(features, 0x40000012u);
  WindowRef standard = Make(kDocumentWindowClass, kWindowStandardDocumentAttributes,
                            R(10, 40, 110, 140));
  GetWindowFeatures(standard, &features);
  EXPECT_EQ(features & (kWindowCanGrow | kWindowCanGetWindowRegion | kWindowHasTitleBar),
            kWindowCanGrow | kWindowCanGetWindowRegion | kWindowHasTitleBar);
}

TEST_F(DefProcTest, PointPackingKeepsNegativeCoordinates) {
  const Point p{-5, -300};
  EXPECT_EQ(UnpackWindowDefPoint(PackWindowDefPoint(p)), p);
  // `v` goes in the high 16 bits and `h` in the low 16, so v 2 and h 1 pack to 0x00020001.
  EXPECT_EQ(PackWindowDefPoint(Point{2, 1}), RefCon(0x00020001));
}

}  // namespace
}  // namespace windows_test
