// The Collection Manager, as far as the theme needs it: an ordered list of tagged items
// (tag, ID, bytes) that GetTheme fills and SetTheme reads.
#pragma once

#include "toolbox/base/MacErrors.h"
#include "toolbox/base/MacTypes.h"
#include "toolbox/controls/Appearance.h"

inline constexpr OSErr collectionItemLockedErr = -5750;
inline constexpr OSErr collectionItemNotFoundErr = -5751;
inline constexpr OSErr collectionIndexRangeErr = -5752;

Collection NewCollection();
void DisposeCollection(Collection c);
void EmptyCollection(Collection c);
SInt32 CountCollectionItems(Collection c);
// Adds the item, or replaces the bytes of the item with the same tag and ID.
OSErr AddCollectionItem(Collection c, CollectionTag tag, SInt32 id, SInt32 itemSize,
                        const void* itemData);
// itemSize, when given, holds on entry how many bytes itemData can take (at most that many
// are copied) and on return the item's whole size; without itemSize the whole item is copied.
// Either pointer may be null. collectionItemNotFoundErr when there is no such item.
OSErr GetCollectionItem(Collection c, CollectionTag tag, SInt32 id, SInt32* itemSize,
                        void* itemData);
OSErr RemoveCollectionItem(Collection c, CollectionTag tag, SInt32 id);
