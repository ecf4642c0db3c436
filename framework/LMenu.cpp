/*
 * Wraps a Menu Manager menu record and maps between item numbers and commands. An item's command
 * is its command ID when one is set, otherwise a synthetic command built from the menu ID and item
 * number. Lookups by command scan the items through CommandFromIndex, so synthetic commands
 * resolve just like set ones.
 */
#include "framework/LMenu.h"

#include <algorithm>

#include "framework/LCommander.h"
#include "framework/StreamError.h"
#include "framework/UDebugging.h"

LMenu::LMenu(ResIDT menuID) : mMenuID(menuID), mMacMenuH(GetMenu(menuID)) {
  if (!mMacMenuH)
    framework::ThrowResourceError(err_NilPointer, FourCC("MENU"), menuID, __func__, __FILE__,
                                  __LINE__);
  // The menu record's own ID is the one the Menu Manager answers with.
  mMenuID = ::GetMenuID(mMacMenuH);
}

LMenu::LMenu(ResIDT menuID, ConstStr255Param title)
    : mMenuID(menuID), mMacMenuH(NewMenu(menuID, title)) {}

LMenu::~LMenu() {
  // The menu leaves the bar only when the bar still holds this very record under the ID, so a
  // different menu sharing the ID is left alone.
  if (mIsInstalled && GetMenuHandle(mMenuID) == mMacMenuH) DeleteMenu(mMenuID);
  DisposeMenu(mMacMenuH);
}

CommandT LMenu::SyntheticCommandForItem(SInt16 index) const {
  return LCommander::SyntheticCommandFor(mMenuID, index);
}

CommandT LMenu::CommandFromIndex(SInt16 index) const {
  if (index < 1 || index > CountMenuItems(mMacMenuH)) return cmd_Nothing;
  Str255 text;
  GetMenuItemText(mMacMenuH, index, text);
  MenuCommand command = 0;
  GetMenuItemCommandID(mMacMenuH, index, &command);
  // A separator is an item with no command ID whose text is exactly "-" (length byte 1).
  if (command == 0 && text[0] == 1 && text[1] == '-') return cmd_Nothing;  // a separator
  return command != 0 ? CommandT(command) : SyntheticCommandForItem(index);
}

SInt16 LMenu::IndexFromCommand(CommandT command) const {
  if (command == cmd_Nothing) return 0;
  const SInt16 count = SInt16(CountMenuItems(mMacMenuH));
  for (SInt16 i = 1; i <= count; ++i)
    if (CommandFromIndex(i) == command) return i;
  return 0;
}

Boolean LMenu::ItemIsEnabled(SInt16 index) const {
  return IsMenuItemEnabled(mMacMenuH, 0) && IsMenuItemEnabled(mMacMenuH, MenuItemIndex(index));
}

Boolean LMenu::FindNextCommand(SInt16& ioIndex, CommandT& outCommand) const {
  const SInt16 count = SInt16(CountMenuItems(mMacMenuH));
  // The scan starts after ioIndex, with a negative ioIndex treated as 0; when nothing is found,
  // ioIndex is left at the item count.
  for (SInt16 i = SInt16(std::max<SInt16>(ioIndex, 0) + 1); i <= count; ++i) {
    const CommandT command = CommandFromIndex(i);
    if (command == cmd_Nothing) continue;
    ioIndex = i;
    outCommand = command;
    return true;
  }
  ioIndex = count;
  return false;
}

void LMenu::SetCommand(SInt16 index, CommandT command) {
  SetMenuItemCommandID(mMacMenuH, index, MenuCommand(command));
}

void LMenu::InsertCommand(ConstStr255Param text, CommandT command, SInt16 afterItem) {
  const SInt16 count = SInt16(CountMenuItems(mMacMenuH));
  // Clamping keeps the insert in range, and the new item lands at after + 1, where its command is
  // set. For example, afterItem 99 in a 3-item menu gives item 4.
  const SInt16 after = std::clamp<SInt16>(afterItem, 0, count);
  InsertMenuItemText(mMacMenuH, text, MenuItemIndex(after));
  SetMenuItemCommandID(mMacMenuH, SInt16(after + 1), MenuCommand(command));
}

void LMenu::RemoveCommand(CommandT command) {
  if (const SInt16 index = IndexFromCommand(command)) RemoveItem(index);
}

void LMenu::RemoveItem(SInt16 index) { DeleteMenuItem(mMacMenuH, index); }
