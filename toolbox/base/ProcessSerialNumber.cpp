/*
 * Fills in the program's own serial number; a null pointer gets paramErr.
 */
#include "toolbox/base/ProcessSerialNumber.h"

OSErr GetCurrentProcess(ProcessSerialNumber* psn) {
  if (!psn) return paramErr;
  *psn = kOwnProcessSerialNumber;
  return noErr;
}
