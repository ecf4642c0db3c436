// One sub-menu of the Scripts menu: the toolbox menu that lists one folder, made with the
// folder's name as title and kept in the menu list as a hierarchical menu while it lives.
#pragma once

#include "toolbox/base/MacTypes.h"
#include "toolbox/menus/Menus.h"

class CSubDirectoryMenu {
 public:
  CSubDirectoryMenu(SInt16 menuID, ConstStr255Param title, SInt32 folderID);
  ~CSubDirectoryMenu();  // takes the menu out of the menu list and disposes of it
  CSubDirectoryMenu(const CSubDirectoryMenu&) = delete;
  CSubDirectoryMenu& operator=(const CSubDirectoryMenu&) = delete;

  SInt16 GetMenuID() const { return mMenuID; }
  MenuRef GetMenuHandle() const { return mMenuH; }
  SInt32 GetFolderID() const { return mFolderID; }

 private:
  SInt16 mMenuID;
  MenuRef mMenuH;
  SInt32 mFolderID;
};
