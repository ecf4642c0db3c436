// x to a small whole power, with the bits std::pow gives, for the evaluator's fast
// form.
//
// The C library's pow is not correctly rounded: on about one value in a thousand, and on
// every product that falls exactly halfway between two doubles, pow(x, 2) and x * x
// differ. So the product is computed with its exact rounding error (Dekker's product; the
// project builds with -ffp-contract=off, which this relies on), and it is used only when
// the exact power lies so close to it that any result within the library's documented
// error bound (0.54 units in the last place for glibc's pow) must be that same double. In
// every other case, and outside a safe range of magnitudes, pow itself is called.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace expr::exactpow {

// a * b = p + e exactly (no overflow, no underflow in the range used below).
inline void TwoProduct(double a, double b, double& p, double& e) {
  constexpr double kSplit = 134217729.0;  // 2^27 + 1
  p = a * b;
  double ca = kSplit * a, cb = kSplit * b;
  double ah = ca - (ca - a), al = a - ah;
  double bh = cb - (cb - b), bl = b - bh;
  e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

// True when every double within 0.54 ulp of hi + lo (give or take a relative 2^-100 for the
// terms lo leaves out) is hi itself.
inline bool Certain(double hi, double lo) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(hi) & ~(std::uint64_t{1} << 63);
  const std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  // Both neighbours one ulp away: not a power of two, not the last double of its binade.
  if (mantissa == 0 || mantissa == (std::uint64_t{1} << 52) - 1) return false;
  const std::uint64_t exponent = bits >> 52;  // at least 223 in the range used below
  const double ulp = std::bit_cast<double>((exponent - 52) << 52);
  const double tiny = std::bit_cast<double>(bits) * 0x1p-100;
  return std::fabs(lo) + tiny <= 0.45 * ulp;
}

// The library's pow with an exponent the compiler cannot see: with a constant 2 it would
// turn the call into x * x, which is exactly what must not happen here.
inline double LibraryPow(double x, double n) {
  volatile double exponent = n;
  return std::pow(x, exponent);
}

// pow(x, n) for n = 2, 3, 4, bit for bit.
template <int N> inline double Pow(double x) {
  static_assert(N >= 2 && N <= 4);
  const double ax = std::fabs(x);
  if (!(ax >= 0x1p-200 && ax <= 0x1p200)) return LibraryPow(x, N);
  double p, e;
  TwoProduct(x, x, p, e);  // x^2 = p + e
  double hi, lo;
  if constexpr (N == 2) {
    hi = p;
    lo = e;
  } else if constexpr (N == 3) {
    double eh;
    TwoProduct(p, x, hi, eh);  // x^3 = hi + eh + e * x
    lo = eh + e * x;
  } else {
    double eq;
    TwoProduct(p, p, hi, eq);  // x^4 = hi + eq + 2 p e + e^2
    lo = eq + 2 * p * e;
  }
  return Certain(hi, lo) ? hi : LibraryPow(x, N);
}

}  // namespace expr::exactpow
