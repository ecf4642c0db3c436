/*
 * Tests the expression string helpers. MPatof reads a number only when the text is well formed,
 * and Atof handles a decimal comma. double2char prints with at most ten decimals. The MP-prefixed
 * functions replace C string and number routines, and MPpow uses repeated squaring, so exact
 * results depend on the order of its products. Nombre_de_variable counts the differentiation
 * variables in a name. One test makes its work-buffer allocation fail and checks the report
 * UDebugging recorded.
 */
#include "expression/string.h"

#include "expression/memory.h"
#include "framework/UDebugging.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

struct AtofCase {
  const char* text;
  double value;
};

// A second point, a second E or a sign after a sign makes the result 0, as in "1.2.3", "1E2E3" and
// "-+1". Letters or a comma after the digits just end the number: "7abc" gives 7 and "2,5" gives
// 2. Only an upper-case E starts an exponent, and an E with no digits leaves the value as read.
TEST(MPatofTest, ReadsTheNumberAtTheStart) {
  const AtofCase cases[] = {
      {"12.5", 12.5},  {"-3", -3},      {"+4", 4},      {"2E3", 2000},   {"1.5E2", 150},
      {"2E-2", 0.02},  {"2E", 2},       {"1.2.3", 0},   {"1E2E3", 0},    {"-+1", 0},
      {"1E2-3", 1e-23}, {"7abc", 7},    {",5", 0},      {"", 0},         {".", 0},
      {"E", 0},        {"2e3", 2},      {"2,5", 2},     {"1E+2", 100},   {"1E2.5", 0},
      {"1+2", 0},      {"0.125", 0.125}, {"-0.5E1", -5}, {"1E-2+3", 0},
  };
  for (const AtofCase& c : cases) {
    std::string buffer = c.text;
    double v = MPatof(buffer.data());
    EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    // A result of 0 is +0 even when a minus sign was read.
    if (c.value == 0) {
      EXPECT_FALSE(std::signbit(v)) << c.text << " reads as +0";
    }
  }
}

// The exact EXPECT_EQ pins the order of operations: the fraction digits are summed first and then
// added to the whole part.
TEST(MPatofTest, FractionAndExponentAreBuiltDigitByDigit) {
  // whole + digits / 10, / 100 ...; then times MPpow(10, exponent) or its inverse.
  EXPECT_EQ(MPatof("0.1"), 0.0 + 1.0 / 10);
  EXPECT_EQ(MPatof("1.25"), 1.0 + (2.0 / 10 + 5.0 / 100));
  EXPECT_EQ(MPatof("3E-3"), 3.0 * (1 / 1000.0));
}

// Atof rewrites the first comma in the buffer into a point and then reads. A leading comma is left
// alone and gives 0. In "1,5,6" only the first comma changes, so reading stops at the second one
// with 1.5.
TEST(AtofTest, TurnsTheFirstCommaIntoAPointUnlessItLeads) {
  char a[] = "3,25";
  EXPECT_DOUBLE_EQ(Atof(a), 3.25);
  EXPECT_STREQ(a, "3.25");
  char b[] = ",5";
  EXPECT_EQ(Atof(b), 0);
  EXPECT_STREQ(b, ",5");
  char c[] = "1,5,6";
  EXPECT_DOUBLE_EQ(Atof(c), 1.5);
  EXPECT_STREQ(c, "1.5,6");
}

// The result is 0 both for a match at index 0 and for no match at all.
TEST(StrposTest, IndexOfFirstMatchOrZero) {
  EXPECT_EQ(strpos("abc", 'c'), 2);
  EXPECT_EQ(strpos("abc", 'a'), 0);
  EXPECT_EQ(strpos("abc", 'z'), 0);
  EXPECT_EQ(strpos("abcb", 'b'), 1);
  EXPECT_EQ(strpos("", 'b'), 0);
}

struct PrintCase {
  double value;
  const char* text;
};

// Prints ten decimals, then strips the trailing zeros and a trailing point. 1e-12 rounds to 0 at
// ten decimals, while 1e-10 is the smallest of these values that still shows.
TEST(Double2charTest, TenDecimalsWithoutTrailingZeros) {
  const PrintCase cases[] = {
      {0, "0"},         {1234.5678, "1234.5678"}, {-7, "-7"},     {2.5, "2.5"},
      {3, "3"},         {100, "100"},             {-0.25, "-0.25"}, {1e-12, "0"},
      {0.1, "0.1"},     {1e-10, "0.0000000001"},  {10.05, "10.05"},
  };
  for (const PrintCase& c : cases) {
    char buf[kDouble2CharBufferSize];
    double2char(c.value, buf);
    EXPECT_STREQ(buf, c.text) << c.value;
  }
}

// The minus sign plus 309 integer digits, with all decimals stripped, makes 310 characters. The
// buffer also needs room for the terminator.
TEST(Double2charTest, TheLargestDoubleFitsTheDocumentedBuffer) {
  char buf[kDouble2CharBufferSize];
  double2char(-1.7976931348623157e308, buf);
  EXPECT_EQ(std::strlen(buf), 310u);
  EXPECT_EQ(buf[0], '-');
}

// MPstrncpy pads with zeros up to n, as strncpy does. MPstrcmp returns the difference of the first
// differing bytes, so "ab" against "abc" gives 0 - 'c'. MPsprintf returns the number of characters
// written.
TEST(StringHelpersTest, LengthsCopiesAndComparisons) {
  EXPECT_EQ(MPstrlen(""), 0);
  EXPECT_EQ(MPstrlen("abc"), 3);

  char n[6];
  std::memset(n, 'X', sizeof n);
  EXPECT_EQ(MPstrncpy(n, "ab", 4), n);
  EXPECT_EQ(std::memcmp(n, "ab\0\0XX", 6), 0);
  std::memset(n, 'X', sizeof n);
  MPstrncpy(n, "abcdef", 3);  // no terminator when the source is n bytes or longer
  EXPECT_EQ(std::memcmp(n, "abcXXX", 6), 0);

  char c[16] = "ab";
  EXPECT_EQ(MPstrcat(c, "cd"), c);
  EXPECT_STREQ(c, "abcd");
  MPstrcpy(c, "xyz");
  EXPECT_STREQ(c, "xyz");

  EXPECT_EQ(MPstrcmp("abc", "abc"), 0);
  EXPECT_EQ(MPstrcmp("abd", "abc"), 1);
  EXPECT_EQ(MPstrcmp("ab", "abc"), -'c');
  // Bytes are compared as unsigned, so a byte above 0x7F sorts after 'a'.
  EXPECT_EQ(MPstrcmp("\xB6", "a"), 0xB6 - 'a');  // bytes compare unsigned

  char f[32];
  EXPECT_EQ(MPsprintf(f, "%d-%s", 12, "x"), 4);
  EXPECT_STREQ(f, "12-x");
}

// MPtoupper changes only a to z. Majuscule, subchar, squeeze and deleteS all edit their buffer in
// place and return it. subchar replaces every match, squeeze removes every match, and deleteS
// drops the first n characters.
TEST(StringHelpersTest, InPlaceEdits) {
  EXPECT_EQ(MPtoupper('a'), 'A');
  EXPECT_EQ(MPtoupper('z'), 'Z');
  EXPECT_EQ(MPtoupper('A'), 'A');
  EXPECT_EQ(MPtoupper('1'), '1');
  EXPECT_EQ(MPtoupper('\x8E'), '\x8E');  // é stays as it is
  char m[] = "sin(x)\x8E";
  EXPECT_EQ(Majuscule(m), m);
  EXPECT_STREQ(m, "SIN(X)\x8E");

  char s[] = "1,2,3";
  EXPECT_STREQ(subchar(s, ',', '.'), "1.2.3");
  char q[] = " a b  c ";
  EXPECT_STREQ(squeeze(q, ' '), "abc");
  char d[] = "abcdef";
  EXPECT_STREQ(deleteS(d, 2), "cdef");
  // d already holds "cdef", so dropping four more characters leaves an empty string.
  EXPECT_STREQ(deleteS(d, 4), "");
  char z[] = "abc";
  EXPECT_STREQ(deleteS(z, 0), "abc");
}

// MPatoi accepts only a leading minus, so "+3" gives 0, and it stops at the first non-digit.
TEST(NumberHelpersTest, MPatoiAndMPpow) {
  EXPECT_EQ(MPatoi("42"), 42);
  EXPECT_EQ(MPatoi("-17x"), -17);
  EXPECT_EQ(MPatoi("+3"), 0);
  EXPECT_EQ(MPatoi(""), 0);
  EXPECT_EQ(MPatoi("007"), 7);

  EXPECT_EQ(MPpow(10, 0), 1);
  EXPECT_EQ(MPpow(2, 10), 1024);
  // 23 is binary 10111, so the result is 10 · 10^2 · 10^4 times 10^16. The expected value groups
  // the factors the way the squaring does.
  EXPECT_EQ(MPpow(10, 23), 1e7 * ((1e4 * 1e4) * (1e4 * 1e4)));  // bits 0, 1, 2 and 4
  // Repeated squaring: 10^5 = 10 * 10^4 with 10^4 = (10^2)^2.
  EXPECT_EQ(MPpow(10, 5), 10.0 * ((10.0 * 10.0) * (10.0 * 10.0)));
  EXPECT_EQ(MPpow(-2, 3), -8);
  EXPECT_EQ(MPpow(0.5, 2), 0.25);
}

struct DifferentialCase {
  const char* name;
  short count;
};

// After the first byte, names are separated by '.' and each counts 1, or its ^ exponent when one
// follows. "x^3.y^2" gives 5. A leading '.' gives 0, an empty name in "x..y" stops the count at 1,
// "xy" is one name, and "x^" with no digits counts 1.
TEST(NombreDeVariableTest, CountsTheDifferentiationVariables) {
  const DifferentialCase cases[] = {
      {"\xB6x.y", 2},  {"\xB6x^2", 2}, {"\xB6x^2.y", 3}, {"\xB6x", 1},    {"\xB6", 0},
      {"\xB6x.y.z", 3}, {"\xB6x^3.y^2", 5}, {"\xB6.x", 0}, {"\xB6x^", 1},  {"\xB6xy", 1},
      {"\xB6x..y", 1}, {"\xB6x^12", 12},
  };
  // c.name + 1 skips the first byte in the failure message.
  for (const DifferentialCase& c : cases)
    EXPECT_EQ(Nombre_de_variable(c.name), c.count) << c.name + 1;
}

// A failed work buffer makes the call return 0 and records one report. The signal mode is restored
// before the ASSERT, so an early return cannot leave it changed.
TEST(NombreDeVariableTest, ReportsAFailedWorkBuffer) {
  const int saved = UDebugging::gDebugSignal;
  UDebugging::gDebugSignal = UDebugging::debugAction_Alert;
  UDebugging::ClearRecordedSignals();
  expr::testing::FailAllocationsAfter(0);
  EXPECT_EQ(Nombre_de_variable("\xB6x.y"), 0);
  expr::testing::FailAllocationsAfter(-1);
  UDebugging::gDebugSignal = saved;
  ASSERT_EQ(UDebugging::RecordedSignals().size(), 1u);
  EXPECT_EQ(UDebugging::RecordedSignals()[0].text, "string");
  EXPECT_EQ(UDebugging::RecordedSignals()[0].function, "Alloc_Error");
}

}  // namespace
