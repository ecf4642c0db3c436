// Objects that get time from the run loop: idlers when no event is waiting, repeaters on
// every pass. A periodical may stop, delete itself or others while it is being called.
#pragma once

#include "framework/FrameworkTypes.h"

class LPeriodical {
 public:
  LPeriodical();
  virtual ~LPeriodical();  // leaves both queues
  LPeriodical(const LPeriodical&) = delete;
  LPeriodical& operator=(const LPeriodical&) = delete;

  virtual void SpendTime(const EventRecord& macEvent) = 0;

  virtual void StartIdling();
  virtual void StopIdling();
  Boolean IsIdling() const;
  virtual void StartRepeating();
  virtual void StopRepeating();
  Boolean IsRepeating() const;

  // Calls every idler (repeater) that is in the queue when the pass starts and still in it
  // when its turn comes; one that starts during the pass waits for the next.
  static void DevoteTimeToIdlers(const EventRecord& macEvent);
  static void DevoteTimeToRepeaters(const EventRecord& macEvent);
  static SInt32 CountIdlers();
  static SInt32 CountRepeaters();

 private:
  UInt64 mSerial;
};
