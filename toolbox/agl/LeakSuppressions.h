// Referenced from AGL.cpp so that the leak checker's suppressions of OSMesa's own
// allocations come along whenever the AGL calls are linked (they exist in sanitizer builds
// only; the function itself does nothing).
#pragma once

namespace toolbox::agl {
void KeepLeakSuppressions();
// In sanitizer builds, keeps the GL drivers loaded so far in memory to the end of the
// process, so that the leak checker can name their allocations; nothing otherwise.
void KeepGLDriversLoaded();
}  // namespace toolbox::agl
