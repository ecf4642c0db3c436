#include "framework/LCMAttachment.h"

#include <cstring>

#include "framework/LCommander.h"
#include "framework/LMenuBar.h"
#include "framework/LPane.h"
#include "framework/LStream.h"
#include "framework/LView.h"
#include "framework/UDebugging.h"

namespace {
const unsigned char kEmptyText[1] = {0};
const unsigned char kSeparatorText[2] = {1, '-'};

// The text of the first item of the menu bar that carries the command; empty when none does.
void MenuBarText(CommandT command, Str255 outText) {
  outText[0] = 0;
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  if (!bar) return;
  SInt16 index = 0;
  MenuHandle menuH = nullptr;
  LMenu* menu = nullptr;
  CommandT found = cmd_Nothing;
  while (bar->FindNextCommand(index, menuH, menu, found)) {
    if (found != command || !menuH) continue;
    GetMenuItemText(menuH, index, outText);
    return;
  }
}
}  // namespace

namespace framework {
namespace {
ContextualCursorSetter gCursorSetter = nullptr;
SInt16 gLastCursorID = 0;
}  // namespace

void SetContextualCursorSetter(ContextualCursorSetter setter) { gCursorSetter = setter; }
SInt16 LastContextualCursorID() { return gLastCursorID; }
void ResetContextualCursor() { gLastCursorID = 0; }
}  // namespace framework

LCMAttachment::LCMAttachment() : LAttachment(msg_AnyMessage, true) {}

LCMAttachment::LCMAttachment(LCommander* target, PaneIDT targetPaneID)
    : LAttachment(msg_AnyMessage, true), mTargetPaneID(targetPaneID), mTarget(target) {}

LCMAttachment::LCMAttachment(LStream* stream) : LAttachment(stream) {
  UInt8 hostOwns = 1;
  SInt16 menuID = 0, cursorID = kThemeCursorID, count = 0;
  UInt32 helpType = 0;
  *stream >> hostOwns >> menuID >> cursorID >> helpType >> mHelpItem >> count;
  mHostOwns = hostOwns != 0;
  mMenuID = menuID == 0 ? kDefaultMenuID : menuID;
  mCursorID = cursorID;
  mHelpType = helpType;
  for (SInt16 i = 0; i < count; ++i) {
    SInt32 command = 0;
    *stream >> command;
    mCommands.push_back(command);
  }
  SInt32 target = kTargetIsHost;
  *stream >> target;
  mTargetPaneID = target;
}

LCMAttachment::~LCMAttachment() = default;

Boolean LCMAttachment::Execute(MessageT message, void* param) {
  if (mMessage != msg_AnyMessage && mMessage != message) return true;
  const EventRecord* event = nullptr;
  if (message == msg_Event || message == msg_AdjustCursor) {
    event = static_cast<const EventRecord*>(param);
  } else if (message == msg_Click) {
    event = &static_cast<const SMouseDownEvent*>(param)->macEvent;
  }
  if (!event) return true;
  if (message == msg_AdjustCursor) {
    // The cursor tells that a click here would show a menu.
    if ((event->modifiers & controlKey) != 0) {
      framework::gLastCursorID = mCursorID;
      if (framework::gCursorSetter) framework::gCursorSetter(mCursorID);
      return mExecuteHost;
    }
    return true;
  }
  if (!IsShowContextualMenuClick(event)) return true;
  HandleContextualClick(event->where);
  return mExecuteHost;
}

void LCMAttachment::HandleContextualClick(Point globalWhere) {
  MenuRef menu = NewMenu(mMenuID, kEmptyText);
  if (!menu) return;
  PopulateMenu(menu);
  // A menu with nothing to choose is not shown: the click goes on to the panes below, whose
  // own contextual menus may offer something (the application's attachment has no commands
  // of its own).
  if (CountMenuItems(menu) == 0) {
    DisposeMenu(menu);
    return;
  }
  UInt32 selectionType = 0;
  MenuID chosenMenu = 0;
  MenuItemIndex chosenItem = 0;
  const OSStatus status =
      ContextualMenuSelect(menu, globalWhere, false, mHelpType, mHelpItem, nullptr,
                           &selectionType, &chosenMenu, &chosenItem);
  CommandT command = cmd_Nothing;
  if (status == noErr && selectionType == kCMMenuItemSelected && chosenItem > 0) {
    // An item of a sub-menu names the sub-menu's ID; the sub-menus are in the menu list.
    MenuRef from = chosenMenu == mMenuID ? menu : GetMenuHandle(chosenMenu);
    if (!from) from = menu;
    MenuCommand itemCommand = 0;
    GetMenuItemCommandID(from, SInt16(chosenItem), &itemCommand);
    command = CommandT(itemCommand);
  }
  DisposeMenu(menu);
  if (status == noErr) DispatchCommand(selectionType, command);
}

void LCMAttachment::PopulateMenu(MenuRef menu) {
  for (CommandT command : mCommands) AddCommand(menu, command, kEmptyText, kAtEnd, false);
}

SInt16 LCMAttachment::AddCommand(MenuRef menu, CommandT command, ConstStr255Param text,
                                 SInt16 afterItem, Boolean alwaysAdd) {
  if (!menu) return 0;
  const SInt16 count = SInt16(CountMenuItems(menu));
  const SInt16 after = afterItem < 0 || afterItem > count ? count : afterItem;
  if (command == cmd_Nothing) {
    InsertMenuItem(menu, kSeparatorText, after);
    return SInt16(after + 1);
  }
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  Str255 name{};
  if (LCommander* target = LCommander::GetTarget())
    target->ProcessCommandStatus(command, enabled, usesMark, mark, name);
  if (!enabled && !alwaysAdd) return 0;
  Str255 title{};
  if (text && text[0] > 0) std::memcpy(title, text, size_t(text[0]) + 1);
  else std::memcpy(title, name, size_t(name[0]) + 1);
  // A command whose status names no item (Close, Save…) reads as the menu bar shows it.
  if (title[0] == 0) MenuBarText(command, title);
  if (title[0] == 0) return 0;  // nothing to call the item
  InsertMenuItemText(menu, title, MenuItemIndex(after));
  const SInt16 item = SInt16(after + 1);
  SetMenuItemCommandID(menu, item, MenuCommand(command));
  if (!enabled) DisableMenuItem(menu, MenuItemIndex(item));
  return item;
}

LCommander* LCMAttachment::FindCommandTarget() {
  LCommander* found = nullptr;
  if (mTarget) {
    found = mTarget;
  } else if (mTargetPaneID == kTargetIsHost) {
    found = dynamic_cast<LCommander*>(mOwnerHost);
  } else if (auto* pane = dynamic_cast<LPane*>(mOwnerHost)) {
    // The target pane is looked up in the host's whole window.
    LPane* top = pane;
    while (top->GetSuperView()) top = top->GetSuperView();
    found = dynamic_cast<LCommander*>(top->FindPaneByID(mTargetPaneID));
  }
  if (!found) found = LCommander::GetTarget();
  if (!found) UDebugging::AlertSignalAt("!(theTarget != 0)", __func__, __FILE__, __LINE__);
  return found;
}

void LCMAttachment::DispatchCommand(UInt32 selectionType, CommandT command) {
  if (selectionType != kCMMenuItemSelected || command == cmd_Nothing) return;
  if (LCommander* target = FindCommandTarget()) target->ProcessCommand(command, nullptr);
}
