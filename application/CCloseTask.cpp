/*
 * Holds a commander and sends it cmd_Close when the task is performed.
 */
#include "application/CCloseTask.h"

#include "framework/LCommander.h"
#include "framework/UDebugging.h"

CCloseTask::CCloseTask(LCommander* target) : LOneTimeTask(periodic_Repeater), mTarget(target) {
  if (!target) {
    StopRepeating();
    UDebugging::DebugThrow(FourCC("nilP"), __func__, __FILE__, __LINE__);
  }
}

CCloseTask::~CCloseTask() = default;

// mTarget is non-null here, because the constructor throws otherwise.
void CCloseTask::Perform() { mTarget->ProcessCommand(cmd_Close, nullptr); }
