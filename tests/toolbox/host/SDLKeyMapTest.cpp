// SDL keys in classic terms, and the records the translator makes from SDL events, all
// without opening a window.
#include "toolbox/host/SDLKeyMap.h"

#include <gtest/gtest.h>

#include <cstring>

#include "toolbox/host/ClassicKeys.h"
#include "toolbox/host/SDLInputTranslator.h"

namespace toolbox::host {
namespace {

// Each row pairs a physical key (an SDL scancode, which follows the key's place on the keyboard
// rather than the letter a layout prints on it) with the virtual key code the program expects; the
// last row checks that a key with no classic counterpart gives kNoKeyCode instead of some code.
TEST(SDLKeyMap, PhysicalKeysGiveVirtualKeyCodes) {
  struct Case {
    SDL_Scancode scancode;
    UInt8 keyCode;
  } cases[] = {
      {SDL_SCANCODE_A, 0},           {SDL_SCANCODE_S, 1},          {SDL_SCANCODE_Z, 6},
      {SDL_SCANCODE_Q, 12},          {SDL_SCANCODE_1, 18},         {SDL_SCANCODE_0, 29},
      {SDL_SCANCODE_RETURN, 36},     {SDL_SCANCODE_TAB, 48},       {SDL_SCANCODE_SPACE, 49},
      {SDL_SCANCODE_BACKSPACE, 51},  {SDL_SCANCODE_ESCAPE, 53},    {SDL_SCANCODE_LCTRL, 55},
      {SDL_SCANCODE_LSHIFT, 56},     {SDL_SCANCODE_CAPSLOCK, 57},  {SDL_SCANCODE_LALT, 58},
      {SDL_SCANCODE_LGUI, 59},       {SDL_SCANCODE_KP_ENTER, 76},  {SDL_SCANCODE_KP_5, 87},
      {SDL_SCANCODE_F1, 122},        {SDL_SCANCODE_F5, 96},        {SDL_SCANCODE_F12, 111},
      {SDL_SCANCODE_HOME, 115},      {SDL_SCANCODE_PAGEUP, 116},   {SDL_SCANCODE_DELETE, 117},
      {SDL_SCANCODE_END, 119},       {SDL_SCANCODE_PAGEDOWN, 121}, {SDL_SCANCODE_LEFT, 123},
      {SDL_SCANCODE_RIGHT, 124},     {SDL_SCANCODE_DOWN, 125},     {SDL_SCANCODE_UP, 126},
      {SDL_SCANCODE_APPLICATION, kNoKeyCode},
  };
  // The scancode's name in the failure message shows which row failed, since the loop alone does
  // not.
  for (const auto& c : cases)
    EXPECT_EQ(ClassicKeyCodeOfScancode(c.scancode), c.keyCode) << SDL_GetScancodeName(c.scancode);
}

// Keys that type no text get a fixed classic character from SpecialCharacterOfKey; keys that do
// type text must give nothing, so their character comes later from the text event. F1 and F12 both
// give 16, so function keys differ only by their key code.
TEST(SDLKeyMap, KeysWithoutTextGiveClassicCharacters) {
  struct Case {
    SDL_Keycode key;
    // -1 marks a row where the result must test false rather than equal a character.
    int charCode;  // -1: a key that types text
  } cases[] = {
      {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 3}, {SDLK_TAB, 9},     {SDLK_ESCAPE, 27},
      {SDLK_BACKSPACE, 8}, {SDLK_DELETE, 127}, {SDLK_LEFT, 28}, {SDLK_RIGHT, 29},
      {SDLK_UP, 30},     {SDLK_DOWN, 31},    {SDLK_HOME, 1},    {SDLK_END, 4},
      {SDLK_PAGEUP, 11}, {SDLK_PAGEDOWN, 12}, {SDLK_F1, 16},    {SDLK_F12, 16},
      {SDLK_a, -1},      {SDLK_SPACE, -1},   {SDLK_KP_1, -1},
  };
  for (const auto& c : cases) {
    // The result converts to bool for the "types text" rows and compares to a UInt8 for the
    // others.
    auto ch = SpecialCharacterOfKey(c.key);
    if (c.charCode < 0)
      EXPECT_FALSE(ch) << SDL_GetKeyName(c.key);
    else
      EXPECT_EQ(ch, UInt8(c.charCode)) << SDL_GetKeyName(c.key);
  }
}

// Modifier masks cross over: SDL Control becomes Command, Alt becomes Option, the GUI key becomes
// Control and Caps Lock is kept; Num Lock maps to nothing. The last row checks that a left Shift,
// right Control and left Alt pressed together give the union of their three flags.
TEST(SDLKeyMap, ControlIsCommandAltIsOptionSuperIsControl) {
  struct Case {
    Uint16 sdl;
    UInt16 mods;
  } cases[] = {
      {KMOD_NONE, 0},           {KMOD_LSHIFT, kModShift},   {KMOD_RSHIFT, kModShift},
      {KMOD_LCTRL, kModCommand}, {KMOD_RCTRL, kModCommand}, {KMOD_LALT, kModOption},
      {KMOD_RALT, kModOption},  {KMOD_LGUI, kModControl},   {KMOD_CAPS, kModCapsLock},
      {KMOD_NUM, 0},
      {Uint16(KMOD_LSHIFT | KMOD_RCTRL | KMOD_LALT), kModShift | kModCommand | kModOption},
  };
  // Streaming c.sdl prints the raw mask, which is enough to find the row.
  for (const auto& c : cases) EXPECT_EQ(ModifiersOfSDL(c.sdl), c.mods) << c.sdl;
}

// CommandCharacterOfKey gives the character a key types with Command: the shift flag picks the
// shifted one ('1' gives '!', '=' gives '+'), a keycode outside ASCII is turned into its Mac Roman
// byte, and keys with no character give 0.
TEST(SDLKeyMap, CommandKeysTypeTheirOwnCharacter) {
  EXPECT_EQ(CommandCharacterOfKey(SDLK_q, false), 'q');
  EXPECT_EQ(CommandCharacterOfKey(SDLK_q, true), 'Q');
  EXPECT_EQ(CommandCharacterOfKey(SDLK_1, true), '!');
  EXPECT_EQ(CommandCharacterOfKey(SDLK_PERIOD, false), '.');
  EXPECT_EQ(CommandCharacterOfKey(SDLK_EQUALS, true), '+');
  EXPECT_EQ(CommandCharacterOfKey(SDL_Keycode(0xE9), false), 0x8E);  // é on a French keyboard
  EXPECT_EQ(CommandCharacterOfKey(SDLK_F3, false), 0);
  EXPECT_EQ(CommandCharacterOfKey(SDLK_UNKNOWN, false), 0);
}

// --- The translator, fed synthetic SDL events.

SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, SDL_Keycode key, Uint16 mod,
                   bool repeat = false) {
  // Zero-initialized, so every field not set below, such as the window ID and the timestamp, is 0.
  SDL_Event e{};
  e.type = type;
  // The key member carries its own type field, so it is set to match the event's type.
  e.key.type = type;
  // Pressed or released follows from the event type, so callers cannot build a down that claims to
  // be released.
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event TextEvent(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // Copying at most one byte less than the buffer leaves its last byte as the zero from e{}, so
  // the text always ends with a terminator, even when it is cut short.
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  return e;
}

SDL_Event MouseEvent(Uint32 type, int x, int y, Uint8 button = 0) {
  SDL_Event e{};
  e.type = type;
  // Motion and button events keep their coordinates in different members of the union, so they are
  // written to the member that matches the type.
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.x = x;
    e.button.y = y;
    // SDL numbers the buttons 1 for left, 2 for middle and 3 for right; the cases below depend on
    // this numbering.
    e.button.button = button;
  }
  return e;
}

// Only the kind of window event is set; its window ID stays 0.
SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// A new translator for a 640 × 480 screen is made on each call, so held modifiers, a pressed
// button or a key down still waiting for its text cannot carry over from one case to the next.
std::vector<std::string> Translate(const std::vector<SDL_Event>& events) {
  SDLInputTranslator t(640, 480);
  std::vector<HostInputRecord> out;
  for (const auto& e : events) t.Translate(e, out);
  std::vector<std::string> lines;
  // Records become Describe strings, so a mismatch prints as readable text.
  for (const auto& r : out) lines.push_back(Describe(r));
  return lines;
}

// Each case feeds a sequence of events and lists every record it must produce, in order; an empty
// list means the events must produce no record at all.
TEST(SDLInputTranslator, EventsBecomeRecords) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    std::vector<std::string> records;
  } cases[] = {
      {"typed letter: the key down waits for its text",
       {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, 0), TextEvent("a"),
        KeyEvent(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a, 0)},
       {"keydown (0,0) char 97 key 0", "keyup (0,0) char 97 key 0"}},
      {"shifted letter",
       {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT),
        KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT), TextEvent("A"),
        KeyEvent(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT),
        KeyEvent(SDL_KEYUP, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 0)},
       {"modifiers (0,0) shift", "keydown (0,0) shift char 65 key 0",
        "keyup (0,0) shift char 65 key 0", "modifiers (0,0)"}},
      {"text becomes Mac Roman",
       {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_2, SDLK_2, 0), TextEvent("\xC3\xA9"),
        KeyEvent(SDL_KEYUP, SDL_SCANCODE_2, SDLK_2, 0)},
       {"keydown (0,0) char 142 key 19", "keyup (0,0) char 142 key 19"}},
      {"characters Mac Roman lacks are dropped",
       {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, 0), TextEvent("\xE4\xB8\xAD"),
        KeyEvent(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a, 0)},
       {}},
      {"composed text without a key comes as down and up",
       {TextEvent("\xC3\xBC")},
       {"keydown (0,0) char 159 key 255", "keyup (0,0) char 159 key 255"}},
      {"return, enter, delete and arrows come at once",
       {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, 0),
        KeyEvent(SDL_KEYUP, SDL_SCANCODE_RETURN, SDLK_RETURN, 0),
        KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0),
        KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_DELETE, SDLK_DELETE, 0),
        KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_UP, SDLK_UP, 0),
        KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_UP, SDLK_UP, 0, true)},
       {"keydown (0,0) char 13 key 36", "keyup (0,0) char 13 key 36",
        "keydown (0,0) char 3 key 76", "keydown (0,0) char 127 key 117",
        "keydown (0,0) char 30 key 126", "keydown (0,0) char 30 key 126 repeat"}},
      {"Control acts as Command: the key's character at once, its text ignored",
       {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL),
        KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL), TextEvent("c"),
        KeyEvent(SDL_KEYUP, SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL),
        KeyEvent(SDL_KEYUP, SDL_SCANCODE_LCTRL, SDLK_LCTRL, 0)},
       {"modifiers (0,0) cmd", "keydown (0,0) cmd char 99 key 8",
        "keyup (0,0) cmd char 99 key 8", "modifiers (0,0)"}},
      {"Alt is Option",
       {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT)},
       {"modifiers (0,0) option"}},
      {"Caps Lock",
       {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, KMOD_CAPS)},
       {"modifiers (0,0) capslock"}},
      {"a key whose down typed nothing has no up",
       {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_APPLICATION, SDLK_APPLICATION, 0),
        KeyEvent(SDL_KEYUP, SDL_SCANCODE_APPLICATION, SDLK_APPLICATION, 0)},
       {}},
      {"left button",
       {MouseEvent(SDL_MOUSEMOTION, 30, 40), MouseEvent(SDL_MOUSEBUTTONDOWN, 31, 41, 1),
        MouseEvent(SDL_MOUSEBUTTONUP, 32, 42, 1)},
       {"move (30,40)", "down (31,41)", "up (32,42)"}},
      {"right button: a click with Control, for contextual menus",
       {MouseEvent(SDL_MOUSEBUTTONDOWN, 5, 6, 3), MouseEvent(SDL_MOUSEBUTTONUP, 5, 6, 3),
        MouseEvent(SDL_MOUSEMOTION, 7, 7)},
       {"down (5,6) control", "up (5,6) control", "move (7,7)"}},
      {"Super with the left button is a control-click; Control with it a command-click",
       {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LGUI, SDLK_LGUI, KMOD_LGUI),
        MouseEvent(SDL_MOUSEBUTTONDOWN, 1, 1, 1), MouseEvent(SDL_MOUSEBUTTONUP, 1, 1, 1),
        KeyEvent(SDL_KEYUP, SDL_SCANCODE_LGUI, SDLK_LGUI, KMOD_LCTRL),
        MouseEvent(SDL_MOUSEBUTTONDOWN, 1, 1, 1)},
       {"modifiers (0,0) control", "down (1,1) control", "up (1,1) control",
        "modifiers (1,1) cmd", "down (1,1) cmd"}},
      {"a second button while one is down, and the middle button, are ignored",
       {MouseEvent(SDL_MOUSEBUTTONDOWN, 1, 1, 1), MouseEvent(SDL_MOUSEBUTTONDOWN, 1, 1, 3),
        MouseEvent(SDL_MOUSEBUTTONUP, 1, 1, 3), MouseEvent(SDL_MOUSEBUTTONDOWN, 1, 1, 2),
        MouseEvent(SDL_MOUSEBUTTONUP, 1, 1, 1)},
       {"down (1,1)", "up (1,1)"}},
      {"the pointer stays on the screen",
       {MouseEvent(SDL_MOUSEMOTION, -5, 900)},
       {"move (0,479)"}},
      {"the pointer leaves the window and comes back",
       {MouseEvent(SDL_MOUSEMOTION, 8, 9), WindowEvent(SDL_WINDOWEVENT_LEAVE),
        WindowEvent(SDL_WINDOWEVENT_ENTER), MouseEvent(SDL_MOUSEMOTION, 10, 9)},
       {"move (8,9)", "move (8,9) outside", "move (8,9)", "move (10,9)"}},
      {"focus, quit",
       {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
        WindowEvent(SDL_WINDOWEVENT_EXPOSED), SDL_Event{SDL_QUIT}},
       {"focus (0,0) inactive", "focus (0,0) active", "quit (0,0)"}},
  };
  // The case's name is printed with a failing comparison.
  for (const auto& c : cases) EXPECT_EQ(Translate(c.events), c.records) << c.what;
}

// In a window twice the screen's size with bars left and right, the mouse lands on the
// screen point shown under it.
TEST(SDLInputTranslator, TheMouseMapsBackThroughTheViewport) {
  SDLInputTranslator t(640, 480);
  HostViewport viewport(640, 480);
  // Worked numbers: doubling fills the height exactly (480 × 2 = 960) and gives 1280 of width, so
  // the 200 spare pixels become 100-pixel bars on the left and the right.
  viewport.SetWindowSize(1480, 960);  // 1280 × 960 shown, 100 pixels of bar each side
  t.SetViewport(viewport);
  std::vector<HostInputRecord> out;
  // On the left bar's inner edge: (100 − 100) / 2 = 0 and 0 / 2 = 0, giving (0,0).
  t.Translate(MouseEvent(SDL_MOUSEMOTION, 100, 0), out);
  // (301 − 100) / 2 = 100 after truncation and 401 / 2 = 200, giving (100,200).
  t.Translate(MouseEvent(SDL_MOUSEBUTTONDOWN, 301, 401, 1), out);
  // (1479 − 100) / 2 = 689 is past the right edge and is held to 639; 959 / 2 = 479.
  t.Translate(MouseEvent(SDL_MOUSEBUTTONUP, 1479, 959, 1), out);
  // A point on the left bar gives (20 − 100) / 2 = −40, held to 0; the row is 20 / 2 = 10.
  t.Translate(MouseEvent(SDL_MOUSEMOTION, 20, 20), out);
  std::vector<std::string> lines;
  for (const auto& r : out) lines.push_back(Describe(r));
  EXPECT_EQ(lines, (std::vector<std::string>{"move (0,0)", "down (100,200)", "up (639,479)",
                                             "move (0,10)"}));
}

// A drag onto the desktop ends its press in another window: the program gets one release,
// where the button came up, and SDL's late one (or the one it makes up on losing the
// pointer, at the last place it saw) is dropped.
TEST(SDLInputTranslator, APressEndedElsewhereGetsOneReleaseAtItsPlace) {
  SDLInputTranslator t(640, 480);
  std::vector<HostInputRecord> out;
  t.Translate(MouseEvent(SDL_MOUSEBUTTONDOWN, 10, 10, 1), out);
  t.Translate(MouseEvent(SDL_MOUSEMOTION, 639, 10), out);
  // Ending the press from outside produces the single release, at the given place rather than at
  // the last motion (639,10).
  t.EndPressAt(150, 100, out);
  // SDL's own release arrives after the press has already ended, and the expected list shows it
  // produces nothing.
  t.Translate(MouseEvent(SDL_MOUSEBUTTONUP, 639, 10, 1), out);
  // A second end with no press down must add nothing either.
  t.EndPressAt(5, 5, out);  // no press left to end
  // A fresh press after all of this still comes through as a normal down.
  t.Translate(MouseEvent(SDL_MOUSEBUTTONDOWN, 20, 20, 1), out);
  std::vector<std::string> lines;
  for (const auto& r : out) lines.push_back(Describe(r));
  EXPECT_EQ(lines, (std::vector<std::string>{"down (10,10)", "move (639,10)", "up (150,100)",
                                             "down (20,20)"}));
}

TEST(SDLInputTranslator, DroppedFilesKeepTheirPath) {
  SDLInputTranslator t(640, 480);
  std::vector<HostInputRecord> out;
  // The path holds UTF-8 (é as two bytes), and the record must keep those bytes unchanged, unlike
  // typed text, which is turned into Mac Roman.
  char path[] = "/home/u/Graphes/d\xC3\xA9mo.txt";
  SDL_Event e{};
  e.type = SDL_DROPFILE;
  e.drop.file = path;
  t.Translate(e, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, HostInputKind::FileDropped);
  EXPECT_EQ(out[0].path, path);
}

// ClassicKeyNamed gives a named key's character and key code; "f13" and a plain letter have no
// entry and give nothing.
TEST(ClassicKeys, NamesAndKeyboardPositions) {
  EXPECT_EQ(ClassicKeyNamed("Return"), (ClassicKey{13, 36}));
  EXPECT_EQ(ClassicKeyNamed("f7"), (ClassicKey{16, 98}));
  EXPECT_FALSE(ClassicKeyNamed("f13"));
  EXPECT_FALSE(ClassicKeyNamed("a"));
  // 'm' and 'M' share key code 46 and differ only in shift; '~' needs shift; 0x8E, a byte outside
  // ASCII, has no key position.
  EXPECT_EQ(KeyPositionOf('m'), (KeyPosition{46, false}));
  EXPECT_EQ(KeyPositionOf('M'), (KeyPosition{46, true}));
  EXPECT_EQ(KeyPositionOf('~'), (KeyPosition{50, true}));
  EXPECT_FALSE(KeyPositionOf(0x8E));
  // Every character key types back the character it was found by.
  for (int c = 32; c < 127; ++c) {
    // The round trip over printable ASCII (32 through 126) checks that the character-to-position
    // table and the position-to-character table agree at every entry.
    auto pos = KeyPositionOf(UInt8(c));
    ASSERT_TRUE(pos) << c;
    EXPECT_EQ(CharacterOfKey(pos->keyCode, pos->shift), c) << c;
  }
}

}  // namespace
}  // namespace toolbox::host
