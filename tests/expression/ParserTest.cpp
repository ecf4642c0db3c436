// The parser: precedence, postfix lists, kinds, compound tokens, n-th roots, the Leibniz
// notation and the parser's error codes, read through whole compiles (mode false).
#include "expression/compil.h"
#include "expression/polonais.h"
#include "tests/expression/CompilerTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace exprtest;
namespace tok = expr::tok;

namespace {

// Kinds after a compile in mode false carry the mode bit 8.
constexpr int P = 0 | 8, F = 1 | 8, D = 2 | 8;

// One compile: the text, the two options, and the expected stack, constants and names with their
// kinds. A fourth field holds the error code when one is expected.
struct ParseCase {
  const char* text;
  Options options;
  Contents expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.text; }

class Parser : public ::testing::TestWithParam<ParseCase> {};

// Compiles with the case's options and compares stack, pools and error at once.
TEST_P(Parser, Compiles) {
  const ParseCase& c = GetParam();
  auto p = Compile(c.text, c.options);
  EXPECT_EQ(Read(*p), c.expected) << c.text;
}

// Options are moins_div then racine. With both off, a-b becomes a, b, NEG, PLUS and a/b becomes a,
// b, INV, MUL. moins_div keeps MINUS and DIV, and racine writes an n-th root as a power of the
// inverse.
constexpr Options kOff{false, false}, kMoinsDiv{true, false}, kRacine{false, true};

// In "2x^2-3" the constant 2 is code 0 for both the factor and the exponent, 3 is code 1 and x is
// -1. The product is complete before the subtraction, which with kOff becomes NEG then PLUS.
// "2^3^2" comes out as (2^3)^2, and SQRT(x;3) as x, 3, ROOT, or with kRacine as x, 3, INV, POW.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, Parser,
    ::testing::Values(
        ParseCase{"2x^2-3", kOff,
                  {{0, -1, 0, tok::POW, tok::MUL, 1, tok::NEG, tok::PLUS}, {2, 3}, {{"x", P}}}},
        ParseCase{"-SIN(x)/2", kOff,
                  {{-1, tok::SIN, 0, tok::INV, tok::MUL, tok::NEG}, {2}, {{"x", P}}}},
        ParseCase{"x-y*z", kOff,
                  {{-1, -2, -3, tok::MUL, tok::NEG, tok::PLUS},
                   {},
                   {{"x", P}, {"y", P}, {"z", P}}}},
        ParseCase{"2^3^2", kOff, {{0, 1, tok::POW, 0, tok::POW}, {2, 3}, {}}},
        ParseCase{"[0;1]", kOff, {{0, 1, tok::SEMI, tok::INTERVAL_CC}, {0, 1}, {}}},
        ParseCase{"f(x)", kOff, {{-2, -1}, {}, {{"f", F}, {"x", P}}}},
        ParseCase{"GRAPH{x}", kOff, {{-1, tok::GRAPH}, {}, {{"x", P}}}},
        ParseCase{"SQRT(x;3)", kOff, {{-1, 0, tok::ROOT}, {3}, {{"x", P}}}},
        ParseCase{"2x^2-3", kMoinsDiv,
                  {{0, -1, 0, tok::POW, tok::MUL, 1, tok::MINUS}, {2, 3}, {{"x", P}}}},
        ParseCase{"-SIN(x)/2", kMoinsDiv,
                  {{-1, tok::SIN, 0, tok::DIV, tok::NEG}, {2}, {{"x", P}}}},
        ParseCase{"SQRT(x;3)", kRacine, {{-1, 0, tok::INV, tok::POW}, {3}, {{"x", P}}}}));

// The stacks fix the binding. a*b/c is a*(b/c), so division binds tighter than multiplication. A
// leading minus covers a whole product or power (-a*b, -a^2) but only the first term of a sum.
// Comparisons bind tighter than ";", and ";" binds tighter than "|". Two groups side by side are
// multiplied.
INSTANTIATE_TEST_SUITE_P(
    Precedence, Parser,
    ::testing::Values(
        ParseCase{"a/b/c", kMoinsDiv,
                  {{-1, -2, tok::DIV, -3, tok::DIV}, {}, {{"a", P}, {"b", P}, {"c", P}}}},
        ParseCase{"a*b/c", kMoinsDiv,
                  {{-1, -2, -3, tok::DIV, tok::MUL}, {}, {{"a", P}, {"b", P}, {"c", P}}}},
        ParseCase{"a/b/c", kOff,
                  {{-1, -2, tok::INV, tok::MUL, -3, tok::INV, tok::MUL},
                   {},
                   {{"a", P}, {"b", P}, {"c", P}}}},
        ParseCase{"1<x<2", kOff, {{0, -1, tok::LT, 1, tok::LT}, {1, 2}, {{"x", P}}}},
        ParseCase{"-a*b", kOff, {{-1, -2, tok::MUL, tok::NEG}, {}, {{"a", P}, {"b", P}}}},
        ParseCase{"-a^2", kOff, {{-1, 0, tok::POW, tok::NEG}, {2}, {{"a", P}}}},
        ParseCase{"-a+b", kOff, {{-1, tok::NEG, -2, tok::PLUS}, {}, {{"a", P}, {"b", P}}}},
        ParseCase{"x=-1", kOff, {{-1, 0, tok::NEG, tok::EQ}, {1}, {{"x", P}}}},
        ParseCase{"a;b<c", kOff,
                  {{-1, -2, -3, tok::LT, tok::SEMI}, {}, {{"a", P}, {"b", P}, {"c", P}}}},
        ParseCase{"a;b;c", kOff,
                  {{-1, -2, tok::SEMI, -3, tok::SEMI}, {}, {{"a", P}, {"b", P}, {"c", P}}}},
        ParseCase{"a|b" MR_NOT "c", kOff,
                  {{-1, -2, tok::BAR, -3, tok::NOT}, {}, {{"a", P}, {"b", P}, {"c", P}}}},
        ParseCase{"a;b|c", kOff,
                  {{-1, -2, tok::SEMI, -3, tok::BAR}, {}, {{"a", P}, {"b", P}, {"c", P}}}},
        ParseCase{"a^b" MR_OE "(c)", kOff,
                  {{-1, -2, -3, tok::OE, tok::POW}, {}, {{"a", P}, {"b", P}, {"c", P}}}},
        ParseCase{"a" MR_NE "b" MR_LE "c", kOff,
                  {{-1, -2, tok::NE, -3, tok::LE}, {}, {{"a", P}, {"b", P}, {"c", P}}}},
        ParseCase{"2" MR_DIV "x", kOff, {{0, -1, tok::INV, tok::MUL}, {2}, {{"x", P}}}},
        ParseCase{"2" MR_DIV "x", kMoinsDiv, {{0, -1, tok::DIVIDE}, {2}, {{"x", P}}}},
        ParseCase{"(x+1)(x-1)", kOff,
                  {{-1, 0, tok::PLUS, -1, 0, tok::NEG, tok::PLUS, tok::MUL}, {1}, {{"x", P}}}},
        // Constants are shared and kept in the order first met; unused ones go.
        ParseCase{"3+x*3+2", kOff,
                  {{0, -1, 0, tok::MUL, tok::PLUS, 1, tok::PLUS}, {3, 2}, {{"x", P}}}}));

// Each bracket pair picks its own interval token, and braces give BRACES. A name followed by
// parentheses becomes a function of kind F, even x in x(2), and each call stacks its argument
// before the function's code. GRAPH and MAT with nothing after them add no tokens. The space in
// "SIN x" does not separate, so the text reads as the name SINx.
INSTANTIATE_TEST_SUITE_P(
    Compounds, Parser,
    ::testing::Values(
        ParseCase{"]0;1[", kOff, {{0, 1, tok::SEMI, tok::INTERVAL_OO}, {0, 1}, {}}},
        ParseCase{"[0;1[", kOff, {{0, 1, tok::SEMI, tok::INTERVAL_CO}, {0, 1}, {}}},
        ParseCase{"]0;1]", kOff, {{0, 1, tok::SEMI, tok::INTERVAL_OC}, {0, 1}, {}}},
        // An inner "[" closes the interval instead of opening one.
        ParseCase{"[[0;1];2]", kOff, {{tok::INTERVAL_CO}, {0, 1, 2}, {}, tok::RPAREN}},
        ParseCase{"[0;1]-2", kOff, {{0, 1, tok::SEMI, tok::INTERVAL_CC}, {0, 1, 2}, {}, tok::RPAREN}},
        ParseCase{"[0;1", kOff, {{0, 1, tok::SEMI}, {0, 1}, {}, tok::LBRACKET}},
        ParseCase{"{x;y}", kOff, {{-1, -2, tok::SEMI, tok::BRACES}, {}, {{"x", P}, {"y", P}}}},
        ParseCase{"{x", kOff, {{-1}, {}, {{"x", P}}, tok::RBRACE}},
        ParseCase{"MAT{x", kOff, {{-1}, {}, {{"x", P}}, tok::RBRACE}},
        ParseCase{"GRAPH+1", kOff, {{0, tok::PLUS}, {1}, {}}},
        ParseCase{"GRAPH", kOff, {{}, {}, {}}},
        ParseCase{"MAT", kOff, {{}, {}, {}}},
        // A side without tokens at the division level is joined like anywhere else.
        ParseCase{"GRAPH/2", kOff, {{0, tok::INV, tok::MUL}, {2}, {}}},
        ParseCase{"2/MAT", kOff, {{0}, {2}, {}}},
        ParseCase{"x(2)", kOff, {{0, -1}, {2}, {{"x", F}}}},
        ParseCase{"f(x)*f(2)", kOff, {{-2, -1, 0, -1, tok::MUL}, {2}, {{"f", F}, {"x", P}}}},
        ParseCase{"SIN x", kOff, {{-1}, {}, {{"SINx", P}}}},
        ParseCase{"sqrt(x;2)", kOff, {{-1, 0, tok::ROOT}, {2}, {{"x", P}}}},
        ParseCase{"SQRT(x)", kOff, {{-1, tok::SQRT}, {}, {{"x", P}}}}));

// A Leibniz derivative compiles like a call: its name gets kind D, and f is stacked before the
// derivative's code, giving {-2, -1}. A second-order derivative names both variables, joined by a
// dot, or with ^2 for a repeated one. In the error cases the fourth field is the code of the name
// at fault, such as -2 for ∂x.y when order 1 meets two variables.
INSTANTIATE_TEST_SUITE_P(
    Leibniz, Parser,
    ::testing::Values(
        ParseCase{MR_PD "/" MR_PD "x(f)", kOff, {{-2, -1}, {}, {{MR_PD "x", D}, {"f", P}}}},
        ParseCase{MR_PD "^2/" MR_PD "x" MR_PD "y(f)", kOff,
                  {{-2, -1}, {}, {{MR_PD "x.y", D}, {"f", P}}}},
        ParseCase{MR_PD "^2/" MR_PD "x^2(f)", kOff,
                  {{-2, -1}, {}, {{MR_PD "x^2", D}, {"f", P}}}},
        ParseCase{"2*" MR_PD "/" MR_PD "x(f)", kOff,
                  {{0, -2, -1, tok::MUL}, {2}, {{MR_PD "x", D}, {"f", P}}}},
        // Errors: variable codes of the name at fault.
        ParseCase{MR_PD "/" MR_PD "x" MR_PD "y(f)", kOff,
                  {{-1}, {}, {{MR_PD, D}, {MR_PD "x.y", D}, {"f", P}}, -2}},
        ParseCase{MR_PD "^3/" MR_PD "x" MR_PD "y(f)", kOff,
                  {{-1, 0, tok::POW}, {3}, {{MR_PD, D}, {MR_PD "x.y", D}, {"f", P}}, -2}},
        ParseCase{MR_PD "f/" MR_PD "x", kOff, {{-1}, {}, {{MR_PD "f", D}, {MR_PD "x", D}}, -1}},
        ParseCase{"2/" MR_PD "x", kOff, {{0}, {2}, {{MR_PD "x", D}}, -1}},
        ParseCase{MR_PD "x/2", kOff, {{-1}, {2}, {{MR_PD "x", D}}, -1}},
        ParseCase{"x/" MR_PD "y", kOff, {{-1}, {}, {{"x", P}, {MR_PD "y", D}}, -1}},
        ParseCase{MR_PD "/x", kOff, {{-1}, {}, {{MR_PD, D}, {"x", P}}, -1}},
        ParseCase{MR_PD "*2/" MR_PD "x(f)", kOff,
                  {{-1}, {2}, {{MR_PD, D}, {MR_PD "x", 127 | 8}, {"f", 127 | 8}}, -1}}));

// The error field holds what the parser stopped on. It is the token it expected, such as RPAREN
// for an unclosed group or END for a stray ')'; the negative code of a name used both as a value
// and as a function, or of a lone differential; or SIN or SQRT when the argument list has the
// wrong form.
INSTANTIATE_TEST_SUITE_P(
    Errors, Parser,
    ::testing::Values(
        ParseCase{"x)", kOff, {{-1}, {}, {{"x", P}}, tok::END}},
        ParseCase{"(x", kOff, {{-1}, {}, {{"x", P}}, tok::RPAREN}},
        ParseCase{"SIN", kOff, {{}, {}, {}, tok::LPAREN}},
        ParseCase{"SIN(x", kOff, {{-1, tok::SIN}, {}, {{"x", P}}, tok::RPAREN}},
        ParseCase{"f(x)+f", kOff, {{-2, -1}, {}, {{"f", F}, {"x", P}}, -1}},
        ParseCase{"x+x(1)", kOff, {{-1}, {1}, {{"x", P}}, -1}},
        ParseCase{MR_PD "x+1", kOff, {{-1}, {1}, {{MR_PD "x", D}}, -1}},
        ParseCase{"(" MR_PD "x)", kOff, {{-1}, {}, {{MR_PD "x", D}}, -1}},
        ParseCase{MR_PD "x*2", kOff, {{-1}, {2}, {{MR_PD "x", D}}, -1}},
        ParseCase{MR_PD "x", kOff, {{-1}, {}, {{MR_PD "x", D}}, -1}},
        ParseCase{MR_PD "^2", kOff, {{-1, 0, tok::POW}, {2}, {{MR_PD, D}}, -1}},
        ParseCase{"1+" MR_PD "x", kOff, {{0}, {1}, {{MR_PD "x", D}}, -1}},
        ParseCase{"x;" MR_PD "y", kOff, {{-1}, {}, {{"x", P}, {MR_PD "y", D}}, -2}},
        ParseCase{"-" MR_PD "x", kOff, {{-1}, {}, {{MR_PD "x", D}}, -1}},
        ParseCase{"SIN(" MR_PD "x)", kOff, {{-1}, {}, {{MR_PD "x", D}}, -1}},
        ParseCase{"f(" MR_PD "x)", kOff, {{-2}, {}, {{"f", F}, {MR_PD "x", D}}, -2}},
        ParseCase{"{" MR_PD "x}", kOff, {{-1}, {}, {{MR_PD "x", D}}, -1}},
        ParseCase{"[" MR_PD "x;1]", kOff, {{-1}, {1}, {{MR_PD "x", D}}, -1}},
        // "∂" itself called as a function: its index, as a positive number.
        ParseCase{"y+" MR_PD "(x)", kOff, {{-1}, {}, {{"y", P}, {MR_PD, 127 | 8}, {"x", 127 | 8}}, 2}},
        ParseCase{"SIN(x;2)", kOff, {{-1, 0, tok::SEMI}, {2}, {{"x", P}}, tok::SIN}},
        ParseCase{"SQRT(x;n)", kOff, {{-1, -2, tok::SEMI}, {}, {{"x", P}, {"n", P}}, tok::SQRT}},
        ParseCase{"SQRT(x;-3)", kOff,
                  {{-1, 0, tok::NEG, tok::SEMI}, {3}, {{"x", P}}, tok::SQRT}}));

TEST(ParserDepth, NestingUpToTheLimitCompiles) {
  // The wrapping group and the innermost name take two of the levels.
  const int inner = expr::kMaxParserNesting - 2;
  std::string text = std::string(inner, '(') + "x" + std::string(inner, ')');
  auto p = Compile(text);
  EXPECT_EQ(p->erreur, 0);
  EXPECT_EQ(Read(*p).pile, std::vector<int>{-1});
}

TEST(ParserDepth, DeeperNestingIsRefusedNotOverflowed) {
  // One level deeper than the deepest accepted text, tried with a plain name, a signed name, a
  // call and a braced list; each must be refused with kErrNestingTooDeep.
  const int inner = expr::kMaxParserNesting - 1;
  for (std::string body : {"x", "-x", "SIN(x)", "{x}"}) {
    std::string text = std::string(inner, '(') + body + std::string(inner, ')');
    EXPECT_EQ(Compile(text)->erreur, expr::kErrNestingTooDeep) << body;
  }
  // The check for a lone differential after an operand keeps the nesting failure.
  std::string afterDifferential = "1+" MR_PD "y" MR_OE + std::string(inner, '(') + "x" +
                                  std::string(inner, ')');
  EXPECT_EQ(Compile(afterDifferential)->erreur, expr::kErrNestingTooDeep);
  // The longest text accepted, all of it nesting.
  const int half = (expr::kMaxTextLength - 1) / 2;
  // 2·half+1 characters, which equals kMaxTextLength when that is odd and is one less when it is
  // even.
  std::string deep = std::string(half, '(') + "x" + std::string(half, ')');
  EXPECT_EQ(Compile(deep)->erreur, expr::kErrNestingTooDeep);
  std::string minus;
  // Each "-(" is two characters, so kMaxTextLength/3 pairs plus x stay within the length limit,
  // and the refusal must come from the nesting.
  for (int i = 0; i < expr::kMaxTextLength / 3; ++i) minus += "-(";
  EXPECT_EQ(Compile(minus + "x")->erreur, expr::kErrNestingTooDeep);
}

TEST(ParserDepth, LongFlatTextsCompile) {
  std::string text = "x";
  while (text.size() + 4 < 20000) text += "+x*2";
  auto p = Compile(text);
  EXPECT_EQ(p->erreur, 0);
  // Each term adds four codes (x, 2, MUL, PLUS) after the first x, 19997 codes in all, so a long
  // text that does not nest is not refused.
  EXPECT_GT(p->nb_pile, 10000);
}

}  // namespace
