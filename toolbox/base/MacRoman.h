// Conversion between the program's Mac Roman bytes and UTF-8 at the host boundary
// (file names, clipboard, window titles, resource sources).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace toolbox::text {

// The Unicode code point of one Mac Roman byte.
char32_t MacRomanToUnicode(std::uint8_t byte);

// The Mac Roman byte of a code point, or -1 when Mac Roman has none.
int UnicodeToMacRoman(char32_t code);

std::string MacRomanToUTF8(std::string_view macRoman);

// Characters without a Mac Roman form become `replacement`; malformed UTF-8 bytes too.
std::string UTF8ToMacRoman(std::string_view utf8, char replacement = '?');
// The Mac Roman bytes of UTF-8 text whose every character has one; false when a character
// has none or a byte is not UTF-8.
bool UTF8ToMacRomanExactly(std::string_view utf8, std::string& out);

// Pascal string helpers.
std::string PascalToString(const unsigned char* p);
void StringToPascal(std::string_view s, unsigned char* p);  // truncates to 255 bytes

}  // namespace toolbox::text
