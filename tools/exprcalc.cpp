// exprcalc: compiles expression texts with the program's own compiler and prints what it
// made of them: the result code, the postfix tokens, the constants and the variables with
// their kinds, and on request the values at one point in both precisions.
//
//   exprcalc [--surface] [--at X Y] [TEXT...]
//
// Each TEXT argument (UTF-8) is one expression; without any, each line of standard input
// is one. --surface compiles as the surface z = f(x, y) does (mode true).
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

std::string Number(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

const char* KindName(int kind) {
  switch (kind & ~(expr::kKindModeTrue | expr::kKindModeFalse)) {
    case expr::kKindPlain: return "plain";
    case expr::kKindFunction: return "function";
    case expr::kKindDifferential: return "differential";
    default: return "new";
  }
}

struct Settings {
  bool surface = false;
  bool at = false;
  double x = 0, y = 0;
};

void Show(const std::string& utf8, const Settings& s) {
  const std::string text = toolbox::text::UTF8ToMacRoman(utf8);
  polonais p;
  Compilation_pol(text.c_str(), &p, s.surface);
  std::printf("text: %s\n", utf8.c_str());
  std::printf("erreur: %d\n", p.erreur);
  std::string codes, names;
  for (int i = 0; i < p.nb_pile; ++i) {
    const int t = p.pile[i];
    codes += (i ? " " : "") + std::to_string(t);
    std::string name;
    if (t >= 0)
      name = t < p.nb_valeurs ? Number(p.valeurs[t]) : "?";
    else if (t >= tok::LAST_VARIABLE)
      name = -t < p.nb_variables ? Utf8(p.variables[-t]) : "?";
    else
      name = TokenName(t);
    names += (i ? " " : "") + name;
  }
  std::printf("tokens: %s\n", codes.c_str());
  std::printf("postfix: %s\n", names.c_str());
  std::printf("constants:");
  for (int i = 0; i < p.nb_valeurs; ++i) std::printf(" [%d] %s", i, Number(p.valeurs[i]).c_str());
  std::printf("\nvariables:");
  for (int k = 1; k < p.nb_variables; ++k)
    std::printf(" [%d] %s kind %d (%s)", k, Utf8(p.variables[k]).c_str(), p.type_var[k],
                KindName(p.type_var[k]));
  std::printf("\n");
  if (s.at) {
    if (p.erreur == 0 && p.nb_pile > 0) {
      const double d = fonction(s.x, s.y, &p);
      const float f = fonction(static_cast<float>(s.x), static_cast<float>(s.y), &p);
      std::printf("value at (%s, %s): double %s float %s\n", Number(s.x).c_str(),
                  Number(s.y).c_str(), Number(d).c_str(), Number(static_cast<double>(f)).c_str());
    } else {
      std::printf("value: none (the text did not compile to a list)\n");
    }
  }
  std::fflush(stdout);
}

int Usage() {
  std::fprintf(stderr, "usage: exprcalc [--surface] [--at X Y] [TEXT...]\n");
  return 2;
}

bool ReadNumber(const char* s, double* v) {
  char* end = nullptr;
  *v = std::strtod(s, &end);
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
      if (i + 2 >= argc || !ReadNumber(argv[i + 1], &settings.x) ||
          !ReadNumber(argv[i + 2], &settings.y))
        return Usage();
      settings.at = true;
      i += 2;
    } else if (arg == "--help" || arg == "-h") {
      Usage();
      return 0;
    } else if (arg == "--") {
      for (++i; i < argc; ++i) texts.push_back(argv[i]);
    } else {
      texts.push_back(arg);
    }
  }
  if (!texts.empty()) {
    for (const auto& t : texts) Show(t, settings);
    return 0;
  }
  const bool interactive = isatty(STDIN_FILENO);
  std::string line;
  for (;;) {
    if (interactive) {
      std::printf("> ");
      std::fflush(stdout);
    }
    if (!std::getline(std::cin, line)) break;
    Show(line, settings);
  }
  return 0;
}
