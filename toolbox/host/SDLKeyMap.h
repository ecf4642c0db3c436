// SDL's keyboard in classic terms. The physical key gives the virtual key code (both are
// positions on the keyboard); the key's meaning gives the character code of keys that type
// no text. Control acts as the Command key, Alt as Option and the Super (logo) key as
// Control.
#pragma once

#include <SDL.h>

#include <optional>

#include "toolbox/base/MacTypes.h"

namespace toolbox::host {

// The virtual key code of a physical key, or kNoKeyCode.
UInt8 ClassicKeyCodeOfScancode(SDL_Scancode scancode);

// The character code of a key that types no text (return, enter, tab, escape, backspace,
// forward delete, arrows, home, end, page up and down, function keys, help), or nothing.
std::optional<UInt8> SpecialCharacterOfKey(SDL_Keycode key);

// Shift, Caps Lock, Control (as Command), Alt (as Option) and Super (as Control).
UInt16 ModifiersOfSDL(Uint16 sdlMod);

// True for the modifier keys themselves, which change the modifiers and type nothing.
bool IsModifierScancode(SDL_Scancode scancode);

// The Mac Roman character a key types with the Command key held (no text input comes
// then): the key's own character, shifted as on a US keyboard when Shift is down; 0 when
// the key has none.
UInt8 CommandCharacterOfKey(SDL_Keycode key, bool shift);

}  // namespace toolbox::host
