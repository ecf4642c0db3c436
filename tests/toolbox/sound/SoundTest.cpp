// Playing 'snd ' data: through the active host when there is one (played to its end when
// asked), counted and silent without one, and refused for no data.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "toolbox/host/HeadlessHost.h"
#include "toolbox/host/Host.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/sound/Sound.h"

namespace {

// A WAV file of `samples` 16-bit mono samples at 22050 Hz.
Handle WaveHandle(int samples) {
  std::string w = "RIFF";
  auto u32 = [&](UInt32 v) { for (int i = 0; i < 4; ++i) w.push_back(char((v >> (8 * i)) & 0xFF)); };
  auto u16 = [&](UInt16 v) { for (int i = 0; i < 2; ++i) w.push_back(char((v >> (8 * i)) & 0xFF)); };
  u32(36 + UInt32(samples) * 2);
  w += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(22050);
  u32(44100);
  u16(2);
  u16(16);
  w += "data";
  u32(UInt32(samples) * 2);
  w.append(size_t(samples) * 2, '\0');
  Handle h = NewHandle(Size(w.size()));
  std::memcpy(*h, w.data(), w.size());
  return h;
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override { toolbox::sound::ResetPlayedSounds(); }
  void TearDown() override { toolbox::host::SetActiveHost(nullptr); }
};

TEST_F(SoundTest, WithoutAHostASoundIsCountedAndSilent) {
  toolbox::host::SetActiveHost(nullptr);
  Handle h = WaveHandle(100);
  EXPECT_EQ(SndPlay(nullptr, h, false), noErr);
  EXPECT_EQ(toolbox::sound::PlayedSoundCount(), 1);
  DisposeHandle(h);
}

TEST_F(SoundTest, NoDataIsRefused) {
  EXPECT_EQ(SndPlay(nullptr, nullptr, false), nilHandleErr);
  EXPECT_EQ(toolbox::sound::PlayedSoundCount(), 0);
}

TEST_F(SoundTest, TheHostPlaysItAndWaitsWhenAsked) {
  toolbox::host::HeadlessHost host(320, 200, {});
  toolbox::host::SetActiveHost(&host);
  Handle h = WaveHandle(22050);  // one second
  EXPECT_EQ(SndPlay(nullptr, h, false), noErr);
  ASSERT_EQ(host.Sounds().size(), 1u);
  EXPECT_TRUE(host.Sounds()[0].untilDone);
  EXPECT_NEAR(host.Sounds()[0].seconds, 1.0, 0.01);
  // Data that is no sound the host knows is reported as such.
  Handle junk = NewHandle(8);
  std::memset(*junk, 'x', 8);
  EXPECT_EQ(SndPlay(nullptr, junk, true), toolbox::host::kSoundBadFormat);
  DisposeHandle(junk);
  DisposeHandle(h);
}

}  // namespace
