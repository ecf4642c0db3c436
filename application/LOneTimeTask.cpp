#include "application/LOneTimeTask.h"

#include "framework/UDebugging.h"

LOneTimeTask::LOneTimeTask(EPeriodicTaskType type) {
  switch (type) {
    case periodic_Repeater:
      StartRepeating();
      break;
    case periodic_Idler:
      StartIdling();
      break;
    default:
      UDebugging::AlertSignalAt("Unknown EPeriodicTaskType", __func__, __FILE__, __LINE__);
      break;
  }
}

LOneTimeTask::~LOneTimeTask() = default;

void LOneTimeTask::SpendTime(const EventRecord&) {
  if (mDone) return;
  mDone = true;
  // Out of both queues before Perform, so that nothing Perform does can call it again.
  StopRepeating();
  StopIdling();
  Perform();
  delete this;
}
