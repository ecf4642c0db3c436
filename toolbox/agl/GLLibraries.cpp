#include "toolbox/agl/GLLibraries.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace toolbox::agl {
namespace {

struct Loaded {
  const char* soname;
  bool tried = false;
  void* handle = nullptr;
  std::string error;
};

Loaded& Entry(GLLibrary library) {
  static Loaded osmesa{Z_OSMESA_SONAME, false, nullptr, {}};
  static Loaded glut{Z_GLUT_SONAME, false, nullptr, {}};
  return library == GLLibrary::kOSMesa ? osmesa : glut;
}

// The first function of the table the library lacks, or null.
const char* FirstMissing(GLLibrary library, void* handle) {
  struct Function {
    GLLibrary library;
    const char* name;
  };
  static constexpr Function kFunctions[] = {
#define Z_GL_FUNCTION(library, name, arity) {GLLibrary::library, #name},
#include "toolbox/agl/GLFunctions.def"
#undef Z_GL_FUNCTION
  };
  for (const Function& f : kFunctions)
    if (f.library == library && dlsym(handle, f.name) == nullptr) return f.name;
  return nullptr;
}

bool Open(GLLibrary library, Loaded& entry) {
  if (library == GLLibrary::kGlut && !LoadGLLibrary(GLLibrary::kOSMesa)) {
    entry.error = GLLibraryError(GLLibrary::kOSMesa);
    return false;
  }
  // OSMesa joins the global scope so that libglut, opened after it, binds its gl* calls to
  // it. Neither is ever closed: the leak checker of sanitizer builds names their blocks by
  // their file at the end of the process. Calls between the libraries bind at their first
  // call, as they did when the loader mapped them at the start: binding all of LLVM's at
  // once would cost the first 3D pane more.
  const int mode = RTLD_LAZY | RTLD_NODELETE |
                   (library == GLLibrary::kOSMesa ? RTLD_GLOBAL : RTLD_LOCAL);
  void* handle = dlopen(entry.soname, mode);
  if (handle == nullptr) {
    const char* why = dlerror();
    entry.error = std::string("cannot load ") + entry.soname + ": " + (why ? why : "unknown");
  } else if (const char* missing = FirstMissing(library, handle)) {
    entry.error = std::string(entry.soname) + " has no function " + missing;
  } else {
    entry.handle = handle;
    return true;
  }
  // Once, for whoever started the program from a terminal: its 3D panes stay empty.
  std::fprintf(stderr, "OpenGL drawing not available: %s\n", entry.error.c_str());
  return false;
}

}  // namespace

bool LoadGLLibrary(GLLibrary library) {
  Loaded& entry = Entry(library);
  if (!entry.tried) {
    entry.tried = true;
    Open(library, entry);
  }
  return entry.handle != nullptr;
}

const std::string& GLLibraryError(GLLibrary library) { return Entry(library).error; }

void* ResolveGLFunction(GLLibrary library, const char* name) {
  if (!LoadGLLibrary(library)) {
    std::fprintf(stderr, "%s called without its library: %s\n", name,
                 GLLibraryError(library).c_str());
    std::abort();
  }
  // LoadGLLibrary checked that the library has every function of the table.
  return dlsym(Entry(library).handle, name);
}

}  // namespace toolbox::agl
