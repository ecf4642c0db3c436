// Composites that draw only what changed: after each step the screen an idle pass shows is
// the one a whole composite draws, and a step that changes a small part composites and
// sends the host that part alone.
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/toolbox/windows/WindowTestSupport.h"
#include "toolbox/host/HeadlessHost.h"
#include "toolbox/host/SDLHost.h"

namespace windows_test {
namespace {

// Fills a rectangle, given in the window's port coordinates, with an RGB colour. It saves the
// caller's port and puts it back afterwards, so a step can draw into either window without
// changing the current port.
void Paint(WindowRef w, const Rect& local, UInt16 red, UInt16 green, UInt16 blue) {
  GrafPtr saved;
  GetPort(&saved);
  SetPortWindowPort(w);
  const RGBColor c{red, green, blue};
  RGBForeColor(&c);
  PaintRect(&local);
  SetPort(saved);
}

// Copies the compositor's screen by taking `width` pixels from each row through `Row(y)`. The
// result holds exactly width × height entries; for this test that is 1280 × 800.
std::vector<UInt32> ScreenCopy() {
  const toolbox::host::Framebuffer fb = toolbox::windows::ScreenBuffer();
  std::vector<UInt32> out;
  for (int y = 0; y < fb.height; ++y) out.insert(out.end(), fb.Row(y), fb.Row(y) + fb.width);
  return out;
}

// Pixels of two screens that differ, counted.
long long Differences(const std::vector<UInt32>& a, const std::vector<UInt32>& b) {
  // A size mismatch returns -1 rather than a count, so an `EXPECT_EQ(..., 0)` fails instead of
  // comparing past the end.
  if (a.size() != b.size()) return -1;
  long long n = 0;
  // Only the low 24 bits are compared, so a difference in the top byte alone is not counted:
  // 0xFF00FF00 and 0x0000FF00 match.
  for (std::size_t i = 0; i < a.size(); ++i) n += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF);
  return n;
}

// An overlay of a 10 × 10 square inverting what lies under it, at a place the test moves:
// one painted twice over the same pixels would show them uninverted.
struct InvertingOverlay {
  // The square's top-left corner. `Bounds` uses `v` as the top and `h` as the left.
  Point at{SInt16(300), SInt16(300)};
  // When false, `Bounds` is the empty rect, so the overlay covers no pixels at all.
  bool shown = true;
  Rect Bounds() const {
    // For example, `at` (300, 300) gives top 300, left 300, bottom 310, right 310.
    return shown ? Rect{at.v, at.h, SInt16(at.v + 10), SInt16(at.h + 10)} : Rect{};
  }
  // Writes straight into the screen buffer and ignores the port it is handed. When the overlay is
  // hidden the rect is empty, so neither loop runs.
  void Paint(CGrafPtr) const {
    const toolbox::host::Framebuffer fb = toolbox::windows::ScreenBuffer();
    const Rect r = Bounds();
    auto* px = const_cast<UInt32*>(fb.pixels);
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) px[std::size_t(y) * fb.width + x] ^= 0x00FFFFFF;
  }
};

// `name` labels failures through `SCOPED_TRACE`. `step` changes the windows or the overlay before
// the next present.
struct DamageCase {
  const char* name;
  std::function<void(WindowRef front, WindowRef back, InvertingOverlay& overlay)> step;
};

TEST_F(WindowTest, EachIdlePresentShowsWhatAWholeCompositeDraws) {
  toolbox::host::HeadlessHost host(1280, 800);
  // Presents go to this headless screen until the active host is cleared at the end of the test.
  toolbox::host::SetActiveHost(&host);
  // `R` takes left, top, right, bottom. So the back content is 420 wide and 320 high, and the
  // front one 440 × 320; the two overlap at x 260–500, y 200–400.
  WindowRef back = Make(kDocumentWindowClass, kWindowStandardDocumentAttributes,
                        R(80, 80, 500, 400));
  WindowRef front = Make(kDocumentWindowClass, kWindowStandardDocumentAttributes,
                         R(260, 200, 700, 520));
  // Both rects cover each window's whole content, in distinct colours, so any misplaced pixel
  // shows up.
  Paint(back, Rect{0, 0, 320, 420}, 0xFFFF, 0xC000, 0x8000);
  Paint(front, Rect{0, 0, 320, 440}, 0x4000, 0x8000, 0xFFFF);
  InvertingOverlay overlay;
  // Both lambdas capture `overlay` by reference. Later changes to `at` or `shown` therefore reach
  // the compositor without registering again.
  toolbox::windows::AddScreenOverlay(
      toolbox::windows::kOverlayOrderCursor, [&](CGrafPtr p) { overlay.Paint(p); },
      [&] { return overlay.Bounds(); });
  std::string bar = "one";
  // The second lambda reports the bar's state. Changing `bar` is what makes the band count as
  // changed, and the painter's red component follows it: full with "one", zero otherwise.
  toolbox::windows::SetMenuBarPainter(
      [&](CGrafPtr, const Rect& band) {
        const RGBColor c{bar == "one" ? UInt16(0xFFFF) : UInt16(0), 0x8000, 0};
        RGBForeColor(&c);
        PaintRect(&band);
      },
      [&] { return bar; });
  // This first present is the baseline, so every present inside the loop only has to handle what
  // its step changed.
  toolbox::windows::PresentScreen();
  // The steps run in order, and each one starts from the state the previous steps left behind.
  const DamageCase cases[] = {
      {"a small rectangle drawn in the front window",
       [](WindowRef f, WindowRef, InvertingOverlay&) { Paint(f, Rect{10, 10, 16, 30}, 0, 0, 0); }},
      {"the same pixels drawn again",
       [](WindowRef f, WindowRef, InvertingOverlay&) { Paint(f, Rect{10, 10, 16, 30}, 0, 0, 0); }},
      {"a rectangle drawn in the back window, partly under the front one",
       [](WindowRef, WindowRef b, InvertingOverlay&) { Paint(b, Rect{100, 150, 200, 400}, 0xFFFF, 0, 0); }},
      {"the overlay moved over both windows",
       [](WindowRef, WindowRef, InvertingOverlay& o) { o.at = Point{SInt16(195), SInt16(255)}; }},
      {"drawing under the overlay",
       [](WindowRef f, WindowRef, InvertingOverlay&) { Paint(f, Rect{0, 0, 4, 4}, 0xFFFF, 0xFFFF, 0); }},
      {"the overlay hidden", [](WindowRef, WindowRef, InvertingOverlay& o) { o.shown = false; }},
      {"the overlay over the menu bar",
       [](WindowRef, WindowRef, InvertingOverlay& o) {
         o.shown = true;
         // The square now spans rows 15–24 and columns 40–49, so it crosses the bottom edge of the
         // 22-row menu bar.
         o.at = Point{SInt16(15), SInt16(40)};
       }},
      {"the front window moved", [](WindowRef f, WindowRef, InvertingOverlay&) { MoveWindow(f, 300, 240, false); }},
      {"the front window half see-through",
       [](WindowRef f, WindowRef, InvertingOverlay&) { SetWindowAlpha(f, 0.5f); }},
      {"the back window brought to the front",
       [](WindowRef, WindowRef b, InvertingOverlay&) { SelectWindow(b); }},
      {"the back window sized", [](WindowRef, WindowRef b, InvertingOverlay&) { SizeWindow(b, 300, 200, true); }},
      {"a window hidden", [](WindowRef f, WindowRef, InvertingOverlay&) { HideWindow(f); }},
      {"the window shown again", [](WindowRef f, WindowRef, InvertingOverlay&) { ShowWindow(f); }},
      {"a title changed (the frame redrawn)",
       [](WindowRef f, WindowRef, InvertingOverlay&) {
         // A length-prefixed Pascal string: a count byte of 5, then the five characters.
         SetWTitle(f, reinterpret_cast<const unsigned char*>("\x05" "Other"));
       }},
      {"a pixel written through the address of the back window's buffer",
       [](WindowRef, WindowRef b, InvertingOverlay&) {
         PixMapHandle pm = GetPortPixMap(GetWindowPort(b));
         auto* px = reinterpret_cast<UInt32*>(GetPixBaseAddr(pm));
         // Writes row 40, column 30 of the back window's buffer directly, without any drawing
         // call. Row bytes divided by 4 converts the byte stride into 32-bit pixels.
         px[std::size_t(40) * (GetPixRowBytes(pm) / 4) + 30] = 0xFF00FFFF;
       }},
      {"pixels drawn over the screen by another hand",
       [](WindowRef, WindowRef, InvertingOverlay&) {
         const toolbox::host::Framebuffer fb = toolbox::windows::ScreenBuffer();
         const_cast<UInt32*>(fb.pixels)[std::size_t(700) * fb.width + 900] = 0xFF00FF00;
         // The stray pixel is invalidated as a 1 × 1 rect. The incremental pass must therefore
         // repaint it to match the whole composite.
         toolbox::windows::InvalidateScreenRect(R(900, 700, 901, 701));
       }},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.step(front, back, overlay);
    toolbox::windows::PresentScreen();
    // What the incremental present produced in the compositor's buffer.
    const std::vector<UInt32> incremental = ScreenCopy();
    // What the host actually received. It is checked separately, since the compositor and the host
    // could disagree.
    std::vector<UInt32> shown(host.Screen().pixels.begin(), host.Screen().pixels.end());
    // A full composite of the same state is the reference that both copies must equal.
    toolbox::windows::CompositeScreen();
    const std::vector<UInt32> whole = ScreenCopy();
    EXPECT_EQ(Differences(incremental, whole), 0);
    EXPECT_EQ(Differences(shown, whole), 0);
    toolbox::windows::PresentScreen();  // the whole composite reaches the host before the next
  }
  // The menu bar's state changed: the band is painted again, and the overlay over it, whose
  // lower rows reach below the band.
  bar = "two";
  toolbox::windows::PresentScreen();
  // Only the band and the overlay should be recomposited. The band is 1280 × 22 = 28160 pixels.
  // The overlay reaches rows 22–24 below the band, adding 10 × 3 = 30, for 28190 in all.
  EXPECT_EQ(toolbox::windows::LastCompositedPixels(), 1280LL * 22 + 10 * (25 - 22));
  // With "two" the painter uses red 0 and green 0x8000, which gives 0x008000 inside the band.
  EXPECT_EQ(RGB(host.Screen().At(600, 5)), 0x008000u);
  toolbox::host::SetActiveHost(nullptr);
}

// Through the SDL window: a pass that draws a 20 × 6 rectangle composites those pixels and
// sends the window those alone; a pass that changes nothing composites and sends nothing.
TEST_F(WindowTest, ASmallChangeIsCompositedAndSentToTheWindowAlone) {
  const char* display = std::getenv("DISPLAY");
  // The SDL host needs an X display, so without one the test is skipped rather than failed.
  if (!display || !*display) GTEST_SKIP() << "no X display";
  std::string error;
  // On failure `Open` returns null and fills `error`, which then becomes the skip message.
  std::unique_ptr<toolbox::host::SDLHost> host = toolbox::host::SDLHost::Open(1280, 800, &error);
  if (!host) GTEST_SKIP() << error;
  toolbox::host::SetActiveHost(host.get());
  WindowRef w = Make(kDocumentWindowClass, kWindowStandardDocumentAttributes,
                     R(100, 100, 500, 400));
  // Fills the whole 400 × 300 content with white, so the black rectangle drawn later really
  // changes pixels.
  Paint(w, Rect{0, 0, 300, 400}, 0xFFFF, 0xFFFF, 0xFFFF);
  toolbox::windows::PresentScreen();
  EXPECT_EQ(host->LastPresentedPixels(), 1280LL * 800);  // the first screen, whole
  struct PassCase {
    const char* name;
    Rect drawn;  // in the window's port, empty for none
    UInt16 grey;
    long long pixels;
  };
  // Rect is top, left, bottom, right, so {50, 40, 56, 60} covers 6 rows × 20 columns = 120 pixels.
  // Redrawing identical pixels is expected to composite and send nothing.
  const PassCase passes[] = {
      {"a 20 x 6 rectangle", Rect{50, 40, 56, 60}, 0x0000, 120},
      {"nothing", Rect{}, 0, 0},
      {"the same rectangle again, same colour", Rect{50, 40, 56, 60}, 0x0000, 0},
      {"a 1 x 1 rectangle", Rect{10, 10, 11, 11}, 0x8080, 1},
  };
  for (const PassCase& p : passes) {
    SCOPED_TRACE(p.name);
    if (!EmptyRect(&p.drawn)) Paint(w, p.drawn, p.grey, p.grey, p.grey);
    // Every pass presents once, including a pass that changed nothing.
    const int presents = host->PresentCount();
    toolbox::windows::PresentScreen();
    EXPECT_EQ(host->PresentCount(), presents + 1);
    EXPECT_EQ(toolbox::windows::LastCompositedPixels(), p.pixels);
    EXPECT_EQ(host->LastPresentedPixels(), p.pixels);
  }
  // The rectangle's columns 40–59 and rows 50–55 lie at global x 140–159, y 150–155. This checks
  // that the black from the first pass is still there after the later passes.
  EXPECT_EQ(RGB(toolbox::windows::ScreenPixel(145, 155)), 0x000000u);
  toolbox::host::SetActiveHost(nullptr);
}

}  // namespace
}  // namespace windows_test
