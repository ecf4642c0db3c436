// Script texts compiled and run in the script component's sandbox. Nothing outside may
// change: the fuzzer works in an empty folder of its own that must stay empty, the process
// keeps the files it has open, the desktop's opener only records, and after every run a
// probe script checks that the sandbox still hides what it hides. A run is bounded by the
// active procedure, which stops it after a number of calls (a few hundred thousand
// instructions). The fuzzer's own paths (corpus, artifacts) must be absolute: it works in
// its folder.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "toolbox/base/MacErrors.h"
#include "toolbox/osa/Finder.h"
#include "toolbox/osa/OSA.h"

namespace {

ComponentInstance gComponent = nullptr;
OSAID gProbe = kOSANullScript;
std::string gFolder;
int gOpenFiles = 0;
int gActiveCalls = 0;

constexpr int kActiveCallsPerRun = 20;

// What a script may never see, whatever ran before.
constexpr const char* kProbe =
    "return getmetatable('') == false and getmetatable(_ENV) == nil and io == nil and "
    "os.execute == nil and os.remove == nil and string.dump == nil and ('').dump == nil and "
    "debug == nil and require == nil and package == nil and dofile == nil and "
    "loadfile == nil and collectgarbage == nil and load('return io')() == nil and "
    "type(application) == 'function' and ('a'):upper() == 'A' and left == nil";

OSErr Budget(SRefCon) { return ++gActiveCalls >= kActiveCallsPerRun ? userCanceledErr : noErr; }

int CountEntries(const char* path) {
  DIR* dir = opendir(path);
  if (!dir) return -1;
  int count = 0;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") ++count;
  }
  closedir(dir);
  return count;
}

// The files the process has open, less its pipes: libFuzzer starts its symbolizer the first
// time it names a newly covered function, and keeps two pipes to it open from then on. A
// script has nothing that makes a pipe (no io, no os.execute, no popen).
int CountOpenFiles() {
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return -1;
  int count = 0;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    char target[64] = {};
    const std::string link = "/proc/self/fd/" + name;
    const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
    if (n > 0 && std::string(target, std::size_t(n)).rfind("pipe:", 0) == 0) continue;
    ++count;
  }
  closedir(dir);
  return count;
}

void Fail(const char* what) {
  std::fprintf(stderr, "sandbox fuzzer: %s\n", what);
  std::abort();
}

bool Run(OSAID script) {
  gActiveCalls = 0;
  OSAID value = kOSANullScript;
  const OSAError err = OSAExecute(gComponent, script, kOSANullScript, kOSAModeNull, &value);
  bool result = false;
  if (err == noErr && value != kOSANullScript) {
    AEDesc desc;
    if (OSACoerceToDesc(gComponent, value, typeBoolean, kOSAModeNull, &desc) == noErr) {
      Boolean b = 0;
      AEGetDescData(&desc, &b, sizeof b);
      result = b != 0;
      AEDisposeDesc(&desc);
    }
  }
  OSADispose(gComponent, value);
  return result;
}

OSAID Compile(const std::uint8_t* data, std::size_t size) {
  AEDesc text;
  if (AECreateDesc(typeUTF8Text, data, static_cast<Size>(size), &text) != noErr) return kOSANullScript;
  OSAID id = kOSANullScript;
  if (OSACompile(gComponent, &text, kOSAModeNull, &id) != noErr) id = kOSANullScript;
  AEDisposeDesc(&text);
  return id;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/zsandboxfuzzXXXXXX";
  if (!mkdtemp(folder)) Fail("no folder to work in");
  gFolder = folder;
  if (chdir(folder) != 0) Fail("cannot enter the folder");
  std::atexit([] { rmdir(gFolder.c_str()); });
  // What scripts print goes nowhere.
  const int null = open("/dev/null", O_WRONLY);
  if (null >= 0) {
    dup2(null, STDOUT_FILENO);
    close(null);
  }
  toolbox::osa::InstallFinder();
  toolbox::osa::SetOpenerLauncher([](const std::vector<std::string>&) { return OSErr{noErr}; });
  gComponent = OpenDefaultComponent(kOSAComponentType, kAppleScriptSubtype);
  if (!gComponent || ASInit(gComponent, kOSAModeNull, 0, 0, 0, 0, 0, 0) != noErr)
    Fail("no script component");
  OSASetActiveProc(gComponent, Budget, nullptr);
  gProbe = Compile(reinterpret_cast<const std::uint8_t*>(kProbe), std::string(kProbe).size());
  if (gProbe == kOSANullScript || !Run(gProbe)) Fail("the probe does not hold at the start");
  gOpenFiles = CountOpenFiles();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const OSAID script = Compile(data, size);
  if (script != kOSANullScript) {
    Run(script);
    OSADispose(gComponent, script);
  }
  if (CountEntries(gFolder.c_str()) != 0) Fail("a script wrote into the working folder");
  if (CountOpenFiles() != gOpenFiles) Fail("a script left a file open");
  if (!Run(gProbe)) Fail("the sandbox no longer holds after a script");
  return 0;
}
