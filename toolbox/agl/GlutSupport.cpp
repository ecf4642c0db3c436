#include "toolbox/agl/GlutSupport.h"

#include <GL/freeglut.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csetjmp>
#include <cstdarg>
#include <cstdlib>
#include <thread>

#include "toolbox/agl/GLLibraries.h"
#include "toolbox/agl/LeakSuppressions.h"

namespace toolbox::agl {
namespace {

std::jmp_buf gInitFailed;

// freeglut carries on after its error handler returns, with nothing initialised: leave
// glutInit instead. Only C frames of freeglut lie between here and the setjmp.
void OnGlutError(const char*, va_list) { std::longjmp(gInitFailed, 1); }

void OnGlutWarning(const char*, va_list) {}

enum class Probe { kNoDisplay, kRefused, kNoGLX, kUsable };

Probe ProbeDisplay() {
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') return Probe::kNoDisplay;
  Display* display = XOpenDisplay(name);
  if (display == nullptr) return Probe::kRefused;
  int opcode = 0, event = 0, error = 0;
  const bool glx = XQueryExtension(display, "GLX", &opcode, &event, &error);
  XCloseDisplay(display);
  return glx ? Probe::kUsable : Probe::kNoGLX;
}

// One glutInit; false when freeglut reported an error (it cannot open the display).
bool TryGlutInit() {
  static char programName[] = "zidarereri";
  static char* argv[] = {programName, nullptr};
  static int argc = 1;
  glutInitErrorFunc(OnGlutError);
  glutInitWarningFunc(OnGlutWarning);
  if (setjmp(gInitFailed) != 0) return false;
  glutInit(&argc, argv);
  KeepGLDriversLoaded();
  return true;
}

// An X server that many clients connect to at once (a virtual display shared by parallel
// tests) refuses some connections for a moment: both the probe and glutInit's own
// connection are tried a few times before GLUT is declared unusable.
constexpr int kAttempts = 6;

void WaitBeforeAttempt(int attempt) {
  std::this_thread::sleep_for(std::chrono::milliseconds(25 << attempt));
}

bool InitGlut() {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (attempt > 0) WaitBeforeAttempt(attempt);
    switch (ProbeDisplay()) {
      case Probe::kNoDisplay:
      case Probe::kNoGLX: return false;
      case Probe::kRefused: continue;
      case Probe::kUsable:
        // libglut (and libOSMesa ahead of it) is opened only now that it can be started.
        if (!LoadGLLibrary(GLLibrary::kGlut)) return false;
        if (TryGlutInit()) return true;
        continue;
    }
  }
  return false;
}

}  // namespace

bool GlutAvailable() {
  static const bool available = InitGlut();
  return available;
}

}  // namespace toolbox::agl
