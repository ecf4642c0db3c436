// The project's source folder, for tests that read its files (layout and resource sources).
// The folder is fixed when the build is configured, so a test binary started by hand finds
// its fixtures; Z_SOURCE_DIR in the environment, when set, names another checkout instead.
#pragma once

#include <cstdlib>
#include <string>

namespace testsupport {

inline std::string SourceRoot() {
  if (const char* root = std::getenv("Z_SOURCE_DIR"); root && *root) return root;
#ifdef Z_CONFIGURED_SOURCE_DIR
  return Z_CONFIGURED_SOURCE_DIR;
#else
  return ".";
#endif
}

}  // namespace testsupport
