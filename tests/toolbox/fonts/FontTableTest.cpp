// Font names and numbers, and the families they are drawn with.
#include "toolbox/fonts/FontTable.h"

#include <gtest/gtest.h>

#include "toolbox/fonts/FontCache.h"

namespace toolbox::fonts {
namespace {

// One row of the name table: the name looked up, the number it should give, and the family that
// number should draw with. The family is checked only when a number is expected.
struct NameCase {
  const char* name;
  int number;  // -1: unknown
  const char* family;
};

class FontNameMapping : public testing::TestWithParam<NameCase> {};

TEST_P(FontNameMapping, NameGivesNumberAndFamily) {
  const NameCase& c = GetParam();
  auto number = FontNumberForName(c.name);
  // A negative expected number means the lookup must fail. The rows show that case is ignored
  // ("geneva", "GENEVA") but nothing else is loosened: a prefix ("Genev"), a trailing space or an
  // empty name finds nothing.
  if (c.number < 0) {
    EXPECT_FALSE(number.has_value());
    return;
  }
  ASSERT_TRUE(number.has_value());
  EXPECT_EQ(*number, c.number);
  // The family is looked up through the number, so two names that give the same number also draw
  // with the same family: Chicago and Charcoal both give 0.
  EXPECT_EQ(FamilyForFontNumber(*number), c.family);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FontNameMapping,
    testing::Values(NameCase{"Chicago", 0, "DejaVu Sans"}, NameCase{"Charcoal", 0, "DejaVu Sans"},
                    NameCase{"Geneva", 3, "DejaVu Sans"}, NameCase{"geneva", 3, "DejaVu Sans"},
                    NameCase{"GENEVA", 3, "DejaVu Sans"}, NameCase{"New York", 2, "DejaVu Serif"},
                    NameCase{"Monaco", 4, "DejaVu Sans Mono"}, NameCase{"Times", 20, "DejaVu Serif"},
                    NameCase{"Helvetica", 21, "DejaVu Sans"},
                    NameCase{"Courier", 22, "DejaVu Sans Mono"},
                    NameCase{"Lucida Grande", 1024, "DejaVu Sans"},
                    NameCase{"Genev", -1, ""}, NameCase{"", -1, ""},
                    NameCase{"Geneva ", -1, ""}, NameCase{"Zapf Chancery", -1, ""}));

struct NumberCase {
  int number;
  const char* name;  // nullptr: unknown
};

class FontNumberNames : public testing::TestWithParam<NumberCase> {};

TEST_P(FontNumberNames, NumberGivesName) {
  const NumberCase& c = GetParam();
  // The number is narrowed to 16 bits. Every value in the table, -7 and 32000 included, fits
  // unchanged.
  auto name = NameForFontNumber(std::int16_t(c.number));
  if (!c.name) {
    EXPECT_FALSE(name.has_value());
  } else {
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(*name, c.name);
  }
}

// The application font (1) is Geneva under another number.
INSTANTIATE_TEST_SUITE_P(Table, FontNumberNames,
                         testing::Values(NumberCase{0, "Chicago"}, NumberCase{1, "Geneva"},
                                         NumberCase{3, "Geneva"}, NumberCase{4, "Monaco"},
                                         NumberCase{22, "Courier"}, NumberCase{5, nullptr},
                                         NumberCase{-7, nullptr}, NumberCase{32000, nullptr}));

TEST(FontFamilies, UnknownNumbersDrawInTheSystemFamily) {
  // A number with no entry draws with whatever family number 0 draws with. No family name is
  // assumed here.
  EXPECT_EQ(FamilyForFontNumber(999), FamilyForFontNumber(0));
}

TEST(FontFiles, FontconfigFindsTheDefaultFamilies) {
  for (const char* family : {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"}) {
    FontFile plain = ResolveFontFile(family, false, false);
    FontFile bold = ResolveFontFile(family, true, false);
    ASSERT_FALSE(plain.path.empty()) << family;
    ASSERT_FALSE(bold.path.empty()) << family;
    // Bold comes from a separate font file rather than from thickening the plain outlines, which
    // is why emboldenOutlines must be false.
    EXPECT_NE(plain.path, bold.path) << family << ": the bold face is a file of its own";
    EXPECT_FALSE(bold.emboldenOutlines);
  }
}

}  // namespace
}  // namespace toolbox::fonts
