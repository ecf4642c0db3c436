#include "toolbox/drag/DragFileURL.h"

#include <cctype>

namespace toolbox::drag {
namespace {

bool Unreserved(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string FileURLFromPath(const std::string& path) {
  static const char* kHex = "0123456789ABCDEF";
  std::string url = "file://";
  for (unsigned char c : path) {
    if (Unreserved(c)) {
      url += char(c);
    } else {
      url += '%';
      // Example: a space (0x20) becomes "%20", and a UTF-8 lead byte 0xC3 becomes "%C3".
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

std::optional<std::string> PathFromFileURL(const std::string& url) {
  std::string rest;
  // substr(16) and substr(7) both keep the slash after the host, so the path stays absolute.
  if (url.rfind("file://localhost/", 0) == 0) rest = url.substr(16);
  else if (url.rfind("file:///", 0) == 0) rest = url.substr(7);
  else return std::nullopt;
  std::string path;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '\0') return std::nullopt;  // as an escaped NUL: it would cut the path
    if (rest[i] != '%') {
      path += rest[i];
      continue;
    }
    // A '%' needs two characters after it, so i + 2 must still be inside the string.
    if (i + 2 >= rest.size()) return std::nullopt;
    const int hi = HexValue(rest[i + 1]), lo = HexValue(rest[i + 2]);
    if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return std::nullopt;
    path += char(hi * 16 + lo);
    i += 2;
  }
  return path;
}

}  // namespace toolbox::drag
