// Debugging actions of the framework: what happens when code signals a failed assertion
// or an internal failure. The reporting itself goes through a replaceable handler so that
// the alert of the windowing layer can take over once it exists; until then, and in tests,
// reports are written to standard error and recorded.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "toolbox/base/MacTypes.h"

// The framework's error code: what DebugThrow carries and the run loop reports.
using ExceptionCode = SInt32;

inline constexpr ExceptionCode err_NilPointer = FourCC("nilP");
inline constexpr ExceptionCode err_AssertFailed = FourCC("asrt");

// The exception the framework throws: an error code and where it was thrown.
class LException : public std::exception {
 public:
  explicit LException(ExceptionCode code, std::string where = {});
  ExceptionCode GetErrorCode() const { return mCode; }
  const char* what() const noexcept override { return mText.c_str(); }

 private:
  ExceptionCode mCode;
  std::string mText;
};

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

// ---- Throwing -----------------------------------------------------------------------------
// Throws LException with the code. With gDebugThrow set to debugAction_Alert the throw alert
// comes first (the code as a decimal number, the function, the file and the line); its
// answer may quit, enter the debugger or turn further throw alerts off.
[[noreturn]] void DebugThrowAt(ExceptionCode code, const char* function, const char* file,
                               long line);
[[noreturn]] void DebugThrow(ExceptionCode code, const char* function = __builtin_FUNCTION(),
                             const char* file = __builtin_FILE(), long line = __builtin_LINE());

// What the throw alert's user chose.
enum EThrowAlertChoice {
  throwAlert_Continue = 0,
  throwAlert_Quit = 4,        // fourth item: quit the application
  throwAlert_Debugger = 5,    // fifth item: enter the debugger
  throwAlert_NoMoreAlerts = 6 // sixth item: no further throw alerts
};
// The handler that shows the throw alert; the default writes one line to standard error and
// continues. `codeText` is the code as a decimal number.
using ThrowAlertHandler = EThrowAlertChoice (*)(const char* codeText, const char* function,
                                                const char* file, long line);
ThrowAlertHandler SetThrowAlertHandler(ThrowAlertHandler handler);  // returns the previous one
// The assertion alert that answers a choice, as the throw alert does: when one is set,
// AlertSignalAt calls it instead of the signal handler, then quits, enters the debugger or
// turns gDebugSignal off as chosen. Null (the default) leaves the signal handler alone.
using SignalAlertHandler = EThrowAlertChoice (*)(const char* text, const char* function,
                                                 const char* file, long line);
SignalAlertHandler SetSignalAlertHandler(SignalAlertHandler handler);  // returns the previous
// What the quit choice calls; the default ends the process.
using QuitHandler = void (*)();
QuitHandler SetQuitHandler(QuitHandler handler);

struct ThrowRecord {
  std::string codeText;
  std::string function;
  std::string file;
  long line;
};
const std::vector<ThrowRecord>& RecordedThrowAlerts();
void ClearRecordedThrowAlerts();

// ---- Message alerts -----------------------------------------------------------------------
// A stop alert with a text of its own (the run loop's "Exception caught ..." alerts). Lines
// are separated by a carriage return. Recorded, then passed to the handler.
void ShowMessageAlert(const char* text);
using MessageAlertHandler = void (*)(const char* text);
MessageAlertHandler SetMessageAlertHandler(MessageAlertHandler handler);
const std::vector<std::string>& RecordedMessageAlerts();
void ClearRecordedMessageAlerts();

}  // namespace UDebugging

// Enters the debugger: here a report on standard error and nothing else, so the program
// goes on as it would after the user continued.
void Debugger();

// Throwing where the code is: each carries the function, file and line of its use.
#define Throw_(err) ::UDebugging::DebugThrowAt((err), __func__, __FILE__, __LINE__)
#define ThrowIf_(cond)                                   \
  do {                                                   \
    if (cond) Throw_(::err_AssertFailed);    \
  } while (false)
#define ThrowIfOSErr_(err)                                \
  do {                                                    \
    const ::ExceptionCode throwErr_ = (err);              \
    if (throwErr_ != 0) Throw_(throwErr_);                \
  } while (false)
#define ThrowIfOSStatus_(err) ThrowIfOSErr_(err)
#define ThrowIfNil_(ptr)                                          \
  do {                                                            \
    if ((ptr) == nullptr) Throw_(::err_NilPointer);               \
  } while (false)
#define ThrowIfNULL_(ptr) ThrowIfNil_(ptr)
