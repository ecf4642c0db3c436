// The error a stream, the class registry, the layout reader or a resource reader throws: a framework exception
// (LException, so the run loop catches it like every other) that also says what was wrong.
#pragma once

#include <string>

#include "framework/FrameworkTypes.h"
#include "framework/UDebugging.h"
#include "toolbox/base/MacErrors.h"
#include "toolbox/base/MacTypes.h"

namespace framework {

class StreamError : public LException {
 public:
  StreamError(ExceptionCode code, const std::string& message) : LException(code, message), mMessage(message) {}
  const char* what() const noexcept override { return mMessage.c_str(); }

 private:
  std::string mMessage;
};

// The one place where the stream, registry and layout code raise an error. It goes through
// UDebugging's throw (so the throw alert shows when the debugging actions ask for it), then
// throws StreamError with the detail.
[[noreturn]] void ThrowStreamError(ExceptionCode code, const char* function, const char* file,
                                   long line, const std::string& detail = {});

// The same for a resource the code could not use: the detail names it ("resource 'MENU'
// 129: …") and says why: missing from every open file, or present but not readable as that
// type (its size in bytes).
[[noreturn]] void ThrowResourceError(ExceptionCode code, ResType type, ResIDT id,
                                     const char* function, const char* file, long line);

}  // namespace framework
