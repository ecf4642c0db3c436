/*
 * Decodes WAV bytes through SDL's loader into a WaveSound that owns its own copy of the samples,
 * and builds the beep tone directly as 16-bit samples. FrameCount and Seconds derive the length
 * from the byte count, sample format and rate, so they hold for sounds from either source.
 */
#include "toolbox/host/WaveSound.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <numbers>

namespace toolbox::host {

std::size_t WaveSound::FrameCount() const {
  // SDL_AUDIO_BITSIZE gives bits per sample; for example, 16-bit stereo makes 4 bytes a frame. A
  // zero format or channel count gives 0 rather than a division by zero.
  const std::size_t frameBytes = std::size_t(SDL_AUDIO_BITSIZE(sdlFormat) / 8) * channels;
  return frameBytes ? samples.size() / frameBytes : 0;
}

double WaveSound::Seconds() const {
  return frequency > 0 ? double(FrameCount()) / frequency : 0.0;
}

std::optional<WaveSound> WaveSound::Decode(std::span<const std::byte> wav, std::string* error) {
  if (wav.empty() || wav.size() > std::size_t(INT32_MAX)) {
    if (error) *error = "no WAV data";
    return std::nullopt;
  }
  // SDL_RWFromConstMem takes an int length, hence the INT32_MAX limit above.
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), int(wav.size()));
  if (!rw) {
    if (error) *error = SDL_GetError();
    return std::nullopt;
  }
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The 1 hands rw to SDL to close, so no SDL_RWclose follows here.
  if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
    if (error) *error = SDL_GetError();
    return std::nullopt;
  }
  WaveSound sound;
  sound.frequency = spec.freq;
  sound.channels = spec.channels;
  sound.sdlFormat = spec.format;
  // The samples are copied so that SDL's buffer can be freed at once.
  sound.samples.assign(buffer, buffer + length);
  SDL_FreeWAV(buffer);
  if (sound.frequency <= 0 || sound.channels <= 0) {
    if (error) *error = "WAV data without a sample rate or channels";
    return std::nullopt;
  }
  return sound;
}

WaveSound WaveSound::BeepTone() {
  WaveSound tone;
  tone.frequency = 22050;
  tone.channels = 1;
  tone.sdlFormat = AUDIO_S16SYS;
  // 22050 × 15 / 100 gives 3307 frames; the fade below is 110 frames long.
  const int frames = tone.frequency * 15 / 100;
  const int fade = tone.frequency / 200;  // 5 ms, so the tone starts and stops without a click
  tone.samples.resize(std::size_t(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    double envelope = 1.0;
    if (i < fade) envelope = double(i) / fade;
    if (frames - i < fade) envelope = double(frames - i) / fade;
    // The peak amplitude is 0.3 of full scale, about 9830. At i = 55 the envelope is 0.5.
    const double v = 0.3 * envelope * std::sin(2.0 * std::numbers::pi * 880.0 * i / tone.frequency);
    const Sint16 s = Sint16(std::lround(v * 32767.0));
    std::memcpy(&tone.samples[std::size_t(i) * 2], &s, 2);
  }
  return tone;
}

}  // namespace toolbox::host
