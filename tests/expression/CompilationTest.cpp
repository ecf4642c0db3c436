// The compile driver: result codes, compile mode, matrices, limits, memory failures, and
// compiled texts evaluated end to end.
#include "expression/compil.h"
#include "expression/fonction.h"
#include "expression/memory.h"
#include "expression/polonais.h"
#include "framework/UDebugging.h"
#include "tests/expression/CompilerTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <set>
#include <string>

using namespace exprtest;
namespace tok = expr::tok;

namespace {

// One row of the table: the text, the mode passed as Compile's third argument, and the Contents
// read back from the compiled result.
struct DriverCase {
  const char* text;
  bool mode;
  Contents expected;
};

// Lets gtest name a failing parameter by its text.
void PrintTo(const DriverCase& c, std::ostream* os) { *os << c.text; }

class Driver : public ::testing::TestWithParam<DriverCase> {};

TEST_P(Driver, Compiles) {
  const DriverCase& c = GetParam();
  auto p = Compile(c.text, {}, c.mode);
  EXPECT_EQ(Read(*p), c.expected) << c.text;
}

constexpr int MAT = tok::MAT, SEMI = tok::SEMI, BR = tok::BRACES, NOT = tok::NOT;
// The token list of the 2×2 matrix. The tail "1, 1, SEMI, NOT" refers to value slots 1 and 1, both
// holding 2: the matrix's size.
const std::vector<int> kMatrix22 = {0, 1, SEMI, BR, 2, 3, SEMI, BR, SEMI, MAT, 1, 1, SEMI, NOT};

INSTANTIATE_TEST_SUITE_P(
    Table, Driver,
    ::testing::Values(
        DriverCase{"", false, {{}, {}, {}, 1}},
        DriverCase{"x^2", true, {{-1, 0, tok::POW}, {2}, {{"x", 4}}}},
        DriverCase{"x^2", false, {{-1, 0, tok::POW}, {2}, {{"x", 8}}}},
        DriverCase{"f(x)+y", true, {{-2, -1, -3, tok::PLUS}, {}, {{"f", 5}, {"x", 4}, {"y", 4}}}},
        // The mode is marked after a parser error as well, but not after a lexical one.
        DriverCase{"x+x(1)", true, {{-1}, {1}, {{"x", 4}}, -1}},
        DriverCase{"x+#", true, {{}, {}, {{"x", 127}}, 3}},
        DriverCase{"SIN(x", false, {{-1, tok::SIN}, {}, {{"x", 8}}, tok::RPAREN}},
        DriverCase{"MAT{{1;2};{3;4}}", false, {kMatrix22, {1, 2, 3, 4}, {}}},
        DriverCase{"MAT{{1;2};{3;4}}" MR_NOT "(5;7)", false, {kMatrix22, {1, 2, 3, 4}, {}}},
        DriverCase{"MAT{{1;2};{3;4}}" MR_NOT "(2;2)", false, {kMatrix22, {1, 2, 3, 4}, {}}},
        DriverCase{"MAT{{1;2};{3}}", false,
                   {{0, 1, SEMI, BR, 2, BR, SEMI, MAT}, {1, 2, 3}, {}, MAT}},
        DriverCase{"MAT{{x;1};{2;3}}", false,
                   {{-1, 0, SEMI, BR, 1, 2, SEMI, BR, SEMI, MAT}, {1, 2, 3}, {{"x", 8}}, MAT}},
        // Rows without braces lose their one element: two rows of no element.
        DriverCase{"MAT{1;2}", false, {{0, 1, SEMI, MAT, 2, 1, SEMI, NOT}, {1, 2, 0}, {}}},
        DriverCase{"MAT{{1;2;3}}", false,
                   {{0, 1, SEMI, 2, SEMI, BR, MAT, 2, 0, SEMI, NOT}, {1, 2, 3}, {}}},
        DriverCase{"MAT{{5}}", false, {{0, BR, MAT, 1, 1, SEMI, NOT}, {5, 1}, {}}},
        DriverCase{"MAT{}", false, {{MAT, 0, 1, SEMI, NOT}, {0, 1}, {}}},
        DriverCase{"x+MAT{{1}}", false, {{-1, 0, BR, MAT, tok::PLUS}, {1}, {{"x", 8}}}},
        // "MAT" or "GRAPH" alone: an empty list that compiled.
        DriverCase{"MAT", false, {{}, {}, {}}},
        DriverCase{"GRAPH", true, {{}, {}, {}}},
        DriverCase{"MAT" MR_NOT "(1;2)", false, {{0, 1, SEMI, NOT}, {1, 2}, {}}},
        // A suffix without "MAT" before it stays.
        DriverCase{"x" MR_NOT "(1;2)", false, {{-1, 0, 1, SEMI, NOT}, {1, 2}, {{"x", 8}}}}));

// The compile must work on a copy, since the caller's text, spaces included, comes back unchanged.
TEST(Driver, LeavesTheTextAlone) {
  const char text[] = " 2 x ";
  polonais p;
  Compilation_pol(text, &p, false);
  EXPECT_STREQ(text, " 2 x ");
  EXPECT_EQ(p.erreur, 0);
}

TEST(DriverLimits, TextLength) {
  // A lexical error at the last byte of the longest text still has its position.
  std::string longest = std::string(expr::kMaxTextLength - 1, 'x') + "#";
  EXPECT_EQ(Compile(longest)->erreur, expr::kMaxTextLength);
  std::string tooLong = std::string(expr::kMaxTextLength + 1, 'x');
  EXPECT_EQ(Compile(tooLong)->erreur, expr::kErrTextTooLong);
  // A text over the limit is refused before any parsing, however deep its parentheses would nest.
  EXPECT_EQ(Compile(std::string(100000, '(') + "x")->erreur, expr::kErrTextTooLong);
}

TEST(DriverLimits, TokensBeyondSixteenBits) {
  std::string text = "x";
  while (text.size() + 2 <= static_cast<std::size_t>(expr::kMaxTextLength)) text += "+x";
  auto sum = Compile(text);
  EXPECT_EQ(sum->erreur, 0);
  EXPECT_EQ(sum->nb_pile, static_cast<int>(text.size()));
  // Each binary "-" is written as two tokens: the list cannot hold them all.
  std::string difference = text;
  for (char& c : difference)
    if (c == '+') c = '-';
  EXPECT_EQ(Compile(difference)->erreur, expr::kErrTooManyTokens);
  // With the first option set, each "-" compiles to one token, and the same text fits.
  EXPECT_EQ(Compile(difference, {true, false})->erreur, 0);
}

// Returns "v1+v2+…+vN", a sum of N distinct variable names.
std::string Names(int count) {
  std::string text = "v1";
  for (int i = 2; i <= count; ++i) text += "+v" + std::to_string(i);
  return text;
}

TEST(DriverLimits, FifteenHundredVariables) {
  auto p = Compile(Names(1500));
  EXPECT_EQ(p->erreur, 0);
  // The count is one more than the 1500 names in the text.
  EXPECT_EQ(p->nb_variables, 1501);
  EXPECT_EQ(Compile(Names(1501))->erreur, expr::kErrTooManyVariables);
}

// Out of memory: every allocation in turn fails; the compile reports it and stops with the
// memory error, or (once enough allocations succeed) gives the normal result. Sanitizer
// builds check that nothing leaks or is read through a null pointer on the way.
class DriverMemory : public ::testing::TestWithParam<const char*> {
 protected:
  // -1 turns failure injection off. TearDown does it even when a test stops early, so later tests
  // allocate normally.
  void TearDown() override { expr::testing::FailAllocationsAfter(-1); }
};

TEST_P(DriverMemory, EveryFailureStopsTheCompile) {
  QuietSignals quiet;
  // The run without failures gives the result every successful retry must match.
  auto normal = Compile(GetParam());
  const Contents expected = Read(*normal);
  bool succeeded = false;
  // n is the number of allocations allowed before the first one fails. The loop ends at the first
  // n whose compile succeeds, within 2000 tries.
  for (long n = 0; n < 2000 && !succeeded; ++n) {
    // Cleared per attempt, so the Alloc_Error check sees only this run's signals.
    UDebugging::ClearRecordedSignals();
    polonais p;
    expr::testing::FailAllocationsAfter(n);
    Compilation_pol(GetParam(), &p, false);
    // Turned off before Read and the expectations run, so they allocate normally.
    expr::testing::FailAllocationsAfter(-1);
    if (p.erreur == expr::kErrMemory) {
      bool reported = false;
      for (const auto& s : UDebugging::RecordedSignals())
        reported = reported || s.function == "Alloc_Error";
      EXPECT_TRUE(reported) << n;
    } else {
      EXPECT_EQ(Read(p), expected) << "after " << n << " allocations";
      succeeded = true;
    }
  }
  EXPECT_TRUE(succeeded);
}

INSTANTIATE_TEST_SUITE_P(Texts, DriverMemory,
                         ::testing::Values("2x^2-3", "-SIN(x)/2+f(y)", "MAT{{1;2};{3;4}}",
                                           MR_PD "^2/" MR_PD "x" MR_PD "y(f)", "SQRT(x;3)",
                                           "[0;1]", "x+*2", "SIN(x"));

TEST(DriverMemoryPlaces, TheDriversOwnBuffers) {
  QuietSignals quiet;
  struct Case {
    long after;
    const char* place;
  } cases[] = {{0, "compil  : Compialtion"},
               {1, "compil : Compilation_pol"},
               {2, "compil : analyse_lexical_pol"}};
  for (const auto& c : cases) {
    UDebugging::ClearRecordedSignals();
    polonais p;
    expr::testing::FailAllocationsAfter(c.after);
    Compilation_pol("2x", &p, false);
    expr::testing::FailAllocationsAfter(-1);
    EXPECT_EQ(p.erreur, expr::kErrMemory);
    EXPECT_TRUE(QuietSignals::Reported(c.place, "Alloc_Error")) << c.place;
  }
}

TEST(DriverMemoryPlaces, EveryAllocationOfTheCompilerNamesItsPlace) {
  // The first failing allocation is the n-th one of a normal run: over all n, every place
  // that allocates is reported once first.
  QuietSignals quiet;
  const char* text = "2x^2;y+1*2/3|z" MR_NOT "w" MR_OE "(SIN(v))+" MR_PD "/" MR_PD "t(f)";
  std::set<std::string> places;
  for (long n = 0; n < 3000; ++n) {
    UDebugging::ClearRecordedSignals();
    polonais p;
    expr::testing::FailAllocationsAfter(n);
    Compilation_pol(text, &p, false);
    expr::testing::FailAllocationsAfter(-1);
    // Once n allocations are enough the compile stops failing, and every place has been tried.
    if (p.erreur != expr::kErrMemory) break;
    ASSERT_FALSE(UDebugging::RecordedSignals().empty());
    // Only the first signal counts: it names the allocation that failed, not later reports on the
    // way out.
    places.insert(UDebugging::RecordedSignals().front().text);
  }
  for (const char* place :
       {"compil  : Compialtion", "compil : Compilation_pol", "compil : analyse_lexical_pol",
        "compil : coder_prefixe_pol", "compil : coder_ident_pol", "compil : coder_var_pol",
        "compil : coder_valeur_pol", "compil : Verif_var_val_pol", "compil : Po_1",
        "compil : PV_1", "compil : A_S_1", "compil : M_1", "compil : D_1", "Polonais",
        "compil : somme_pile_pol", "string"})
    EXPECT_EQ(places.count(place), 1u) << place;
  polonais done;
  // The same text compiles without error once nothing fails.
  Compilation_pol(text, &done, false);
  EXPECT_EQ(done.erreur, 0);
}

TEST(DriverMemoryPlaces, TheMatrixCheck) {
  QuietSignals quiet;
  std::set<std::string> places;
  for (long n = 0; n < 3000; ++n) {
    UDebugging::ClearRecordedSignals();
    polonais p;
    expr::testing::FailAllocationsAfter(n);
    Compilation_pol("MAT{{1;2};{3;4}}", &p, false);
    expr::testing::FailAllocationsAfter(-1);
    if (p.erreur != expr::kErrMemory) break;
    places.insert(UDebugging::RecordedSignals().front().text);
  }
  // A matrix text also allocates under these two names during the compile.
  EXPECT_EQ(places.count("MatrixTableView::Set_Polonais ()"), 1u);
  EXPECT_EQ(places.count("polonais"), 1u);
}

TEST(Driver, AStaleErrorInTheRecordDoesNotFailTheCompile) {
  polonais p;
  p.erreur = 5;
  // The compile resets erreur itself, so a leftover 5 does not survive a clean text.
  Compilation_pol("x", &p, false);
  EXPECT_EQ(p.erreur, 0);
}

// End to end: texts compiled with the graph panes' options, evaluated in both precisions.
struct ValueCase {
  const char* text;
  double x, y;
  double d;
  float f;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.text << " at " << c.x << ", " << c.y; }

// Compares bit patterns, so 0 and -0 differ and results must match exactly. Any NaN matches any
// NaN.
bool Same(double expected, double actual) {
  return std::isnan(expected) ? std::isnan(actual)
                              : std::bit_cast<std::uint64_t>(expected) ==
                                    std::bit_cast<std::uint64_t>(actual);
}
bool Same(float expected, float actual) {
  return std::isnan(expected) ? std::isnan(actual)
                              : std::bit_cast<std::uint32_t>(expected) ==
                                    std::bit_cast<std::uint32_t>(actual);
}

class Values : public ::testing::TestWithParam<ValueCase> {};

TEST_P(Values, BothPrecisions) {
  const ValueCase& c = GetParam();
  auto p = Compile(c.text);
  ASSERT_EQ(p->erreur, 0) << c.text;
  const double d = fonction(c.x, c.y, p.get());
  const float f = fonction(static_cast<float>(c.x), static_cast<float>(c.y), p.get());
  EXPECT_TRUE(Same(c.d, d)) << c.text << ": " << d << " expected " << c.d;
  EXPECT_TRUE(Same(c.f, f)) << c.text << ": " << f << " expected " << c.f;
  // The reference evaluator must agree bit for bit with the double result.
  EXPECT_TRUE(Same(expr::fonction_reference(c.x, c.y, p.get()), d));
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kPi = std::numbers::pi;

// Division by zero and tokens without a value give 1e7 in both precisions. "u" gives x in double
// (2) and y in float (3); "Y" and "f(x)" give x.
INSTANTIATE_TEST_SUITE_P(
    Table, Values,
    ::testing::Values(
        ValueCase{"2x^2-3", 1.5, 0, 1.5, 1.5f},
        ValueCase{"2x", 4, 0, 8, 8},
        ValueCase{"(x+1)(x-1)", 3, 0, 8, 8},
        ValueCase{"-x^2", 3, 0, -9, -9},
        ValueCase{"-x+y", 3, 1, -2, -2},
        ValueCase{"2^3^2", 0, 0, 64, 64},
        ValueCase{"x-y-1", 5, 2, 2, 2},
        ValueCase{"x/y/2", 8, 2, 2, 2},
        ValueCase{"x" MR_DIV "y", 1, 4, 0.25, 0.25f},
        ValueCase{"1/x", 0, 0, 1e7, 1e7f},
        ValueCase{"x/(y-y)", 1, 3, 1e7, 1e7f},
        ValueCase{"2PI", 0, 0, 2 * kPi, static_cast<float>(2 * static_cast<float>(kPi))},
        ValueCase{"e", 0, 0, std::exp(1.0), static_cast<float>(std::exp(1.0))},
        ValueCase{"1<x<2", 5, 0, 1, 1},  // (1<x)<2
        ValueCase{"x" MR_LE "y", 2, 2, 1, 1},
        ValueCase{"x" MR_NE "y", 2, 2, 0, 0},
        ValueCase{"y>x^2", 1, 3, 1, 1},
        ValueCase{"2e3*x", 1, 0, 2000, 2000},
        ValueCase{"2,5x", 2, 0, 5, 5},
        ValueCase{"(+x)", 7, 0, 7, 7},
        ValueCase{"sin(x)^2+COS(x)^2", 0, 0, 1, 1},
        ValueCase{"LOG(x)", 0, 0, -kInf, -std::numeric_limits<float>::infinity()},
        ValueCase{"LN(x)", -1, 0, kNaN, std::numeric_limits<float>::quiet_NaN()},
        ValueCase{"SQRT(x;3)", 8, 0, 1e7, 1e7f},  // the n-th root token has no value here
        ValueCase{"[0;1]", 0, 0, 1e7, 1e7f},
        ValueCase{"f(x)", 2, 3, 2, 2},
        ValueCase{"Y", 2, 3, 2, 2},
        ValueCase{"y", 2, 3, 3, 3},
        ValueCase{"u", 2, 3, 2, 3}));

TEST(ValuesWithOptions, RootsAndBinaryOperators) {
  // With the second option SQRT(x;2) gets a value, 3 at x = 9. Without options SQRT(x;3) gives
  // 1e7.
  auto root = Compile("SQRT(x;2)", {false, true});
  ASSERT_EQ(root->erreur, 0);
  EXPECT_EQ(fonction(9.0, 0.0, root.get()), 3.0);
  // With the first option, "x-y/2" at (5, 4) is 5 - 2 = 3 in both precisions.
  auto binary = Compile("x-y/2", {true, false});
  ASSERT_EQ(binary->erreur, 0);
  EXPECT_EQ(fonction(5.0, 4.0, binary.get()), 3.0);
  EXPECT_EQ(fonction(5.0f, 4.0f, binary.get()), 3.0f);
}

}  // namespace
