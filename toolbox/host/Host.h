// The host: the one place where the program meets the machine it runs on. It shows the
// virtual screen, turns the machine's input into HostInputRecords, and carries the
// clipboard and sound. One host is active for the program; the SDL host shows the screen in
// a window, the headless host saves it as PNG files and reads its input from a script.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "toolbox/base/MacTypes.h"
#include "toolbox/host/DesktopDrag.h"
#include "toolbox/host/Framebuffer.h"
#include "toolbox/host/HostInput.h"

namespace toolbox::host {

// Results of PlaySound, with the Sound Manager's values.
inline constexpr OSErr kSoundBadFormat = -206;     // not WAV data the host can decode
inline constexpr OSErr kSoundNoHardware = -201;    // no audio output could be opened

class Host {
 public:
  Host(int screenWidth, int screenHeight);
  virtual ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  virtual bool IsHeadless() const = 0;
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }

  // Where input records go; null drops them.
  void SetInputSink(HostInputSink* sink) { sink_ = sink; }
  HostInputSink* InputSink() const { return sink_; }

  // Shows the composited screen (same size as the host's screen).
  virtual void Present(const Framebuffer& screen) = 0;
  // Shows the screen when only the parts in `changed` can differ from the screen presented
  // last; an empty list: nothing changed. A host that shows the whole screen each time
  // shows it all.
  virtual void PresentChanged(const Framebuffer& screen, std::span<const ScreenRect> changed) {
    (void)changed;
    Present(screen);
  }
  // Tells this host from one made later at the same address.
  std::uint64_t Serial() const { return serial_; }
  // False when the host shows nothing between the moments it asks for the screen itself
  // (a headless run that only saves screenshots): the screen is then composited only then.
  virtual bool WantsEveryFrame() const { return true; }

  // Delivers pending input to the sink, waiting up to `timeoutTicks` for some to come;
  // returns whether a record was delivered. 0 only polls.
  virtual bool WaitForInput(UInt32 timeoutTicks) = 0;
  bool PollInput() { return WaitForInput(0); }
  // One pass of a loop that follows a held button: delivers pending input, waiting up to
  // `seconds` (the rest of the host's frame) for some to come. A headless host moves its
  // script and clock on by one tick, its frame.
  virtual bool WaitForInputOrFrame(double /*seconds*/) { return WaitForInput(0); }

  // Long work on the main thread between two of its pieces (see toolbox::events::BusyPass):
  // whether the host wants a frame of it now, and the pass that takes in the host's input.
  // A host that shows every frame wants them all (the bridge keeps to one a frame).
  virtual bool WantsBusyFrame() const { return true; }
  virtual void BusyPass() {
    for (int i = 0; i < 64 && WaitForInput(0); ++i) {
    }
  }

  // The title of the host's window (Mac Roman); headless hosts only keep it.
  virtual void SetTitle(std::string_view macRoman) { title_ = macRoman; }
  const std::string& Title() const { return title_; }
  // Hides the machine's own pointer while the program draws its cursor on the screen.
  virtual void SetHostCursorVisible(bool /*visible*/) {}

  // Whether the pointer, with the button held, has left the host's window.
  virtual bool PointerOutsideWindow() const { return false; }
  // Carries a drag that left the window on as a drag of the desktop, until the button is
  // released; a host without a desktop answers Unsupported at once.
  virtual DesktopDragResult DragOnDesktop(const DesktopDragOffer& /*offer*/) { return {}; }

  // The clipboard's 'TEXT' in Mac Roman with CR line ends; the host holds UTF-8 with LF.
  bool HasClipboardText();
  std::string ClipboardText();
  void SetClipboardText(std::string_view macRoman);

  // Plays WAV data ('snd ' resources are WAV data); with `untilDone`, returns when it has
  // been played. noErr, kSoundBadFormat or kSoundNoHardware.
  virtual OSErr PlaySound(std::span<const std::byte> wav, bool untilDone) = 0;
  // The system beep: a short tone.
  virtual void Beep() = 0;

 protected:
  virtual std::optional<std::string> HostClipboardUTF8() = 0;
  virtual void SetHostClipboardUTF8(const std::string& utf8) = 0;
  void Deliver(const HostInputRecord& record) {
    if (sink_) sink_->HostInput(record);
  }

 private:
  int screenWidth_;
  int screenHeight_;
  std::uint64_t serial_;
  HostInputSink* sink_ = nullptr;
  std::string title_;
};

// The program's active host, or null before one is made.
Host* ActiveHost();
void SetActiveHost(Host* host);

}  // namespace toolbox::host
