// Debugging actions of the framework: what happens when code signals a failed assertion
// or an internal failure. The reporting itself goes through a replaceable handler so that
// the alert of the windowing layer can take over once it exists; until then, and in tests,
// reports are written to standard error and recorded.
#pragma once

#include <string>
#include <vector>

namespace UDebugging {

// Values of gDebugThrow and gDebugSignal.
enum EDebugAction {
  debugAction_Nothing = 0,
  debugAction_Alert = 1,
  debugAction_Debugger = 2,
  debugAction_LowLevelDebugger = 3,
  debugAction_SourceDebugger = 4
};

extern int gDebugThrow;
extern int gDebugSignal;

// Shows the assertion text, the function name, the source file name and the line, and lets
// the caller go on.
void AlertSignalAt(const char* text, const char* function, const char* file, long line);

// The handler that AlertSignalAt calls. The default writes one line to standard error.
using SignalHandler = void (*)(const char* text, const char* function, const char* file,
                               long line);
SignalHandler SetSignalHandler(SignalHandler handler);  // returns the previous handler

// One recorded report, for tests: every AlertSignalAt is recorded whatever the handler.
struct SignalRecord {
  std::string text;
  std::string function;
  std::string file;
  long line;
};
const std::vector<SignalRecord>& RecordedSignals();
void ClearRecordedSignals();

}  // namespace UDebugging

// Enters the debugger: here a report on standard error and nothing else, so the program
// goes on as it would after the user continued.
void Debugger();
