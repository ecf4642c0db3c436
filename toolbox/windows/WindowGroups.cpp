// Window groups: windows that come to the front together, move with their owner, and go
// back to the groups of their classes when the group is released.
#include <algorithm>
#include <map>
#include <memory>

#include "toolbox/quickdraw/QDRects.h"
#include "toolbox/windows/MacWindows.h"
#include "toolbox/windows/WindowRecord.h"

namespace toolbox::windows {
namespace {

constexpr UInt32 kGroupMagic = 0x47525550;  // 'GRUP'

// The lists live to the very end of the process, never destroyed: windows may still be
// regrouped while other objects go at exit, and the groups stay reachable from them to the
// end, so the leak checker does not take the groups for lost.
std::vector<WindowGroupRef>& Groups() {
  static auto& groups = *new std::vector<WindowGroupRef>;
  return groups;
}

std::map<WindowClass, WindowGroupRef>& ClassGroups() {
  static auto& groups = *new std::map<WindowClass, WindowGroupRef>;
  return groups;
}

// Released groups stay allocated (and marked dead) until the Window Manager is reset, so a
// stale reference is refused instead of reaching a group that took its address.
std::vector<WindowGroupRef>& Graveyard() {
  static auto& dead = *new std::vector<WindowGroupRef>;
  return dead;
}

bool IsLiveGroup(WindowGroupRef g) {
  return g && std::find(Groups().begin(), Groups().end(), g) != Groups().end() &&
         g->magic == kGroupMagic;
}

void Dissolve(WindowGroupRef g) {
  for (WindowRef w : g->windows)
    if (IsLiveWindow(w) && w->group == g) w->group = nullptr;
  for (WindowGroupRef other : Groups())
    if (other->parent == g) other->parent = g->parent;
  auto& groups = Groups();
  groups.erase(std::remove(groups.begin(), groups.end(), g), groups.end());
  g->magic = 0;
  g->windows.clear();
  Graveyard().push_back(g);
}

}  // namespace

WindowRef GroupOwner(WindowGroupRef g) {
  if (!g) return nullptr;
  for (WindowRef w : g->windows)
    if (IsLiveWindow(w) && w->windowClass != kSheetWindowClass &&
        w->windowClass != kSheetAlertWindowClass && w->windowClass != kDrawerWindowClass)
      return w;
  return g->windows.empty() ? nullptr : g->windows.front();
}

void LayerGroupWithWindow(WindowRef w) {
  WindowGroupRef g = w->group;
  if (!g || !(g->attributes & (kWindowGroupAttrSelectAsLayer | kWindowGroupAttrLayerTogether)))
    return;
  const int layer = LayerOfClass(w->windowClass);
  std::vector<WindowRef> members;
  for (WindowRef m : g->windows)
    if (IsLiveWindow(m) && LayerOfClass(m->windowClass) == layer) members.push_back(m);
  auto& order = WindowOrder();
  for (WindowRef m : members) order.erase(std::remove(order.begin(), order.end(), m), order.end());
  auto it = order.begin();
  while (it != order.end() && LayerOfClass((*it)->windowClass) > layer) ++it;
  order.insert(it, members.begin(), members.end());
}

void MoveGroupWithOwner(WindowRef w, SInt16 dh, SInt16 dv) {
  WindowGroupRef g = w->group;
  if (!g || !(g->attributes & kWindowGroupAttrMoveTogether) || GroupOwner(g) != w) return;
  for (WindowRef m : g->windows) {
    if (m == w || !IsLiveWindow(m)) continue;
    Rect r = m->content;
    OffsetRect(&r, dh, dv);
    PlaceWindow(m, r);
  }
}

void LeaveGroup(WindowRef w) {
  if (IsLiveGroup(w->group)) {
    auto& ws = w->group->windows;
    ws.erase(std::remove(ws.begin(), ws.end(), w), ws.end());
  }
  w->group = nullptr;
}

void DisposeAllGroups() {
  while (!Groups().empty()) Dissolve(Groups().back());
  ClassGroups().clear();
  for (WindowGroupRef g : Graveyard()) delete g;
  Graveyard().clear();
}

}  // namespace toolbox::windows

using namespace toolbox::windows;

OSStatus CreateWindowGroup(WindowGroupAttributes attributes, WindowGroupRef* outGroup) {
  if (!outGroup) return paramErr;
  auto* g = new OpaqueWindowGroupRef;
  g->magic = kGroupMagic;
  g->attributes = attributes;
  Groups().push_back(g);
  *outGroup = g;
  return noErr;
}

OSStatus RetainWindowGroup(WindowGroupRef g) {
  if (!IsLiveGroup(g)) return paramErr;
  if (!g->classGroup) ++g->refCount;
  return noErr;
}

OSStatus ReleaseWindowGroup(WindowGroupRef g) {
  if (!IsLiveGroup(g)) return paramErr;
  if (g->classGroup) return noErr;  // the groups of the classes live as long as the program
  if (--g->refCount <= 0) Dissolve(g);
  return noErr;
}

WindowGroupRef GetWindowGroupOfClass(WindowClass windowClass) {
  auto& map = ClassGroups();
  auto it = map.find(windowClass);
  if (it != map.end()) return it->second;
  WindowGroupRef g = nullptr;
  CreateWindowGroup(0, &g);
  g->classGroup = true;
  map[windowClass] = g;
  return g;
}

OSStatus SetWindowGroupParent(WindowGroupRef g, WindowGroupRef parent) {
  if (!IsLiveGroup(g) || !IsLiveGroup(parent) || g->classGroup) return paramErr;
  for (WindowGroupRef p = parent; p; p = p->parent)
    if (p == g) return paramErr;  // no cycles
  g->parent = parent;
  return noErr;
}

WindowGroupRef GetWindowGroupParent(WindowGroupRef g) {
  return IsLiveGroup(g) ? g->parent : nullptr;
}

OSStatus SetWindowGroup(WindowRef w, WindowGroupRef g) {
  if (!IsLiveWindow(w)) return errInvalidWindowRef;
  if (!IsLiveGroup(g)) return paramErr;
  LeaveGroup(w);
  if (g->classGroup) return noErr;  // back in a class's group: tracked by the class
  w->group = g;
  g->windows.push_back(w);
  return noErr;
}

WindowGroupRef GetWindowGroup(WindowRef w) {
  if (!IsLiveWindow(w)) return nullptr;
  return w->group ? w->group : GetWindowGroupOfClass(w->windowClass);
}

OSStatus ChangeWindowGroupAttributes(WindowGroupRef g, WindowGroupAttributes setThese,
                                     WindowGroupAttributes clearThese) {
  if (!IsLiveGroup(g) || (setThese & clearThese)) return paramErr;
  g->attributes = (g->attributes | setThese) & ~clearThese;
  return noErr;
}

OSStatus GetWindowGroupAttributes(WindowGroupRef g, WindowGroupAttributes* out) {
  if (!IsLiveGroup(g) || !out) return paramErr;
  *out = g->attributes;
  return noErr;
}

ItemCount CountWindowGroupContents(WindowGroupRef g) {
  if (!IsLiveGroup(g)) return 0;
  if (!g->classGroup) return g->windows.size();
  ItemCount n = 0;
  for (const auto& [cls, group] : ClassGroups())
    if (group == g)
      for (WindowRef w : WindowOrder())
        if (w->windowClass == cls && !w->group) ++n;
  return n;
}
