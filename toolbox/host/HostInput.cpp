/*
 * Turns an input record into one line of text for logs and tests: the kind's short name, the mouse
 * point, the held modifiers in a fixed order, then the fields that kind carries.
 */
#include "toolbox/host/HostInput.h"

#include <cstdio>

#include "toolbox/base/MacRoman.h"

namespace toolbox::host {
namespace {

const char* KindName(HostInputKind kind) {
  switch (kind) {
    case HostInputKind::MouseMoved: return "move";
    case HostInputKind::MouseDown: return "down";
    case HostInputKind::MouseUp: return "up";
    case HostInputKind::KeyDown: return "keydown";
    case HostInputKind::KeyUp: return "keyup";
    case HostInputKind::ModifiersChanged: return "modifiers";
    case HostInputKind::FocusChanged: return "focus";
    case HostInputKind::Quit: return "quit";
    case HostInputKind::FileDropped: return "drop";
    case HostInputKind::MenuCommand: return "command";
    case HostInputKind::MenuChoice: return "menu";
  }
  // Reached only for a value outside the listed kinds, since each listed kind returns above.
  return "?";
}

}  // namespace

std::string Describe(const HostInputRecord& r) {
  std::string s = KindName(r.kind);
  s += " (" + std::to_string(r.where.h) + "," + std::to_string(r.where.v) + ")";
  const struct { UInt16 bit; const char* name; } mods[] = {
      {kModShift, "shift"}, {kModOption, "option"}, {kModCommand, "cmd"},
      {kModControl, "control"}, {kModCapsLock, "capslock"}};
  // Modifiers print in this table's order, not bit order; for example modifiers 0x0300 give "
  // shift cmd".
  for (const auto& m : mods)
    if (r.modifiers & m.bit) s += std::string(" ") + m.name;
  if (r.outside) s += " outside";
  char buffer[64];
  switch (r.kind) {
    case HostInputKind::KeyDown:
    case HostInputKind::KeyUp:
      // Both codes are bytes, so the longest text, " char 255 key 255 repeat", fits the buffer
      // with room to spare.
      std::snprintf(buffer, sizeof buffer, " char %d key %d%s", r.charCode, r.keyCode,
                    r.autoRepeat ? " repeat" : "");
      s += buffer;
      break;
    case HostInputKind::FocusChanged:
      s += r.active ? " active" : " inactive";
      break;
    case HostInputKind::FileDropped:
      s += " " + r.path;
      break;
    case HostInputKind::MenuCommand:
      s += ' ';  // appended piecewise: GCC 12 at -O3 misreads " " + std::to_string(...)
      s += std::to_string(r.command);
      break;
    case HostInputKind::MenuChoice:
      // Menu titles and items are held in Mac Roman, so each is converted to UTF-8 before it is
      // quoted.
      for (const auto& t : r.menuPath) s += " \"" + text::MacRomanToUTF8(t) + "\"";
      break;
    default:
      break;
  }
  return s;
}

}  // namespace toolbox::host
