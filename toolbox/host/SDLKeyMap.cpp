/*
 * Translates SDL keyboard input into classic terms using two constant tables and a few small
 * functions. Physical scancodes become virtual key codes by a linear search of one table. Keycodes
 * of keys that type no text become character codes by a search of the other. SDL's modifier bits
 * are remapped, and Command-key characters are worked out from the keycode itself. No state is
 * kept between calls, so each function answers from its arguments and the tables alone, and they
 * can be called in any order.
 */
#include "toolbox/host/SDLKeyMap.h"

#include "toolbox/base/MacRoman.h"
#include "toolbox/host/ClassicKeys.h"
#include "toolbox/host/HostInput.h"

namespace toolbox::host {
namespace {

// One entry of the physical-key table: the scancode SDL reports for a key, and the virtual key
// code the program expects for the same position. Numeric codes stand as given; named vk constants
// are used where the program has a name for the key.
struct ScancodeKey {
  SDL_Scancode scancode;
  UInt8 keyCode;
};

// Searched front to back, so a scancode listed twice would give its first code. Scancodes missing
// from the table, SDL_SCANCODE_MODE among them, get kNoKeyCode. The Ctrl keys map to the Command
// codes and the GUI keys to the Control codes, matching ModifiersOfSDL.
constexpr ScancodeKey kScancodes[] = {
    {SDL_SCANCODE_A, 0},  {SDL_SCANCODE_S, 1},  {SDL_SCANCODE_D, 2},  {SDL_SCANCODE_F, 3},
    {SDL_SCANCODE_H, 4},  {SDL_SCANCODE_G, 5},  {SDL_SCANCODE_Z, 6},  {SDL_SCANCODE_X, 7},
    {SDL_SCANCODE_C, 8},  {SDL_SCANCODE_V, 9},  {SDL_SCANCODE_NONUSBACKSLASH, 10},
    {SDL_SCANCODE_B, 11}, {SDL_SCANCODE_Q, 12}, {SDL_SCANCODE_W, 13}, {SDL_SCANCODE_E, 14},
    {SDL_SCANCODE_R, 15}, {SDL_SCANCODE_Y, 16}, {SDL_SCANCODE_T, 17}, {SDL_SCANCODE_1, 18},
    {SDL_SCANCODE_2, 19}, {SDL_SCANCODE_3, 20}, {SDL_SCANCODE_4, 21}, {SDL_SCANCODE_6, 22},
    {SDL_SCANCODE_5, 23}, {SDL_SCANCODE_EQUALS, 24}, {SDL_SCANCODE_9, 25},
    {SDL_SCANCODE_7, 26}, {SDL_SCANCODE_MINUS, 27}, {SDL_SCANCODE_8, 28},
    {SDL_SCANCODE_0, 29}, {SDL_SCANCODE_RIGHTBRACKET, 30}, {SDL_SCANCODE_O, 31},
    {SDL_SCANCODE_U, 32}, {SDL_SCANCODE_LEFTBRACKET, 33}, {SDL_SCANCODE_I, 34},
    {SDL_SCANCODE_P, 35}, {SDL_SCANCODE_RETURN, vk::kReturn}, {SDL_SCANCODE_L, 37},
    {SDL_SCANCODE_J, 38}, {SDL_SCANCODE_APOSTROPHE, 39}, {SDL_SCANCODE_K, 40},
    {SDL_SCANCODE_SEMICOLON, 41}, {SDL_SCANCODE_BACKSLASH, 42}, {SDL_SCANCODE_COMMA, 43},
    {SDL_SCANCODE_SLASH, 44}, {SDL_SCANCODE_N, 45}, {SDL_SCANCODE_M, 46},
    {SDL_SCANCODE_PERIOD, 47}, {SDL_SCANCODE_TAB, vk::kTab}, {SDL_SCANCODE_SPACE, vk::kSpace},
    {SDL_SCANCODE_GRAVE, 50}, {SDL_SCANCODE_BACKSPACE, vk::kBackspace},
    {SDL_SCANCODE_ESCAPE, vk::kEscape}, {SDL_SCANCODE_RCTRL, vk::kRightCommand},
    {SDL_SCANCODE_LCTRL, vk::kCommand}, {SDL_SCANCODE_LSHIFT, vk::kShift},
    {SDL_SCANCODE_CAPSLOCK, vk::kCapsLock}, {SDL_SCANCODE_LALT, vk::kOption},
    {SDL_SCANCODE_LGUI, vk::kControl}, {SDL_SCANCODE_RSHIFT, vk::kRightShift},
    {SDL_SCANCODE_RALT, vk::kRightOption}, {SDL_SCANCODE_RGUI, vk::kRightControl},
    {SDL_SCANCODE_KP_PERIOD, 65}, {SDL_SCANCODE_KP_MULTIPLY, 67}, {SDL_SCANCODE_KP_PLUS, 69},
    {SDL_SCANCODE_NUMLOCKCLEAR, 71}, {SDL_SCANCODE_KP_DIVIDE, 75},
    {SDL_SCANCODE_KP_ENTER, vk::kKeypadEnter}, {SDL_SCANCODE_KP_MINUS, 78},
    {SDL_SCANCODE_KP_EQUALS, 81}, {SDL_SCANCODE_KP_0, 82}, {SDL_SCANCODE_KP_1, 83},
    {SDL_SCANCODE_KP_2, 84}, {SDL_SCANCODE_KP_3, 85}, {SDL_SCANCODE_KP_4, 86},
    {SDL_SCANCODE_KP_5, 87}, {SDL_SCANCODE_KP_6, 88}, {SDL_SCANCODE_KP_7, 89},
    {SDL_SCANCODE_KP_8, 91}, {SDL_SCANCODE_KP_9, 92}, {SDL_SCANCODE_F1, vk::kF1},
    {SDL_SCANCODE_F2, vk::kF2}, {SDL_SCANCODE_F3, vk::kF3}, {SDL_SCANCODE_F4, vk::kF4},
    {SDL_SCANCODE_F5, vk::kF5}, {SDL_SCANCODE_F6, vk::kF6}, {SDL_SCANCODE_F7, vk::kF7},
    {SDL_SCANCODE_F8, vk::kF8}, {SDL_SCANCODE_F9, vk::kF9}, {SDL_SCANCODE_F10, vk::kF10},
    {SDL_SCANCODE_F11, vk::kF11}, {SDL_SCANCODE_F12, vk::kF12}, {SDL_SCANCODE_INSERT, 114},
    {SDL_SCANCODE_HOME, vk::kHome}, {SDL_SCANCODE_PAGEUP, vk::kPageUp},
    {SDL_SCANCODE_DELETE, vk::kForwardDelete}, {SDL_SCANCODE_END, vk::kEnd},
    {SDL_SCANCODE_PAGEDOWN, vk::kPageDown}, {SDL_SCANCODE_LEFT, vk::kLeft},
    {SDL_SCANCODE_RIGHT, vk::kRight}, {SDL_SCANCODE_DOWN, vk::kDown},
    {SDL_SCANCODE_UP, vk::kUp},
};

// Pairs a keycode (the key's meaning after the layout is applied) with the character code
// delivered at once, because SDL sends no text for that key.
struct SpecialKey {
  SDL_Keycode key;
  UInt8 charCode;
};

// Both return keycodes give the return character, while the keypad's enter gives its own. All
// twelve function keys share one character code, so they can be told apart only by their virtual
// key codes.
constexpr SpecialKey kSpecialKeys[] = {
    {SDLK_RETURN, kc::kReturn},     {SDLK_RETURN2, kc::kReturn},   {SDLK_KP_ENTER, kc::kEnter},
    {SDLK_TAB, kc::kTab},           {SDLK_ESCAPE, kc::kEscape},    {SDLK_BACKSPACE, kc::kBackspace},
    {SDLK_DELETE, kc::kDelete},     {SDLK_LEFT, kc::kLeft},        {SDLK_RIGHT, kc::kRight},
    {SDLK_UP, kc::kUp},             {SDLK_DOWN, kc::kDown},        {SDLK_HOME, kc::kHome},
    {SDLK_END, kc::kEnd},           {SDLK_PAGEUP, kc::kPageUp},    {SDLK_PAGEDOWN, kc::kPageDown},
    {SDLK_INSERT, 5},  // the help key's character
    {SDLK_F1, kc::kFunctionKey},    {SDLK_F2, kc::kFunctionKey},   {SDLK_F3, kc::kFunctionKey},
    {SDLK_F4, kc::kFunctionKey},    {SDLK_F5, kc::kFunctionKey},   {SDLK_F6, kc::kFunctionKey},
    {SDLK_F7, kc::kFunctionKey},    {SDLK_F8, kc::kFunctionKey},   {SDLK_F9, kc::kFunctionKey},
    {SDLK_F10, kc::kFunctionKey},   {SDLK_F11, kc::kFunctionKey},  {SDLK_F12, kc::kFunctionKey},
};

}  // namespace

// Linear scan of the table; the first match wins.
UInt8 ClassicKeyCodeOfScancode(SDL_Scancode scancode) {
  for (const auto& k : kScancodes)
    if (k.scancode == scancode) return k.keyCode;
  return kNoKeyCode;
}

// An empty result means the key is none of the listed non-text keys; letters, digits and
// punctuation all land here.
std::optional<UInt8> SpecialCharacterOfKey(SDL_Keycode key) {
  for (const auto& k : kSpecialKeys)
    if (k.key == key) return k.charCode;
  return std::nullopt;
}

// KMOD_SHIFT, KMOD_CTRL, KMOD_ALT and KMOD_GUI each cover the left and right key, so either side
// sets the one classic bit. For example, right Ctrl plus left Shift gives kModCommand | kModShift.
UInt16 ModifiersOfSDL(Uint16 sdlMod) {
  UInt16 mods = 0;
  if (sdlMod & KMOD_SHIFT) mods |= kModShift;
  if (sdlMod & KMOD_CAPS) mods |= kModCapsLock;
  if (sdlMod & KMOD_CTRL) mods |= kModCommand;
  if (sdlMod & KMOD_ALT) mods |= kModOption;
  if (sdlMod & KMOD_GUI) mods |= kModControl;
  return mods;
}

// MODE counts as a modifier here even though the scancode table gives it no code, so it never
// types anything.
bool IsModifierScancode(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL:
    case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT:
    case SDL_SCANCODE_LALT: case SDL_SCANCODE_RALT:
    case SDL_SCANCODE_LGUI: case SDL_SCANCODE_RGUI:
    case SDL_SCANCODE_CAPSLOCK: case SDL_SCANCODE_MODE:
      return true;
    default:
      return false;
  }
}

// SDL keycodes of keys that have a character equal that character's Unicode value, while keys
// without one carry SDLK_SCANCODE_MASK. Those, and zero or negative codes, give 0.
UInt8 CommandCharacterOfKey(SDL_Keycode key, bool shift) {
  if (key <= 0 || (key & SDLK_SCANCODE_MASK)) return 0;
  // In the ASCII range, control characters and DEL give 0; every other character is returned as
  // itself unless Shift changes it.
  if (key < 0x80) {
    if (key < 0x20 || key == 0x7F) return 0;
    // With Shift held, the character is looked up as a key position. Only when that position is
    // the unshifted one is the same key's shifted character returned, so a character that is
    // already shifted is not shifted twice.
    if (shift)
      if (auto pos = KeyPositionOf(UInt8(key)); pos && !pos->shift)
        return CharacterOfKey(pos->keyCode, true);
    return UInt8(key);
  }
  // Above ASCII the keycode is converted to Mac Roman. A code point Mac Roman lacks gives a
  // negative result, and so 0.
  int mac = text::UnicodeToMacRoman(char32_t(key));
  return mac < 0 ? 0 : UInt8(mac);
}

}  // namespace toolbox::host
