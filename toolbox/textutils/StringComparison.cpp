// Folding goes through Unicode, where the Latin letters of Mac Roman have their plain
// capital and base letter in Latin-1 (and œ, ÿ just beyond it).
#include "toolbox/textutils/StringComparison.h"

#include <algorithm>

#include "toolbox/base/MacRoman.h"

namespace toolbox::textutils {
namespace {

// Base letters of U+00C0 to U+00FF; 0 keeps the character as it is.
constexpr char kLatin1Base[64] = {
    'A', 'A', 'A', 'A', 'A', 'A', 0,   'C', 'E', 'E', 'E', 'E', 'I', 'I', 'I', 'I',
    0,   'N', 'O', 'O', 'O', 'O', 'O', 0,   'O', 'U', 'U', 'U', 'U', 'Y', 0,   0,
    'a', 'a', 'a', 'a', 'a', 'a', 0,   'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i',
    0,   'n', 'o', 'o', 'o', 'o', 'o', 0,   'o', 'u', 'u', 'u', 'u', 'y', 0,   'y',
};

// UnicodeToMacRoman gives a negative value when the code point has no Mac Roman byte. The caller's
// fallback, the original byte, is then kept, so folding can only map to bytes that exist.
std::uint8_t FromUnicode(char32_t u, std::uint8_t fallback) {
  const int b = text::UnicodeToMacRoman(u);
  return b < 0 ? fallback : std::uint8_t(b);
}

// Without either distinction, the byte loses its accent and then becomes a capital: "é" gives "e",
// then "E".
std::uint8_t Fold(std::uint8_t c, bool caseSensitive, bool diacriticSensitive) {
  if (!diacriticSensitive) c = StripDiacritic(c);
  if (!caseSensitive) c = UppercaseMacRoman(c);
  return c;
}

}  // namespace

// ASCII letters are shifted directly. High bytes go through Unicode, where Latin-1 small letters
// U+00E0 to U+00FE sit 0x20 above their capitals, except U+00F7, the division sign. Example: "é"
// is U+00E9, and minus 0x20 gives U+00C9 "É". "ÿ" and "œ" have capitals outside that block and are
// mapped by hand.
std::uint8_t UppercaseMacRoman(std::uint8_t c) {
  if (c >= 'a' && c <= 'z') return std::uint8_t(c - 'a' + 'A');
  if (c < 0x80) return c;
  const char32_t u = text::MacRomanToUnicode(c);
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return FromUnicode(u - 0x20, c);
  if (u == 0xFF) return FromUnicode(0x178, c);
  if (u == 0x153) return FromUnicode(0x152, c);
  return c;
}

// The table is indexed by u − 0xC0. Example: "é" (U+00E9) is index 41, which is 'e'. Zero entries
// (Æ, ×, ß, æ, ÷ and others) keep the byte, and ASCII never changes.
std::uint8_t StripDiacritic(std::uint8_t c) {
  if (c < 0x80) return c;
  const char32_t u = text::MacRomanToUnicode(c);
  if (u >= 0xC0 && u <= 0xFF && kLatin1Base[u - 0xC0]) return std::uint8_t(kLatin1Base[u - 0xC0]);
  if (u == 0x178) return 'Y';
  return c;
}

// Compares folded unsigned bytes over the common prefix. When the prefixes match, the shorter
// string sorts first, so an empty string comes before any other.
int CompareMacRoman(std::string_view a, std::string_view b, bool caseSensitive,
                    bool diacriticSensitive) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t x = Fold(std::uint8_t(a[i]), caseSensitive, diacriticSensitive);
    const std::uint8_t y = Fold(std::uint8_t(b[i]), caseSensitive, diacriticSensitive);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return 0;
}

// Each pass breaks ties left by the one before. Example: "eve" and "Ève" are equal in the first
// pass (both "EVE"). In the second pass, "E" (0x45) is below the "È" byte, so the result is −1.
// Only identical bytes reach 0.
int CompareForSorting(std::string_view a, std::string_view b) {
  if (int r = CompareMacRoman(a, b, false, false)) return r;
  if (int r = CompareMacRoman(a, b, false, true)) return r;
  if (int r = CompareMacRoman(a, b, true, true)) return r;
  return 0;
}

}  // namespace toolbox::textutils
