// The arithmetic of the evaluator, one small function a token, shared by the plain walk
// (fonction_reference), the constant folding of the fast form and the fast form itself, so
// that all three compute every value with the same operations in the same order.
//
// Precision: the functions are templates over the value type T (double or float). With
// float, "+", "-", "*", "/", the comparisons' difference, the division of TAN and COTAN
// and the arithmetic of COTH and ARGCOTH stay in single precision; the library functions,
// "^" and the division of INV run in double on the widened value and are rounded to single.
// A function returning bool gives false where the whole evaluation must end with 1e7.
#pragma once

#include <cmath>
#include <limits>
#include <numbers>

namespace expr::ops {

template <class T> inline T Lib(double (*f)(double), T v) { return T(f(double(v))); }

template <class T> inline T Neg(T v) { return -v; }
template <class T> inline T Abs(T v) { return T(std::fabs(double(v))); }
template <class T> inline T Exp(T v) { return T(std::exp(double(v))); }
template <class T> inline T Floor(T v) { return T(std::floor(double(v))); }
template <class T> inline bool Ln(T v, T& out) {
  if (v == T(0)) return false;
  out = T(std::log(double(v)));
  return true;
}
template <class T> inline T Log(T v) { return T(std::log(double(v))); }
// A negative (or NaN) argument gives 1e7 as a value; the evaluation goes on.
template <class T> inline T Sqrt(T v) { return v >= T(0) ? T(std::sqrt(double(v))) : T(1e7); }
template <class T> inline T Sin(T v) { return T(std::sin(double(v))); }
template <class T> inline T Cos(T v) { return T(std::cos(double(v))); }
template <class T> inline T Atan(T v) { return T(std::atan(double(v))); }
template <class T> inline T Asin(T v) { return T(std::asin(double(v))); }
template <class T> inline T Acos(T v) { return T(std::acos(double(v))); }
template <class T> inline T Tan(T v) { return T(std::sin(double(v))) / T(std::cos(double(v))); }
template <class T> inline T Cotan(T v) {
  return T(std::cos(double(v))) / T(std::sin(double(v)));
}
template <class T> inline T Sh(T v) { return T(std::sinh(double(v))); }
template <class T> inline T Ch(T v) { return T(std::cosh(double(v))); }
template <class T> inline T Th(T v) { return T(std::tanh(double(v))); }
template <class T> inline T Argsh(T v) { return T(std::asinh(double(v))); }
template <class T> inline T Argch(T v) { return T(std::acosh(double(v))); }
template <class T> inline T Argth(T v) { return T(std::atanh(double(v))); }
template <class T> inline bool Coth(T v, T& out) {
  if (v >= T(87) || std::isnan(v)) return false;
  T e = T(std::exp(double(v)));
  if (e == T(1) || e == T(-1)) return false;
  out = (T(1) + e * e) / (e * e - T(1));
  return true;
}
template <class T> inline bool Argcoth(T v, T& out) {
  if (v == T(1)) return false;
  T q = (T(1) + v) / (v - T(1));
  out = T(0.5) * T(std::log(double(q)));
  return true;
}
template <class T> inline bool Inv(T v, T& out) {
  if (v == T(0)) return false;
  out = T(1.0 / double(v));
  return true;
}

template <class T> inline T Add(T a, T b) { return a + b; }
template <class T> inline T Sub(T a, T b) { return a - b; }
template <class T> inline T Mul(T a, T b) { return a * b; }
template <class T> inline bool Div(T a, T b, T& out) {
  if (b == T(0)) return false;
  out = a / b;
  return true;
}
template <class T> inline T Pow(T a, T b) { return T(std::pow(double(a), double(b))); }
// Comparisons look at the difference; a NaN difference is "not equal" and nothing else.
template <class T> inline T Eq(T a, T b) { return (a - b) == T(0) ? T(1) : T(0); }
template <class T> inline T Ne(T a, T b) { return (a - b) == T(0) ? T(0) : T(1); }
template <class T> inline T Lt(T a, T b) { return (a - b) < T(0) ? T(1) : T(0); }
template <class T> inline T Gt(T a, T b) { return (a - b) > T(0) ? T(1) : T(0); }
template <class T> inline T Le(T a, T b) { return (a - b) <= T(0) ? T(1) : T(0); }
template <class T> inline T Ge(T a, T b) { return (a - b) >= T(0) ? T(1) : T(0); }

// Which argument a variable takes: variable 1 takes y when its name begins with "y", else
// x; variable 2 takes x when its name begins with "x", else y. The single-precision
// evaluator also serves the parametric surfaces, whose parameters are t (first argument)
// and u (second argument). Only the first byte counts, case-sensitively.
template <class T> struct VariableRule;
template <> struct VariableRule<double> {
  static bool FirstTakesY(char c) { return c == 'y'; }
  static bool SecondTakesX(char c) { return c == 'x'; }
};
template <> struct VariableRule<float> {
  static bool FirstTakesY(char c) { return c == 'y' || c == 'u'; }
  static bool SecondTakesX(char c) { return c == 'x' || c == 't'; }
};

// The value handed back to the caller. Every NaN comes back as the one quiet NaN of its
// type: which of two NaN operands an addition or a product passes on is the compiler's
// choice of operand order, so the bits of a NaN would otherwise depend on how the code
// was compiled.
template <class T> inline T Result(T v) {
  return v == v ? v : std::numeric_limits<T>::quiet_NaN();
}

template <class T> inline T Pi() { return T(std::numbers::pi); }
template <class T> inline T Euler() { return T(std::exp(1.0)); }

}  // namespace expr::ops
