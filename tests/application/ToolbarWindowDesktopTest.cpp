// The toolbar window and the gallery used with the mouse in the program's real SDL window
// under an X server: the Tiroir button slides the drawer out and its Fermer button back, the
// toolbar button at the right end of the textured title band hides and shows the toolbar,
// and the gallery's contextual menu (a right-button press) closes the gallery.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "tests/application/DesktopSession.h"

namespace {

using desktop_test::DesktopSession;
using desktop_test::WindowShot;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Screen points: the Tiroir button, a point of the drawer's ground and its Fermer button;
// the toolbar button; a point of the toolbar window's bottom band, which the window leaves
// while its toolbar is hidden; a point of the gallery that no other window covers.
constexpr int kTiroirH = 436, kTiroirV = 148;
constexpr int kDrawerH = 1000, kDrawerV = 330;
constexpr int kFermerH = 956, kFermerV = 244;
constexpr int kToolbarButtonH = 882, kToolbarButtonV = 107;
constexpr int kBottomBandH = 800, kBottomBandV = 460;
constexpr int kGalleryH = 100, kGalleryV = 300;
constexpr int kRestH = 1200, kRestV = 760;  // the pointer rests on the desktop here

bool IsDesktop(std::uint32_t rgb) {
  const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return b > r + 40 && b > g + 20;
}
bool IsLight(std::uint32_t rgb) {
  return ((rgb >> 16) & 0xFF) > 0xE8 && ((rgb >> 8) & 0xFF) > 0xE8 && (rgb & 0xFF) > 0xE8;
}
bool IsGrey(std::uint32_t rgb) {
  const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return r > 0x40 && std::abs(r - g) < 16 && std::abs(g - b) < 16;
}

class ToolbarWindowDesktop : public desktop_test::DesktopProgramTest {
 protected:
  // Waits until the pixel under (h, v) passes the test; answers whether it did.
  template <class Test>
  bool WaitForPixel(int h, int v, Test test) {
    const WindowShot shot = session_->WaitForShot(
        [&](const WindowShot& s) { return test(session_->ScreenPixel(s, h, v) & 0xFFFFFF); });
    return shot.Valid() && test(session_->ScreenPixel(shot, h, v) & 0xFFFFFF);
  }
  void ClickAndRest(int h, int v) {
    ClickAt(h, v);
    session_->MoveTo(kRestH, kRestV);
  }
  void ExpectQuitsWhenClosed() {
    ASSERT_TRUE(session_->Running()) << session_->ErrorOutput();
    session_->Close();
    EXPECT_EQ(session_->WaitExit(), 0) << session_->ErrorOutput();
  }
};

TEST_F(ToolbarWindowDesktop, TheTiroirButtonSlidesTheDrawerOutAndFermerBack) {
  session_->MoveTo(kRestH, kRestV);
  ASSERT_TRUE(WaitForPixel(kDrawerH, kDrawerV, IsDesktop));
  ClickAndRest(kTiroirH, kTiroirV);
  EXPECT_TRUE(WaitForPixel(kDrawerH, kDrawerV, IsLight)) << session_->ErrorOutput();
  ClickAndRest(kFermerH, kFermerV);
  EXPECT_TRUE(WaitForPixel(kDrawerH, kDrawerV, IsDesktop)) << session_->ErrorOutput();
  ExpectQuitsWhenClosed();
}

TEST_F(ToolbarWindowDesktop, TheTitleBandsToolbarButtonHidesAndShowsTheToolbar) {
  session_->MoveTo(kRestH, kRestV);
  ASSERT_TRUE(WaitForPixel(kToolbarButtonH, kToolbarButtonV, IsLight));
  ASSERT_TRUE(WaitForPixel(kBottomBandH, kBottomBandV, IsGrey));
  ClickAndRest(kToolbarButtonH, kToolbarButtonV);
  EXPECT_TRUE(WaitForPixel(kBottomBandH, kBottomBandV, IsDesktop)) << session_->ErrorOutput();
  EXPECT_TRUE(WaitForPixel(kToolbarButtonH, kToolbarButtonV, IsLight));
  ClickAndRest(kToolbarButtonH, kToolbarButtonV);
  EXPECT_TRUE(WaitForPixel(kBottomBandH, kBottomBandV, IsGrey)) << session_->ErrorOutput();
  ExpectQuitsWhenClosed();
}

TEST_F(ToolbarWindowDesktop, TheGallerysContextualMenuClosesTheGallery) {
  DesktopSession& s = *session_;
  s.MoveTo(kRestH, kRestV);
  ASSERT_TRUE(WaitForPixel(kGalleryH, kGalleryV, [](std::uint32_t p) { return !IsDesktop(p); }));
  // The right button held in the gallery's bottom margin shows the menu; released on its
  // first item, Close Window.
  s.MoveTo(20, 478);
  Sleep(100);
  s.Press(3);
  Sleep(300);
  s.MoveTo(60, 492);
  Sleep(300);
  EXPECT_TRUE(WaitForPixel(120, 492, [](std::uint32_t p) { return !IsDesktop(p); }));
  s.Release(3);
  s.MoveTo(kRestH, kRestV);
  EXPECT_TRUE(WaitForPixel(kGalleryH, kGalleryV, IsDesktop)) << s.ErrorOutput();
  ExpectQuitsWhenClosed();
}

}  // namespace
