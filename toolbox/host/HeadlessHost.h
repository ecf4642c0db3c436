// A host without a display: it keeps the last presented screen and saves it as PNG when
// the script asks, takes its input from a script on the virtual clock, keeps the clipboard
// in memory and records beeps and sounds instead of playing them.
//
// WaitForInput runs the script: each call delivers at most one record, after one tick. A
// `wait` lets up to the call's timeout pass in each call (at least one tick, so loops that
// only poll see time move) and delivers nothing. Screenshots run as soon as they are reached.
// When the script ends without `quit`, a quit record follows; from then on every call lets
// its timeout pass (at least one tick, at most a second) and delivers nothing.
#pragma once

#include <string>
#include <vector>

#include "toolbox/host/Host.h"
#include "toolbox/host/HostScript.h"

namespace toolbox::host {

struct HeadlessSound {
  bool beep = false;      // SysBeep rather than a sound
  UInt32 atTick = 0;      // ticks since the start of the run
  int frequency = 0;
  int channels = 0;
  double seconds = 0.0;
  bool untilDone = false;
  friend bool operator==(const HeadlessSound&, const HeadlessSound&) = default;
};

class HeadlessHost : public Host {
 public:
  // The screen starts black; the mouse starts at its centre.
  HeadlessHost(int screenWidth, int screenHeight, HostScript script = {});

  bool IsHeadless() const override { return true; }
  // With lazy frames the screen is composited only for a screenshot (RefreshScreen) and at
  // the end of a run without a script; by default every present is taken, as tests of the
  // host expect.
  void SetLazyFrames(bool lazy) { lazyFrames_ = lazy; }
  bool WantsEveryFrame() const override { return !lazyFrames_; }
  void Present(const Framebuffer& screen) override;
  void PresentChanged(const Framebuffer& screen, std::span<const ScreenRect> changed) override;
  bool WaitForInput(UInt32 timeoutTicks) override;
  // During long work only a screenshot that the script has reached is taken, one a pass:
  // no time passes and no record is delivered, so what the script sees does not hang on
  // how fast the machine does the work.
  bool WantsBusyFrame() const override;
  void BusyPass() override;
  OSErr PlaySound(std::span<const std::byte> wav, bool untilDone) override;
  void Beep() override;

  const ScreenImage& Screen() const;
  int PresentCount() const { return presentCount_; }
  UInt32 ElapsedTicks() const { return ticks_; }
  bool ScriptFinished() const { return next_ >= steps_.size(); }
  const std::vector<HeadlessSound>& Sounds() const { return sounds_; }
  const std::vector<std::string>& Screenshots() const { return screenshots_; }
  // Empty unless a step failed ("NAME:LINE: …", also written to stderr, escaped); the
  // script stopped there and its run fails.
  const std::string& Error() const { return error_; }
  // The command of the record being delivered failed (a menu item that is not there): the
  // script stops as for a failed screenshot. Only the first failure is kept.
  void FailCurrentStep(const std::string& why);

 protected:
  std::optional<std::string> HostClipboardUTF8() override { return clipboard_; }
  void SetHostClipboardUTF8(const std::string& utf8) override { clipboard_ = utf8; }

 private:
  static constexpr UInt32 kTicksAfterEnd = 60;
  void Advance(UInt32 ticks);
  void Fail(int line, const std::string& why);
  bool TakeScreenshot(HostScriptStep& step);
  // The kept screen, black until the first present: it is written out only when first read
  // or presented, since a run that takes no screenshot may never look at it.
  ScreenImage& KeptScreen() const;

  std::string name_;
  std::vector<HostScriptStep> steps_;
  std::size_t next_ = 0;
  UInt32 waited_ = 0;  // ticks of the current wait already passed
  bool quitSent_ = false;
  bool lazyFrames_ = false;
  int deliveringLine_ = 0;  // the script line of the record being delivered
  Point mouse_;
  UInt32 ticks_ = 0;
  int width_;
  int height_;
  mutable ScreenImage screen_;  // empty until KeptScreen or a present makes it
  int presentCount_ = 0;
  std::optional<std::string> clipboard_;
  std::vector<HeadlessSound> sounds_;
  std::vector<std::string> screenshots_;
  std::string error_;
};

}  // namespace toolbox::host
