// The SDL host in a real window; needs a display (the test suite runs under Xvfb) and is
// skipped without one.
#include "toolbox/host/SDLHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/toolbox/host/RecordingSink.h"
#include "tests/toolbox/host/WaveData.h"
#include "toolbox/host/PNGFile.h"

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

// The X server's own screenshot shows the screen in the window, pixel for pixel.
TEST_F(SDLHostTest, TheWindowShowsTheScreenOneToOne) {
  if (std::system("command -v import >/dev/null 2>&1") != 0) GTEST_SKIP() << "no import";
  ScreenImage screen(320, 200, 0xFF2060A0);
  for (int x = 0; x < 320; ++x) screen.At(x, 0) = 0xFFFFFFFF;
  screen.At(319, 199) = 0xFFFF0000;
  for (int i = 0; i < 20; ++i) {
    host_->PollInput();
    host_->Present(screen.View());
    SDL_Delay(10);
  }
  const std::string file =
      (std::filesystem::temp_directory_path() / "sdl-host-root.png").string();
  ASSERT_EQ(std::system(("import -window root " + file).c_str()), 0);
  auto root = ReadPNG(file);
  ASSERT_TRUE(root);
  int x = 0, y = 0;
  SDL_GetWindowPosition(host_->Window(), &x, &y);
  ASSERT_GE(x, 0);
  ASSERT_GE(y, 0);
  ASSERT_LE(x + 320, root->width);
  ASSERT_LE(y + 200, root->height);
  EXPECT_EQ(root->At(x, y), 0xFFFFFFFFu);
  EXPECT_EQ(root->At(x + 100, y + 1), 0xFF2060A0u);
  EXPECT_EQ(root->At(x + 319, y + 199), 0xFFFF0000u);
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

}  // namespace
}  // namespace toolbox::host
