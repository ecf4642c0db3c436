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

double Reference(double x, double n) {
  volatile double exponent = n;  // keeps the compiler from rewriting pow(x, 2) as x * x
  return std::pow(x, exponent);
}

bool Same(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) ||
         (std::isnan(a) && std::isnan(b));
}

void ExpectAllPowersMatch(double x) {
  ASSERT_TRUE(Same(Pow<2>(x), Reference(x, 2))) << std::hexfloat << x << " ^ 2";
  ASSERT_TRUE(Same(Pow<3>(x), Reference(x, 3))) << std::hexfloat << x << " ^ 3";
  ASSERT_TRUE(Same(Pow<4>(x), Reference(x, 4))) << std::hexfloat << x << " ^ 4";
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
  for (int i = 0; i < 200000; ++i) ExpectAllPowersMatch(double(grid(rng)));
}

}  // namespace
