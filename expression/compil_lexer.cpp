// Lexical analysis of an expression text: blanks out, wrapping, longest tokens with the
// neighbour-pair rules, coding of each token into the record's pools, unary or binary
// minus, and the multiplications the text leaves implicit.
#include "expression/compil.h"
#include "expression/error.h"
#include "expression/memory.h"
#include "expression/polonais.h"
#include "expression/string.h"

#include <cstring>

using namespace expr;

namespace {

// Mac Roman bytes the lexer knows besides ASCII.
constexpr unsigned char kNotEqual = 0xAD, kLessEqual = 0xB2, kGreaterEqual = 0xB3,
                        kPartial = 0xB6, kNot = 0xC2, kOE = 0xCE, kDivide = 0xD6;

inline unsigned char Up(char c) { return static_cast<unsigned char>(MPtoupper(c)); }
inline bool IsLetter(unsigned char c) { return c >= 'A' && c <= 'Z'; }  // upper-cased byte
inline bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
inline bool IsComparison(unsigned char c) {
  return c == '<' || c == '=' || c == '>' || c == kNotEqual || c == kLessEqual ||
         c == kGreaterEqual;
}

// True when the single-byte token c may not be followed by n (both upper-cased).
bool ForbiddenPair(unsigned char c, unsigned char n) {
  switch (c) {
    case '(':
      return n == '^' || n == ';' || n == ')' || n == '*' || n == '/';
    case ')':
      return n == '.' || n == ',';
    case '[':
    case ']':
      return n == '^' || n == '*' || n == '+' || n == '/';
    case '{':
      return n == '^' || n == '*' || n == '+' || n == '.' || n == '/' || IsComparison(n) ||
             n == ',' || n == '|';
    case '}':
      return n == '^' || n == '*' || n == '+' || n == '/' || n == '.' || IsComparison(n) ||
             n == ',' || n == '|' || IsLetter(n) || IsDigit(n);
    case ';':
      return n == '^' || n == ')' || n == '*' || n == '+' || n == '/';
    case '+':
    case '*':
    case '/':
    case kDivide:
    case '^':
      return n == '^' || n == ')' || n == '*' || n == '+' || n == ';' || n == '-' || n == '/';
    case '-':
      return n == '^' || n == ')' || n == '*' || n == '+' || n == ';' || n == '-' ||
             n == '/' || IsComparison(n);
    case kOE:
      return n == '^' || n == '*' || n == '+' || n == '/' || n == '.' || n == ',' ||
             IsLetter(n) || IsDigit(n);
    default:  // the vertical bar, the negation and the comparisons accept any neighbour
      return false;
  }
}

bool IsSingleByteToken(unsigned char c) {
  switch (c) {
    case '(': case ')': case '[': case ']': case '{': case '}': case '|': case '+':
    case '-': case '*': case '/': case kDivide: case '^': case ';': case kOE: case '=':
    case kNotEqual: case '<': case '>': case kLessEqual: case kGreaterEqual: case kNot:
      return true;
    default:
      return false;
  }
}

// An upper-cased copy of s from the module's allocator, or null after the report.
char* UpperCopy(const char* s, const char* place) {
  int n = MPstrlen(s);
  char* copy = static_cast<char*>(MPmalloc(static_cast<unsigned long>(n) + 1));
  if (!copy) {
    Alloc_Error(place);
    return nullptr;
  }
  MPstrcpy(copy, s);
  return Majuscule(copy);
}

struct Word {
  const char* text;
  int code;
};
constexpr Word kWords[] = {
    {"ABS", tok::ABS},       {"ATAN", tok::ATAN},   {"ASIN", tok::ASIN},
    {"ACOS", tok::ACOS},     {"ARGSH", tok::ARGSH}, {"ARGCH", tok::ARGCH},
    {"ARGTH", tok::ARGTH},   {"ACOTAN", tok::ACOTAN}, {"ARGCOTH", tok::ARGCOTH},
    {"COS", tok::COS},       {"CH", tok::CH},       {"COTAN", tok::COTAN},
    {"COTH", tok::COTH},     {"CONJ", tok::CONJ},   {"EXP", tok::EXP},
    {"FRAC", tok::FRAC},     {"GRAPH", tok::GRAPH}, {"INT", tok::INT},
    {"INV", tok::INV},       {"IM", tok::IM},       {"LN", tok::LN},
    {"LOG", tok::LOG},       {"MAT", tok::MAT},     {"PI", tok::PI},
    {"RE", tok::RE},         {"SIN", tok::SIN},     {"SQRT", tok::SQRT},
    {"SH", tok::SH},         {"SIGN", tok::SIGN},   {"TAN", tok::TAN},
    {"TH", tok::TH},
};

}  // namespace

void mise_a_jour_pol(char* text) {
  squeeze(text, ' ');
  int n = MPstrlen(text);
  std::memmove(text + 1, text, static_cast<std::size_t>(n));
  text[0] = '(';
  text[n + 1] = ')';
  text[n + 2] = '$';
  text[n + 3] = '\0';
}

void plus_grand_prefixe_pol(char* token, char* rest, short* error) {
  const unsigned char c = Up(rest[0]);
  int len = 0;
  if (IsSingleByteToken(c)) {
    len = 1;
    if (ForbiddenPair(c, Up(rest[1]))) *error = 1;
  } else if (c == kPartial) {
    // A differential name: letters, digits, "^", ".", "," and further "∂"; a "^" right
    // after the first "∂" ends it, and a power is kept only when a call follows.
    len = 1;
    int firstPower = -1;
    for (;;) {
      unsigned char b = Up(rest[len]);
      if (!(IsLetter(b) || IsDigit(b) || b == '^' || b == '.' || b == ',' || b == kPartial))
        break;
      if (b == '^' && len == 1) break;
      if (b == '^' && firstPower < 0) firstPower = len;
      ++len;
    }
    if (firstPower >= 0 && rest[len] != '(') len = firstPower;
  } else if (IsLetter(c)) {
    len = 1;
    for (;;) {
      unsigned char b = Up(rest[len]);
      if (!(IsLetter(b) || IsDigit(b) || b == '.' || b == ',')) break;
      ++len;
    }
  } else if (IsDigit(c)) {
    enum { kNoExponent, kAfterE, kAfterSign } exponent = kNoExponent;
    int separators = 0;
    len = 1;
    for (;;) {
      unsigned char b = Up(rest[len]);
      if (b == 'E') {
        if (exponent != kNoExponent) break;
        exponent = kAfterE;
      } else if (b == '+' || b == '-') {
        if (exponent != kAfterE) break;
        exponent = kAfterSign;
      } else if (b == '.' || b == ',') {
        if (exponent != kNoExponent) break;
        if (++separators > 1) {
          *error = 1;
          break;
        }
      } else if (!IsDigit(b)) {
        break;
      }
      ++len;
    }
  } else {
    *error = 1;  // a byte no token starts with
  }
  std::memcpy(token, rest, static_cast<std::size_t>(len));
  token[len] = '\0';
}

void coder_signe_pol(int* tokens, int index, short* error) {
  const int p = tokens[index - 1];
  switch (p) {
    case tok::LPAREN: case tok::POW: case tok::MUL: case tok::DIV: case tok::PLUS:
    case tok::MINUS: case tok::LBRACKET: case tok::RBRACKET: case tok::LBRACE:
    case tok::SEMI: case tok::LT: case tok::GT: case tok::EQ: case tok::NE: case tok::LE:
    case tok::GE: case tok::NOT:
      tokens[index] = tok::NEG;
      return;
    case tok::RPAREN: case tok::PI: case tok::E: case tok::I: case tok::J:
      tokens[index] = tok::MINUS;
      return;
    default:
      break;
  }
  if (p >= tok::LAST_VARIABLE) {  // a constant or a variable
    tokens[index] = tok::MINUS;
    return;
  }
  // After a function word, "}", the bar, "Œ", "÷", "GRAPH" or "MAT" a minus has no place.
  *error = static_cast<short>(index > 32767 ? 32767 : index);
}

void coder_ident_pol(char* word, int* tokens, int index, polonais* p) {
  char* upper = UpperCopy(word, "compil : coder_ident_pol");
  if (!upper) {
    p->erreur = kErrMemory;
    return;
  }
  for (const Word& w : kWords) {
    if (MPstrcmp(upper, w.text) == 0) {
      tokens[index] = w.code;
      MPfree(upper);
      return;
    }
  }
  MPfree(upper);
  // Any other word is a variable, coded with its letter case as written.
  tokens[index] = coder_var_pol(word, p);
}

void coder_prefixe_pol(char* token, int* tokens, int* count, polonais* p, short* error) {
  if (MPstrcmp(token, "i") == 0) {
    tokens[(*count)++] = tok::I;
    return;
  }
  if (MPstrcmp(token, "j") == 0) {
    tokens[(*count)++] = tok::J;
    return;
  }
  if (MPstrcmp(token, "e") == 0) {
    tokens[(*count)++] = tok::E;
    return;
  }
  const unsigned char c = Up(token[0]);
  if (IsLetter(c) || c == kPartial) {
    coder_ident_pol(token, tokens, *count, p);
    ++*count;
    return;
  }
  if (IsDigit(c)) {
    char* number = UpperCopy(token, "compil : coder_prefixe_pol");
    if (!number) {
      p->erreur = kErrMemory;
      return;
    }
    subchar(number, ',', '.');
    double v = MPatof(number);
    MPfree(number);
    tokens[(*count)++] = coder_valeur_pol(v, p);
    return;
  }
  int code = 0;
  switch (c) {
    case '(': code = tok::LPAREN; break;
    case ')': code = tok::RPAREN; break;
    case '*': code = tok::MUL; break;
    case '/': code = tok::DIV; break;
    case kDivide: code = tok::DIVIDE; break;
    case ';': code = tok::SEMI; break;
    case '<': code = tok::LT; break;
    case '=': code = tok::EQ; break;
    case '>': code = tok::GT; break;
    case kNotEqual: code = tok::NE; break;
    case kLessEqual: code = tok::LE; break;
    case kGreaterEqual: code = tok::GE; break;
    case '[': code = tok::LBRACKET; break;
    case ']': code = tok::RBRACKET; break;
    case '^': code = tok::POW; break;
    case '{': code = tok::LBRACE; break;
    case '}': code = tok::RBRACE; break;
    case '|': code = tok::BAR; break;
    case kNot: code = tok::NOT; break;
    case kOE: code = tok::OE; break;
    case '-':
      coder_signe_pol(tokens, *count, error);
      ++*count;
      return;
    case '+':
      // A "+" right after "(" is a sign of no effect and is dropped.
      if (*count > 0 && tokens[*count - 1] == tok::LPAREN) return;
      code = tok::PLUS;
      break;
    default:
      *error = 1;  // not reached: the scanner only gives tokens it knows
      return;
  }
  tokens[(*count)++] = code;
}

void analyse_lexical_pol(char* text, int* tokens, int* count, polonais* p, short* error) {
  // The scanner reads the wrapped text where it stands, a pointer stepping over each token
  // (the same as removing the token from the front of a copy, without the copying).
  const int length = MPstrlen(text);
  char* token = static_cast<char*>(MPmalloc(static_cast<unsigned long>(length) + 1));
  if (!token) {
    Alloc_Error("compil : analyse_lexical_pol");
    *error = kErrMemory;
    return;
  }
  char* rest = text;
  int position = 0;
  short found = 0;
  do {
    plus_grand_prefixe_pol(token, rest, &found);
    if (found == 0) {
      coder_prefixe_pol(token, tokens, count, p, &found);
      if (p->erreur != 0) {  // memory, or too many variables: not a position
        *error = p->erreur;
        MPfree(token);
        return;
      }
    }
    const int len = MPstrlen(token);
    rest += len;
    position += len;
    if (found == 0 && len == 0) found = 1;  // safety: the scanner always moves on
    if (found != 0) {
      *error = static_cast<short>(position);
      break;
    }
  } while (MPstrcmp(rest, "$") != 0);
  MPfree(token);
  if (*error == 0) tokens[(*count)++] = tok::END;
}

namespace {

inline bool IsMultiplicand(int t) {  // may stand right of an implicit product
  return (t <= tok::FIRST_VARIABLE && t >= tok::LAST_FUNCTION) || t == tok::LPAREN ||
         t == tok::PI || t == tok::E || t == tok::I || t == tok::J;
}
inline bool ImplicitProduct(int previous, int current) {
  if (previous >= 0) return IsMultiplicand(current);
  if (previous == tok::RPAREN) return current >= 0 || IsMultiplicand(current);
  return false;
}

}  // namespace

void Verif_var_val_pol(int** tokens, short* error) {
  int* in = *tokens;
  int end = 1;
  while (in[end] != tok::END) ++end;
  int inserts = 0;
  for (int i = 1; i <= end; ++i)
    if (ImplicitProduct(in[i - 1], in[i])) ++inserts;
  if (inserts == 0) return;
  int* out = static_cast<int*>(
      MPmalloc(static_cast<unsigned long>(end + 1 + inserts) * sizeof(int)));
  if (!out) {
    Alloc_Error("compil : Verif_var_val_pol");
    if (error) *error = kErrMemory;
    return;
  }
  int n = 0;
  out[n++] = in[0];
  for (int i = 1; i <= end; ++i) {
    if (ImplicitProduct(in[i - 1], in[i])) out[n++] = tok::MUL;
    out[n++] = in[i];
  }
  MPfree(in);
  *tokens = out;
}
