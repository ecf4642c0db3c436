// A small WAV file built in memory for the sound tests.
#pragma once

#include <cstddef>
#include <cstring>
#include <vector>

#include "toolbox/base/MacTypes.h"

namespace toolbox::host::testing {

// 16-bit PCM, `channels` channels, `frames` frames of silence.
inline std::vector<std::byte> MakeWave(int frequency, int channels, int frames) {
  std::vector<std::byte> out;
  auto u32 = [&](UInt32 v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::byte((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&](UInt16 v) {
    out.push_back(std::byte(v & 0xFF));
    out.push_back(std::byte(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(std::byte(t[i]));
  };
  const UInt32 dataBytes = UInt32(frames * channels * 2);
  tag("RIFF");
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(UInt16(channels));
  u32(UInt32(frequency));
  u32(UInt32(frequency * channels * 2));
  u16(UInt16(channels * 2));
  u16(16);
  tag("data");
  u32(dataBytes);
  out.resize(out.size() + dataBytes, std::byte(0));
  return out;
}

}  // namespace toolbox::host::testing
