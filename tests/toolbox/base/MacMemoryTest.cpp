/*
 * Checks the handle and pointer allocator. Contents survive growing and shrinking, the locker puts
 * the lock bit back, copies are separate blocks, pointers report their size, and failures leave
 * their code in MemError.
 */
#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(MacMemory, HandlesKeepContentsWhenResized) {
  Handle h = NewHandle(4);
  ASSERT_NE(h, nullptr);
  std::memcpy(*h, "abcd", 4);
  // Growing from 4 to 1000 bytes must keep the first four bytes. Shrinking to 2 then only changes
  // the reported size.
  SetHandleSize(h, 1000);
  EXPECT_EQ(MemError(), noErr);
  EXPECT_EQ(GetHandleSize(h), 1000);
  EXPECT_EQ(std::memcmp(*h, "abcd", 4), 0);
  SetHandleSize(h, 2);
  EXPECT_EQ(GetHandleSize(h), 2);
  DisposeHandle(h);
}

TEST(MacMemory, LockStateIsRestoredByTheLocker) {
  Handle h = NewHandleClear(8);
  // Bit 0x80 of the handle state is read as the lock flag. It is clear before the locker's scope,
  // set inside it, and clear again after it.
  EXPECT_EQ(HGetState(h) & 0x80, 0);
  {
    StHandleLocker lock(h);
    EXPECT_NE(HGetState(h) & 0x80, 0);
  }
  EXPECT_EQ(HGetState(h) & 0x80, 0);
  DisposeHandle(h);
}

TEST(MacMemory, CopiesAndAppends) {
  Handle h = nullptr;
  ASSERT_EQ(PtrToHand("xy", &h, 2), noErr);
  ASSERT_EQ(PtrAndHand("z", h, 1), noErr);
  // HandToHand replaces the handle it is given with a new copy, so copy starts equal to h and must
  // differ afterwards.
  Handle copy = h;
  ASSERT_EQ(HandToHand(&copy), noErr);
  EXPECT_NE(copy, h);
  EXPECT_EQ(GetHandleSize(copy), 3);
  EXPECT_EQ(std::memcmp(*copy, "xyz", 3), 0);
  DisposeHandle(h);
  DisposeHandle(copy);
  EXPECT_EQ(GetHandleSize(nullptr), 0);
  EXPECT_EQ(MemError(), nilHandleErr);
}

TEST(MacMemory, PointersKnowTheirSize) {
  Ptr p = NewPtrClear(33);
  EXPECT_EQ(GetPtrSize(p), 33);
  EXPECT_EQ(p[32], 0);
  DisposePtr(p);
  // A negative size gives a null pointer and memFullErr.
  EXPECT_EQ(NewPtr(-1), nullptr);
  EXPECT_EQ(MemError(), memFullErr);
}
