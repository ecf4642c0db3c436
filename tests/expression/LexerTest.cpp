// The lexer: wrapping, longest tokens, neighbour pairs, coding, signs and implicit products.
#include "expression/compil.h"
#include "expression/memory.h"
#include "expression/polonais.h"
#include "expression/string.h"
#include "tests/expression/CompilerTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace exprtest;
namespace tok = expr::tok;

namespace {

// error is the position the lexer reports, 0 when none; multiplied is left empty on error.
struct Lexed {
  std::vector<int> tokens;  // as the lexer wrote them
  std::vector<int> multiplied;  // after the implicit products (when no error)
  std::vector<double> valeurs;
  std::vector<std::string> names;
  short error = 0;
};

// The text gets spare zeroed bytes because mise_a_jour_pol rewrites it in place with the added
// "(", ")" and "$". The token array comes from MPmalloc and is freed with MPfree, because
// Verif_var_val_pol takes its address and may replace it; the freed pointer is the one left after
// that call.
Lexed Lex(const std::string& text) {
  Lexed out;
  std::vector<char> buffer(text.begin(), text.end());
  buffer.resize(text.size() + 4 + text.size() / 2 + 3, '\0');
  mise_a_jour_pol(buffer.data());
  const int room = static_cast<int>(text.size() + text.size() / 2 + 3);
  int* tokens = static_cast<int*>(MPmalloc(static_cast<unsigned long>(room) * sizeof(int)));
  int count = 0;
  polonais p;
  analyse_lexical_pol(buffer.data(), tokens, &count, &p, &out.error);
  out.tokens.assign(tokens, tokens + count);
  if (out.error == 0) {
    Verif_var_val_pol(&tokens);
    // Copies through END inclusive; reached only without error, since a failed lex writes no END.
    for (int i = 0;; ++i) {
      out.multiplied.push_back(tokens[i]);
      if (tokens[i] == tok::END) break;
    }
  }
  MPfree(tokens);
  // Names from index 1, the first name's slot.
  for (int i = 0; i < p.nb_valeurs; ++i) out.valeurs.push_back(p.valeurs[i]);
  for (int k = 1; k < p.nb_variables; ++k) out.names.push_back(p.variables[k]);
  return out;
}

TEST(Lexer, WrapsTheTextWithoutItsBlanks) {
  char text[32] = " x +\t1 ";
  mise_a_jour_pol(text);
  EXPECT_STREQ(text, "(x+\t1)$");  // only 0x20 counts as a blank
  char empty[8] = "";
  mise_a_jour_pol(empty);
  EXPECT_STREQ(empty, "()$");
}

// multiplied is left empty when the implicit products change nothing.
struct TokenCase {
  const char* text;
  std::vector<int> tokens;
  std::vector<int> multiplied;  // empty: the same as tokens
  std::vector<double> valeurs;
  std::vector<std::string> names;
};

class LexerTokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(LexerTokens, Codes) {
  const TokenCase& c = GetParam();
  Lexed l = Lex(c.text);
  EXPECT_EQ(l.error, 0);
  EXPECT_EQ(l.tokens, c.tokens);
  EXPECT_EQ(l.multiplied, c.multiplied.empty() ? c.tokens : c.multiplied);
  EXPECT_EQ(l.valeurs, c.valeurs);
  EXPECT_EQ(l.names, c.names);
}

constexpr int L = tok::LPAREN, R = tok::RPAREN, END = tok::END, MUL = tok::MUL;

// Constants get indices in first-seen order and repeats reuse them: in 2x^2-3 both 2s are token 0
// and 3 is token 1. Names are -1, -2 in the same way. A leading "+" disappears, but after "=" it
// stays as PLUS; "-" in place of an operand becomes NEG. Function words and PI match in any case,
// yet "E" and "I" are names. Blanks go before lexing, so "x 2" is the name x2.
INSTANTIATE_TEST_SUITE_P(
    Table, LexerTokens,
    ::testing::Values(
        TokenCase{"2x^2-3", {L, 0, -1, tok::POW, 0, tok::MINUS, 1, R, END},
                  {L, 0, MUL, -1, tok::POW, 0, tok::MINUS, 1, R, END}, {2, 3}, {"x"}},
        TokenCase{"-SIN(x)/2",
                  {L, tok::NEG, tok::SIN, L, -1, R, tok::DIV, 0, R, END}, {}, {2}, {"x"}},
        TokenCase{"x + 1", {L, -1, tok::PLUS, 0, R, END}, {}, {1}, {"x"}},
        TokenCase{"x+1", {L, -1, tok::PLUS, 0, R, END}, {}, {1}, {"x"}},
        TokenCase{"2e3", {L, 0, R, END}, {}, {2000}, {}},
        TokenCase{"2e", {L, 0, R, END}, {}, {2}, {}},
        TokenCase{"e2", {L, -1, R, END}, {}, {}, {"e2"}},
        TokenCase{"E", {L, -1, R, END}, {}, {}, {"E"}},
        TokenCase{"e", {L, tok::E, R, END}, {}, {}, {}},
        TokenCase{"i+j", {L, tok::I, tok::PLUS, tok::J, R, END}, {}, {}, {}},
        TokenCase{"I", {L, -1, R, END}, {}, {}, {"I"}},
        TokenCase{"sin(X)", {L, tok::SIN, L, -1, R, R, END}, {}, {}, {"X"}},
        TokenCase{"SIN(x)", {L, tok::SIN, L, -1, R, R, END}, {}, {}, {"x"}},
        TokenCase{"Sin(x)", {L, tok::SIN, L, -1, R, R, END}, {}, {}, {"x"}},
        TokenCase{"(+x)", {L, L, -1, R, R, END}, {}, {}, {"x"}},
        TokenCase{"(x)", {L, L, -1, R, R, END}, {}, {}, {"x"}},
        TokenCase{"+x", {L, -1, R, END}, {}, {}, {"x"}},
        TokenCase{"x=+1", {L, -1, tok::EQ, tok::PLUS, 0, R, END}, {}, {1}, {"x"}},
        TokenCase{"2,5", {L, 0, R, END}, {}, {2.5}, {}},
        TokenCase{"2.5", {L, 0, R, END}, {}, {2.5}, {}},
        TokenCase{"12.", {L, 0, R, END}, {}, {12}, {}},
        TokenCase{"1e-3", {L, 0, R, END}, {}, {1e-3}, {}},
        // A sign after the exponent's digits still belongs to the number: 1E-23.
        TokenCase{"1e2-3", {L, 0, R, END}, {}, {MPatof("1E2-3")}, {}},
        TokenCase{"2e3e4", {L, 0, -1, R, END}, {L, 0, MUL, -1, R, END}, {2000}, {"e4"}},
        TokenCase{"(-x)", {L, L, tok::NEG, -1, R, R, END}, {}, {}, {"x"}},
        TokenCase{"x=-1", {L, -1, tok::EQ, tok::NEG, 0, R, END}, {}, {1}, {"x"}},
        TokenCase{"[-1;1]",
                  {L, tok::LBRACKET, tok::NEG, 0, tok::SEMI, 0, tok::RBRACKET, R, END}, {}, {1},
                  {}},
        TokenCase{"x2+SIN2+a.b", {L, -1, tok::PLUS, -2, tok::PLUS, -3, R, END}, {}, {},
                  {"x2", "SIN2", "a.b"}},
        TokenCase{"x 2", {L, -1, R, END}, {}, {}, {"x2"}},
        TokenCase{"x-1", {L, -1, tok::MINUS, 0, R, END}, {}, {1}, {"x"}},
        TokenCase{"PI-pi", {L, tok::PI, tok::MINUS, tok::PI, R, END}, {}, {}, {}},
        TokenCase{"2SIN(x)", {L, 0, tok::SIN, L, -1, R, R, END},
                  {L, 0, MUL, tok::SIN, L, -1, R, R, END}, {2}, {"x"}},
        TokenCase{"(x+1)(x-1)",
                  {L, L, -1, tok::PLUS, 0, R, L, -1, tok::MINUS, 0, R, R, END},
                  {L, L, -1, tok::PLUS, 0, R, MUL, L, -1, tok::MINUS, 0, R, R, END}, {1},
                  {"x"}},
        TokenCase{"2PI", {L, 0, tok::PI, R, END}, {L, 0, MUL, tok::PI, R, END}, {2}, {}},
        TokenCase{"2i", {L, 0, tok::I, R, END}, {L, 0, MUL, tok::I, R, END}, {2}, {}},
        TokenCase{"2(x)", {L, 0, L, -1, R, R, END}, {L, 0, MUL, L, -1, R, R, END}, {2}, {"x"}},
        TokenCase{"(x)2", {L, L, -1, R, 0, R, END}, {L, L, -1, R, MUL, 0, R, END}, {2}, {"x"}},
        TokenCase{"(x)y", {L, L, -1, R, -2, R, END}, {L, L, -1, R, MUL, -2, R, END}, {},
                  {"x", "y"}},
        TokenCase{"(x)e", {L, L, -1, R, tok::E, R, END}, {L, L, -1, R, MUL, tok::E, R, END},
                  {}, {"x"}},
        // No product after a variable (a call), after "PI", or before "{", "[" or a word
        // "GRAPH" / "MAT".
        TokenCase{"x(2)", {L, -1, L, 0, R, R, END}, {}, {2}, {"x"}},
        TokenCase{"PI(2)", {L, tok::PI, L, 0, R, R, END}, {}, {2}, {}},
        TokenCase{"2{x}", {L, 0, tok::LBRACE, -1, tok::RBRACE, R, END}, {}, {2}, {"x"}},
        TokenCase{"2[x]", {L, 0, tok::LBRACKET, -1, tok::RBRACKET, R, END}, {}, {2}, {"x"}},
        TokenCase{"2MAT", {L, 0, tok::MAT, R, END}, {}, {2}, {}},
        TokenCase{"a" MR_NE "b" MR_LE "c" MR_GE "d" MR_NOT "e" MR_DIV "f",
                  {L, -1, tok::NE, -2, tok::LE, -3, tok::GE, -4, tok::NOT, tok::E, tok::DIVIDE,
                   -5, R, END},
                  {}, {}, {"a", "b", "c", "d", "f"}},
        TokenCase{"a|b" MR_OE "(c)", {L, -1, tok::BAR, -2, tok::OE, L, -3, R, R, END}, {}, {},
                  {"a", "b", "c"}},
        // Differential names.
        TokenCase{MR_PD "x" MR_PD "y", {L, -1, R, END}, {}, {}, {MR_PD "x" MR_PD "y"}},
        TokenCase{MR_PD "x^2(f)", {L, -1, L, -2, R, R, END}, {}, {}, {MR_PD "x^2", "f"}},
        TokenCase{MR_PD "x^2+1", {L, -1, tok::POW, 0, tok::PLUS, 1, R, END}, {}, {2, 1},
                  {MR_PD "x"}},
        TokenCase{MR_PD "^2", {L, -1, tok::POW, 0, R, END}, {}, {2}, {MR_PD}},
        TokenCase{"x<y", {L, -1, tok::LT, -2, R, END}, {}, {}, {"x", "y"}}));

struct ErrorCase {
  const char* text;
  short error;
};

class LexerErrors : public ::testing::TestWithParam<ErrorCase> {};

// Any error must also leave END out of the tokens written.
TEST_P(LexerErrors, Position) {
  Lexed l = Lex(GetParam().text);
  EXPECT_EQ(l.error, GetParam().error) << GetParam().text;
  EXPECT_TRUE(l.tokens.empty() || l.tokens.back() != tok::END);  // no end token
}

// Worked case: "x+*2" is wrapped as "(x+*2)$" and gives 3, the index of "*" counting from 0.
INSTANTIATE_TEST_SUITE_P(Table, LexerErrors,
                         ::testing::Values(ErrorCase{"x\t+1", 2}, ErrorCase{"x+*2", 3},
                                           ErrorCase{"x#", 2}, ErrorCase{"1.2.3", 4},
                                           ErrorCase{"SIN-x", 5}, ErrorCase{"", 1},
                                           ErrorCase{"x^-2", 3}, ErrorCase{"2*-3", 3},
                                           ErrorCase{"(*", 2}, ErrorCase{".5", 1},
                                           ErrorCase{"|-x|", 3}, ErrorCase{"x$y", 2},
                                           ErrorCase{"x!", 2}, ErrorCase{"x_1", 2},
                                           ErrorCase{"\x8E" "t\x8E", 1},  // an accented letter
                                           ErrorCase{"x).5", 3},
                                           ErrorCase{"{x}2", 4}, ErrorCase{"{*x}", 2},
                                           ErrorCase{"x;)", 3}, ErrorCase{"2" MR_OE "x", 3},
                                           ErrorCase{"[*1]", 2}, ErrorCase{"x-=1", 3},
                                           ErrorCase{"x" MR_DIV "-1", 3},
                                           ErrorCase{"}-1", 3}, ErrorCase{"MAT-1", 5}));

TEST(Lexer, BlanksDoNotMoveThePositions) {
  // Positions count bytes of the wrapped text once the blanks are gone.
  EXPECT_EQ(Lex("  x   +   *2").error, 3);
}

// A three-token array with END already placed; MPmalloc is used because the call receives the
// pointer's address and could replace the array.
TEST(Lexer, ImplicitProductsNeedTheEndToken) {
  int* tokens = static_cast<int*>(MPmalloc(4 * sizeof(int)));
  tokens[0] = tok::LPAREN;
  tokens[1] = tok::RPAREN;
  tokens[2] = tok::END;
  Verif_var_val_pol(&tokens);  // nothing to insert: the same array
  EXPECT_EQ(tokens[2], tok::END);
  MPfree(tokens);
}

}  // namespace
