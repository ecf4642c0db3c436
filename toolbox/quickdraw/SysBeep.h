// The system beep: recorded (and passed to a hook) rather than sounded.
#pragma once

#include "toolbox/base/MacTypes.h"

void SysBeep(SInt16 duration);

namespace toolbox::sound {

int BeepCount();
void ResetBeepCount();
using BeepHook = void (*)(SInt16 duration);
void SetBeepHook(BeepHook hook);

}  // namespace toolbox::sound
