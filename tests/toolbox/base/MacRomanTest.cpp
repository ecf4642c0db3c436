/*
 * Checks the MacRoman and UTF-8 conversions: chosen symbols both ways, every single byte
 * round-tripping, '?' for what cannot be mapped or decoded, an exact mode that reports failure
 * instead, Pascal strings cut at 255 bytes, and FourCC packing.
 */
#include "toolbox/base/MacRoman.h"
#include "toolbox/base/MacTypes.h"

#include <gtest/gtest.h>

using namespace toolbox::text;

TEST(MacRoman, SymbolsTheExpressionsUse) {
  struct Case { unsigned char byte; const char* utf8; } cases[] = {
      {0xAD, "≠"}, {0xB2, "≤"}, {0xB3, "≥"}, {0xB6, "∂"}, {0xC2, "¬"},
      {0xCE, "Œ"}, {0xD6, "÷"}, {0x8E, "é"}, {0x88, "à"}, {0xDB, "€"}, {'a', "a"}};
  for (const auto& c : cases) {
    std::string mac(1, char(c.byte));
    EXPECT_EQ(MacRomanToUTF8(mac), c.utf8) << int(c.byte);
    EXPECT_EQ(UTF8ToMacRoman(c.utf8), mac) << c.utf8;
  }
}

TEST(MacRoman, EveryByteRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    std::string mac(1, char(b));
    // Every one of the 256 bytes, control bytes included, must come back unchanged through UTF-8.
    // So the mapping is one-to-one over the whole byte range.
    EXPECT_EQ(UTF8ToMacRoman(MacRomanToUTF8(mac)), mac) << b;
  }
}

TEST(MacRoman, UnmappableAndMalformedBecomeReplacement) {
  // Each unmappable character or undecodable byte becomes a single '?', and the bytes around it
  // are kept.
  EXPECT_EQ(UTF8ToMacRoman("a\xE4\xB8\xAD" "b"), "a?b");  // a CJK character
  EXPECT_EQ(UTF8ToMacRoman("\xC3"), "?");                 // truncated sequence
  EXPECT_EQ(UTF8ToMacRoman("\xFF" "x"), "?x");
}

TEST(MacRoman, ExactConversionRefusesWhatMacRomanCannotHold) {
  struct Case {
    const char* utf8;
    bool exact;
    const char* macRoman;
  };
  const Case cases[] = {{"notes.txt", true, "notes.txt"},
                        {"Modifi\xC3\xA9", true, "Modifi\x8E"},
                        {"", true, ""},
                        {"\xE6\x97\xA5\xE6\x9C\xAC.txt", false, nullptr},  // 日本.txt
                        {"a\xFF", false, nullptr},
                        {"\xC3", false, nullptr}};
  for (const Case& c : cases) {
    std::string out;
    // The exact conversion returns false on unmappable or malformed input. out is compared only
    // when it succeeds.
    EXPECT_EQ(UTF8ToMacRomanExactly(c.utf8, out), c.exact) << c.utf8;
    if (c.exact) {
      EXPECT_EQ(out, c.macRoman) << c.utf8;
    }
  }
}

TEST(MacRoman, PascalStringsTruncateAt255) {
  Str255 p;
  StringToPascal(std::string(300, 'x'), p);
  // Byte 0 holds the length, so 300 characters are cut to 255, the most a length byte can hold.
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(PascalToString(p), std::string(255, 'x'));
}

TEST(FourCC, BuildsBigEndianCodes) {
  // The first character takes the most significant byte: 'T' is the 0x54 at the top of 0x54455854.
  // The static_assert shows FourCC works at compile time.
  static_assert(FourCC("TEXT") == 0x54455854u);
  EXPECT_EQ(FourCC("nilP"), 0x6E696C50u);
}
