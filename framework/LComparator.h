// Orders two items of a collection: negative when the first comes before the second, zero
// when they are equal, positive when it comes after. The base compares the bytes of the
// two items; subclasses compare what the items mean.
#pragma once

#include "toolbox/base/MacTypes.h"

class LComparator {
 public:
  LComparator() = default;
  virtual ~LComparator();

  virtual SInt32 Compare(const void* itemOne, const void* itemTwo, UInt32 sizeOne,
                         UInt32 sizeTwo) const;
  // Orders an item against a key; the base has no key order and answers 0. Subclasses that
  // sort by a chosen property take the key as that property.
  virtual SInt32 CompareToKey(const void* item, UInt32 size, const void* key) const;
  virtual Boolean IsEqualTo(const void* itemOne, const void* itemTwo, UInt32 sizeOne,
                            UInt32 sizeTwo) const;
  // A new comparator of the same kind, owned by the caller.
  virtual LComparator* Clone();

  // The shared byte comparator (never deleted).
  static LComparator* GetComparator();
};
