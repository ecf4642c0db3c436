// The low-memory reserve: a block of memory set aside at start so that, when an allocation
// fails, releasing it lets the program finish what it was doing and report the shortage
// instead of failing at once.
//
// The reserve hangs on the C++ allocator's new-handler: the first failed allocation releases
// the reserve and the allocator tries again; a failure with no reserve left ends in
// std::bad_alloc, which the run loop reports. From then on, the idle time tries to take the
// reserve back; once it has it again, the next shortage is met the same way. Memory taken
// with malloc directly does not see the reserve (the C allocator has no such hook).
// One grow zone exists at a time; its destructor puts the previous new-handler back.
#pragma once

#include <cstddef>
#include <new>

#include "framework/LPeriodical.h"

class LGrowZone : public LPeriodical {
 public:
  explicit LGrowZone(std::size_t reserveSize);
  ~LGrowZone() override;
  LGrowZone(const LGrowZone&) = delete;
  LGrowZone& operator=(const LGrowZone&) = delete;

  static LGrowZone* GetGrowZone() { return sGrowZone; }

  std::size_t GetReserveSize() const { return mReserveSize; }
  // Whether the reserve is held (false after a shortage released it, until it is back).
  bool HasReserve() const { return mReserve != nullptr; }
  // How many times a shortage released the reserve.
  int GetShortageCount() const { return mShortages; }

  // Releases the reserve for an allocation that failed; answers the bytes it freed (0 when
  // there was nothing left to free).
  std::size_t ReleaseReserve();
  // Takes the reserve back when memory allows; answers whether it is held now.
  bool RestoreReserve();

  // Idle time: take the reserve back after a shortage.
  void SpendTime(const EventRecord& macEvent) override;

 private:
  static void NewHandler();

  std::size_t mReserveSize;
  void* mReserve = nullptr;
  int mShortages = 0;
  std::new_handler mPreviousHandler = nullptr;
  static LGrowZone* sGrowZone;
};
