// Orders items that are signed integers: four-byte items as 32-bit numbers, eight-byte
// items (pointer-sized identifiers) as 64-bit numbers.
#pragma once

#include "framework/LComparator.h"

class LLongComparator : public LComparator {
 public:
  SInt32 Compare(const void* itemOne, const void* itemTwo, UInt32 sizeOne,
                 UInt32 sizeTwo) const override;
  LComparator* Clone() override;

  // The shared integer comparator (never deleted).
  static LLongComparator* GetComparator();
};
