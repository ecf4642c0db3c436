// What a host delivers to the program: one record per input step (mouse, keys, modifiers,
// focus, quit, dropped files, and the headless script's menu commands and choices), handed
// to a HostInputSink that the event layer implements.
#pragma once

#include <string>
#include <vector>

#include "toolbox/base/MacTypes.h"

namespace toolbox::host {

// Modifier bits, with the values of the classic event record's modifiers field, so the
// event layer can copy them as they stand. The button-state bit is the event layer's.
inline constexpr UInt16 kModCommand = 0x0100;
inline constexpr UInt16 kModShift = 0x0200;
inline constexpr UInt16 kModCapsLock = 0x0400;
inline constexpr UInt16 kModOption = 0x0800;
inline constexpr UInt16 kModControl = 0x1000;

// The key code of a character that no key of the keyboard types; it lies outside the
// 128-key map, so it never shows as a pressed key.
inline constexpr UInt8 kNoKeyCode = 0xFF;

enum class HostInputKind {
  MouseMoved,
  MouseDown,         // the left button; the right button comes with kModControl added
  MouseUp,
  KeyDown,
  KeyUp,
  ModifiersChanged,  // a modifier key went down or up; `modifiers` is the new state
  FocusChanged,      // `active`: the program came to the front (resume) or left it (suspend)
  Quit,              // the user asked the program to quit (window closed, script ended)
  FileDropped,       // `path`: a file dropped on the screen, UTF-8 as the host names it
  MenuCommand,       // `command`: run a command as if chosen from a menu
  MenuChoice,        // `menuPath`: menu title, then item texts (Mac Roman), to be resolved
};

struct HostInputRecord {
  HostInputKind kind = HostInputKind::MouseMoved;
  Point where{};             // the mouse on the screen, in every record
  UInt16 modifiers = 0;      // kMod… bits held during this record
  UInt8 charCode = 0;        // key records: Mac Roman character
  UInt8 keyCode = 0;         // key records: virtual key code (kNoKeyCode when none)
  bool autoRepeat = false;   // key downs repeated by holding the key
  bool active = false;       // FocusChanged
  bool outside = false;      // the pointer is outside the host's window (mouse records)
  SInt32 command = 0;        // MenuCommand: a number, or a four-character code
  std::string path;          // FileDropped
  std::vector<std::string> menuPath;  // MenuChoice

  friend bool operator==(const HostInputRecord&, const HostInputRecord&) = default;
};

// A readable one-line form, for logs and test messages: "down (10,20) shift".
std::string Describe(const HostInputRecord& record);

class HostInputSink {
 public:
  virtual ~HostInputSink() = default;
  virtual void HostInput(const HostInputRecord& record) = 0;
  // Headless runs drive time themselves: the virtual clock moves on by `ticks` (1/60 s).
  virtual void AdvanceVirtualClock(UInt32 /*ticks*/) {}
  // Asked before the headless host saves a screenshot, so the screen can be composited
  // and presented first.
  virtual void RefreshScreen() {}
};

}  // namespace toolbox::host
