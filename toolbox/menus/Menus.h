// The Menu Manager: menu records and their items, the menu bar at the top of the one virtual
// screen, command-key lookup, and the tracking of pulled-down, pop-up and contextual menus.
// Texts are Mac Roman, length-prefixed. Items are numbered from 1; item 0 stands for the
// whole menu where a call says so.
#pragma once

#include <string>
#include <vector>

#include "toolbox/base/MacErrors.h"
#include "toolbox/base/MacTypes.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QDTypes.h"

struct AEDesc;

struct OpaqueMenuRef;
using MenuRef = OpaqueMenuRef*;
using MenuHandle = MenuRef;
using MenuID = SInt16;
using MenuItemIndex = UInt16;
using MenuCommand = UInt32;
using CharParameter = SInt16;
using URefCon = RefCon;
using MenuBarHandle = Handle;

// Marks.
inline constexpr CharParameter noMark = 0;
inline constexpr CharParameter commandMark = 0x11;
inline constexpr CharParameter checkMark = 0x12;
inline constexpr CharParameter diamondMark = 0x13;
inline constexpr CharParameter appleMark = 0x14;

// The key character of an item that opens a sub-menu in a 'MENU' resource: its mark
// character is then the sub-menu's ID.
inline constexpr CharParameter hMenuCmd = 0x1B;

// Modifiers of an item's command key. Command is needed unless kMenuNoCommandModifier.
inline constexpr UInt8 kMenuNoModifiers = 0;
inline constexpr UInt8 kMenuShiftModifier = 1;
inline constexpr UInt8 kMenuOptionModifier = 2;
inline constexpr UInt8 kMenuControlModifier = 4;
inline constexpr UInt8 kMenuNoCommandModifier = 8;

// Icon kinds of SetMenuItemIconHandle and SetMenuTitleIcon. An icon suite here is an 'icns'
// icon family handle (count, then per image width, height, length and PNG bytes).
inline constexpr UInt8 kMenuNoIcon = 0;
inline constexpr UInt8 kMenuIconSuiteType = 5;

// InsertMenu's beforeID for the list of hierarchical (sub- and pop-up) menus.
inline constexpr MenuID hierMenu = -1;

inline constexpr OSStatus menuNotFoundErr = -5620;
inline constexpr OSStatus menuItemNotFoundErr = -5621;

// Contextual menus.
inline constexpr UInt32 kCMHelpItemNoHelp = 0;
inline constexpr UInt32 kCMHelpItemAppleGuide = 1;
inline constexpr UInt32 kCMHelpItemOtherHelp = 2;
inline constexpr UInt32 kCMHelpItemRemoveHelp = 3;
inline constexpr UInt32 kCMNothingSelected = 0;
inline constexpr UInt32 kCMMenuItemSelected = 1;
inline constexpr UInt32 kCMShowHelpSelected = 3;

// ---- Menus ---------------------------------------------------------------------------------
MenuRef NewMenu(MenuID menuID, ConstStr255Param menuTitle);
// Removes the menu from the menu bar or the hierarchical list first.
void DisposeMenu(MenuRef menu);
// A new menu from the 'MENU' resource: title, items with their key, mark, style, icon
// ('icns' resource of the item's icon ID), command ID, and the enable flags (bit 0 the
// menu, bit n item n; items past 31 are enabled). Null when there is no such resource or
// it is malformed.
MenuRef GetMenu(SInt16 resourceID);
MenuID GetMenuID(MenuRef menu);
void SetMenuID(MenuRef menu, MenuID menuID);
// A menu of the menu bar or of the hierarchical list; null when none has the ID.
MenuRef GetMenuHandle(MenuID menuID);
MenuRef GetMenuRef(MenuID menuID);

// A title of a menu bar menu is text, or an icon. The classic icon title is a title whose
// length byte is 1 + sizeof(Handle) (9 in our 64-bit build) and whose first character is
// 0x01, followed by the bytes of an icon suite handle in machine order; SetMenuTitle
// recognises it and shows the icon. SetMenuTitleIcon sets an icon title directly
// (kMenuIconSuiteType), or kMenuNoIcon to go back to the text.
void SetMenuTitle(MenuRef menu, ConstStr255Param title);
StringPtr GetMenuTitle(MenuRef menu, Str255 title);
OSStatus SetMenuTitleIcon(MenuRef menu, UInt32 iconType, void* icon);
OSStatus GetMenuTitleIcon(MenuRef menu, UInt32* outType, void** outIcon);

// ---- The menu bar --------------------------------------------------------------------------
// At the end of the bar with beforeID 0 (or an ID not in the bar), into the hierarchical
// list with hierMenu. A menu already installed stays where it is.
void InsertMenu(MenuRef menu, MenuID beforeID);
void DeleteMenu(MenuID menuID);
void ClearMenuBar();
// A menu list read from the 'MBAR' resource: its menus are read with GetMenu (the bar is not
// changed). Null when the resource or one of its menus is missing.
MenuBarHandle GetNewMBar(SInt16 menuBarID);
// Makes the list the current menu bar (its hierarchical menus too); the handle stays the
// caller's. GetMenuBar answers a new handle holding the current list.
void SetMenuBar(MenuBarHandle menuList);
MenuBarHandle GetMenuBar();
void DisposeMenuBar(MenuBarHandle menuList);
void DrawMenuBar();   // paints the bar now (and shows it through the host)
void InvalMenuBar();  // the bar is painted on the next composite of the screen
// Highlights the title of the menu (0: none).
void HiliteMenu(MenuID menuID);

// ---- Items ---------------------------------------------------------------------------------
// AppendMenu and InsertMenuItem read the classic metacharacters: ';' or a return separates
// items, '^' an icon number, '!' a mark, '<' a style (B I U O S), '/' a command key
// (a "/\x1B" opens a sub-menu), '(' disables the item; an item "-" is a separator.
void AppendMenu(MenuRef menu, ConstStr255Param data);
void InsertMenuItem(MenuRef menu, ConstStr255Param itemString, short afterItem);
// One item, its text as it stands.
OSStatus AppendMenuItemText(MenuRef menu, ConstStr255Param text);
OSStatus InsertMenuItemText(MenuRef menu, ConstStr255Param text, MenuItemIndex afterItem);
void DeleteMenuItem(MenuRef menu, short item);
OSStatus DeleteMenuItems(MenuRef menu, MenuItemIndex firstItem, ItemCount numItems);
UInt16 CountMenuItems(MenuRef menu);
short CountMItems(MenuRef menu);

void GetMenuItemText(MenuRef menu, short item, Str255 itemString);
void SetMenuItemText(MenuRef menu, short item, ConstStr255Param itemString);
// Item 0 is the whole menu: its items look and act disabled while it is.
void EnableMenuItem(MenuRef menu, MenuItemIndex item);
void DisableMenuItem(MenuRef menu, MenuItemIndex item);
Boolean IsMenuItemEnabled(MenuRef menu, MenuItemIndex item);
void SetItemMark(MenuRef menu, short item, CharParameter markChar);
void GetItemMark(MenuRef menu, short item, CharParameter* markChar);
void CheckMenuItem(MenuRef menu, short item, Boolean checked);
void SetItemCmd(MenuRef menu, short item, CharParameter cmdChar);
void GetItemCmd(MenuRef menu, short item, CharParameter* cmdChar);
void SetItemStyle(MenuRef menu, short item, StyleParameter chStyle);
void GetItemStyle(MenuRef menu, short item, Style* chStyle);
OSErr SetMenuItemModifiers(MenuRef menu, SInt16 item, UInt8 modifiers);
OSErr GetMenuItemModifiers(MenuRef menu, SInt16 item, UInt8* outModifiers);
OSErr SetMenuItemHierarchicalID(MenuRef menu, SInt16 item, MenuID hierID);
OSErr GetMenuItemHierarchicalID(MenuRef menu, SInt16 item, MenuID* outHierID);
OSErr SetMenuItemCommandID(MenuRef menu, SInt16 item, MenuCommand commandID);
OSErr GetMenuItemCommandID(MenuRef menu, SInt16 item, MenuCommand* outCommandID);
OSErr SetMenuItemRefCon(MenuRef menu, SInt16 item, URefCon refCon);
OSErr GetMenuItemRefCon(MenuRef menu, SInt16 item, URefCon* outRefCon);
// The handle stays the caller's.
OSErr SetMenuItemIconHandle(MenuRef menu, SInt16 item, UInt8 iconType, Handle iconHandle);
OSErr GetMenuItemIconHandle(MenuRef menu, SInt16 item, UInt8* outIconType,
                            Handle* outIconHandle);

// ---- Choosing ------------------------------------------------------------------------------
// The item of the menu bar (and of the sub-menus reached from it) whose command key is `ch`
// with Command and no other modifier: (menu ID << 16) | item, 0 when none (or the item or a
// menu on the way is disabled). Letters match either case. Highlights the menu's title.
SInt32 MenuKey(CharParameter ch);
// As MenuKey, with the event's modifiers: Shift, Option and Control must be those the item
// asks for, Command must be down unless the item says kMenuNoCommandModifier.
UInt32 MenuEvent(const EventRecord* event);
// Follows the mouse from a press at `startPt` in the menu bar. Answers (menu ID << 16) |
// item for an enabled item chosen, 0 otherwise. The chosen menu's title stays highlighted.
SInt32 MenuSelect(Point startPt);
// Shows the menu with item popUpItem at (left, top), global, and follows the mouse.
SInt32 PopUpMenuSelect(MenuRef menu, short top, short left, short popUpItem);

OSStatus InitContextualMenus();
Boolean IsShowContextualMenuClick(const EventRecord* event);
// Shows the menu at the point. With kCMHelpItemOtherHelp an item of the help text comes
// first. Answers noErr with the selection, or userCanceledErr when nothing was chosen.
OSStatus ContextualMenuSelect(MenuRef menu, Point globalLocation, Boolean reserved,
                              UInt32 helpType, ConstStr255Param helpItemString,
                              const AEDesc* selection, UInt32* outUserSelectionType,
                              MenuID* outMenuID, MenuItemIndex* outMenuItem);

namespace toolbox::menus {

// The item a path of shown texts names: a menu title of the bar, then an item, then items of
// the sub-menus on the way. A trailing "…" (0xC9) or "..." on either side is ignored; so are
// ASCII case differences. `error` says what was not found.
struct MenuPathMatch {
  bool found = false;
  MenuID menuID = 0;
  MenuItemIndex item = 0;
  std::string error;
};
MenuPathMatch FindMenuItemByTexts(const std::vector<std::string>& macRomanPath);

// Disposes of every menu and empties the bar (tests start from here).
void ResetMenuManager();
// The current bar's menus, left to right, and the hierarchical list.
std::vector<MenuRef> MenuBarMenus();
std::vector<MenuRef> HierarchicalMenus();
MenuID HilitedMenu();
// The title of a bar menu on the screen (global); an empty rectangle when not in the bar.
Rect MenuTitleRect(MenuID menuID);
// How long (ticks) the mouse rests on an item before its sub-menu opens or a sub-menu of
// another item closes.
inline constexpr UInt32 kSubmenuDelayTicks = 4;
// A press and release this quick (ticks) without moving leaves a pop-up or contextual
// menu open until the next click.
inline constexpr UInt32 kStickyClickTicks = 15;

}  // namespace toolbox::menus
