// The nested loops that follow the mouse through open menus: pulled down from the menu bar,
// popped up over a point, or shown as a contextual menu. The loops read the mouse through
// the Event Manager (which pumps the host's input, or a test's) and present the screen at
// every change, so that the host and headless screenshots show the open menus.
#include <algorithm>
#include <cstdlib>

#include "toolbox/menus/MenuDrawing.h"
#include "toolbox/menus/MenuRecord.h"
#include "toolbox/quickdraw/QDRects.h"
#include "toolbox/windows/WindowScreen.h"

namespace toolbox::menus {
namespace {

enum class Kind { kBar, kPopUp, kContextual };

struct OpenMenu {
  PanelLayout layout;
  int parentItem = 0;  // the item of the menu before it that opened it
};

// Takes the first waiting event of the mask without asking the host for more input.
bool TakeWaiting(EventMask mask, EventRecord* ev) {
  if (!EventAvail(mask, ev)) return false;
  FlushEvents(mask, 0);
  return true;
}

// One look at the host's input per pass: true and the mouse while the button is down; false
// and the release point (the mouse-up event's) once it is up.
bool StillPressed(Point* where) {
  EventRecord ev;
  if (!TakeWaiting(mUpMask, &ev)) {
    // One pass: the host shows the menus and waits for input or its next frame.
    events::TrackingPass();
    if (!TakeWaiting(mUpMask, &ev)) {
      EventAvail(0, &ev);
      *where = ev.where;
      return (ev.modifiers & btnState) == 0;
    }
  }
  *where = ev.where;
  return false;
}

// The mouse as the last pass left it, without asking the host again.
void MouseNow(Point* where) {
  EventRecord ev;
  EventAvail(0, &ev);
  *where = ev.where;
}

SInt32 Choice(MenuRef menu, int item) {
  return SInt32((UInt32(UInt16(menu->id)) << 16) | UInt32(UInt16(item)));
}

class Tracker {
 public:
  explicit Tracker(Kind kind) : kind_(kind) {
    overlay_ = windows::AddScreenOverlay(windows::kOverlayOrderMenus, [this](CGrafPtr) {
      for (const OpenMenu& m : open_) PaintPanel(m.layout);
    });
  }
  ~Tracker() {
    windows::RemoveScreenOverlay(overlay_);
    windows::PresentScreen();
  }
  Tracker(const Tracker&) = delete;
  Tracker& operator=(const Tracker&) = delete;

  void OpenRoot(MenuRef menu, Point where, int hilite = 0) {
    open_.clear();
    OpenMenu m;
    m.layout = LayoutPanel(menu, where);
    m.layout.hilite = hilite;
    open_.push_back(std::move(m));
    dirty_ = true;
  }

  // Follows the mouse from `start`; `pressed` says whether the button is down already.
  SInt32 Run(Point start, bool pressed) {
    startTick_ = TickCount();
    start_ = start;
    Point p = start;
    Update(p);
    Show();
    bool down = pressed;
    for (;;) {
      if (down) {
        while (StillPressed(&p)) {
          if (std::abs(p.h - start_.h) > 3 || std::abs(p.v - start_.v) > 3) moved_ = true;
          Update(p);
          Show();
        }
        if (events::IsQuitRequested()) return 0;  // the press ended by a quit chooses nothing
        Update(p);
        Show();
        const Release r = Released(p);
        if (r.done) return r.choice;
        down = false;
      }
      // Sticky: the menus stay open until the next click (or Escape, or Return). Each pass
      // waits for input or the host's next frame.
      if (events::IsQuitRequested()) return 0;
      events::TrackingPass();
      MouseNow(&p);
      EventRecord ev;
      // A release still queued ahead of the next press ends the click that opened the menus
      // (a pop-up or contextual menu shown after the button went up): it is no release of
      // the next press.
      FlushEvents(mUpMask, mDownMask);
      if (TakeWaiting(mDownMask, &ev)) {
        p = ev.where;
        if (!ClickKeepsMenusOpen(p)) return 0;
        start_ = p;
        startTick_ = TickCount();
        moved_ = true;  // a second click never makes the menus sticky again by itself
        Update(p);
        Show();
        down = true;
        continue;
      }
      if (TakeWaiting(keyDownMask, &ev)) {
        const unsigned char c = static_cast<unsigned char>(ev.message & charCodeMask);
        if (c == 0x1B || (c == '.' && (ev.modifiers & cmdKey))) return 0;
        if (c == 0x0D || c == 0x03) {
          const OpenMenu& last = open_.back();
          if (last.layout.hilite && ItemIsChoosable(last.layout.menu, last.layout.hilite) &&
              !SubMenuOf(last.layout.menu, last.layout.hilite))
            return Choice(last.layout.menu, last.layout.hilite);
        }
      }
      if (EventAvail(highLevelEventMask, &ev)) return 0;  // the program is asked to quit
      Update(p);
      Show();
    }
  }

  MenuRef RootMenu() const { return open_.empty() ? nullptr : open_.front().layout.menu; }

 private:
  struct Release {
    bool done;
    SInt32 choice;
  };

  // What a release at `p` does: choose, keep the menus open, or close them.
  Release Released(Point p) {
    const int k = PanelAt(p);
    if (k >= 0) {
      const PanelLayout& l = open_[std::size_t(k)].layout;
      const int item = l.ItemAt(p);
      if (item != 0 && ItemIsChoosable(l.menu, item)) {
        if (!SubMenuOf(l.menu, item)) {
          if (QuickClick()) return {false, 0};
          return {true, Choice(l.menu, item)};
        }
        // On the item of a sub-menu: open it now and wait for the next click.
        OpenSubMenu(std::size_t(k), item);
        Show();
        return {false, 0};
      }
      return {true, 0};
    }
    if (kind_ == Kind::kBar && p.v < windows::MenuBarHeight()) {
      const TitleSlot* slot = SlotAt(p);
      if (slot && slot->menu == RootMenu()) return {false, 0};
      return {true, 0};
    }
    if (QuickClick()) return {false, 0};
    return {true, 0};
  }

  // A press and a quick release without moving away: a pop-up or contextual menu stays open.
  bool QuickClick() const {
    return kind_ != Kind::kBar && !moved_ && TickCount() - startTick_ <= kStickyClickTicks;
  }

  // A click while the menus are sticky: on them (or on another title of the bar) it goes on
  // tracking; anywhere else, or on the open menu's own title, it closes them.
  bool ClickKeepsMenusOpen(Point p) {
    if (PanelAt(p) >= 0) return true;
    if (kind_ == Kind::kBar && p.v < windows::MenuBarHeight()) {
      const TitleSlot* slot = SlotAt(p);
      return slot && slot->menu != RootMenu();
    }
    return false;
  }

  const TitleSlot* SlotAt(Point p) {
    slots_ = TitleLayout();
    for (const TitleSlot& s : slots_)
      if (p.h >= s.rect.left && p.h < s.rect.right) return &s;
    return nullptr;
  }

  int PanelAt(Point p) const {
    for (int i = int(open_.size()) - 1; i >= 0; --i)
      if (open_[std::size_t(i)].layout.Contains(p)) return i;
    return -1;
  }

  void OpenSubMenu(std::size_t k, int item) {
    open_.resize(k + 1);
    MenuRef sub = SubMenuOf(open_[k].layout.menu, item);
    if (!sub) return;
    for (const OpenMenu& m : open_)
      if (m.layout.menu == sub) return;  // a menu that (indirectly) holds itself
    const PanelLayout& parent = open_[k].layout;
    const Rect itemRect = parent.ItemRect(item);
    Point where{SInt16(itemRect.top - kPanelPadding), SInt16(parent.frame.right - 3)};
    OpenMenu m;
    m.parentItem = item;
    m.layout = LayoutPanel(sub, where);
    if (m.layout.frame.left < where.h) {  // no room on the right: open to the left
      const int width = m.layout.frame.right - m.layout.frame.left;
      where.h = SInt16(std::max(0, parent.frame.left + 3 - width));
      m.layout = LayoutPanel(sub, where);
    }
    open_[k].layout.hilite = item;
    open_.push_back(std::move(m));
    dirty_ = true;
  }

  void SetHilite(std::size_t i, int item) {
    if (open_[i].layout.hilite == item) return;
    open_[i].layout.hilite = item;
    dirty_ = true;
  }

  void Update(Point p) {
    const UInt32 now = TickCount();
    if (kind_ == Kind::kBar && p.v < windows::MenuBarHeight() && p.v >= 0) {
      const TitleSlot* slot = SlotAt(p);
      if (slot && slot->menu != RootMenu()) {
        HiliteMenu(slot->menu->id);
        OpenRoot(slot->menu, Point{SInt16(windows::MenuBarHeight()), slot->rect.left});
        hoverPanel_ = -1;
      }
    }
    if (open_.empty()) return;
    const int k = PanelAt(p);
    if (k < 0) {
      // Outside: the last menu loses its highlight; the ones before keep the items that
      // opened the menus after them.
      SetHilite(open_.size() - 1, 0);
      hoverPanel_ = -1;
      hoverItem_ = 0;
      return;
    }
    const std::size_t ki = std::size_t(k);
    // Scroll arrows of a menu taller than the screen move it on while the mouse is there.
    const int zone = open_[ki].layout.ScrollZoneAt(p);
    if (zone != 0 && now != lastScrollTick_) {
      lastScrollTick_ = now;
      PanelLayout& l = open_[ki].layout;
      const int hilite = l.hilite;
      l = LayoutPanel(l.menu, Point{l.frame.top, l.frame.left}, l.frame.right - l.frame.left,
                      l.scroll + zone * kItemHeight);
      l.hilite = hilite;
      open_.resize(ki + 1);
      dirty_ = true;
    }
    PanelLayout& l = open_[ki].layout;
    const int item = l.ItemAt(p);
    const bool enabled = item != 0 && ItemIsChoosable(l.menu, item);
    SetHilite(ki, enabled ? item : 0);
    for (std::size_t i = 0; i < ki; ++i) SetHilite(i, open_[i + 1].parentItem);
    for (std::size_t i = ki + 1; i < open_.size(); ++i) SetHilite(i, 0);
    if (k != hoverPanel_ || item != hoverItem_) {
      hoverPanel_ = k;
      hoverItem_ = item;
      hoverSince_ = now;
    }
    const int openedBy = ki + 1 < open_.size() ? open_[ki + 1].parentItem : 0;
    if (item != 0 && item == openedBy) {
      SetHilite(ki, item);
      return;
    }
    if (now - hoverSince_ < kSubmenuDelayTicks) return;
    // The mouse rested: close the sub-menus of other items, open this item's.
    if (ki + 1 < open_.size()) {
      open_.resize(ki + 1);
      dirty_ = true;
    }
    if (enabled && SubMenuOf(l.menu, item)) OpenSubMenu(ki, item);
  }

  // Presents the screen when something changed; answers whether it did.
  bool Show() {
    if (!dirty_) return false;
    dirty_ = false;
    windows::PresentScreen();
    return true;
  }

  Kind kind_;
  int overlay_ = 0;
  std::vector<OpenMenu> open_;
  std::vector<TitleSlot> slots_;
  bool dirty_ = true;
  bool moved_ = false;
  Point start_{};
  UInt32 startTick_ = 0;
  int hoverPanel_ = -1;
  int hoverItem_ = 0;
  UInt32 hoverSince_ = 0;
  UInt32 lastScrollTick_ = 0;
};

}  // namespace
}  // namespace toolbox::menus

using namespace toolbox::menus;

SInt32 MenuSelect(Point startPt) {
  InstallMenuBarPainter();
  SInt32 choice = 0;
  MenuID root = 0;
  {
    Tracker tracker(Kind::kBar);
    choice = tracker.Run(startPt, true);
    if (MenuRef m = tracker.RootMenu()) root = m->id;
    // The chosen menu's title stays highlighted until the program has done the command.
    HiliteMenu(choice != 0 ? root : 0);
  }
  return choice;
}

SInt32 PopUpMenuSelect(MenuRef menu, short top, short left, short popUpItem) {
  if (!IsLiveMenu(menu)) return 0;
  Tracker tracker(Kind::kPopUp);
  const int item = std::clamp<int>(popUpItem, 1, std::max<int>(1, CountMenuItems(menu)));
  const Point where{SInt16(top - kPanelPadding - ItemOffset(menu, item)), left};
  tracker.OpenRoot(menu, where);
  // The mouse and the button as they are now, without taking more of the host's input.
  EventRecord now;
  EventAvail(0, &now);
  return tracker.Run(now.where, (now.modifiers & btnState) == 0);
}

OSStatus ContextualMenuSelect(MenuRef menu, Point globalLocation, Boolean, UInt32 helpType,
                              ConstStr255Param helpItemString, const AEDesc*,
                              UInt32* outUserSelectionType, MenuID* outMenuID,
                              MenuItemIndex* outMenuItem) {
  if (outUserSelectionType) *outUserSelectionType = kCMNothingSelected;
  if (outMenuID) *outMenuID = 0;
  if (outMenuItem) *outMenuItem = 0;
  if (!IsLiveMenu(menu)) return paramErr;
  // The help item comes first, with a line below it, for the time the menu is shown.
  const bool help = helpType == kCMHelpItemOtherHelp && helpItemString && helpItemString[0];
  if (help) {
    InsertMenuItemText(menu, helpItemString, 0);
    InsertMenuItemText(menu, reinterpret_cast<ConstStr255Param>("\x01-"), 1);
  }
  SInt32 choice = 0;
  {
    Tracker tracker(Kind::kContextual);
    tracker.OpenRoot(menu, Point{SInt16(globalLocation.v + 1), SInt16(globalLocation.h + 1)});
    EventRecord now;
    EventAvail(0, &now);
    choice = tracker.Run(globalLocation, (now.modifiers & btnState) == 0);
  }
  if (help) DeleteMenuItems(menu, 1, 2);
  if (choice == 0) return userCanceledErr;
  MenuID id = MenuID(UInt32(choice) >> 16);
  int item = int(UInt32(choice) & 0xFFFF);
  if (help && id == menu->id) {
    if (item == 1) {
      if (outUserSelectionType) *outUserSelectionType = kCMShowHelpSelected;
      return noErr;
    }
    item -= 2;
  }
  if (outUserSelectionType) *outUserSelectionType = kCMMenuItemSelected;
  if (outMenuID) *outMenuID = id;
  if (outMenuItem) *outMenuItem = MenuItemIndex(item);
  return noErr;
}
