// Connects the active host to the Event Manager: input records become events and mouse,
// key and modifier state, the host becomes the Event Manager's pump (so waiting for events,
// StillDown and Button all take the host's input), and a headless host's script drives the
// virtual clock. What the Event Manager has no event for (menu commands and choices,
// dropped files) goes to hooks that the layers above install.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolbox/host/Host.h"

namespace toolbox::host {

class HostEventBridge : public HostInputSink {
 public:
  // Makes `host` the active host and installs the bridge as its sink and as the Event
  // Manager's pump. A headless host runs on the virtual clock, advanced by its script only
  // (a wait for events does not add its sleep on top); the SDL host on the real clock.
  explicit HostEventBridge(Host& host);
  ~HostEventBridge() override;
  HostEventBridge(const HostEventBridge&) = delete;
  HostEventBridge& operator=(const HostEventBridge&) = delete;

  std::function<void(SInt32 command)> onMenuCommand;
  std::function<void(const std::vector<std::string>& macRomanPath)> onMenuChoice;
  std::function<void(const std::string& utf8Path)> onFileDropped;
  // The quit record, when it comes while the program waits for its next event; without a
  // hook, a quit Apple event ('aevt' 'quit') is sent to the program itself, as the desktop
  // asks a program to quit. A quit that comes while a loop follows a held button ends the
  // press (the loop acts on nothing) and is sent as the Apple event, handled once the loop
  // has returned, so that nothing the loop works on is closed under it.
  std::function<void()> onQuit;
  // Composite and present the screen: asked before a headless screenshot, and once a frame
  // while the SDL host follows a held button.
  std::function<void()> onRefreshScreen;

  void HostInput(const HostInputRecord& record) override;
  void AdvanceVirtualClock(UInt32 ticks) override;
  void RefreshScreen() override;

 private:
  static void Pump(UInt32 maxWaitTicks, void* context);
  static void TrackingPass(void* context);
  static bool ButtonHeld();
  // A pass of long work (toolbox::events::BusyPass), one each kBusyFrameSeconds at most;
  // what the records of a pass ask of the program waits in `held_` for the next ordinary
  // wait.
  static bool BusyFrameDue(void* context);
  static void BusyPass(void* context);
  void DeliverHeld();
  // How long the host may let pass for a wait the Event Manager asked for.
  UInt32 IdleWaitTicks(UInt32 maxWaitTicks) const;
  void SetModifiers(UInt16 modifiers);

  // An idle wait with no timer to come: as long as the host likes (a headless script's wait
  // to its end).
  static constexpr UInt32 kUntilInput = 0x7FFFFFFF;
  // The longest a pass of a loop that waits for the mouse sleeps without input (seconds).
  static constexpr double kLongestTrackingWait = 0.5;
  // The least time between two passes of long work that show the screen (seconds).
  static constexpr double kBusyFrameSeconds = 1.0 / 20.0;

  Host& host_;
  UInt16 modifiers_ = 0;
  UInt32 presentedTick_ = 0;  // the tick of the last present during a tracking loop
  bool presented_ = false;
  bool inTrackingPass_ = false;
  bool buttonDown_ = false;
  bool inBusyPass_ = false;
  double busyPresentedAt_ = -1;  // real-clock seconds of the last busy pass
  std::vector<HostInputRecord> held_;
};

// Sends the quit Apple event to the program itself (queued, no reply).
OSErr SendQuitToSelf();

}  // namespace toolbox::host
