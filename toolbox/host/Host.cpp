/*
 * Keeps the program's one active-host pointer and a count of hosts made, which numbers each host's
 * serial; the clipboard calls convert between the host's UTF-8 and Mac Roman.
 */
#include "toolbox/host/Host.h"

#include "toolbox/host/ClipboardText.h"

namespace toolbox::host {
namespace {
Host* gActiveHost = nullptr;
std::uint64_t gHostsMade = 0;
}

Host::Host(int screenWidth, int screenHeight)
    : screenWidth_(screenWidth), screenHeight_(screenHeight), serial_(++gHostsMade) {}

Host::~Host() {
  // Only the active host clears the pointer; destroying any other host leaves it as it is.
  if (gActiveHost == this) gActiveHost = nullptr;
}

bool Host::HasClipboardText() {
  auto text = HostClipboardUTF8();
  return text && !text->empty();
}

std::string Host::ClipboardText() {
  auto text = HostClipboardUTF8();
  return text ? ClipboardMacRomanFromUTF8(*text) : std::string();
}

void Host::SetClipboardText(std::string_view macRoman) {
  SetHostClipboardUTF8(ClipboardUTF8FromMacRoman(macRoman));
}

Host* ActiveHost() { return gActiveHost; }
void SetActiveHost(Host* host) { gActiveHost = host; }

}  // namespace toolbox::host
