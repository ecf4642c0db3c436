// Truncation at the end and in the middle, measured with fixed character widths so that
// the cases sit exactly on the boundaries.
#include "toolbox/textutils/Truncation.h"

#include <gtest/gtest.h>

#include <string>

namespace toolbox::textutils {
namespace {

// Every character is 5 pixels wide, "i" is 2 and the ellipsis 7.
int FixedWidths(const std::uint8_t* text, std::size_t length) {
  int w = 0;
  for (std::size_t i = 0; i < length; ++i)
    w += text[i] == kEllipsis ? 7 : text[i] == 'i' ? 2 : 5;
  return w;
}

const std::string E(1, char(kEllipsis));

struct TruncCase {
  std::string text;
  int width;
  TruncWhere where;
  std::string want;
  TruncResult result;
};

class TruncateToWidthTable : public testing::TestWithParam<TruncCase> {};

TEST_P(TruncateToWidthTable, KeepsWhatFits) {
  const TruncCase& c = GetParam();
  std::string text = c.text;
  EXPECT_EQ(TruncateToWidth(text, c.width, c.where, FixedWidths), c.result);
  EXPECT_EQ(text, c.want);
  if (c.result == TruncResult::kTruncated && !text.empty()) {
    EXPECT_LE(FixedWidths(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
              c.width);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TruncateToWidthTable,
    testing::Values(
        // "abcdef" is 30 wide: fits exactly, then one pixel short.
        TruncCase{"abcdef", 30, TruncWhere::kEnd, "abcdef", TruncResult::kNotTruncated},
        TruncCase{"abcdef", 31, TruncWhere::kMiddle, "abcdef", TruncResult::kNotTruncated},
        TruncCase{"abcdef", 29, TruncWhere::kEnd, "abcd" + E, TruncResult::kTruncated},
        // Four characters and the ellipsis just fit at 27; at 26 only three do.
        TruncCase{"abcdef", 27, TruncWhere::kEnd, "abcd" + E, TruncResult::kTruncated},
        TruncCase{"abcdef", 26, TruncWhere::kEnd, "abc" + E, TruncResult::kTruncated},
        // Middle: the head takes the odd character.
        TruncCase{"abcdef", 27, TruncWhere::kMiddle, "ab" + E + "ef", TruncResult::kTruncated},
        TruncCase{"abcdef", 26, TruncWhere::kMiddle, "ab" + E + "f", TruncResult::kTruncated},
        TruncCase{"abcdefghij", 32, TruncWhere::kMiddle, "abc" + E + "ij",
                  TruncResult::kTruncated},
        // Narrow characters count at their own width.
        TruncCase{"iiiiiiiiii", 19, TruncWhere::kEnd, "iiiiii" + E, TruncResult::kTruncated},
        // Only the ellipsis fits; then not even that.
        TruncCase{"abcdef", 7, TruncWhere::kEnd, E, TruncResult::kTruncated},
        TruncCase{"abcdef", 11, TruncWhere::kMiddle, E, TruncResult::kTruncated},
        TruncCase{"abcdef", 6, TruncWhere::kEnd, "", TruncResult::kTruncated},
        TruncCase{"abcdef", 0, TruncWhere::kMiddle, "", TruncResult::kTruncated},
        TruncCase{"abcdef", -5, TruncWhere::kEnd, "", TruncResult::kTruncated},
        // An empty text always fits, even in no width.
        TruncCase{"", 0, TruncWhere::kEnd, "", TruncResult::kNotTruncated},
        // A single character wider than the room gives way to the ellipsis only if that fits.
        TruncCase{"a", 4, TruncWhere::kEnd, "", TruncResult::kTruncated}));

// UTF-8 text, measured by characters: every character is 5 pixels wide and the ellipsis
// "…" 7, so a cut that split a character would show in the widths and the bytes.
int FixedUTF8Widths(const std::uint8_t* text, std::size_t length) {
  int w = 0;
  for (std::size_t i = 0; i < length; ++i) {
    if ((text[i] & 0xC0) == 0x80) continue;
    const bool ellipsis = i + 2 < length && text[i] == 0xE2 && text[i + 1] == 0x80 &&
                          text[i + 2] == 0xA6;
    w += ellipsis ? 7 : 5;
  }
  return w;
}

const std::string U = "\xE2\x80\xA6";

class TruncateUTF8ToWidthTable : public testing::TestWithParam<TruncCase> {};

TEST_P(TruncateUTF8ToWidthTable, CutsBetweenCharacters) {
  const TruncCase& c = GetParam();
  std::string text = c.text;
  EXPECT_EQ(TruncateUTF8ToWidth(text, c.width, c.where, FixedUTF8Widths), c.result);
  EXPECT_EQ(text, c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TruncateUTF8ToWidthTable,
    testing::Values(
        // "日本語ファイル.txt" is 11 characters, 55 pixels: fits exactly.
        TruncCase{"日本語ファイル.txt", 55, TruncWhere::kEnd, "日本語ファイル.txt",
                  TruncResult::kNotTruncated},
        // Six characters and the ellipsis take 37.
        TruncCase{"日本語ファイル.txt", 37, TruncWhere::kEnd, "日本語ファイ" + U,
                  TruncResult::kTruncated},
        TruncCase{"日本語ファイル.txt", 37, TruncWhere::kMiddle, "日本語" + U + "txt",
                  TruncResult::kTruncated},
        TruncCase{"日本語ファイル.txt", 36, TruncWhere::kMiddle, "日本語" + U + "xt",
                  TruncResult::kTruncated},
        // Mac Roman characters are characters too; only the ellipsis fits, then nothing.
        TruncCase{"Modifié", 20, TruncWhere::kEnd, "Mo" + U, TruncResult::kTruncated},
        TruncCase{"中国.txt", 7, TruncWhere::kMiddle, U, TruncResult::kTruncated},
        TruncCase{"中国.txt", 6, TruncWhere::kEnd, "", TruncResult::kTruncated},
        TruncCase{"", 0, TruncWhere::kEnd, "", TruncResult::kNotTruncated}));

}  // namespace
}  // namespace toolbox::textutils
