/*
 * Backs the Collection handle with a heap-allocated list of items keyed by tag and ID, each
 * holding its own copy of the bytes. Add, Get and Remove each find an item by a linear search on
 * that pair. Because Add replaces an existing match, each pair appears at most once, items keep
 * the order they were first added in, and replacing bytes keeps an item's position.
 */
#include "toolbox/controls/AppearanceCollection.h"

#include <algorithm>
#include <cstring>
#include <vector>

struct OpaqueCollection {
  struct Item {
    CollectionTag tag;
    SInt32 id;
    std::vector<UInt8> bytes;
  };
  std::vector<Item> items;
  Item* Find(CollectionTag tag, SInt32 id) {
    for (Item& i : items)
      if (i.tag == tag && i.id == id) return &i;
    return nullptr;
  }
};

Collection NewCollection() { return new OpaqueCollection; }
void DisposeCollection(Collection c) { delete c; }
void EmptyCollection(Collection c) {
  if (c) c->items.clear();
}
SInt32 CountCollectionItems(Collection c) { return c ? SInt32(c->items.size()) : 0; }

OSErr AddCollectionItem(Collection c, CollectionTag tag, SInt32 id, SInt32 itemSize,
                        const void* itemData) {
  // A negative size is rejected, but null data is rejected only when bytes are expected, so a
  // zero-size item with null data is stored as empty.
  if (!c || itemSize < 0 || (itemSize > 0 && !itemData)) return paramErr;
  const UInt8* p = static_cast<const UInt8*>(itemData);
  std::vector<UInt8> bytes(p, p + itemSize);
  if (auto* item = c->Find(tag, id)) item->bytes = std::move(bytes);
  else c->items.push_back({tag, id, std::move(bytes)});
  return noErr;
}

OSErr GetCollectionItem(Collection c, CollectionTag tag, SInt32 id, SInt32* itemSize,
                        void* itemData) {
  if (!c) return paramErr;
  auto* item = c->Find(tag, id);
  if (!item) return collectionItemNotFoundErr;
  const SInt32 size = SInt32(item->bytes.size());
  if (itemData) {
    // The copy is the caller's capacity clamped to 0..size: a capacity of 10 for a 4-byte item
    // copies 4, and a negative capacity copies none.
    const SInt32 n = itemSize ? std::clamp(*itemSize, SInt32(0), size) : size;
    if (n > 0) std::memcpy(itemData, item->bytes.data(), size_t(n));
  }
  if (itemSize) *itemSize = size;
  return noErr;
}

OSErr RemoveCollectionItem(Collection c, CollectionTag tag, SInt32 id) {
  if (!c) return paramErr;
  auto it = std::find_if(c->items.begin(), c->items.end(),
                         [&](const auto& i) { return i.tag == tag && i.id == id; });
  if (it == c->items.end()) return collectionItemNotFoundErr;
  c->items.erase(it);
  return noErr;
}
