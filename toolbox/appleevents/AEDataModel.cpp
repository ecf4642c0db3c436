/*
 * Implements Apple Event descriptors over heap DescStorage blocks. Each AEDesc owns its storage,
 * and list or record storage owns the storage of every item and attribute in it, so freeing and
 * cloning both walk the whole tree. Every copy goes through CloneStorage, so two descriptors never
 * share a block. Put calls duplicate what they are given, and the caller still disposes its own.
 * AECoerceDesc is the single conversion path for the get calls.
 */
#include "toolbox/appleevents/AEDataModel.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "toolbox/appleevents/AEStorage.h"

namespace toolbox::appleevents {

namespace {
// Storage blocks made by NewStorage and not yet freed; cloning a list with two text items adds
// three.
long gLive = 0;
}

long LiveDescriptorCount() { return gLive; }

DescStorage* NewStorage() {
  ++gLive;
  return new DescStorage;
}

// Recursive, because items and attributes own their storage. Null is accepted, which is how a
// typeNull descriptor is disposed.
void FreeStorage(DescStorage* s) {
  if (!s) return;
  for (Item& i : s->items) FreeStorage(i.desc.dataHandle);
  for (Item& i : s->attributes) FreeStorage(i.desc.dataHandle);
  delete s;
  --gLive;
}

// Deep copy of the bytes, the flags and every nested item and attribute. A null block stays null,
// so a typeNull descriptor duplicates to typeNull.
DescStorage* CloneStorage(const DescStorage* s) {
  if (!s) return nullptr;
  DescStorage* c = NewStorage();
  c->bytes = s->bytes;
  c->isList = s->isList;
  c->isRecord = s->isRecord;
  for (const Item& i : s->items) c->items.push_back({i.key, {i.desc.descriptorType, CloneStorage(i.desc.dataHandle)}});
  for (const Item& i : s->attributes)
    c->attributes.push_back({i.key, {i.desc.descriptorType, CloneStorage(i.desc.dataHandle)}});
  return c;
}

// Records count as lists here: their keyed items are kept in the same items vector. Apple events
// are records.
bool IsList(const AEDesc* d) { return d && d->dataHandle && (d->dataHandle->isList || d->dataHandle->isRecord); }

Item* FindKey(std::vector<Item>& items, AEKeyword key) {
  for (Item& i : items)
    if (i.key == key) return &i;
  return nullptr;
}

// The copy is made first, so a failure leaves items untouched. An existing key keeps its place,
// and its old storage is freed before it is overwritten.
OSErr PutKeyed(std::vector<Item>& items, AEKeyword key, const AEDesc* desc) {
  AEDesc copy;
  OSErr err = AEDuplicateDesc(desc, &copy);
  if (err) return err;
  if (Item* old = FindKey(items, key)) {
    FreeStorage(old->desc.dataHandle);
    old->desc = copy;
  } else {
    items.push_back({key, copy});
  }
  return noErr;
}

// actualSize gets the full coerced size even when the buffer is smaller. For example, 10 bytes of
// text with maximumSize 4 report 10 and copy 4. The coerced copy is disposed on every path past
// the coercion.
OSErr CopyOut(const AEDesc& source, DescType desiredType, DescType* typeCode, void* buffer,
              Size maximumSize, Size* actualSize) {
  AEDesc coerced;
  OSErr err = AECoerceDesc(&source, desiredType, &coerced);
  if (err) return err;
  Size size = AEGetDescDataSize(&coerced);
  if (typeCode) *typeCode = coerced.descriptorType;
  if (actualSize) *actualSize = size;
  if (buffer && maximumSize > 0 && coerced.dataHandle)
    std::memcpy(buffer, coerced.dataHandle->bytes.data(), size_t(std::min(size, maximumSize)));
  AEDisposeDesc(&coerced);
  return noErr;
}

}  // namespace toolbox::appleevents

using namespace toolbox::appleevents;

void AEInitializeDesc(AEDesc* desc) {
  if (!desc) return;
  desc->descriptorType = typeNull;
  desc->dataHandle = nullptr;
}

// result is reset before the type check, so the errAEWrongDataType case leaves it typeNull with no
// storage.
OSErr AECreateDesc(DescType type, const void* data, Size size, AEDesc* result) {
  if (!result || size < 0 || (size > 0 && !data)) return paramErr;
  AEInitializeDesc(result);
  if (type == typeAEList || type == typeAERecord || type == typeAppleEvent) {
    // Lists are made with AECreateList; raw bytes of these types have no meaning here.
    if (size) return errAEWrongDataType;
  }
  DescStorage* s = NewStorage();
  if (size) s->bytes.assign(static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + size);
  // From here on only these flags decide list and record behaviour; an Apple event is kept as a
  // record.
  s->isList = type == typeAEList;
  s->isRecord = type == typeAERecord || type == typeAppleEvent;
  result->descriptorType = type;
  result->dataHandle = s;
  return noErr;
}

// The descriptor ends as typeNull, so disposing it again frees nothing.
OSErr AEDisposeDesc(AEDesc* desc) {
  if (!desc) return paramErr;
  FreeStorage(desc->dataHandle);
  AEInitializeDesc(desc);
  return noErr;
}

// What result held before is overwritten, not freed. Pass an empty or disposed descriptor.
OSErr AEDuplicateDesc(const AEDesc* desc, AEDesc* result) {
  if (!desc || !result) return paramErr;
  AEDesc copy{desc->descriptorType, CloneStorage(desc->dataHandle)};
  *result = copy;
  return noErr;
}

Size AEGetDescDataSize(const AEDesc* desc) {
  return desc && desc->dataHandle ? Size(desc->dataHandle->bytes.size()) : 0;
}

// Copies at most maximumSize bytes and does not report the full size. Lists and records are
// refused because their content lives in items, not in bytes.
OSErr AEGetDescData(const AEDesc* desc, void* buffer, Size maximumSize) {
  if (!desc || (!buffer && maximumSize > 0)) return paramErr;
  if (IsList(desc)) return errAEWrongDataType;
  Size n = std::min(AEGetDescDataSize(desc), maximumSize);
  if (n > 0) std::memcpy(buffer, desc->dataHandle->bytes.data(), size_t(n));
  return noErr;
}

// The replacement is built before the old data is disposed, so on failure desc is unchanged.
OSErr AEReplaceDescData(DescType type, const void* data, Size size, AEDesc* desc) {
  if (!desc) return paramErr;
  AEDesc fresh;
  OSErr err = AECreateDesc(type, data, size, &fresh);
  if (err) return err;
  AEDisposeDesc(desc);
  *desc = fresh;
  return noErr;
}

namespace {

// Each type is accepted only at its exact byte size. typeTrue and typeFalse carry no bytes; their
// type is the value.
bool ReadInteger(const AEDesc* d, long long& v) {
  const auto& b = d->dataHandle ? d->dataHandle->bytes : std::vector<unsigned char>{};
  if (d->descriptorType == typeSInt16 && b.size() == 2) {
    SInt16 x;
    std::memcpy(&x, b.data(), 2);
    v = x;
  } else if (d->descriptorType == typeSInt32 && b.size() == 4) {
    SInt32 x;
    std::memcpy(&x, b.data(), 4);
    v = x;
  } else if (d->descriptorType == typeUInt32 && b.size() == 4) {
    UInt32 x;
    std::memcpy(&x, b.data(), 4);
    v = x;
  } else if (d->descriptorType == typeBoolean && b.size() == 1) {
    v = b[0];
  } else if (d->descriptorType == typeTrue || d->descriptorType == typeFalse) {
    v = d->descriptorType == typeTrue;
  } else {
    return false;
  }
  return true;
}

}  // namespace

// The cases are tried in a fixed order: identity or wildcard, record retyping, unwrapping a
// one-item list, wrapping into a new list, integers, then text.
OSErr AECoerceDesc(const AEDesc* desc, DescType toType, AEDesc* result) {
  if (!desc || !result) return paramErr;
  AEInitializeDesc(result);
  if (toType == typeWildCard || toType == desc->descriptorType) return AEDuplicateDesc(desc, result);
  // A record of its own type (a script error's range, say) is a plain record underneath.
  if (toType == typeAERecord && desc->dataHandle && desc->dataHandle->isRecord &&
      desc->descriptorType != typeAppleEvent) {
    OSErr err = AEDuplicateDesc(desc, result);
    if (!err) result->descriptorType = typeAERecord;
    return err;
  }
  if (desc->dataHandle && desc->dataHandle->isList) {
    // A list of exactly one item coerces as that item. For example, a list holding SInt16 5 asked
    // for as typeSInt32 gives a 4-byte 5; empty lists and longer lists fail.
    if (desc->dataHandle->items.size() == 1) return AECoerceDesc(&desc->dataHandle->items[0].desc, toType, result);
    return errAECoercionFail;
  }
  if (toType == typeAEList) {
    OSErr err = AECreateList(nullptr, 0, false, result);
    if (!err) err = AEPutDesc(result, 0, desc);
    return err;
  }
  // Records not handled above cannot become scalars.
  if (IsList(desc)) return errAECoercionFail;
  long long v;
  // Values are range-checked. SInt32 40000 to typeSInt16 fails; typeBoolean only takes 0 or 1;
  // typeTrue becomes 1.
  if (ReadInteger(desc, v)) {
    if (toType == typeSInt16 && v >= -32768 && v <= 32767) {
      SInt16 x = SInt16(v);
      return AECreateDesc(toType, &x, 2, result);
    }
    if (toType == typeSInt32 && v >= INT32_MIN && v <= INT32_MAX) {
      SInt32 x = SInt32(v);
      return AECreateDesc(toType, &x, 4, result);
    }
    if (toType == typeUInt32 && v >= 0 && v <= UINT32_MAX) {
      UInt32 x = UInt32(v);
      return AECreateDesc(toType, &x, 4, result);
    }
    if (toType == typeBoolean && (v == 0 || v == 1)) {
      Boolean x = Boolean(v);
      return AECreateDesc(toType, &x, 1, result);
    }
    return errAECoercionFail;
  }
  // The text bytes are copied unchanged between the two text types; no encoding conversion is
  // done.
  bool text = desc->descriptorType == typeChar || desc->descriptorType == typeUTF8Text;
  if (text && (toType == typeChar || toType == typeUTF8Text)) {
    const auto& b = desc->dataHandle->bytes;
    return AECreateDesc(toType, b.data(), Size(b.size()), result);
  }
  return errAECoercionFail;
}

// The temporary descriptor is disposed whether or not the coercion succeeds.
OSErr AECoercePtr(DescType type, const void* data, Size size, DescType toType, AEDesc* result) {
  AEDesc d;
  OSErr err = AECreateDesc(type, data, size, &d);
  if (err) return err;
  err = AECoerceDesc(&d, toType, result);
  AEDisposeDesc(&d);
  return err;
}

// The first two arguments are ignored; isRecord alone picks the type.
OSErr AECreateList(const void*, Size, Boolean isRecord, AEDescList* result) {
  return AECreateDesc(isRecord ? typeAERecord : typeAEList, nullptr, 0, result);
}

// count is zeroed first, so it reads 0 on error.
OSErr AECountItems(const AEDescList* list, long* count) {
  if (!count) return paramErr;
  *count = 0;
  if (!IsList(list)) return errAEWrongDataType;
  *count = long(list->dataHandle->items.size());
  return noErr;
}

// Index 0 or count+1 appends; 1 to count replaces in place and frees the old storage. With 3
// items, 4 appends and 5 fails. Appended items get key 0, also in a record.
OSErr AEPutDesc(AEDescList* list, long index, const AEDesc* desc) {
  if (!IsList(list) || !desc) return errAEWrongDataType;
  auto& items = list->dataHandle->items;
  long count = long(items.size());
  if (index < 0 || index > count + 1) return errAEIllegalIndex;
  AEDesc copy;
  OSErr err = AEDuplicateDesc(desc, &copy);
  if (err) return err;
  if (index == 0 || index == count + 1) {
    items.push_back({0, copy});
  } else {
    FreeStorage(items[size_t(index - 1)].desc.dataHandle);
    items[size_t(index - 1)].desc = copy;
  }
  return noErr;
}

OSErr AEPutPtr(AEDescList* list, long index, DescType type, const void* data, Size size) {
  AEDesc d;
  OSErr err = AECreateDesc(type, data, size, &d);
  if (err) return err;
  err = AEPutDesc(list, index, &d);
  AEDisposeDesc(&d);
  return err;
}

// Indexes are 1-based. keyword gets the item's key for records and typeWildCard for plain lists.
OSErr AEGetNthDesc(const AEDescList* list, long index, DescType desiredType, AEKeyword* keyword,
                   AEDesc* result) {
  if (!result) return paramErr;
  AEInitializeDesc(result);
  if (!IsList(list)) return errAEWrongDataType;
  auto& items = list->dataHandle->items;
  if (index < 1 || index > long(items.size())) return errAEIllegalIndex;
  const Item& item = items[size_t(index - 1)];
  if (keyword) *keyword = list->dataHandle->isRecord ? item.key : typeWildCard;
  return AECoerceDesc(&item.desc, desiredType, result);
}

// Unlike AEGetNthDesc, this returns raw bytes through CopyOut and leaves no descriptor to dispose.
OSErr AEGetNthPtr(const AEDescList* list, long index, DescType desiredType, AEKeyword* keyword,
                  DescType* typeCode, void* buffer, Size maximumSize, Size* actualSize) {
  if (!IsList(list)) return errAEWrongDataType;
  auto& items = list->dataHandle->items;
  if (index < 1 || index > long(items.size())) return errAEIllegalIndex;
  const Item& item = items[size_t(index - 1)];
  if (keyword) *keyword = list->dataHandle->isRecord ? item.key : typeWildCard;
  return CopyOut(item.desc, desiredType, typeCode, buffer, maximumSize, actualSize);
}

// Reports the stored type and size without coercion; a nested list reports 0 bytes.
OSErr AESizeOfNthItem(const AEDescList* list, long index, DescType* typeCode, Size* dataSize) {
  if (!IsList(list)) return errAEWrongDataType;
  auto& items = list->dataHandle->items;
  if (index < 1 || index > long(items.size())) return errAEIllegalIndex;
  if (typeCode) *typeCode = items[size_t(index - 1)].desc.descriptorType;
  if (dataSize) *dataSize = AEGetDescDataSize(&items[size_t(index - 1)].desc);
  return noErr;
}

// Later items shift down, so item n+1 becomes item n.
OSErr AEDeleteItem(AEDescList* list, long index) {
  if (!IsList(list)) return errAEWrongDataType;
  auto& items = list->dataHandle->items;
  if (index < 1 || index > long(items.size())) return errAEIllegalIndex;
  FreeStorage(items[size_t(index - 1)].desc.dataHandle);
  items.erase(items.begin() + (index - 1));
  return noErr;
}

// Records only; an existing key is replaced in place, keeping its position.
OSErr AEPutKeyDesc(AERecord* record, AEKeyword keyword, const AEDesc* desc) {
  if (!record || !record->dataHandle || !record->dataHandle->isRecord || !desc) return errAEWrongDataType;
  return PutKeyed(record->dataHandle->items, keyword, desc);
}

OSErr AEPutKeyPtr(AERecord* record, AEKeyword keyword, DescType type, const void* data, Size size) {
  AEDesc d;
  OSErr err = AECreateDesc(type, data, size, &d);
  if (err) return err;
  err = AEPutKeyDesc(record, keyword, &d);
  AEDisposeDesc(&d);
  return err;
}

// The result is a coerced copy that the caller disposes.
OSErr AEGetKeyDesc(const AERecord* record, AEKeyword keyword, DescType desiredType, AEDesc* result) {
  if (!result) return paramErr;
  AEInitializeDesc(result);
  if (!record || !record->dataHandle || !record->dataHandle->isRecord) return errAEWrongDataType;
  Item* item = FindKey(record->dataHandle->items, keyword);
  if (!item) return errAEDescNotFound;
  return AECoerceDesc(&item->desc, desiredType, result);
}

OSErr AEGetKeyPtr(const AERecord* record, AEKeyword keyword, DescType desiredType,
                  DescType* typeCode, void* buffer, Size maximumSize, Size* actualSize) {
  if (!record || !record->dataHandle || !record->dataHandle->isRecord) return errAEWrongDataType;
  Item* item = FindKey(record->dataHandle->items, keyword);
  if (!item) return errAEDescNotFound;
  return CopyOut(item->desc, desiredType, typeCode, buffer, maximumSize, actualSize);
}

// Keys are unique, so removing the first match removes the key.
OSErr AEDeleteKeyDesc(AERecord* record, AEKeyword keyword) {
  if (!record || !record->dataHandle || !record->dataHandle->isRecord) return errAEWrongDataType;
  auto& items = record->dataHandle->items;
  for (auto it = items.begin(); it != items.end(); ++it)
    if (it->key == keyword) {
      FreeStorage(it->desc.dataHandle);
      items.erase(it);
      return noErr;
    }
  return errAEDescNotFound;
}

// The keyed counterpart of AESizeOfNthItem; there is no coercion here either.
OSErr AESizeOfKeyDesc(const AERecord* record, AEKeyword keyword, DescType* typeCode, Size* dataSize) {
  if (!record || !record->dataHandle || !record->dataHandle->isRecord) return errAEWrongDataType;
  Item* item = FindKey(record->dataHandle->items, keyword);
  if (!item) return errAEDescNotFound;
  if (typeCode) *typeCode = item->desc.descriptorType;
  if (dataSize) *dataSize = AEGetDescDataSize(&item->desc);
  return noErr;
}
