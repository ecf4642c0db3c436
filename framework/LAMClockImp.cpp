#include "framework/LAMClockImp.h"

#include "framework/LControlPane.h"
#include "framework/LStream.h"
#include "framework/StControlFocus.h"
#include "toolbox/events/Events.h"

LAMClockImp::LAMClockImp(LStream* stream) : LAMControlImp(stream) {}

LAMClockImp::~LAMClockImp() = default;

void LAMClockImp::IdleControl() {
  LAMControlImp::IdleControl();
  // A live clock shows the new second once it has come.
  const UInt32 now = static_cast<UInt32>(toolbox::events::CurrentSeconds());
  if (now != mLastSecond && mControlPane) {
    mLastSecond = now;
    mControlPane->Refresh();
  }
}
