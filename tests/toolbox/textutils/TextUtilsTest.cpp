// The Text Utilities' entry points, measuring in the current port's font.
#include "toolbox/textutils/TextUtils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "toolbox/quickdraw/QDText.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace {

// Writes s as a Pascal string: the length goes in byte 0 and the characters follow, with no
// terminator.
void ToStr(const std::string& s, Str255 out) {
  out[0] = UInt8(s.size());
  std::memcpy(out + 1, s.data(), s.size());
}

// Reads s[0] bytes that follow the length byte.
std::string FromStr(const Str255 s) { return std::string(reinterpret_cast<const char*>(s + 1), s[0]); }

// Each test measures and draws in a fresh 10 by 10, 32-bit offscreen world, set to applicationFont
// at size 12. TearDown restores the saved port and device before it disposes the world, so later
// tests find the port they had.
class PortFont : public testing::Test {
 protected:
  void SetUp() override {
    GetGWorld(&savedPort, &savedDevice);
    Rect bounds{0, 0, 10, 10};
    ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
    SetGWorld(world, nullptr);
    TextFont(applicationFont);
    TextSize(12);
  }
  void TearDown() override {
    SetGWorld(savedPort, savedDevice);
    DisposeGWorld(world);
  }
  GWorldPtr world = nullptr;
  CGrafPtr savedPort = nullptr;
  GDHandle savedDevice = nullptr;
};

struct FitCase {
  // Zero fits exactly and positive slack leaves room to spare; negative slack forces truncation.
  int slack;  // width given minus the text's own width
  TruncCode where;
  SInt16 result;
};

class TruncStringInPortFont : public PortFont, public testing::WithParamInterface<FitCase> {};

// The width is the string's own width plus the slack. A slack of -1 is one pixel short, which is
// the tightest case that must still truncate.
TEST_P(TruncStringInPortFont, JustFittingOrNot) {
  const std::string name = "Date de modification";
  Str255 s;
  ToStr(name, s);
  const int full = StringWidth(s);
  const SInt16 width = SInt16(full + GetParam().slack);
  EXPECT_EQ(TruncString(width, s, GetParam().where), GetParam().result);
  const std::string out = FromStr(s);
  if (GetParam().result == NotTruncated) {
    EXPECT_EQ(out, name);
    return;
  }
  EXPECT_LE(StringWidth(s), width);
  ASSERT_FALSE(out.empty());
  // The ellipsis is byte 0xC9. Every truncated result must contain it, even when it is all that
  // fits.
  const std::size_t ellipsis = out.find(char(0xC9));
  ASSERT_NE(ellipsis, std::string::npos);
  // At the end, the ellipsis is the last byte and the bytes before it are the name's head. In the
  // middle, there is text on both sides and the part after the ellipsis must be the name's tail.
  if (GetParam().where == truncEnd) {
    EXPECT_EQ(ellipsis, out.size() - 1);
    EXPECT_EQ(name.compare(0, ellipsis, out, 0, ellipsis), 0) << "the head is kept";
  } else {
    EXPECT_GT(ellipsis, 0u);
    EXPECT_LT(ellipsis, out.size() - 1) << "head and tail around the ellipsis";
    EXPECT_EQ(name.substr(name.size() - (out.size() - ellipsis - 1)), out.substr(ellipsis + 1));
  }
  // One more character would not have fitted.
  EXPECT_GT(StringWidth(s) + CharWidth('W'), width - CharWidth('W'));
}

INSTANTIATE_TEST_SUITE_P(Table, TruncStringInPortFont,
                         testing::Values(FitCase{0, truncEnd, NotTruncated},
                                         FitCase{5, truncMiddle, NotTruncated},
                                         FitCase{-1, truncEnd, Truncated},
                                         FitCase{-1, truncMiddle, Truncated},
                                         FitCase{-40, truncEnd, Truncated},
                                         FitCase{-40, truncMiddle, Truncated}));

// At 2 pixels not even the ellipsis fits, so the string becomes empty, and the result is still
// Truncated, not an error. At exactly the ellipsis width, the ellipsis alone is kept.
TEST_F(PortFont, TruncationErrorsAndTinyWidths) {
  Str255 s;
  ToStr("abc", s);
  EXPECT_EQ(TruncString(100, nullptr, truncEnd), TruncErr);
  // 7 is not one of the truncation codes, so the string is rejected with TruncErr.
  EXPECT_EQ(TruncString(100, s, 7), TruncErr) << "unknown truncation code";
  EXPECT_EQ(TruncString(2, s, truncEnd), Truncated);
  EXPECT_EQ(s[0], 0) << "not even the ellipsis fits";
  ToStr("abc", s);
  EXPECT_EQ(TruncString(SInt16(CharWidth(0xC9)), s, truncEnd), Truncated);
  EXPECT_EQ(FromStr(s), std::string(1, char(0xC9)));
}

// TruncText works on a C buffer and writes the new length back through its pointer. At half the
// text's width it must shorten the text, end it with the ellipsis byte and fit the width.
TEST_F(PortFont, TruncTextShortensTheBufferInPlace) {
  char text[] = "Applications et documents";
  SInt16 length = SInt16(std::strlen(text));
  const SInt16 width = SInt16(TextWidth(text, 0, length) / 2);
  EXPECT_EQ(TruncText(width, text, &length, truncEnd), Truncated);
  EXPECT_LT(length, SInt16(std::strlen("Applications et documents")));
  EXPECT_EQ(UInt8(text[length - 1]), 0xC9);
  EXPECT_LE(TextWidth(text, 0, length), width);
  // A negative length and a null length pointer are both refused with TruncErr.
  SInt16 bad = -1;
  EXPECT_EQ(TruncText(10, text, &bad, truncEnd), TruncErr);
  EXPECT_EQ(TruncText(10, text, nullptr, truncEnd), TruncErr);
}

// EqualString and RelString take case and diacritic sensitivity flags. With case counted, the
// capitalised form sorts before the lowercase one (-1); with neither counted, the two compare
// equal.
TEST(StringComparison, EntryPoints) {
  Str255 a, b;
  ToStr("Appearance Manager", a);
  ToStr("appearance manager", b);
  EXPECT_TRUE(EqualString(a, a, true, true));
  EXPECT_FALSE(EqualString(a, b, true, true));
  EXPECT_TRUE(EqualString(a, b, false, true));
  EXPECT_EQ(RelString(a, b, true, true), -1);
  EXPECT_EQ(RelString(a, b, false, false), 0);
  ToStr("\x8E" "t\x8E", a);  // été
  ToStr("ETE", b);
  EXPECT_TRUE(EqualString(a, b, false, false));
  EXPECT_FALSE(EqualString(a, b, false, true));
  // CompareString with a null table puts the unaccented capitals before the accented form. It also
  // orders that accented word before "Zoo" by its letters.
  EXPECT_EQ(CompareString(b, a, nullptr), -1) << "the plain form sorts first";
  ToStr("Zoo", b);
  EXPECT_EQ(CompareString(a, b, nullptr), -1);
}

// shortDate gives day/month/year with slashes and longDate the French weekday, day, month and
// year. TimeString's flag adds the seconds.
TEST(DateAndTimeStrings, EntryPoints) {
  Str255 s;
  const UInt32 when = 44909u * 86400u + 21u * 3600u + 5u * 60u + 9u;  // 15/12/2026 21:05:09
  DateString(when, shortDate, s, nullptr);
  EXPECT_EQ(FromStr(s), "15/12/2026");
  DateString(when, longDate, s, nullptr);
  EXPECT_EQ(FromStr(s), "mardi 15 d\x8E" "cembre 2026");
  TimeString(when, false, s, nullptr);
  EXPECT_EQ(FromStr(s), "21:05");
  TimeString(when, true, s, nullptr);
  EXPECT_EQ(FromStr(s), "21:05:09");
}

}  // namespace
