// Comparison keys of Mac Roman text: letters folded to capitals and stripped of their
// accents, as the Text Utilities compare and sort names.
#pragma once

#include <cstdint>
#include <string_view>

namespace toolbox::textutils {

// The capital of a Mac Roman letter ("é" gives "É"); other bytes are returned unchanged.
std::uint8_t UppercaseMacRoman(std::uint8_t c);

// The letter without its accent ("é" gives "e", "Ö" gives "O"); other bytes unchanged.
std::uint8_t StripDiacritic(std::uint8_t c);

// -1, 0 or 1 as a sorts before, with or after b, the given distinctions taken into account;
// bytes that fold to the same key are ordered by their byte values only when both
// distinctions are on.
int CompareMacRoman(std::string_view a, std::string_view b, bool caseSensitive,
                    bool diacriticSensitive);

// The order of names as the system sorts them for people: first by letters alone, then
// accents, then case, then bytes, so that "eve", "Eve", "ève" and "Ève" sit together.
int CompareForSorting(std::string_view a, std::string_view b);

}  // namespace toolbox::textutils
