// Referenced from AGL.cpp so that the leak checker's suppressions of OSMesa's own
// allocations come along whenever the AGL calls are linked (sanitizer builds only).
#pragma once

namespace toolbox::agl {
void KeepLeakSuppressions();
}  // namespace toolbox::agl
