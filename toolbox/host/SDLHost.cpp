#include "toolbox/host/SDLHost.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "toolbox/base/MacRoman.h"
#include "toolbox/host/SDLDesktopDrag.h"
#include "toolbox/host/WaveSound.h"

namespace toolbox::host {
namespace {

// The screen pixels [first, end) that one window pixel covers along one axis when the
// screen is shown smaller than its size.
struct Span {
  int first;
  int end;
};

std::vector<Span> ShrunkSpans(int shown, int size) {
  std::vector<Span> spans(std::size_t(std::max(shown, 0)));
  for (int i = 0; i < shown; ++i) {
    const int first = int(static_cast<long long>(i) * size / shown);
    const int end = int(static_cast<long long>(i + 1) * size / shown);
    spans[std::size_t(i)] = {first, std::max(first + 1, end)};
  }
  return spans;
}

}  // namespace

SDLHost::SDLHost(int screenWidth, int screenHeight)
    : Host(screenWidth, screenHeight),
      viewport_(screenWidth, screenHeight),
      screen_(std::size_t(screenWidth) * std::size_t(screenHeight), 0xFF000000u),
      translator_(screenWidth, screenHeight) {}

bool SDLHost::IsInvisibleVideoDriver(const char* name) {
  if (!name) return true;
  const std::string_view driver(name);
  return driver == "offscreen" || driver == "dummy";
}

std::unique_ptr<SDLHost> SDLHost::Open(int screenWidth, int screenHeight, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what;
    return nullptr;
  };
  // A click that brings the window forward is also a click in it, as on the desktop the
  // program was made for.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The window surface is the display's own image (shared memory on X11), never a texture
  // of a GL renderer: the panes' OSMesa contexts share the process's GL dispatch, and a GL
  // context of SDL's would draw through whichever of them was made current last.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return fail(std::string("SDL video could not start: ") + SDL_GetError());
  // Without a display SDL falls back to drivers that show nothing; the program would run
  // unseen for ever.
  if (const char* driver = SDL_GetCurrentVideoDriver(); IsInvisibleVideoDriver(driver)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail(std::string("SDL found no display, only its ") + (driver ? driver : "null") +
                " video driver");
  }
  std::unique_ptr<SDLHost> host(new SDLHost(screenWidth, screenHeight));
  host->window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   screenWidth, screenHeight,
                                   SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (!host->window_)
    return fail(std::string("the window could not be opened: ") + SDL_GetError());
  // Smaller than a quarter of the screen the menu bar stops being readable.
  SDL_SetWindowMinimumSize(host->window_, std::max(1, screenWidth / 4),
                           std::max(1, screenHeight / 4));
  if (!SDL_GetWindowSurface(host->window_))
    return fail(std::string("no surface for the window: ") + SDL_GetError());
  int w = 0, h = 0;
  SDL_GetWindowSize(host->window_, &w, &h);
  host->viewport_.SetWindowSize(w, h);
  host->translator_.SetViewport(host->viewport_);
  SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
  SDL_StartTextInput();
  return host;
}

SDLHost::~SDLHost() {
  if (audio_) SDL_CloseAudioDevice(audio_);
  if (window_) SDL_DestroyWindow(window_);
  // SDL itself stays up for the rest of the run (a later host finds it ready): shutting
  // its X11 layer down unloads libraries that still own memory.
}

void SDLHost::Present(const Framebuffer& screen) {
  const ScreenRect whole{0, 0, screen.width, screen.height};
  PresentChanged(screen, std::span<const ScreenRect>(&whole, 1));
}

void SDLHost::PresentChanged(const Framebuffer& screen, std::span<const ScreenRect> changed) {
  if (!screen.IsValid() || screen.width != ScreenWidth() || screen.height != ScreenHeight())
    return;
  ++presentCount_;
  lastPresentedPixels_ = 0;
  // Within the parts said to have changed, only the rows whose pixels differ from the last
  // screen go to the window: an idle program whose timers redraw what already shows sends
  // the display nothing.
  shownRects_.clear();
  const std::size_t w = std::size_t(screen.width);
  for (const ScreenRect& r : changed) {
    const int left = std::max(0, r.left), right = std::min(screen.width, r.right);
    const int top = std::max(0, r.top), bottom = std::min(screen.height, r.bottom);
    if (left >= right || top >= bottom) continue;
    const std::size_t bytes = std::size_t(right - left) * 4;
    int first = -1, end = -1;
    for (int y = top; y < bottom; ++y) {
      const auto* row = reinterpret_cast<const UInt32*>(
          reinterpret_cast<const std::uint8_t*>(screen.pixels) + y * screen.rowBytes) + left;
      UInt32* kept = &screen_[std::size_t(y) * w + std::size_t(left)];
      if (std::memcmp(kept, row, bytes) == 0) continue;
      std::memcpy(kept, row, bytes);
      if (first < 0) first = y;
      end = y + 1;
    }
    if (first >= 0) shownRects_.push_back(SDL_Rect{left, first, right - left, end - first});
  }
  if (shownRects_.empty() && shown_) return;
  if (!shown_) {
    // The first screen is copied whole: the window has shown nothing of it yet.
    for (int y = 0; y < screen.height; ++y)
      std::memcpy(&screen_[std::size_t(y) * w],
                  reinterpret_cast<const std::uint8_t*>(screen.pixels) + y * screen.rowBytes,
                  w * 4);
  }
  if (shown_ && ShowRects(shownRects_)) {
    for (const SDL_Rect& r : shownRects_) lastPresentedPixels_ += (long long)r.w * r.h;
    return;
  }
  shown_ = true;
  lastPresentedPixels_ = (long long)screen.width * screen.height;
  Show();
}

bool SDLHost::ShowRects(const std::vector<SDL_Rect>& rects) {
  // Pixel for pixel into a surface of the screen's own layout: the changed parts alone.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || !viewport_.IsOneToOne() || viewport_.Left() != 0 ||
      surface->w != ScreenWidth() ||
      (surface->format->format != SDL_PIXELFORMAT_ARGB8888 &&
       surface->format->format != SDL_PIXELFORMAT_RGB888))
    return false;
  const int top = viewport_.Top();
  for (const SDL_Rect& r : rects)
    if (top + r.y + r.h > surface->h) return false;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  const std::size_t w = std::size_t(ScreenWidth());
  std::vector<SDL_Rect> bands;
  bands.reserve(rects.size());
  for (const SDL_Rect& r : rects) {
    for (int y = r.y; y < r.y + r.h; ++y)
      std::memcpy(static_cast<std::uint8_t*>(surface->pixels) +
                      std::ptrdiff_t(y + top) * surface->pitch + std::ptrdiff_t(r.x) * 4,
                  &screen_[std::size_t(y) * w + std::size_t(r.x)], std::size_t(r.w) * 4);
    bands.push_back(SDL_Rect{r.x, r.y + top, r.w, r.h});
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurfaceRects(window_, bands.data(), int(bands.size()));
  return true;
}

void SDLHost::Show() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  const int sw = ScreenWidth();
  const int ww = surface->w, wh = surface->h;
  if (ww <= 0 || wh <= 0) return;
  // The screen's 0xAARRGGBB words go straight into a surface of the same layout; any other
  // surface gets them converted from a picture of the window's size.
  const bool direct = surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                      surface->format->format == SDL_PIXELFORMAT_RGB888;
  UInt32* out = nullptr;
  std::ptrdiff_t outPitch = 0;
  if (direct) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    out = static_cast<UInt32*>(surface->pixels);
    outPitch = surface->pitch / 4;
  } else {
    scaled_.assign(std::size_t(ww) * std::size_t(wh), 0);
    out = scaled_.data();
    outPitch = ww;
  }
  const int left = viewport_.Left(), top = viewport_.Top();
  const int right = left + viewport_.Width(), bottom = top + viewport_.Height();
  const UInt32 bar = 0xFF000000u;
  if (viewport_.Width() < sw) {
    // Shrunk, a window pixel shows the mean of the screen pixels it covers, so that lines
    // one pixel wide (a rubber band, the ticks of the axes) never fall between samples.
    const std::vector<Span> columns = ShrunkSpans(viewport_.Width(), sw);
    const std::vector<Span> rows = ShrunkSpans(viewport_.Height(), ScreenHeight());
    for (int y = 0; y < wh; ++y) {
      UInt32* dst = out + std::ptrdiff_t(y) * outPitch;
      std::fill(dst, dst + ww, bar);
      if (y < top || y >= bottom) continue;
      const Span& r = rows[std::size_t(y - top)];
      for (int x = std::max(0, left); x < std::min(ww, right); ++x) {
        const Span& c = columns[std::size_t(x - left)];
        UInt32 red = 0, green = 0, blue = 0;
        for (int sy = r.first; sy < r.end; ++sy) {
          const UInt32* src = &screen_[std::size_t(sy) * std::size_t(sw)];
          for (int sx = c.first; sx < c.end; ++sx) {
            red += (src[sx] >> 16) & 0xFF;
            green += (src[sx] >> 8) & 0xFF;
            blue += src[sx] & 0xFF;
          }
        }
        const UInt32 n = UInt32((r.end - r.first) * (c.end - c.first));
        dst[x] = bar | ((red / n) << 16) | ((green / n) << 8) | (blue / n);
      }
    }
    Finish(surface, direct, ww, wh);
    return;
  }
  // Each window column's screen column, through the transform the mouse maps back with.
  std::vector<int> column(std::size_t(ww), -1);
  for (int x = std::max(0, left); x < std::min(ww, right); ++x)
    column[std::size_t(x)] = viewport_.ToScreen(x, top).h;
  for (int y = 0; y < wh; ++y) {
    UInt32* dst = out + std::ptrdiff_t(y) * outPitch;
    if (y < top || y >= bottom) {
      std::fill(dst, dst + ww, bar);
      continue;
    }
    const UInt32* src = &screen_[std::size_t(viewport_.ToScreen(left, y).v) * std::size_t(sw)];
    if (viewport_.IsOneToOne() && left == 0 && ww == sw) {
      std::memcpy(dst, src, std::size_t(sw) * 4);
      continue;
    }
    for (int x = 0; x < ww; ++x) {
      const int c = column[std::size_t(x)];
      dst[x] = c < 0 ? bar : src[c];
    }
  }
  Finish(surface, direct, ww, wh);
}

void SDLHost::Finish(SDL_Surface* surface, bool direct, int width, int height) {
  if (direct) {
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  } else {
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, scaled_.data(), width * 4,
                      surface->format->format, surface->pixels, surface->pitch);
  }
  SDL_UpdateWindowSurface(window_);
}

void SDLHost::Translate(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    // The surface is made anew for the new size; the screen fits into it again.
    viewport_.SetWindowSize(event.window.data1, event.window.data2);
    translator_.SetViewport(viewport_);
    Show();
    return;
  }
  if (event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
      event.type == SDL_MOUSEBUTTONUP)
    translator_.SyncModifiers(Uint16(SDL_GetModState()), pending_);
  if (pointerFromServer_ && (event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
                             event.type == SDL_MOUSEBUTTONUP)) {
    // SDL keeps the place where the pointer left the window when the pointer comes back
    // in one step (it only counts changes from where the crossing put it): ask the server.
    SDL_Event placed = event;
    int x = 0, y = 0;
    if (QueryPointerInSDLWindow(window_, &x, &y)) {
      if (event.type == SDL_MOUSEMOTION) {
        placed.motion.x = x;
        placed.motion.y = y;
      } else {
        placed.button.x = x;
        placed.button.y = y;
      }
    }
    // The release the drag gave back to the window comes first; the click after it ends this.
    if (event.type == SDL_MOUSEBUTTONDOWN) pressSinceDrag_ = true;
    if (event.type == SDL_MOUSEBUTTONUP && pressSinceDrag_) pointerFromServer_ = false;
    translator_.Translate(placed, pending_);
    NoteDragLeavingWindow(placed);
    return;
  }
  translator_.Translate(event, pending_);
  NoteDragLeavingWindow(event);
  if ((event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT) && event.drop.file)
    SDL_free(event.drop.file);
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
    // The window lost its pixels: show the last screen again.
    Show();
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
  const DesktopDragResult result = DragSDLWindowOnDesktop(window_, offer);
  if (result.end != DesktopDragEnd::Unsupported) {
    translator_.EndPressAt(result.releaseX, result.releaseY, pending_);
    pointerFromServer_ = true;
    pressSinceDrag_ = false;
  }
  return result;
}

bool SDLHost::WaitForInput(UInt32 timeoutTicks) {
  return WaitForInputOrFrame(double(timeoutTicks) / 60.0);
}

bool SDLHost::WaitForInputOrFrame(double seconds) {
  // Records beyond the first stay queued here, so each call hands over one event's worth
  // and the caller sees the state of the moment.
  if (pending_.empty()) {
    SDL_Event event;
    const Uint32 waitMs =
        seconds > 0 ? Uint32(std::ceil(std::min(seconds, 86400.0) * 1000.0)) : 0;
    if (waitMs == 0) {
      if (SDL_PollEvent(&event)) Translate(event);
    } else {
      const Uint32 deadline = SDL_GetTicks() + waitMs;
      while (pending_.empty()) {
        const Sint32 left = Sint32(deadline - SDL_GetTicks());
        if (left <= 0 || !SDL_WaitEventTimeout(&event, left)) break;
        Translate(event);
      }
    }
    while (pending_.empty() && SDL_PollEvent(&event)) Translate(event);
    TakeRestOfDrop();
  }
  if (pending_.empty()) return false;
  std::vector<HostInputRecord> records;
  records.swap(pending_);
  for (const auto& r : records) Deliver(r);
  return true;
}

void SDLHost::TakeRestOfDrop() {
  // A drop of many files comes as one event a file: the files that follow the first go with
  // it, so that the program reads a drop in one pass, not a pass of its event loop a file.
  if (pending_.empty() || pending_.back().kind != HostInputKind::FileDropped) return;
  SDL_Event event;
  SDL_PumpEvents();
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_DROPFILE, SDL_DROPCOMPLETE) == 1) {
      Translate(event);
    if (event.type == SDL_DROPCOMPLETE) break;
  }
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
