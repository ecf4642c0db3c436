// WAV data decoded by SDL into samples in the file's own format, ready to queue on an
// audio device. Decoding needs no audio device, so the headless host checks sounds the
// same way the SDL host does.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "toolbox/base/MacTypes.h"

namespace toolbox::host {

struct WaveSound {
  int frequency = 0;     // frames a second
  int channels = 0;
  UInt16 sdlFormat = 0;  // SDL_AudioFormat of the samples
  std::vector<UInt8> samples;

  std::size_t FrameCount() const;
  double Seconds() const;

  // Nothing when the data is not WAV data SDL can read; `error` then says why.
  static std::optional<WaveSound> Decode(std::span<const std::byte> wav,
                                         std::string* error = nullptr);
  // The system beep: a 880 Hz tone of 0.15 s, 16-bit mono, faded in and out.
  static WaveSound BeepTone();
};

}  // namespace toolbox::host
