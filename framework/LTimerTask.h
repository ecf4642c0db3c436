// A task run at intervals: either every N ticks as a repeater of the run loop, or on a
// Carbon event-loop timer with first delay and interval in seconds. DoTask may remove the
// timer or delete the task.
#pragma once

#include "framework/LPeriodical.h"
#include "toolbox/events/CarbonEvents.h"

class LTimerTask : public LPeriodical {
 public:
  LTimerTask();
  ~LTimerTask() override;  // removes the timer

  virtual void DoTask() = 0;

  // Ticks: runs DoTask on the first pass at least `ticks` after the start or the last run.
  void StartTicking(UInt32 ticks);
  void StopTicking();
  Boolean IsTicking() const { return mTicks != 0 && IsRepeating(); }

  // Event-loop timer on the current event loop (an interval of 0 fires once).
  OSStatus InstallTimer(EventTimerInterval firstDelay, EventTimerInterval interval);
  void RemoveTimer();
  Boolean IsTimerInstalled() const { return mTimer != nullptr; }
  EventLoopTimerRef GetTimerRef() const { return mTimer; }

  void SpendTime(const EventRecord& macEvent) override;

 private:
  static void TimerFired(EventLoopTimerRef timer, void* userData);

  UInt32 mTicks = 0;
  UInt32 mLastTick = 0;
  EventLoopTimerRef mTimer = nullptr;
};
