// OSMesa (Mesa 22) loses about 200 bytes of its own at every context it destroys, and about
// 500 bytes once, at its first context made current; freeglut loses its copy of the program
// name when glutInit fails and is tried again; fontconfig holds blocks of the configuration
// its first match loads where the checker does not see them until FcFini at exit (a check in
// the middle of a run, as a fuzz target makes, reports them); libdbus keeps a buffer of the
// session bus connection SDL opens when its video start fails. None of it is ours to free:
// the leak checker of sanitizer builds is told to leave those libraries' allocations alone,
// for every program that links this library.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define Z_AGL_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define Z_AGL_LEAK_CHECKED 1
#endif

#include "toolbox/agl/LeakSuppressions.h"

#ifdef Z_AGL_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libOSMesa.so\nleak:libglut.so\nleak:libfontconfig.so\nleak:libdbus-1.so\n";
}
#endif

namespace toolbox::agl {
void KeepLeakSuppressions() {}
}  // namespace toolbox::agl
