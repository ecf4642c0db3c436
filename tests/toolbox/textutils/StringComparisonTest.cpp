// Case and accent folding of Mac Roman text and the orders built on it.
#include "toolbox/textutils/StringComparison.h"

#include <gtest/gtest.h>

#include <string>

namespace toolbox::textutils {
namespace {

struct FoldCase {
  int byte;
  int upper;
  int base;
};

class MacRomanFolding : public testing::TestWithParam<FoldCase> {};

TEST_P(MacRomanFolding, CapitalAndBaseLetter) {
  const FoldCase& c = GetParam();
  EXPECT_EQ(UppercaseMacRoman(std::uint8_t(c.byte)), c.upper);
  EXPECT_EQ(StripDiacritic(std::uint8_t(c.byte)), c.base);
}

// Mac Roman: 0x8E é, 0x83 É, 0x88 à, 0xCB À, 0x9A ö, 0x85 Ö, 0xBF ø, 0xAF Ø, 0xCF œ,
// 0xCE Œ, 0xD8 ÿ, 0xD9 Ÿ, 0xA7 ß, 0xC9 the ellipsis, 0x96 ñ, 0x84 Ñ.
INSTANTIATE_TEST_SUITE_P(
    Table, MacRomanFolding,
    testing::Values(FoldCase{'a', 'A', 'a'}, FoldCase{'Z', 'Z', 'Z'}, FoldCase{'1', '1', '1'},
                    FoldCase{0x8E, 0x83, 'e'}, FoldCase{0x83, 0x83, 'E'},
                    FoldCase{0x88, 0xCB, 'a'}, FoldCase{0x9A, 0x85, 'o'},
                    FoldCase{0xBF, 0xAF, 'o'}, FoldCase{0xCF, 0xCE, 0xCF},
                    FoldCase{0xD8, 0xD9, 'y'}, FoldCase{0xD9, 0xD9, 'Y'},
                    FoldCase{0xA7, 0xA7, 0xA7}, FoldCase{0xC9, 0xC9, 0xC9},
                    FoldCase{0x96, 0x84, 'n'}));

struct CompareCase {
  std::string a, b;
  bool caseSensitive, diacriticSensitive;
  int want;
};

class CompareMacRomanTable : public testing::TestWithParam<CompareCase> {};

TEST_P(CompareMacRomanTable, Orders) {
  const CompareCase& c = GetParam();
  EXPECT_EQ(CompareMacRoman(c.a, c.b, c.caseSensitive, c.diacriticSensitive), c.want);
  EXPECT_EQ(CompareMacRoman(c.b, c.a, c.caseSensitive, c.diacriticSensitive), -c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CompareMacRomanTable,
    testing::Values(CompareCase{"Appearance Manager", "Appearance Manager", true, true, 0},
                    CompareCase{"appearance manager", "Appearance Manager", false, true, 0},
                    CompareCase{"appearance manager", "Appearance Manager", true, true, 1},
                    CompareCase{"\x8E" "t\x8E", "ete", false, false, 0},
                    CompareCase{"\x8E" "t\x8E", "ete", false, true, 1},
                    CompareCase{"\x83T\x83", "\x8E" "t\x8E", false, true, 0},
                    CompareCase{"abc", "abcd", false, false, -1},
                    CompareCase{"", "", false, false, 0},
                    CompareCase{"b", "A", false, false, 1}));

TEST(CompareForSorting, LettersFirstThenAccentsThenCase) {
  // "Eve" < "eve" < "ève" < "Ève" < "evf": the first four share their letters, so all come
  // before "evf"; among them unaccented first, then capitals by their byte values.
  const std::string ordered[] = {"Eve", "eve", "\x8Fve", "\xE9ve", "evf"};
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j)
      EXPECT_EQ(CompareForSorting(ordered[i], ordered[j]), i < j ? -1 : i > j ? 1 : 0)
          << i << " " << j;
  EXPECT_EQ(CompareForSorting("Documents", "documents"), -1);
  EXPECT_EQ(CompareForSorting("\x83l\x8E" "ments", "Zoo"), -1) << "an accent sorts by its letter";
}

}  // namespace
}  // namespace toolbox::textutils
