// What the screen shows of a drag: the image blended under the mouse at its translucency,
// the dotted outline when there is no image, and the hilite of a drop area.
#include <cstdlib>
#include <string>

#include "tests/support/PixelTestUtil.h"
#include "tests/toolbox/drag/DragTestSupport.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace drag_test {
namespace {

using testsupport::Rgb;
using toolbox::windows::CompositeScreen;
using toolbox::windows::ScreenPixel;

UInt32 Opaque(UInt32 p) { return p | 0xFF000000u; }

void FillWindow(WindowRef w, RGBColor colour) {
  SetPortWindowPort(w);
  Rect r;
  GetWindowPortBounds(w, &r);
  RGBForeColor(&colour);
  PaintRect(&r);
}

class ImageTest : public DragTest {
 protected:
  void SetUp() override {
    DragTest::SetUp();
    w = Make(kDocumentWindowClass, 0, R(50, 100, 450, 500));
    FillWindow(w, RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    const Rect bounds{0, 0, 30, 40};
    ASSERT_EQ(NewGWorld(&image, 32, &bounds, nullptr, nullptr, 0), noErr);
    // The image: red, with a black frame and a blue bar, to be recognised in the screenshot.
    CGrafPtr saved;
    GDHandle dev;
    GetGWorld(&saved, &dev);
    SetGWorld(image, nullptr);
    const RGBColor red{0xFFFF, 0, 0}, blue{0, 0, 0xFFFF}, black{0, 0, 0};
    RGBForeColor(&red);
    PaintRect(&bounds);
    RGBForeColor(&blue);
    const Rect bar{10, 5, 20, 35};
    PaintRect(&bar);
    RGBForeColor(&black);
    FrameRect(&bounds);
    SetGWorld(saved, dev);
  }
  void TearDown() override {
    DragTest::TearDown();
    DisposeGWorld(image);
  }
  // Drags from (130, 170) to (230, 270), where `look` runs on the first in-window message.
  OSErr DragWith(DragRef d, RgnHandle region, std::function<void(DragRef)> look) {
    bool looked = false;
    InstallTrackingHandler(&RecordingHandler, nullptr, const_cast<char*>("all"));
    TheRecorder().onMessage = [&](DragTrackingMessage m, WindowRef, DragRef drag) {
      Point mouse;
      GetDragMouse(drag, &mouse, nullptr);
      if (m == kDragTrackingInWindow && mouse == P(230, 270) && !looked) {
        looked = true;
        look(drag);
      }
    };
    EventRecord down = PressAt(P(130, 170));
    ScriptedMouse::Get().MoveTo(P(180, 220));
    ScriptedMouse::Get().MoveTo(P(230, 270));
    ScriptedMouse::Get().MoveTo(P(230, 270));
    ScriptedMouse::Get().Release(P(230, 270));
    const OSErr err = TrackDrag(d, &down, region);
    EXPECT_TRUE(looked);
    return err;
  }
  WindowRef w = nullptr;
  GWorldPtr image = nullptr;
};

TEST_F(ImageTest, TheImageIsBlendedUnderTheMouseAtItsTranslucency) {
  struct Case {
    const char* what;
    DragImageFlags flags;
    unsigned keptWhite;  // how much of the white below shows through (green and blue)
  };
  const Case cases[] = {
      {"standard", kDragStandardTranslucency, 166},
      {"dark", kDragDarkTranslucency, 127},
      {"darker", kDragDarkerTranslucency, 64},
      {"opaque", kDragOpaqueTranslucency, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DragRef d = TextDrag();
    // The image starts at (120, 160): 10 left of and above the press.
    ASSERT_EQ(SetDragImage(d, GetGWorldPixMap(image), nullptr, P(120, 160), c.flags), noErr);
    DragWith(d, nullptr, [&](DragRef) {
      CompositeScreen();
      // Moved by (100, 100): the image covers (220..260, 260..290).
      EXPECT_EQ(Opaque(ScreenPixel(225, 265)), Rgb(255, c.keptWhite, c.keptWhite));
      EXPECT_EQ(Opaque(ScreenPixel(220, 260)), Rgb(c.keptWhite, c.keptWhite, c.keptWhite));
      EXPECT_EQ(Opaque(ScreenPixel(219, 265)), Rgb(255, 255, 255));  // just outside
      EXPECT_EQ(Opaque(ScreenPixel(225, 290)), Rgb(255, 255, 255));
      // Nothing is left at the start.
      EXPECT_EQ(Opaque(ScreenPixel(125, 165)), Rgb(255, 255, 255));
    });
    CompositeScreen();
    EXPECT_EQ(Opaque(ScreenPixel(225, 265)), Rgb(255, 255, 255)) << "image gone after the drop";
    DisposeDrag(d);
  }
}

TEST_F(ImageTest, TheImageRegionMasksTheImage) {
  DragRef d = TextDrag();
  RgnHandle left = NewRgn();
  SetRectRgn(left, 0, 0, 20, 30);  // the left half, in the image's coordinates
  SetDragImage(d, GetGWorldPixMap(image), left, P(120, 160), kDragDarkTranslucency);
  DisposeRgn(left);  // the drag keeps its own copy
  DragWith(d, nullptr, [&](DragRef) {
    CompositeScreen();
    EXPECT_EQ(Opaque(ScreenPixel(225, 265)), Rgb(255, 127, 127));
    EXPECT_EQ(Opaque(ScreenPixel(245, 265)), Rgb(255, 255, 255));
  });
  DisposeDrag(d);
}

TEST_F(ImageTest, WithoutAnImageTheRegionIsOutlinedDotted) {
  DragRef d = TextDrag();
  RgnHandle ring = NewRgn(), inner = NewRgn();
  SetRectRgn(ring, 120, 160, 160, 190);
  SetRectRgn(inner, 121, 161, 159, 189);
  DiffRgn(ring, inner, ring);
  DragWith(d, ring, [&](DragRef) {
    CompositeScreen();
    // The ring moved to (220..260, 260..290): every other pixel of it inverted.
    EXPECT_EQ(Opaque(ScreenPixel(220, 260)), Rgb(0, 0, 0));
    EXPECT_EQ(Opaque(ScreenPixel(221, 260)), Rgb(255, 255, 255));
    EXPECT_EQ(Opaque(ScreenPixel(222, 260)), Rgb(0, 0, 0));
    EXPECT_EQ(Opaque(ScreenPixel(240, 275)), Rgb(255, 255, 255));  // inside: untouched
    EXPECT_EQ(Opaque(ScreenPixel(120, 160)), Rgb(255, 255, 255));  // the start: gone
  });
  DisposeRgn(ring);
  DisposeRgn(inner);
  DisposeDrag(d);
}

TEST_F(ImageTest, TheHiliteFramesTheRegionWhereTheWindowShows) {
  // A second window covers the right part of the hilited area.
  WindowRef front = Make(kDocumentWindowClass, 0, R(300, 150, 600, 400));
  FillWindow(front, RGBColor{0xDDDD, 0xDDDD, 0xDDDD});
  SelectWindow(front);
  DragRef d = TextDrag();
  SetDragImage(d, GetGWorldPixMap(image), nullptr, P(120, 160), kDragDarkTranslucency);
  Rect local{};
  DragWith(d, nullptr, [&](DragRef drag) {
    SetPortWindowPort(w);
    RgnHandle area = NewRgn();
    SetRectRgn(area, 10, 10, 300, 200);  // window (50, 100) + this: global (60..350, 110..300)
    ASSERT_EQ(ShowDragHilite(drag, area, true), noErr);
    DisposeRgn(area);
    CompositeScreen();
    const UInt32 hilite = toolbox::drag::kDragHiliteColor;
    EXPECT_EQ(Opaque(ScreenPixel(60, 200)), hilite);   // left edge, 2 pixels wide
    EXPECT_EQ(Opaque(ScreenPixel(61, 200)), hilite);
    EXPECT_EQ(Opaque(ScreenPixel(62, 200)), Rgb(255, 255, 255));
    EXPECT_EQ(Opaque(ScreenPixel(59, 200)), Rgb(255, 255, 255));
    EXPECT_EQ(Opaque(ScreenPixel(100, 110)), hilite);  // top edge
    EXPECT_EQ(Opaque(ScreenPixel(100, 299)), hilite);  // bottom edge
    EXPECT_NE(Opaque(ScreenPixel(349, 200)), hilite);  // right edge: under the front window
    const char* out = std::getenv("Z_PNG_OUT");
    const toolbox::host::Framebuffer fb = toolbox::windows::ScreenBuffer();
    testsupport::SaveForLooking(
        testsupport::ViewOf(fb.pixels, SInt32(fb.rowBytes), fb.width, fb.height),
        std::string(out ? out : ".") + "/drag-mid");
  });
  (void)local;
  CompositeScreen();
  EXPECT_EQ(Opaque(ScreenPixel(60, 200)), Rgb(255, 255, 255)) << "hilite gone after the drag";
  DisposeDrag(d);
}

TEST_F(ImageTest, HidingAndScrollingMoveTheHilite) {
  DragRef d = TextDrag();
  SetPortWindowPort(w);
  RgnHandle area = NewRgn();
  SetRectRgn(area, 10, 10, 100, 100);
  ASSERT_EQ(ShowDragHilite(d, area, false), noErr);  // outside the edge
  CompositeScreen();
  EXPECT_EQ(Opaque(ScreenPixel(58, 150)), toolbox::drag::kDragHiliteColor);
  EXPECT_EQ(Opaque(ScreenPixel(60, 150)), Rgb(255, 255, 255));
  ASSERT_EQ(DragPreScroll(d, 5, 0), noErr);
  ASSERT_EQ(DragPostScroll(d), noErr);
  CompositeScreen();
  EXPECT_EQ(Opaque(ScreenPixel(58, 150)), Rgb(255, 255, 255));
  EXPECT_EQ(Opaque(ScreenPixel(63, 150)), toolbox::drag::kDragHiliteColor);
  ASSERT_EQ(HideDragHilite(d), noErr);
  CompositeScreen();
  EXPECT_EQ(Opaque(ScreenPixel(63, 150)), Rgb(255, 255, 255));
  DisposeRgn(area);
  DisposeDrag(d);
}

}  // namespace
}  // namespace drag_test
