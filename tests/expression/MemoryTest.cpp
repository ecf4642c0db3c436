/*
 * Checks the expression code's allocator. Blocks of the tested sizes come back 16-byte aligned.
 * MPrealloc moves the data into a new block holding the smaller of the two sizes, even when
 * shrinking; given null it allocates, and given size zero it frees and returns null.
 * expr::testing::FailAllocationsAfter(n) lets n allocations succeed and fails all later ones until
 * it is given -1, and a failed MPrealloc leaves the old block intact. The fixture resets the
 * injection in TearDown, so no test passes it on to the next.
 */
#include "expression/memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

class MemoryTest : public ::testing::Test {
 protected:
  void TearDown() override { expr::testing::FailAllocationsAfter(-1); }
};

TEST_F(MemoryTest, BlocksAreSixteenByteAligned) {
  for (unsigned long size : {1ul, 3ul, 8ul, 15ul, 16ul, 17ul, 100ul, 4096ul}) {
    void* p = MPmalloc(size);
    ASSERT_NE(p, nullptr) << size;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u) << size;
    // Writing every requested byte checks that the block really holds size bytes.
    std::memset(p, 0xAB, size);
    MPfree(p);
  }
}

TEST_F(MemoryTest, ReallocMovesAndKeepsTheSmallerSize) {
  auto* p = static_cast<unsigned char*>(MPmalloc(8));
  for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(i + 1);
  auto* grown = static_cast<unsigned char*>(MPrealloc(p, 32));
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(grown) % 16, 0u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(grown[i], i + 1);
  auto* shrunk = static_cast<unsigned char*>(MPrealloc(grown, 3));
  ASSERT_NE(shrunk, nullptr);
  EXPECT_NE(shrunk, grown);  // always a fresh block, even when shrinking
  for (int i = 0; i < 3; ++i) EXPECT_EQ(shrunk[i], i + 1);
  MPfree(shrunk);
}

TEST_F(MemoryTest, ReallocOfNullAllocatesAndOfSizeZeroFrees) {
  void* p = MPrealloc(nullptr, 24);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(MPrealloc(p, 0), nullptr);
  EXPECT_EQ(MPrealloc(nullptr, 0), nullptr);
  MPfree(nullptr);
}

TEST_F(MemoryTest, InjectedFailuresStartAfterTheGivenCount) {
  expr::testing::FailAllocationsAfter(2);
  void* a = MPmalloc(4);
  void* b = MPmalloc(4);
  EXPECT_NE(a, nullptr);
  EXPECT_NE(b, nullptr);
  EXPECT_EQ(MPmalloc(4), nullptr);
  EXPECT_EQ(MPmalloc(4), nullptr);  // and every later one
  expr::testing::FailAllocationsAfter(-1);
  void* c = MPmalloc(4);
  EXPECT_NE(c, nullptr);
  MPfree(a);
  MPfree(b);
  MPfree(c);
}

TEST_F(MemoryTest, FailedReallocKeepsTheOldBlock) {
  auto* p = static_cast<char*>(MPmalloc(6));
  std::memcpy(p, "hello", 6);
  expr::testing::FailAllocationsAfter(0);
  EXPECT_EQ(MPrealloc(p, 100), nullptr);
  expr::testing::FailAllocationsAfter(-1);
  EXPECT_STREQ(p, "hello");
  MPfree(p);
}

// ~0ul is the largest unsigned long, a size no block can have.
TEST_F(MemoryTest, HugeRequestsFail) { EXPECT_EQ(MPmalloc(~0ul), nullptr); }

}  // namespace
