// Paths that do not name a readable resource file fail with an error and a message, never
// with an escaping exception.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "toolbox/resources/Resources.h"

namespace {

struct PathCase {
  const char* name;
  std::string path;
  OSErr error;
};

TEST(ResourceFilePath, UnreadablePathsFailCleanly) {
  const std::string folder = std::filesystem::temp_directory_path().string();
  const PathCase cases[] = {
      {"missing file", "/nonexistent/Program.rsrc", fnfErr},
      {"a folder", folder, ioErr},
      {"empty path", "", fnfErr},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    toolbox::resources::ResetResourceManager();
    SInt16 ref = 0;
    EXPECT_NO_THROW(ref = OpenResFileAtPath(c.path));
    EXPECT_EQ(ref, -1);
    EXPECT_EQ(ResError(), c.error);
    EXPECT_NE(ResErrorMessage().find(c.path), std::string::npos) << ResErrorMessage();
  }
  toolbox::resources::ResetResourceManager();
}

}  // namespace
