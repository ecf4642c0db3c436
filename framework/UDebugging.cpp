#include "framework/UDebugging.h"

#include <cstdio>

namespace UDebugging {

int gDebugThrow = debugAction_Nothing;
int gDebugSignal = debugAction_Nothing;

namespace {

void PrintSignal(const char* text, const char* function, const char* file, long line) {
  std::fprintf(stderr, "Signal: %s (%s, %s, line %ld)\n", text ? text : "",
               function ? function : "", file ? file : "", line);
}

SignalHandler gHandler = PrintSignal;
std::vector<SignalRecord> gRecords;

}  // namespace

void AlertSignalAt(const char* text, const char* function, const char* file, long line) {
  gRecords.push_back({text ? text : "", function ? function : "", file ? file : "", line});
  if (gRecords.size() > 1000) gRecords.erase(gRecords.begin());
  if (gHandler) gHandler(text, function, file, line);
}

SignalHandler SetSignalHandler(SignalHandler handler) {
  SignalHandler old = gHandler;
  gHandler = handler;
  return old;
}

const std::vector<SignalRecord>& RecordedSignals() { return gRecords; }
void ClearRecordedSignals() { gRecords.clear(); }

}  // namespace UDebugging

void Debugger() { std::fputs("Debugger() called\n", stderr); }
