/*
 * Orders demonstration items by the column last given to CompareToKey, mapping each item's index
 * to that column's value. Ties are broken by item address, so two distinct items never compare
 * equal.
 */
#include "application/CDemoDataItemComparator.h"

#include <compare>
#include <functional>

#include "toolbox/resources/Resources.h"
#include "toolbox/textutils/TextUtils.h"

namespace {

// -1, 0 or 1: never a difference, which could overflow or lose bits in 32 bits.
template <class T>
SInt32 Order(const T& a, const T& b) {
  const auto c = a <=> b;
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Items arrive as pointers to item pointers; a null outer pointer yields a null item.
const SDemoDataItem* ItemOf(const void* item) {
  return item ? *static_cast<const SDemoDataItem* const*>(item) : nullptr;
}

// Both strings come from the same list, looked up through StringNumber, and are compared
// case-insensitively but diacritic-sensitively.
SInt32 CompareStrings(ResIDT listID, SInt16 a, SInt16 b) {
  Str255 one{}, two{};
  GetIndString(one, listID, CDemoDataItemComparator::StringNumber(a));
  GetIndString(two, listID, CDemoDataItemComparator::StringNumber(b));
  return Order<SInt32>(RelString(one, two, false, true), 0);
}

}  // namespace

CDemoDataItemComparator::CDemoDataItemComparator() = default;
CDemoDataItemComparator::~CDemoDataItemComparator() = default;

// Takes the index's last digit, reading 0 as 10, so 13 gives 3 and 20 gives 10.
SInt32 CDemoDataItemComparator::IndexValue(SInt16 index) {
  const SInt32 r = index % 10;
  return r == 0 ? 10 : r;
}

// For example, 13 gives 60 and 20 gives 0.
SInt32 CDemoDataItemComparator::SixthValue(SInt16 index) { return 20 * (index % 10); }

SInt16 CDemoDataItemComparator::StringNumber(SInt16 index) {
  // Leaves 1 to 10 as they are and maps 11 to 1; an index of 0 gives 0.
  return SInt16(((index - 1) % 10) + 1);
}

// The key is not an item but the sort property carried in a pointer. It is kept for the following
// Compare calls, and 0 is always returned.
SInt32 CDemoDataItemComparator::CompareToKey(const void*, UInt32, const void* key) const {
  mSortColumn = UInt32(reinterpret_cast<uintptr_t>(key));
  return 0;
}

SInt32 CDemoDataItemComparator::Compare(const void* itemOne, const void* itemTwo, UInt32,
                                        UInt32) const {
  const SDemoDataItem* a = ItemOf(itemOne);
  const SDemoDataItem* b = ItemOf(itemTwo);
  // A null item sorts before a present one, and two nulls compare equal.
  if (!a || !b) return Order(a != nullptr, b != nullptr);
  SInt32 result = 0;
  switch (mSortColumn) {
    case FourCC("cbox"):
      result = Order(a->checked == 0, b->checked == 0);  // checked items first
      break;
    case FourCC("col6"):
      result = Order(SixthValue(a->index), SixthValue(b->index));
      break;
    case FourCC("colr"):
      result = CompareStrings(STR_Colours, a->index, b->index);
      break;
    case FourCC("flvr"):
      result = CompareStrings(STR_Flavours, a->index, b->index);
      break;
    case FourCC("indx"):
    case FourCC("item"):
      result = Order(IndexValue(a->index), IndexValue(b->index));
      break;
    // An unknown column gives 0 and falls through to the address order.
    default:
      break;
  }
  if (result != 0) return result;
  // Equal by the column: the item at the higher address sorts first (the sign of B's
  // address less A's, taken by comparing, as the difference need not fit 32 bits).
  const auto pa = reinterpret_cast<uintptr_t>(a), pb = reinterpret_cast<uintptr_t>(b);
  return Order(pb, pa);
}
