// The compositor: windows drawn back to front as units, hidden windows absent, alpha, the
// menu bar band and the desktop; and a screenshot of a few windows to look at.
#include "tests/toolbox/windows/WindowTestSupport.h"
#include "toolbox/host/HeadlessHost.h"
#include "toolbox/quickdraw/QDPng.h"

namespace windows_test {
namespace {

using toolbox::windows::CompositeScreen;
using toolbox::windows::ScreenPixel;

// Paints the window's whole port in one colour. It leaves that window as the current port and the
// colour as its foreground colour.
void Fill(WindowRef w, UInt16 r, UInt16 g, UInt16 b) {
  SetPortWindowPort(w);
  const RGBColor c{r, g, b};
  RGBForeColor(&c);
  Rect all;
  GetWindowPortBounds(w, &all);
  PaintRect(&all);
}

// y 10 is inside the menu bar band, y 21 is the line under it, and y 400 is desktop. The gray
// region starts at 22, as ScreenSizeIsASetting shows.
TEST_F(WindowTest, EmptyScreenIsDesktopUnderAMenuBar) {
  CompositeScreen();
  EXPECT_EQ(ScreenPixel(640, 10), toolbox::windows::kMenuBarColor);
  EXPECT_EQ(RGB(ScreenPixel(640, 21)), 0x9A9A9Au);  // the line under the bar
  EXPECT_EQ(ScreenPixel(640, 400), toolbox::windows::kDesktopColor);
}

// The back content covers 100..300 and the front covers 200..400. 150,150 is only under the back
// window, and 250,250 is under both, so the front one shows there.
TEST_F(WindowTest, FrontWindowCoversTheBackOneAsAUnit) {
  WindowRef back = Make(kDocumentWindowClass, 0, R(100, 100, 300, 300));
  WindowRef front = Make(kDocumentWindowClass, 0, R(200, 200, 400, 400));
  Fill(back, 0xFFFF, 0, 0);
  Fill(front, 0, 0, 0xFFFF);
  CompositeScreen();
  EXPECT_EQ(RGB(ScreenPixel(150, 150)), 0xFF0000u);
  EXPECT_EQ(RGB(ScreenPixel(250, 250)), 0x0000FFu);
  // The front window's title bar hides the back window's content too.
  EXPECT_NE(RGB(ScreenPixel(250, 190)), 0xFF0000u);
  // Bringing the back window forward lets its red win at the shared point.
  SelectWindow(back);
  CompositeScreen();
  EXPECT_EQ(RGB(ScreenPixel(250, 250)), 0xFF0000u);
  // A hidden window is left out entirely. Its area shows the desktop, not a stale image, while the
  // other window still shows.
  HideWindow(back);
  CompositeScreen();
  EXPECT_EQ(RGB(ScreenPixel(150, 150)), RGB(toolbox::windows::kDesktopColor));
  EXPECT_EQ(RGB(ScreenPixel(250, 250)), 0x0000FFu);
}

// Alpha applies to the whole window after it is drawn. White over black at 0.5 gives 0x7F in each
// channel, and alpha 0 leaves only the black behind. 1.5 is outside 0..1 and gets paramErr.
TEST_F(WindowTest, AlphaBlendsTheWholeWindowOverWhatIsBehind) {
  WindowRef back = Make(kDocumentWindowClass, 0, R(100, 100, 300, 300));
  WindowRef front = Make(kPlainWindowClass, 0, R(150, 150, 250, 250));
  Fill(back, 0, 0, 0);
  Fill(front, 0xFFFF, 0xFFFF, 0xFFFF);
  EXPECT_EQ(SetWindowAlpha(front, 0.5f), noErr);
  float a = 0;
  GetWindowAlpha(front, &a);
  EXPECT_EQ(a, 0.5f);
  CompositeScreen();
  EXPECT_EQ(RGB(ScreenPixel(200, 200)), 0x7F7F7Fu);
  SetWindowAlpha(front, 0.0f);
  CompositeScreen();
  EXPECT_EQ(RGB(ScreenPixel(200, 200)), 0x000000u);
  EXPECT_EQ(SetWindowAlpha(front, 1.5f), paramErr);
}

TEST_F(WindowTest, ContentIsClippedToTheContentRegion) {
  WindowRef w = Make(kDocumentWindowClass, 0, R(100, 100, 300, 300));
  SetPortWindowPort(w);
  // With the origin at -20,-20, the rectangle starts at the content's corner and runs 20 pixels
  // past its 200-pixel size. Only the content region keeps the paint.
  SetOrigin(-20, -20);  // drawing at negative coordinates would spill outside
  Rect big = R(-20, -20, 200, 200);
  PaintRect(&big);
  CompositeScreen();
  // 100,100 is the content's first pixel, and x 99 is the frame's left border.
  EXPECT_EQ(RGB(ScreenPixel(100, 100)), 0x000000u);
  EXPECT_NE(RGB(ScreenPixel(99, 150)), 0x000000u);  // the border stays the frame's
}

// The content ends at 300. 292 lies in the grow box drawn over the bottom-right corner, while 284
// is still plain content.
TEST_F(WindowTest, GrowBoxIsDrawnOverTheContent) {
  WindowRef w = Make(kDocumentWindowClass, kWindowStandardDocumentAttributes,
                     R(100, 100, 300, 300));
  Fill(w, 0, 0, 0);
  CompositeScreen();
  EXPECT_EQ(RGB(ScreenPixel(284, 284)), 0x000000u);
  EXPECT_NE(RGB(ScreenPixel(292, 292)), 0x000000u);
}

// PresentScreen composites and hands one frame to the active host.
TEST_F(WindowTest, PresentShowsTheScreenOnTheHost) {
  toolbox::host::HeadlessHost host(1280, 800);
  toolbox::host::SetActiveHost(&host);
  WindowRef w = Make(kDocumentWindowClass, 0, R(100, 100, 300, 300));
  Fill(w, 0, 0xFFFF, 0);
  toolbox::windows::PresentScreen();
  // The host is a local of this test, so it is unset before the test ends. The checks below only
  // read its own copy of the frame.
  toolbox::host::SetActiveHost(nullptr);
  EXPECT_EQ(host.PresentCount(), 1);
  EXPECT_EQ(RGB(host.Screen().At(150, 150)), 0x00FF00u);
}

// A headless program run shows nothing but its screenshots: its presents composite nothing
// until the host asks for the screen.
TEST_F(WindowTest, LazyHeadlessHostIsCompositedOnlyWhenItAsks) {
  // With lazy frames, PresentScreen neither composites nor counts a present; only PresentScreenNow
  // makes one.
  toolbox::host::HeadlessHost host(1280, 800);
  host.SetLazyFrames(true);
  toolbox::host::SetActiveHost(&host);
  // The screen is composited with the desktop alone first. The later check at 150,150 then proves
  // the three presents composited nothing after the green fill.
  CompositeScreen();  // the desktop alone
  WindowRef w = Make(kDocumentWindowClass, 0, R(100, 100, 300, 300));
  Fill(w, 0, 0xFFFF, 0);
  for (int i = 0; i < 3; ++i) toolbox::windows::PresentScreen();
  EXPECT_EQ(host.PresentCount(), 0);
  EXPECT_NE(RGB(ScreenPixel(150, 150)), 0x00FF00u);  // not composited either
  toolbox::windows::PresentScreenNow();
  toolbox::host::SetActiveHost(nullptr);
  EXPECT_EQ(host.PresentCount(), 1);
  EXPECT_EQ(RGB(host.Screen().At(150, 150)), 0x00FF00u);
}

// The screen size is a setting: the buffer takes it, and the gray region is the screen below the
// 22-pixel menu bar band.
TEST_F(WindowTest, ScreenSizeIsASetting) {
  toolbox::windows::SetScreenSize(640, 480);
  CompositeScreen();
  EXPECT_EQ(toolbox::windows::ScreenBuffer().width, 640);
  EXPECT_EQ(toolbox::windows::ScreenBuffer().height, 480);
  Rect gray;
  GetRegionBounds(GetGrayRgn(), &gray);
  EXPECT_EQ(gray, R(0, 22, 640, 480));
}

// Not a check of pixels: writes the screen with a few windows for people to look at.
TEST_F(WindowTest, ScreenshotOfSomeWindows) {
  // Titles are Pascal strings whose first byte is their length. The dialog windows are made with
  // false and are shown only for the second picture. The PNG files are written to the working
  // directory.
  WindowRef doc = Make(kDocumentWindowClass,
                       kWindowStandardDocumentAttributes | kWindowToolbarButtonAttribute,
                       R(80, 80, 600, 460));
  SetWTitle(doc, reinterpret_cast<const unsigned char*>("\x10" "Graph \xd0 sans nom"));
  WindowRef back = Make(kDocumentWindowClass, kWindowStandardDocumentAttributes,
                        R(420, 200, 900, 560));
  SetWTitle(back, reinterpret_cast<const unsigned char*>("\x0c" "Other window"));
  WindowRef flo = Make(kFloatingWindowClass, kWindowStandardFloatingAttributes,
                       R(1000, 80, 1200, 300));
  SetWTitle(flo, reinterpret_cast<const unsigned char*>("\x07" "Palette"));
  WindowRef dlg = Make(kMovableModalWindowClass, 0, R(500, 560, 860, 700), false);
  SetWTitle(dlg, reinterpret_cast<const unsigned char*>("\x0b" "Preferences"));
  WindowRef box = Make(kModalWindowClass, 0, R(950, 450, 1200, 560), false);
  // doc and back overlap from 420 to 600 across, so bringing doc forward puts its content over
  // back's.
  SelectWindow(doc);
  SetPortWindowPort(doc);
  const RGBColor blue{0x2000, 0x4000, 0xC000};
  RGBForeColor(&blue);
  // The line runs corner to corner inside doc's 520 by 380 content.
  MoveTo(10, 370);
  LineTo(510, 10);
  CompositeScreen();
  auto fb = toolbox::windows::ScreenBuffer();
  EXPECT_TRUE(toolbox::quickdraw::WritePNG("windows-screen.png", fb.pixels, SInt32(fb.rowBytes),
                                           fb.width, fb.height));
  // With a movable modal dialog and a dialog box in front.
  ShowWindow(box);
  ShowWindow(dlg);
  CompositeScreen();
  fb = toolbox::windows::ScreenBuffer();
  EXPECT_TRUE(toolbox::quickdraw::WritePNG("windows-modal.png", fb.pixels, SInt32(fb.rowBytes),
                                           fb.width, fb.height));
}

// Overlays are added in the order cursor, menus, drag, but painted by their order constant: menus,
// drag, cursor. All three paint the same 10 by 10 square inside the window.
TEST_F(WindowTest, OverlaysPaintOverWindowsInTheirOrder) {
  using namespace toolbox::windows;
  Make(kDocumentWindowClass, 0, R(100, 100, 400, 300));
  std::vector<int> calls;
  auto painter = [&calls](int tag, UInt32 color) {
    return [&calls, tag, color](CGrafPtr) {
      calls.push_back(tag);
      // Each 8-bit channel times 257 gives its 16-bit value: 0xFF becomes 0xFFFF.
      RGBColor c{UInt16((color >> 16 & 0xFF) * 257), UInt16((color >> 8 & 0xFF) * 257),
                 UInt16((color & 0xFF) * 257)};
      RGBForeColor(&c);
      const Rect r{150, 150, 160, 160};
      PaintRect(&r);
    };
  };
  const int cursor = AddScreenOverlay(kOverlayOrderCursor, painter(3, 0x0000FF));
  AddScreenOverlay(kOverlayOrderMenus, painter(1, 0xFF0000));
  const int drag = AddScreenOverlay(kOverlayOrderDrag, painter(2, 0x00FF00));
  CompositeScreen();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
  // The full pixel has 0xFF in its top byte with the colour below, so the cursor's blue painted
  // last.
  EXPECT_EQ(ScreenPixel(155, 155), 0xFF0000FFu);  // the highest order paints last
  calls.clear();
  // Removing by the returned ids leaves only the menus overlay, so one call is made and the square
  // is red.
  RemoveScreenOverlay(cursor);
  RemoveScreenOverlay(drag);
  CompositeScreen();
  EXPECT_EQ(calls, (std::vector<int>{1}));
  EXPECT_EQ(ScreenPixel(155, 155), 0xFFFF0000u);
}

}  // namespace
}  // namespace windows_test
