// A popup button's menu is a Menu Manager menu: by default the popup controls track, count
// and read their menus through it. Tests may install other hooks.
#include "toolbox/controls/ControlMenus.h"

#include "toolbox/menus/Menus.h"

namespace toolbox::controls::cm {

SInt16 MenuManagerPopUp(MenuRef menu, Point globalTopLeft, SInt16 currentItem) {
  const SInt32 choice = PopUpMenuSelect(menu, globalTopLeft.v, globalTopLeft.h, currentItem);
  return SInt16(choice & 0xFFFF);
}

SInt16 MenuManagerItemCount(MenuRef menu) { return SInt16(CountMenuItems(menu)); }

MenuRef MenuManagerFindMenu(SInt16 menuID) {
  if (MenuRef menu = GetMenuHandle(menuID)) return menu;
  MenuRef menu = GetMenu(menuID);
  if (menu) InsertMenu(menu, hierMenu);
  return menu;
}

void MenuManagerItemText(MenuRef menu, SInt16 item, Str255 outText) {
  GetMenuItemText(menu, item, outText);
}

}  // namespace toolbox::controls::cm
