// Reading alert templates and item lists, and putting ParamText's texts in place.
#include <gtest/gtest.h>

#include "tests/toolbox/dialogs/AlertTestSupport.h"
#include "toolbox/dialogs/AlertResources.h"

namespace alerts_test {
namespace {

using toolbox::dialogs::ParamTexts;
using toolbox::dialogs::SubstituteParams;

// One row of the substitution table: a text with carets and what it must become with the fixed
// parameters set in the test below.
struct SubstCase {
  std::string text;
  std::string expected;
};

class Substitution : public ::testing::TestWithParam<SubstCase> {};

// The parameters are ^0 = "A", ^1 = "BB", ^2 = "" and ^3 = "^0". Only a caret followed by 0 to 3
// is replaced, so "^4", a lone "^", "^x" and a trailing caret stay as written.
TEST_P(Substitution, CaretsZeroToThreeAreReplaced) {
  const ParamTexts params{"A", "BB", "", "^0"};
  EXPECT_EQ(SubstituteParams(GetParam().text, params), GetParam().expected);
}

// In the first row ^3 inserts the text "^0", and that inserted text stays literal, giving
// "A-BB--^0".
INSTANTIATE_TEST_SUITE_P(
    Table, Substitution,
    ::testing::Values(SubstCase{"^0-^1-^2-^3", "A-BB--^0"},  // a parameter is not read again
                      SubstCase{"^0^0", "AA"}, SubstCase{"^4 ^ ^x", "^4 ^ ^x"},
                      SubstCase{"end ^", "end ^"}, SubstCase{"", ""},
                      SubstCase{"no carets", "no carets"}));

// Two 200-byte parameters give 400 bytes, cut to 255: 200 'a' then 55 'b'. The ten bytes from 195
// straddle the join, five of each.
TEST(Substitution, ResultIsCutAt255Bytes) {
  const ParamTexts params{std::string(200, 'a'), std::string(200, 'b'), "", ""};
  const std::string out = SubstituteParams("^0^1", params);
  EXPECT_EQ(out.size(), 255u);
  EXPECT_EQ(out.substr(195, 10), "aaaaabbbbb");
}

// The texts are Pascal strings, with a length byte first. The second call passes only ^1, so ^0
// keeps "one" and ^2 keeps the empty text that SetUp gave it.
TEST_F(AlertTest, ParamTextKeepsTheTextsOfNullParameters) {
  ParamText(reinterpret_cast<ConstStr255Param>("\3one"), reinterpret_cast<ConstStr255Param>("\3two"),
            nullptr, nullptr);
  ParamText(nullptr, reinterpret_cast<ConstStr255Param>("\5other"), nullptr, nullptr);
  const ParamTexts& t = toolbox::dialogs::CurrentParamTexts();
  EXPECT_EQ(t[0], "one");
  EXPECT_EQ(t[1], "other");
  EXPECT_EQ(t[2], "");
}

// AlrtBytes writes 14 bytes: the rectangle (8), then itemsID, stages and position (2 each). Twelve
// bytes are still accepted, with position read as 0; eleven cut into stages and are refused.
TEST(AlertTemplate, FieldsAndTheOlderFormWithoutPosition) {
  auto bytes = AlrtBytes(R(10, 20, 300, 200), 77, 0x1234, 0x300A);
  auto t = toolbox::dialogs::ParseAlertTemplate(bytes.data(), Size(bytes.size()));
  ASSERT_TRUE(t);
  EXPECT_EQ(t->bounds, R(10, 20, 300, 200));
  EXPECT_EQ(t->itemsID, 77);
  EXPECT_EQ(t->stages, 0x1234);
  EXPECT_EQ(t->position, 0x300A);
  t = toolbox::dialogs::ParseAlertTemplate(bytes.data(), 12);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->position, 0);
  EXPECT_FALSE(toolbox::dialogs::ParseAlertTemplate(bytes.data(), 11));
}

// The stages word given, and the default item, drawn flag and beep count expected from it.
struct StageCase {
  UInt16 stages;
  SInt16 defaultItem;
  bool drawn;
  int beeps;
};

class Stages : public ::testing::TestWithParam<StageCase> {};

// The cases pin the low nibble's bits. Bit 3 picks default item 1 or 2, bit 2 is drawn, and bits
// 0–1 count beeps. For example 0x000C = 1100 gives item 2, drawn, 0 beeps, and 0x0007 = 0111 gives
// item 1, drawn, 3 beeps.
TEST_P(Stages, FirstStageIsTheLowNibble) {
  toolbox::dialogs::AlertTemplate t;
  t.stages = GetParam().stages;
  const auto s = toolbox::dialogs::FirstStage(t);
  EXPECT_EQ(s.defaultItem, GetParam().defaultItem);
  EXPECT_EQ(s.drawn, GetParam().drawn);
  EXPECT_EQ(s.beeps, GetParam().beeps);
}

INSTANTIATE_TEST_SUITE_P(Table, Stages,
                         ::testing::Values(StageCase{0x5555, 1, true, 1},
                                           StageCase{0x4444, 1, true, 0},
                                           StageCase{0x000C, 2, true, 0},
                                           StageCase{0x0007, 1, true, 3},
                                           StageCase{0x4440, 1, false, 0}));

// Each item is 4 zero bytes, a rectangle, a kind byte, a length byte and the text, padded to even.
// Kind | 128 marks the item disabled, and Kind() strips that bit. An icon's text is read as a
// decimal number, a picture's two bytes as a big-endian number.
TEST(DialogItems, ItemsTextsAndPadding) {
  const auto bytes = DitlBytes({{R(1, 2, 3, 4), kButtonDialogItem, "OK"},
                                {R(5, 6, 7, 8), UInt8(kStaticTextDialogItem | 128), "odd"},
                                {R(0, 0, 32, 32), kIconDialogItem, "2"},
                                {R(0, 0, 32, 32), kPictureDialogItem, std::string("\x01\x02", 2)}});
  const auto items = toolbox::dialogs::ParseDialogItems(bytes.data(), Size(bytes.size()));
  ASSERT_TRUE(items);
  ASSERT_EQ(items->size(), 4u);
  EXPECT_EQ((*items)[0].text, "OK");
  EXPECT_TRUE((*items)[0].Enabled());
  EXPECT_EQ((*items)[1].text, "odd");  // the pad byte after it is skipped
  EXPECT_FALSE((*items)[1].Enabled());
  EXPECT_EQ((*items)[1].Kind(), kStaticTextDialogItem);
  EXPECT_EQ((*items)[2].bounds, R(0, 0, 32, 32));
  EXPECT_EQ((*items)[2].ResourceID(), 2);      // a decimal text
  EXPECT_EQ((*items)[3].ResourceID(), 0x0102);  // two bytes
}

// The list is 2 + 16 + 2 ("OK", even) = 20 bytes, then 14 + 6 = 20 more, 40 in all. Cuts at 39, at
// 20 (the end of the first item, with the second counted but absent) and at 1 (inside the count
// word) are all refused.
TEST(DialogItems, TruncatedListsAreRefused) {
  auto bytes = DitlBytes({{R(1, 2, 3, 4), kButtonDialogItem, "OK"},
                          {R(5, 6, 7, 8), kButtonDialogItem, "Cancel"}});
  for (std::size_t cut : {bytes.size() - 1, std::size_t(20), std::size_t(1)}) {
    EXPECT_FALSE(toolbox::dialogs::ParseDialogItems(bytes.data(), Size(cut))) << cut;
  }
  // Byte 1 is the low byte of the count word, so the count reads 9 while two items follow.
  bytes[1] = 9;  // a count larger than the items there
  EXPECT_FALSE(toolbox::dialogs::ParseDialogItems(bytes.data(), Size(bytes.size())));
}

}  // namespace
}  // namespace alerts_test
