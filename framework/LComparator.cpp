/*
 * Byte comparator: it compares the common prefix with memcmp, then puts a shorter item first, and
 * every result is -1, 0 or 1.
 */
#include "framework/LComparator.h"

#include <algorithm>
#include <cstring>

LComparator::~LComparator() = default;

SInt32 LComparator::Compare(const void* itemOne, const void* itemTwo, UInt32 sizeOne,
                            UInt32 sizeTwo) const {
  const int common = std::memcmp(itemOne, itemTwo, std::min(sizeOne, sizeTwo));
  // "ab" against "abc": the two bytes match and 2 < 3, so -1.
  if (common != 0) return common < 0 ? -1 : 1;
  return sizeOne == sizeTwo ? 0 : (sizeOne < sizeTwo ? -1 : 1);
}

Boolean LComparator::IsEqualTo(const void* itemOne, const void* itemTwo, UInt32 sizeOne,
                               UInt32 sizeTwo) const {
  return Compare(itemOne, itemTwo, sizeOne, sizeTwo) == 0;
}

// Makes a plain byte comparator, so a subclass keeps its kind only by overriding it.
LComparator* LComparator::Clone() { return new LComparator; }

LComparator* LComparator::GetComparator() {
  // Built on the first call.
  static LComparator shared;
  return &shared;
}

SInt32 LComparator::CompareToKey(const void*, UInt32, const void*) const { return 0; }
