/*
 * Runs DoTask from two independent sources: SpendTime, called as a repeater, runs it once the
 * StartTicking interval has passed, and the event-loop timer from InstallTimer runs it through
 * TimerFired.
 */
#include "framework/LTimerTask.h"

#include "toolbox/events/Events.h"

LTimerTask::LTimerTask() = default;

LTimerTask::~LTimerTask() { RemoveTimer(); }

void LTimerTask::StartTicking(UInt32 ticks) {
  // An interval of 0 becomes 1, because mTicks of 0 marks ticking as stopped.
  mTicks = ticks > 0 ? ticks : 1;
  mLastTick = TickCount();
  StartRepeating();
}

void LTimerTask::StopTicking() {
  mTicks = 0;
  StopRepeating();
}

void LTimerTask::SpendTime(const EventRecord&) {
  if (mTicks == 0) return;
  const UInt32 now = TickCount();
  if (now - mLastTick < mTicks) return;  // unsigned: right across the wrap of the count
  mLastTick = now;
  DoTask();
}

OSStatus LTimerTask::InstallTimer(EventTimerInterval firstDelay, EventTimerInterval interval) {
  // Removes any earlier timer first, so a task holds at most one.
  RemoveTimer();
  return InstallEventLoopTimer(GetCurrentEventLoop(), firstDelay, interval,
                               NewEventLoopTimerUPP(TimerFired), this, &mTimer);
}

void LTimerTask::RemoveTimer() {
  if (!mTimer) return;
  RemoveEventLoopTimer(mTimer);
  mTimer = nullptr;
}

void LTimerTask::TimerFired(EventLoopTimerRef timer, void* userData) {
  auto* task = static_cast<LTimerTask*>(userData);
  (void)timer;
  task->DoTask();
}
