// The script language: every command and its arguments, and the errors that stop a script
// before it runs.
#include "toolbox/host/HostScript.h"

#include <gtest/gtest.h>

namespace toolbox::host {
namespace {

// Every parse uses the file name "s.txt" and a 640x480 screen, so errors begin "s.txt:N: " and
// coordinates are checked against 640 by 480.
HostScriptParse Parse(std::string_view text) { return ParseHostScript(text, "s.txt", 640, 480); }

// Expects exactly one command. When the parse failed, a default ScriptCommand is returned so that
// the caller's checks fail instead of reading an empty vector.
ScriptCommand One(std::string_view line) {
  HostScriptParse p = Parse(line);
  EXPECT_TRUE(p.ok()) << line << ": " << p.error;
  EXPECT_EQ(p.script.commands.size(), 1u) << line;
  return p.script.commands.empty() ? ScriptCommand{} : p.script.commands[0];
}

// Command and modifier names ignore case ("CLICK", "Shift"), and "alt", "command" and "ctrl" are
// other names for option, cmd and control. 639 479 is the last point of a 640x480 screen. A drag
// without a step count gets kDefaultDragSteps as its fifth number, even when a modifier follows
// the coordinates, and leading spaces are skipped.
TEST(HostScriptParse, EveryCommandAndItsArguments) {
  struct Case {
    const char* line;
    ScriptCommandKind kind;
    std::vector<int> numbers;
    UInt16 modifiers;
  } cases[] = {
      {"wait 30", ScriptCommandKind::Wait, {30}, 0},
      {"wait 0", ScriptCommandKind::Wait, {0}, 0},
      {"move 10 20", ScriptCommandKind::Move, {10, 20}, 0},
      {"down", ScriptCommandKind::Down, {}, 0},
      {"down cmd", ScriptCommandKind::Down, {}, kModCommand},
      {"up", ScriptCommandKind::Up, {}, 0},
      {"click 0 0", ScriptCommandKind::Click, {0, 0}, 0},
      {"click 639 479 shift", ScriptCommandKind::Click, {639, 479}, kModShift},
      {"click 5 6 shift option cmd control capslock", ScriptCommandKind::Click, {5, 6},
       kModShift | kModOption | kModCommand | kModControl | kModCapsLock},
      {"click 5 6 alt command ctrl", ScriptCommandKind::Click, {5, 6},
       kModOption | kModCommand | kModControl},
      {"CLICK 5 6 Shift", ScriptCommandKind::Click, {5, 6}, kModShift},
      {"drag 1 2 3 4", ScriptCommandKind::Drag, {1, 2, 3, 4, kDefaultDragSteps}, 0},
      {"drag 1 2 3 4 7", ScriptCommandKind::Drag, {1, 2, 3, 4, 7}, 0},
      {"drag 1 2 3 4 7 cmd", ScriptCommandKind::Drag, {1, 2, 3, 4, 7}, kModCommand},
      {"drag 1 2 3 4 option", ScriptCommandKind::Drag, {1, 2, 3, 4, kDefaultDragSteps},
       kModOption},
      {"   quit", ScriptCommandKind::Quit, {}, 0},
  };
  for (const auto& c : cases) {
    ScriptCommand cmd = One(c.line);
    EXPECT_EQ(cmd.kind, c.kind) << c.line;
    EXPECT_EQ(cmd.numbers, c.numbers) << c.line;
    EXPECT_EQ(cmd.modifiers, c.modifiers) << c.line;
    EXPECT_EQ(cmd.line, 1) << c.line;
  }
}

// Named keys give both a character code and a key code. A single character keeps its own code.
// Shift turns a character into its shifted one, and typing a shifted character sets Shift. A
// character that no key types keeps its Mac Roman code with kNoKeyCode. A quoted key may hold an
// escaped quote.
TEST(HostScriptParse, KeysByNameAndCharacter) {
  struct Case {
    const char* line;
    UInt8 charCode;
    UInt8 keyCode;
    UInt16 modifiers;
  } cases[] = {
      {"key return", 13, 36, 0},        {"key enter", 3, 76, 0},
      {"key tab", 9, 48, 0},            {"key escape", 27, 53, 0},
      {"key backspace", 8, 51, 0},      {"key delete", 127, 117, 0},
      {"key left", 28, 123, 0},         {"key right", 29, 124, 0},
      {"key up", 30, 126, 0},           {"key down", 31, 125, 0},
      {"key home", 1, 115, 0},          {"key end", 4, 119, 0},
      {"key pageup", 11, 116, 0},       {"key pagedown", 12, 121, 0},
      {"key space", 32, 49, 0},         {"key f1", 16, 122, 0},
      {"key F12", 16, 111, 0},          {"key RETURN cmd", 13, 36, kModCommand},
      {"key a", 'a', 0, 0},             {"key a cmd", 'a', 0, kModCommand},
      // Shift types the key's shifted character; a shifted character brings Shift along.
      {"key a shift", 'A', 0, kModShift}, {"key A", 'A', 0, kModShift},
      {"key 1 shift", '!', 18, kModShift}, {"key ?", '?', 44, kModShift},
      {"key /", '/', 44, 0},            {"key . cmd", '.', 47, kModCommand},
      {"key # option", '#', 20, kModShift | kModOption},
      // Characters of no key of the keyboard keep their Mac Roman code.
      {"key \xC3\xA9", 0x8E, kNoKeyCode, 0},  // é
      {"key \"\\\"\"", '"', 39, kModShift},
  };
  // ASSERT ends the case before keys[0] is read, so a wrong kind or an empty key list never
  // indexes out of range.
  for (const auto& c : cases) {
    ScriptCommand cmd = One(c.line);
    ASSERT_EQ(cmd.kind, ScriptCommandKind::Key) << c.line;
    ASSERT_EQ(cmd.keys.size(), 1u) << c.line;
    EXPECT_EQ(cmd.keys[0].key.charCode, c.charCode) << c.line;
    EXPECT_EQ(cmd.keys[0].key.keyCode, c.keyCode) << c.line;
    EXPECT_EQ(cmd.keys[0].modifiers, c.modifiers) << c.line;
  }
}

// After the spaces that follow "type", the rest of the line is the text: '#' there is not a
// comment, quotes keep spaces at the ends, and UTF-8 input becomes one Mac Roman byte per
// character.
TEST(HostScriptParse, TypeTakesTheRestOfTheLine) {
  struct Case {
    const char* line;
    std::string macRoman;
  } cases[] = {
      {"type hello world", "hello world"},
      {"type   x=1 # not a comment", "x=1 # not a comment"},
      {"type \" padded \"", " padded "},
      {"type f(x)\xE2\x89\xA0" "2\xCF\x80", "f(x)\xAD" "2\xB9"},  // ≠ and π
      {"TYPE Ab", "Ab"},
  };
  for (const auto& c : cases) {
    ScriptCommand cmd = One(c.line);
    ASSERT_EQ(cmd.kind, ScriptCommandKind::Type) << c.line;
    std::string typed;
    // The typed text is rebuilt from each key's character code, one byte per key.
    for (const auto& k : cmd.keys) typed += char(k.key.charCode);
    EXPECT_EQ(typed, c.macRoman) << c.line;
  }
  // Shift is set per key: the capital 'A' carries it and the lowercase 'b' does not.
  ScriptCommand ab = One("type Ab");
  EXPECT_EQ(ab.keys[0].modifiers, kModShift);
  EXPECT_EQ(ab.keys[1].modifiers, 0);
}

// A command number may be a signed decimal or a four-character code in single quotes. Menu words
// are split at spaces unless quoted, and their UTF-8 text is converted to Mac Roman. A screenshot
// path with a space needs quotes.
TEST(HostScriptParse, CommandsMenusAndScreenshots) {
  EXPECT_EQ(One("command 2135").command, 2135);
  EXPECT_EQ(One("command -3").command, -3);
  EXPECT_EQ(One("command 'Cu2C'").command, SInt32(FourCC("Cu2C")));
  EXPECT_EQ(One("menu File Open").menuPath, (std::vector<std::string>{"File", "Open"}));
  EXPECT_EQ(One("menu \"Scripts\" \"Sub folder\" \"Run \xE2\x80\xA6\"").menuPath,
            (std::vector<std::string>{"Scripts", "Sub folder", "Run \xC9"}));  // … is 0xC9
  EXPECT_EQ(One("screenshot out/step1.png").kind, ScriptCommandKind::Screenshot);
  EXPECT_EQ(One("screenshot \"out/step 1.png\"").path, "out/step 1.png");
}

TEST(HostScriptParse, CommentsBlankLinesAndLineNumbers) {
  HostScriptParse p = Parse("# a comment\n\n   \t\n  # indented comment\r\nmove 1 2\r\n\nquit");
  ASSERT_TRUE(p.ok()) << p.error;
  ASSERT_EQ(p.script.commands.size(), 2u);
  EXPECT_EQ(p.script.commands[0].line, 5);
  EXPECT_EQ(p.script.commands[1].line, 7);
}

// Each bad script must give its line in errorLine, start the message with "s.txt:N: ", and leave
// no commands, so a partly read script never runs.
TEST(HostScriptParse, BadLinesStopWithTheirNumber) {
  struct Case {
    const char* text;
    int line;
    const char* message;  // part of the error
  } cases[] = {
      {"clack 1 2", 1, "unknown command 'clack'"},
      {"move 1 2\nwait", 2, "usage: wait TICKS"},
      {"wait -1", 1, "out of range"},
      {"wait 3.5", 1, "'3.5' is not a whole number"},
      {"wait 10 20", 1, "unexpected '20'"},
      {"move 1", 1, "usage: move X Y"},
      {"move a 2", 1, "x 'a' is not a whole number"},
      {"move 640 0", 1, "off the 640x480 screen"},
      {"move 0 -1", 1, "off the 640x480 screen"},
      {"click 1 2 hyper", 1, "unknown modifier 'hyper'"},
      {"up now", 1, "unexpected 'now'"},
      {"drag 1 2 3", 1, "usage: drag"},
      {"drag 1 2 3 4 0", 1, "step count 0 is out of range"},
      {"drag 1 2 3 4 -2", 1, "out of range"},
      {"key", 1, "usage: key"},
      {"key ab", 1, "unknown key 'ab'"},
      {"key \xE4\xB8\xAD", 1, "Mac Roman lacks"},
      {"key a meta", 1, "unknown modifier 'meta'"},
      {"type", 1, "usage: type TEXT"},
      {"type \"a\" b", 1, "text after the quoted text"},
      {"command", 1, "usage: command"},
      {"command 'ABC'", 1, "four characters"},
      {"command twelve", 1, "not a whole number"},
      {"command 99999999999", 1, "out of range"},
      {"menu File", 1, "usage: menu"},
      {"menu File \"\"", 1, "empty menu text"},
      {"menu \"File Open", 1, "no closing"},
      {"screenshot", 1, "usage: screenshot"},
      {"screenshot a b", 1, "unexpected 'b'"},
      {"quit now", 1, "unexpected 'now'"},
      // Lines after a quit are checked too, and the first bad line is the one named.
      {"# c\nquit\nmove 1 2\nbogus\nbogus2", 4, "unknown command 'bogus'"},
  };
  for (const auto& c : cases) {
    HostScriptParse p = Parse(c.text);
    EXPECT_EQ(p.errorLine, c.line) << c.text;
    EXPECT_NE(p.error.find("s.txt:" + std::to_string(c.line) + ": "), std::string::npos)
        << p.error;
    EXPECT_NE(p.error.find(c.message), std::string::npos) << c.text << " -> " << p.error;
    EXPECT_TRUE(p.script.commands.empty()) << c.text;
  }
}

// What the script says wrongly is echoed in the message, its control characters escaped so
// that a terminal shows them rather than obeys them.
TEST(HostScriptParse, ErrorsEchoTheScriptEscaped) {
  struct Case {
    std::string line;
    const char* shown;
  } cases[] = {
      {std::string("fr\x1b[2Job"), "unknown command 'fr\\x1B[2Job'"},
      {std::string("click 1 1 sh\x02ift"), "unknown modifier 'sh\\x02ift'"},
      {std::string("wait 1\r2"), "'1\\r2' is not a whole number"},
      {std::string("key a\x7f"), "unknown key 'a\\x7F'"},
      {std::string("menu File \xff"), "menu text \"\\xFF\" has a character"},
      {std::string("bad \xc2\x85 caf\xc3\xa9"), "unknown command 'bad'"},
      {std::string("caf\xc3\xa9\x01"), "unknown command 'caf\xc3\xa9\\x01'"},
  };
  // Every byte of the message must be printable: any byte below 0x20, and 0x7F, is shown as an
  // uppercase \xNN or as \r. Well-formed UTF-8 such as "café" is left as it is.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    const HostScriptParse p = Parse(c.line);
    ASSERT_FALSE(p.ok());
    EXPECT_NE(p.error.find(c.shown), std::string::npos) << p.error;
    for (char ch : p.error) {
      const auto b = static_cast<unsigned char>(ch);
      EXPECT_TRUE(b >= 0x20 && b != 0x7F) << "raw byte " << int(b) << " in " << p.error;
    }
  }
  // The string is built with an explicit length of 3 so that the NUL stays inside it and must come
  // out as \x00. A C1 control, an overlong form and a cut-short sequence are escaped byte by byte,
  // while a complete sequence passes through.
  EXPECT_EQ(EscapeForMessage(std::string("a\0b", 3)), "a\\x00b");
  EXPECT_EQ(EscapeForMessage("\xc2\x85"), "\\xC2\\x85");      // a C1 control
  EXPECT_EQ(EscapeForMessage("\xc0\xaf"), "\\xC0\\xAF");      // an overlong '/'
  EXPECT_EQ(EscapeForMessage("\xe2\x82"), "\\xE2\\x82");      // cut short
  EXPECT_EQ(EscapeForMessage("\xe2\x82\xac"), "\xe2\x82\xac");  // the euro sign stays
}

// A file that cannot be read has no line at fault, so errorLine is -1 and the message names the
// path instead.
TEST(HostScriptParse, UnreadableFileIsAnError) {
  HostScriptParse p = LoadHostScript("/nonexistent/script.txt", 640, 480);
  EXPECT_FALSE(p.ok());
  EXPECT_EQ(p.errorLine, -1);
  EXPECT_NE(p.error.find("/nonexistent/script.txt"), std::string::npos);
}

}  // namespace
}  // namespace toolbox::host
