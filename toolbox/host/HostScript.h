// The headless host's input script: one command a line.
//
//   wait TICKS                    let TICKS ticks (1/60 s) pass
//   move X Y                      move the mouse
//   down [MODS…]   up             press and release the button where the mouse is; modifiers
//                                 given to down are held until the up
//   click X Y [MODS…]             move, press, release
//   drag X1 Y1 X2 Y2 [STEPS] [MODS…]  move to X1 Y1, press, move in STEPS even steps (10 by
//                                 default) to X2 Y2, release
//   key NAME-OR-CHAR [MODS…]      press and release a key: return, enter, tab, escape,
//                                 backspace, delete, left, right, up, down, home, end, pageup,
//                                 pagedown, space, f1 … f12, or one character
//   type TEXT                     type the rest of the line (or one "quoted" text)
//   command NUMBER | 'CODE'       run a command as if chosen from a menu
//   menu TITLE ITEM [SUBITEM…]    choose a menu item by the texts shown (quote texts with
//                                 spaces: menu "File" "Save As…")
//   screenshot FILE               save the screen as a PNG file
//   quit                          ask the program to quit; the script ends here
//
// MODS are shift, option (alt), cmd (command), control (ctrl) and capslock. Lines whose
// first non-blank character is '#' are comments; blank lines are ignored; command words,
// key names and modifiers ignore case. Texts are UTF-8 and become Mac Roman. Points must
// lie on the screen. The whole script is checked before it runs: the first bad line stops
// it with its line number.
//
// Timing (virtual clock): every record a command delivers takes one tick, counted before
// the record. A command with modifiers delivers a modifiers record before (press) and after
// (release) its other records: `click X Y` is move, down, up (3 ticks); `click X Y shift` is
// shift, move, down, up, release (5 ticks); `key` is key down and key up; `type` types each
// character as `key` does, with Shift where the US keyboard needs it; `drag` with STEPS is
// move, down, STEPS moves, up; `command`, `menu` and `quit` are one record each;
// `screenshot` takes no time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolbox/base/MacTypes.h"
#include "toolbox/host/ClassicKeys.h"
#include "toolbox/host/HostInput.h"

namespace toolbox::host {

enum class ScriptCommandKind { Wait, Move, Down, Up, Click, Drag, Key, Type, Command, Menu,
                               Screenshot, Quit };

struct TypedKey {
  ClassicKey key;
  UInt16 modifiers = 0;
  friend bool operator==(const TypedKey&, const TypedKey&) = default;
};

struct ScriptCommand {
  int line = 0;
  ScriptCommandKind kind = ScriptCommandKind::Quit;
  std::vector<int> numbers;           // wait: ticks; move, click: x y; drag: x1 y1 x2 y2 steps
  UInt16 modifiers = 0;               // down, click, drag
  std::vector<TypedKey> keys;         // key: one, type: one a character
  SInt32 command = 0;                 // command
  std::vector<std::string> menuPath;  // menu: Mac Roman texts
  std::string path;                   // screenshot: UTF-8 file name
};

struct HostScript {
  std::string name;  // for messages: the file name
  std::vector<ScriptCommand> commands;
};

struct HostScriptParse {
  HostScript script;
  int errorLine = 0;  // 0 when the script is good
  std::string error;  // "NAME:LINE: what is wrong"
  bool ok() const { return errorLine == 0; }
};

inline constexpr int kDefaultDragSteps = 10;

HostScriptParse ParseHostScript(std::string_view text, std::string_view name, int screenWidth,
                                int screenHeight);
// Reads and parses a file; a file that cannot be read gives errorLine -1.
HostScriptParse LoadHostScript(const std::string& path, int screenWidth, int screenHeight);

// Bytes of a script (or of a file name) fit for a message on a terminal: printable ASCII and
// well-formed UTF-8 stay, control characters become \t, \n, \r or \xHH, and so does every
// byte of a malformed UTF-8 sequence.
std::string EscapeForMessage(std::string_view bytes);

// One step of a running script: deliver a record, let time pass, or save the screen.
struct HostScriptStep {
  enum class Kind { Record, Wait, Screenshot };
  Kind kind = Kind::Record;
  int line = 0;
  HostInputRecord record;  // Record
  UInt32 ticks = 0;        // Wait
  std::string path;        // Screenshot
};

// The steps of a script, the mouse starting at `mouse`. Records carry the mouse position
// and the modifiers held at their moment.
std::vector<HostScriptStep> ExpandHostScript(const HostScript& script, Point mouse);

}  // namespace toolbox::host
