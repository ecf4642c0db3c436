/*
 * Reports framework failures and throws LException. Assertion reports, throw alerts and message
 * alerts each go first into a record list capped at 1000 entries, then to a replaceable handler.
 * Each Set function hands back the previous handler, so a caller can chain to it or restore it.
 * The throw path reads gDebugThrow to choose between an alert, the debugger or neither, and it
 * always ends by throwing.
 */
#include "framework/UDebugging.h"

#include <cstdio>
#include <cstdlib>

LException::LException(ExceptionCode code, std::string where) : mCode(code) {
  mText = "framework error " + std::to_string(code);
  if (!where.empty()) mText += " thrown in " + where;
}

namespace UDebugging {

int gDebugThrow = debugAction_Nothing;
int gDebugSignal = debugAction_Nothing;

namespace {

void PrintSignal(const char* text, const char* function, const char* file, long line) {
  std::fprintf(stderr, "Signal: %s (%s, %s, line %ld)\n", text ? text : "",
               function ? function : "", file ? file : "", line);
}

SignalHandler gHandler = PrintSignal;
SignalAlertHandler gSignalAlertHandler = nullptr;
std::vector<SignalRecord> gRecords;

// What the user chose in the assertion alert.
void ApplySignalChoice(EThrowAlertChoice choice);

}  // namespace

// The report is recorded before any handler runs, with null texts stored as empty strings, and the
// oldest record is dropped past 1000. A set alert handler replaces the plain handler, which is
// then not called, and its answer goes to ApplySignalChoice.
void AlertSignalAt(const char* text, const char* function, const char* file, long line) {
  gRecords.push_back({text ? text : "", function ? function : "", file ? file : "", line});
  if (gRecords.size() > 1000) gRecords.erase(gRecords.begin());
  if (gSignalAlertHandler) {
    ApplySignalChoice(gSignalAlertHandler(text, function, file, line));
  } else if (gHandler) {
    gHandler(text, function, file, line);
  }
}

// The returned handler lets a caller restore the earlier state; null leaves only the recording.
SignalAlertHandler SetSignalAlertHandler(SignalAlertHandler handler) {
  SignalAlertHandler old = gSignalAlertHandler;
  gSignalAlertHandler = handler;
  return old;
}

SignalHandler SetSignalHandler(SignalHandler handler) {
  SignalHandler old = gHandler;
  gHandler = handler;
  return old;
}

const std::vector<SignalRecord>& RecordedSignals() { return gRecords; }
void ClearRecordedSignals() { gRecords.clear(); }

namespace {

EThrowAlertChoice PrintThrow(const char* codeText, const char* function, const char* file,
                             long line) {
  std::fprintf(stderr, "Throw: %s (%s, %s, line %ld)\n", codeText, function ? function : "",
               file ? file : "", line);
  return throwAlert_Continue;
}

void QuitProcess() { std::exit(0); }

void PrintMessage(const char* text) { std::fprintf(stderr, "Alert: %s\n", text ? text : ""); }

ThrowAlertHandler gThrowHandler = PrintThrow;
QuitHandler gQuitHandler = QuitProcess;
MessageAlertHandler gMessageHandler = PrintMessage;
std::vector<ThrowRecord> gThrowRecords;
std::vector<std::string> gMessageRecords;
constexpr std::size_t kRecordLimit = 1000;

// Only the file's own name, as the alert shows it.
const char* BaseName(const char* file) {
  // Keeps what follows the last '/', so "src/ui/Pane.cpp" gives "Pane.cpp"; a path without '/'
  // comes back whole, and null gives "".
  if (!file) return "";
  const char* base = file;
  for (const char* p = file; *p; ++p) {
    if (*p == '/') base = p + 1;
  }
  return base;
}

void ApplySignalChoice(EThrowAlertChoice choice) {
  switch (choice) {
    case throwAlert_Quit:
      if (gQuitHandler) gQuitHandler();
      break;
    case throwAlert_Debugger:
      Debugger();
      break;
    case throwAlert_NoMoreAlerts:
      gDebugSignal = debugAction_Nothing;
      break;
    case throwAlert_Continue:
      break;
  }
}

}  // namespace

void DebugThrowAt(ExceptionCode code, const char* function, const char* file, long line) {
  // The alert runs only when gDebugThrow equals debugAction_Alert exactly. Any higher value goes
  // straight to Debugger() without recording, and debugAction_Nothing does neither.
  if (gDebugThrow == debugAction_Alert) {
    const std::string codeText = std::to_string(code);
    const char* fileName = BaseName(file);
    gThrowRecords.push_back({codeText, function ? function : "", fileName, line});
    if (gThrowRecords.size() > kRecordLimit) gThrowRecords.erase(gThrowRecords.begin());
    const EThrowAlertChoice choice =
        gThrowHandler ? gThrowHandler(codeText.c_str(), function, fileName, line)
                      : throwAlert_Continue;
    // Whatever the choice, control reaches the throw below unless the quit handler ends the
    // process; "No More Alerts" resets gDebugThrow, so later throws skip this block.
    switch (choice) {
      case throwAlert_Quit:
        if (gQuitHandler) gQuitHandler();
        break;
      case throwAlert_Debugger:
        Debugger();
        break;
      case throwAlert_NoMoreAlerts:
        gDebugThrow = debugAction_Nothing;
        break;
      case throwAlert_Continue:
        break;
    }
  } else if (gDebugThrow >= debugAction_Debugger) {
    Debugger();
  }
  std::string where = std::string(function ? function : "") + " (" + BaseName(file) +
                      ", line " + std::to_string(line) + ")";
  throw LException(code, where);
}

// The default arguments in its declaration supply the caller's own function, file and line.
void DebugThrow(ExceptionCode code, const char* function, const char* file, long line) {
  DebugThrowAt(code, function, file, line);
}

ThrowAlertHandler SetThrowAlertHandler(ThrowAlertHandler handler) {
  ThrowAlertHandler old = gThrowHandler;
  gThrowHandler = handler;
  return old;
}

QuitHandler SetQuitHandler(QuitHandler handler) {
  QuitHandler old = gQuitHandler;
  gQuitHandler = handler;
  return old;
}

const std::vector<ThrowRecord>& RecordedThrowAlerts() { return gThrowRecords; }
void ClearRecordedThrowAlerts() { gThrowRecords.clear(); }

// With a null handler the message is only recorded.
void ShowMessageAlert(const char* text) {
  gMessageRecords.push_back(text ? text : "");
  if (gMessageRecords.size() > kRecordLimit) gMessageRecords.erase(gMessageRecords.begin());
  if (gMessageHandler) gMessageHandler(text);
}

MessageAlertHandler SetMessageAlertHandler(MessageAlertHandler handler) {
  MessageAlertHandler old = gMessageHandler;
  gMessageHandler = handler;
  return old;
}

const std::vector<std::string>& RecordedMessageAlerts() { return gMessageRecords; }
void ClearRecordedMessageAlerts() { gMessageRecords.clear(); }

}  // namespace UDebugging

// DebugThrowAt still throws after this returns.
void Debugger() { std::fputs("Debugger() called\n", stderr); }
