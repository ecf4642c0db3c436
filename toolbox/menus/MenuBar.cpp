// The menu bar and the hierarchical list, menu lists from 'MBAR' resources, command keys,
// and the lookup of items by the texts shown.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "toolbox/memory/MacMemory.h"
#include "toolbox/menus/MenuDrawing.h"
#include "toolbox/menus/MenuRecord.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/windows/WindowScreen.h"

namespace toolbox::menus {
namespace {

// `bar` order is both the title order, left to right, and the order command keys are searched.
// `hier` holds menus inserted with hierMenu. A `hilited` of 0 means no title is highlighted.
struct BarState {
  std::vector<MenuRef> bar;   // left to right
  std::vector<MenuRef> hier;  // sub-menus and pop-ups
  MenuID hilited = 0;
};

// The menu list lives for the run, as the menus in it do: a menu loaded by ID for a pop-up
// stays in the list (and reachable) until the program ends.
BarState& Bar() {
  // The state is allocated once and never deleted, so no destructor runs at program exit.
  static BarState& s = *new BarState;
  return s;
}

// A menu list handle: a tag, the counts of bar and hierarchical menus, then the MenuRefs.
constexpr UInt32 kListTag = FourCC("MBls");
// The ListHeader is followed by barCount bar MenuRefs and then hierCount hierarchical MenuRefs.
struct ListHeader {
  UInt32 tag;
  UInt32 barCount;
  UInt32 hierCount;
};

MenuBarHandle MakeList(const std::vector<MenuRef>& bar, const std::vector<MenuRef>& hier) {
  // For two bar menus and one hierarchical menu, the size is sizeof(ListHeader) + 3 *
  // sizeof(MenuRef). If the allocation fails, the function returns null.
  const Size size = Size(sizeof(ListHeader) + (bar.size() + hier.size()) * sizeof(MenuRef));
  Handle h = NewHandleClear(size);
  if (!h) return nullptr;
  ListHeader header{kListTag, UInt32(bar.size()), UInt32(hier.size())};
  std::memcpy(*h, &header, sizeof header);
  char* p = *h + sizeof header;
  for (MenuRef m : bar) {
    std::memcpy(p, &m, sizeof m);
    p += sizeof m;
  }
  for (MenuRef m : hier) {
    std::memcpy(p, &m, sizeof m);
    p += sizeof m;
  }
  return h;
}

bool ReadList(MenuBarHandle h, std::vector<MenuRef>& bar, std::vector<MenuRef>& hier) {
  // The handle is checked in three steps before the outputs are touched: the header size, then the
  // tag, then room for every counted entry. A false result therefore leaves `bar` and `hier` as
  // they were.
  if (!h || !*h || GetHandleSize(h) < Size(sizeof(ListHeader))) return false;
  ListHeader header;
  std::memcpy(&header, *h, sizeof header);
  if (header.tag != kListTag) return false;
  // The counts are summed as size_t. Bar and hierarchical entries then share one index, so `i <
  // barCount` still sorts them correctly when dead menus are skipped.
  const std::size_t n = std::size_t(header.barCount) + header.hierCount;
  if (GetHandleSize(h) < Size(sizeof header + n * sizeof(MenuRef))) return false;
  const char* p = *h + sizeof header;
  bar.clear();
  hier.clear();
  for (std::size_t i = 0; i < n; ++i) {
    MenuRef m;
    std::memcpy(&m, p + i * sizeof m, sizeof m);
    if (!IsLiveMenu(m)) continue;  // a menu disposed since the list was made
    (i < header.barCount ? bar : hier).push_back(m);
  }
  return true;
}

bool Contains(const std::vector<MenuRef>& v, MenuRef m) {
  return std::find(v.begin(), v.end(), m) != v.end();
}

// Only bytes below 0x80 are upper-cased. Higher bytes pass through unchanged.
unsigned char FoldCase(unsigned char c) { return c < 0x80 ? static_cast<unsigned char>(std::toupper(c)) : c; }

// The command-key character an event's key stands for: control turns letters into control
// codes, which are turned back here.
unsigned char KeyOfEvent(unsigned char ch, UInt16 modifiers) {
  // Control-C arrives as 0x03, and 0x03 + 0x40 gives 'C', the key the item lists.
  if ((modifiers & controlKey) && ch >= 1 && ch <= 26) return static_cast<unsigned char>(ch + 0x40);
  return ch;
}

// Searches the menu and, through its enabled items, the sub-menus it opens.
SInt32 FindKey(MenuRef menu, unsigned char key, UInt8 held, int depth) {
  // Returns 0 when nothing is found. The depth limit of 8 stops the search when sub-menus open one
  // another.
  if (!IsLiveMenu(menu) || !menu->enabled || depth > 8) return 0;
  for (std::size_t i = 0; i < menu->items.size(); ++i) {
    const MenuItemRecord& item = menu->items[i];
    if (!item.enabled || item.separator) continue;
    // An item that opens a sub-menu never matches a key itself. Only the sub-menu's items are
    // searched.
    if (item.hierID != 0) {
      if (const SInt32 found = FindKey(SubMenuOf(menu, int(i + 1)), key, held, depth + 1))
        return found;
      continue;
    }
    if (item.key == 0 || FoldCase(static_cast<unsigned char>(item.key)) != key) continue;
    // kMenuNoCommandModifier means "command not held", both in the item and in `held`. The Command
    // state must agree first, and then shift, option and control must match exactly. An item
    // Shift-Command-S matches a `held` of only kMenuShiftModifier, but not one that also has
    // option.
    const UInt8 wanted = item.modifiers & (kMenuShiftModifier | kMenuOptionModifier |
                                           kMenuControlModifier);
    const bool needsCommand = (item.modifiers & kMenuNoCommandModifier) == 0;
    const bool commandHeld = (held & kMenuNoCommandModifier) == 0;
    if (needsCommand != commandHeld) continue;
    if (wanted != (held & ~kMenuNoCommandModifier)) continue;
    // The menu ID goes in the high 16 bits and the 1-based item in the low bits. Menu 129, item 3,
    // gives 0x00810003.
    return SInt32((UInt32(UInt16(menu->id)) << 16) | UInt32(i + 1));
  }
  return 0;
}

SInt32 FindKeyInBar(unsigned char ch, UInt8 held) {
  const unsigned char key = FoldCase(ch);
  for (MenuRef m : Bar().bar) {
    if (const SInt32 found = FindKey(m, key, held, 0)) {
      // The top-level bar menu is highlighted, even when the item was found in one of its
      // sub-menus. The first bar menu with a match wins.
      HiliteMenu(m->id);
      return found;
    }
  }
  return 0;
}

// A shown text compared with a wanted one: ASCII case and a trailing ellipsis ignored.
std::string Normalised(std::string s) {
  // Only one copy of each tail is removed, and only at the very end of the text.
  auto strip = [&](const char* tail) {
    const std::size_t n = std::strlen(tail);
    if (s.size() >= n && s.compare(s.size() - n, n, tail) == 0) s.erase(s.size() - n);
  };
  // The single-byte form is stripped before the three-dot form. Trailing spaces are then dropped
  // and the result is case-folded, so "Save As..." and "save as" compare equal.
  strip("\xC9");
  strip("...");
  while (!s.empty() && s.back() == ' ') s.pop_back();
  for (char& c : s) c = char(FoldCase(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

void ForgetMenu(MenuRef menu) {
  BarState& s = Bar();
  // Every occurrence of the menu is removed from both lists. The highlight is left as it is.
  s.bar.erase(std::remove(s.bar.begin(), s.bar.end(), menu), s.bar.end());
  s.hier.erase(std::remove(s.hier.begin(), s.hier.end(), menu), s.hier.end());
}

void DisposeAllMenus();  // MenuItems.cpp

void ResetMenuManager() {
  // The menus are disposed before the state is replaced.
  DisposeAllMenus();
  Bar() = BarState{};
}

// Copies are returned, so callers cannot change the lists through them.
std::vector<MenuRef> MenuBarMenus() { return Bar().bar; }
std::vector<MenuRef> HierarchicalMenus() { return Bar().hier; }
MenuID HilitedMenu() { return Bar().hilited; }
void SetHilitedMenu(MenuID menuID) { Bar().hilited = menuID; }

std::vector<TitleSlot> TitleLayout() {
  std::vector<TitleSlot> slots;
  // `x` accumulates title widths. With widths 30 and 40, the titles cover [x0, x0+30) and [x0+30,
  // x0+70).
  int x = kFirstTitleLeft;
  const int height = windows::MenuBarHeight();
  for (MenuRef m : Bar().bar) {
    const int w = TitleWidth(m);
    // The bottom stops at height−1, which leaves the last bar row for the line PaintMenuBarBand
    // draws there.
    slots.push_back({m, Rect{0, SInt16(x), SInt16(std::max(0, height - 1)), SInt16(x + w)}});
    x += w;
  }
  return slots;
}

Rect MenuTitleRect(MenuID menuID) {
  for (const TitleSlot& slot : TitleLayout())
    if (slot.menu->id == menuID) return slot.rect;
  // Menus that are only in the hierarchical list have no title, so they yield the empty rect.
  return Rect{};
}

// The first text names a bar title; titles shown as icons never match. Each later text names an
// item in the current menu, and separators are skipped. Every text except the last must name an
// item that opens a sub-menu. Failures return `found` false with an `error` that names the menu
// searched.
MenuPathMatch FindMenuItemByTexts(const std::vector<std::string>& path) {
  MenuPathMatch result;
  if (path.size() < 2) {
    result.error = "a menu path needs a menu title and an item";
    return result;
  }
  MenuRef menu = nullptr;
  for (MenuRef m : Bar().bar)
    if (!m->titleIcon && Normalised(m->title) == Normalised(path[0])) {
      menu = m;
      break;
    }
  if (!menu) {
    result.error = "no menu titled \"" + path[0] + "\" in the menu bar";
    return result;
  }
  for (std::size_t level = 1; level < path.size(); ++level) {
    const std::string wanted = Normalised(path[level]);
    int found = 0;
    for (std::size_t i = 0; i < menu->items.size(); ++i)
      if (!menu->items[i].separator && Normalised(menu->items[i].text) == wanted) {
        found = int(i + 1);
        break;
      }
    if (found == 0) {
      result.error = "no item \"" + path[level] + "\" in the menu \"" +
                     (level == 1 ? path[0] : path[level - 1]) + "\"";
      return result;
    }
    if (level + 1 == path.size()) {
      result.found = true;
      result.menuID = menu->id;
      result.item = MenuItemIndex(found);
      return result;
    }
    MenuRef sub = SubMenuOf(menu, found);
    if (!sub) {
      result.error = "the item \"" + path[level] + "\" opens no sub-menu";
      return result;
    }
    menu = sub;
  }
  return result;
}

}  // namespace toolbox::menus

using namespace toolbox::menus;

MenuRef GetMenuHandle(MenuID menuID) {
  // The bar is searched before the hierarchical list, and the first menu with the ID wins.
  for (MenuRef m : Bar().bar)
    if (m->id == menuID) return m;
  for (MenuRef m : Bar().hier)
    if (m->id == menuID) return m;
  return nullptr;
}

MenuRef GetMenuRef(MenuID menuID) { return GetMenuHandle(menuID); }

void InsertMenu(MenuRef menu, MenuID beforeID) {
  if (!IsLiveMenu(menu)) return;
  BarState& s = Bar();
  InstallMenuBarPainter();
  // A hierarchical insert is ignored when the menu is already in either list, so a bar menu is
  // never demoted.
  if (beforeID == hierMenu) {
    if (!Contains(s.hier, menu) && !Contains(s.bar, menu)) s.hier.push_back(menu);
    return;
  }
  if (Contains(s.bar, menu)) return;
  // A bar insert moves the menu out of the hierarchical list. A `beforeID` of 0, or an ID not in
  // the bar, makes find_if return end, which appends the menu.
  s.hier.erase(std::remove(s.hier.begin(), s.hier.end(), menu), s.hier.end());
  auto at = std::find_if(s.bar.begin(), s.bar.end(),
                         [&](MenuRef m) { return beforeID != 0 && m->id == beforeID; });
  s.bar.insert(at, menu);
}

void DeleteMenu(MenuID menuID) {
  BarState& s = Bar();
  auto matches = [&](MenuRef m) { return m->id == menuID; };
  // The bar first, as GetMenuHandle looks: one menu goes per call.
  auto it = std::find_if(s.bar.begin(), s.bar.end(), matches);
  if (it != s.bar.end()) {
    s.bar.erase(it);
  } else {
    it = std::find_if(s.hier.begin(), s.hier.end(), matches);
    if (it != s.hier.end()) s.hier.erase(it);
  }
  // The highlight is cleared whenever it carries this ID, even if no menu was removed.
  if (s.hilited == menuID) s.hilited = 0;
}

void ClearMenuBar() {
  BarState& s = Bar();
  s.bar.clear();
  s.hier.clear();
  s.hilited = 0;
  InstallMenuBarPainter();
}

MenuBarHandle GetNewMBar(SInt16 menuBarID) {
  Handle res = GetResource(FourCC("MBAR"), menuBarID);
  if (!res || !*res || GetHandleSize(res) < 2) return nullptr;
  const auto* p = reinterpret_cast<const unsigned char*>(*res);
  // The resource is a big-endian count followed by big-endian menu IDs. The bytes 00 02 00 80 00
  // 81 give menus 128 and 129.
  const int count = SInt16((p[0] << 8) | p[1]);
  if (count < 0 || GetHandleSize(res) < Size(2 + 2 * count)) return nullptr;
  std::vector<MenuRef> menus;
  for (int i = 0; i < count; ++i) {
    const SInt16 id = SInt16((p[2 + 2 * i] << 8) | p[3 + 2 * i]);
    MenuRef m = GetMenu(id);
    if (!m) {
      // If any menu fails to load, the ones already loaded are disposed, so a failed call leaves
      // no partial set behind.
      for (MenuRef made : menus) DisposeMenu(made);
      return nullptr;
    }
    menus.push_back(m);
  }
  // The list returned is only a handle. The bar changes when it is passed to SetMenuBar.
  return MakeList(menus, {});
}

void SetMenuBar(MenuBarHandle menuList) {
  std::vector<MenuRef> bar, hier;
  // An invalid or foreign handle leaves the current bar unchanged. The handle stays the caller's,
  // since its entries are copied out.
  if (!ReadList(menuList, bar, hier)) return;
  BarState& s = Bar();
  s.bar = bar;
  s.hier = hier;
  s.hilited = 0;
  InstallMenuBarPainter();
}

// A snapshot of both lists, which the caller frees with DisposeMenuBar.
MenuBarHandle GetMenuBar() { return MakeList(Bar().bar, Bar().hier); }

void DisposeMenuBar(MenuBarHandle menuList) {
  if (menuList) DisposeHandle(menuList);
}

void DrawMenuBar() {
  InstallMenuBarPainter();
  toolbox::windows::PresentScreen();
}

void InvalMenuBar() { InstallMenuBarPainter(); }

void HiliteMenu(MenuID menuID) {
  InstallMenuBarPainter();
  Bar().hilited = menuID;
}

SInt32 MenuKey(CharParameter ch) {
  // MenuKey assumes Command is held and no other modifier is.
  return FindKeyInBar(static_cast<unsigned char>(ch & 0xFF), kMenuNoModifiers);
}

UInt32 MenuEvent(const EventRecord* event) {
  if (!event || (event->what != keyDown && event->what != autoKey)) return 0;
  const UInt16 m = event->modifiers;
  // The event's modifier bits are translated into the kMenu* bit set that FindKey compares against
  // item modifiers.
  UInt8 held = 0;
  if (m & shiftKey) held |= kMenuShiftModifier;
  if (m & optionKey) held |= kMenuOptionModifier;
  if (m & controlKey) held |= kMenuControlModifier;
  if (!(m & cmdKey)) held |= kMenuNoCommandModifier;
  const unsigned char ch = KeyOfEvent(static_cast<unsigned char>(event->message & charCodeMask), m);
  return UInt32(FindKeyInBar(ch, held));
}

OSStatus InitContextualMenus() { return noErr; }

Boolean IsShowContextualMenuClick(const EventRecord* event) {
  // The right button arrives as a press with Control held, as a control-click does.
  return event && event->what == mouseDown && (event->modifiers & controlKey) != 0;
}
