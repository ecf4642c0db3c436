// The error a stream, the class registry or the layout reader throws: an error code with the
// place that raised it. The run loop catches it like every other framework error.
#pragma once

#include <exception>
#include <string>

#include "toolbox/base/MacErrors.h"
#include "toolbox/base/MacTypes.h"

using ExceptionCode = SInt32;

namespace framework {

class StreamError : public std::exception {
 public:
  StreamError(ExceptionCode code, std::string message) : mCode(code), mMessage(std::move(message)) {}
  ExceptionCode GetErrorCode() const { return mCode; }
  const char* what() const noexcept override { return mMessage.c_str(); }

 private:
  ExceptionCode mCode;
  std::string mMessage;
};

// The one place where the stream, registry and layout code raise an error.
[[noreturn]] void ThrowStreamError(ExceptionCode code, const char* function, const char* file,
                                   long line, const std::string& detail = {});

}  // namespace framework
