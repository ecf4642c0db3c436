// The demo data browser's sort order over six columns of demonstration data: the check box,
// the index, the item number, a flavour and a colour from the string lists 128 and 129, and
// a computed number. Ties are broken by the items' addresses, so no two items compare equal.
#pragma once

#include "framework/FrameworkTypes.h"
#include "framework/LComparator.h"

// What the comparator reads of a demonstration item.
struct SDemoDataItem {
  SInt16 index = 1;   // counting from 1
  UInt8 checked = 0;  // 0: unchecked
};

class CDemoDataItemComparator : public LComparator {
 public:
  inline static constexpr ResIDT STR_Flavours = 128;
  inline static constexpr ResIDT STR_Colours = 129;

  CDemoDataItemComparator();
  ~CDemoDataItemComparator() override;

  // Each item is a pointer to an SDemoDataItem pointer. Negative when the first sorts first.
  SInt32 Compare(const void* itemOne, const void* itemTwo, UInt32 sizeOne,
                 UInt32 sizeTwo) const override;
  // Takes the key as the sort column's property ID and answers 0.
  SInt32 CompareToKey(const void* item, UInt32 size, const void* key) const override;

  UInt32 GetSortColumn() const { return mSortColumn; }
  void SetSortColumn(UInt32 column) { mSortColumn = column; }

  // The sort values of one item, for the columns that have numbers.
  static SInt32 IndexValue(SInt16 index);   // 'indx', 'item': i mod 10, 0 taken as 10
  static SInt32 SixthValue(SInt16 index);   // 'col6': 20 × (i mod 10)
  static SInt16 StringNumber(SInt16 index); // k = ((i − 1) mod 10) + 1

 private:
  mutable UInt32 mSortColumn = 0;
};
