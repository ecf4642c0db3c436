/*
 * Runs the program with no window from a script. The constructor expands the script into steps
 * with the mouse at the screen's centre, and WaitForInput walks them: it takes screenshots, moves
 * a virtual tick clock for waits and delivers one input record a call, then a single quit once the
 * steps run out. Presents copy the program's pixels into a kept screen that screenshots read, and
 * sounds are only logged with their tick. The first failure is printed and stops the script.
 */
#include "toolbox/host/HeadlessHost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "toolbox/host/PNGFile.h"
#include "toolbox/host/WaveSound.h"

namespace toolbox::host {

HeadlessHost::HeadlessHost(int screenWidth, int screenHeight, HostScript script)
    : Host(screenWidth, screenHeight),
      name_(script.name),
      steps_(ExpandHostScript(script, Point{SInt16(screenHeight / 2), SInt16(screenWidth / 2)})),
      mouse_{SInt16(screenHeight / 2), SInt16(screenWidth / 2)},
      width_(screenWidth),
      height_(screenHeight) {}

ScreenImage& HeadlessHost::KeptScreen() const {
  // With nothing presented yet, the kept screen starts opaque black at the host's size.
  if (screen_.pixels.empty()) screen_ = ScreenImage(width_, height_, 0xFF000000);
  return screen_;
}

const ScreenImage& HeadlessHost::Screen() const { return KeptScreen(); }

void HeadlessHost::Present(const Framebuffer& screen) {
  if (!screen.IsValid()) return;
  screen_.CopyFrom(screen);
  // The host's size follows the presented one, so a later PresentChanged of that size copies only
  // its rectangles.
  width_ = screen_.width;
  height_ = screen_.height;
  ++presentCount_;
}

void HeadlessHost::PresentChanged(const Framebuffer& screen,
                                  std::span<const ScreenRect> changed) {
  if (!screen.IsValid()) return;
  // A first present that covers the whole screen is copied as it is, with no black first.
  const bool whole = changed.size() == 1 && changed[0].left <= 0 && changed[0].top <= 0 &&
                     changed[0].right >= screen.width && changed[0].bottom >= screen.height;
  // A new size, or a first present covering everything, is copied whole; a first partial present
  // instead lands on the black screen KeptScreen makes.
  if (screen.width != width_ || screen.height != height_ || (whole && screen_.pixels.empty())) {
    Present(screen);
    return;
  }
  ScreenImage& kept = KeptScreen();
  // Only the parts that changed are copied into the kept screen.
  for (const ScreenRect& r : changed) {
    // Rectangles are clipped to the screen; one wholly outside copies nothing.
    const int left = std::max(0, r.left), right = std::min(screen.width, r.right);
    const int top = std::max(0, r.top), bottom = std::min(screen.height, r.bottom);
    for (int y = top; y < bottom && left < right; ++y)
      std::copy(screen.Row(y) + left, screen.Row(y) + right, &kept.At(left, y));
  }
  ++presentCount_;
}

void HeadlessHost::Advance(UInt32 ticks) {
  ticks_ += ticks;
  if (InputSink()) InputSink()->AdvanceVirtualClock(ticks);
}

void HeadlessHost::Fail(int line, const std::string& why) {
  // Only the first failure is kept and printed; later ones are dropped.
  if (!error_.empty()) return;
  error_ = EscapeForMessage(name_ + ":" + std::to_string(line) + ": " + why);
  std::fprintf(stderr, "%s\n", error_.c_str());
  next_ = steps_.size();  // the script stops; a quit record follows
}

void HeadlessHost::FailCurrentStep(const std::string& why) { Fail(deliveringLine_, why); }

bool HeadlessHost::TakeScreenshot(HostScriptStep& step) {
  if (InputSink()) InputSink()->RefreshScreen();
  std::string why;
  if (!WritePNG(step.path, KeptScreen().View(), &why)) {
    Fail(step.line, "screenshot failed: " + why);
    // next_ is left alone here, since Fail has already moved it past the last step.
    return false;
  }
  screenshots_.push_back(step.path);
  ++next_;
  return true;
}

bool HeadlessHost::WantsBusyFrame() const {
  return next_ < steps_.size() && steps_[next_].kind == HostScriptStep::Kind::Screenshot;
}

void HeadlessHost::BusyPass() {
  // Lets screenshot steps run while the program is busy rather than waiting for input.
  if (WantsBusyFrame()) TakeScreenshot(steps_[next_]);
}

bool HeadlessHost::WaitForInput(UInt32 timeoutTicks) {
  // At least one tick a pass, so a zero timeout still moves the clock and finishes waits.
  const UInt32 slice = std::max<UInt32>(timeoutTicks, 1);
  while (next_ < steps_.size()) {
    HostScriptStep& step = steps_[next_];
    switch (step.kind) {
      case HostScriptStep::Kind::Screenshot:
        TakeScreenshot(step);
        // Screenshots return nothing to the caller, so consecutive ones are all taken in one call.
        continue;
      case HostScriptStep::Kind::Wait: {
        const UInt32 left = step.ticks - waited_;
        if (left == 0) {
          waited_ = 0;
          ++next_;
          continue;
        }
        // A wait runs in slices of the timeout: 10 ticks at a timeout of 4 pass 4, 4 and 2 over
        // three calls, each returning false.
        const UInt32 pass = std::min(left, slice);
        Advance(pass);
        waited_ += pass;
        if (waited_ == step.ticks) {
          waited_ = 0;
          ++next_;
        }
        return false;
      }
      case HostScriptStep::Kind::Record: {
        Advance(1);
        // Each record costs one tick; a quit record ends the script, so no second quit is made up
        // after it.
        ++next_;
        if (step.record.kind == HostInputKind::Quit) {
          quitSent_ = true;
          next_ = steps_.size();
        }
        mouse_ = step.record.where;
        deliveringLine_ = step.line;
        Deliver(step.record);
        return true;
      }
    }
  }
  if (!quitSent_) {
    quitSent_ = true;
    Advance(1);
    HostInputRecord quit;
    quit.kind = HostInputKind::Quit;
    quit.where = mouse_;
    Deliver(quit);
    return true;
  }
  // Past the script's end a wait lets at most a second pass: a loop that goes on after
  // the quit (a refused quit, an alert) sees time move without the clock running away.
  Advance(std::min<UInt32>(slice, kTicksAfterEnd));
  return false;
}

OSErr HeadlessHost::PlaySound(std::span<const std::byte> wav, bool untilDone) {
  auto sound = WaveSound::Decode(wav);
  if (!sound) return kSoundBadFormat;
  HeadlessSound record;
  record.atTick = ticks_;
  record.frequency = sound->frequency;
  record.channels = sound->channels;
  record.seconds = sound->Seconds();
  // With untilDone the clock then moves by the sound's length rounded up to ticks: 1.01 s gives
  // ceil(60.6) = 61.
  record.untilDone = untilDone;
  sounds_.push_back(record);
  // Playing to the end takes the sound's time on the virtual clock.
  if (untilDone) Advance(UInt32(std::ceil(sound->Seconds() * 60.0)));
  return noErr;
}

void HeadlessHost::Beep() {
  HeadlessSound record;
  record.beep = true;
  record.atTick = ticks_;
  // A beep is logged with the beep tone's length but moves no time.
  record.seconds = WaveSound::BeepTone().Seconds();
  sounds_.push_back(record);
}

}  // namespace toolbox::host
