// Sounds and beeps: WAV data decoded the same way by both hosts; the headless host records
// them, and playing to the end takes the sound's time on the virtual clock.
#include "toolbox/host/WaveSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "tests/toolbox/host/RecordingSink.h"
#include "tests/toolbox/host/WaveData.h"
#include "toolbox/host/HeadlessHost.h"

namespace toolbox::host {
namespace {

TEST(WaveSound, DecodesWavData) {
  auto wav = testing::MakeWave(22050, 2, 11025);
  auto sound = WaveSound::Decode(wav);
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->frequency, 22050);
  EXPECT_EQ(sound->channels, 2);
  EXPECT_EQ(sound->FrameCount(), 11025u);
  EXPECT_DOUBLE_EQ(sound->Seconds(), 0.5);
}

TEST(WaveSound, RejectsWhatIsNotWav) {
  std::string error;
  const std::vector<std::byte> empty;
  EXPECT_FALSE(WaveSound::Decode(empty, &error));
  auto wav = testing::MakeWave(22050, 1, 100);
  std::vector<std::byte> truncated(wav.begin(), wav.begin() + 20);
  EXPECT_FALSE(WaveSound::Decode(truncated, &error));
  EXPECT_FALSE(error.empty());
  wav[8] = std::byte('X');  // "WAVE" no more
  EXPECT_FALSE(WaveSound::Decode(wav));
}

TEST(WaveSound, BeepIsAShortTone) {
  WaveSound beep = WaveSound::BeepTone();
  EXPECT_NEAR(beep.Seconds(), 0.15, 0.001);
  EXPECT_EQ(beep.channels, 1);
  // It starts silent (faded in) and is not silent throughout.
  SInt16 first = 0, peak = 0;
  std::memcpy(&first, beep.samples.data(), 2);
  for (std::size_t i = 0; i + 1 < beep.samples.size(); i += 2) {
    SInt16 s;
    std::memcpy(&s, &beep.samples[i], 2);
    peak = std::max<SInt16>(peak, s);
  }
  EXPECT_EQ(first, 0);
  EXPECT_GT(peak, 8000);
}

TEST(HeadlessHost, RecordsSoundsAndBeeps) {
  HeadlessHost host(640, 480, ParseHostScript("wait 5", "s", 640, 480).script);
  testing::RecordingSink sink;
  host.SetInputSink(&sink);
  host.WaitForInput(5);
  host.Beep();
  auto wav = testing::MakeWave(44100, 1, 44100);  // one second
  EXPECT_EQ(host.PlaySound(wav, false), noErr);
  EXPECT_EQ(sink.clock, 5u);
  EXPECT_EQ(host.PlaySound(wav, true), noErr);
  EXPECT_EQ(sink.clock, 65u);  // played to the end: 60 ticks
  const std::vector<std::byte> junk(64, std::byte(7));
  EXPECT_EQ(host.PlaySound(junk, true), kSoundBadFormat);
  ASSERT_EQ(host.Sounds().size(), 3u);
  EXPECT_TRUE(host.Sounds()[0].beep);
  EXPECT_EQ(host.Sounds()[0].atTick, 5u);
  EXPECT_EQ(host.Sounds()[1], (HeadlessSound{false, 5, 44100, 1, 1.0, false}));
  EXPECT_EQ(host.Sounds()[2], (HeadlessSound{false, 5, 44100, 1, 1.0, true}));
}

}  // namespace
}  // namespace toolbox::host
