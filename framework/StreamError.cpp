/*
 * Builds an error text from the code, place and detail, lets UDebugging's throw run, and then
 * throws StreamError. Resource errors first name the resource and say why it failed.
 */
#include "framework/StreamError.h"

#include <cstdio>

#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"

namespace framework {

void ThrowStreamError(ExceptionCode code, const char* function, const char* file, long line,
                      const std::string& detail) {
  // snprintf cuts a longer text to 159 characters instead of overflowing the buffer.
  char text[160];
  std::snprintf(text, sizeof text, "error %ld in %s (%s, line %ld)", long(code),
                function ? function : "", file ? file : "", line);
  std::string message = text;
  if (!detail.empty()) message += ": " + detail;
  try {
    // An LException thrown here is caught, so that the StreamError with its detail is the one that
    // leaves.
    UDebugging::DebugThrowAt(code, function, file, line);
  } catch (const LException&) {
    // The alert (when asked for) has been shown; throw the error with its detail instead.
  }
  throw StreamError(code, message);
}

void ThrowResourceError(ExceptionCode code, ResType type, ResIDT id, const char* function,
                        const char* file, long line) {
  std::string name;
  // Takes the four bytes from high to low; a byte outside printable ASCII shows as '?'.
  for (int shift = 24; shift >= 0; shift -= 8) {
    const unsigned char c = static_cast<unsigned char>(type >> shift);
    name += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
  }
  std::string why;
  // Looks the resource up again to tell a missing resource from one that is present but
  // unreadable.
  Handle h = GetResource(type, id);
  if (!h) {
    why = "no such resource (error " + std::to_string(ResError()) + ")";
  } else {
    why = "not a readable '" + name + "' (" + std::to_string(GetHandleSize(h)) + " bytes)";
  }
  ThrowStreamError(code, function, file, line,
                   "resource '" + name + "' " + std::to_string(id) + ": " + why);
}

}  // namespace framework
