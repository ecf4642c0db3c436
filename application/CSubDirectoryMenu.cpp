/*
 * Makes the toolbox menu, throws if it is null, inserts it as a hierarchical menu; the destructor
 * removes and disposes of it.
 */
#include "application/CSubDirectoryMenu.h"

#include "framework/UDebugging.h"

CSubDirectoryMenu::CSubDirectoryMenu(SInt16 menuID, ConstStr255Param title, SInt32 folderID)
    : mMenuID(menuID), mMenuH(NewMenu(menuID, title)), mFolderID(folderID) {
  ThrowIfNil_(mMenuH);
  InsertMenu(mMenuH, hierMenu);
}

CSubDirectoryMenu::~CSubDirectoryMenu() {
  DeleteMenu(mMenuID);
  DisposeMenu(mMenuH);
}
