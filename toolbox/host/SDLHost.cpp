#include "toolbox/host/SDLHost.h"

#include <cstdio>

#include "toolbox/base/MacRoman.h"
#include "toolbox/host/SDLDesktopDrag.h"
#include "toolbox/host/WaveSound.h"

namespace toolbox::host {

SDLHost::SDLHost(int screenWidth, int screenHeight)
    : Host(screenWidth, screenHeight), translator_(screenWidth, screenHeight) {}

std::unique_ptr<SDLHost> SDLHost::Open(int screenWidth, int screenHeight, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    return nullptr;
  };
  // A click that brings the window forward is also a click in it, as on the desktop the
  // program was made for.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video could not start");
  std::unique_ptr<SDLHost> host(new SDLHost(screenWidth, screenHeight));
  host->window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   screenWidth, screenHeight, SDL_WINDOW_SHOWN);
  if (!host->window_) return fail("the window could not be opened");
  host->renderer_ = SDL_CreateRenderer(host->window_, -1, 0);
  if (!host->renderer_)
    host->renderer_ = SDL_CreateRenderer(host->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!host->renderer_) return fail("no renderer for the window");
  host->texture_ = SDL_CreateTexture(host->renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, screenWidth, screenHeight);
  if (!host->texture_) return fail("no texture for the screen");
  SDL_SetTextureBlendMode(host->texture_, SDL_BLENDMODE_NONE);  // the screen is opaque
  SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
  SDL_StartTextInput();
  return host;
}

SDLHost::~SDLHost() {
  if (audio_) SDL_CloseAudioDevice(audio_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  // SDL itself stays up for the rest of the run (a later host finds it ready): shutting
  // its X11 layer down unloads libraries that still own memory.
}

void SDLHost::Present(const Framebuffer& screen) {
  if (!screen.IsValid() || screen.width != ScreenWidth() || screen.height != ScreenHeight())
    return;
  // ARGB8888 is the 0xAARRGGBB native word the screen is made of.
  SDL_UpdateTexture(texture_, nullptr, screen.pixels, int(screen.rowBytes));
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  ++presentCount_;
}

void SDLHost::Translate(const SDL_Event& event) {
  if (event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
      event.type == SDL_MOUSEBUTTONUP)
    translator_.SyncModifiers(Uint16(SDL_GetModState()), pending_);
  translator_.Translate(event, pending_);
  NoteDragLeavingWindow(event);
  if (event.type == SDL_DROPFILE && event.drop.file) SDL_free(event.drop.file);
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
    // The window lost its pixels: show the last screen again.
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }
}

// A drag that leaves the window goes on as a drag of the desktop (SDLDesktopDrag.h).
void SDLHost::NoteDragLeavingWindow(const SDL_Event& event) {
  if (event.type == SDL_MOUSEMOTION) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const int x = event.motion.x, y = event.motion.y;
    pointerOutside_ = event.motion.state != 0 && (x < 0 || y < 0 || x >= w || y >= h);
  } else if (event.type == SDL_MOUSEBUTTONUP) {
    pointerOutside_ = false;
  }
}

DesktopDragResult SDLHost::DragOnDesktop(const DesktopDragOffer& offer) {
  pointerOutside_ = false;
  return DragSDLWindowOnDesktop(window_, offer);
}

bool SDLHost::WaitForInput(UInt32 timeoutTicks) {
  // Records beyond the first stay queued here, so each call hands over one event's worth
  // and the caller sees the state of the moment.
  if (pending_.empty()) {
    SDL_Event event;
    if (timeoutTicks == 0) {
      if (SDL_PollEvent(&event)) Translate(event);
    } else {
      const Uint32 deadline = SDL_GetTicks() + Uint32((UInt64(timeoutTicks) * 1000 + 59) / 60);
      while (pending_.empty()) {
        const Sint32 left = Sint32(deadline - SDL_GetTicks());
        if (left <= 0 || !SDL_WaitEventTimeout(&event, left)) break;
        Translate(event);
      }
    }
    while (pending_.empty() && SDL_PollEvent(&event)) Translate(event);
  }
  if (pending_.empty()) return false;
  std::vector<HostInputRecord> records;
  records.swap(pending_);
  for (const auto& r : records) Deliver(r);
  return true;
}

void SDLHost::SetTitle(std::string_view macRoman) {
  Host::SetTitle(macRoman);
  SDL_SetWindowTitle(window_, text::MacRomanToUTF8(macRoman).c_str());
}

void SDLHost::SetHostCursorVisible(bool visible) {
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

std::optional<std::string> SDLHost::HostClipboardUTF8() {
  if (!SDL_HasClipboardText()) return std::nullopt;
  char* text = SDL_GetClipboardText();
  if (!text) return std::nullopt;
  std::string result(text);
  SDL_free(text);
  return result;
}

void SDLHost::SetHostClipboardUTF8(const std::string& utf8) {
  SDL_SetClipboardText(utf8.c_str());
}

bool SDLHost::OpenAudio(int frequency, int channels, UInt16 format) {
  if (audioFailed_) return false;
  if (!audioTried_) {
    audioTried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      std::fprintf(stderr, "No sound: %s\n", SDL_GetError());
      audioFailed_ = true;
      return false;
    }
  }
  if (audio_ && audioSpec_.freq == frequency && audioSpec_.channels == channels &&
      audioSpec_.format == format) {
    SDL_ClearQueuedAudio(audio_);  // a new sound cuts the one playing
    return true;
  }
  if (audio_) SDL_CloseAudioDevice(audio_);
  SDL_AudioSpec wanted{};
  wanted.freq = frequency;
  wanted.channels = Uint8(channels);
  wanted.format = format;
  wanted.samples = 2048;
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &audioSpec_, 0);
  if (!audio_) {
    std::fprintf(stderr, "No sound: %s\n", SDL_GetError());
    return false;
  }
  SDL_PauseAudioDevice(audio_, 0);
  return true;
}

OSErr SDLHost::PlaySound(std::span<const std::byte> wav, bool untilDone) {
  auto sound = WaveSound::Decode(wav);
  if (!sound) return kSoundBadFormat;
  if (!OpenAudio(sound->frequency, sound->channels, sound->sdlFormat)) return kSoundNoHardware;
  SDL_QueueAudio(audio_, sound->samples.data(), Uint32(sound->samples.size()));
  if (untilDone) {
    // Played to the end before returning, as the caller asked; the device drains its
    // queue in real time.
    const Uint32 limit = SDL_GetTicks() + Uint32(sound->Seconds() * 1000.0) + 1000;
    while (SDL_GetQueuedAudioSize(audio_) > 0 && Sint32(limit - SDL_GetTicks()) > 0)
      SDL_Delay(5);
  }
  return noErr;
}

void SDLHost::Beep() {
  static const WaveSound tone = WaveSound::BeepTone();
  if (!OpenAudio(tone.frequency, tone.channels, tone.sdlFormat)) return;
  SDL_QueueAudio(audio_, tone.samples.data(), Uint32(tone.samples.size()));
}

}  // namespace toolbox::host
