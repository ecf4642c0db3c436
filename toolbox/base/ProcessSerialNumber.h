// The serial number of a process, shared by the Process Manager (toolbox/files) and the
// Apple Event Manager (events addressed to a process). Only the program's own process exists.
#pragma once

#include "toolbox/base/MacErrors.h"
#include "toolbox/base/MacTypes.h"

struct ProcessSerialNumber {
  UInt32 highLongOfPSN = 0;
  UInt32 lowLongOfPSN = 0;
};
inline constexpr UInt32 kNoProcess = 0;
inline constexpr UInt32 kSystemProcess = 1;
inline constexpr UInt32 kCurrentProcess = 2;

// The number GetCurrentProcess gives the program.
inline constexpr ProcessSerialNumber kOwnProcessSerialNumber{0, 0x00010001};

// The program's own serial number.
OSErr GetCurrentProcess(ProcessSerialNumber* psn);
