// Comparators: bytes for the base, signed integers of four or eight bytes for the integer
// comparator; the shared instances stay the same.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "framework/LComparator.h"
#include "framework/LLongComparator.h"

namespace {

// Bytes are compared first, then lengths when one is a prefix of the other. "\xFF" sorts after
// "a", so bytes compare as unsigned: 0xFF > 0x61.
TEST(LComparatorTest, TheBaseComparesBytesThenLengths) {
  struct Case {
    const char* one;
    const char* two;
    SInt32 sign;
  };
  const std::vector<Case> cases = {{"abc", "abd", -1}, {"abd", "abc", 1}, {"abc", "abc", 0},
                                   {"ab", "abc", -1},  {"abc", "ab", 1},  {"\xFF", "a", 1}};
  const LComparator* c = LComparator::GetComparator();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.one);
    const SInt32 r = c->Compare(k.one, k.two, UInt32(std::strlen(k.one)), UInt32(std::strlen(k.two)));
    // Only the sign of the result is checked, so any magnitude passes.
    EXPECT_EQ((r > 0) - (r < 0), k.sign);
    EXPECT_EQ(c->IsEqualTo(k.one, k.two, UInt32(std::strlen(k.one)), UInt32(std::strlen(k.two))),
              k.sign == 0);
  }
}

TEST(LComparatorTest, TheIntegerComparatorOrdersSignedValuesOfBothSizes) {
  const LLongComparator* c = LLongComparator::GetComparator();
  // GetComparator returns the same shared instance on each call.
  EXPECT_EQ(c, LLongComparator::GetComparator());
  // In each pair the first value is the smaller, including a negative against a positive and 0
  // against the largest four-byte value.
  const std::vector<std::pair<SInt32, SInt32>> small = {{-1, 1}, {0, 0x7FFFFFFF}, {-5, -4}};
  for (auto [a, b] : small) {
    EXPECT_LT(c->Compare(&a, &b, 4, 4), 0);
    EXPECT_GT(c->Compare(&b, &a, 4, 4), 0);
    EXPECT_EQ(c->Compare(&a, &a, 4, 4), 0);
  }
  // Pointer-sized identifiers keep their high bits.
  const SInt64 low = 0x0000000100000000LL, high = 0x0000000200000000LL;
  // These values differ only above bit 31, so cutting them to 32 bits would make them equal; with
  // length 8 they must order by all bits.
  EXPECT_LT(c->Compare(&low, &high, 8, 8), 0);
  EXPECT_GT(c->Compare(&high, &low, 8, 8), 0);
  // Clone is not const, hence the cast. The copy is owned by the unique_ptr and must still be an
  // LLongComparator that orders the same way.
  std::unique_ptr<LComparator> clone(const_cast<LLongComparator*>(c)->Clone());
  ASSERT_NE(dynamic_cast<LLongComparator*>(clone.get()), nullptr);
  EXPECT_LT(clone->Compare(&low, &high, 8, 8), 0);
}

}  // namespace
