/*
 * Builds the window's contextual menu on the base attachment's items: it renames Close, appends
 * Beep items and a hierarchical beep sub-menu that it owns, and defers a chosen Close to a
 * CCloseTask. The sub-menu is disposed of before each rebuild and in the destructor, so at most
 * one exists per attachment.
 */
#include "application/CCMWindowAttachment.h"

#include <cstring>

#include "application/CCloseTask.h"
#include "application/CZidarereriRizeApp.h"
#include "toolbox/textutils/TextUtils.h"

namespace {

const unsigned char kClose[] = "\x05" "Close";
const unsigned char kWindowSuffix[] = "\x07" " Window";
const unsigned char kBeep[] = "\x04" "Beep";
const unsigned char kBeepSubmenu[] = "\x0C" "Beep Submenu";
const unsigned char kBeepOnce[] = "\x09" "Beep Once";
const unsigned char kBeepTwice[] = "\x0A" "Beep Twice";
const unsigned char kEmpty[] = "";

// Appends an item, then sets the command of that new item, which CountMenuItems finds as the
// menu's last.
void AppendItem(MenuRef menu, ConstStr255Param text, CommandT command) {
  AppendMenuItemText(menu, text);
  SetMenuItemCommandID(menu, SInt16(CountMenuItems(menu)), MenuCommand(command));
}

}  // namespace

CCMWindowAttachment::CCMWindowAttachment(LStream* stream) : LCMAttachment(stream) {}

CCMWindowAttachment::CCMWindowAttachment(LCommander* target, PaneIDT targetPaneID)
    : LCMAttachment(target, targetPaneID) {}

CCMWindowAttachment::~CCMWindowAttachment() { DisposeSubMenu(); }

void CCMWindowAttachment::PopulateMenu(MenuRef menu) {
  LCMAttachment::PopulateMenu(menu);
  // "Close" becomes "Close Window"; the text is extended, so "close" reads "close Window".
  const UInt16 count = CountMenuItems(menu);
  for (UInt16 item = 1; item <= count; ++item) {
    Str255 text{};
    GetMenuItemText(menu, SInt16(item), text);
    if (!EqualString(text, kClose, false, false)) continue;
    // The room check keeps the length byte at 255 or less. For "Close" (5) there are 250 bytes
    // free, all 7 suffix bytes fit, and the length becomes 12.
    const size_t room = 255 - text[0];
    const size_t add = std::min<size_t>(room, kWindowSuffix[0]);
    std::memcpy(text + 1 + text[0], kWindowSuffix + 1, add);
    text[0] = UInt8(text[0] + add);
    SetMenuItemText(menu, SInt16(item), text);
  }
  AddCommand(menu, cmd_Nothing, kEmpty, kAtEnd, true);
  AddCommand(menu, cmd_Beep, kBeep, kAtEnd, true);

  // Any sub-menu left from an earlier PopulateMenu is removed first, so repeated popups do not
  // pile up inserted menus.
  DisposeSubMenu();
  mSubMenu = NewMenu(kBeepSubMenuID, kEmpty);
  // When no menu can be made, the popup ends at Beep with no sub-menu item.
  if (!mSubMenu) return;
  AppendItem(menu, kBeepSubmenu, cmd_Beep);
  AppendItem(mSubMenu, kBeepOnce, cmd_Beep);
  AppendItem(mSubMenu, kBeepTwice, cmd_BeepTwice);
  InsertMenu(mSubMenu, hierMenu);
  // The sub-menu item is still the menu's last, so CountMenuItems gives its index for attaching
  // the sub-menu by ID.
  SetMenuItemHierarchicalID(menu, SInt16(CountMenuItems(menu)), ::GetMenuID(mSubMenu));
}

void CCMWindowAttachment::DispatchCommand(UInt32 selectionType, CommandT command) {
  // Only a selected Close is deferred; every other command or selection type goes through the base
  // attachment.
  if (selectionType == kCMMenuItemSelected && command == cmd_Close) {
    // The task closes the window at the next pass of the event loop and deletes itself.
    if (LCommander* target = FindCommandTarget()) new CCloseTask(target);
    return;
  }
  LCMAttachment::DispatchCommand(selectionType, command);
}

void CCMWindowAttachment::DisposeSubMenu() {
  if (!mSubMenu) return;
  // Only this attachment's menu goes: another menu of the same ID stays in the list.
  if (GetMenuHandle(::GetMenuID(mSubMenu)) == mSubMenu) DeleteMenu(::GetMenuID(mSubMenu));
  DisposeMenu(mSubMenu);
  mSubMenu = nullptr;
}
