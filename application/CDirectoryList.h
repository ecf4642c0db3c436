// The sub-menus the Scripts menu made for folders, in the order they were made; owned.
#pragma once

#include <vector>

#include "toolbox/base/MacTypes.h"
#include "toolbox/menus/Menus.h"

class CSubDirectoryMenu;

class CDirectoryList {
 public:
  CDirectoryList() = default;
  ~CDirectoryList();
  CDirectoryList(const CDirectoryList&) = delete;
  CDirectoryList& operator=(const CDirectoryList&) = delete;

  void AddItem(CSubDirectoryMenu* menu);  // the list owns it from now on
  SInt32 GetCount() const { return static_cast<SInt32>(mItems.size()); }
  CSubDirectoryMenu* GetItem(SInt32 index) const;  // from 1; null outside

  void DeleteAll();
  // The menu of the first entry listing that folder, or null.
  MenuRef FindByParID(SInt32 folderID) const;
  // The first entry with that menu ID, or null.
  CSubDirectoryMenu* FindByMenuID(SInt16 menuID) const;

 private:
  std::vector<CSubDirectoryMenu*> mItems;
};
