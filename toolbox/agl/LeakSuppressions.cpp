// OSMesa (Mesa 22) loses about 200 bytes of its own at every context it destroys, and about
// 500 bytes once, at its first context made current; freeglut loses its copy of the program
// name when glutInit fails and is tried again; fontconfig holds blocks of the configuration
// its first match loads where the checker does not see them until FcFini at exit (a check in
// the middle of a run, as a fuzz target makes, reports them); libdbus keeps a buffer of the
// session bus connection SDL opens when its video start fails; the X display's GL driver,
// which GLUT loads, keeps blocks of its own. None of it is ours to free:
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
#include <dlfcn.h>
#include <link.h>

#include <cstring>

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libOSMesa.so\nleak:libglut.so\nleak:libfontconfig.so\nleak:libdbus-1.so\n"
         "leak:_dri.so\n";
}
#endif

namespace toolbox::agl {
void KeepLeakSuppressions() {}

void KeepGLDriversLoaded() {
#ifdef Z_AGL_LEAK_CHECKED
  // The X display's GL driver keeps blocks to the end too, but it is unloaded before the
  // leak check, which then cannot tell whose they were: it stays loaded instead.
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}
}  // namespace toolbox::agl
