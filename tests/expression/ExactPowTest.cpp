// The shortcut powers of the fast evaluator against the C library's pow, bit for bit, on
// random doubles of every magnitude, on values whose powers fall exactly halfway between
// two doubles, and on special values.
#include "expression/ExactPow.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

using expr::exactpow::Pow;
using expr::exactpow::PowHalf;
using expr::exactpow::PowOfFloat;

double Reference(double x, double n) {
  volatile double exponent = n;  // keeps the compiler from rewriting pow(x, 2) as x * x
  return std::pow(x, exponent);
}

bool Same(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) ||
         (std::isnan(a) && std::isnan(b));
}

// Every shortcut, with its rests from Dekker's product and from fused multiply-adds (the
// evaluator's two loops), and the exponent it stands for.
struct Shortcut {
  const char* name;
  double (*pow)(double);
  double exponent;
};
const Shortcut kShortcuts[] = {
    {"^2", Pow<2, false>, 2},          {"^3", Pow<3, false>, 3},
    {"^4", Pow<4, false>, 4},          {"^0.5", PowHalf<1, false>, 0.5},
    {"^1.5", PowHalf<3, false>, 1.5},  {"^2 fma", Pow<2, true>, 2},
    {"^3 fma", Pow<3, true>, 3},       {"^4 fma", Pow<4, true>, 4},
    {"^0.5 fma", PowHalf<1, true>, 0.5}, {"^1.5 fma", PowHalf<3, true>, 1.5},
};

// The float shortcuts, for single-precision values widened to double.
struct FloatShortcut {
  const char* name;
  double (*pow)(float);
  double exponent;
};
const FloatShortcut kFloatShortcuts[] = {
    {"float ^2", PowOfFloat<2, false>, 2},    {"float ^3", PowOfFloat<3, false>, 3},
    {"float ^4", PowOfFloat<4, false>, 4},    {"float ^2 fma", PowOfFloat<2, true>, 2},
    {"float ^3 fma", PowOfFloat<3, true>, 3}, {"float ^4 fma", PowOfFloat<4, true>, 4},
};

void ExpectAllPowersMatch(double x) {
  for (const Shortcut& s : kShortcuts)
    ASSERT_TRUE(Same(s.pow(x), Reference(x, s.exponent))) << std::hexfloat << x << " " << s.name;
}

void ExpectAllFloatPowersMatch(float v) {
  ExpectAllPowersMatch(v);
  for (const FloatShortcut& s : kFloatShortcuts)
    ASSERT_TRUE(Same(s.pow(v), Reference(v, s.exponent))) << std::hexfloat << v << " " << s.name;
}

TEST(ExactPowTest, RandomDoublesOfEveryMagnitude) {
  std::mt19937_64 rng(2024);
  for (int i = 0; i < 400000; ++i) {
    const std::uint64_t sign = rng() & (std::uint64_t{1} << 63);
    const std::uint64_t exponent = rng() % 2047;  // subnormals, the safe range, huge values
    const std::uint64_t mantissa = rng() & ((std::uint64_t{1} << 52) - 1);
    ExpectAllPowersMatch(std::bit_cast<double>(sign | exponent << 52 | mantissa));
  }
}

TEST(ExactPowTest, RandomDoublesNearOne) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> grid(-3, 3);
  for (int i = 0; i < 400000; ++i) ExpectAllPowersMatch(grid(rng));
}

TEST(ExactPowTest, SquaresHalfwayBetweenTwoDoubles) {
  // A 27-bit odd whole number squares to a 54-bit odd number: exactly halfway between
  // two doubles, where pow and x * x often round differently.
  for (std::uint64_t m = (1u << 26) + 1; m < (1u << 27); m += 977) {
    ExpectAllPowersMatch(double(m));
    ExpectAllPowersMatch(std::ldexp(double(m), -40));
  }
}

TEST(ExactPowTest, SpecialValues) {
  const double inf = std::numeric_limits<double>::infinity();
  for (double x : {0.0, -0.0, 1.0, -1.0, 2.0, 0.5, 3.0, 10.0, inf, -inf,
                   std::numeric_limits<double>::quiet_NaN(), 0x1p-200, 0x1p200, 0x1.fffffffffffffp199,
                   0x1p-1074, std::numeric_limits<double>::max(), 1e7, 0.1, 0x1.6a09e667f3bcdp0})
    ExpectAllPowersMatch(x);
}

TEST(ExactPowTest, SinglePrecisionArgumentsWidened) {
  // The float evaluator widens its values to double before the power.
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> grid(-100, 100);
  for (int i = 0; i < 200000; ++i) ExpectAllFloatPowersMatch(grid(rng));
}

TEST(ExactPowTest, SinglePrecisionValuesOfEveryMagnitude) {
  std::mt19937 rng(5);
  for (int i = 0; i < 200000; ++i) ExpectAllFloatPowersMatch(std::bit_cast<float>(std::uint32_t(rng())));
  const float inf = std::numeric_limits<float>::infinity();
  for (float v : {0.0f, -0.0f, 1.0f, -1.0f, 2.0f, -0.5f, 3.0f, inf, -inf,
                  std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::max(),
                  -std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                  std::numeric_limits<float>::denorm_min(), 0x1.fffffep0f, 4097.0f, 0.1f})
    ExpectAllFloatPowersMatch(v);
}

// Where the shortcuts trust their product least: exact powers that lie between 0.44 and
// 0.5 ulp from the nearest double, which the shortcuts give without pow up to 0.48 ulp
// (0.45 ulp beyond 2^32 and below 2^-32).
TEST(ExactPowTest, PowersFarFromTheNearestDouble) {
  std::mt19937_64 rng(31);
  std::uniform_real_distribution<double> near(-40, 40);
  std::uniform_int_distribution<int> scale(-190, 190);
  int found = 0;
  for (int i = 0; i < 3000000 && found < 200000; ++i) {
    const double x = std::ldexp(near(rng), i % 4 == 0 ? scale(rng) : 0);
    double p, e;
    expr::exactpow::TwoProduct(x, x, p, e);
    double hi, lo;
    expr::exactpow::TwoProduct(p, x, hi, lo);  // x^3 to about a relative 2^-104
    lo += e * x;
    const double ulp2 = std::ldexp(1.0, std::ilogb(p) - 52);
    const double ulp3 = std::ldexp(1.0, std::ilogb(hi) - 52);
    const double r2 = std::fabs(e) / ulp2;
    const double r3 = std::fabs(std::remainder(lo, ulp3)) / ulp3;
    if ((r2 < 0.44 || r2 > 0.5) && (r3 < 0.44 || r3 > 0.5)) continue;
    ++found;
    ExpectAllPowersMatch(x);
    ExpectAllPowersMatch(std::fabs(x));
  }
  EXPECT_GT(found, 1000);
}

}  // namespace
