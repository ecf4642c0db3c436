// The host on a desktop: one SDL window showing the screen pixel for pixel, SDL input
// turned into records, the desktop's clipboard, and SDL audio for sounds and the beep.
// Time is real: TickCount follows the monotonic clock, so this host never advances the
// virtual clock.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "toolbox/host/Host.h"
#include "toolbox/host/SDLInputTranslator.h"

namespace toolbox::host {

class SDLHost : public Host {
 public:
  // Opens the window; nothing (and `error` says why) when SDL has no display.
  static std::unique_ptr<SDLHost> Open(int screenWidth, int screenHeight, std::string* error);
  ~SDLHost() override;

  bool IsHeadless() const override { return false; }
  void Present(const Framebuffer& screen) override;
  bool WaitForInput(UInt32 timeoutTicks) override;
  void SetTitle(std::string_view macRoman) override;
  void SetHostCursorVisible(bool visible) override;
  bool PointerOutsideWindow() const override { return pointerOutside_; }
  DesktopDragResult DragOnDesktop(const DesktopDragOffer& offer) override;
  OSErr PlaySound(std::span<const std::byte> wav, bool untilDone) override;
  void Beep() override;

  int PresentCount() const { return presentCount_; }
  SDL_Window* Window() const { return window_; }

 protected:
  std::optional<std::string> HostClipboardUTF8() override;
  void SetHostClipboardUTF8(const std::string& utf8) override;

 private:
  SDLHost(int screenWidth, int screenHeight);
  bool OpenAudio(int frequency, int channels, UInt16 format);
  void Translate(const SDL_Event& event);
  void NoteDragLeavingWindow(const SDL_Event& event);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDLInputTranslator translator_;
  std::vector<HostInputRecord> pending_;
  int presentCount_ = 0;
  bool pointerOutside_ = false;  // the button held and the pointer beyond the window
  SDL_AudioDeviceID audio_ = 0;
  SDL_AudioSpec audioSpec_{};
  bool audioTried_ = false;
  bool audioFailed_ = false;
};

}  // namespace toolbox::host
