/*
 * Holds owned sub-menu entries in a vector, numbered from 1 for callers; the destructor deletes
 * them all through DeleteAll.
 */
#include "application/CDirectoryList.h"

#include "application/CSubDirectoryMenu.h"

CDirectoryList::~CDirectoryList() { DeleteAll(); }

void CDirectoryList::AddItem(CSubDirectoryMenu* menu) {
  // Null is dropped, so the lookups below can dereference every entry.
  if (menu) mItems.push_back(menu);
}

CSubDirectoryMenu* CDirectoryList::GetItem(SInt32 index) const {
  // Index 1 is mItems[0]; 0, negatives or past the count give null.
  if (index < 1 || index > GetCount()) return nullptr;
  return mItems[static_cast<std::size_t>(index - 1)];
}

void CDirectoryList::DeleteAll() {
  // Swapping first leaves mItems empty before any entry is deleted.
  std::vector<CSubDirectoryMenu*> items;
  items.swap(mItems);
  for (CSubDirectoryMenu* item : items) delete item;
}

MenuRef CDirectoryList::FindByParID(SInt32 folderID) const {
  for (CSubDirectoryMenu* item : mItems)
    if (item->GetFolderID() == folderID) return item->GetMenuHandle();
  return nullptr;
}

CSubDirectoryMenu* CDirectoryList::FindByMenuID(SInt16 menuID) const {
  for (CSubDirectoryMenu* item : mItems)
    if (item->GetMenuID() == menuID) return item;
  return nullptr;
}
