/*
 * Compares two items as signed integers, reading each at its own size, and hands out one shared
 * comparator.
 */
#include "framework/LLongComparator.h"

#include <cstring>

namespace {

// Any size other than eight is read as four bytes; memcpy puts no alignment demand on the item's
// address.
SInt64 ReadInteger(const void* item, UInt32 size) {
  if (size == sizeof(SInt64)) {
    SInt64 v;
    std::memcpy(&v, item, sizeof v);
    return v;
  }
  SInt32 v;
  std::memcpy(&v, item, sizeof v);
  return v;
}

}  // namespace

SInt32 LLongComparator::Compare(const void* itemOne, const void* itemTwo, UInt32 sizeOne,
                                UInt32 sizeTwo) const {
  const SInt64 a = ReadInteger(itemOne, sizeOne);
  const SInt64 b = ReadInteger(itemTwo, sizeTwo);
  return a < b ? -1 : (a > b ? 1 : 0);
}

LComparator* LLongComparator::Clone() { return new LLongComparator; }

LLongComparator* LLongComparator::GetComparator() {
  static LLongComparator shared;
  return &shared;
}
