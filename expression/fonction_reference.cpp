// The plain walk over a compiled list: one pass over the tokens with a value stack. The
// fast evaluator must give bit for bit what this gives.
//
// Lists the rules give no value for end the walk with 1e7: an empty list, an operator that
// finds too few values, a variable beyond the second, and a token naming a constant or a
// variable the record does not hold.
#include "expression/EvalOps.h"
#include "expression/fonction.h"
#include "expression/polonais.h"

#include <memory>

namespace expr {
namespace {

char FirstByte(const polonais* p, int k) {
  if (!p->variables || !p->variables[k]) return '\0';
  return p->variables[k][0];
}

// Runs the tokens once with a value stack s and returns s[0] through Result. Each token either
// pushes one value or leaves the count unchanged or lower. So n slots always suffice, and sp is at
// least 1 at the end, because a token that finds too few values returns first.
template <class T> T Walk(T x, T y, const polonais* p) {
  using namespace ops;
  const T undefined = T(kUndefined);
  const int n = p->nb_pile;
  if (n <= 0 || !p->pile) return undefined;
  // Up to 256 values fit the local array; a longer list gets a heap block of n values, released by
  // heap on every return.
  constexpr int kLocal = 256;
  T local[kLocal];
  std::unique_ptr<T[]> heap;
  T* s = local;
  if (n > kLocal) {
    heap.reset(new T[n]);
    s = heap.get();
  }
  int sp = 0;
  for (int i = 0; i < n; ++i) {
    const int t = p->pile[i];
    // Non-negative tokens index the constant pool, whose doubles are converted to T when pushed.
    if (t >= 0) {
      if (t >= p->nb_valeurs || !p->valeurs) return undefined;
      s[sp++] = T(p->valeurs[t]);
      continue;
    }
    // Tokens from -1 down to tok::LAST_VARIABLE name variables.
    if (t >= tok::LAST_VARIABLE) {
      // Only -1 and -2 carry a value, and only when the name table reaches that slot; for example
      // -2 with nb_variables 2 ends the walk. This check also keeps FirstByte inside the table.
      if (t < -2 || -t >= p->nb_variables) return undefined;
      // Whether each variable takes x or y is chosen by VariableRule from the first byte of its
      // name.
      if (t == -1)
        s[sp++] = VariableRule<T>::FirstTakesY(FirstByte(p, 1)) ? y : x;
      else
        s[sp++] = VariableRule<T>::SecondTakesX(FirstByte(p, 2)) ? x : y;
      continue;
    }
    if (t == tok::PI) {
      s[sp++] = Pi<T>();
      continue;
    }
    if (t == tok::E) {
      s[sp++] = Euler<T>();
      continue;
    }
    switch (t) {
      case tok::NEG: case tok::ABS: case tok::EXP: case tok::FRAC: case tok::ACOTAN:
      case tok::INT: case tok::LN: case tok::LOG: case tok::SQRT: case tok::SIN:
      case tok::COS: case tok::ATAN: case tok::ASIN: case tok::ACOS: case tok::TAN:
      case tok::COTAN: case tok::SH: case tok::CH: case tok::TH: case tok::ARGSH:
      case tok::ARGCH: case tok::ARGTH: case tok::COTH: case tok::ARGCOTH: case tok::INV: {
        // Each one-value operator rewrites the top value in place; FRAC and ACOTAN leave it as it
        // is.
        if (sp < 1) return undefined;
        T& v = s[sp - 1];
        switch (t) {
          case tok::NEG: v = Neg(v); break;
          case tok::ABS: v = Abs(v); break;
          case tok::EXP: v = Exp(v); break;
          case tok::FRAC: case tok::ACOTAN: break;
          case tok::INT: v = Floor(v); break;
          // Ln, Coth, Argcoth, Inv and Div report through their result whether a value exists;
          // when none does, the whole walk ends with undefined rather than carrying a partial
          // value.
          case tok::LN: if (!Ln(v, v)) return undefined; break;
          case tok::LOG: v = Log(v); break;
          case tok::SQRT: v = Sqrt(v); break;
          case tok::SIN: v = Sin(v); break;
          case tok::COS: v = Cos(v); break;
          case tok::ATAN: v = Atan(v); break;
          case tok::ASIN: v = Asin(v); break;
          case tok::ACOS: v = Acos(v); break;
          case tok::TAN: v = Tan(v); break;
          case tok::COTAN: v = Cotan(v); break;
          case tok::SH: v = Sh(v); break;
          case tok::CH: v = Ch(v); break;
          case tok::TH: v = Th(v); break;
          case tok::ARGSH: v = Argsh(v); break;
          case tok::ARGCH: v = Argch(v); break;
          case tok::ARGTH: v = Argth(v); break;
          case tok::COTH: if (!Coth(v, v)) return undefined; break;
          case tok::ARGCOTH: if (!Argcoth(v, v)) return undefined; break;
          case tok::INV: if (!Inv(v, v)) return undefined; break;
        }
        break;
      }
      case tok::PLUS: case tok::MINUS: case tok::MUL: case tok::DIV: case tok::DIVIDE:
      case tok::POW: case tok::EQ: case tok::NE: case tok::LT: case tok::GT: case tok::LE:
      case tok::GE: {
        if (sp < 2) return undefined;
        // b, the right operand, is popped; a, the left one, is replaced in place, so one value
        // fewer remains.
        const T b = s[--sp];
        T& a = s[sp - 1];
        switch (t) {
          case tok::PLUS: a = Add(a, b); break;
          case tok::MINUS: a = Sub(a, b); break;
          case tok::MUL: a = Mul(a, b); break;
          case tok::DIV: case tok::DIVIDE: if (!Div(a, b, a)) return undefined; break;
          case tok::POW: a = Pow(a, b); break;
          case tok::EQ: a = Eq(a, b); break;
          case tok::NE: a = Ne(a, b); break;
          case tok::LT: a = Lt(a, b); break;
          case tok::GT: a = Gt(a, b); break;
          case tok::LE: a = Le(a, b); break;
          case tok::GE: a = Ge(a, b); break;
        }
        break;
      }
      default:
        return undefined;  // tokens without a value here: i, j, CONJ, intervals, ...
    }
  }
  // When values are left over, the bottom one is the result and the ones above it are ignored.
  return Result(s[0]);
}

}  // namespace

double fonction_reference(double x, double y, const polonais* p) { return Walk(x, y, p); }
float fonction_reference(float x, float y, const polonais* p) { return Walk(x, y, p); }

}  // namespace expr
