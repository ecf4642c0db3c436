// The application's menu bar: its menus (and the sub-menus their items open), installed in
// the Menu Manager, and the mapping between menu choices, command keys and commands.
#pragma once

#include <string>
#include <vector>

#include "framework/FrameworkTypes.h"
#include "framework/LMenu.h"

class LMenuBar {
 public:
  // Builds the menus the 'MBAR' resource lists, and the sub-menus their items name (from
  // 'MENU' resources, when there are any), and installs them. Throws err_NilPointer when the
  // 'MBAR' resource is missing. The newest menu bar is the current one.
  explicit LMenuBar(ResIDT mbarID);
  virtual ~LMenuBar();  // deletes its menus and empties the bar
  LMenuBar(const LMenuBar&) = delete;
  LMenuBar& operator=(const LMenuBar&) = delete;

  static LMenuBar* GetCurrentMenuBar() { return sMenuBar; }

  // Takes the menu (the bar owns it from now on) and installs it before the menu beforeID
  // (0: at the end; hierMenu: as a sub-menu or pop-up). A menu already there stays.
  virtual void InstallMenu(LMenu* menu, ResIDT beforeID);
  // Takes the menu out of the bar; the caller owns it again.
  virtual void RemoveMenu(LMenu* menu);
  LMenu* FetchMenu(ResIDT menuID) const;
  // Menus in the order they were installed: start with null; false after the last.
  Boolean FindNextMenu(LMenu*& ioMenu) const;

  // Follows the mouse from the press; the command of the chosen item (cmd_Nothing when
  // none) and the choice, (menu ID << 16) | item.
  virtual CommandT MenuCommandSelection(const EventRecord& mouseEvent,
                                        SInt32& outMenuChoice) const;
  // The command of the item whose command key this is with the modifiers (event modifier
  // bits), cmd_Nothing when none or when the item is disabled.
  virtual CommandT FindKeyCommand(char key, EventModifiers modifiers,
                                  SInt32& outMenuChoice) const;
  // Every item of every menu, for updating them: start with ioMenu null; gives the next item
  // with a command and its menu. False after the last.
  Boolean FindNextCommand(SInt16& ioIndex, MenuHandle& ioMenuHandle, LMenu*& ioMenu,
                          CommandT& outCommand) const;
  // The command of an item; the synthetic command for menus the bar does not know.
  CommandT FindCommand(ResIDT menuID, SInt16 item) const;
  // The command of the item the shown texts name (menu title, item, sub-menu items…);
  // cmd_Nothing with the reason in outError when there is none.
  CommandT FindCommandByTexts(const std::vector<std::string>& macRomanPath,
                              std::string* outError = nullptr) const;

 private:
  void AddSubMenus(LMenu* menu, int depth);

  std::vector<LMenu*> mMenus;
  LMenuBar* mSavedMenuBar;
  static LMenuBar* sMenuBar;
};
