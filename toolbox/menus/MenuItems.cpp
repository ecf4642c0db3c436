// Menu records and their items: creation from code and from 'MENU' resources, the classic
// metacharacters of AppendMenu, and the item accessors.
#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "toolbox/memory/MacMemory.h"
#include "toolbox/menus/MenuRecord.h"
#include "toolbox/resources/Resources.h"

namespace toolbox::menus {
namespace {

// Every menu made by NewMenu and not yet disposed. IsLiveMenu checks membership here as well as
// the magic value, so a disposed or unrelated pointer is refused by every accessor.
std::unordered_set<MenuRef>& LiveMenus() {
  static std::unordered_set<MenuRef> menus;
  return menus;
}

// A Pascal string is a length byte followed by that many bytes. A null pointer gives an empty
// string.
std::string FromPascal(ConstStr255Param s) {
  if (!s) return {};
  return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

// Longer text is cut to 255 bytes, the most one length byte can count.
void ToPascal(const std::string& s, Str255 out) {
  const std::size_t n = std::min<std::size_t>(s.size(), 255);
  out[0] = static_cast<unsigned char>(n);
  std::memcpy(out + 1, s.data(), n);
}

// Only the detached resource copy is disposed. Nulling the field makes a second call do nothing.
void ReleaseOwnedIcon(MenuItemRecord& item) {
  if (item.ownedIcon) DisposeHandle(item.ownedIcon);
  item.ownedIcon = nullptr;
}

// An 'icns' resource as a handle the item owns (it outlives the resource file's copy).
void LoadItemIcon(MenuItemRecord& item, SInt16 resourceID) {
  // HandToHand replaces `copy` with a fresh duplicate of the resource. If that fails, the item
  // keeps whatever icon it had.
  Handle res = GetResource(FourCC("icns"), resourceID);
  if (!res) return;
  Handle copy = res;
  if (HandToHand(&copy) != noErr) return;
  ReleaseOwnedIcon(item);
  item.ownedIcon = copy;
  item.icon = copy;
  item.iconType = kMenuIconSuiteType;
}

// One item of AppendMenu's data, metacharacters read.
MenuItemRecord ParseItem(const std::string& segment) {
  // Each metacharacter consumes the character after it. One that ends the segment is dropped along
  // with its missing argument. For example, "(Open/O" gives the text "Open", command key 'O', and
  // a disabled item.
  MenuItemRecord item;
  std::string text;
  bool disabled = false;
  for (std::size_t i = 0; i < segment.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(segment[i]);
    const bool hasNext = i + 1 < segment.size();
    const unsigned char next = hasNext ? static_cast<unsigned char>(segment[i + 1]) : 0;
    switch (c) {
      case '^':
        if (hasNext) {
          // The icon's resource ID is 256 plus the following character's offset from '0'.
          LoadItemIcon(item, SInt16(256 + (next - '0')));
          ++i;
        }
        break;
      case '!':
        if (hasNext) {
          item.mark = next;
          ++i;
        }
        break;
      case '<':
        if (hasNext) {
          switch (next) {
            case 'B': item.style |= bold; break;
            case 'I': item.style |= italic; break;
            case 'U': item.style |= underline; break;
            case 'O': item.style |= outline; break;
            case 'S': item.style |= shadow; break;
            default: break;
          }
          ++i;
        }
        break;
      case '/':
        if (hasNext) {
          item.key = next;
          ++i;
        }
        break;
      case '(':
        disabled = true;
        break;
      default:
        text += char(c);
        break;
    }
  }
  // Only `key` is compared, so the hMenuCmd character must reach `key` through "/". The "!" mark
  // may come before or after it in the segment.
  if (item.key == hMenuCmd) {  // "/\x1B" with "!" giving the sub-menu's ID
    item.hierID = MenuID(item.mark);
    item.key = 0;
    item.mark = noMark;
  }
  // Any text starting with '-' is a separator, such as "-" or "---", and a separator is never
  // enabled.
  item.separator = !text.empty() && text[0] == '-';
  item.text = text.substr(0, 255);
  item.enabled = !disabled && !item.separator;
  return item;
}

// Items are separated by ';' or a carriage return, so "Cut/X;Copy/C" yields two items. Empty data
// yields none.
std::vector<MenuItemRecord> ParseItems(ConstStr255Param data) {
  std::vector<MenuItemRecord> items;
  const std::string all = FromPascal(data);
  if (all.empty()) return items;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= all.size(); ++i) {
    if (i == all.size() || all[i] == ';' || all[i] == '\r') {
      items.push_back(ParseItem(all.substr(start, i - start)));
      start = i + 1;
    }
  }
  return items;
}

// `afterItem` is clamped to [0, count]: 0 inserts at the top, and anything past the end appends.
// With five items and afterItem 2, the new items become items 3 onward.
void InsertItems(MenuRef menu, std::vector<MenuItemRecord> items, int afterItem) {
  const int count = int(menu->items.size());
  const int at = std::clamp(afterItem, 0, count);
  menu->items.insert(menu->items.begin() + at, std::make_move_iterator(items.begin()),
                     std::make_move_iterator(items.end()));
}

// The text is taken literally with no metacharacters, and only an exact "-" becomes a separator.
MenuItemRecord PlainItem(ConstStr255Param text) {
  MenuItemRecord item;
  item.text = FromPascal(text);
  item.separator = item.text == "-";
  item.enabled = !item.separator;
  return item;
}

// Big-endian reader over a resource's bytes; `ok` falls once a read runs past the end.
struct Reader {
  const unsigned char* p;
  std::size_t size;
  std::size_t at = 0;
  bool ok = true;
  // Reads `bytes` bytes as one big-endian number. A read past the end returns 0, leaves `at` where
  // it was, and clears `ok`, so the caller can check once at the end.
  unsigned long long Get(int bytes) {
    if (at + std::size_t(bytes) > size) {
      ok = false;
      return 0;
    }
    unsigned long long v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[at++];
    return v;
  }
  std::string PString() {
    const std::size_t n = std::size_t(Get(1));
    if (!ok || at + n > size) {
      ok = false;
      return {};
    }
    std::string s(reinterpret_cast<const char*>(p + at), n);
    at += n;
    return s;
  }
};

}  // namespace

bool IsLiveMenu(MenuRef menu) {
  return menu && LiveMenus().count(menu) != 0 && menu->magic == OpaqueMenuRef::kMagic;
}

// Item numbers start at 1, so item n lives at index n - 1. A non-live menu or out-of-range number
// gives null.
MenuItemRecord* ItemOf(MenuRef menu, int item) {
  if (!IsLiveMenu(menu) || item < 1 || item > int(menu->items.size())) return nullptr;
  return &menu->items[std::size_t(item - 1)];
}

bool ItemIsChoosable(MenuRef menu, int item) {
  const MenuItemRecord* r = ItemOf(menu, item);
  return r && menu->enabled && r->enabled && !r->separator;
}

// The sub-menu is found by the item's hierID among the menus GetMenuHandle knows. An item naming
// its own menu gets no sub-menu, so it cannot open itself.
MenuRef SubMenuOf(MenuRef menu, int item) {
  const MenuItemRecord* r = ItemOf(menu, item);
  if (!r || r->hierID == 0) return nullptr;
  MenuRef sub = GetMenuHandle(r->hierID);
  return sub == menu ? nullptr : sub;
}

void ForgetMenu(MenuRef menu);  // MenuBar.cpp: takes it out of the bar and the lists

// Iterates over a copy, because DisposeMenu erases each menu from the live set during the loop.
void DisposeAllMenus() {
  const std::unordered_set<MenuRef> all = LiveMenus();
  for (MenuRef m : all) DisposeMenu(m);
}

}  // namespace toolbox::menus

using namespace toolbox::menus;

// The menu is registered before SetMenuTitle, which ignores any menu that is not yet live.
MenuRef NewMenu(MenuID menuID, ConstStr255Param menuTitle) {
  auto* menu = new OpaqueMenuRef;
  menu->id = menuID;
  LiveMenus().insert(menu);
  SetMenuTitle(menu, menuTitle);
  return menu;
}

// ForgetMenu runs while the menu is still live. The magic value is cleared before deletion, so a
// stale pointer that lands on reused memory with the same address fails the check.
void DisposeMenu(MenuRef menu) {
  if (!IsLiveMenu(menu)) return;
  ForgetMenu(menu);
  for (MenuItemRecord& item : menu->items) ReleaseOwnedIcon(item);
  LiveMenus().erase(menu);
  menu->magic = 0;
  delete menu;
}

// Reads, in this order: ID, definition procedure, 32 enable flags, title, signed item count, then
// per item the text, icon ID, key, mark, style and command. Any truncation returns null before a
// menu is made.
MenuRef GetMenu(SInt16 resourceID) {
  Handle res = GetResource(FourCC("MENU"), resourceID);
  if (!res || !*res) return nullptr;
  Reader r{reinterpret_cast<const unsigned char*>(*res), std::size_t(GetHandleSize(res))};
  const MenuID id = MenuID(r.Get(2));
  r.Get(2);  // the definition procedure: every menu is drawn the standard way
  const UInt32 flags = UInt32(r.Get(4));
  const std::string title = r.PString();
  const int count = int(SInt16(r.Get(2)));
  if (!r.ok || count < 0) return nullptr;
  std::vector<MenuItemRecord> items;
  std::vector<SInt16> iconIDs;
  for (int i = 0; i < count && r.ok; ++i) {
    MenuItemRecord item;
    item.text = r.PString();
    const SInt16 iconID = SInt16(r.Get(2));
    item.key = CharParameter(r.Get(1));
    item.mark = CharParameter(r.Get(1));
    item.style = Style(r.Get(1));
    item.command = MenuCommand(r.Get(4));
    if (item.key == hMenuCmd) {
      item.hierID = MenuID(item.mark);
      item.key = 0;
      item.mark = noMark;
    }
    item.separator = item.text == "-";
    const int bit = i + 1;
    // Bit 0 of the flags enables the menu, and bit n enables item n. Items past 31 have no bit and
    // are always enabled unless they are separators. For example, flags 0x5 enable the menu and
    // item 2 but disable item 1.
    item.enabled = !item.separator && (bit > 31 || (flags & (1u << bit)) != 0);
    items.push_back(std::move(item));
    iconIDs.push_back(iconID);
  }
  if (!r.ok) return nullptr;
  Str255 ptitle;
  ToPascal(title, ptitle);
  MenuRef menu = NewMenu(id, ptitle);
  menu->enabled = (flags & 1u) != 0;
  menu->items = std::move(items);
  // Icons are loaded only after the whole resource has parsed, so a truncated resource never
  // detaches icon copies.
  for (std::size_t i = 0; i < iconIDs.size(); ++i)
    if (iconIDs[i] != 0) LoadItemIcon(menu->items[i], iconIDs[i]);
  return menu;
}

MenuID GetMenuID(MenuRef menu) { return IsLiveMenu(menu) ? menu->id : 0; }

void SetMenuID(MenuRef menu, MenuID menuID) {
  if (IsLiveMenu(menu)) menu->id = menuID;
}

// An icon title is encoded as a length of 1 + sizeof(Handle), a 0x01 marker byte, and then the
// handle's raw bytes. GetMenuTitle writes back the same encoding. Either way the bar is
// invalidated so it repaints.
void SetMenuTitle(MenuRef menu, ConstStr255Param title) {
  if (!IsLiveMenu(menu)) return;
  constexpr std::size_t kIconTitleLength = 1 + sizeof(Handle);
  if (title && title[0] == kIconTitleLength && title[1] == 0x01) {
    Handle icon;
    std::memcpy(&icon, title + 2, sizeof icon);
    menu->titleIcon = icon;
    menu->title.clear();
    InvalMenuBar();
    return;
  }
  menu->titleIcon = nullptr;
  menu->title = FromPascal(title);
  InvalMenuBar();
}

// A null buffer is returned as is. A non-live menu leaves an empty string.
StringPtr GetMenuTitle(MenuRef menu, Str255 title) {
  if (!title) return title;
  title[0] = 0;
  if (!IsLiveMenu(menu)) return title;
  if (menu->titleIcon) {
    title[0] = static_cast<unsigned char>(1 + sizeof(Handle));
    title[1] = 0x01;
    std::memcpy(title + 2, &menu->titleIcon, sizeof(Handle));
  } else {
    ToPascal(menu->title, title);
  }
  return title;
}

// Only "no icon", or an icon suite with a non-null handle, is accepted. Anything else returns
// paramErr and leaves the title unchanged. The handle is stored, not owned.
OSStatus SetMenuTitleIcon(MenuRef menu, UInt32 iconType, void* icon) {
  if (!IsLiveMenu(menu)) return paramErr;
  if (iconType == kMenuNoIcon) {
    menu->titleIcon = nullptr;
  } else if (iconType == kMenuIconSuiteType && icon) {
    menu->titleIcon = static_cast<Handle>(icon);
  } else {
    return paramErr;
  }
  InvalMenuBar();
  return noErr;
}

OSStatus GetMenuTitleIcon(MenuRef menu, UInt32* outType, void** outIcon) {
  if (!IsLiveMenu(menu)) return paramErr;
  if (outType) *outType = menu->titleIcon ? kMenuIconSuiteType : kMenuNoIcon;
  if (outIcon) *outIcon = menu->titleIcon;
  return noErr;
}

void AppendMenu(MenuRef menu, ConstStr255Param data) {
  if (!IsLiveMenu(menu)) return;
  InsertItems(menu, ParseItems(data), int(menu->items.size()));
}

// Unlike InsertMenuItemText, this parses metacharacters and may insert several items.
void InsertMenuItem(MenuRef menu, ConstStr255Param itemString, short afterItem) {
  if (!IsLiveMenu(menu)) return;
  InsertItems(menu, ParseItems(itemString), afterItem);
}

OSStatus AppendMenuItemText(MenuRef menu, ConstStr255Param text) {
  if (!IsLiveMenu(menu)) return paramErr;
  menu->items.push_back(PlainItem(text));
  return noErr;
}

OSStatus InsertMenuItemText(MenuRef menu, ConstStr255Param text, MenuItemIndex afterItem) {
  if (!IsLiveMenu(menu)) return paramErr;
  InsertItems(menu, {PlainItem(text)}, afterItem);
  return noErr;
}

// A negative item becomes 0, which DeleteMenuItems reports as not found.
void DeleteMenuItem(MenuRef menu, short item) {
  DeleteMenuItems(menu, MenuItemIndex(std::max<short>(item, 0)), 1);
}

// The range is cut at the end of the menu: with five items, first 4 and count 10 delete items 4
// and 5. Owned icons are released before their records go.
OSStatus DeleteMenuItems(MenuRef menu, MenuItemIndex firstItem, ItemCount numItems) {
  if (!IsLiveMenu(menu)) return paramErr;
  const std::size_t count = menu->items.size();
  if (firstItem < 1 || firstItem > count) return menuItemNotFoundErr;
  const std::size_t first = firstItem - 1;
  const std::size_t last = std::min<std::size_t>(count, first + numItems);
  for (std::size_t i = first; i < last; ++i) ReleaseOwnedIcon(menu->items[i]);
  menu->items.erase(menu->items.begin() + long(first), menu->items.begin() + long(last));
  return noErr;
}

UInt16 CountMenuItems(MenuRef menu) {
  return IsLiveMenu(menu) ? UInt16(menu->items.size()) : 0;
}

short CountMItems(MenuRef menu) { return short(CountMenuItems(menu)); }

void GetMenuItemText(MenuRef menu, short item, Str255 itemString) {
  if (!itemString) return;
  itemString[0] = 0;
  if (const MenuItemRecord* r = ItemOf(menu, item)) ToPascal(r->text, itemString);
}

void SetMenuItemText(MenuRef menu, short item, ConstStr255Param itemString) {
  if (MenuItemRecord* r = ItemOf(menu, item)) r->text = FromPascal(itemString);
}

// Item 0 stands for the menu itself, whose title state shows in the bar, hence the invalidation. A
// separator can never be enabled.
void EnableMenuItem(MenuRef menu, MenuItemIndex item) {
  if (!IsLiveMenu(menu)) return;
  if (item == 0) {
    menu->enabled = true;
    InvalMenuBar();
  } else if (MenuItemRecord* r = ItemOf(menu, item)) {
    if (!r->separator) r->enabled = true;
  }
}

void DisableMenuItem(MenuRef menu, MenuItemIndex item) {
  if (!IsLiveMenu(menu)) return;
  if (item == 0) {
    menu->enabled = false;
    InvalMenuBar();
  } else if (MenuItemRecord* r = ItemOf(menu, item)) {
    r->enabled = false;
  }
}

// For an item, this reports only its own flag; ItemIsChoosable also requires the menu to be
// enabled.
Boolean IsMenuItemEnabled(MenuRef menu, MenuItemIndex item) {
  if (!IsLiveMenu(menu)) return false;
  if (item == 0) return menu->enabled;
  const MenuItemRecord* r = ItemOf(menu, item);
  return r && r->enabled;
}

void SetItemMark(MenuRef menu, short item, CharParameter markChar) {
  if (MenuItemRecord* r = ItemOf(menu, item)) r->mark = CharParameter(markChar & 0xFF);
}

void GetItemMark(MenuRef menu, short item, CharParameter* markChar) {
  if (!markChar) return;
  const MenuItemRecord* r = ItemOf(menu, item);
  *markChar = r ? r->mark : noMark;
}

void CheckMenuItem(MenuRef menu, short item, Boolean checked) {
  SetItemMark(menu, item, checked ? checkMark : noMark);
}

// The hMenuCmd character turns the current mark into the sub-menu ID, so SetItemMark must come
// first. The key and mark are cleared.
void SetItemCmd(MenuRef menu, short item, CharParameter cmdChar) {
  MenuItemRecord* r = ItemOf(menu, item);
  if (!r) return;
  if ((cmdChar & 0xFF) == hMenuCmd) {  // the classic way to attach a sub-menu: the mark is its ID
    r->hierID = MenuID(r->mark);
    r->mark = noMark;
    r->key = 0;
    return;
  }
  r->key = CharParameter(cmdChar & 0xFF);
}

// Items with a sub-menu report hMenuCmd, mirroring SetItemCmd.
void GetItemCmd(MenuRef menu, short item, CharParameter* cmdChar) {
  if (!cmdChar) return;
  const MenuItemRecord* r = ItemOf(menu, item);
  *cmdChar = !r ? 0 : (r->hierID != 0 ? hMenuCmd : r->key);
}

void SetItemStyle(MenuRef menu, short item, StyleParameter chStyle) {
  if (MenuItemRecord* r = ItemOf(menu, item)) r->style = Style(chStyle);
}

void GetItemStyle(MenuRef menu, short item, Style* chStyle) {
  if (!chStyle) return;
  const MenuItemRecord* r = ItemOf(menu, item);
  *chStyle = r ? r->style : Style(0);
}

OSErr SetMenuItemModifiers(MenuRef menu, SInt16 item, UInt8 modifiers) {
  MenuItemRecord* r = ItemOf(menu, item);
  if (!r) return OSErr(menuItemNotFoundErr);
  // Only the low four modifier bits are stored.
  r->modifiers = modifiers & 0x0F;
  return noErr;
}

OSErr GetMenuItemModifiers(MenuRef menu, SInt16 item, UInt8* outModifiers) {
  const MenuItemRecord* r = ItemOf(menu, item);
  if (!r) return OSErr(menuItemNotFoundErr);
  if (outModifiers) *outModifiers = r->modifiers;
  return noErr;
}

OSErr SetMenuItemHierarchicalID(MenuRef menu, SInt16 item, MenuID hierID) {
  MenuItemRecord* r = ItemOf(menu, item);
  if (!r) return OSErr(menuItemNotFoundErr);
  r->hierID = hierID;
  if (hierID != 0) r->key = 0;  // an item opens a sub-menu or has a command key, not both
  return noErr;
}

OSErr GetMenuItemHierarchicalID(MenuRef menu, SInt16 item, MenuID* outHierID) {
  const MenuItemRecord* r = ItemOf(menu, item);
  if (!r) return OSErr(menuItemNotFoundErr);
  if (outHierID) *outHierID = r->hierID;
  return noErr;
}

OSErr SetMenuItemCommandID(MenuRef menu, SInt16 item, MenuCommand commandID) {
  MenuItemRecord* r = ItemOf(menu, item);
  if (!r) return OSErr(menuItemNotFoundErr);
  r->command = commandID;
  return noErr;
}

OSErr GetMenuItemCommandID(MenuRef menu, SInt16 item, MenuCommand* outCommandID) {
  const MenuItemRecord* r = ItemOf(menu, item);
  if (!r) return OSErr(menuItemNotFoundErr);
  if (outCommandID) *outCommandID = r->command;
  return noErr;
}

OSErr SetMenuItemRefCon(MenuRef menu, SInt16 item, URefCon refCon) {
  MenuItemRecord* r = ItemOf(menu, item);
  if (!r) return OSErr(menuItemNotFoundErr);
  r->refCon = refCon;
  return noErr;
}

OSErr GetMenuItemRefCon(MenuRef menu, SInt16 item, URefCon* outRefCon) {
  const MenuItemRecord* r = ItemOf(menu, item);
  if (!r) return OSErr(menuItemNotFoundErr);
  if (outRefCon) *outRefCon = r->refCon;
  return noErr;
}

// Any icon detached from a resource is disposed first. The new handle stays the caller's to keep
// and dispose. A null handle leaves the item with no icon, whatever type was passed.
OSErr SetMenuItemIconHandle(MenuRef menu, SInt16 item, UInt8 iconType, Handle iconHandle) {
  MenuItemRecord* r = ItemOf(menu, item);
  if (!r) return OSErr(menuItemNotFoundErr);
  if (iconType != kMenuNoIcon && iconType != kMenuIconSuiteType) return paramErr;
  ReleaseOwnedIcon(*r);
  r->iconType = iconHandle ? iconType : kMenuNoIcon;
  r->icon = r->iconType == kMenuNoIcon ? nullptr : iconHandle;
  return noErr;
}

OSErr GetMenuItemIconHandle(MenuRef menu, SInt16 item, UInt8* outIconType,
                            Handle* outIconHandle) {
  const MenuItemRecord* r = ItemOf(menu, item);
  if (!r) return OSErr(menuItemNotFoundErr);
  if (outIconType) *outIconType = r->iconType;
  if (outIconHandle) *outIconHandle = r->icon;
  return noErr;
}
