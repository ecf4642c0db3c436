#include "toolbox/agl/GlutSupport.h"

#include <GL/freeglut.h>
#include <X11/Xlib.h>

#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace toolbox::agl {
namespace {

std::jmp_buf gInitFailed;

// freeglut carries on after its error handler returns, with nothing initialised: leave
// glutInit instead. Only C frames of freeglut lie between here and the setjmp.
void OnGlutError(const char* format, va_list args) {
  std::fputs("GLUT: ", stderr);
  std::vfprintf(stderr, format, args);
  std::fputc('\n', stderr);
  std::longjmp(gInitFailed, 1);
}

void OnGlutWarning(const char*, va_list) {}

bool DisplayOffersGLX() {
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') return false;
  Display* display = XOpenDisplay(name);
  if (display == nullptr) return false;
  int opcode = 0, event = 0, error = 0;
  const bool glx = XQueryExtension(display, "GLX", &opcode, &event, &error);
  XCloseDisplay(display);
  return glx;
}

bool InitGlut() {
  if (!DisplayOffersGLX()) return false;
  static char programName[] = "zidarereri";
  static char* argv[] = {programName, nullptr};
  static int argc = 1;
  glutInitErrorFunc(OnGlutError);
  glutInitWarningFunc(OnGlutWarning);
  if (setjmp(gInitFailed) != 0) return false;
  glutInit(&argc, argv);
  return true;
}

}  // namespace

bool GlutAvailable() {
  static const bool available = InitGlut();
  return available;
}

}  // namespace toolbox::agl
