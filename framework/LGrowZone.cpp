#include "framework/LGrowZone.h"

#include <cstdlib>
#include <cstring>

LGrowZone* LGrowZone::sGrowZone = nullptr;

LGrowZone::LGrowZone(std::size_t reserveSize) : mReserveSize(reserveSize) {
  RestoreReserve();
  sGrowZone = this;
  mPreviousHandler = std::set_new_handler(&LGrowZone::NewHandler);
}

LGrowZone::~LGrowZone() {
  std::set_new_handler(mPreviousHandler);
  if (sGrowZone == this) sGrowZone = nullptr;
  std::free(mReserve);
}

std::size_t LGrowZone::ReleaseReserve() {
  if (!mReserve) return 0;
  std::free(mReserve);
  mReserve = nullptr;
  ++mShortages;
  StartIdling();  // to take the reserve back once memory allows
  return mReserveSize;
}

bool LGrowZone::RestoreReserve() {
  if (mReserve) return true;
  if (mReserveSize == 0) return false;
  mReserve = std::malloc(mReserveSize);
  if (!mReserve) return false;
  // Touched, so the pages are really the program's and not only promised.
  std::memset(mReserve, 0, mReserveSize);
  StopIdling();
  return true;
}

void LGrowZone::SpendTime(const EventRecord&) { RestoreReserve(); }

void LGrowZone::NewHandler() {
  // The allocator calls this after a failure and retries when it returns. With nothing left
  // to free, the failure must end in bad_alloc: returning would make the allocator loop.
  if (sGrowZone && sGrowZone->ReleaseReserve() > 0) return;
  throw std::bad_alloc();
}
