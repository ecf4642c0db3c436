// GLUT for the one thing the program draws with it (the solid torus of the demonstration
// scene). freeglut's glutInit needs an X display with GLX and ends the process when it has
// none, so it is called only after the display has been found usable.
//
// libglut is opened by the first call that finds a usable display, after libOSMesa (see
// GLLibraries.h). GLUT's drawing calls go to the current AGL context: libglut's gl* symbols
// resolve to libOSMesa, which is opened first.
#pragma once

namespace toolbox::agl {

// Calls glutInit once, the first time, when DISPLAY names a display that opens and offers
// GLX. Returns whether GLUT is usable; later calls return the first answer. When libglut
// cannot be loaded, GLUT is not usable and the reason is in GLLibraryError.
bool GlutAvailable();

}  // namespace toolbox::agl
