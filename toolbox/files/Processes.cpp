// The program's own process.
#include "toolbox/files/Processes.h"

#include <unistd.h>

#include <cstdlib>

#include "toolbox/base/MacRoman.h"
#include "toolbox/files/FileCatalog.h"

namespace toolbox::files {
namespace {
// The path set for tests; empty while none is set, and then ApplicationFilePath looks elsewhere.
std::string& TestFile() {
  static std::string file;
  return file;
}
constexpr UInt32 kOwnProcess = kOwnProcessSerialNumber.lowLongOfPSN;
}  // namespace

void SetApplicationFileForTesting(const std::string& path) { TestFile() = path; }

// Tries the path set for tests first, then Z_APPLICATION_FILE when it is absolute, then the target
// of /proc/self/exe. Only the first two are normalized, and a failed readlink gives an empty path.
std::string ApplicationFilePath() {
  if (!TestFile().empty()) return NormalizePath(TestFile());
  if (const char* v = std::getenv("Z_APPLICATION_FILE"); v && v[0] == '/') return NormalizePath(v);
  char buffer[4096];
  // One byte is kept free and only the n bytes returned are used, since readlink adds no
  // terminator.
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, size_t(n)) : std::string();
}

}  // namespace toolbox::files

using namespace toolbox::files;


OSErr GetProcessInformation(const ProcessSerialNumber* psn, ProcessInfoRec* info) {
  if (!psn || !info) return paramErr;
  // The process is ours only with a zero high word and a low word of kCurrentProcess or our own
  // number.
  bool own = psn->highLongOfPSN == 0 &&
             (psn->lowLongOfPSN == kCurrentProcess || psn->lowLongOfPSN == kOwnProcess);
  if (!own) return procNotFound;
  std::string path = ApplicationFilePath();
  info->processNumber = {0, kOwnProcess};
  info->processType = FourCC("APPL");
  info->processSignature = FourCC("????");
  if (info->processName) {
    // The leaf name is converted to Mac Roman and cut to 31 bytes to fit a Str31.
    std::string name = toolbox::text::UTF8ToMacRoman(LeafName(path)).substr(0, 31);
    toolbox::text::StringToPascal(name, info->processName);
  }
  if (info->processAppSpec) {
    FSSpec spec;
    // On failure the error returns with the name and number already filled in.
    OSErr err = SpecOfPath(path, spec);
    if (err) return err;
    *info->processAppSpec = spec;
  }
  return noErr;
}
