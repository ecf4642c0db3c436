// A task that runs once from the event loop and then deletes itself: a repeater runs at the
// next pass of the loop, an idler at the next moment no event is waiting. Used to do
// something after the handling that asked for it has returned.
#pragma once

#include "framework/LPeriodical.h"

// A fixed underlying type, so that a type read from elsewhere that names neither kind is a
// value the constructor can look at and refuse.
enum EPeriodicTaskType : SInt32 { periodic_Repeater = 0, periodic_Idler = 1 };

class LOneTimeTask : public LPeriodical {
 public:
  // An unknown type fails the assertion "Unknown EPeriodicTaskType"; the task then never
  // runs and its owner must delete it.
  explicit LOneTimeTask(EPeriodicTaskType type);
  ~LOneTimeTask() override;

  // Runs Perform once, then deletes the task.
  void SpendTime(const EventRecord& macEvent) override;

  Boolean IsDone() const { return mDone; }

 protected:
  virtual void Perform() = 0;

 private:
  Boolean mDone = false;
};
