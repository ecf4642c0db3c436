// Reports of internal failures of the expression module. Neither report throws: the caller
// goes on and handles the failure itself.
#include "expression/error.h"

#include "framework/UDebugging.h"

namespace {

void Report(const char* place, const char* function, long line) {
  if (UDebugging::gDebugSignal == UDebugging::debugAction_Alert) {
    UDebugging::AlertSignalAt(place, function, "error", line);
  } else if (UDebugging::gDebugSignal == UDebugging::debugAction_Debugger) {
    Debugger();
  }
}

}  // namespace

void Alloc_Error(const char* place) { Report(place, "Alloc_Error", 31); }

void Range_Error(const char* place) { Report(place, "Range_Error", 48); }
