// Inside an AEDesc: the bytes of plain data, or the items of a list, record or Apple event
// (with an Apple event's attributes beside its parameters). Private to the manager.
#pragma once

#include <vector>

#include "toolbox/appleevents/AEDataModel.h"

namespace toolbox::appleevents {

struct Item {
  AEKeyword key;  // 0 in lists
  AEDesc desc;    // owned
};

struct DescStorage {
  std::vector<unsigned char> bytes;
  bool isList = false;
  bool isRecord = false;  // records and Apple events: keyed items
  std::vector<Item> items;
  std::vector<Item> attributes;  // Apple events only
};

DescStorage* NewStorage();
void FreeStorage(DescStorage* storage);
DescStorage* CloneStorage(const DescStorage* storage);
Item* FindKey(std::vector<Item>& items, AEKeyword key);
OSErr PutKeyed(std::vector<Item>& items, AEKeyword key, const AEDesc* desc);
OSErr CopyOut(const AEDesc& source, DescType desiredType, DescType* typeCode, void* buffer,
              Size maximumSize, Size* actualSize);

}  // namespace toolbox::appleevents
