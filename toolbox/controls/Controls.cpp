// The Control Manager's records: creation and disposal, the embedding hierarchy, keyboard
// focus, visibility, activity and values.
#include "toolbox/controls/Controls.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "toolbox/controls/ControlEditText.h"
#include "toolbox/controls/ControlMenus.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/controls/ControlRecord.h"
#include "toolbox/quickdraw/QDRects.h"

namespace toolbox::controls::cm {

// Popups reach the Menu Manager through these hooks by default; the Set functions below replace
// them, and a null hook makes the code that uses it skip the menu work.
PopupMenuTracker gPopupMenuTracker = MenuManagerPopUp;
MenuItemCounter gMenuItemCounter = MenuManagerItemCount;
MenuItemTextGetter gMenuItemTextGetter = MenuManagerItemText;
MenuFinder gMenuFinder = MenuManagerFindMenu;

// Nothing happens when a menu is already attached, the ID is zero or no finder is set. Example: a
// menu of 3 items gives maximum 3 and value 1 stays 1; an empty menu gives maximum = minimum = 1.
// StoreValue re-clamps the value into the new range.
void AttachMenuOfID(ControlRef c) {
  if (c->menu || c->menuID == 0 || !gMenuFinder) return;
  c->menu = gMenuFinder(c->menuID);
  if (!c->menu || !gMenuItemCounter) return;
  c->maximum = std::max<SInt32>(c->minimum, gMenuItemCounter(c->menu));
  StoreValue(c, c->value);
}

// ownsMenu is cleared even when there is no menu, so calling this twice never disposes of the same
// menu twice; the menu pointer itself is left as it was.
void ReleaseOwnedMenu(ControlRef c) {
  if (c->ownsMenu && c->menu) DisposeMenu(c->menu);
  c->ownsMenu = false;
}

namespace {

// Function-local statics, so the maps exist on first use whatever the order of static
// initialisation.
std::unordered_map<WindowRef, WindowControls>& Windows() {
  static std::unordered_map<WindowRef, WindowControls> windows;
  return windows;
}

// Every record made and not yet destroyed. IsLive checks membership before reading magic, so a
// pointer to a freed record is never dereferenced.
std::unordered_set<ControlRef>& Live() {
  static std::unordered_set<ControlRef> live;
  return live;
}

// Pre-order: a control comes before all its subs, and subs in their embedding order.
void CollectDepthFirst(ControlRef c, std::vector<ControlRef>& out) {
  out.push_back(c);
  for (ControlRef s : c->subs) CollectDepthFirst(s, out);
}

// A control is listed either in its embedder's subs or, with no embedder, in the window's top
// list; the root has neither and is left as it is.
void Unlink(ControlRef c) {
  if (c->super) {
    auto& v = c->super->subs;
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
    c->super = nullptr;
  } else if (WindowControls* wc = FindControlsOf(c->window)) {
    auto& v = wc->top;
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
  }
}

// Walks up through super, so a control counts as its own ancestor.
bool IsAncestorOrSelf(ControlRef maybeAncestor, ControlRef c) {
  for (ControlRef p = c; p; p = p->super)
    if (p == maybeAncestor) return true;
  return false;
}

void DestroyTree(ControlRef c) {
  // What a hold kept back is drawn before any of it goes, as it would have been by then.
  DrawHeldControls(c->window);
  while (!c->subs.empty()) DestroyTree(c->subs.back());
  // The notifier is cleared before it is called, so a notifier that disposes of the control again
  // does not hear of it twice.
  if (ControlDisposeNotifier notify = c->disposeNotifier) {
    c->disposeNotifier = nullptr;
    notify(c);
  }
  if (c->kind == Kind::kEditText) DisposeEditText(c);
  ReleaseOwnedMenu(c);
  // The window entry must not keep pointing at a record about to be deleted.
  if (WindowControls* wc = FindControlsOf(c->window)) {
    if (wc->focus == c) wc->focus = nullptr;
    if (wc->root == c) wc->root = nullptr;
  }
  Unlink(c);
  Live().erase(c);
  // magic is zeroed so any stale copy of the pointer fails the magic check as well as the live-set
  // check.
  c->magic = 0;
  delete c;
}

// The controls that can take the focus, in the window's focus order.
std::vector<ControlRef> FocusChain(WindowRef w) {
  // Focus order is drawing order: embedders before their subs, root tree first, then top-level
  // controls in creation order.
  std::vector<ControlRef> chain;
  for (ControlRef c : AllControls(w))
    if (CanFocus(c) && EffectivelyVisible(c) && EffectivelyActive(c) && EffectivelyEnabled(c))
      chain.push_back(c);
  return chain;
}

// Every control's caret state follows the focus, not only edit text; the caret tick restarts so a
// newly focused field begins with its caret shown.
void NotifyFocus(ControlRef c, ControlFocusPart part) {
  if (c && c->kind == Kind::kUserPane && c->pane.focus) c->pane.focus(c, part);
  if (c && c->kind == Kind::kEditText) EditTextFocus(c, part != kControlFocusNoPart);
  if (c) {
    c->caretOn = part != kControlFocusNoPart;
    c->lastCaretTick = TickCount();
    Redraw(c);
  }
}

// The chain wraps around: with A, B, C and C focused, forward gives A; with no focus in the chain,
// forward gives A and backward gives C.
OSStatus MoveFocus(WindowRef w, bool forward) {
  if (!IsValidWindowPtr(w)) return errInvalidWindowRef;
  WindowControls& wc = ControlsOf(w);
  std::vector<ControlRef> chain = FocusChain(w);
  if (chain.empty()) return errCouldntSetFocus;
  auto it = std::find(chain.begin(), chain.end(), wc.focus);
  ControlRef next;
  if (it == chain.end()) next = forward ? chain.front() : chain.back();
  else if (forward) next = (it + 1 == chain.end()) ? chain.front() : *(it + 1);
  else next = (it == chain.begin()) ? chain.back() : *(it - 1);
  return SetKeyboardFocus(w, next, forward ? kControlFocusNextPart : kControlFocusPrevPart);
}

// Clamps instead of truncating: 40000 becomes 32767 and -40000 becomes -32768.
SInt16 Pin16(SInt32 v) {
  return SInt16(std::clamp<SInt32>(v, std::numeric_limits<SInt16>::min(),
                                   std::numeric_limits<SInt16>::max()));
}

}  // namespace

// Null, a destroyed record or a record whose magic was cleared all fail.
bool IsLive(ControlRef c) { return c && Live().count(c) && c->magic == kControlMagic; }

// The dispose hook is registered once, on the first call; after that, disposing of a window kills
// its controls.
WindowControls& ControlsOf(WindowRef w) {
  // A window disposed of takes its controls with it.
  static const bool hooked = (toolbox::windows::AddWindowDisposeHook(&KillControls), true);
  (void)hooked;
  return Windows()[w];
}

WindowControls* FindControlsOf(WindowRef w) {
  auto it = Windows().find(w);
  return it == Windows().end() ? nullptr : &it->second;
}

// Empty for a window that has no entry; nothing is created by asking.
std::vector<ControlRef> AllControls(WindowRef w) {
  std::vector<ControlRef> out;
  WindowControls* wc = FindControlsOf(w);
  if (!wc) return out;
  if (wc->root) CollectDepthFirst(wc->root, out);
  for (ControlRef c : wc->top) CollectDepthFirst(c, out);
  return out;
}

// Checks the control and every embedder up to the top; one hidden level hides everything below it.
// The active and enabled checks below work the same way.
bool EffectivelyVisible(ControlRef c) {
  for (ControlRef p = c; p; p = p->super)
    if (!p->visible) return false;
  return true;
}
bool EffectivelyActive(ControlRef c) {
  for (ControlRef p = c; p; p = p->super)
    if (!p->active) return false;
  return true;
}
bool EffectivelyEnabled(ControlRef c) {
  for (ControlRef p = c; p; p = p->super)
    if (!p->enabled) return false;
  return true;
}

// User panes embed only when their features say so; every other kind outside this list never
// embeds.
bool CanEmbed(ControlRef c) {
  switch (c->kind) {
    case Kind::kRoot:
    case Kind::kGroupBox:
    case Kind::kCheckGroupBox:
    case Kind::kPopupGroupBox:
    case Kind::kTabs:
    case Kind::kPlacard:
    case Kind::kWindowHeader:
      return true;
    case Kind::kUserPane:
      return (c->features & kControlSupportsEmbedding) != 0;
    default:
      return false;
  }
}

// A clock marked display-only cannot take the focus; user panes can only when their features say
// so.
bool CanFocus(ControlRef c) {
  switch (c->kind) {
    case Kind::kEditText:
    case Kind::kClock:
    case Kind::kListBox:
      return !(c->kind == Kind::kClock && (c->clockFlags & kControlClockFlagDisplayOnly));
    case Kind::kUserPane:
      return (c->features & kControlSupportsFocus) != 0;
    default:
      return false;
  }
}

// The upper bound is never below the minimum, so an inverted range pins to the minimum. Example:
// minimum 0, maximum 10 and 15 store 10; minimum 5, maximum 2 and 3 store 5.
bool StoreValue(ControlRef c, SInt32 v) {
  v = std::clamp(v, c->minimum, std::max(c->minimum, c->maximum));
  if (v == c->value) return false;
  c->value = v;
  return true;
}

// Popup IDs are matched first; the rest are sorted by family, procID / 16, with the low bits as
// the variant. In family 0, procID % 8 of 1 is a check box, 2 a radio button and anything else a
// push button; in family 10, % 4 picks the title style of the group box.
Kind KindOfProcID(SInt16 procID) {
  if (procID == popupMenuProc || (procID >= popupMenuProc && procID < popupMenuProc + 16))
    return Kind::kPopupButton;
  switch (procID / 16) {
    case 0:
      return procID % 8 == 1 ? Kind::kCheckBox
             : procID % 8 == 2 ? Kind::kRadioButton : Kind::kPushButton;
    case 1: return Kind::kScrollBar;
    case 2: return Kind::kBevelButton;
    case 3: return Kind::kSlider;
    case 4: return Kind::kTriangle;
    case 5: return Kind::kProgressBar;
    case 6: return Kind::kLittleArrows;
    case 7: return Kind::kChasingArrows;
    case 8: return Kind::kTabs;
    case 9: return Kind::kSeparator;
    case 10:
      switch (procID % 4) {
        case 1: return Kind::kCheckGroupBox;
        case 2: return Kind::kPopupGroupBox;
        default: return Kind::kGroupBox;
      }
    case 11: return Kind::kImageWell;
    case 12: return Kind::kPopupArrow;
    case 14: return Kind::kPlacard;
    case 15: return Kind::kClock;
    case 16: return Kind::kUserPane;
    case 17: return Kind::kEditText;
    case 18: return Kind::kStaticText;
    case 19: return Kind::kPicture;
    case 20: return Kind::kIcon;
    case 21: return Kind::kWindowHeader;
    case 22: return Kind::kListBox;
    case 23:
      switch (procID) {
        case kControlCheckBoxProc:
        case kControlCheckBoxAutoToggleProc: return Kind::kCheckBox;
        case kControlRadioButtonProc:
        case kControlRadioButtonAutoToggleProc: return Kind::kRadioButton;
        default: return Kind::kPushButton;
      }
    case 24: return Kind::kScrollBar;
    case 25: return Kind::kPopupButton;
    default: return Kind::kUserPane;  // unknown kinds behave as plain panes
  }
}

// A null string gives an empty title; otherwise the first byte is the length and the bytes follow.
std::string FromPascal(ConstStr255Param s) {
  if (!s) return {};
  return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

// Titles over 255 bytes are cut to 255, the most a length byte holds.
void ToPascal(const std::string& s, Str255 out) {
  const std::size_t n = std::min<std::size_t>(s.size(), 255);
  out[0] = UInt8(n);
  std::copy_n(s.data(), n, reinterpret_cast<char*>(out + 1));
}

// The maximum is raised to the minimum and the value clamped into that range before anything else
// sees them. The record joins the live set, then embeds in the window's root when there is one, or
// else goes to the end of the top list.
ControlRef MakeControl(WindowRef w, const Rect& bounds, ConstStr255Param title, bool visible,
                       SInt32 value, SInt32 minimum, SInt32 maximum, SInt16 procID) {
  auto* c = new OpaqueControlRef;
  c->magic = kControlMagic;
  c->window = w;
  c->procID = procID;
  c->kind = KindOfProcID(procID);
  c->variant = SInt16(procID & 15);
  c->bounds = bounds;
  c->title = FromPascal(title);
  c->visible = visible;
  c->minimum = minimum;
  c->maximum = std::max(minimum, maximum);
  c->value = std::clamp(value, c->minimum, c->maximum);
  Live().insert(c);
  WindowControls& wc = ControlsOf(w);
  if (wc.root) {
    c->super = wc.root;
    wc.root->subs.push_back(c);
  } else {
    wc.top.push_back(c);
  }
  return c;
}

}  // namespace toolbox::controls::cm

namespace toolbox::controls {

using namespace cm;

bool IsValidControl(ControlRef c) { return IsLive(c); }

// Held redraws go out first, since changing the look changes how the control draws; every sub, at
// every depth, takes the same look.
void SetControlGrayscaleLook(ControlRef c, bool grayscale) {
  if (!IsLive(c)) return;
  DrawHeldControls(c->window);
  c->grayscale = grayscale;
  for (ControlRef s : c->subs) SetControlGrayscaleLook(s, grayscale);
}
bool IsControlGrayscaleLook(ControlRef c) { return IsLive(c) && c->grayscale; }
void SetPopupMenuTracker(PopupMenuTracker tracker) { gPopupMenuTracker = tracker; }
void SetMenuItemCounter(MenuItemCounter counter) { gMenuItemCounter = counter; }
void SetMenuItemTextGetter(MenuItemTextGetter getter) { gMenuItemTextGetter = getter; }
void SetMenuFinder(MenuFinder finder) { gMenuFinder = finder; }

void SetControlContextualMenuClickProc(ControlRef c, ControlContextualMenuClickProc proc) {
  if (IsLive(c)) c->contextualMenuClick = proc;
}

void SetControlDisposeNotifier(ControlRef c, ControlDisposeNotifier notifier) {
  if (IsLive(c)) c->disposeNotifier = notifier;
}

// The window keys are copied first because KillControls erases each entry from the map, which
// would break a loop over the map itself.
void ResetControlManager() {
  std::vector<WindowRef> windows;
  for (auto& [w, wc] : Windows()) windows.push_back(w);
  for (WindowRef w : windows) KillControls(w);
  Windows().clear();
}

}  // namespace toolbox::controls

using namespace toolbox::controls::cm;

// ---- Creation and disposal -------------------------------------------------------------------

ControlRef NewControl(WindowRef w, const Rect* bounds, ConstStr255Param title, Boolean visible,
                      SInt16 value, SInt16 minimum, SInt16 maximum, SInt16 procID,
                      RefCon refCon) {
  // An invalid window or missing bounds makes no control.
  if (!IsValidWindowPtr(w) || !bounds) return nullptr;
  ControlRef c;
  // Example: minimum 128, maximum 80 and value 1 ask for menu 128, an 80-pixel title and title
  // style 1; the control starts at value 1 of 1 until AttachMenuOfID widens the range.
  if (KindOfProcID(procID) == Kind::kPopupButton) {
    // A popup's numbers say how it is made: the menu ID in the minimum, the title width in
    // the maximum and the title style in the value; its value then counts menu items.
    c = MakeControl(w, *bounds, title, visible, 1, 1, 1, procID);
    c->menuID = minimum;
    c->titleWidth = maximum;
    c->titleStyle = Style(value);
    AttachMenuOfID(c);
  } else if (KindOfProcID(procID) == Kind::kSlider && (procID & kControlSliderHasTickMarks)) {
    // A slider with tick marks takes their number from the initial value and starts at its
    // minimum; the caller sets its value afterwards.
    c = MakeControl(w, *bounds, title, visible, minimum, minimum, maximum, procID);
    // A negative tick-mark count becomes zero.
    c->tickMarks = UInt16(std::max<SInt16>(0, value));
  } else {
    c = MakeControl(w, *bounds, title, visible, value, minimum, maximum, procID);
  }
  c->refCon = refCon;
  // Only the four auto-toggle proc IDs toggle themselves on a click; every other procID leaves
  // values to the caller.
  c->autoToggle = procID == kControlCheckBoxAutoToggleProc ||
                  procID == kControlRadioButtonAutoToggleProc ||
                  procID == kControlTriangleAutoToggleProc ||
                  procID == kControlTriangleLeftFacingAutoToggleProc;
  // An odd triangle procID points left.
  if (c->kind == Kind::kTriangle && (procID & 1)) c->orientation = kControlDisclosureTrianglePointLeft;
  if (c->kind == Kind::kSlider) {
    c->live = (procID & kControlSliderLiveFeedback) != 0;
    // Non-directional wins over reverse direction when both bits are set.
    c->orientation = (procID & kControlSliderNonDirectional)     ? kControlSliderDoesNotPoint
                     : (procID & kControlSliderReverseDirection) ? kControlSliderPointsUpOrLeft
                                                                 : kControlSliderPointsDownOrRight;
  }
  if (c->kind == Kind::kScrollBar) c->live = procID == kControlScrollBarLiveProc;
  // Proc IDs below the secondary text-title group box are primary group boxes.
  if (c->kind == Kind::kGroupBox || c->kind == Kind::kCheckGroupBox ||
      c->kind == Kind::kPopupGroupBox)
    c->primary = procID < kControlGroupBoxSecondaryTextTitleProc;
  if (c->kind == Kind::kEditText) c->password = procID == kControlEditTextPasswordProc;
  // Static and edit text start with their title as their text.
  if (c->kind == Kind::kStaticText || c->kind == Kind::kEditText) c->text = c->title;
  if (c->kind == Kind::kTabs) {
    // Odd tab proc IDs are small tabs; each pair of IDs after kControlTabLargeProc is one
    // direction.
    c->size = (procID & 1) ? kControlTabSizeSmall : kControlTabSizeLarge;
    c->orientation = UInt16((procID - kControlTabLargeProc) / 2);
  }
  if (c->kind == Kind::kClock) {
    c->clockFlags = kControlClockFlagStandard;
  }
  // A visible control draws as soon as it is made.
  if (visible) Redraw(c);
  return c;
}

// Visibility, window and bounds are captured first because DestroyTree deletes the record; the
// area is invalidated only when the control was showing and the window still exists.
void DisposeControl(ControlRef c) {
  if (!IsLive(c)) return;
  const bool wasShown = EffectivelyVisible(c);
  WindowRef w = c->window;
  Rect r = c->bounds;
  DestroyTree(c);
  if (wasShown && IsValidWindowPtr(w)) InvalWindowRect(w, &r);
}

void KillControls(WindowRef w) {
  WindowControls* wc = FindControlsOf(w);
  if (!wc) return;
  while (!wc->top.empty()) DestroyTree(wc->top.back());
  if (wc->root) DestroyTree(wc->root);
  Windows().erase(w);
}

// A root is only allowed in a window with no controls at all. It covers the whole coordinate
// range, so every point of the window falls inside it.
OSStatus CreateRootControl(WindowRef w, ControlRef* out) {
  if (out) *out = nullptr;
  if (!IsValidWindowPtr(w)) return errInvalidWindowRef;
  WindowControls& wc = ControlsOf(w);
  if (wc.root) return errRootAlreadyExists;
  if (!wc.top.empty()) return errControlsAlreadyExist;
  Rect all{-32768, -32768, 32767, 32767};
  ControlRef root = MakeControl(w, all, nullptr, true, 0, 0, 0, kControlUserPaneProc);
  // MakeControl, finding no root yet, put the new record in the top list; clearing it keeps the
  // root out of that list.
  wc.top.clear();
  // The kind is overwritten from the user pane that MakeControl derived, so the root is skipped by
  // hit tests and never embedded.
  root->kind = Kind::kRoot;
  root->features = kControlSupportsEmbedding | kControlSupportsFocus;
  wc.root = root;
  if (out) *out = root;
  return noErr;
}

// Fails when the window has no entry or no root; out is null then.
OSStatus GetRootControl(WindowRef w, ControlRef* out) {
  if (!out) return paramErr;
  *out = nullptr;
  WindowControls* wc = FindControlsOf(w);
  if (!wc || !wc->root) return errNoRootControl;
  *out = wc->root;
  return noErr;
}

// ---- Embedding ---------------------------------------------------------------------------------

OSStatus EmbedControl(ControlRef c, ControlRef container) {
  // Checks run in order: both records live, the control not the root, no cycle, an embedder as
  // container, and one window for both.
  if (!IsLive(c) || !IsLive(container)) return controlHandleInvalidErr;
  if (c->kind == Kind::kRoot) return errCantEmbedRoot;
  // Embedding a control into itself or into one of its own subs would make a loop in the tree.
  if (IsAncestorOrSelf(c, container)) return errCantEmbedIntoSelf;
  if (!CanEmbed(container)) return errControlIsNotEmbedder;
  if (c->window != container->window) return paramErr;
  DrawHeldControls(c->window);
  Unlink(c);
  c->super = container;
  container->subs.push_back(c);
  // An embedded control takes its new container's look, except from the root.
  if (c->grayscale != container->grayscale && container->kind != Kind::kRoot)
    toolbox::controls::SetControlGrayscaleLook(c, container->grayscale);
  return noErr;
}

OSStatus AutoEmbedControl(ControlRef c, WindowRef w) {
  if (!IsLive(c)) return controlHandleInvalidErr;
  WindowControls* wc = FindControlsOf(w);
  if (!wc || !wc->root) return errNoRootControl;
  // The deepest embedder, front-most first, whose bounds hold the control's.
  ControlRef best = wc->root;
  // AllControls runs in drawing order, so a later embedder that also holds the control, deeper or
  // further front, replaces an earlier one. The control's own subtree is skipped.
  for (ControlRef e : AllControls(w)) {
    if (e == c || !CanEmbed(e) || e->kind == Kind::kRoot || IsAncestorOrSelf(c, e)) continue;
    Rect sect;
    SectRect(&e->bounds, &c->bounds, &sect);
    // The intersection equals the control's bounds only when the embedder's bounds wholly contain
    // them; a control reaching outside every embedder stays in the root.
    if (EqualRect(&sect, &c->bounds)) best = e;
  }
  return EmbedControl(c, best);
}

OSStatus GetSuperControl(ControlRef c, ControlRef* outParent) {
  if (!outParent) return paramErr;
  *outParent = nullptr;
  if (!IsLive(c)) return controlHandleInvalidErr;
  // A top-level control or the root has no embedder and answers errControlIsNotEmbedder.
  if (!c->super) return errControlIsNotEmbedder;
  *outParent = c->super;
  return noErr;
}

OSStatus CountSubControls(ControlRef c, UInt16* out) {
  if (!out) return paramErr;
  *out = 0;
  if (!IsLive(c)) return controlHandleInvalidErr;
  if (!CanEmbed(c)) return errControlIsNotEmbedder;
  *out = UInt16(c->subs.size());
  return noErr;
}

OSStatus GetIndexedSubControl(ControlRef c, UInt16 index, ControlRef* out) {
  if (!out) return paramErr;
  *out = nullptr;
  if (!IsLive(c)) return controlHandleInvalidErr;
  if (!CanEmbed(c)) return errControlIsNotEmbedder;
  // Indexes are 1-based: index 1 is subs[0] and index 0 is refused.
  if (index < 1 || index > c->subs.size()) return paramErr;
  *out = c->subs[index - 1];
  return noErr;
}

WindowRef GetControlOwner(ControlRef c) { return IsLive(c) ? c->window : nullptr; }

// ---- Focus -------------------------------------------------------------------------------------

OSStatus SetKeyboardFocus(WindowRef w, ControlRef c, ControlFocusPart part) {
  if (!IsValidWindowPtr(w)) return errInvalidWindowRef;
  WindowControls& wc = ControlsOf(w);
  // A null control or the no-focus part clears the focus and tells the old holder, when it is
  // still live.
  if (!c || part == kControlFocusNoPart) {
    ControlRef old = wc.focus;
    wc.focus = nullptr;
    if (IsLive(old)) NotifyFocus(old, kControlFocusNoPart);
    return noErr;
  }
  if (!IsLive(c) || c->window != w) return controlHandleInvalidErr;
  if (!CanFocus(c)) return errControlDoesntSupportFocus;
  if (!EffectivelyVisible(c) || !EffectivelyActive(c) || !EffectivelyEnabled(c))
    return errCouldntSetFocus;
  // Focusing the control that already holds the focus tells no one and keeps its selection.
  if (wc.focus == c) return noErr;
  ControlRef old = wc.focus;
  wc.focus = c;
  if (IsLive(old)) NotifyFocus(old, kControlFocusNoPart);
  if (c->kind == Kind::kEditText) {
    // A field that takes the focus selects its whole text.
    c->selStart = 0;
    c->selEnd = SInt16(c->text.size());
    SyncToTE(c);
  }
  NotifyFocus(c, part);
  return noErr;
}

OSStatus GetKeyboardFocus(WindowRef w, ControlRef* out) {
  if (!out) return paramErr;
  *out = nullptr;
  if (!IsValidWindowPtr(w)) return errInvalidWindowRef;
  if (WindowControls* wc = FindControlsOf(w)) *out = wc->focus;
  return noErr;
}

OSStatus ClearKeyboardFocus(WindowRef w) {
  return SetKeyboardFocus(w, nullptr, kControlFocusNoPart);
}
OSStatus AdvanceKeyboardFocus(WindowRef w) { return MoveFocus(w, true); }
OSStatus ReverseKeyboardFocus(WindowRef w) { return MoveFocus(w, false); }

// ---- State -------------------------------------------------------------------------------------

void HiliteControl(ControlRef c, ControlPartCode state) {
  if (!IsLive(c)) return;
  // Asking for the inactive part deactivates instead of highlighting.
  if (state == kControlInactivePart) {
    DeactivateControl(c);
    return;
  }
  // Any other highlight request also makes the control active again, and redraws only when the
  // part changes.
  if (!c->active) c->active = true;
  if (c->hilite == state) return;
  c->hilite = state;
  Redraw(c);
}

// Inactive beats disabled, and both beat the stored highlight; either one anywhere up the
// embedders counts.
ControlPartCode GetControlHilite(ControlRef c) {
  if (!IsLive(c)) return 0;
  if (!EffectivelyActive(c)) return kControlInactivePart;
  if (!EffectivelyEnabled(c)) return kControlDisabledPart;
  return c->hilite;
}

Boolean IsControlHilited(ControlRef c) {
  const ControlPartCode h = GetControlHilite(c);
  return h != 0 && h != kControlInactivePart && h != kControlDisabledPart;
}

void ShowControl(ControlRef c) { SetControlVisibility(c, true, true); }
void HideControl(ControlRef c) { SetControlVisibility(c, false, true); }

// The visibility flag is set even when doDraw is false; only the drawing and invalidation are
// skipped then.
OSStatus SetControlVisibility(ControlRef c, Boolean isVisible, Boolean doDraw) {
  if (!IsLive(c)) return controlHandleInvalidErr;
  const bool v = isVisible != 0;
  if (c->visible == v) return noErr;
  DrawHeldControls(c->window);
  c->visible = v;
  if (!v) {
    WindowControls* wc = FindControlsOf(c->window);
    // Hiding an embedder also drops the focus from any control inside it that is no longer
    // visible.
    if (wc && wc->focus && !EffectivelyVisible(wc->focus)) wc->focus = nullptr;
    if (doDraw && IsValidWindowPtr(c->window)) InvalWindowRect(c->window, &c->bounds);
  } else if (doDraw) {
    Draw1Control(c);
  }
  return noErr;
}

Boolean IsControlVisible(ControlRef c) { return IsLive(c) && EffectivelyVisible(c); }

OSStatus ActivateControl(ControlRef c) {
  if (!IsLive(c)) return controlHandleInvalidErr;
  if (c->active) return noErr;
  c->active = true;
  // A user pane hears of activation only when the state actually changes; ActivateControl on an
  // active control returns at once.
  if (c->kind == Kind::kUserPane && c->pane.activate) c->pane.activate(c, true);
  Redraw(c);
  return noErr;
}

OSStatus DeactivateControl(ControlRef c) {
  if (!IsLive(c)) return controlHandleInvalidErr;
  if (!c->active) return noErr;
  c->active = false;
  // A deactivated control loses its highlight.
  c->hilite = 0;
  if (c->kind == Kind::kUserPane && c->pane.activate) c->pane.activate(c, false);
  Redraw(c);
  return noErr;
}

Boolean IsControlActive(ControlRef c) { return IsLive(c) && EffectivelyActive(c); }

OSStatus EnableControl(ControlRef c) {
  if (!IsLive(c)) return controlHandleInvalidErr;
  if (c->enabled) return noErr;
  c->enabled = true;
  Redraw(c);
  return noErr;
}

OSStatus DisableControl(ControlRef c) {
  if (!IsLive(c)) return controlHandleInvalidErr;
  if (!c->enabled) return noErr;
  c->enabled = false;
  c->hilite = 0;
  WindowControls* wc = FindControlsOf(c->window);
  // Disabling an embedder also drops the focus held by any control inside it.
  if (wc && wc->focus && !EffectivelyEnabled(wc->focus)) wc->focus = nullptr;
  Redraw(c);
  return noErr;
}

Boolean IsControlEnabled(ControlRef c) { return IsLive(c) && EffectivelyEnabled(c); }

// ---- Values ------------------------------------------------------------------------------------

SInt32 GetControl32BitValue(ControlRef c) { return IsLive(c) ? c->value : 0; }
void SetControl32BitValue(ControlRef c, SInt32 v) {
  if (!IsLive(c)) return;
  // Redraws only when clamping leaves a different value.
  if (StoreValue(c, v)) Redraw(c);
}
SInt32 GetControl32BitMinimum(ControlRef c) { return IsLive(c) ? c->minimum : 0; }
// A minimum above the maximum raises the maximum to it, and the value is pulled into the new
// range.
void SetControl32BitMinimum(ControlRef c, SInt32 m) {
  if (!IsLive(c)) return;
  c->minimum = m;
  if (c->maximum < m) c->maximum = m;
  StoreValue(c, c->value);
  Redraw(c);
}
SInt32 GetControl32BitMaximum(ControlRef c) { return IsLive(c) ? c->maximum : 0; }
void SetControl32BitMaximum(ControlRef c, SInt32 m) {
  if (!IsLive(c)) return;
  // A maximum below the minimum is raised to the minimum.
  c->maximum = std::max(m, c->minimum);
  StoreValue(c, c->value);
  Redraw(c);
}
// The 16-bit getters pin 32-bit values instead of truncating them; the setters widen with no loss.
SInt16 GetControlValue(ControlRef c) { return Pin16(GetControl32BitValue(c)); }
void SetControlValue(ControlRef c, SInt16 v) { SetControl32BitValue(c, v); }
SInt16 GetControlMinimum(ControlRef c) { return Pin16(GetControl32BitMinimum(c)); }
void SetControlMinimum(ControlRef c, SInt16 m) { SetControl32BitMinimum(c, m); }
SInt16 GetControlMaximum(ControlRef c) { return Pin16(GetControl32BitMaximum(c)); }
void SetControlMaximum(ControlRef c, SInt16 m) { SetControl32BitMaximum(c, m); }
SInt32 GetControlViewSize(ControlRef c) { return IsLive(c) ? c->viewSize : 0; }
void SetControlViewSize(ControlRef c, SInt32 v) {
  if (!IsLive(c)) return;
  // A negative view size becomes zero.
  c->viewSize = std::max<SInt32>(0, v);
  Redraw(c);
}

void SetControlTitle(ControlRef c, ConstStr255Param title) {
  if (!IsLive(c)) return;
  c->title = FromPascal(title);
  // Static and edit text keep their text in step with the title.
  if (c->kind == Kind::kStaticText || c->kind == Kind::kEditText) c->text = c->title;
  Redraw(c);
}

void GetControlTitle(ControlRef c, Str255 title) {
  if (!title) return;
  // The title is empty when the control is not live.
  title[0] = 0;
  if (IsLive(c)) ToPascal(c->title, title);
}

// Both the old and new rectangles are invalidated, so the area left behind and the new one both
// draw again; nothing is invalidated for a hidden control.
void SetControlBounds(ControlRef c, const Rect* r) {
  if (!IsLive(c) || !r) return;
  DrawHeldControls(c->window);
  const bool shown = EffectivelyVisible(c) && IsValidWindowPtr(c->window);
  if (shown) InvalWindowRect(c->window, &c->bounds);
  c->bounds = *r;
  if (shown) InvalWindowRect(c->window, &c->bounds);
}

Rect* GetControlBounds(ControlRef c, Rect* r) {
  if (!r) return r;
  *r = IsLive(c) ? c->bounds : Rect{};
  return r;
}

void MoveControl(ControlRef c, SInt16 h, SInt16 v) {
  if (!IsLive(c)) return;
  // Example: bounds left 10, top 20 moved to (30, 50) gives dh 20 and dv 30.
  const SInt16 dh = SInt16(h - c->bounds.left), dv = SInt16(v - c->bounds.top);
  Rect r = c->bounds;
  OffsetRect(&r, dh, dv);
  SetControlBounds(c, &r);
  // Embedded controls keep their places inside the one that moved.
  std::vector<ControlRef> subs;
  // The subs are copied before moving; each recursive call moves its own subs, so every control at
  // every depth shifts once by dh and dv.
  for (ControlRef s : c->subs) subs.push_back(s);
  for (ControlRef s : subs) MoveControl(s, SInt16(s->bounds.left + dh), SInt16(s->bounds.top + dv));
}

void SizeControl(ControlRef c, SInt16 w, SInt16 h) {
  if (!IsLive(c)) return;
  Rect r = c->bounds;
  // Width and height count from the current top-left, which stays put.
  r.right = SInt16(r.left + w);
  r.bottom = SInt16(r.top + h);
  SetControlBounds(c, &r);
}

RefCon GetControlReference(ControlRef c) { return IsLive(c) ? c->refCon : 0; }
void SetControlReference(ControlRef c, RefCon data) {
  if (IsLive(c)) c->refCon = data;
}
void SetControlAction(ControlRef c, ControlActionUPP p) {
  if (IsLive(c)) c->action = p;
}
ControlActionUPP GetControlAction(ControlRef c) { return IsLive(c) ? c->action : nullptr; }
SInt16 GetControlVariant(ControlRef c) { return IsLive(c) ? c->variant : 0; }
SInt16 GetControlProcID(ControlRef c) { return IsLive(c) ? c->procID : 0; }
