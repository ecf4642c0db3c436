// OSMesa or GLUT that cannot be loaded. Run by CTest once more with Z_BROKEN_GL_LIBRARY
// naming the library ("osmesa" or "glut") that an empty file of its soname, first on the
// loader's path, hides: the binary starts all the same (it is not linked with them), and
// the first context or GLUT start reports why instead of ending the process.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/toolbox/agl/AGLTestContext.h"
#include "toolbox/agl/AGL.h"
#include "toolbox/agl/GlutSupport.h"

namespace toolbox::agl::test {
namespace {

using ::testing::HasSubstr;

std::string BrokenLibrary() {
  const char* which = std::getenv("Z_BROKEN_GL_LIBRARY");
  return which ? which : "";
}

TEST(GLLibrariesMissing, WithoutOSMesaContextsFailWithTheReason) {
  if (BrokenLibrary() != "osmesa") GTEST_SKIP() << "libOSMesa is not hidden";
  // Nothing was ever current: making none current needs no library.
  EXPECT_TRUE(aglSetCurrentContext(nullptr));
  ::testing::internal::CaptureStderr();
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(MakeContext(), nullptr);
    EXPECT_EQ(aglGetError(), GLenum(AGL_BAD_LIBRARY));
  }
  // The library is tried once, and the reason written once.
  const std::string err = ::testing::internal::GetCapturedStderr();
  const std::string note = std::string("OpenGL drawing not available: cannot load ") +
                           Z_OSMESA_SONAME;
  EXPECT_THAT(err, HasSubstr(note));
  EXPECT_EQ(err.find(note), err.rfind(note));
  const std::string text = reinterpret_cast<const char*>(aglErrorString(AGL_BAD_LIBRARY));
  EXPECT_THAT(text, HasSubstr(std::string("OSMesa not available (cannot load ") +
                              Z_OSMESA_SONAME));
  // GLUT draws through OSMesa and is not started without it, also on a display.
  EXPECT_FALSE(GlutAvailable());
}

TEST(GLLibrariesMissing, WithoutGlutContextsStillDraw) {
  if (BrokenLibrary() != "glut") GTEST_SKIP() << "libglut is not hidden";
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(GlutAvailable());
  const std::string err = ::testing::internal::GetCapturedStderr();
  if (std::getenv("DISPLAY")) {
    EXPECT_THAT(err, HasSubstr(std::string("OpenGL drawing not available: cannot load ") +
                               Z_GLUT_SONAME));
  }
  PaneContext pane(8, 8);
  ASSERT_TRUE(pane.Ready());
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glFinish();
  EXPECT_EQ(pane.buffer.RGB(3, 3), 0xFF0000u);
}

}  // namespace
}  // namespace toolbox::agl::test
