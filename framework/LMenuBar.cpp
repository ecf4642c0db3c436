/*
 * Builds and owns the bar's LMenu objects and keeps one current bar in sMenuBar, saving the
 * previous bar to restore later. It turns Menu Manager choices from the mouse, a key or item texts
 * into commands. Every lookup ends in FindCommand, which asks the owning LMenu or falls back to
 * the synthetic command. Menus are kept in installation order, and FindNextMenu and
 * FindNextCommand walk them in that order.
 */
#include "framework/LMenuBar.h"

#include <algorithm>

#include "framework/LCommander.h"
#include "framework/StreamError.h"
#include "framework/UDebugging.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"

LMenuBar* LMenuBar::sMenuBar = nullptr;

LMenuBar::LMenuBar(ResIDT mbarID) : mSavedMenuBar(sMenuBar) {
  Handle res = GetResource(FourCC("MBAR"), mbarID);
  if (!res)
    framework::ThrowResourceError(err_NilPointer, FourCC("MBAR"), mbarID, __func__, __FILE__,
                                  __LINE__);
  // count, then the menu IDs (big-endian)
  const auto* p = reinterpret_cast<const unsigned char*>(*res);
  const Size size = GetHandleSize(res);
  // The resource is a big-endian count followed by the IDs. A handle under 2 bytes gives count 0,
  // and the loop stops at the handle's end: size 6 with count 5 reads only two IDs.
  const int count = size >= 2 ? SInt16((p[0] << 8) | p[1]) : 0;
  std::vector<ResIDT> ids;
  for (int i = 0; i < count && 2 + 2 * i + 1 < size; ++i)
    ids.push_back(ResIDT((p[2 + 2 * i] << 8) | p[3 + 2 * i]));
  ClearMenuBar();
  sMenuBar = this;
  try {
    for (ResIDT id : ids) InstallMenu(new LMenu(id), 0);
    // AddSubMenus appends to mMenus while the walk runs, so the walk goes over a copy of the
    // top-level list.
    const std::vector<LMenu*> barMenus = mMenus;
    for (LMenu* m : barMenus) AddSubMenus(m, 0);
  } catch (...) {
    // On any failure, every menu built so far is deleted, the Menu Manager bar is emptied and the
    // previous bar is made current again before the rethrow.
    for (LMenu* m : mMenus) delete m;
    mMenus.clear();
    ClearMenuBar();
    sMenuBar = mSavedMenuBar;
    throw;
  }
  InvalMenuBar();
}

LMenuBar::~LMenuBar() {
  for (LMenu* m : mMenus) delete m;
  mMenus.clear();
  // Only the current bar empties the Menu Manager bar and restores its predecessor; the menus are
  // deleted in either case.
  if (sMenuBar == this) {
    ClearMenuBar();
    sMenuBar = mSavedMenuBar;
  }
}

void LMenuBar::AddSubMenus(LMenu* menu, int depth) {
  // Recursion stops past depth 8, which bounds how deep sub-menu chains can go.
  if (depth > 8) return;
  const SInt16 count = SInt16(CountMenuItems(menu->GetMacMenuH()));
  for (SInt16 i = 1; i <= count; ++i) {
    MenuID hier = 0;
    GetMenuItemHierarchicalID(menu->GetMacMenuH(), i, &hier);
    // Skips items without a sub-menu, and IDs this bar already owns or the Menu Manager already
    // holds.
    if (hier == 0 || FetchMenu(hier) || GetMenuHandle(hier)) continue;
    if (!GetResource(FourCC("MENU"), hier)) continue;  // made in code later, if at all
    LMenu* sub = new LMenu(hier);
    InstallMenu(sub, hierMenu);
    AddSubMenus(sub, depth + 1);
  }
}

void LMenuBar::InstallMenu(LMenu* menu, ResIDT beforeID) {
  if (!menu) return;
  // Installing a menu twice keeps one entry, and the Menu Manager insert happens only for a menu
  // not yet installed.
  if (std::find(mMenus.begin(), mMenus.end(), menu) == mMenus.end()) mMenus.push_back(menu);
  if (!menu->IsInstalled()) {
    InsertMenu(menu->GetMacMenuH(), beforeID);
    menu->SetInstalled(true);
  }
  InvalMenuBar();
}

void LMenuBar::RemoveMenu(LMenu* menu) {
  auto it = std::find(mMenus.begin(), mMenus.end(), menu);
  if (it == mMenus.end()) return;
  mMenus.erase(it);
  if (menu->IsInstalled()) {
    DeleteMenu(menu->GetMenuID());
    menu->SetInstalled(false);
  }
  InvalMenuBar();
}

LMenu* LMenuBar::FetchMenu(ResIDT menuID) const {
  for (LMenu* m : mMenus)
    if (m->GetMenuID() == menuID) return m;
  return nullptr;
}

Boolean LMenuBar::FindNextMenu(LMenu*& ioMenu) const {
  if (mMenus.empty()) return false;
  if (!ioMenu) {
    ioMenu = mMenus.front();
    return true;
  }
  auto it = std::find(mMenus.begin(), mMenus.end(), ioMenu);
  // A menu the bar does not hold, or the last menu, ends the walk with ioMenu null.
  if (it == mMenus.end() || ++it == mMenus.end()) {
    ioMenu = nullptr;
    return false;
  }
  ioMenu = *it;
  return true;
}

CommandT LMenuBar::FindCommand(ResIDT menuID, SInt16 item) const {
  if (LMenu* m = FetchMenu(menuID)) return m->CommandFromIndex(item);
  return LCommander::SyntheticCommandFor(menuID, item);
}

CommandT LMenuBar::MenuCommandSelection(const EventRecord& mouseEvent,
                                        SInt32& outMenuChoice) const {
  outMenuChoice = MenuSelect(mouseEvent.where);
  if (outMenuChoice == 0) return cmd_Nothing;
  // The choice holds the menu ID in the high 16 bits and the item in the low 16. For example,
  // 0x00800003 is item 3 of menu 128.
  return FindCommand(ResIDT(UInt32(outMenuChoice) >> 16), SInt16(outMenuChoice & 0xFFFF));
}

CommandT LMenuBar::FindKeyCommand(char key, EventModifiers modifiers,
                                  SInt32& outMenuChoice) const {
  EventRecord ev;
  ev.what = keyDown;
  ev.message = static_cast<unsigned char>(key);
  ev.modifiers = modifiers;
  outMenuChoice = SInt32(MenuEvent(&ev));
  HiliteMenu(0);  // the command runs at once; no title stays lit
  if (outMenuChoice == 0) return cmd_Nothing;
  return FindCommand(ResIDT(UInt32(outMenuChoice) >> 16), SInt16(outMenuChoice & 0xFFFF));
}

Boolean LMenuBar::FindNextCommand(SInt16& ioIndex, MenuHandle& ioMenuHandle, LMenu*& ioMenu,
                                  CommandT& outCommand) const {
  // A null ioMenu starts at the first menu at item 0. When a menu has no more commands, the walk
  // moves on to the next menu at item 0, until no menu is left.
  if (!ioMenu) {
    if (!FindNextMenu(ioMenu)) return false;
    ioIndex = 0;
  }
  for (;;) {
    if (ioMenu->FindNextCommand(ioIndex, outCommand)) {
      ioMenuHandle = ioMenu->GetMacMenuH();
      return true;
    }
    if (!FindNextMenu(ioMenu)) {
      ioMenuHandle = nullptr;
      return false;
    }
    ioIndex = 0;
  }
}

CommandT LMenuBar::FindCommandByTexts(const std::vector<std::string>& macRomanPath,
                                      std::string* outError) const {
  const toolbox::menus::MenuPathMatch match = toolbox::menus::FindMenuItemByTexts(macRomanPath);
  if (!match.found) {
    if (outError) *outError = match.error;
    return cmd_Nothing;
  }
  if (outError) outError->clear();
  return FindCommand(match.menuID, SInt16(match.item));
}
