// The host on a desktop: one SDL window showing the screen, SDL input turned into records,
// the desktop's clipboard, and SDL audio for sounds and the beep. The window can be resized:
// the screen keeps its size in points and shows scaled with its shape kept (HostViewport),
// and the mouse maps back through the same transform. Pixels reach the window through its
// SDL window surface, drawn by the CPU: no GL context of the host exists, so the panes'
// offscreen GL contexts (OSMesa, current on the same thread) can never be mistaken for it.
// Time is real: TickCount follows the monotonic clock, so this host never advances the
// virtual clock.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "toolbox/host/Host.h"
#include "toolbox/host/HostViewport.h"
#include "toolbox/host/SDLInputTranslator.h"

namespace toolbox::host {

class SDLHost : public Host {
 public:
  // Opens the window; nothing (and `error` says why) when SDL has no display, including
  // when SDL could only open a video driver that shows nothing (offscreen, dummy).
  static std::unique_ptr<SDLHost> Open(int screenWidth, int screenHeight, std::string* error);
  ~SDLHost() override;

  bool IsHeadless() const override { return false; }
  void Present(const Framebuffer& screen) override;
  void PresentChanged(const Framebuffer& screen, std::span<const ScreenRect> changed) override;
  bool WaitForInput(UInt32 timeoutTicks) override;
  bool WaitForInputOrFrame(double seconds) override;
  void SetTitle(std::string_view macRoman) override;
  void SetHostCursorVisible(bool visible) override;
  bool PointerOutsideWindow() const override { return pointerOutside_; }
  DesktopDragResult DragOnDesktop(const DesktopDragOffer& offer) override;
  OSErr PlaySound(std::span<const std::byte> wav, bool untilDone) override;
  void Beep() override;

  int PresentCount() const { return presentCount_; }
  // The screen pixels the last present sent to the window: only those that changed, or
  // the whole screen when it was shown scaled or afresh.
  long long LastPresentedPixels() const { return lastPresentedPixels_; }
  SDL_Window* Window() const { return window_; }
  const HostViewport& Viewport() const { return viewport_; }

  // Whether SDL's video driver `name` shows nothing on a display.
  static bool IsInvisibleVideoDriver(const char* name);

 protected:
  std::optional<std::string> HostClipboardUTF8() override;
  void SetHostClipboardUTF8(const std::string& utf8) override;

 private:
  SDLHost(int screenWidth, int screenHeight);
  bool OpenAudio(int frequency, int channels, UInt16 format);
  void Translate(const SDL_Event& event);
  void NoteDragLeavingWindow(const SDL_Event& event);
  // Translates the files of a drop that follow the one just translated.
  void TakeRestOfDrop();
  // Draws the last screen into the window surface, scaled into the viewport: nearest
  // pixels when enlarged (crisp at whole multiples), the mean of each pixel's area when
  // shrunk.
  void Show();
  // Shows the screen's parts `rects` alone, when the screen shows pixel for pixel in a
  // surface of its own layout; false (nothing done) otherwise.
  bool ShowRects(const std::vector<SDL_Rect>& rects);
  // Hands the drawn picture to the window.
  void Finish(SDL_Surface* surface, bool direct, int width, int height);

  SDL_Window* window_ = nullptr;
  HostViewport viewport_;
  std::vector<UInt32> screen_;   // the last screen presented
  std::vector<UInt32> scaled_;   // one window-sized picture, for surfaces of another format
  SDLInputTranslator translator_;
  std::vector<HostInputRecord> pending_;
  int presentCount_ = 0;
  long long lastPresentedPixels_ = 0;
  std::vector<SDL_Rect> shownRects_;  // the parts of the last present that changed
  bool shown_ = false;  // a screen has been shown since the window opened
  bool pointerOutside_ = false;  // the button held and the pointer beyond the window
  // After a drag over the desktop SDL's idea of the pointer's place is stale until it sees
  // the pointer move: until the next click ends, positions come from the X server.
  bool pointerFromServer_ = false;
  bool pressSinceDrag_ = false;
  SDL_AudioDeviceID audio_ = 0;
  SDL_AudioSpec audioSpec_{};
  bool audioTried_ = false;
  bool audioFailed_ = false;
};

}  // namespace toolbox::host
