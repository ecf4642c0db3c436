// The program with OSMesa and GLUT that cannot be loaded (empty files by their sonames first
// on the loader's path): it starts and runs a script that shows no 3D pane as usual, since
// it opens those libraries only for the first 3D pane; a 3D pane then says why it cannot
// draw and the program goes on.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/application/HeadlessProgram.h"

namespace {

using headless_test::HeadlessProgram;
using headless_test::Shot;

// An environment whose loader finds broken libOSMesa and libglut ahead of the system's.
std::string BrokenLibraries(const HeadlessProgram& program) {
  const std::filesystem::path dir = program.Dir() / "broken-gl";
  std::filesystem::create_directories(dir);
  for (const char* soname : {Z_OSMESA_SONAME, Z_GLUT_SONAME}) std::ofstream(dir / soname);
  return "LD_LIBRARY_PATH='" + dir.string() + "'";
}

TEST(GLLibrariesProgram, StartsAndQuitsWithoutThem) {
  HeadlessProgram program;
  ASSERT_TRUE(program.Run("wait 10\nscreenshot start.png\nquit\n", BrokenLibraries(program)))
      << program.ErrorOutput();
  EXPECT_EQ(program.ErrorOutput().find(Z_OSMESA_SONAME), std::string::npos)
      << program.ErrorOutput();
  EXPECT_EQ(program.Load("start.png").width, 1280);
}

// Strongly red pixels of the rectangle: the stop alert's icon.
int RedPixels(const Shot& shot, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) {
      const std::uint32_t c = shot.At(x, y);
      n += int(c >> 16) > 0xA0 && int((c >> 8) & 0xFF) < 0x50 && int(c & 0xFF) < 0x50;
    }
  return n;
}

// The graph window's first 3D pane stops with an alert that names the library and the
// reason (its stop icon at (426, 250)), then the framework's throw and exception alerts, as
// for any pane whose context cannot be made; the program carries on with its script.
TEST(GLLibrariesProgram, A3DPaneSaysWhyItCannotDraw) {
  HeadlessProgram program;
  ASSERT_TRUE(program.Run("wait 10\ncommand 3234\nwait 10\nscreenshot alert.png\n"
                          "click 486 381\nwait 10\nclick 486 370\nwait 10\nclick 794 356\n"
                          "wait 10\nscreenshot after.png\nquit\n",
                          BrokenLibraries(program)))
      << program.ErrorOutput();
  const std::string err = program.ErrorOutput();
  EXPECT_NE(err.find(std::string("OpenGL drawing not available: cannot load ") + Z_OSMESA_SONAME),
            std::string::npos)
      << err;
  EXPECT_GT(RedPixels(program.Load("alert.png"), 420, 245, 460, 290), 200);
  EXPECT_EQ(RedPixels(program.Load("after.png"), 400, 220, 880, 400), 0);
}

}  // namespace
