// The classic keyboard: virtual key codes (positions on the ANSI keyboard, as the 128-key
// map reports them) and the character codes keys type. Shared by the script's key names
// and the SDL key mapping.
#pragma once

#include <optional>
#include <string_view>

#include "toolbox/base/MacTypes.h"

namespace toolbox::host {

struct ClassicKey {
  UInt8 charCode = 0;
  UInt8 keyCode = 0;
  friend bool operator==(const ClassicKey&, const ClassicKey&) = default;
};

// Virtual key codes of the keys that have no character of their own.
namespace vk {
inline constexpr UInt8 kReturn = 36, kTab = 48, kSpace = 49, kBackspace = 51, kEscape = 53;
inline constexpr UInt8 kRightCommand = 54, kCommand = 55, kShift = 56, kCapsLock = 57;
inline constexpr UInt8 kOption = 58, kControl = 59, kRightShift = 60, kRightOption = 61;
inline constexpr UInt8 kRightControl = 62, kKeypadEnter = 76, kHome = 115, kPageUp = 116;
inline constexpr UInt8 kForwardDelete = 117, kEnd = 119, kPageDown = 121, kLeft = 123;
inline constexpr UInt8 kRight = 124, kDown = 125, kUp = 126;
inline constexpr UInt8 kF1 = 122, kF2 = 120, kF3 = 99, kF4 = 118, kF5 = 96, kF6 = 97;
inline constexpr UInt8 kF7 = 98, kF8 = 100, kF9 = 101, kF10 = 109, kF11 = 103, kF12 = 111;
}  // namespace vk

// Character codes of the special keys.
namespace kc {
inline constexpr UInt8 kHome = 1, kEnter = 3, kEnd = 4, kBackspace = 8, kTab = 9;
inline constexpr UInt8 kPageUp = 11, kPageDown = 12, kReturn = 13, kFunctionKey = 16;
inline constexpr UInt8 kEscape = 27, kLeft = 28, kRight = 29, kUp = 30, kDown = 31;
inline constexpr UInt8 kSpace = 32, kDelete = 127;
}  // namespace kc

// A named key of the scripts (return, enter, tab, escape, backspace, delete, left, right,
// up, down, home, end, pageup, pagedown, space, f1 … f12), case ignored.
std::optional<ClassicKey> ClassicKeyNamed(std::string_view name);

// Where a character lies on the US keyboard: its key and whether Shift is needed. Only
// ASCII characters of the keyboard (and tab and return) have one.
struct KeyPosition {
  UInt8 keyCode = 0;
  bool shift = false;
  friend bool operator==(const KeyPosition&, const KeyPosition&) = default;
};
std::optional<KeyPosition> KeyPositionOf(UInt8 character);

// The character a key of the US keyboard types, with or without Shift; 0 for none.
UInt8 CharacterOfKey(UInt8 keyCode, bool shift);

}  // namespace toolbox::host
