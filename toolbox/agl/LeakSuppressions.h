// Referenced from AGL.cpp so that the leak checker's suppressions of OSMesa's own
// allocations come along whenever the AGL calls are linked (they exist in sanitizer builds
// only; the function itself does nothing).
#pragma once

namespace toolbox::agl {
void KeepLeakSuppressions();
}  // namespace toolbox::agl
