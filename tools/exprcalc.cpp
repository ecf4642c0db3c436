// exprcalc: compiles expression texts with the program's own compiler and prints what it
// made of them: the result code, the postfix tokens, the constants and the variables with
// their kinds, and on request the values at one point in both precisions.
//
//   exprcalc [--surface] [--at X Y] [--] [TEXT...]
//
// Each TEXT argument (UTF-8) is one expression; without any, each line of standard input
// is one. --surface compiles as the surface z = f(x, y) does (mode true). The exit status
// is 0 when every text compiled, 1 when one did not, 2 for a bad command line.
#include "expression/compil.h"
#include "expression/fonction.h"
#include "expression/polonais.h"
#include "toolbox/base/MacRoman.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

namespace tok = expr::tok;

// Maps operator and function token codes to the names printed on the postfix line; a code with no
// case here prints as "?".
const char* TokenName(int t) {
  switch (t) {
    case tok::ABS: return "ABS";       case tok::EXP: return "EXP";
    case tok::FRAC: return "FRAC";     case tok::INT: return "INT";
    case tok::LN: return "LN";         case tok::SQRT: return "SQRT";
    case tok::ATAN: return "ATAN";     case tok::TAN: return "TAN";
    case tok::COS: return "COS";       case tok::SIN: return "SIN";
    case tok::COTAN: return "COTAN";   case tok::ASIN: return "ASIN";
    case tok::ACOS: return "ACOS";     case tok::ARGTH: return "ARGTH";
    case tok::TH: return "TH";         case tok::CH: return "CH";
    case tok::SH: return "SH";         case tok::COTH: return "COTH";
    case tok::LOG: return "LOG";       case tok::ARGSH: return "ARGSH";
    case tok::ARGCH: return "ARGCH";   case tok::ACOTAN: return "ACOTAN";
    case tok::ARGCOTH: return "ARGCOTH";
    case tok::NEG: return "neg";       case tok::CONJ: return "CONJ";
    case tok::SIGN: return "SIGN";     case tok::RE: return "RE";
    case tok::IM: return "IM";         case tok::INV: return "INV";
    case tok::PLUS: return "+";        case tok::MINUS: return "-";
    case tok::DIV: return "/";         case tok::MUL: return "*";
    case tok::POW: return "^";         case tok::E: return "e";
    case tok::I: return "i";           case tok::PI: return "PI";
    case tok::SEMI: return ";";        case tok::J: return "j";
    case tok::ROOT: return "root";
    case tok::INTERVAL_OC: return "]a;b]";  case tok::INTERVAL_CO: return "[a;b[";
    case tok::INTERVAL_OO: return "]a;b[";  case tok::INTERVAL_CC: return "[a;b]";
    case tok::OE: return "\xC5\x92";  // Œ
    case tok::BRACES: return "{}";     case tok::BAR: return "|";
    case tok::NE: return "\xE2\x89\xA0";  // ≠
    case tok::EQ: return "=";          case tok::GT: return ">";
    case tok::LT: return "<";
    case tok::LE: return "\xE2\x89\xA4";  // ≤
    case tok::GE: return "\xE2\x89\xA5";  // ≥
    case tok::GRAPH: return "GRAPH";   case tok::MAT: return "MAT";
    case tok::DIVIDE: return "\xC3\xB7";  // ÷
    case tok::NOT: return "\xC2\xAC";     // ¬
    default: return "?";
  }
}

std::string Utf8(const char* macRoman) { return toolbox::text::MacRomanToUTF8(macRoman); }

// Seventeen significant digits are enough for the printed number to read back as the same double.
std::string Number(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

const char* KindName(int kind) {
  // The compile-mode bits are cleared first, so a kind with a mode bit added still names its base
  // kind.
  switch (kind & ~(expr::kKindModeTrue | expr::kKindModeFalse)) {
    case expr::kKindPlain: return "plain";
    case expr::kKindFunction: return "function";
    case expr::kKindDifferential: return "differential";
    default: return "new";
  }
}

// What a non-zero result code of the compiler means, for the list it left behind.
std::string ErrorMeaning(const polonais& p, const std::string& macRoman) {
  const int e = p.erreur;
  // A positive code is the byte position where lexing stopped, counted in the compiler's own
  // rewrite of the text.
  if (e > 0) {
    // The lexer counts in the text as it saw it: blanks removed, wrapped as "(" … ")$".
    std::string seen = "(";
    // Only the space character is dropped here; other blanks such as tabs stay in the rebuilt
    // text.
    for (char c : macRoman)
      if (c != ' ') seen += c;
    seen += ")$";
    std::string meaning = "lexical error at byte " + std::to_string(e) + " of \"" +
                          Utf8(seen.c_str()) + "\" (the text without blanks, wrapped)";
    // The prefix is shown only when the position lies within the rebuilt text, so a code past its
    // end adds no fragment.
    if (static_cast<std::size_t>(e) <= seen.size()) {
      meaning += ": it stops after \"" +
                 Utf8(seen.substr(0, static_cast<std::size_t>(e)).c_str()) + "\"";
    }
    // A name "∂" alone used as a function reports its variable's index the same way.
    if (macRoman.find('\xB6') != std::string::npos)
      meaning += "; or the variable " + std::to_string(e) + " \"\xE2\x88\x82\" used as a function";
    return meaning;
  }
  switch (e) {
    case tok::LPAREN: return "a function word is not followed by \"(\"";
    case tok::RPAREN: return "\")\" is missing after a group or an argument";
    case tok::END: return "tokens are left after a complete expression (an extra \")\"?)";
    case tok::RBRACE: return "\"}\" is missing after \"{\"";
    case tok::LBRACKET: return "an interval is closed by neither \"]\" nor \"[\"";
    case tok::MAT: return "a matrix holds variables, or its rows differ in length";
    case expr::kErrMemory: return "memory ran out";
    case expr::kErrTextTooLong: return "the text is too long";
    case expr::kErrNestingTooDeep: return "the text nests too deeply";
    case expr::kErrTooManyVariables: return "the text names too many variables";
    case expr::kErrTooManyTokens: return "the compiled list would be too long";
    default: break;
  }
  // Function token codes run from FIRST_FUNCTION down to LAST_FUNCTION, which is why the test
  // compares the upper bound with <= and the lower one with >=.
  if (e <= tok::FIRST_FUNCTION && e >= tok::LAST_FUNCTION) {
    return std::string("\";\" at the top of the argument of ") + TokenName(e);
  }
  if (e <= tok::FIRST_VARIABLE && e >= tok::LAST_VARIABLE) {
    // A variable code is its negated index; the name is printed only when that index is inside the
    // table and its entry is non-null, otherwise the bare index is printed.
    const std::string name = -e < p.nb_variables && p.variables && p.variables[-e]
                                 ? Utf8(p.variables[-e])
                                 : std::string("variable ") + std::to_string(-e);
    return "the name " + name +
           " stands where it may not: a function name used as a variable, a variable "
           "used as a function, or a misplaced differential";
  }
  return "unknown error";
}

// The evaluator's mark of a point without a value.
std::string Value(double v) {
  // The comparison is exact, so only the evaluator's own mark is labelled, not a nearby value.
  return v == expr::kUndefined ? Number(v) + " (undefined)" : Number(v);
}

struct Settings {
  bool surface = false;
  bool at = false;
  double x = 0, y = 0;
};

// Prints what the text compiled to; false when it did not compile.
bool Show(const std::string& utf8, const Settings& s) {
  // The compiler reads Mac Roman, so the UTF-8 argument or line is converted first and names are
  // converted back for printing.
  const std::string text = toolbox::text::UTF8ToMacRoman(utf8);
  polonais p;
  Compilation_pol(text.c_str(), &p, s.surface);
  std::printf("text: %s\n", utf8.c_str());
  if (p.erreur == 0)
    std::printf("erreur: 0\n");
  else
    std::printf("erreur: %d (%s)\n", p.erreur, ErrorMeaning(p, text).c_str());
  std::string codes, names;
  // Codes 0 and up index the constant pool, codes from -1 down to LAST_VARIABLE are variables, and
  // lower codes are operators; an index past its table prints as "?".
  for (int i = 0; i < p.nb_pile; ++i) {
    const int t = p.pile[i];
    if (i) codes += ' ';
    codes += std::to_string(t);
    std::string name;
    if (t >= 0)
      name = t < p.nb_valeurs ? Number(p.valeurs[t]) : "?";
    else if (t >= tok::LAST_VARIABLE)
      name = -t < p.nb_variables ? Utf8(p.variables[-t]) : "?";
    else
      name = TokenName(t);
    if (i) names += ' ';
    names += name;
  }
  std::printf("tokens: %s\n", codes.c_str());
  std::printf("postfix: %s\n", names.c_str());
  std::printf("constants:");
  for (int i = 0; i < p.nb_valeurs; ++i) std::printf(" [%d] %s", i, Number(p.valeurs[i]).c_str());
  std::printf("\nvariables:");
  // Variables are listed from index 1, the first index a variable code (-1) can name.
  for (int k = 1; k < p.nb_variables; ++k)
    std::printf(" [%d] %s kind %d (%s)", k, Utf8(p.variables[k]).c_str(), p.type_var[k],
                KindName(p.type_var[k]));
  std::printf("\n");
  if (s.at) {
    if (p.erreur == 0 && p.nb_pile > 0) {
      // The same list is evaluated through both overloads so that a precision difference shows
      // side by side.
      const double d = fonction(s.x, s.y, &p);
      const float f = fonction(static_cast<float>(s.x), static_cast<float>(s.y), &p);
      std::printf("value at (%s, %s): double %s float %s\n", Number(s.x).c_str(),
                  Number(s.y).c_str(), Value(d).c_str(), Value(static_cast<double>(f)).c_str());
    } else {
      std::printf("value: none (the text did not compile to a list)\n");
    }
  }
  // Flushing after each block keeps the output in order with the prompt and with anything written
  // to standard error.
  std::fflush(stdout);
  return p.erreur == 0;
}

const char kUsage[] = "usage: exprcalc [--surface] [--at X Y] [--] [TEXT...]\n";

// Returns the exit status for a bad command line, so callers can return its result directly.
int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

void Help() {
  std::fputs(kUsage, stdout);
  std::fputs(
      "\n"
      "Compiles each TEXT (or, without any, each line of standard input) with the graphs'\n"
      "expression compiler and prints what it made of it.\n"
      "\n"
      "  --surface   compile as the surface z = f(x, y) does (mode true); otherwise as the\n"
      "              curves, inequalities and parametric surfaces do (mode false)\n"
      "  --at X Y    also evaluate the compiled list at x = X, y = Y\n"
      "  --          every later argument is a TEXT, even one beginning with \"--\"\n"
      "  --help      show this help\n"
      "\n"
      "Output, one block per text:\n"
      "  text:       the text as given\n"
      "  erreur:     the compiler's result code: 0 when the text compiled, otherwise the\n"
      "              code and its meaning (a positive code is a lexical error's position)\n"
      "  tokens:     the postfix list as token codes: 0 and up index the constants, -1 to\n"
      "              -1500 the variables, lower codes are functions and operators\n"
      "  postfix:    the same list with each code's name (\"neg\" is the unary minus)\n"
      "  constants:  the constant pool, [index] value\n"
      "  variables:  the names, [index] name kind K (plain, function, differential; 4 or\n"
      "              8 is added for the compile mode)\n"
      "  value at (X, Y): with --at, the value in double and in single precision; the\n"
      "              evaluator's 10000000 marks a point without a value: \"(undefined)\"\n"
      "\n"
      "Exit status: 0 when every text compiled, 1 when one did not, 2 for a bad command\n"
      "line.\n",
      stdout);
}

bool ReadNumber(const char* s, double* v) {
  char* end = nullptr;
  *v = std::strtod(s, &end);
  // Rejects an empty string and any trailing characters: "2.5" passes, "2.5x" and "" fail.
  return end != s && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  std::vector<std::string> texts;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--surface") {
      settings.surface = true;
    } else if (arg == "--at") {
      // "--at" needs two more arguments; with fewer, or either not a whole number, the command
      // line is bad.
      if (i + 2 >= argc || !ReadNumber(argv[i + 1], &settings.x) ||
          !ReadNumber(argv[i + 2], &settings.y))
        return Usage();
      settings.at = true;
      // Skips the two numbers just consumed.
      i += 2;
    } else if (arg == "--help" || arg == "-h") {
      Help();
      return 0;
    } else if (arg == "--") {
      // Consumes every remaining argument, so the outer loop ends after this.
      for (++i; i < argc; ++i) texts.push_back(argv[i]);
    } else if (arg.rfind("--", 0) == 0) {
      // A text beginning with "--" goes after "--"; anything else of this form is a
      // mistyped option, not an expression.
      std::fprintf(stderr, "exprcalc: unknown option %s\n", arg.c_str());
      return Usage();
    } else {
      texts.push_back(arg);
    }
  }
  bool allCompiled = true;
  if (!texts.empty()) {
    // Show is called before the &&, so every text is compiled and printed even after one fails.
    for (const auto& t : texts) allCompiled = Show(t, settings) && allCompiled;
    return allCompiled ? 0 : 1;
  }
  // The "> " prompt is shown only when standard input is a terminal, so piped input gives clean
  // output.
  const bool interactive = isatty(STDIN_FILENO);
  std::string line;
  for (;;) {
    if (interactive) {
      std::printf("> ");
      std::fflush(stdout);
    }
    if (!std::getline(std::cin, line)) break;
    allCompiled = Show(line, settings) && allCompiled;
  }
  // Empty standard input compiles nothing and exits with 0.
  return allCompiled ? 0 : 1;
}
