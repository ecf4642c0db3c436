// Text crossing the clipboard boundary: the program's 'TEXT' is Mac Roman with CR line
// ends, the host's clipboard UTF-8 with LF line ends.
#pragma once

#include <string>
#include <string_view>

namespace toolbox::host {

// CR and CR LF become LF; Mac Roman becomes UTF-8.
std::string ClipboardUTF8FromMacRoman(std::string_view macRoman);
// LF and CR LF become CR; characters Mac Roman lacks become '?'.
std::string ClipboardMacRomanFromUTF8(std::string_view utf8);

}  // namespace toolbox::host
