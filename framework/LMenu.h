// A menu of the framework: owns its Menu Manager record and knows the command of each item
// (the item's command number, or the synthetic command of its menu and item numbers).
#pragma once

#include "framework/FrameworkTypes.h"
#include "toolbox/menus/Menus.h"

class LMenu {
 public:
  // From the 'MENU' resource of that ID; throws err_NilPointer when there is none.
  explicit LMenu(ResIDT menuID);
  // A new empty menu.
  LMenu(ResIDT menuID, ConstStr255Param title);
  virtual ~LMenu();  // leaves the menu bar first when installed
  LMenu(const LMenu&) = delete;
  LMenu& operator=(const LMenu&) = delete;

  ResIDT GetMenuID() const { return mMenuID; }
  MenuHandle GetMacMenuH() const { return mMacMenuH; }
  Boolean IsInstalled() const { return mIsInstalled; }
  void SetInstalled(Boolean installed) { mIsInstalled = installed; }

  // The command of an item: its command number, else its synthetic command; cmd_Nothing
  // for separators and items that do not exist.
  CommandT CommandFromIndex(SInt16 index) const;
  // The item whose command it is (synthetic commands of this menu included); 0 when none.
  SInt16 IndexFromCommand(CommandT command) const;
  CommandT SyntheticCommandForItem(SInt16 index) const;
  Boolean ItemIsEnabled(SInt16 index) const;
  // The next item after ioIndex that has a command: true with ioIndex and its command, false
  // after the last item.
  Boolean FindNextCommand(SInt16& ioIndex, CommandT& outCommand) const;

  void SetCommand(SInt16 index, CommandT command);
  // A new item with the text as it stands (no metacharacters: a name with ';' or '/' stays one
  // item; "-" is a separator) after `afterItem` (0: at the top; past the end: at the end).
  void InsertCommand(ConstStr255Param text, CommandT command, SInt16 afterItem);
  void RemoveCommand(CommandT command);  // the first item with that command
  void RemoveItem(SInt16 index);

 private:
  ResIDT mMenuID;
  MenuHandle mMacMenuH;
  Boolean mIsInstalled = false;
};
