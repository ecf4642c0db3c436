// Line breaking, line count, justification, and the geometry calls: offsets to points and
// back, line heights.
#include <cstring>
#include <string>
#include <vector>

#include "tests/toolbox/textedit/TETestSupport.h"

namespace textedit_test {
namespace {

// Widths are given by a text that must fit: the destination is that text's width plus
// `slack` pixels (negative: one pixel too narrow).
struct BreakCase {
  const char* name;
  const char* text;
  const char* fits;
  int slack;
  SInt16 crOnly;
  std::vector<SInt16> lines;  // lineStarts[0 .. nLines]
};

const BreakCase kBreakCases[] = {
    {"EmptyTextHasOneLine", "", "x", 0, 0, {0, 0}},
    {"FitsExactly", "hello world", "hello world", 0, 0, {0, 11}},
    {"WrapsAfterTheSpace", "hello world", "hello world", -1, 0, {0, 6, 11}},
    {"SpacesHangPastTheEdge", "hello   hello", "hello", 0, 0, {0, 8, 13}},
    {"LongWordBreaksWhereItOverflows", "abcdefghij", "abcde", 0, 0, {0, 5, 10}},
    {"CarriageReturnBreaks", "abc\rdef", "abcdefghijkl", 0, 0, {0, 4, 7}},
    {"FinalCarriageReturnOpensAnEmptyLine", "abc\r", "abcdefghijkl", 0, 0, {0, 4, 4}},
    {"TwoCarriageReturns", "a\r\rb", "abcdefghijkl", 0, 0, {0, 2, 3, 4}},
    {"TwoWordsALine", "aa aa aa", "aa aa", 0, 0, {0, 6, 8}},
    {"OneWordALine", "aa aa aa", "aa aa", -1, 0, {0, 3, 6, 8}},
    {"CROnlyNeverWraps", "hello world", "hello", 0, -1, {0, 11}},
    {"CROnlyStillBreaksAtCR", "hello\rworld", "he", 0, -1, {0, 6, 11}},
};

class TextEditBreakTest : public TETest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(TextEditBreakTest, LinesStartWhereExpected) {
  const BreakCase& c = GetParam();
  const int width = Width(c.fits) + c.slack;
  const Rect dest = R(10, 10, 10 + width, 150);
  TEHandle te = Make(dest, dest);
  (*te)->crOnly = c.crOnly;
  TESetText(c.text, SInt32(std::strlen(c.text)), te);
  EXPECT_EQ(Lines(te), c.lines);
  EXPECT_EQ((*te)->nLines, SInt16(c.lines.size() - 1));
}

INSTANTIATE_TEST_SUITE_P(Breaks, TextEditBreakTest, ::testing::ValuesIn(kBreakCases),
                         [](const auto& info) { return std::string(info.param.name); });

class TextEditGeometryTest : public TETest {};

TEST_F(TextEditGeometryTest, LineMetricsComeFromTheFont) {
  TEHandle te = Make(R(0, 0, 200, 100), R(0, 0, 200, 100), "x");
  FontInfo info;
  GetFontInfo(&info);
  EXPECT_EQ((*te)->fontAscent, info.ascent);
  EXPECT_EQ((*te)->lineHeight, info.ascent + info.descent + info.leading);
  EXPECT_GT((*te)->lineHeight, 0);
}

// Every offset of a wrapped, multi-line text maps to a point and back to itself; offsets
// at a line's start show at the start of that line.
TEST_F(TextEditGeometryTest, OffsetsAndPointsRoundTrip) {
  const std::string text = "one two three\rfour five\r\rsix";
  const Rect dest = R(20, 5, 20 + Width("one two"), 150);
  TEHandle te = Make(dest, dest, text);
  ASSERT_GE((*te)->nLines, 5);
  for (SInt16 o = 0; o <= SInt16(text.size()); ++o) {
    EXPECT_EQ(TEGetOffset(PointOf(te, o), te), o) << "offset " << o;
  }
  for (SInt16 line = 0; line < (*te)->nLines; ++line) {
    const Point p = TEGetPoint((*te)->lineStarts[line], te);
    EXPECT_EQ(p.h, dest.left) << "line " << line;
    EXPECT_EQ(p.v, dest.top + (line + 1) * (*te)->lineHeight) << "line " << line;
  }
}

struct PointCase {
  const char* name;
  int dh, dv;  // from the destination's top left
  SInt16 expect;
};

// "ab\rcd": points outside the text pin to the nearest line and its ends.
const PointCase kPointCases[] = {
    {"AboveTheTextIsTheFirstLine", 1, -30, 0},
    {"LeftOfTheFirstLineIsItsStart", -50, 2, 0},
    {"RightOfTheFirstLineStopsBeforeTheCR", 500, 2, 2},
    {"BelowTheTextIsTheLastLine", 500, 400, 5},
    {"LeftOfTheLastLineIsItsStart", -50, 400, 3},
};

class TextEditPointTest : public TETest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(TextEditPointTest, PointMapsToOffset) {
  const PointCase& c = GetParam();
  TEHandle te = Make(R(40, 40, 200, 140), R(40, 40, 200, 140), "ab\rcd");
  const Point p{SInt16(40 + c.dv), SInt16(40 + c.dh)};
  EXPECT_EQ(TEGetOffset(p, te), c.expect);
}

INSTANTIATE_TEST_SUITE_P(Points, TextEditPointTest, ::testing::ValuesIn(kPointCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextEditGeometryTest, HalfACharacterDecidesTheSide) {
  TEHandle te = Make(R(0, 0, 200, 100), R(0, 0, 200, 100), "WW");
  const int w = Width("W");
  const SInt16 v = SInt16((*te)->lineHeight / 2);
  EXPECT_EQ(TEGetOffset(Point{v, SInt16(w / 2 - 1)}, te), 0);
  EXPECT_EQ(TEGetOffset(Point{v, SInt16(w - w / 2 + 1)}, te), 1);
}

struct HeightCase {
  SInt32 endLine, startLine;
  int lines;
};

TEST_F(TextEditGeometryTest, HeightOfLineRanges) {
  TEHandle te = Make(R(0, 0, 200, 100), R(0, 0, 200, 100), "a\rb\rc");
  ASSERT_EQ((*te)->nLines, 3);
  const HeightCase cases[] = {{1, 1, 1}, {3, 1, 3}, {1, 3, 3}, {2, 3, 2}, {9, 1, 3}, {0, 0, 1}};
  for (const HeightCase& c : cases) {
    EXPECT_EQ(TEGetHeight(c.endLine, c.startLine, te), c.lines * (*te)->lineHeight)
        << c.endLine << ", " << c.startLine;
  }
}

struct JustCase {
  const char* name;
  SInt16 just;
  int expectLeft;  // offset 0's distance from the destination's left, for text width w and
                   // destination width 200: -1 stands for 200 - w, -2 for (200 - w) / 2
};

const JustCase kJustCases[] = {
    {"Default", teFlushDefault, 0},
    {"FlushLeft", teFlushLeft, 0},
    {"FlushRight", teFlushRight, -1},
    {"Centre", teCenter, -2},
};

class TextEditJustTest : public TETest, public ::testing::WithParamInterface<JustCase> {};

TEST_P(TextEditJustTest, LinesAreJustified) {
  const JustCase& c = GetParam();
  TEHandle te = Make(R(10, 0, 210, 100), R(10, 0, 210, 100), "abc \rxy");
  TESetAlignment(c.just, te);
  TECalText(te);
  // Trailing spaces and the CR do not count in a line's width.
  for (SInt16 line = 0; line < 2; ++line) {
    const int w = Width(line == 0 ? "abc" : "xy");
    const int expect = c.expectLeft == -1 ? 200 - w : c.expectLeft == -2 ? (200 - w) / 2 : 0;
    EXPECT_EQ(TEGetPoint((*te)->lineStarts[line], te).h, 10 + expect) << "line " << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Just, TextEditJustTest, ::testing::ValuesIn(kJustCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextEditGeometryTest, StyleChangeLaysTheTextOutAgain) {
  const Rect dest = R(0, 0, 120, 150);
  TEHandle te = Make(dest, dest, "hello world");
  ASSERT_EQ((*te)->nLines, 1);
  const SInt16 small = (*te)->lineHeight;
  TextStyle style;
  style.tsSize = 36;
  TESetStyle(doSize, &style, false, te);
  EXPECT_EQ((*te)->txSize, 36);
  EXPECT_GT((*te)->lineHeight, small);
  EXPECT_GT((*te)->nLines, 1);  // 36-point text no longer fits in 120 pixels
}

}  // namespace
}  // namespace textedit_test
