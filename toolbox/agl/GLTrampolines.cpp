// The OSMesa, OpenGL and GLUT functions the code calls, defined here rather than taken from
// libraries linked at build time (see GLLibraries.h). Each takes its prototype from the
// system's header: the parameter types are read off the header's declaration, so that a
// definition that does not match it fails to compile. The first call finds the library's
// function; every call jumps to it.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/osmesa.h>

#include <atomic>
#include <cstddef>
#include <tuple>

#include "toolbox/agl/GLLibraries.h"

namespace toolbox::agl {
namespace {

template <typename F>
struct Signature;
template <typename R, typename... A>
struct Signature<R(A...)> {
  using Result = R;
  static constexpr std::size_t kArity = sizeof...(A);
  template <std::size_t I>
  using Arg = std::tuple_element_t<I, std::tuple<A...>>;
};

template <typename F>
F* Target(GLLibrary library, const char* name) {
  return reinterpret_cast<F*>(ResolveGLFunction(library, name));
}

}  // namespace
}  // namespace toolbox::agl

#define Z_ARG(name, i) toolbox::agl::Signature<decltype(::name)>::Arg<i> a##i
#define Z_PARAMS_0(name)
#define Z_PARAMS_1(name) Z_ARG(name, 0)
#define Z_PARAMS_2(name) Z_PARAMS_1(name), Z_ARG(name, 1)
#define Z_PARAMS_3(name) Z_PARAMS_2(name), Z_ARG(name, 2)
#define Z_PARAMS_4(name) Z_PARAMS_3(name), Z_ARG(name, 3)
#define Z_PARAMS_5(name) Z_PARAMS_4(name), Z_ARG(name, 4)
#define Z_PARAMS_6(name) Z_PARAMS_5(name), Z_ARG(name, 5)
#define Z_PARAMS_7(name) Z_PARAMS_6(name), Z_ARG(name, 6)
#define Z_PARAMS_8(name) Z_PARAMS_7(name), Z_ARG(name, 7)
#define Z_PARAMS_9(name) Z_PARAMS_8(name), Z_ARG(name, 8)
#define Z_ARGS_0
#define Z_ARGS_1 a0
#define Z_ARGS_2 Z_ARGS_1, a1
#define Z_ARGS_3 Z_ARGS_2, a2
#define Z_ARGS_4 Z_ARGS_3, a3
#define Z_ARGS_5 Z_ARGS_4, a4
#define Z_ARGS_6 Z_ARGS_5, a5
#define Z_ARGS_7 Z_ARGS_6, a6
#define Z_ARGS_8 Z_ARGS_7, a7
#define Z_ARGS_9 Z_ARGS_8, a8

// The function found is kept in a slot of its own; the call through it is a jump. The first
// call goes to First, out of line, so that the path every later call takes keeps no frame.
#define Z_GL_FUNCTION(library, name, arity)                                                  \
  namespace {                                                                                 \
  struct Slot_##name {                                                                        \
    using Function = decltype(::name);                                                        \
    static_assert(toolbox::agl::Signature<Function>::kArity == arity,                        \
                  #name " takes another number of arguments");                               \
    static inline std::atomic<Function*> target{nullptr};                                     \
    [[gnu::noinline, gnu::cold]] static toolbox::agl::Signature<Function>::Result First(      \
        Z_PARAMS_##arity(name)) {                                                             \
      Function* found =                                                                       \
          toolbox::agl::Target<Function>(toolbox::agl::GLLibrary::library, #name);            \
      target.store(found, std::memory_order_relaxed);                                         \
      return found(Z_ARGS_##arity);                                                           \
    }                                                                                         \
  };                                                                                          \
  }                                                                                           \
  extern "C" toolbox::agl::Signature<decltype(::name)>::Result name(Z_PARAMS_##arity(name)) { \
    if (auto* found = Slot_##name::target.load(std::memory_order_relaxed)) [[likely]]         \
      return found(Z_ARGS_##arity);                                                           \
    return Slot_##name::First(Z_ARGS_##arity);                                                \
  }
#include "toolbox/agl/GLFunctions.def"
#undef Z_GL_FUNCTION
