// The system beep, counted and handed to a hook.
#include "toolbox/quickdraw/SysBeep.h"

namespace {
int gBeeps = 0;
toolbox::sound::BeepHook gHook = nullptr;
}  // namespace

void SysBeep(SInt16 duration) {
  ++gBeeps;
  if (gHook) gHook(duration);
}

namespace toolbox::sound {

int BeepCount() {
  return gBeeps;
}
void ResetBeepCount() {
  gBeeps = 0;
}
void SetBeepHook(BeepHook hook) {
  gHook = hook;
}

}  // namespace toolbox::sound
