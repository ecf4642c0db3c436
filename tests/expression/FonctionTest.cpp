/*
 * Tests fonction, the evaluator of compiled lists, in double and in float. It compares results
 * against a table of texts, against lists built by hand that leave no value, after edits to a
 * record, and to make sure evaluation leaves the record unchanged. Most tests demand bit-for-bit
 * agreement of fonction and fonction_without_fma with the plain walk fonction_reference, on
 * compiled texts, random and ill-formed lists, powers at random points and very deep stacks. 1e7
 * is the result the tests expect wherever a list yields no value.
 */
#include "expression/fonction.h"

#include "expression/compil.h"
#include "expression/polonais.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

namespace tok = expr::tok;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Default options and mode false; only some callers check erreur afterwards.
std::unique_ptr<polonais> CompileText(const std::string& text) {
  auto p = std::make_unique<polonais>();
  Compilation_pol(text.c_str(), p.get(), false);
  return p;
}

// Compares representations, so 0.0 and -0.0 differ, and a NaN matches only a NaN with the same
// bits; the agreement tests rely on this strictness.
bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
bool SameBits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Expected value: NaN matches any NaN, everything else (signed zeros, infinities) exactly.
::testing::AssertionResult Is(double expected, double actual) {
  // Used for table values, where any NaN is accepted because the expected NaN comes from another
  // computation.
  if (std::isnan(expected) ? std::isnan(actual) : SameBits(expected, actual))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << actual << ", expected " << expected;
}

// One text at (x, y): d is what both double evaluators must give and f what both float ones must
// give. 1e7 stands where the text has no real value at that point, such as 1/x at 0, SQRT of -1,
// LN of 0, i, a pair x;y or 0/0.
struct Case {
  const char* text;
  double x, y;
  double d;  // double version
  float f;   // float version
};

// Expected coth(1) as (1+e^2)/(e^2-1); the float copy repeats the formula in float arithmetic from
// e rounded to float, so the float case is held to a float computation.
const double kCoth1 = [] {
  double e = std::exp(1.0);
  return (1 + e * e) / (e * e - 1);
}();
const float kCoth1f = [] {
  float e = float(std::exp(1.0));
  return (1.0f + e * e) / (e * e - 1.0f);
}();

// Worked case: 2x^2-3 at 1.5 is 2*2.25-3 = 1.5. As the table expects, a name other than x or y
// reads x when coded first and y when second, so a-b at (1, 10) is -9; in float, t and u read x
// and y by name, so u-t gives -9 in double but 9 in float, and u alone gives 1 and 2.
const Case kCases[] = {
    {"2x^2-3", 1.5, 0, 1.5, 1.5f},
    {"1/x", 0, 0, 1e7, 1e7f},
    {"1/x", 4, 0, 0.25, 0.25f},
    {"SQRT(x)", -1, 0, 1e7, 1e7f},
    {"SQRT(x)", 9, 0, 3, 3},
    {"SQRT(x)+1", -1, 0, 1e7 + 1, 1e7f + 1},
    {"LN(x)", 0, 0, 1e7, 1e7f},
    {"LN(x)", -1, 0, kNaN, float(kNaN)},
    {"LN(x)+1", 0, 0, 1e7, 1e7f},  // LN of 0 ends the walk
    {"LOG(x)", 0, 0, -kInf, -float(kInf)},
    {"COTH(x)", 0, 0, 1e7, 1e7f},
    {"COTH(x)", 87, 0, 1e7, 1e7f},
    {"COTH(x)", 1, 0, kCoth1, kCoth1f},
    {"COTH(x)", -1000, 0, -1, -1},
    {"ARGCOTH(x)", 1, 0, 1e7, 1e7f},
    {"ARGCOTH(x)", 3, 0, 0.5 * std::log(2.0), 0.5f * float(std::log(2.0))},
    {"INV(x)", 0, 0, 1e7, 1e7f},
    {"INV(x)", 2, 0, 0.5, 0.5f},
    {"FRAC(x)", 2.5, 0, 2.5, 2.5f},
    {"ACOTAN(x)", 2.5, 0, 2.5, 2.5f},
    {"INT(x)", -2.5, 0, -3, -3},
    {"ABS(x)", -2.5, 0, 2.5, 2.5f},
    {"x<y", 1, 2, 1, 1},
    {"x<y", 2, 1, 0, 0},
    {"x>y", 2, 1, 1, 1},
    {"x=y", 3, 3, 1, 1},
    {"x=y", 3, 4, 0, 0},
    {"x" "\xAD" "y", 3, 4, 1, 1},
    {"x" "\xB2" "y", 3, 3, 1, 1},
    {"x" "\xB3" "y", 2, 3, 0, 0},
    {"x=y", kInf, kInf, 0, 0},  // the difference is NaN
    {"x" "\xAD" "y", kInf, kInf, 1, 1},
    {"x" "\xB2" "y", kInf, kInf, 0, 0},
    {"y", 1, 2, 2, 2},
    {"Y", 1, 2, 1, 1},
    {"t", 1, 2, 1, 1},
    {"u", 1, 2, 1, 2},
    {"x+y", 1, 10, 11, 11},
    {"y-x", 1, 10, 9, 9},
    {"a-b", 1, 10, -9, -9},
    {"b-x", 1, 10, 0, 0},  // both read x: variable 2 is "x"
    {"t-u", 1, 10, -9, -9},
    {"u-t", 1, 10, -9, 9},
    {"i", 0, 0, 1e7, 1e7f},
    {"2i", 0, 0, 1e7, 1e7f},
    {"[0;1]", 0, 0, 1e7, 1e7f},
    {"x;y", 1, 2, 1e7, 1e7f},
    {"SQRT(x;3)", 8, 0, 1e7, 1e7f},
    {"CONJ(x)", 1, 0, 1e7, 1e7f},
    {"PI", 0, 0, std::numbers::pi, float(std::numbers::pi)},
    {"e", 0, 0, std::exp(1.0), float(std::exp(1.0))},
    {"2PI", 0, 0, 2 * std::numbers::pi, 2 * float(std::numbers::pi)},
    {"x+1E-8", 1, 0, 1 + 1e-8, 1},  // the float sum stays in single precision
    {"x/3", 1, 0, 1.0 / 3, 1.0f / 3},
    {"x^0.5", 2, 0, std::pow(2.0, 0.5), float(std::pow(2.0, 0.5))},
    {"TAN(x)", 1, 0, std::sin(1.0) / std::cos(1.0),
     float(std::sin(1.0)) / float(std::cos(1.0))},
    {"-x^2", 3, 0, -9, -9},
    {"(x+1)(x-1)", 3, 0, 8, 8},
    {"x*0/0", 1, 0, 1e7, 1e7f},
};

// Each text is compiled once; x and y are narrowed to float before the float calls, so f is
// compared with results computed from the narrowed point.
TEST(FonctionTest, TextsEvaluateAsTheRulesSay) {
  for (const Case& c : kCases) {
    auto p = CompileText(c.text);
    ASSERT_EQ(p->erreur, 0) << c.text;
    EXPECT_TRUE(Is(c.d, fonction(c.x, c.y, p.get()))) << c.text << " at " << c.x << ", " << c.y;
    EXPECT_TRUE(Is(c.d, expr::fonction_reference(c.x, c.y, p.get()))) << c.text;
    const float fx = float(c.x), fy = float(c.y);
    EXPECT_TRUE(Is(c.f, fonction(fx, fy, p.get()))) << c.text << " (float)";
    EXPECT_TRUE(Is(c.f, expr::fonction_reference(fx, fy, p.get()))) << c.text << " (float)";
  }
}

// Lists built by hand: the ones no compile gives, or gives only from odd texts.
struct HandCase {
  // Tokens: k >= 0 names constant k and -k the k-th name, since Build codes constants and names in
  // order before any token.
  const char* what;
  std::vector<int> tokens;
  std::vector<double> constants;
  std::vector<std::string> names;
  double d;
};

// Codes constants, then names, then pushes tokens, so every code a token uses is already held when
// it is pushed.
polonais Build(const HandCase& c) {
  polonais p;
  for (double v : c.constants) coder_valeur_pol(v, &p);
  for (const std::string& n : c.names) coder_var_pol(n.c_str(), &p);
  for (int t : c.tokens) push_pol(&p, static_cast<short>(t));
  return p;
}

// Traces: {0, MUL} finds one operand for two, giving 1e7; -3 names z, which neither argument
// feeds; {0, 1} leaves 5 and 6 and returns the bottom 5; x, SIN, 0 leaves sin(0.5) under 5 and
// returns sin(0.5); in {5, 1, 0, DIV} the division 1/0 ends the walk, so the 5 kept below does not
// rescue it.
TEST(FonctionTest, ListsWithoutAValueGiveUndefined) {
  const HandCase cases[] = {
      {"empty", {}, {}, {}, 1e7},
      {"operator alone", {tok::PLUS}, {}, {}, 1e7},
      {"one operand short", {0, tok::MUL}, {2}, {}, 1e7},
      {"unary on nothing", {tok::SIN}, {}, {}, 1e7},
      {"third variable", {-1, -3, tok::PLUS}, {}, {"x", "y", "z"}, 1e7},
      {"variable not held", {-2}, {}, {"x"}, 1e7},
      {"constant not held", {3}, {1}, {}, 1e7},
      {"GRAPH", {0, tok::GRAPH}, {1}, {}, 1e7},
      {"two values left: the bottom one", {0, 1}, {5, 6}, {}, 5},
      {"left value after a computed one", {-1, tok::SIN, 0}, {5}, {"x"}, std::sin(0.5)},
      {"early end under a kept value", {0, 1, 2, tok::DIV}, {5, 1, 0}, {}, 1e7},
  };
  // The float reference is not called here; the fast float form is held to the double expectation
  // narrowed to float.
  for (const HandCase& c : cases) {
    polonais p = Build(c);
    EXPECT_TRUE(Is(c.d, fonction(0.5, 0.25, &p))) << c.what;
    EXPECT_TRUE(Is(c.d, expr::fonction_reference(0.5, 0.25, &p))) << c.what;
    EXPECT_TRUE(Is(float(c.d), fonction(0.5f, 0.25f, &p))) << c.what;
  }
}

// A double passed to push_pol adds a constant and its token. The list 2, x, 2, POW, MUL, 3, NEG,
// PLUS is 2*x^2 + (-3), which at x = 1.5 is 1.5.
TEST(FonctionTest, WorkedExampleBuiltByHand) {
  polonais p;
  push_pol(&p, 2.0);
  push_pol(&p, static_cast<short>(coder_var_pol("x", &p)));
  push_pol(&p, 2.0);
  push_pol(&p, tok::POW);
  push_pol(&p, tok::MUL);
  push_pol(&p, 3.0);
  push_pol(&p, tok::NEG);
  push_pol(&p, tok::PLUS);
  EXPECT_EQ(fonction(1.5, 0.0, &p), 1.5);
  EXPECT_EQ(fonction(1.5f, 0.0f, &p), 1.5f);
}

// Each step changes the list (push, overwrite index 1, pop, assign another record, clear) and the
// next call must see the change: -3, sin(3), 3 again, 7 from the copied list and 1e7 from the
// empty one.
TEST(FonctionTest, AChangedListIsEvaluatedAfresh) {
  polonais p;
  push_pol(&p, static_cast<short>(coder_var_pol("x", &p)));
  EXPECT_EQ(fonction(3.0, 0.0, &p), 3);
  push_pol(&p, tok::NEG);
  EXPECT_EQ(fonction(3.0, 0.0, &p), -3);
  EXPECT_EQ(fonction(3.0f, 0.0f, &p), -3);
  p[1] = tok::SIN;
  EXPECT_EQ(fonction(3.0, 0.0, &p), std::sin(3.0));
  pop_pol(&p);
  EXPECT_EQ(fonction(3.0, 0.0, &p), 3);
  polonais q;
  push_pol(&q, 7.0);
  p = q;
  EXPECT_EQ(fonction(3.0, 0.0, &p), 7);
  p.clear_pol();
  EXPECT_EQ(fonction(3.0, 0.0, &p), 1e7);
}

// Both precisions run on the same record; its tokens and erreur must be the same afterwards.
TEST(FonctionTest, EvaluationLeavesTheRecordAsItWas) {
  auto p = CompileText("SIN(x)*y+2");
  const std::vector<int> before(p->pile, p->pile + p->nb_pile);
  fonction(1.0, 2.0, p.get());
  fonction(1.0f, 2.0f, p.get());
  EXPECT_EQ(std::vector<int>(p->pile, p->pile + p->nb_pile), before);
  EXPECT_EQ(p->erreur, 0);
}

// The fast form against the plain walk, bit for bit, on texts and on random lists.
const double kPoints[] = {0.0,  -0.0, 1.0,   -1.0,  0.5,  2.0,  87.0,  86.9,  1e-300,
                          -3.7, 1e7,  100.5, 710.0, -710, kInf, -kInf, kNaN,  1e300,
                          3.14159, 0.999999, 1.000001, -2.5};

// Every pair of the 22 points (484 in all) in precision T; fonction and fonction_without_fma must
// both match the reference bit for bit. An ASSERT failure returns from this helper only.
template <class T> void ExpectSameAsReference(polonais* p, const std::string& what) {
  for (double px : kPoints)
    for (double py : kPoints) {
      const T x = T(px), y = T(py);
      const T fast = fonction(x, y, p);
      const T slow = expr::fonction_reference(x, y, p);
      ASSERT_TRUE(SameBits(fast, slow))
          << what << " at " << px << ", " << py << ": " << fast << " vs " << slow;
      const T portable = expr::fonction_without_fma(x, y, p);
      ASSERT_TRUE(SameBits(portable, slow)) << what << " at " << px << ", " << py
                                            << " without fma: " << portable << " vs " << slow;
    }
}

// erreur is not checked here, so texts the compiler may not accept are evaluated as compiled.
TEST(FonctionAgreement, TextsGiveTheSameBitsAsThePlainWalk) {
  const char* texts[] = {
      "2x^2-3", "x^3-2x^2+x-1", "3x*y-2y^2", "SIN(x)+COS(y)", "EXP(-x^2)", "(x+1)/(x-1)",
      "x^2.5", "y>x^2", "x^2+y^2" "\xB2" "1", "SQRT(x)+1", "LN(x)*LOG(y)", "COTH(x)-ARGCOTH(y)",
      "TAN(x)/COTAN(y)", "ATAN(x)+ASIN(y)-ACOS(x)", "SH(x)*CH(y)/TH(x)", "ARGSH(x)+ARGCH(y)+ARGTH(x)",
      "INV(x)+INT(y)+ABS(x)-FRAC(y)", "1/x/y", "x" "\xD6" "y", "-(-(x))", "2*3+x", "1/0+x",
      "PI*x+e", "(x<y)+(x>y)*2+(x=y)*4", "x" "\xAD" "y", "x" "\xB3" "y", "(2+3)*(4-x)",
      "x^y^2", "SIN(COS(TAN(x)))", "2x(3y+1)(x-y)", "x/(y-y)", "LN(x-x)+1", "x+y+2+3+4",
      "-x", "-2", "SQRT(-1)", "y;x", "a+b+c", "GRAPH{x}", "x^0.5+y^1.5", "x^3*y^4",
      "(x-y)^1.5", "(x^2+y^2)^0.5", "-x^3+y^2",
  };
  for (const char* text : texts) {
    auto p = CompileText(text);
    ExpectSameAsReference<double>(p.get(), text);
    ExpectSameAsReference<float>(p.get(), text);
  }
}

// Random lists over every token the evaluator knows, some of them not well formed, with
// constants that are special values.
TEST(FonctionAgreement, RandomListsGiveTheSameBitsAsThePlainWalk) {
  // The counts given to pick below (25, 12, 15) must match the sizes of these three arrays.
  const int unary[] = {tok::NEG, tok::ABS, tok::EXP, tok::FRAC, tok::INT, tok::LN,
                       tok::SQRT, tok::ATAN, tok::TAN, tok::COS, tok::SIN, tok::COTAN,
                       tok::ASIN, tok::ACOS, tok::ARGTH, tok::TH, tok::CH, tok::SH,
                       tok::COTH, tok::LOG, tok::ARGSH, tok::ARGCH, tok::ACOTAN,
                       tok::ARGCOTH, tok::INV};
  const int binary[] = {tok::PLUS, tok::MINUS, tok::DIV, tok::MUL, tok::POW, tok::DIVIDE,
                        tok::NE, tok::EQ, tok::GT, tok::LT, tok::LE, tok::GE};
  const double constants[] = {0, -0.0, 1, -1, 2, 0.5, 3, 87, 1e7, kInf, -kInf, kNaN, 1e-310,
                             4, 1.5};
  std::mt19937 rng(12345);
  // Returns 0 to n-1; n must be positive.
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 3000; ++round) {
    polonais p;
    const char* names[] = {"x", "y", "t", "u", "Y", "a"};
    // Zero to two names, drawn with repeats possible.
    const int variables = pick(3);
    for (int v = 0; v < variables; ++v) coder_var_pol(names[pick(6)], &p);
    const int length = 1 + pick(24);
    int depth = 0;
    for (int i = 0; i < length; ++i) {
      // r below 2 pushes i or ";" and no value. depth counts the values pushed: with none waiting,
      // or when r < 40, an operand is pushed; with fewer than two, or r < 60, a unary operator;
      // otherwise a binary one. r of 98 or 99 leaves depth unchanged, so later operators may run
      // short of values.
      const int r = pick(100);
      if (r < 2) {
        push_pol(&p, static_cast<short>(r == 0 ? tok::I : tok::SEMI));  // no value here
      } else if (depth < 1 || r < 40) {
        const int kind = pick(4);
        // nb_variables counts one more than the held names, so with two names pick(2) gives the
        // codes -1 or -2.
        if (kind == 0 && p.nb_variables > 1)
          push_pol(&p, static_cast<short>(-1 - pick(p.nb_variables - 1)));
        else if (kind == 1)
          push_pol(&p, static_cast<short>(pick(2) ? tok::PI : tok::E));
        else
          push_pol(&p, constants[pick(15)]);
        ++depth;
      } else if (r < 60 || depth < 2) {
        push_pol(&p, static_cast<short>(unary[pick(25)]));
      } else {
        push_pol(&p, static_cast<short>(binary[pick(12)]));
        if (r < 98) --depth;  // now and then an operator finds too few values
      }
    }
    ExpectSameAsReference<double>(&p, "random list " + std::to_string(round));
    ExpectSameAsReference<float>(&p, "random list " + std::to_string(round));
  }
}

// Both loops of the fast form against the plain walk at one point, in double and in float.
void ExpectSameAtPoint(polonais* p, double x, double y, const char* text) {
  // Each reference is computed once per precision; hexfloat prints the exact failing point.
  const double slow = expr::fonction_reference(x, y, p);
  ASSERT_TRUE(SameBits(fonction(x, y, p), slow)) << text << " at " << std::hexfloat << x << ", " << y;
  ASSERT_TRUE(SameBits(expr::fonction_without_fma(x, y, p), slow))
      << text << " without fma at " << std::hexfloat << x << ", " << y;
  const float fx = float(x), fy = float(y);
  const float slowf = expr::fonction_reference(fx, fy, p);
  ASSERT_TRUE(SameBits(fonction(fx, fy, p), slowf))
      << text << " (float) at " << std::hexfloat << fx << ", " << fy;
  ASSERT_TRUE(SameBits(expr::fonction_without_fma(fx, fy, p), slowf))
      << text << " (float) without fma at " << std::hexfloat << fx << ", " << fy;
}

// Powers with the constant exponents the fast form computes without pow, at many points.
TEST(FonctionAgreement, PowersAtRandomPointsGiveTheSameBits) {
  // Constant exponents 2, 3, 4, 0.5 and 1.5 in many positions, with 2^x and x^y for exponents that
  // are not constants.
  const char* texts[] = {"x^2", "x^3-2x^2+x", "(x^2+y^2)^1.5", "x^4+y^0.5", "-x^2",
                         "(x+y)^2*(x-y)^3", "2^x", "x^y", "x^0.5", "x^1.5-y^4",
                         "(x*y)^3", "(x^2+y^2+1)^0.5"};
  std::mt19937_64 rng(99);
  std::uniform_real_distribution<double> near(-3, 3);
  for (const char* text : texts) {
    auto p = CompileText(text);
    ASSERT_EQ(p->erreur, 0) << text;
    for (int i = 0; i < 20000; ++i) {
      // Odd i draws near 0; even i takes raw bits, reaching NaNs, infinities, subnormals and huge
      // values.
      const double x = i % 2 ? near(rng) : std::bit_cast<double>(rng());
      const double y = near(rng);
      ExpectSameAtPoint(p.get(), x, y, text);
      // Stops at the first mismatch instead of repeating it for the rest of the 20000 points.
      if (HasFatalFailure()) return;
    }
  }
}

// x^2 and y^2 are operands of the fast form's instructions: as the value returned, loaded,
// pushed, on either side of every operator, under a function and raised again; with the
// parametric names (t, u) and a name that reads y first.
TEST(FonctionAgreement, SquaredVariablesInEveryPlaceGiveTheSameBits) {
  const char* texts[] = {
      "x^2", "y^2", "t^2", "u^2", "y^2+x", "1-x^2", "x^2-1", "x^2-SIN(y)", "SIN(x)+y^2",
      "x^2*y^2", "x^2/y^2", "y^2/x", "2/x^2", "(x^2)^2", "(y^2)^0.5", "-x^2", "SIN(x)*(x^2+y^2)",
      "COS(y)*(y^2-x^2)/(1+x^2)", "x^2<y^2", "x^2>y", "y" "\xB3" "x^2", "x^2=y^2",
      "x^2" "\xAD" "1", "x^2" "\xB2" "4", "LN(x^2)", "x^2^2", "2^(x^2)", "y^2^0.5",
      "(x^2+y^2)^1.5", "EXP(-(x^2+y^2))", "x^2;y^2",
  };
  std::mt19937_64 rng(4);
  std::uniform_real_distribution<double> near(-3, 3);
  for (const char* text : texts) {
    auto p = CompileText(text);
    ExpectSameAsReference<double>(p.get(), text);
    ExpectSameAsReference<float>(p.get(), text);
    for (int i = 0; i < 3000; ++i) {
      // Raw bits for x on every third step and for y on every fifth, so both are raw together on
      // every fifteenth.
      const double x = i % 3 ? near(rng) : std::bit_cast<double>(rng());
      const double y = i % 5 ? near(rng) : std::bit_cast<double>(rng());
      ExpectSameAtPoint(p.get(), x, y, text);
      if (HasFatalFailure()) return;
    }
  }
  // A name that reads y as the first variable.
  polonais p;
  // y is coded first (-1) and x second (-2); the tokens read y^2 - x^2.
  coder_var_pol("y", &p);
  coder_var_pol("x", &p);
  push_pol(&p, static_cast<short>(-1));
  push_pol(&p, 2.0);
  push_pol(&p, static_cast<short>(tok::POW));
  push_pol(&p, static_cast<short>(-2));
  push_pol(&p, 2.0);
  push_pol(&p, static_cast<short>(tok::POW));
  push_pol(&p, static_cast<short>(tok::MINUS));
  ExpectSameAsReference<double>(&p, "y^2-x^2 built by hand");
  ExpectSameAsReference<float>(&p, "y^2-x^2 built by hand");
}

TEST(FonctionAgreement, DeepListsUseTheirWholeStack) {
  // 1 + (2 + (3 + ... )) keeps every value waiting: deeper than the local buffers.
  for (int n : {10, 200, 1000}) {
    polonais p;
    coder_var_pol("x", &p);
    for (int i = 0; i < n; ++i) {
      // Each x, SIN pair adds one value, and no PLUS comes until all n are pushed, so the stack
      // reaches depth n.
      push_pol(&p, static_cast<short>(-1));
      push_pol(&p, static_cast<short>(tok::SIN));
    }
    for (int i = 1; i < n; ++i) push_pol(&p, static_cast<short>(tok::PLUS));
    EXPECT_TRUE(SameBits(fonction(0.3, 0.0, &p), expr::fonction_reference(0.3, 0.0, &p)));
    EXPECT_TRUE(SameBits(fonction(0.3f, 0.0f, &p), expr::fonction_reference(0.3f, 0.0f, &p)));
    // The sum of n equal sines, with a tolerance growing with n for the rounding of the additions.
    EXPECT_NEAR(fonction(0.3, 0.0, &p), n * std::sin(0.3), 1e-9 * n);
  }
}

}  // namespace
