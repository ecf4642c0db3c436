// OSMesa and GLUT, opened the first time they are wanted rather than at the program's
// start: together with what they bring (LLVM for OSMesa, libGL and GLX for GLUT) they are
// most of the shared libraries the program would load, and a start that shows no 3D pane
// needs none of them.
//
// The gl*, glut* and OSMesa* functions the code calls are defined in GLTrampolines.cpp:
// each one finds its library's function the first time it is called and jumps to it from
// then on. gl* functions are OSMesa's; glut* functions are GLUT's. libOSMesa is always
// opened first and into the global scope, so that libglut's own gl* calls reach OSMesa too
// and not libGL, which libglut brings in for GLX (see this folder's CMakeLists.txt).
#pragma once

#include <string>

namespace toolbox::agl {

enum class GLLibrary { kOSMesa, kGlut };

// Opens the library (libOSMesa first for GLUT) once and checks that it has every function
// the program calls. True when it is usable; otherwise false, now and at every later call,
// with the reason in GLLibraryError (also written once to standard error).
bool LoadGLLibrary(GLLibrary library);
// Why LoadGLLibrary failed: the library's soname and the loader's message.
const std::string& GLLibraryError(GLLibrary library);

// The library's function `name`, opening the library if need be. A function the program
// calls before its library could be opened (AGL and GlutAvailable open them first and
// report failures) ends the process with a message naming it: there is nothing to call.
void* ResolveGLFunction(GLLibrary library, const char* name);

}  // namespace toolbox::agl
