// Process Manager: the program's own process and the file it runs from (the executable, or
// a file set for tests and headless runs through Z_APPLICATION_FILE or the setter below).
#pragma once

#include <string>

#include "toolbox/base/ProcessSerialNumber.h"
#include "toolbox/files/Files.h"

struct ProcessInfoRec {
  UInt32 processInfoLength = sizeof(ProcessInfoRec);
  StringPtr processName = nullptr;  // filled when not null (Str31)
  ProcessSerialNumber processNumber;
  UInt32 processType = 0;
  OSType processSignature = 0;
  UInt32 processMode = 0;
  Ptr processLocation = nullptr;
  UInt32 processSize = 0;
  UInt32 processFreeMem = 0;
  ProcessSerialNumber processLauncher;
  UInt32 processLaunchDate = 0;
  UInt32 processActiveTime = 0;
  FSSpec* processAppSpec = nullptr;  // filled when not null
};

// Only the program's own process is known; procNotFound for others.
OSErr GetProcessInformation(const ProcessSerialNumber* psn, ProcessInfoRec* info);

namespace toolbox::files {
// The program's file in this run; an empty path returns to the executable.
void SetApplicationFileForTesting(const std::string& path);
std::string ApplicationFilePath();
}  // namespace toolbox::files
