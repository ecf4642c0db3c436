#include "framework/StreamError.h"

#include <cstdio>

namespace framework {

void ThrowStreamError(ExceptionCode code, const char* function, const char* file, long line,
                      const std::string& detail) {
  char text[160];
  std::snprintf(text, sizeof text, "error %ld in %s (%s, line %ld)", long(code),
                function ? function : "", file ? file : "", line);
  std::string message = text;
  if (!detail.empty()) message += ": " + detail;
  try {
    UDebugging::DebugThrowAt(code, function, file, line);
  } catch (const LException&) {
    // The alert (when asked for) has been shown; throw the error with its detail instead.
  }
  throw StreamError(code, message);
}

}  // namespace framework
