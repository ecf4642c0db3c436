// The Menu Manager's records: what a MenuRef points at, and the state of the menu bar.
#pragma once

#include <string>
#include <vector>

#include "toolbox/menus/Menus.h"

struct MenuItemRecord {
  std::string text;  // Mac Roman, at most 255 bytes
  bool enabled = true;
  CharParameter mark = noMark;
  CharParameter key = 0;  // the command key character, 0 for none
  UInt8 modifiers = kMenuNoModifiers;
  Style style = 0;
  MenuID hierID = 0;  // 0: no sub-menu
  MenuCommand command = 0;
  URefCon refCon = 0;
  UInt8 iconType = kMenuNoIcon;
  Handle icon = nullptr;  // not owned
  Handle ownedIcon = nullptr;  // an 'icns' resource detached for a 'MENU' item's icon ID
  bool separator = false;  // a line between groups; never enabled
  bool IsSeparator() const { return separator; }
};

struct OpaqueMenuRef {
  UInt32 magic = kMagic;
  MenuID id = 0;
  std::string title;       // Mac Roman
  Handle titleIcon = nullptr;  // an icon suite: the title shows it instead of the text
  bool enabled = true;
  std::vector<MenuItemRecord> items;
  static constexpr UInt32 kMagic = 0x4D656E75;  // "Menu"
};

namespace toolbox::menus {

// The menu is a live record (not null, not disposed).
bool IsLiveMenu(MenuRef menu);
// The item record, or null when the item number is out of range.
MenuItemRecord* ItemOf(MenuRef menu, int item);
// The menu's own state and the item's: both must be on for the item to be chosen.
bool ItemIsChoosable(MenuRef menu, int item);
// The sub-menu an item opens, or null.
MenuRef SubMenuOf(MenuRef menu, int item);

// Installs the painter of the menu bar on the screen (again after a reset of the Window
// Manager, which forgets it).
void InstallMenuBarPainter();
// Where the bar's titles are, left to right (global coordinates).
struct TitleSlot {
  MenuRef menu;
  Rect rect;
};
std::vector<TitleSlot> TitleLayout();
void SetHilitedMenu(MenuID menuID);

}  // namespace toolbox::menus
