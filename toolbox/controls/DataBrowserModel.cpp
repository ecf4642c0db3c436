// The Data Browser's items, containers, selection, sorting and target, and its public calls.
#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_set>

#include "toolbox/controls/DataBrowserState.h"

namespace toolbox::controls::db {
namespace {

// A function-local static holds the registry, so it is built on first use and shared by every
// browser. It maps each control to the browser that owns its state, and erasing an entry destroys
// that browser.
std::unordered_map<ControlRef, std::unique_ptr<Browser>>& Registry() {
  static std::unordered_map<ControlRef, std::unique_ptr<Browser>> r;
  return r;
}

// Each user-pane proc below looks up the browser through BrowserOf, so a control whose browser has
// been dropped is ignored. The hit, track, key and focus procs then report no part.
void DrawProc(ControlRef c, ControlPartCode) {
  if (Browser* b = BrowserOf(c)) DrawBrowser(*b);
}
ControlPartCode HitProc(ControlRef c, Point) {
  return BrowserOf(c) ? kControlDataBrowserPart : kControlNoPart;
}
ControlPartCode TrackProc(ControlRef c, Point start, ControlActionUPP) {
  Browser* b = BrowserOf(c);
  return b ? TrackBrowser(*b, start, EventModifiers(GetCurrentKeyModifiers())) : kControlNoPart;
}
ControlPartCode KeyProc(ControlRef c, SInt16 keyCode, SInt16 charCode, SInt16 modifiers) {
  Browser* b = BrowserOf(c);
  return b ? KeyBrowser(*b, keyCode, charCode, EventModifiers(modifiers)) : kControlNoPart;
}
// The focused flag is set for any focus part other than kControlFocusNoPart. Losing focus clears
// it and reports no part.
ControlPartCode FocusProc(ControlRef c, ControlFocusPart action) {
  Browser* b = BrowserOf(c);
  if (!b) return kControlFocusNoPart;
  b->focused = action != kControlFocusNoPart;
  return b->focused ? kControlDataBrowserPart : kControlFocusNoPart;
}
void ActivateProc(ControlRef c, Boolean) {
  if (Browser* b = BrowserOf(c)) Redraw(*b);
}

template <typename P>
void SetProc(ControlRef c, ResType tag, P proc) {
  // SetControlData gets the address and size of the pointer itself, so the control stores the proc
  // pointer value. BrowserOf later reads it back under the draw tag.
  SetControlData(c, kControlEntireControl, tag, sizeof(proc), &proc);
}

// Removes the item and everything below it; notifies each removal, deepest first.
void Erase(Browser& b, DataBrowserItemID item) {
  // Erase does not unlink the item from its parent's list. RemoveDataBrowserItems unlinks first,
  // and CloseContainer clears the list after erasing. The children are copied before the recursion
  // because the recursive calls erase nodes.
  auto it = b.nodes.find(item);
  if (it == b.nodes.end()) return;
  const std::vector<DataBrowserItemID> kids = it->second.children;
  for (DataBrowserItemID k : kids) Erase(b, k);
  // The node is looked up again after the recursion instead of reusing it. The root is never
  // counted in openContainers, although creation marks it open.
  auto gone = b.nodes.find(item);
  if (gone != b.nodes.end() && gone->second.open && item != kDataBrowserNoItem)
    --b.openContainers;
  if (gone != b.nodes.end() && gone->second.selected) --b.selectedCount;
  b.nodes.erase(item);
  if (b.anchor == item) b.anchor = kDataBrowserNoItem;
  if (b.lastClickItem == item) b.lastClickItem = kDataBrowserNoItem;
  if (b.target == item) b.target = kDataBrowserNoItem;
  if (b.dropItem == item) b.dropItem = kDataBrowserNoItem;
  // This notification comes after the node is gone and after every descendant's own notification,
  // so descendants are reported before their parents.
  Notify(b, item, kDataBrowserItemRemoved);
}

// This only detaches the item from its parent's children vector; the item's own node stays. If the
// item or its parent is unknown, nothing changes.
void Unlink(Browser& b, DataBrowserItemID item) {
  auto it = b.nodes.find(item);
  if (it == b.nodes.end()) return;
  auto p = b.nodes.find(it->second.parent);
  if (p == b.nodes.end()) return;
  auto& v = p->second.children;
  v.erase(std::remove(v.begin(), v.end(), item), v.end());
}

DataBrowserItemState BitsOf(const Browser& b, DataBrowserItemID item, const Node& n) {
  // The drag-target bit is never set for the root, even when dropItem holds kDataBrowserNoItem.
  return (n.selected ? kDataBrowserItemIsSelected : 0) |
         (n.open ? kDataBrowserContainerIsOpen : 0) |
         (item != kDataBrowserNoItem && item == b.dropItem ? kDataBrowserItemIsDragTarget : 0);
}

// One look-up per item: its node gives both its state and its children.
void CollectBelow(const Browser& b, const Node& container, bool recurse,
                  DataBrowserItemState state, std::vector<DataBrowserItemID>* out) {
  // Items are emitted in pre-order: each child, then everything under it. An id with no node gets
  // kDataBrowserItemNoState, so it matches only the any-state and no-state filters.
  for (DataBrowserItemID k : container.children) {
    auto kid = b.nodes.find(k);
    const DataBrowserItemState s =
        kid == b.nodes.end() ? kDataBrowserItemNoState : BitsOf(b, k, kid->second);
    // A specific filter needs all of its bits. For example, a filter of selected|open matches only
    // items that are both selected and open; a selected but closed item is left out.
    if (state == kDataBrowserItemAnyState || state == kDataBrowserItemNoState ||
        (s & state) == state)
      out->push_back(k);
    if (recurse && kid != b.nodes.end() && !kid->second.children.empty())
      CollectBelow(b, kid->second, true, state, out);
  }
}

void Collect(const Browser& b, DataBrowserItemID container, bool recurse,
             DataBrowserItemState state, std::vector<DataBrowserItemID>* out) {
  // An unknown container yields no items and leaves out untouched.
  auto it = b.nodes.find(container);
  if (it != b.nodes.end()) CollectBelow(b, it->second, recurse, state, out);
}

// The control is being disposed of (alone or with its window): its browser goes now, and the
// window's drop handlers with the window's last browser.
void Disposed(ControlRef c) {
  // Only controls that have a browser are handled. The owner window is read while the control is
  // still usable, before its entry is erased.
  auto& r = Registry();
  if (!r.count(c)) return;
  WindowRef w = GetControlOwner(c);
  ForgetDropBrowser(c);
  r.erase(c);
  bool others = false;
  // The remaining entries are scanned for another live browser in the same window. Only when none
  // is found are the window's drop handlers detached.
  for (auto& [control, browser] : r)
    if (control != c && toolbox::controls::IsValidControl(control) &&
        GetControlOwner(control) == w)
      others = true;
  if (!others) DetachDropHandlers(w);
}

}  // namespace

DataBrowserItemState StateBits(const Browser& b, DataBrowserItemID item) {
  // An unknown item reports kDataBrowserItemNoState rather than an error.
  auto n = b.nodes.find(item);
  if (n == b.nodes.end()) return kDataBrowserItemNoState;
  return BitsOf(b, item, n->second);
}

Browser* BrowserOf(ControlRef control) {
  // Besides the lookup, this checks that the entry still belongs to a live control that uses our
  // draw proc. An address reused by some other control therefore never picks up a stale browser.
  auto& r = Registry();
  auto it = r.find(control);
  if (it == r.end()) return nullptr;
  ControlUserPaneDrawProcPtr draw = nullptr;
  if (!toolbox::controls::IsValidControl(control) ||
      GetControlData(control, kControlEntireControl, kControlUserPaneDrawProcTag, sizeof(draw),
                     &draw, nullptr) != noErr ||
      draw != &DrawProc) {
    r.erase(it);  // the control went away; what was left of the browser goes with it
    return nullptr;
  }
  return it->second.get();
}

void Notify(Browser& b, DataBrowserItemID item, DataBrowserItemNotification message) {
  // Without an item-notification callback, every notification is dropped silently.
  if (b.callbacks.u.itemNotificationCallback)
    b.callbacks.u.itemNotificationCallback(b.control, item, message);
}

OSStatus AskData(Browser& b, DataBrowserItemID item, DataBrowserPropertyID property,
                 OpaqueDataBrowserItemDataRef* data) {
  // The property is stored in data before the call, so the client callback can read which property
  // is being asked for. With no data callback, every property is reported as unsupported.
  data->property = property;
  if (!b.callbacks.u.itemDataCallback) return errDataBrowserPropertyNotSupported;
  return b.callbacks.u.itemDataCallback(b.control, item, property, data, false);
}

bool AskBool(Browser& b, DataBrowserItemID item, DataBrowserPropertyID property, bool fallback) {
  OpaqueDataBrowserItemDataRef d;
  // The fallback is used when the callback fails or never sets a boolean. For example, a client
  // that does not answer the openable property leaves containers openable, because OpenContainer
  // passes true.
  if (AskData(b, item, property, &d) != noErr || !d.hasBoolean) return fallback;
  return d.boolean;
}

bool IsContainer(Browser& b, DataBrowserItemID item) {
  return AskBool(b, item, kDataBrowserItemIsContainerProperty, false);
}

DataBrowserPropertyID NameProperty(const Browser& b) {
  // Column view always names items by their self identity. List view prefers the disclosure
  // column, then the first text or icon-and-text column, then the first column, and finally self
  // identity when there are no columns.
  if (b.style == kDataBrowserColumnView) return kDataBrowserItemSelfIdentityProperty;
  if (b.disclosureColumn) return b.disclosureColumn;
  for (const Column& c : b.columns)
    if (c.desc.propertyDesc.propertyType == kDataBrowserTextType ||
        c.desc.propertyDesc.propertyType == kDataBrowserIconAndTextType)
      return c.desc.propertyDesc.propertyID;
  return b.columns.empty() ? kDataBrowserItemSelfIdentityProperty
                           : b.columns.front().desc.propertyDesc.propertyID;
}

std::string ItemText(Browser& b, DataBrowserItemID item, DataBrowserPropertyID property) {
  OpaqueDataBrowserItemDataRef d;
  // A failed request gives an empty string.
  if (AskData(b, item, property, &d) != noErr) return {};
  return d.text;
}

OSStatus OpenContainer(Browser& b, DataBrowserItemID item) {
  auto it = b.nodes.find(item);
  if (it == b.nodes.end()) return errDataBrowserItemNotFound;
  // The root and containers that are already open succeed without any change or notification.
  if (item == kDataBrowserNoItem || it->second.open) return noErr;
  // An item the client does not call a container is refused with item-not-found. One it calls not
  // openable succeeds but stays closed.
  if (!IsContainer(b, item)) return errDataBrowserItemNotFound;
  if (!AskBool(b, item, kDataBrowserContainerIsOpenableProperty, true)) return noErr;
  it->second.open = true;
  ++b.openContainers;
  b.rowsDirty = true;
  // The opened notification is sent before sorting. Children the client adds from inside the
  // notification are then put in order by SortChildren.
  Notify(b, item, kDataBrowserContainerOpened);
  SortChildren(b, item, false);
  return noErr;
}

OSStatus CloseContainer(Browser& b, DataBrowserItemID item) {
  auto it = b.nodes.find(item);
  if (it == b.nodes.end()) return errDataBrowserItemNotFound;
  if (item == kDataBrowserNoItem || !it->second.open) return noErr;
  // When the client says the container may not close, the call succeeds and nothing changes.
  if (!AskBool(b, item, kDataBrowserContainerIsClosableProperty, true)) return noErr;
  Notify(b, item, kDataBrowserContainerClosing);
  // The children are copied because Erase removes their nodes. The closing notification has
  // already gone out, so the client sees the children before they are destroyed.
  const std::vector<DataBrowserItemID> kids = b.nodes[item].children;
  for (DataBrowserItemID k : kids) Erase(b, k);
  Node& n = b.nodes[item];
  n.children.clear();
  // The open flag is checked again before the counter drops, so the counter falls at most once per
  // close. The column-view scroll entry for this container is discarded with its rows.
  if (n.open) --b.openContainers;
  n.open = false;
  b.rowsDirty = true;
  b.columnScroll.erase(item);
  Notify(b, item, kDataBrowserContainerClosed);
  return noErr;
}

void SortChildren(Browser& b, DataBrowserItemID container, bool recurse) {
  auto it = b.nodes.find(container);
  if (it == b.nodes.end()) return;
  // Sorting needs a compare callback and a sort property. The root is always sortable; any other
  // container is asked, defaulting to sortable.
  auto cmp = b.callbacks.u.itemCompareCallback;
  if (cmp && b.sortProperty != kDataBrowserItemNoProperty &&
      (container == kDataBrowserNoItem ||
       AskBool(b, container, kDataBrowserContainerIsSortableProperty, true))) {
    ControlRef c = b.control;
    const DataBrowserPropertyID p = b.sortProperty;
    auto& v = it->second.children;
    // The compare callback's nonzero result means its first item goes first. Decreasing order
    // swaps the arguments. stable_sort keeps items the callback treats as equal in their current
    // order.
    if (b.sortOrder == kDataBrowserOrderDecreasing)
      std::stable_sort(v.begin(), v.end(), [&](DataBrowserItemID x, DataBrowserItemID y) {
        return cmp(c, y, x, p) != 0;
      });
    else
      std::stable_sort(v.begin(), v.end(), [&](DataBrowserItemID x, DataBrowserItemID y) {
        return cmp(c, x, y, p) != 0;
      });
    b.rowsDirty = true;
  }
  // When no container is open there is nothing below this level to sort, so the recursion is
  // skipped.
  if (recurse && b.openContainers > 0) {
    // Only the open containers among the children have rows to sort; they are gathered
    // first, as sorting them calls back and the callbacks may change the children.
    std::vector<DataBrowserItemID> open;
    for (DataBrowserItemID k : it->second.children) {
      auto kid = b.nodes.find(k);
      if (kid != b.nodes.end() && kid->second.open) open.push_back(k);
    }
    for (DataBrowserItemID k : open) {
      auto kid = b.nodes.find(k);
      // Each gathered child is checked again, because an earlier sort's callbacks may have removed
      // or closed it.
      if (kid != b.nodes.end() && kid->second.open) SortChildren(b, k, true);
    }
  }
}

void SortAll(Browser& b, bool notify) {
  // When notify is true, the root gets sorting and sorted notifications around the whole tree
  // sort. Property and order changes pass false.
  if (notify) Notify(b, kDataBrowserNoItem, kDataBrowserContainerSorting);
  SortChildren(b, kDataBrowserNoItem, true);
  if (notify) Notify(b, kDataBrowserNoItem, kDataBrowserContainerSorted);
}

std::vector<DataBrowserItemID> Selected(const Browser& b) {
  std::vector<DataBrowserItemID> out;
  if (b.selectedCount == 0) return out;  // a drawing asks often; no walk of every item
  // The result is in tree pre-order, so front() is the first selected row and back() the last.
  Collect(b, kDataBrowserNoItem, true, kDataBrowserItemIsSelected, &out);
  return out;
}

void Select(Browser& b, const std::vector<DataBrowserItemID>& items, DataBrowserSetOption op) {
  std::vector<DataBrowserItemID> want;
  std::unordered_set<DataBrowserItemID> asked;
  for (DataBrowserItemID i : items) {
    // The root, unknown ids and repeats are dropped. asked also remembers every valid id passed
    // in, which the assign case uses.
    if (i == kDataBrowserNoItem || !b.nodes.count(i) || !asked.insert(i).second) continue;
    want.push_back(i);
  }
  std::vector<DataBrowserItemID> on, off;
  // turn changes an item only when its selection actually differs. It refuses to select an item
  // the client reports as unselectable or inactive. Each real change is counted and recorded in on
  // or off for notification.
  auto turn = [&](DataBrowserItemID i, bool sel) {
    Node& n = b.nodes[i];
    if (n.selected == sel) return;
    if (sel && (!AskBool(b, i, kDataBrowserItemIsSelectableProperty, true) ||
                !AskBool(b, i, kDataBrowserItemIsActiveProperty, true)))
      return;
    n.selected = sel;
    if (sel) ++b.selectedCount;
    else --b.selectedCount;
    (sel ? on : off).push_back(i);
  };
  // The old selection is captured before any change. Assign must deselect the items the caller did
  // not name.
  const std::vector<DataBrowserItemID> before = Selected(b);
  switch (op) {
    // Example: with A and B selected, assigning [B, C] turns A off and C on, and leaves B
    // untouched.
    case kDataBrowserItemsAssign:
      for (DataBrowserItemID i : before)
        if (!asked.count(i)) turn(i, false);
      for (DataBrowserItemID i : want) turn(i, true);
      break;
    case kDataBrowserItemsAdd:
      for (DataBrowserItemID i : want) turn(i, true);
      break;
    case kDataBrowserItemsRemove:
      for (DataBrowserItemID i : want) turn(i, false);
      break;
    case kDataBrowserItemsToggle:
      for (DataBrowserItemID i : want) turn(i, !b.nodes[i].selected);
      break;
    // Other operations change nothing, so no notification is sent.
    default:
      break;
  }
  // One item at most: the last one chosen stays.
  if (b.selectionFlags & kDataBrowserSelectOnlyOne) {
    std::vector<DataBrowserItemID> now = Selected(b);
    if (now.size() > 1) {
      // The last item turned on wins; if none was turned on, the first selected in tree order
      // stays. Example: with A selected, adding C leaves {A, C}, so A is turned off and C kept.
      DataBrowserItemID keep = on.empty() ? now.front() : on.back();
      for (DataBrowserItemID i : now)
        if (i != keep) turn(i, false);
      // Items turned on and then off again by the single-item rule are dropped from on, so they
      // get no selected notification.
      on.erase(std::remove_if(on.begin(), on.end(),
                              [&](DataBrowserItemID i) { return !b.nodes[i].selected; }),
               on.end());
    }
  }
  // Deselections are reported first, then selections, then one selection-set notice, and only if
  // something changed. The anchor moves to the last item selected.
  for (DataBrowserItemID i : off) Notify(b, i, kDataBrowserItemDeselected);
  for (DataBrowserItemID i : on) Notify(b, i, kDataBrowserItemSelected);
  if (!on.empty()) b.anchor = on.back();
  if (!on.empty() || !off.empty()) Notify(b, kDataBrowserNoItem, kDataBrowserSelectionSetChanged);
}

const std::vector<Row>& Rows(Browser& b) {
  // The row list is cached until an item, open state, sort or callback change sets rowsDirty.
  if (!b.rowsDirty) return b.rows;
  b.rows.clear();
  if (b.openContainers == 0) {
    // Nothing below the root is open: the rows are the root's children.
    const Node& root = b.nodes[kDataBrowserNoItem];
    b.rows.reserve(root.children.size());
    // Every row at this level has depth 0.
    for (DataBrowserItemID k : root.children) b.rows.push_back({k, 0});
    b.rowsDirty = false;
    return b.rows;
  }
  // Nodes stay where they are in the map while the rows are walked: each frame keeps its
  // container's node, and each row costs one look-up, its own.
  struct Frame {
    // A pointer to the container's node is kept across the walk. This relies on map nodes staying
    // in place, as stated above.
    const Node* container;
    std::size_t next;
    int depth;
  };
  std::vector<Frame> stack{{&b.nodes[kDataBrowserNoItem], 0, 0}};
  while (!stack.empty()) {
    // f refers into the stack. It is not used after the push below, which may move the stack's
    // storage.
    Frame& f = stack.back();
    const Node& n = *f.container;
    if (f.next >= n.children.size()) {
      stack.pop_back();
      continue;
    }
    DataBrowserItemID k = n.children[f.next++];
    int depth = f.depth;
    b.rows.push_back({k, depth});
    const Node& kn = b.nodes[k];
    // Only open containers with children add a frame. A closed container shows as a single row
    // with nothing under it.
    if (kn.open && !kn.children.empty()) stack.push_back({&kn, 0, depth + 1});
  }
  b.rowsDirty = false;
  return b.rows;
}

std::vector<DataBrowserItemID> TargetPath(Browser& b) {
  std::vector<DataBrowserItemID> path;
  DataBrowserItemID t = b.target;
  // Parents are followed upward until the root or an unknown id is reached.
  while (t != kDataBrowserNoItem && b.nodes.count(t)) {
    path.push_back(t);
    t = b.nodes[t].parent;
  }
  // The root is always first. Example: target C under B under A gives [root, A, B, C]; no target
  // gives [root].
  path.push_back(kDataBrowserNoItem);
  std::reverse(path.begin(), path.end());
  return path;
}

void MoveTarget(Browser& b, DataBrowserItemID target, bool notify) {
  // An unknown target is ignored, so the tree and the target stay as they are. The root is
  // allowed, which closes every open container.
  if (target != kDataBrowserNoItem && !b.nodes.count(target)) return;
  // Close the open containers that are not on the new path.
  std::unordered_set<DataBrowserItemID> keep;
  // keep holds the target and all its ancestors except the root.
  for (DataBrowserItemID t = target; t != kDataBrowserNoItem; t = b.nodes[t].parent)
    keep.insert(t);
  std::vector<DataBrowserItemID> stale;
  for (auto& [id, n] : b.nodes)
    if (id != kDataBrowserNoItem && n.open && !keep.count(id)) stale.push_back(id);
  // Close the shallowest first; their descendants go with them.
  for (DataBrowserItemID s : stale)
    if (b.nodes.count(s)) {
      bool ancestorStale = false;
      // A container with a stale ancestor is skipped. Closing that ancestor erases it together
      // with its rows.
      for (DataBrowserItemID p = b.nodes[s].parent; p != kDataBrowserNoItem;
           p = b.nodes[p].parent)
        if (std::find(stale.begin(), stale.end(), p) != stale.end()) ancestorStale = true;
      if (!ancestorStale) CloseContainer(b, s);
    }
  std::vector<DataBrowserItemID> chain(keep.begin(), keep.end());
  std::vector<DataBrowserItemID> ordered;
  // The path is opened from the top down, so each container already has its rows before the next
  // one is opened. The target itself is opened as well.
  for (DataBrowserItemID t = target; t != kDataBrowserNoItem; t = b.nodes[t].parent)
    ordered.push_back(t);
  std::reverse(ordered.begin(), ordered.end());
  for (DataBrowserItemID t : ordered) OpenContainer(b, t);
  // The target is stored even when it did not change. Only a real change, with notify set, sends
  // the target-changed notice.
  const bool changed = b.target != target;
  b.target = target;
  if (changed && notify) Notify(b, target, kDataBrowserTargetChanged);
}

}  // namespace toolbox::controls::db

using namespace toolbox::controls::db;

// ---- Creation and configuration ------------------------------------------------------------

OSStatus CreateDataBrowserControl(WindowRef window, const Rect* boundsRect,
                                  DataBrowserViewStyle style, ControlRef* outControl) {
  // *outControl is cleared before any other check, so it is null on every failure after this
  // point.
  if (!outControl) return paramErr;
  *outControl = nullptr;
  if (!boundsRect) return paramErr;
  if (style != kDataBrowserListView && style != kDataBrowserColumnView) return paramErr;
  ControlRef c = nullptr;
  OSStatus err = CreateUserPaneControl(
      window, boundsRect, kControlSupportsFocus | kControlHandlesTracking | kControlWantsActivate,
      &c);
  if (err != noErr) return err;
  // An address freed by an earlier control may come back: forget what it held.
  auto& r = Registry();
  // Entries for the new address, and for any control that is no longer valid, are dropped before
  // the new browser is stored.
  for (auto it = r.begin(); it != r.end();)
    it = (it->first == c || !toolbox::controls::IsValidControl(it->first)) ? r.erase(it) : std::next(it);
  auto b = std::make_unique<Browser>();
  b->control = c;
  b->style = style;
  // The root node exists from creation and is marked open. OpenContainer and CloseContainer treat
  // it as always open, and openContainers never counts it.
  b->nodes[kDataBrowserNoItem].open = true;
  r[c] = std::move(b);
  // The draw proc must be installed because BrowserOf checks for it. Without it the new browser
  // would be discarded on first lookup.
  SetProc<ControlUserPaneDrawProcPtr>(c, kControlUserPaneDrawProcTag, &DrawProc);
  SetProc<ControlUserPaneHitTestProcPtr>(c, kControlUserPaneHitTestProcTag, &HitProc);
  SetProc<ControlUserPaneTrackingProcPtr>(c, kControlUserPaneTrackingProcTag, &TrackProc);
  SetProc<ControlUserPaneKeyDownProcPtr>(c, kControlUserPaneKeyDownProcTag, &KeyProc);
  SetProc<ControlUserPaneFocusProcPtr>(c, kControlUserPaneFocusProcTag, &FocusProc);
  SetProc<ControlUserPaneActivateProcPtr>(c, kControlUserPaneActivateProcTag, &ActivateProc);
  // The dispose notifier removes the registry entry and, with the window's last browser, its drop
  // handlers.
  toolbox::controls::SetControlDisposeNotifier(c, &Disposed);
  toolbox::controls::SetControlContextualMenuClickProc(c, &ContextualMenuClick);
  AttachDropHandlers(window);
  *outControl = c;
  return noErr;
}

bool IsDataBrowserControl(ControlRef control) { return BrowserOf(control) != nullptr; }

// The macro declares bp and b in the caller's scope, so it can be used once per function. It
// returns errDataBrowserNotConfigured for controls that are not browsers.
#define DB_OR_FAIL(c)                      \
  Browser* bp = BrowserOf(c);              \
  if (!bp) return errDataBrowserNotConfigured; \
  Browser& b = *bp

OSStatus SetDataBrowserViewStyle(ControlRef browser, DataBrowserViewStyle style) {
  DB_OR_FAIL(browser);
  if (style != kDataBrowserListView && style != kDataBrowserColumnView) return paramErr;
  // Setting the current style changes nothing. A real change resets both scroll offsets and
  // rebuilds the rows.
  if (b.style == style) return noErr;
  b.style = style;
  b.scrollTop = b.scrollLeft = 0;
  b.rowsDirty = true;
  Redraw(b);
  return noErr;
}

OSStatus GetDataBrowserViewStyle(ControlRef browser, DataBrowserViewStyle* style) {
  DB_OR_FAIL(browser);
  if (style) *style = b.style;
  return noErr;
}

OSStatus InitDataBrowserCallbacks(DataBrowserCallbacks* callbacks) {
  if (!callbacks) return paramErr;
  *callbacks = DataBrowserCallbacks{};
  return noErr;
}

OSStatus GetDataBrowserCallbacks(ControlRef browser, DataBrowserCallbacks* callbacks) {
  DB_OR_FAIL(browser);
  if (!callbacks) return paramErr;
  *callbacks = b.callbacks;
  return noErr;
}

OSStatus SetDataBrowserCallbacks(ControlRef browser, const DataBrowserCallbacks* callbacks) {
  DB_OR_FAIL(browser);
  // Only the latest callback version is accepted. The rows are rebuilt and the window's drop
  // handlers attached again, as the new callbacks may answer differently.
  if (!callbacks || callbacks->version != kDataBrowserLatestCallbacks) return paramErr;
  b.callbacks = *callbacks;
  b.rowsDirty = true;
  AttachDropHandlers(GetControlOwner(browser));
  return noErr;
}

OSStatus InitDataBrowserCustomCallbacks(DataBrowserCustomCallbacks* callbacks) {
  if (!callbacks) return paramErr;
  *callbacks = DataBrowserCustomCallbacks{};
  return noErr;
}

OSStatus GetDataBrowserCustomCallbacks(ControlRef browser, DataBrowserCustomCallbacks* callbacks) {
  DB_OR_FAIL(browser);
  if (!callbacks) return paramErr;
  *callbacks = b.custom;
  return noErr;
}

OSStatus SetDataBrowserCustomCallbacks(ControlRef browser,
                                       const DataBrowserCustomCallbacks* callbacks) {
  DB_OR_FAIL(browser);
  if (!callbacks || callbacks->version != kDataBrowserLatestCustomCallbacks) return paramErr;
  b.custom = *callbacks;
  return noErr;
}

OSStatus SetDataBrowserSelectionFlags(ControlRef browser, DataBrowserSelectionFlags flags) {
  DB_OR_FAIL(browser);
  b.selectionFlags = flags;
  // Switching to single selection keeps only the first selected item in tree order. Assign sends
  // the usual deselected and selection-changed notifications.
  if (flags & kDataBrowserSelectOnlyOne) {
    std::vector<DataBrowserItemID> now = Selected(b);
    if (now.size() > 1) Select(b, {now.front()}, kDataBrowserItemsAssign);
  }
  return noErr;
}

OSStatus GetDataBrowserSelectionFlags(ControlRef browser, DataBrowserSelectionFlags* flags) {
  DB_OR_FAIL(browser);
  if (flags) *flags = b.selectionFlags;
  return noErr;
}

OSStatus SetDataBrowserHasScrollBars(ControlRef browser, Boolean horiz, Boolean vert) {
  DB_OR_FAIL(browser);
  b.hasHScroll = horiz;
  b.hasVScroll = vert;
  return noErr;
}

OSStatus GetDataBrowserHasScrollBars(ControlRef browser, Boolean* horiz, Boolean* vert) {
  DB_OR_FAIL(browser);
  if (horiz) *horiz = b.hasHScroll;
  if (vert) *vert = b.hasVScroll;
  return noErr;
}

OSStatus SetDataBrowserScrollBarInset(ControlRef browser, Rect* insetRect) {
  DB_OR_FAIL(browser);
  if (!insetRect) return paramErr;
  b.scrollInset = *insetRect;
  return noErr;
}

OSStatus GetDataBrowserScrollBarInset(ControlRef browser, Rect* insetRect) {
  DB_OR_FAIL(browser);
  if (!insetRect) return paramErr;
  *insetRect = b.scrollInset;
  return noErr;
}

OSStatus SetDataBrowserTableViewHiliteStyle(ControlRef browser,
                                            DataBrowserTableViewHiliteStyle style) {
  DB_OR_FAIL(browser);
  b.hiliteStyle = style;
  return noErr;
}

OSStatus SetDataBrowserTableViewRowHeight(ControlRef browser, UInt16 height) {
  DB_OR_FAIL(browser);
  // A row height of zero is refused.
  if (height == 0) return paramErr;
  b.rowHeight = height;
  return noErr;
}

OSStatus GetDataBrowserTableViewRowHeight(ControlRef browser, UInt16* height) {
  DB_OR_FAIL(browser);
  if (height) *height = b.rowHeight;
  return noErr;
}

// ---- Items ---------------------------------------------------------------------------------

OSStatus AddDataBrowserItems(ControlRef browser, DataBrowserItemID container, UInt32 numItems,
                             const DataBrowserItemID* items,
                             DataBrowserPropertyID preSortProperty) {
  DB_OR_FAIL(browser);
  // Zero items with a null array is allowed and only marks the rows dirty and redraws.
  if (numItems && !items) return paramErr;
  if (!b.nodes.count(container)) return errDataBrowserItemNotFound;
  OSStatus result = noErr;
  std::vector<DataBrowserItemID> added;
  added.reserve(numItems);
  // One look-up an item: the container's node stays where it is while others are added.
  std::vector<DataBrowserItemID>& children = b.nodes[container].children;
  for (UInt32 i = 0; i < numItems; ++i) {
    DataBrowserItemID id = items[i];
    // The root id and ids already present are skipped with errDataBrowserItemNotAdded. The others
    // are still added, so one bad id does not undo the rest.
    if (id == kDataBrowserNoItem) {
      result = errDataBrowserItemNotAdded;  // the others still go in
      continue;
    }
    auto [node, fresh] = b.nodes.try_emplace(id);
    if (!fresh) {
      result = errDataBrowserItemNotAdded;
      continue;
    }
    node->second.parent = container;
    children.push_back(id);
    added.push_back(id);
  }
  b.rowsDirty = true;
  for (DataBrowserItemID id : added) Notify(b, id, kDataBrowserItemAdded);
  // Sorting is skipped only when the caller presorted by the current, nonzero sort property. For
  // example, with sortProperty 'name' and preSortProperty 'name', items stay in the order given.
  if (!added.empty() && (preSortProperty != b.sortProperty || b.sortProperty == 0))
    SortChildren(b, container, false);
  Redraw(b);
  return result;
}

OSStatus RemoveDataBrowserItems(ControlRef browser, DataBrowserItemID container, UInt32 numItems,
                                const DataBrowserItemID* items, DataBrowserPropertyID) {
  DB_OR_FAIL(browser);
  auto it = b.nodes.find(container);
  if (it == b.nodes.end()) return errDataBrowserItemNotFound;
  std::vector<DataBrowserItemID> gone;
  // A zero count or null array removes every child of the container.
  if (numItems == 0 || !items) {
    gone = it->second.children;
  } else {
    // Every listed item is checked before anything is removed, so a bad id or an item from another
    // container removes nothing.
    for (UInt32 i = 0; i < numItems; ++i) {
      auto n = b.nodes.find(items[i]);
      if (items[i] == kDataBrowserNoItem || n == b.nodes.end() || n->second.parent != container)
        return errDataBrowserItemNotFound;
      gone.push_back(items[i]);
    }
  }
  bool hadSelection = false;
  for (DataBrowserItemID g : gone) {
    // A repeated id is already gone by its second turn and is skipped. Each item is unlinked from
    // its parent before Erase removes it and its descendants.
    if (!b.nodes.count(g)) continue;
    hadSelection = hadSelection || b.nodes[g].selected;
    Unlink(b, g);
    Erase(b, g);
  }
  b.rowsDirty = true;
  // One selection-set notice is sent if any removed top-level item was selected. Selected
  // descendants do not trigger it.
  if (hadSelection) Notify(b, kDataBrowserNoItem, kDataBrowserSelectionSetChanged);
  Redraw(b);
  return noErr;
}

OSStatus UpdateDataBrowserItems(ControlRef browser, DataBrowserItemID container, UInt32 numItems,
                                const DataBrowserItemID* items, DataBrowserPropertyID,
                                DataBrowserPropertyID propertyID) {
  DB_OR_FAIL(browser);
  if (!b.nodes.count(container)) return errDataBrowserItemNotFound;
  // A null item array skips the per-item check.
  for (UInt32 i = 0; items && i < numItems; ++i)
    if (!b.nodes.count(items[i])) return errDataBrowserItemNotFound;
  // A changed sort column reorders the container.
  if (propertyID == b.sortProperty || propertyID == kDataBrowserItemNoProperty)
    SortChildren(b, container, false);
  Redraw(b);
  return noErr;
}

OSStatus GetDataBrowserItemCount(ControlRef browser, DataBrowserItemID container,
                                 Boolean recurse, DataBrowserItemState state,
                                 UInt32* numItems) {
  DB_OR_FAIL(browser);
  if (!numItems) return paramErr;
  if (!b.nodes.count(container)) return errDataBrowserItemNotFound;
  std::vector<DataBrowserItemID> v;
  // The count goes through the same filter and pre-order walk as GetDataBrowserItems, so the two
  // results agree.
  Collect(b, container, recurse, state, &v);
  *numItems = UInt32(v.size());
  return noErr;
}

OSStatus GetDataBrowserItems(ControlRef browser, DataBrowserItemID container, Boolean recurse,
                             DataBrowserItemState state, Handle items) {
  DB_OR_FAIL(browser);
  if (!items) return paramErr;
  if (!b.nodes.count(container)) return errDataBrowserItemNotFound;
  std::vector<DataBrowserItemID> v;
  Collect(b, container, recurse, state, &v);
  // The handle is resized to hold exactly the ids, and to zero bytes when nothing matches. A
  // resize failure is returned from MemError.
  SetHandleSize(items, Size(v.size() * sizeof(DataBrowserItemID)));
  if (MemError() != noErr) return MemError();
  if (!v.empty()) std::memcpy(*items, v.data(), v.size() * sizeof(DataBrowserItemID));
  return noErr;
}

OSStatus ForEachDataBrowserItem(ControlRef browser, DataBrowserItemID container, Boolean recurse,
                                DataBrowserItemState state, DataBrowserItemUPP callback,
                                void* clientData) {
  DB_OR_FAIL(browser);
  if (!callback) return paramErr;
  if (!b.nodes.count(container)) return errDataBrowserItemNotFound;
  std::vector<DataBrowserItemID> v;
  // The ids are gathered before any callback runs, so the callback's changes do not affect which
  // items are visited. Each item's state is read at call time; an item removed in between reports
  // no state.
  Collect(b, container, recurse, state, &v);
  for (DataBrowserItemID i : v) {
    callback(i, StateBits(b, i), clientData);
  }
  return noErr;
}

OSStatus GetDataBrowserItemState(ControlRef browser, DataBrowserItemID item,
                                 DataBrowserItemState* state) {
  DB_OR_FAIL(browser);
  if (!state) return paramErr;
  auto n = b.nodes.find(item);
  // The root is not an item and is refused here.
  if (n == b.nodes.end() || item == kDataBrowserNoItem) return errDataBrowserItemNotFound;
  *state = StateBits(b, item);
  return noErr;
}

OSStatus OpenDataBrowserContainer(ControlRef browser, DataBrowserItemID container) {
  DB_OR_FAIL(browser);
  OSStatus err = OpenContainer(b, container);
  Redraw(b);
  return err;
}

OSStatus CloseDataBrowserContainer(ControlRef browser, DataBrowserItemID container) {
  DB_OR_FAIL(browser);
  OSStatus err = CloseContainer(b, container);
  Redraw(b);
  return err;
}

OSStatus SortDataBrowserContainer(ControlRef browser, DataBrowserItemID container,
                                  Boolean sortChildren) {
  DB_OR_FAIL(browser);
  if (!b.nodes.count(container)) return errDataBrowserItemNotFound;
  Notify(b, container, kDataBrowserContainerSorting);
  // sortChildren decides whether open containers below are sorted too. The notifications bracket
  // the whole operation.
  SortChildren(b, container, sortChildren);
  Notify(b, container, kDataBrowserContainerSorted);
  Redraw(b);
  return noErr;
}

Boolean IsDataBrowserItemSelected(ControlRef browser, DataBrowserItemID item) {
  Browser* b = BrowserOf(browser);
  if (!b) return false;
  auto n = b->nodes.find(item);
  return n != b->nodes.end() && n->second.selected;
}

OSStatus SetDataBrowserSelectedItems(ControlRef browser, UInt32 numItems,
                                     const DataBrowserItemID* items,
                                     DataBrowserSetOption operation) {
  DB_OR_FAIL(browser);
  if (numItems && !items) return paramErr;
  // Operation values beyond kDataBrowserItemsRemove are refused before any item is touched.
  if (operation > kDataBrowserItemsRemove) return paramErr;
  std::vector<DataBrowserItemID> v(items, items + numItems);
  Select(b, v, operation);
  Redraw(b);
  return noErr;
}

OSStatus GetDataBrowserSelectionAnchor(ControlRef browser, DataBrowserItemID* first,
                                       DataBrowserItemID* last) {
  DB_OR_FAIL(browser);
  // first and last are the first and last selected rows in tree order. They do not come from the
  // stored anchor.
  std::vector<DataBrowserItemID> s = Selected(b);
  if (first) *first = s.empty() ? kDataBrowserNoItem : s.front();
  if (last) *last = s.empty() ? kDataBrowserNoItem : s.back();
  return noErr;
}

OSStatus RevealDataBrowserItem(ControlRef browser, DataBrowserItemID item,
                               DataBrowserPropertyID, DataBrowserRevealOptions) {
  DB_OR_FAIL(browser);
  // The root and unknown items cannot be revealed.
  if (item == kDataBrowserNoItem || !b.nodes.count(item)) return errDataBrowserItemNotFound;
  RevealRow(b, item);
  Redraw(b);
  return noErr;
}

// ---- Sorting, target, scrolling -------------------------------------------------------------

OSStatus SetDataBrowserSortProperty(ControlRef browser, DataBrowserPropertyID property) {
  DB_OR_FAIL(browser);
  // Setting the current property does nothing. A new one sorts the whole tree without
  // notifications.
  if (b.sortProperty == property) return noErr;
  b.sortProperty = property;
  SortAll(b, false);
  Redraw(b);
  return noErr;
}

OSStatus GetDataBrowserSortProperty(ControlRef browser, DataBrowserPropertyID* property) {
  DB_OR_FAIL(browser);
  if (property) *property = b.sortProperty;
  return noErr;
}

OSStatus SetDataBrowserSortOrder(ControlRef browser, DataBrowserSortOrder order) {
  DB_OR_FAIL(browser);
  if (order != kDataBrowserOrderIncreasing && order != kDataBrowserOrderDecreasing)
    return paramErr;
  // Only increasing and decreasing are accepted. Setting the current order changes nothing.
  if (b.sortOrder == order) return noErr;
  b.sortOrder = order;
  SortAll(b, false);
  Redraw(b);
  return noErr;
}

OSStatus GetDataBrowserSortOrder(ControlRef browser, DataBrowserSortOrder* order) {
  DB_OR_FAIL(browser);
  if (order) *order = b.sortOrder;
  return noErr;
}

OSStatus SetDataBrowserTarget(ControlRef browser, DataBrowserItemID target) {
  DB_OR_FAIL(browser);
  // For an unknown target, its ancestors are found by asking the client for each item's parent.
  if (target != kDataBrowserNoItem && !b.nodes.count(target)) {
    // Not a row yet: build its path from the client's parent answers and add it there.
    std::vector<DataBrowserItemID> chain{target};
    std::unordered_set<DataBrowserItemID> seen{target};
    for (;;) {
      OpaqueDataBrowserItemDataRef d;
      if (AskData(b, chain.back(), kDataBrowserItemParentContainerProperty, &d) != noErr) break;
      DataBrowserItemID parent = d.itemID;
      // The chain stops at a failed answer, at the root, at a known node (which is kept as the
      // starting container) or at a repeated id. The repeat check means a cycle in the client's
      // answers cannot loop forever.
      if (parent == kDataBrowserNoItem || b.nodes.count(parent) || !seen.insert(parent).second) {
        if (parent != kDataBrowserNoItem && b.nodes.count(parent)) chain.push_back(parent);
        break;
      }
      chain.push_back(parent);
    }
    DataBrowserItemID container = kDataBrowserNoItem;
    std::reverse(chain.begin(), chain.end());
    // Example: X's parent Y is unknown and Y's parent Z is known. The chain [Z, Y, X] opens Z,
    // adds Y under it if the open did not, then opens Y and adds X. When the chain stopped without
    // a known node, the first id goes under the root.
    for (DataBrowserItemID id : chain) {
      if (!b.nodes.count(id)) {
        if (container != kDataBrowserNoItem) OpenContainer(b, container);
        if (!b.nodes.count(id)) {  // the opening did not list it
          b.nodes[id].parent = container;
          b.nodes[container].children.push_back(id);
          b.rowsDirty = true;
          Notify(b, id, kDataBrowserItemAdded);
        }
      }
      container = id;
    }
  }
  // The target is moved without a target-changed notification.
  MoveTarget(b, target, false);
  Redraw(b);
  return noErr;
}

OSStatus GetDataBrowserTarget(ControlRef browser, DataBrowserItemID* target) {
  DB_OR_FAIL(browser);
  if (!target) return paramErr;
  *target = b.target;
  return noErr;
}

OSStatus GetDataBrowserScrollPosition(ControlRef browser, UInt32* top, UInt32* left) {
  DB_OR_FAIL(browser);
  if (top) *top = UInt32(b.scrollTop);
  if (left) *left = UInt32(b.scrollLeft);
  return noErr;
}

OSStatus SetDataBrowserScrollPosition(ControlRef browser, UInt32 top, UInt32 left) {
  DB_OR_FAIL(browser);
  const Rect c = ContentRect(b);
  // Top is clamped to the range from 0 to the content height minus the visible height. Example:
  // content 500 and visible 200 give a maximum of 300, so a request of 1000 becomes 300. Left is
  // only capped.
  const SInt32 maxTop = std::max<SInt32>(0, ContentHeight(b) - (c.bottom - c.top));
  b.scrollTop = std::clamp<SInt32>(SInt32(std::min<UInt32>(top, 0x7FFFFFFF)), 0, maxTop);
  b.scrollLeft = SInt32(std::min<UInt32>(left, 0x7FFF));
  Redraw(b);
  return noErr;
}

// ---- Columns -------------------------------------------------------------------------------

OSStatus AddDataBrowserListViewColumn(ControlRef browser, DataBrowserListViewColumnDesc* column,
                                      DataBrowserTableViewColumnIndex position) {
  DB_OR_FAIL(browser);
  if (!column) return paramErr;
  const DataBrowserPropertyID id = column->propertyDesc.propertyID;
  // Property ids up to kDataBrowserItemParentContainerProperty, and ids already used by a column,
  // are refused.
  if (id <= kDataBrowserItemParentContainerProperty) return errDataBrowserPropertyNotSupported;
  for (const Column& c : b.columns)
    if (c.desc.propertyDesc.propertyID == id) return errDataBrowserPropertyNotSupported;
  Column c;
  c.desc = *column;
  UInt16 minW = column->headerBtnDesc.minimumWidth;
  UInt16 maxW = std::max(minW, column->headerBtnDesc.maximumWidth);
  // The start width is 24 for checkbox columns and 160 otherwise, clamped to the header's limits.
  // The upper limit is the larger of minimum and maximum, with 0x7FFF only when both are zero.
  // Example: minimum 0 and maximum 100 give 100; 0 and 0 give 160.
  c.width = std::clamp<UInt16>(UInt16(column->propertyDesc.propertyType == kDataBrowserCheckboxType
                                          ? 24
                                          : 160),
                               minW, maxW ? maxW : UInt16(0x7FFF));
  // A position at or past the end appends the column.
  if (position >= b.columns.size()) b.columns.push_back(c);
  else b.columns.insert(b.columns.begin() + position, c);
  Redraw(b);
  return noErr;
}

OSStatus RemoveDataBrowserTableViewColumn(ControlRef browser, DataBrowserTableViewColumnID column) {
  DB_OR_FAIL(browser);
  auto it = std::find_if(b.columns.begin(), b.columns.end(), [&](const Column& c) {
    return c.desc.propertyDesc.propertyID == column;
  });
  if (it == b.columns.end()) return errDataBrowserPropertyNotFound;
  b.columns.erase(it);
  // A removed column stops being the disclosure or sort column. The items are not resorted here.
  if (b.disclosureColumn == column) b.disclosureColumn = 0;
  if (b.sortProperty == column) b.sortProperty = 0;
  Redraw(b);
  return noErr;
}

OSStatus GetDataBrowserTableViewColumnCount(ControlRef browser, UInt32* numColumns) {
  DB_OR_FAIL(browser);
  if (!numColumns) return paramErr;
  *numColumns = UInt32(b.columns.size());
  return noErr;
}

OSStatus GetDataBrowserTableViewColumnProperty(ControlRef browser,
                                               DataBrowserTableViewColumnIndex index,
                                               DataBrowserTableViewColumnID* property) {
  DB_OR_FAIL(browser);
  if (!property) return paramErr;
  if (index >= b.columns.size()) return errDataBrowserPropertyNotFound;
  *property = b.columns[index].desc.propertyDesc.propertyID;
  return noErr;
}

static Column* FindColumn(Browser& b, DataBrowserTableViewColumnID id) {
  for (Column& c : b.columns)
    if (c.desc.propertyDesc.propertyID == id) return &c;
  return nullptr;
}

OSStatus SetDataBrowserTableViewNamedColumnWidth(ControlRef browser,
                                                 DataBrowserTableViewColumnID column,
                                                 UInt16 width) {
  DB_OR_FAIL(browser);
  Column* c = FindColumn(b, column);
  if (!c) return errDataBrowserPropertyNotFound;
  // The width is stored as given, without the header limits used when the column was added.
  c->width = width;
  Redraw(b);
  return noErr;
}

OSStatus GetDataBrowserTableViewNamedColumnWidth(ControlRef browser,
                                                 DataBrowserTableViewColumnID column,
                                                 UInt16* width) {
  DB_OR_FAIL(browser);
  Column* c = FindColumn(b, column);
  if (!c) return errDataBrowserPropertyNotFound;
  if (width) *width = c->width;
  return noErr;
}

OSStatus SetDataBrowserListViewDisclosureColumn(ControlRef browser,
                                                DataBrowserTableViewColumnID column,
                                                Boolean expandableRows) {
  DB_OR_FAIL(browser);
  // Column 0 is always accepted and clears the disclosure column. Any other id must name an
  // existing column.
  if (column && !FindColumn(b, column)) return errDataBrowserPropertyNotFound;
  b.disclosureColumn = column;
  b.expandableRows = expandableRows;
  Redraw(b);
  return noErr;
}

OSStatus GetDataBrowserListViewDisclosureColumn(ControlRef browser,
                                                DataBrowserTableViewColumnID* column,
                                                Boolean* expandableRows) {
  DB_OR_FAIL(browser);
  if (column) *column = b.disclosureColumn;
  if (expandableRows) *expandableRows = b.expandableRows;
  return noErr;
}

OSStatus SetDataBrowserListViewHeaderBtnHeight(ControlRef browser, UInt16 height) {
  DB_OR_FAIL(browser);
  b.headerHeight = height;
  Redraw(b);
  return noErr;
}

// ---- Item data -----------------------------------------------------------------------------

#define DATA_OR_FAIL(d) \
  if (!(d)) return errDataBrowserInvalidPropertyData

OSStatus SetDataBrowserItemDataText(DataBrowserItemDataRef d, DataBrowserText text) {
  DATA_OR_FAIL(d);
  // A null text is stored as empty. The has-flags set here tell readers such as AskBool whether a
  // value was supplied at all.
  d->text = text ? text : "";
  d->hasText = true;
  return noErr;
}
OSStatus GetDataBrowserItemDataText(DataBrowserItemDataRef d, std::string* text) {
  DATA_OR_FAIL(d);
  if (!text) return paramErr;
  *text = d->text;
  return noErr;
}
OSStatus SetDataBrowserItemDataIcon(DataBrowserItemDataRef d, IconRef icon) {
  DATA_OR_FAIL(d);
  d->icon = icon;
  d->hasIcon = true;
  return noErr;
}
OSStatus GetDataBrowserItemDataIcon(DataBrowserItemDataRef d, IconRef* icon) {
  DATA_OR_FAIL(d);
  if (!icon) return paramErr;
  *icon = d->icon;
  return noErr;
}
OSStatus SetDataBrowserItemDataDateTime(DataBrowserItemDataRef d, UInt32 dateTime) {
  DATA_OR_FAIL(d);
  d->dateTime = dateTime;
  d->hasDate = true;
  return noErr;
}
OSStatus GetDataBrowserItemDataDateTime(DataBrowserItemDataRef d, UInt32* dateTime) {
  DATA_OR_FAIL(d);
  if (!dateTime) return paramErr;
  *dateTime = d->dateTime;
  return noErr;
}
OSStatus SetDataBrowserItemDataLongDateTime(DataBrowserItemDataRef d, SInt64 longDateTime) {
  DATA_OR_FAIL(d);
  // The long date is clamped into the 32-bit field. Negative values become 0, and values past 32
  // bits become 0xFFFFFFFF.
  d->dateTime = UInt32(std::clamp<SInt64>(longDateTime, 0, 0xFFFFFFFFLL));
  d->hasDate = true;
  return noErr;
}
OSStatus SetDataBrowserItemDataButtonValue(DataBrowserItemDataRef d, ThemeButtonValue value) {
  DATA_OR_FAIL(d);
  d->button = value;
  return noErr;
}
OSStatus GetDataBrowserItemDataButtonValue(DataBrowserItemDataRef d, ThemeButtonValue* value) {
  DATA_OR_FAIL(d);
  if (!value) return paramErr;
  *value = d->button;
  return noErr;
}
OSStatus SetDataBrowserItemDataValue(DataBrowserItemDataRef d, SInt32 value) {
  DATA_OR_FAIL(d);
  d->value = value;
  return noErr;
}
OSStatus GetDataBrowserItemDataValue(DataBrowserItemDataRef d, SInt32* value) {
  DATA_OR_FAIL(d);
  if (!value) return paramErr;
  *value = d->value;
  return noErr;
}
OSStatus SetDataBrowserItemDataBooleanValue(DataBrowserItemDataRef d, Boolean value) {
  DATA_OR_FAIL(d);
  d->boolean = value;
  d->hasBoolean = true;
  return noErr;
}
OSStatus GetDataBrowserItemDataBooleanValue(DataBrowserItemDataRef d, Boolean* value) {
  DATA_OR_FAIL(d);
  if (!value) return paramErr;
  *value = d->boolean;
  return noErr;
}
OSStatus SetDataBrowserItemDataIsContainer(DataBrowserItemDataRef d, Boolean value) {
  // The container answer is stored as the plain boolean, which IsContainer reads through AskBool.
  return SetDataBrowserItemDataBooleanValue(d, value);
}
OSStatus SetDataBrowserItemDataItemID(DataBrowserItemDataRef d, DataBrowserItemID item) {
  DATA_OR_FAIL(d);
  d->itemID = item;
  return noErr;
}
OSStatus GetDataBrowserItemDataItemID(DataBrowserItemDataRef d, DataBrowserItemID* item) {
  DATA_OR_FAIL(d);
  if (!item) return paramErr;
  *item = d->itemID;
  return noErr;
}
OSStatus SetDataBrowserItemDataProperty(DataBrowserItemDataRef d, DataBrowserPropertyID p) {
  DATA_OR_FAIL(d);
  d->property = p;
  return noErr;
}
OSStatus GetDataBrowserItemDataProperty(DataBrowserItemDataRef d, DataBrowserPropertyID* p) {
  DATA_OR_FAIL(d);
  if (!p) return paramErr;
  *p = d->property;
  return noErr;
}
OSStatus SetDataBrowserItemDataDrawState(DataBrowserItemDataRef d, ThemeDrawState state) {
  DATA_OR_FAIL(d);
  d->drawState = state;
  return noErr;
}

bool CopyDataBrowserItemHelpText(ControlRef browser, DataBrowserItemID item,
                                 DataBrowserPropertyID property, std::string* text) {
  Browser* b = BrowserOf(browser);
  // Without a help callback there is no help text.
  if (!b || !b->callbacks.u.itemHelpContentCallback) return false;
  HMHelpContentRec rec;
  HMContentProvidedType provided = kHMContentNotProvided;
  b->callbacks.u.itemHelpContentCallback(browser, item, property, kHMSupplyContent, &provided,
                                         &rec);
  if (provided != kHMContentProvided) return false;
  // The maximum content entry is used when it holds content; otherwise the minimum one is used.
  const HMHelpContent& c = rec.content[kHMMaximumContentIndex].contentType != kHMNoContent
                               ? rec.content[kHMMaximumContentIndex]
                               : rec.content[kHMMinimumContentIndex];
  // The text is copied out before the callback is asked to dispose of the content record.
  if (text) *text = c.text;
  b->callbacks.u.itemHelpContentCallback(browser, item, property, kHMDisposeContent, &provided,
                                         &rec);
  return true;
}
