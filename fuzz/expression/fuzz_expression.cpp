// Fuzz target of the expression compiler: any bytes, compiled in both modes with the four
// option pairs; what compiled is checked for well-formed pools, evaluated in both
// precisions against the plain walk, split element by element and copied.
#include "expression/compil.h"
#include "expression/fonction.h"
#include "expression/memory.h"
#include "expression/polonais.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

namespace tok = expr::tok;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// Every token refers to an existing constant or variable, and no bracket of the parser's
// own is left in the list.
void CheckTokens(const polonais& p) {
  Check(p.nb_pile >= 0 && p.nb_valeurs >= 0 && p.nb_variables >= 1);
  Check((p.nb_pile == 0) == (p.pile == nullptr) || p.nb_pile > 0);
  for (int i = 0; i < p.nb_pile; ++i) {
    const int t = p.pile[i];
    if (t >= 0) {
      Check(t < p.nb_valeurs);
    } else if (t >= tok::LAST_VARIABLE) {
      Check(-t < p.nb_variables && p.variables && p.variables[-t]);
    } else {
      Check(t != tok::LPAREN && t != tok::RPAREN && t != tok::END && t != tok::LBRACKET &&
            t != tok::RBRACKET && t != tok::LBRACE && t != tok::RBRACE);
    }
  }
}

// Every constant and variable is used (the pools are compacted).
void CheckDense(const polonais& p) {
  for (int c = 0; c < p.nb_valeurs; ++c) {
    bool used = false;
    for (int i = 0; i < p.nb_pile && !used; ++i) used = p.pile[i] == c;
    Check(used);
  }
  for (int k = 1; k < p.nb_variables; ++k) {
    bool used = false;
    for (int i = 0; i < p.nb_pile && !used; ++i) used = p.pile[i] == -k;
    Check(used);
  }
  for (int a = 0; a < p.nb_valeurs; ++a)
    for (int b = a + 1; b < p.nb_valeurs; ++b) Check(!(p.valeurs[a] == p.valeurs[b]));
}

bool Same(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
bool Same(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

void Evaluate(polonais& p) {
  if (p.nb_pile == 0) return;
  static const double kPoints[][2] = {{0, 0}, {1.5, -2}, {-1, 3}, {87, 1}, {1e300, -1e-300}};
  for (const auto& xy : kPoints) {
    const double d = fonction(xy[0], xy[1], &p);
    Check(Same(d, expr::fonction_reference(xy[0], xy[1], &p)));
    const float fx = static_cast<float>(xy[0]), fy = static_cast<float>(xy[1]);
    const float f = fonction(fx, fy, &p);
    Check(Same(f, expr::fonction_reference(fx, fy, &p)));
  }
}

bool SameRecord(const polonais& a, const polonais& b) {
  if (a.nb_pile != b.nb_pile || a.nb_valeurs != b.nb_valeurs ||
      a.nb_variables != b.nb_variables)
    return false;
  for (int i = 0; i < a.nb_pile; ++i)
    if (a.pile[i] != b.pile[i]) return false;
  for (int i = 0; i < a.nb_valeurs; ++i)
    if (!Same(a.valeurs[i], b.valeurs[i])) return false;
  for (int k = 1; k < a.nb_variables; ++k)
    if (std::strcmp(a.variables[k], b.variables[k]) != 0 || a.type_var[k] != b.type_var[k])
      return false;
  return true;
}

void Split(const polonais& compiled) {
  polonais current;
  current = compiled;
  // Each split that leaves a rest uses up one ";" of the list: the walk ends.
  for (int step = 0; current.nb_pile > 0; ++step) {
    Check(step <= compiled.nb_pile);
    polonais first, rest;
    rechercher_premier_elt_pt_virgule(&first, &current, &rest);
    Check(first.erreur == 0 && rest.erreur == 0);
    CheckTokens(first);
    CheckTokens(rest);
    Evaluate(first);
    current = rest;
  }
}

// Allocations fail from the n-th on: the compile and the split give the memory error, or,
// when they needed fewer allocations, the same result as without the failure.
void CompileWithFailures(const std::string& text, const polonais& normal, long n) {
  polonais p;
  expr::testing::FailAllocationsAfter(n);
  Compilation_pol(text.c_str(), &p, false);
  expr::testing::FailAllocationsAfter(-1);
  Check(p.erreur == expr::kErrMemory || (p.erreur == normal.erreur && SameRecord(p, normal)));
  if (normal.erreur != 0 || normal.nb_pile == 0) return;
  polonais first, rest, goodFirst, goodRest;
  rechercher_premier_elt_pt_virgule(&goodFirst, const_cast<polonais*>(&normal), &goodRest);
  expr::testing::FailAllocationsAfter(n / 2);
  rechercher_premier_elt_pt_virgule(&first, const_cast<polonais*>(&normal), &rest);
  expr::testing::FailAllocationsAfter(-1);
  Check(first.erreur == expr::kErrMemory ||
        (SameRecord(first, goodFirst) && SameRecord(rest, goodRest)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);  // NUL-terminated
  {
    polonais normal;
    Compilation_pol(text.c_str(), &normal, false);
    long n = 0;
    for (std::size_t i = 0; i < size; ++i) n = (n * 31 + data[i]) % 4096;
    CompileWithFailures(text, normal, n % 200);
  }
  for (int mode = 0; mode < 2; ++mode) {
    for (int options = 0; options < 4; ++options) {
      polonais p((options & 1) != 0, (options & 2) != 0);
      Compilation_pol(text.c_str(), &p, mode != 0);
      CheckTokens(p);
      if (p.erreur != 0) continue;
      CheckDense(p);
      for (int k = 1; k < p.nb_variables; ++k)
        Check((p.type_var[k] & (mode ? expr::kKindModeTrue : expr::kKindModeFalse)) != 0);
      Evaluate(p);
      Split(p);
      polonais copy(p);
      Check(SameRecord(copy, p) && copy.erreur == 0);
      Evaluate(copy);
    }
  }
  return 0;
}
