// x to a small whole or half power, with the bits std::pow gives, for the evaluator's fast
// form.
//
// The C library's pow is not correctly rounded: on some values, and on every product that
// falls exactly halfway between two doubles, pow(x, 2) and x * x differ. So the power is
// computed as a double hi plus the rest lo of the exact power (Dekker's product; the
// project builds with -ffp-contract=off, which this relies on), and hi is used only when
// the exact power lies so close to it that any result within the library's error bound
// must be that same double. In every other case, and outside a safe range of magnitudes,
// pow itself is called.
//
// The error bound. glibc's pow (since 2.28; the same code serves musl) states its own:
// 0.511 units in the last place for its exp step plus the relative error 1.5 * 2^-68 of
// its log step times |y ln x| (both without fused multiply-add; with it the figures are
// smaller), which is the 0.54 ulp it gives as the worst case over the whole range. With y
// at most 4 and |x| within [2^-32, 2^32], |y ln x| stays below 88.8 and the bound is below
// 0.5152 ulp: an exact power within 0.48 ulp of hi leaves every result within the bound at
// hi; within [2^-8, 2^8] (|y ln x| below 22.2, the bound below 0.5121 ulp) 0.487 ulp. Within
// [2^-200, 2^200] |y ln x| stays below 554.6, the bound below 0.5364 ulp, and 0.45 ulp is
// the distance that does it. Most products miss hi by less than 0.487 ulp, so pow is
// called for about one power in forty.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace expr::exactpow {

// a * b = p + e exactly (no overflow, no underflow in the range used below). With Fma the
// rest comes from one fused multiply-add, which only code built for a processor that has
// it may ask for (the evaluator keeps a copy of its loop for such processors); both ways
// give the same e, the exact rest.
template <bool Fma = false>
[[gnu::always_inline]] inline void TwoProduct(double a, double b, double& p, double& e) {
  if constexpr (Fma) {
    p = a * b;
    e = std::fma(a, b, -p);
    return;
  }
  constexpr double kSplit = 134217729.0;  // 2^27 + 1
  p = a * b;
  double ca = kSplit * a, cb = kSplit * b;
  double ah = ca - (ca - a), al = a - ah;
  double bh = cb - (cb - b), bl = b - bh;
  e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

// hi + lo again as the double nearest their sum plus the exact rest, for |lo| below two
// ulps of hi (Fast2Sum).
[[gnu::always_inline]] inline void Renormalize(double& hi, double& lo) {
  const double s = hi + lo;
  lo = lo - (s - hi);
  hi = s;
}

// The distance from hi, in ulps of hi, within which the exact power leaves pow no other
// result than hi, for an exponent of at most 4: 0.4879 ulp for |x| (the base) within
// [2^-8, 2^8] (|y ln x| below 22.2, the bound below 0.5121 ulp), 0.48 ulp within
// [2^-32, 2^32] and 0.45 ulp within [2^-200, 2^200]. Certain asks it as hi + k lo == hi:
// with hi not a power of two, both neighbours of hi lie one ulp u away, so the sum
// (whether the product k lo is rounded first or not) comes back to hi only when
// |k lo| <= u / 2 (give or take a relative 2^-53 when it is rounded), that is
// |lo| <= u / 2k: 0.48686 u for k = 1.027, 0.4762 u for k = 1.05 and 0.4465 u for k = 1.12,
// which leaves room for the relative 2^-100 of terms lo leaves out.

// The bits of |x| shifted past the sign: as unsigned numbers they order the magnitudes,
// with NaN above infinity.
constexpr std::uint64_t Magnitude(double x) { return std::bit_cast<std::uint64_t>(x) << 1; }
constexpr bool Within(std::uint64_t m, double low, double high) {
  return m - Magnitude(low) <= Magnitude(high) - Magnitude(low);
}

// k (above) for a base whose magnitude bits are m, or 0 outside [2^-200, 2^200].
[[gnu::always_inline]] inline double Scale(std::uint64_t m) {
  if (Within(m, 0x1p-8, 0x1p8)) [[likely]]
    return 1.027;
  if (Within(m, 0x1p-32, 0x1p32)) return 1.05;
  if (Within(m, 0x1p-200, 0x1p200)) return 1.12;
  return 0;
}

// True when every double within pow's error bound of hi + lo (give or take a relative
// 2^-100 for the terms lo leaves out) is hi itself, with k from Scale.
template <bool Fma = false>
[[gnu::always_inline]] inline bool Certain(double hi, double lo, double k) {
  // A power of two has its lower neighbour half an ulp away.
  if ((std::bit_cast<std::uint64_t>(hi) << 12) == 0) return false;
  if constexpr (Fma)
    return std::fma(lo, k, hi) == hi;
  else
    return hi + lo * k == hi;
}

// The library's pow with an exponent the compiler cannot see: with a constant 2 it would
// turn the call into x * x, which is exactly what must not happen here.
inline double LibraryPow(double x, double n) {
  volatile double exponent = n;
  return std::pow(x, exponent);
}

// pow(x, n) for n = 2, 3, 4, bit for bit.
template <int N, bool Fma = false>
[[gnu::always_inline]] inline double Pow(double x) {
  static_assert(N >= 2 && N <= 4);
  const double k = Scale(Magnitude(x));
  if (k == 0) [[unlikely]]
    return LibraryPow(x, N);
  double p, e;
  TwoProduct<Fma>(x, x, p, e);  // x^2 = p + e
  double hi, lo;
  if constexpr (N == 2) {
    hi = p;
    lo = e;
  } else if constexpr (N == 3) {
    double eh;
    TwoProduct<Fma>(p, x, hi, eh);  // x^3 = hi + eh + e * x
    lo = eh + e * x;
    Renormalize(hi, lo);
  } else {
    double eq;
    TwoProduct<Fma>(p, p, hi, eq);  // x^4 = hi + eq + 2 p e + e^2
    lo = eq + 2 * p * e;
    Renormalize(hi, lo);
  }
  return Certain<Fma>(hi, lo, k) ? hi : LibraryPow(x, N);
}

// The same for a single-precision x widened to double: its square is a double exactly, so
// the first product has no rest, and every magnitude of a finite nonzero float is in range.
template <int N, bool Fma = false>
[[gnu::always_inline]] inline double PowOfFloat(float v) {
  static_assert(N >= 2 && N <= 4);
  const double x = v;
  const double k = Scale(Magnitude(x));
  if (k == 0) [[unlikely]]
    return LibraryPow(x, N);  // zero, infinite or NaN
  const double p = x * x;  // exact: 48 bits at most
  if constexpr (N == 2) {
    // pow gives an exact power exactly unless a neighbour lies closer than a whole ulp,
    // below a power of two; 48 bits never fill the last double of a binade.
    const std::uint64_t mantissa = std::bit_cast<std::uint64_t>(p) & ((std::uint64_t{1} << 52) - 1);
    return mantissa != 0 ? p : LibraryPow(x, N);
  }
  double hi, lo;
  if constexpr (N == 3) {
    TwoProduct<Fma>(p, x, hi, lo);
  } else {
    TwoProduct<Fma>(p, p, hi, lo);
  }
  return Certain<Fma>(hi, lo, k) ? hi : LibraryPow(x, N);
}

// pow(x, 0.5) and pow(x, 1.5), bit for bit: the square root r is correctly rounded, and
// the exact root is r + (x - r^2) / 2r up to a relative 2^-105; x (x - r^2) / 2r is
// r (x - r^2) / 2 up to a relative 2^-52 of that small term. All the terms left out stay
// below a relative 2^-102.
template <int TwiceN, bool Fma = false>
[[gnu::always_inline]] inline double PowHalf(double x) {
  static_assert(TwiceN == 1 || TwiceN == 3);
  const double k = std::signbit(x) ? 0 : Scale(Magnitude(x));  // -0 and below: the library
  if (k == 0) [[unlikely]]
    return LibraryPow(x, TwiceN * 0.5);
  const double r = std::sqrt(x);
  double rr, er;
  TwoProduct<Fma>(r, r, rr, er);
  const double d = (x - rr) - er;  // x - r^2; x - rr is exact: rr is close to x
  double hi, lo;
  if constexpr (TwiceN == 1) {
    hi = r;
    lo = d / (2 * r);
  } else {
    double eh;
    TwoProduct<Fma>(x, r, hi, eh);  // x^1.5 = x r + x d / 2r
    lo = eh + r * d * 0.5;
    Renormalize(hi, lo);
  }
  return Certain<Fma>(hi, lo, k) ? hi : LibraryPow(x, TwiceN * 0.5);
}

}  // namespace expr::exactpow
