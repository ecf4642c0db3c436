#include "toolbox/base/PixelMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "toolbox/base/MacTypes.h"

using namespace toolbox::base;

namespace {
constexpr std::size_t kMB = std::size_t(1) << 20;
}

// Which blocks are mapped on their own and how much: the screen of 1280 x 800 rounds up to
// two huge pages; blocks that rounding would grow by more than an eighth keep their tail in
// small pages.
TEST(PixelMemory, MapsLargeBlocksInWholeHugePagesWhenLittleIsWasted) {
  struct Case {
    std::size_t bytes;
    std::size_t mapped;
  };
  const Case cases[] = {{0, 0},
                        {300000, 0},
                        {2 * kMB - 1, 0},
                        {2 * kMB, 2 * kMB},
                        {1280 * 800 * 4, 4 * kMB},
                        {2 * kMB + 1, 2 * kMB + 4096},
                        {3 * kMB, 3 * kMB},
                        {15 * kMB, 16 * kMB},
                        {9 * kMB, 10 * kMB}};
  for (const Case& c : cases) EXPECT_EQ(PixelMemoryMappedBytes(c.bytes), c.mapped) << c.bytes;
}

TEST(PixelMemory, BlocksFromAWindowsSizeUpToAHugePageArePooled) {
  struct Case {
    std::size_t bytes;
    bool pooled;
  };
  const Case cases[] = {{0, false},          {kPooledFrom - 1, false}, {kPooledFrom, true},
                        {640 * 440 * 4, true}, {2 * kMB - 1, true},      {2 * kMB, false}};
  for (const Case& c : cases) EXPECT_EQ(PixelMemoryIsPooled(c.bytes), c.pooled) << c.bytes;
}

// Pooled blocks share huge pages without overlapping; a freed block's pages go to the next
// block that fits, and freed neighbours join, so that a huge page emptied of small blocks
// holds one nearly as large as itself again.
TEST(PixelMemory, PooledBlocksShareHugePagesAndTheirFreedRunsJoin) {
  const std::size_t sizes[] = {100000, 37000, 640 * 440 * 4, 26000 * 4, 500000};
  std::vector<unsigned char*> blocks;
  for (std::size_t i = 0; i < std::size(sizes); ++i) {
    auto* p = static_cast<unsigned char*>(AllocatePixelMemory(sizes[i]));
    ASSERT_NE(p, nullptr);
    std::fill(p, p + sizes[i], static_cast<unsigned char>(i + 1));
    blocks.push_back(p);
  }
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const auto mark = static_cast<unsigned char>(i + 1);
    EXPECT_EQ(blocks[i][0], mark);
    EXPECT_EQ(blocks[i][sizes[i] - 1], mark) << "block " << i << " was written over";
  }
  // The first two lie next to each other, page-aligned, in one huge page.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks[0]) % 4096, 0u);
  EXPECT_EQ(blocks[1], blocks[0] + 102400);
  // A freed block's place is taken by the next one that fits in it.
  FreePixelMemory(blocks[1], sizes[1]);
  auto* again = static_cast<unsigned char*>(AllocatePixelMemory(kPooledFrom + 1));
  EXPECT_EQ(again, blocks[1]);
  FreePixelMemory(again, kPooledFrom + 1);
  const auto page = reinterpret_cast<std::uintptr_t>(blocks[0]) & ~(2 * kMB - 1);
  for (std::size_t i = 0; i < blocks.size(); ++i)
    if (i != 1) FreePixelMemory(blocks[i], sizes[i]);
  auto* big = static_cast<unsigned char*>(AllocatePixelMemory(2 * kMB - 4096));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(big), page);
  big[2 * kMB - 4097] = 1;
  FreePixelMemory(big, 2 * kMB - 4096);
}

// Every byte of a block can be written and read back, mapped or from the heap; a mapped one
// starts on a huge page and comes zeroed.
TEST(PixelMemory, BlocksHoldWhatIsWrittenAndMappedOnesStartAlignedAndZero) {
  for (std::size_t bytes : {std::size_t(64), std::size_t(300000), 2 * kMB,
                            std::size_t(1280 * 800 * 4), 2 * kMB + 4}) {
    auto* p = static_cast<unsigned char*>(AllocatePixelMemory(bytes));
    ASSERT_NE(p, nullptr) << bytes;
    if (PixelMemoryMappedBytes(bytes) != 0) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % (2 * kMB), 0u) << bytes;
      EXPECT_EQ(p[0], 0) << bytes;
      EXPECT_EQ(p[bytes - 1], 0) << bytes;
    }
    for (std::size_t i = 0; i < bytes; i += 4093) p[i] = static_cast<unsigned char>(i);
    p[bytes - 1] = 0x5A;
    for (std::size_t i = 0; i < bytes - 1; i += 4093)
      ASSERT_EQ(p[i], static_cast<unsigned char>(i)) << bytes << " at " << i;
    EXPECT_EQ(p[bytes - 1], 0x5A) << bytes;
    FreePixelMemory(p, bytes);
  }
}

// A vector on the allocator grows, copies and compares as any vector, across the size where
// its blocks start to be mapped.
TEST(PixelMemory, VectorsOnTheAllocatorGrowAndCopy) {
  std::vector<UInt32, PixelAllocator<UInt32>> v;
  for (UInt32 i = 0; i < 1000000; ++i) v.push_back(i * 7);
  auto copy = v;
  EXPECT_TRUE(copy == v);
  copy.resize(10);
  EXPECT_EQ(copy.back(), 63u);
  EXPECT_EQ(v[999999], 999999u * 7);
  PixelBlock<UInt32> block(1280 * 800);
  block.get()[1280 * 800 - 1] = 1;
  PixelBlock<UInt32> moved = std::move(block);
  EXPECT_EQ(block.get(), nullptr);
  EXPECT_EQ(moved.size(), 1280u * 800u);
  EXPECT_EQ(moved.get()[1280 * 800 - 1], 1u);
}
