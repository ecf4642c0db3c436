/*
 * Turns a script's text into checked commands, then those commands into timed input steps.
 * ParseHostScript splits the text into lines and skips blank and '#' lines. It hands every other
 * line to Parser::Line, which splits it into words, checks word counts, ranges and screen bounds,
 * and throws BadLine on the first problem. ParseHostScript catches that, empties the command list
 * and reports the line number with an escaped message; LoadHostScript reads a whole file and
 * passes it on. ExpandHostScript replays the commands through Expander, which tracks the mouse and
 * the held modifiers, so every record carries both and modifier changes become records of their
 * own.
 */
#include "toolbox/host/HostScript.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "toolbox/base/MacRoman.h"

namespace toolbox::host {
namespace {

// Thrown by every check below and caught only in ParseHostScript, which adds the script name and
// line number in front of the message.
struct BadLine {
  std::string message;
};

std::string Lower(std::string_view s) {
  std::string out;
  // The cast to unsigned char keeps bytes of 0x80 and above (UTF-8 text) from reaching tolower as
  // negative values.
  for (char c : s) out += char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits a line into words; a word that starts with '"' runs to the closing '"', with \"
// and \\ standing for themselves.
std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i >= line.size()) break;
    std::string word;
    // Inside quotes a backslash escapes only '"' and '\\'; any other backslash is kept with the
    // character after it, so "say \"hi\"" gives say "hi" and "a\nb" keeps its backslash.
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          word += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          word += c;
        }
      }
      // The quote must close on this line and be followed by a blank or the line's end, so "a"b is
      // refused instead of becoming two words.
      if (!closed) throw BadLine{"a quoted text has no closing '\"'"};
      if (i < line.size() && !IsBlank(line[i]))
        throw BadLine{"a quoted text must be followed by a space"};
    } else {
      while (i < line.size() && !IsBlank(line[i])) word += line[i++];
    }
    // A quoted "" yields an empty word, which menu and screenshot then reject on their own.
    words.push_back(std::move(word));
  }
  return words;
}

// UTF-8 of the script to Mac Roman; a character Mac Roman lacks (or bad UTF-8) is an error
// rather than a silent '?', since the text must match what the program shows.
std::string ToMacRoman(const std::string& utf8, std::string_view what) {
  // The text is converted to Mac Roman with '?' for missing characters, then converted back; any
  // difference means something was replaced. A '?' that was really in the text round-trips
  // unchanged and is accepted.
  std::string mac = text::UTF8ToMacRoman(utf8, '?');
  if (text::MacRomanToUTF8(mac) != utf8)
    throw BadLine{std::string(what) + " \"" + utf8 + "\" has a character Mac Roman lacks"};
  return mac;
}

long long Integer(const std::string& word, std::string_view command, std::string_view what) {
  long long value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars accepts a leading '-' but not '+' or blanks; the end check refuses trailing text
  // such as "12px"; a value too large for long long also fails through ec.
  if (ec != std::errc() || end != word.data() + word.size() || word.empty())
    throw BadLine{"'" + std::string(command) + "': " + std::string(what) + " '" + word +
                  "' is not a whole number"};
  return value;
}

// Holds the screen size so that ReadPoint can refuse points off the screen.
struct Parser {
  int width;
  int height;

  UInt16 Modifier(const std::string& word, std::string_view command) const {
    std::string w = Lower(word);
    if (w == "shift") return kModShift;
    if (w == "option" || w == "alt") return kModOption;
    if (w == "cmd" || w == "command") return kModCommand;
    if (w == "control" || w == "ctrl") return kModControl;
    if (w == "capslock") return kModCapsLock;
    throw BadLine{"'" + std::string(command) + "': unknown modifier '" + word +
                  "' (shift, option, cmd, control, capslock)"};
  }

  // Ors every word from `from` onward, so a repeated modifier such as "shift shift" is harmless,
  // and any word that is not a modifier is an error.
  UInt16 Modifiers(const std::vector<std::string>& words, std::size_t from,
                   std::string_view command) const {
    UInt16 mods = 0;
    for (std::size_t i = from; i < words.size(); ++i) mods |= Modifier(words[i], command);
    return mods;
  }

  void ReadPoint(ScriptCommand& c, const std::string& xw, const std::string& yw,
             std::string_view command) const {
    long long x = Integer(xw, command, "x");
    long long y = Integer(yw, command, "y");
    // Valid coordinates run from 0 to width-1 and height-1: on a 1280x800 screen, x 1280 is
    // refused. Checking before the int conversion keeps it from losing digits.
    if (x < 0 || y < 0 || x >= width || y >= height)
      throw BadLine{"'" + std::string(command) + "': point (" + xw + ", " + yw +
                    ") lies off the " + std::to_string(width) + "x" + std::to_string(height) +
                    " screen"};
    c.numbers.push_back(int(x));
    c.numbers.push_back(int(y));
  }

  // One key of `key` or `type`: Shift is added where the character needs it, and a
  // character key given Shift types its shifted character.
  static TypedKey Key(UInt8 character, UInt16 mods) {
    TypedKey k;
    k.modifiers = mods;
    // A character with a key position gets that key, plus Shift if the character needs it. With
    // Shift held, the character code is the key's shifted character. A character with no position
    // keeps its code, gets kNoKeyCode, and its modifiers are left as given.
    if (auto pos = KeyPositionOf(character)) {
      k.key.keyCode = pos->keyCode;
      if (pos->shift) k.modifiers |= kModShift;
      k.key.charCode = (k.modifiers & kModShift) ? CharacterOfKey(pos->keyCode, true) : character;
    } else {
      k.key = ClassicKey{character, kNoKeyCode};
    }
    return k;
  }

  static void NoMore(const std::vector<std::string>& words, std::size_t count,
                     std::string_view command) {
    // `count` includes the command word, so words[count] is the first word too many.
    if (words.size() > count)
      throw BadLine{"'" + std::string(command) + "': unexpected '" + words[count] + "'"};
  }

  static void AtLeast(const std::vector<std::string>& words, std::size_t count,
                      std::string_view usage) {
    if (words.size() < count) throw BadLine{"usage: " + std::string(usage)};
  }

  // The caller passes only lines with a non-blank first character other than '#', so words[0]
  // exists; a line of only "" gives an empty name and falls to the unknown-command error.
  ScriptCommand Line(std::string_view line, int number) const {
    std::vector<std::string> words = SplitWords(line);
    ScriptCommand c;
    c.line = number;
    const std::string name = Lower(words[0]);
    if (name == "wait") {
      c.kind = ScriptCommandKind::Wait;
      AtLeast(words, 2, "wait TICKS");
      NoMore(words, 2, name);
      long long ticks = Integer(words[1], name, "tick count");
      // The range is checked on the long long before narrowing, so the int stored below holds it
      // exactly.
      if (ticks < 0 || ticks > 100'000'000)
        throw BadLine{"'wait': tick count " + words[1] + " is out of range (0 to 100000000)"};
      c.numbers.push_back(int(ticks));
    } else if (name == "move") {
      c.kind = ScriptCommandKind::Move;
      AtLeast(words, 3, "move X Y");
      NoMore(words, 3, name);
      ReadPoint(c, words[1], words[2], name);
    } else if (name == "down") {
      c.kind = ScriptCommandKind::Down;
      // Takes no point: the press happens wherever earlier commands left the mouse, and any
      // modifiers are allowed.
      c.modifiers = Modifiers(words, 1, name);
    } else if (name == "up") {
      c.kind = ScriptCommandKind::Up;
      NoMore(words, 1, name);
    } else if (name == "click") {
      c.kind = ScriptCommandKind::Click;
      AtLeast(words, 3, "click X Y [MODIFIERS...]");
      ReadPoint(c, words[1], words[2], name);
      c.modifiers = Modifiers(words, 3, name);
    } else if (name == "drag") {
      c.kind = ScriptCommandKind::Drag;
      AtLeast(words, 5, "drag X1 Y1 X2 Y2 [STEPS] [MODIFIERS...]");
      ReadPoint(c, words[1], words[2], name);
      ReadPoint(c, words[3], words[4], name);
      std::size_t next = 5;
      long long steps = kDefaultDragSteps;
      // The optional STEPS word is recognised by a leading digit or '-'. So "-5" is read as a
      // number and fails the range check rather than being taken for a modifier, while "shift"
      // falls through to the modifiers.
      if (words.size() > 5 && !words[5].empty() &&
          (std::isdigit(static_cast<unsigned char>(words[5][0])) || words[5][0] == '-')) {
        steps = Integer(words[5], name, "step count");
        if (steps < 1 || steps > 10000)
          throw BadLine{"'drag': step count " + words[5] + " is out of range (1 to 10000)"};
        next = 6;
      }
      c.numbers.push_back(int(steps));
      c.modifiers = Modifiers(words, next, name);
    } else if (name == "key") {
      c.kind = ScriptCommandKind::Key;
      AtLeast(words, 2, "key NAME-OR-CHARACTER [MODIFIERS...]");
      UInt16 mods = Modifiers(words, 2, name);
      // The named key space goes through Key like the character ' ', so it gets the same key and
      // character code as a space in `type`.
      if (auto named = ClassicKeyNamed(words[1])) {
        if (named->keyCode == vk::kSpace)
          c.keys.push_back(Key(' ', mods));
        else
          c.keys.push_back(TypedKey{*named, mods});
      } else {
        std::string mac = ToMacRoman(words[1], "key");
        // A word that is not a key name must be exactly one Mac Roman byte; "ab" is refused here.
        if (mac.size() != 1)
          throw BadLine{"'key': unknown key '" + words[1] +
                        "' (a key name such as return or f1, or one character)"};
        c.keys.push_back(Key(UInt8(mac[0]), mods));
      }
    } else if (name == "type") {
      c.kind = ScriptCommandKind::Type;
      // `type` works on the raw line rather than the split words, so inner and trailing blanks
      // survive: "  Type  hello world" skips the blanks, the four letters of the command word in
      // any case, and the blanks after, leaving "hello world".
      std::size_t i = 0;
      while (i < line.size() && IsBlank(line[i])) ++i;
      i += 4;  // the word "type"
      while (i < line.size() && IsBlank(line[i])) ++i;
      std::string text(line.substr(i));
      // Text that starts with a quote must be exactly one quoted word, so `type "a b" c` is
      // refused.
      if (!text.empty() && text[0] == '"') {
        std::vector<std::string> quoted = SplitWords(text);
        if (quoted.size() != 1) throw BadLine{"'type': text after the quoted text"};
        text = quoted[0];
      }
      if (text.empty()) throw BadLine{"usage: type TEXT"};
      // One key per Mac Roman byte; only the Shift that Key adds is held.
      for (char ch : ToMacRoman(text, "text")) c.keys.push_back(Key(UInt8(ch), 0));
    } else if (name == "command") {
      c.kind = ScriptCommandKind::Command;
      AtLeast(words, 2, "command NUMBER or command 'CODE'");
      NoMore(words, 2, name);
      const std::string& w = words[1];
      // A quoted code packs four Mac Roman bytes big-endian, the first in the top byte: 'abcd'
      // becomes 0x61626364.
      if (w.size() >= 2 && w.front() == '\'' && w.back() == '\'') {
        std::string code = ToMacRoman(w.substr(1, w.size() - 2), "command code");
        if (code.size() != 4)
          throw BadLine{"'command': code " + w + " must have four characters"};
        UInt32 value = (UInt32(UInt8(code[0])) << 24) | (UInt32(UInt8(code[1])) << 16) |
                       (UInt32(UInt8(code[2])) << 8) | UInt32(UInt8(code[3]));
        // Codes of 0x80000000 and above become negative SInt32 values.
        c.command = SInt32(value);
      } else {
        long long value = Integer(w, name, "command number");
        if (value < INT32_MIN || value > INT32_MAX)
          throw BadLine{"'command': number " + w + " is out of range"};
        c.command = SInt32(value);
      }
    } else if (name == "menu") {
      c.kind = ScriptCommandKind::Menu;
      AtLeast(words, 3, "menu TITLE ITEM [SUBITEM...]");
      // Each word after "menu" is one level of the path, the title first.
      for (std::size_t i = 1; i < words.size(); ++i) {
        if (words[i].empty()) throw BadLine{"'menu': empty menu text"};
        c.menuPath.push_back(ToMacRoman(words[i], "menu text"));
      }
    } else if (name == "screenshot") {
      c.kind = ScriptCommandKind::Screenshot;
      AtLeast(words, 2, "screenshot FILE");
      NoMore(words, 2, name);
      if (words[1].empty()) throw BadLine{"'screenshot': empty file name"};
      // The file name stays UTF-8; it is not converted to Mac Roman like other texts.
      c.path = words[1];
    } else if (name == "quit") {
      c.kind = ScriptCommandKind::Quit;
      NoMore(words, 1, name);
    } else {
      throw BadLine{"unknown command '" + words[0] + "'"};
    }
    return c;
  }
};

}  // namespace

HostScriptParse ParseHostScript(std::string_view text, std::string_view name, int screenWidth,
                                int screenHeight) {
  HostScriptParse result;
  result.script.name = std::string(name);
  Parser parser{screenWidth, screenHeight};
  int number = 0;
  std::size_t start = 0;
  // Splits on '\n'. A last line without a newline is still read, and a final newline adds no empty
  // line, because start then equals the text's size.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counts every line, comments and blanks included, so messages name the line as the file
    // numbers it.
    ++number;
    // Drops the '\r' of CRLF line ends before any parsing.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t first = 0;
    while (first < line.size() && IsBlank(line[first])) ++first;
    if (first == line.size() || line[first] == '#') continue;
    try {
      result.script.commands.push_back(parser.Line(line, number));
    } catch (const BadLine& bad) {
      // Reporting stops at the first bad line. The commands are cleared so that no partial script
      // can run, and the nonzero errorLine makes ok() false.
      result.errorLine = number;
      // Escaped because the name and the message carry bytes from the script that could otherwise
      // put control characters on a terminal.
      result.error = EscapeForMessage(std::string(name) + ":" + std::to_string(number) + ": " +
                                      bad.message);
      result.script.commands.clear();
      return result;
    }
  }
  return result;
}

HostScriptParse LoadHostScript(const std::string& path, int screenWidth, int screenHeight) {
  // Read in binary so line ends reach the parser unchanged; it strips the '\r' itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    HostScriptParse result;
    result.script.name = path;
    // -1 tells an unreadable file apart from a bad line, and still makes ok() false.
    result.errorLine = -1;
    result.error = EscapeForMessage(path) + ": cannot read the script file";
    return result;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseHostScript(text.str(), path, screenWidth, screenHeight);
}

std::string EscapeForMessage(std::string_view bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  auto hex = [&](unsigned char c) {
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
  };
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    // ASCII: tab, newline and CR get named escapes; other controls and DEL become \xHH, so byte
    // 0x1B gives \x1B.
    if (c < 0x80) {
      if (c == '\t') out += "\\t";
      else if (c == '\n') out += "\\n";
      else if (c == '\r') out += "\\r";
      else if (c < 0x20 || c == 0x7F) hex(c);
      else out += char(c);
      ++i;
      continue;
    }
    // The length a lead byte announces and the least code point that length may carry.
    std::size_t n = 0;
    char32_t cp = 0, least = 0;
    // Continuation bytes (0x80–0xBF) and bytes 0xF8 and up match no lead pattern, leave n at 0 and
    // are escaped.
    if ((c & 0xE0) == 0xC0) { n = 2; cp = c & 0x1F; least = 0x80; }
    else if ((c & 0xF0) == 0xE0) { n = 3; cp = c & 0x0F; least = 0x800; }
    else if ((c & 0xF8) == 0xF0) { n = 4; cp = c & 0x07; least = 0x10000; }
    // A sequence cut short by the end of the bytes fails here.
    bool ok = n > 0 && i + n <= bytes.size();
    for (std::size_t k = 1; ok && k < n; ++k) {
      const auto t = static_cast<unsigned char>(bytes[i + k]);
      ok = (t & 0xC0) == 0x80;
      cp = (cp << 6) | (t & 0x3F);
    }
    // Overlong forms, surrogates, code points past Unicode and the C1 controls are escaped.
    ok = ok && cp >= least && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF) &&
         !(cp >= 0x80 && cp <= 0x9F);
    if (!ok) {
      // Only the lead byte is escaped. Scanning restarts at the next byte, so in E2 41 the E2
      // becomes \xE2 and the 41 stays 'A'.
      hex(c);
      ++i;
      continue;
    }
    out.append(bytes.substr(i, n));
    i += n;
  }
  return out;
}

namespace {

// Carries the mouse position and the held modifiers from command to command, so each record is
// stamped with the state at its moment.
struct Expander {
  std::vector<HostScriptStep> steps;
  ::Point mouse;
  UInt16 held = 0;      // modifiers held now
  UInt16 heldByDown = 0;  // modifiers a `down` pressed, released by the next `up`
  int line = 0;

  // The record's kind, position and modifiers always come from the arguments and the current
  // state, overriding whatever `base` held.
  void Emit(HostInputKind kind, const HostInputRecord& base = {}) {
    HostScriptStep step;
    step.kind = HostScriptStep::Kind::Record;
    step.line = line;
    step.record = base;
    step.record.kind = kind;
    step.record.where = mouse;
    step.record.modifiers = held;
    steps.push_back(std::move(step));
  }
  void Hold(UInt16 mods) {
    // Emits only on a real change, so a click without modifiers adds no modifier records.
    if (mods == held) return;
    held = mods;
    Emit(HostInputKind::ModifiersChanged);
  }
  void MoveTo(int x, int y) {
    // ::Point takes v before h. The parser's screen bounds keep x and y within SInt16.
    mouse = ::Point{SInt16(y), SInt16(x)};
    Emit(HostInputKind::MouseMoved);
  }
};

}  // namespace

std::vector<HostScriptStep> ExpandHostScript(const HostScript& script, Point start) {
  Expander e;
  e.mouse = start;
  for (const ScriptCommand& c : script.commands) {
    e.line = c.line;
    // The modifiers held when the command starts; every command except `down` returns to them at
    // its end.
    const UInt16 before = e.held;
    switch (c.kind) {
      case ScriptCommandKind::Wait: {
        // Waits and screenshots are steps of their own, not records, and leave the mouse and
        // modifiers as they are.
        HostScriptStep step;
        step.kind = HostScriptStep::Kind::Wait;
        step.line = c.line;
        step.ticks = UInt32(c.numbers[0]);
        e.steps.push_back(step);
        break;
      }
      case ScriptCommandKind::Move:
        e.MoveTo(c.numbers[0], c.numbers[1]);
        break;
      case ScriptCommandKind::Down:
        // Only modifiers not already held are remembered, so the matching `up` releases just
        // those. A second `down` before an `up` overwrites them: after `down shift` then `down
        // cmd`, the `up` releases cmd and shift stays held.
        e.heldByDown = UInt16(c.modifiers & ~before);
        e.Hold(before | c.modifiers);
        e.Emit(HostInputKind::MouseDown);
        break;
      case ScriptCommandKind::Up:
        // The button goes up before the modifiers are released, mirroring the order of `down`.
        e.Emit(HostInputKind::MouseUp);
        e.Hold(UInt16(e.held & ~e.heldByDown));
        e.heldByDown = 0;
        break;
      case ScriptCommandKind::Click:
        // Modifiers are pressed before the move, so the move, down and up records all carry them.
        e.Hold(before | c.modifiers);
        e.MoveTo(c.numbers[0], c.numbers[1]);
        e.Emit(HostInputKind::MouseDown);
        e.Emit(HostInputKind::MouseUp);
        e.Hold(before);
        break;
      case ScriptCommandKind::Drag: {
        const int x1 = c.numbers[0], y1 = c.numbers[1], x2 = c.numbers[2], y2 = c.numbers[3];
        // The parser guarantees at least one step, so the division in lerp never divides by zero.
        const int n = c.numbers[4];
        e.Hold(before | c.modifiers);
        e.MoveTo(x1, y1);
        e.Emit(HostInputKind::MouseDown);
        for (int i = 1; i <= n; ++i) {
          // Rounded to the nearest pixel; the last step lands on the end point exactly.
          auto lerp = [&](int a, int b) {
            long long d = (long long)(b - a) * i;
            // Rounds half away from zero; C++ division truncates toward zero. From x 0 to 10 in 3
            // steps: 11/3=3, 21/3=7, 31/3=10. From 10 to 0: (-10-1)/3 = -3, which gives 7.
            long long q = (d >= 0 ? d + n / 2 : d - n / 2) / n;
            return a + int(q);
          };
          e.MoveTo(lerp(x1, x2), lerp(y1, y2));
        }
        e.Emit(HostInputKind::MouseUp);
        e.Hold(before);
        break;
      }
      case ScriptCommandKind::Key:
      case ScriptCommandKind::Type:
        for (const TypedKey& k : c.keys) {
          // Each key presses its own modifiers and restores the old ones at once, so typing "AB"
          // presses and releases Shift around each letter.
          e.Hold(before | k.modifiers);
          HostInputRecord key;
          key.charCode = k.key.charCode;
          key.keyCode = k.key.keyCode;
          e.Emit(HostInputKind::KeyDown, key);
          e.Emit(HostInputKind::KeyUp, key);
          e.Hold(before);
        }
        break;
      case ScriptCommandKind::Command: {
        HostInputRecord r;
        r.command = c.command;
        e.Emit(HostInputKind::MenuCommand, r);
        break;
      }
      case ScriptCommandKind::Menu: {
        HostInputRecord r;
        r.menuPath = c.menuPath;
        e.Emit(HostInputKind::MenuChoice, r);
        break;
      }
      case ScriptCommandKind::Screenshot: {
        HostScriptStep step;
        step.kind = HostScriptStep::Kind::Screenshot;
        step.line = c.line;
        step.path = c.path;
        e.steps.push_back(step);
        break;
      }
      case ScriptCommandKind::Quit:
        e.Emit(HostInputKind::Quit);
        // Commands after quit are dropped; the steps end with the Quit record.
        return e.steps;  // nothing after quit runs
    }
  }
  return e.steps;
}

}  // namespace toolbox::host
