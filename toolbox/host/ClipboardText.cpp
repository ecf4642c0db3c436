/*
 * Converts clipboard text both ways, fixing line ends on the Mac Roman side, where CR and LF are
 * the same bytes as in UTF-8.
 */
#include "toolbox/host/ClipboardText.h"

#include "toolbox/base/MacRoman.h"

namespace toolbox::host {

std::string ClipboardUTF8FromMacRoman(std::string_view macRoman) {
  std::string lf;
  lf.reserve(macRoman.size());
  for (std::size_t i = 0; i < macRoman.size(); ++i) {
    char c = macRoman[i];
    if (c == '\r') {
      lf += '\n';
      // A CR LF pair gives one LF, not two.
      if (i + 1 < macRoman.size() && macRoman[i + 1] == '\n') ++i;
    } else {
      lf += c;
    }
  }
  return text::MacRomanToUTF8(lf);
}

std::string ClipboardMacRomanFromUTF8(std::string_view utf8) {
  std::string mac = text::UTF8ToMacRoman(utf8, '?');
  std::string cr;
  cr.reserve(mac.size());
  for (std::size_t i = 0; i < mac.size(); ++i) {
    char c = mac[i];
    if (c == '\r') {
      cr += '\r';
      if (i + 1 < mac.size() && mac[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      cr += '\r';
    } else {
      cr += c;
    }
  }
  return cr;
}

}  // namespace toolbox::host
