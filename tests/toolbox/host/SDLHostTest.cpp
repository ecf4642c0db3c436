// The SDL host in a real window; needs a display (the test suite runs under Xvfb) and is
// skipped without one.
#include "toolbox/host/SDLHost.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "tests/toolbox/host/RecordingSink.h"
#include "tests/toolbox/host/WaveData.h"
#include "toolbox/host/PNGFile.h"

// Last: X11's macros (None, Bool) would clash with the headers above.
#include <SDL_syswm.h>
#include <X11/Xutil.h>

namespace toolbox::host {
namespace {

class SDLHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display";
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // test machines may have no sound card
    std::string error;
    host_ = SDLHost::Open(320, 200, &error);
    if (!host_) GTEST_SKIP() << error;
  }
  std::unique_ptr<SDLHost> host_;
};

TEST_F(SDLHostTest, PresentsTheScreen) {
  ScreenImage screen(320, 200, 0xFF2060A0);
  for (int x = 0; x < 320; ++x) screen.At(x, 0) = 0xFFFFFFFF;  // a white top row
  host_->SetTitle("Graphes \x8E");  // é
  host_->Present(screen.View());
  EXPECT_EQ(host_->PresentCount(), 1);
  EXPECT_STREQ(SDL_GetWindowTitle(host_->Window()), "Graphes \xC3\xA9");
  int w = 0, h = 0;
  SDL_GetWindowSize(host_->Window(), &w, &h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 200);
  // A screen of another size is not shown.
  ScreenImage other(10, 10, 0);
  host_->Present(other.View());
  EXPECT_EQ(host_->PresentCount(), 1);
  // Input flows: whatever the server sends (focus, exposure) is handled without blocking.
  testing::RecordingSink sink;
  host_->SetInputSink(&sink);
  for (int i = 0; i < 5; ++i) host_->PollInput();
  host_->Present(screen.View());
}

// The X server's own copy of the window's pixels (XGetImage) shows the screen pixel for
// pixel. Other tests may open windows on the same display at the same time, so the window is
// raised and the capture tried again while something covers it.
TEST_F(SDLHostTest, TheWindowShowsTheScreenOneToOne) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(host_->Window(), &info) || info.subsystem != SDL_SYSWM_X11)
    GTEST_SKIP() << "not an X11 window";
  ScreenImage screen(320, 200, 0xFF2060A0);
  for (int x = 0; x < 320; ++x) screen.At(x, 0) = 0xFFFFFFFF;
  screen.At(319, 199) = 0xFFFF0000;
  Display* display = info.info.x11.display;
  const ::Window window = info.info.x11.window;
  ScreenImage shot(0, 0, 0);
  for (int attempt = 0; attempt < 10; ++attempt) {
    SDL_RaiseWindow(host_->Window());
    for (int i = 0; i < 10; ++i) {
      host_->PollInput();
      host_->Present(screen.View());
      SDL_Delay(10);
    }
    XSync(display, False);
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(display, window, &attributes));
    XImage* image = XGetImage(display, window, 0, 0, unsigned(attributes.width),
                              unsigned(attributes.height), AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    shot = ScreenImage(attributes.width, attributes.height, 0);
    for (int y = 0; y < attributes.height; ++y)
      for (int x = 0; x < attributes.width; ++x)
        shot.At(x, y) = 0xFF000000u | std::uint32_t(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    if (shot.width == 320 && shot.height == 200 && shot.pixels == screen.pixels) break;
  }
  ASSERT_EQ(shot.width, 320);
  ASSERT_EQ(shot.height, 200);
  EXPECT_EQ(shot.At(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(shot.At(100, 1), 0xFF2060A0u);
  EXPECT_EQ(shot.At(319, 199), 0xFFFF0000u);
  EXPECT_EQ(shot.pixels, screen.pixels);
}

// The window resized: the screen shows letterboxed in it, a line one pixel wide still
// shows when shrunk, pixels stay crisp at twice the size, and the mouse maps back.
TEST_F(SDLHostTest, AResizedWindowShowsTheWholeScreenWithItsShapeKept) {
  ScreenImage screen(320, 200, 0xFFFFFFFF);
  for (int y = 0; y < 200; ++y) screen.At(100, y) = 0xFF000000;  // a black line
  struct Case {
    const char* what;
    int width, height;
    int lineX, barRows;  // where the line shows; rows of bar above the screen
    int mouseH;          // the screen column the mouse at lineX is on
  } cases[] = {
      // Window pixel 50 covers screen columns 100 and 101: a sample of one would miss the
      // line, the mean of both shows it grey.
      {"half the width, bars above and below", 160, 140, 50, 20, 101},
      {"twice the size", 640, 400, 200, 0, 100},
  };
  testing::RecordingSink sink;
  host_->SetInputSink(&sink);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_SetWindowSize(host_->Window(), c.width, c.height);
    for (int i = 0; i < 50 && host_->Viewport().Width() + 2 * host_->Viewport().Left() !=
                                   c.width; ++i) {
      host_->PollInput();
      SDL_Delay(10);
    }
    ASSERT_EQ(host_->Viewport().Top(), c.barRows);
    host_->Present(screen.View());
    SDL_Surface* surface = SDL_GetWindowSurface(host_->Window());
    ASSERT_TRUE(surface);
    ASSERT_EQ(surface->w, c.width);
    auto at = [&](int x, int y) {
      const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
      return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFFu;
    };
    const int middle = c.barRows + (c.height - 2 * c.barRows) / 2;
    if (c.barRows > 0) {
      EXPECT_EQ(at(c.width / 2, c.barRows / 2), 0u) << "bar";
    }
    EXPECT_EQ(at(c.lineX + 20, middle), 0xFFFFFFu);
    EXPECT_LT(at(c.lineX, middle) & 0xFF, 0xC0u) << "the line vanished";
    const Point p = host_->Viewport().ToScreen(c.lineX, middle);
    EXPECT_EQ(p.h, c.mouseH);
  }
}

TEST_F(SDLHostTest, ClipboardConvertsAtTheBoundary) {
  host_->SetClipboardText("a\r\xB9");  // π
  char* raw = SDL_GetClipboardText();
  ASSERT_TRUE(raw);
  EXPECT_STREQ(raw, "a\n\xCF\x80");
  SDL_free(raw);
  EXPECT_TRUE(host_->HasClipboardText());
  EXPECT_EQ(host_->ClipboardText(), "a\r\xB9");
}

TEST_F(SDLHostTest, SoundsReportBadDataAndPlayGoodData) {
  const std::vector<std::byte> junk(64, std::byte(1));
  EXPECT_EQ(host_->PlaySound(junk, false), kSoundBadFormat);
  auto wav = testing::MakeWave(22050, 1, 2205);
  OSErr err = host_->PlaySound(wav, true);
  EXPECT_TRUE(err == noErr || err == kSoundNoHardware) << err;  // no sound card is fine
  host_->Beep();
}

// A drop of many files comes from SDL as one event a file: one wait hands all of them over
// (the program reads the drop as one drag), and a move of the mouse after the drop still
// comes on its own.
TEST_F(SDLHostTest, TheFilesOfOneDropArriveTogether) {
  testing::RecordingSink sink;
  host_->SetInputSink(&sink);
  for (int i = 0; i < 100 && host_->PollInput(); ++i) {  // what the server sent at the start
  }
  sink.records.clear();
  auto push = [](Uint32 type, const char* file) {
    SDL_Event e{};
    e.type = type;
    e.drop.file = file ? SDL_strdup(file) : nullptr;
    e.drop.windowID = 0;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  };
  push(SDL_DROPBEGIN, nullptr);
  const int kFiles = 500;
  for (int i = 0; i < kFiles; ++i)
    push(SDL_DROPFILE, ("/tmp/dropped " + std::to_string(i)).c_str());
  push(SDL_DROPCOMPLETE, nullptr);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = SDL_GetWindowID(host_->Window());
  motion.motion.x = 40;
  motion.motion.y = 30;
  ASSERT_EQ(SDL_PushEvent(&motion), 1);
  ASSERT_TRUE(host_->WaitForInput(30));
  ASSERT_EQ(sink.records.size(), size_t(kFiles));
  for (int i = 0; i < kFiles; ++i) {
    EXPECT_EQ(sink.records[size_t(i)].kind, HostInputKind::FileDropped);
    EXPECT_EQ(sink.records[size_t(i)].path, "/tmp/dropped " + std::to_string(i));
  }
  sink.records.clear();
  for (int i = 0; i < 5 && sink.records.empty(); ++i) host_->PollInput();
  ASSERT_FALSE(sink.records.empty());
  EXPECT_EQ(sink.records.front().kind, HostInputKind::MouseMoved);
}

}  // namespace
}  // namespace toolbox::host
