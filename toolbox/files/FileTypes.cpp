// Type and creator codes from a file's content and name.
#include "toolbox/files/FileTypes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace toolbox::files {
namespace {

bool Starts(const unsigned char* head, std::size_t length, const char* sig, std::size_t n) {
  // Matches only when at least n bytes are present and they equal sig, so a head shorter than the
  // signature never matches.
  return length >= n && std::memcmp(head, sig, n) == 0;
}

std::string Suffix(const std::string& name) {
  // Returns the lowercased text after the last dot. A name with no dot, or whose only dot leads
  // (".profile"), has no suffix. Example: "Photo.JPG" gives "jpg".
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return {};
  std::string s = name.substr(dot + 1);
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

bool LooksLikeText(const unsigned char* head, std::size_t length) {
  // An empty head is never text. Bytes from 0x80 up pass, so high-bit encodings qualify. NUL, and
  // every control byte except tab, LF, CR and FF, rejects the whole head.
  if (length == 0) return false;
  for (std::size_t i = 0; i < length; ++i) {
    unsigned char c = head[i];
    if (c == 0) return false;
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') return false;
  }
  return true;
}

}  // namespace

DerivedType DeriveFileType(const unsigned char* head, std::size_t length,
                           const std::string& hostName, bool executable) {
  DerivedType d;
  if (length >= sizeof kCompiledScriptMagic &&
      std::memcmp(head, kCompiledScriptMagic, sizeof kCompiledScriptMagic) == 0)
    return {kCompiledScriptType, kCompiledScriptCreator};
  if (Starts(head, length, "\x89PNG\r\n\x1A\n", 8)) d.type = FourCC("PNGf");
  else if (Starts(head, length, "\xFF\xD8\xFF", 3)) d.type = FourCC("JPEG");
  else if (Starts(head, length, "GIF8", 4)) d.type = FourCC("GIFf");
  else if (Starts(head, length, "%PDF", 4)) d.type = FourCC("PDF ");
  else if (Starts(head, length, "II*\0", 4) || Starts(head, length, "MM\0*", 4)) d.type = FourCC("TIFF");
  else if (Starts(head, length, "\x7F" "ELF", 4)) d.type = FourCC("APPL");
  else if (length >= 12 && Starts(head, length, "RIFF", 4) && std::memcmp(head + 8, "WAVE", 4) == 0)
    d.type = FourCC("WAVE");
  // A content signature wins over the name, so a PNG named "x.txt" stays PNGf.
  if (d.type) return d;
  std::string suffix = Suffix(hostName);
  if (suffix == "pict" || suffix == "pct") return {FourCC("PICT"), kUnknownType};
  if (suffix == "rsrc") return {FourCC("rsrc"), kUnknownType};
  // A text suffix or text-like bytes give TEXT before the executable test is reached, so an
  // executable shell script is typed TEXT.
  if (suffix == "txt" || suffix == "text" || LooksLikeText(head, length))
    return {FourCC("TEXT"), kUnknownType};
  if (executable) return {FourCC("APPL"), kUnknownType};
  return d;
}

DerivedType DeriveFileTypeAtPath(const std::string& path, bool executable) {
  unsigned char head[512];
  std::size_t length = 0;
  // Only a regular file is read: never through a link swapped in meanwhile, never a device.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
  if (fd >= 0) {
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
      // A single read of up to 512 bytes is made. A failed or zero-length read leaves length 0, so
      // only the name and the executable flag then count.
      ssize_t n = read(fd, head, sizeof head);
      if (n > 0) length = std::size_t(n);
    }
    close(fd);
  }
  // Only the text after the last slash is used as the file's name.
  size_t slash = path.rfind('/');
  return DeriveFileType(head, length, slash == std::string::npos ? path : path.substr(slash + 1),
                        executable);
}

}  // namespace toolbox::files
