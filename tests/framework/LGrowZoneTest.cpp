// The low-memory reserve: held from the start, released by the first failed allocation so
// that the allocator can try again, a second failure with nothing left ends in bad_alloc,
// and idle time takes the reserve back.
#include <gtest/gtest.h>

#include <new>

#include "framework/LGrowZone.h"
#include "framework/LPeriodical.h"

namespace {

// What the allocator does after a failure: call the new-handler, then try again.
void FailedAllocation() {
  std::new_handler handler = std::get_new_handler();
  ASSERT_NE(handler, nullptr);
  handler();
}

TEST(LGrowZone, HoldsItsReserveAndInstallsItsHandler) {
  std::new_handler before = std::get_new_handler();
  {
    LGrowZone zone(20000);
    EXPECT_EQ(LGrowZone::GetGrowZone(), &zone);
    EXPECT_TRUE(zone.HasReserve());
    EXPECT_EQ(zone.GetReserveSize(), 20000u);
    EXPECT_NE(std::get_new_handler(), before);
    EXPECT_FALSE(zone.IsIdling());
  }
  EXPECT_EQ(std::get_new_handler(), before);
  EXPECT_EQ(LGrowZone::GetGrowZone(), nullptr);
}

TEST(LGrowZone, AShortageReleasesTheReserveThenFailsThenRecovers) {
  LGrowZone zone(20000);
  // First failure: the reserve goes, the allocator may try again.
  EXPECT_NO_THROW(FailedAllocation());
  EXPECT_FALSE(zone.HasReserve());
  EXPECT_EQ(zone.GetShortageCount(), 1);
  EXPECT_TRUE(zone.IsIdling());
  // Nothing left to free: the allocation fails for good, and does not loop.
  EXPECT_THROW(FailedAllocation(), std::bad_alloc);
  EXPECT_EQ(zone.GetShortageCount(), 1);
  // Idle time takes the reserve back; the next shortage is met again.
  EventRecord idle{};
  LPeriodical::DevoteTimeToIdlers(idle);
  EXPECT_TRUE(zone.HasReserve());
  EXPECT_FALSE(zone.IsIdling());
  EXPECT_NO_THROW(FailedAllocation());
  EXPECT_EQ(zone.GetShortageCount(), 2);
}

TEST(LGrowZone, AnEmptyReserveFailsAtOnce) {
  LGrowZone zone(0);
  EXPECT_FALSE(zone.HasReserve());
  EXPECT_THROW(FailedAllocation(), std::bad_alloc);
  EXPECT_EQ(zone.ReleaseReserve(), 0u);
}

}  // namespace
