// Hit testing, mouse tracking, keys and idle time of controls.
#include <algorithm>

#include "toolbox/controls/ControlEditText.h"
#include "toolbox/controls/ControlGeometry.h"
#include "toolbox/controls/ControlRecord.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/WindowScreen.h"

namespace toolbox::controls::cm {

namespace {

// Fewest TickCount ticks between two animation frames in IdleControls, so an animated control
// steps at most once every five ticks however often idle time comes.
constexpr UInt32 kAnimationTicks = 5;

// A control takes clicks and keys only when it and every embedder above it are both active and
// enabled; either one failing anywhere up the chain makes it unusable.
bool Usable(ControlRef c) { return EffectivelyActive(c) && EffectivelyEnabled(c); }

// A global point in the window port's local coordinates.
Point WindowLocal(WindowRef w, Point global) {
  // Moves the point from the content region's global origin to the port's origin. For example,
  // content top-left (40, 100), port top-left (0, 0) and global (50, 110) give local (10, 10).
  Rect content, port;
  GetWindowBounds(w, kWindowContentRgn, &content);
  GetWindowPortBounds(w, &port);
  return Point{SInt16(global.v - content.top + port.top), SInt16(global.h - content.left + port.left)};
}

// The inverse of WindowLocal: with the same window, local (10, 10) goes back to global (50, 110).
Point WindowGlobal(WindowRef w, Point local) {
  Rect content, port;
  GetWindowBounds(w, kWindowContentRgn, &content);
  GetWindowPortBounds(w, &port);
  return Point{SInt16(local.v + content.top - port.top), SInt16(local.h + content.left - port.left)};
}

// While the button is down: true and the mouse in the window's local coordinates; once it is
// up: false and the release point (the mouse-up event's, as the host may have moved on).
bool StillPressed(ControlRef c, Point* where) {
  // GetNextEvent takes the mouse-up out of the queue, so the release is used here and not seen
  // again by the host's event loop; when none is queued, the current mouse position stands in.
  Point global;
  bool down;
  if (StillDown()) {
    GetGlobalMouse(&global);
    down = true;
  } else {
    EventRecord ev;
    if (GetNextEvent(mUpMask, &ev)) global = ev.where;
    else GetGlobalMouse(&global);
    down = false;
  }
  *where = WindowLocal(c->window, global);
  // A press ended by a quit is released nowhere: the control does nothing.
  if (!down && toolbox::events::IsQuitRequested()) *where = Point{-32768, -32768};
  return down;
}

// Redraws and presents only when the highlighted part really changes, so a tracking loop calling
// this on every pass does not redraw a control whose look is unchanged.
void Show(ControlRef c, ControlPartCode hilite) {
  if (c->hilite == hilite) return;
  c->hilite = hilite;
  Redraw(c);
  toolbox::windows::PresentScreen();
}

// Both kControlUseOwnActionProc and null fall back to the action stored on the control, which may
// itself be null.
ControlActionUPP ActionFor(ControlRef c, ControlActionUPP given) {
  if (given == kControlUseOwnActionProc || !given) return c->action;
  return given;
}

// The value a click released inside leaves.
void ApplyClick(ControlRef c, ControlPartCode part) {
  // Only auto-toggling check boxes, radio buttons and triangles change on their own; without
  // autoToggle their value is left to the caller. A check box at 1 goes to 0 and at any other
  // value (0 or a mixed 2) goes to 1. Tabs take the part code as their value, since their parts
  // are tab indexes.
  switch (c->kind) {
    case Kind::kCheckBox:
    case Kind::kCheckGroupBox:
      if (c->autoToggle) StoreValue(c, c->value == 1 ? 0 : 1);
      break;
    case Kind::kRadioButton:
      if (c->autoToggle) StoreValue(c, 1);
      break;
    case Kind::kTriangle:
    case Kind::kDisclosureButton:
      // The triangle's old value goes to lastValue before the flip.
      if (c->autoToggle) {
        c->lastValue = c->value;
        StoreValue(c, c->value ? 0 : 1);
      }
      break;
    case Kind::kBevelButton:
      // Sticky bevel buttons only ever set 1 and never clear themselves, while toggling ones flip
      // between 0 and 1; only the button part counts.
      if (part == kControlButtonPart) {
        if (c->behavior & kControlBehaviorToggles) StoreValue(c, c->value ? 0 : 1);
        else if (c->behavior & kControlBehaviorSticky) StoreValue(c, 1);
      }
      break;
    case Kind::kTabs:
      StoreValue(c, part);
      break;
    default:
      break;
  }
}

// Arrows and page areas repeat while held, but only for scroll bars, sliders and little arrows;
// every other part of every other kind fires once.
bool Repeats(ControlRef c, ControlPartCode part) {
  switch (part) {
    case kControlUpButtonPart:
    case kControlDownButtonPart:
    case kControlPageUpPart:
    case kControlPageDownPart:
      return c->kind == Kind::kScrollBar || c->kind == Kind::kSlider ||
             c->kind == Kind::kLittleArrows;
    default:
      return false;
  }
}

// One step of a part held down: little arrows without an action procedure step themselves.
void Step(ControlRef c, ControlPartCode part, ControlActionUPP action) {
  // The step is at least 1 even when increment is zero or negative, and is summed in 64 bits:
  // value INT32_MAX plus 1 clamps to INT32_MAX instead of wrapping, and StoreValue then pins it to
  // the maximum. Any part but the up arrow steps down.
  if (c->kind == Kind::kLittleArrows && !action) {
    const SInt64 inc = std::max<SInt32>(1, c->increment);
    const SInt64 next = SInt64(c->value) + (part == kControlUpButtonPart ? inc : -inc);
    if (StoreValue(c, SInt32(std::clamp<SInt64>(next, INT32_MIN, INT32_MAX)))) {
      Redraw(c);
      toolbox::windows::PresentScreen();
    }
  }
  // With an action procedure the control does not step itself; the procedure gets the part on
  // every step instead.
  if (action) action(c, part);
}

// The value comes from the mouse's offset from where the press began, through the theme's track
// geometry; startValue stays when the theme calls leave v alone. A live control stores and redraws
// its value and calls the action on every pass, while any other one only shows the thumb
// highlighted until release.
ControlPartCode TrackThumb(ControlRef c, Point start, ControlActionUPP action) {
  const ThemeTrackDrawInfo info = TrackInfo(c);
  const SInt32 startValue = c->value;
  Show(c, kControlIndicatorPart);
  auto valueAt = [&](Point p) {
    Point offset{SInt16(p.v - start.v), SInt16(p.h - start.h)};
    SInt32 rel = 0, v = startValue;
    GetThemeTrackThumbPositionFromOffset(&info, offset, &rel);
    GetThemeTrackLiveValue(&info, rel, &v);
    return v;
  };
  Point p = start;
  while (StillPressed(c, &p)) {
    const SInt32 v = valueAt(p);
    if (c->live) {
      if (StoreValue(c, v)) {
        Redraw(c);
        toolbox::windows::PresentScreen();
      }
      if (action) action(c, kControlIndicatorPart);
    }
  }
  // Live or not, the value at the release point is the one kept.
  StoreValue(c, valueAt(p));
  c->hilite = 0;
  Redraw(c);
  toolbox::windows::PresentScreen();
  return kControlIndicatorPart;
}

// The menu pops up at the top-left of the control's bounds, or of the group box's title for a
// popup group box, in global coordinates. Bevel buttons mark their menuValue as the current item,
// other kinds their value. With no tracker or no menu the press is simply waited out and nothing
// is chosen.
ControlPartCode TrackMenu(ControlRef c, ControlPartCode part) {
  Show(c, part);
  SInt16 item = 0;
  if (gPopupMenuTracker && c->menu) {
    Rect r = c->kind == Kind::kPopupGroupBox ? GroupTitleRect(c) : c->bounds;
    const Point at = WindowGlobal(c->window, Point{r.top, r.left});
    item = gPopupMenuTracker(c->menu, at, SInt16(c->kind == Kind::kBevelButton ? c->menuValue : c->value));
  } else {
    Point p;
    while (StillPressed(c, &p)) {
    }
  }
  c->hilite = 0;
  // Zero or less means nothing was chosen. A bevel button keeps its chosen item in menuValue and
  // leaves its own value untouched; other kinds store it as the value, clamped to the item range.
  if (item > 0) {
    if (c->kind == Kind::kBevelButton) c->menuValue = item;
    else StoreValue(c, item);
  }
  Redraw(c);
  toolbox::windows::PresentScreen();
  return item > 0 ? part : kControlNoPart;
}

// A repeating part steps once at the press and then on every pass while the mouse stays on it; a
// non-repeating part instead calls the action on every pass while inside. The highlight follows
// the mouse on and off the part.
ControlPartCode TrackPart(ControlRef c, ControlPartCode part, ControlActionUPP action) {
  const bool repeats = Repeats(c, part);
  Show(c, part);
  if (repeats) Step(c, part, action);
  Point p;
  bool inside = true;
  while (StillPressed(c, &p)) {
    inside = PartAt(c, p) == part;
    Show(c, inside ? part : kControlNoPart);
    if (inside) {
      if (repeats) Step(c, part, action);
      else if (action) action(c, part);
    }
  }
  // An arrow or page held until the thumb came under the mouse still counts where it was
  // released on the control.
  inside = repeats ? PtInRect(p, &c->bounds) != 0 : PartAt(c, p) == part;
  c->hilite = 0;
  // Tab parts are 1-based indexes into tabs, so part 1 is tabs[0]; a release on a disabled tab
  // counts as outside and applies nothing.
  if (inside && c->kind == Kind::kTabs && !c->tabs[std::size_t(part - 1)].enabled) inside = false;
  if (inside) ApplyClick(c, part);
  Redraw(c);
  toolbox::windows::PresentScreen();
  return inside ? part : kControlNoPart;
}

// The deepest visible control under the point, front-most first.
ControlRef Deepest(WindowRef w, Point p, bool wantPart) {
  // AllControls lists embedders before their subs in drawing order, so walking it backwards meets
  // the front-most and deepest control first. The root is never a hit; with wantPart the test is a
  // real part under the point, otherwise just the bounds.
  std::vector<ControlRef> all = AllControls(w);
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    ControlRef c = *it;
    if (c->kind == Kind::kRoot || !EffectivelyVisible(c)) continue;
    if (wantPart ? PartAt(c, p) != kControlNoPart : PtInRect(p, &c->bounds) != 0) return c;
  }
  return nullptr;
}

}  // namespace

}  // namespace toolbox::controls::cm

using namespace toolbox::controls::cm;

// Only controls with a part under the point are found, so a point on a control's bounds but on
// none of its parts finds nothing.
ControlPartCode FindControl(Point p, WindowRef w, ControlRef* out) {
  if (out) *out = nullptr;
  if (!IsValidWindowPtr(w)) return kControlNoPart;
  ControlRef c = Deepest(w, p, true);
  if (!c) return kControlNoPart;
  if (out) *out = c;
  // A click in an inactive or disabled control names it but finds no part.
  if (!Usable(c)) return kControlNoPart;
  return PartAt(c, p);
}

// Falls back to a plain bounds hit, so a control is named even where it has no part, with the part
// left as none; an unusable control is named with no part too.
ControlRef FindControlUnderMouse(Point p, WindowRef w, ControlPartCode* outPart) {
  if (outPart) *outPart = kControlNoPart;
  if (!IsValidWindowPtr(w)) return nullptr;
  ControlRef c = Deepest(w, p, true);
  if (!c) c = Deepest(w, p, false);
  if (c && outPart && Usable(c)) *outPart = PartAt(c, p);
  return c;
}

ControlPartCode TestControl(ControlRef c, Point p) {
  if (!IsLive(c) || !EffectivelyVisible(c) || !Usable(c)) return kControlNoPart;
  return PartAt(c, p);
}

// Edit text, clocks, list boxes, tracking user panes and no-track pictures and icons are handled
// by kind and return early; everything else goes to thumb, menu or part tracking below.
ControlPartCode TrackControl(ControlRef c, Point start, ControlActionUPP given) {
  if (!IsLive(c) || !EffectivelyVisible(c) || !Usable(c) || !IsValidWindowPtr(c->window))
    return kControlNoPart;
  const ControlPartCode part = PartAt(c, start);
  if (part == kControlNoPart) return kControlNoPart;
  ControlActionUPP action = ActionFor(c, given);
  switch (c->kind) {
    case Kind::kEditText:
      // Clicking edit text gives it the focus first, so the click lands in a field that already
      // owns the caret; the click never extends the selection here.
      SetKeyboardFocus(c->window, c, kControlEditTextPart);
      EditTextClick(c, start, false);
      return part;
    case Kind::kClock:
    case Kind::kListBox:
      // Clocks and list boxes only take the focus on the part clicked and then wait for the
      // release.
      SetKeyboardFocus(c->window, c, part);
      {
        Point p;
        while (StillPressed(c, &p)) {
        }
      }
      return part;
    case Kind::kUserPane:
      // A user pane tracks itself only when it asks to and has a tracking procedure; otherwise it
      // falls through to plain part tracking.
      if ((c->features & kControlHandlesTracking) && c->pane.tracking)
        return c->pane.tracking(c, start, action);
      break;
    case Kind::kPicture:
    case Kind::kIcon:
      // The no-track variants answer their part at once.
      if (c->procID == kControlPictureNoTrackProc || c->procID == kControlIconNoTrackProc ||
          c->procID == kControlIconSuiteNoTrackProc || c->procID == kControlIconRefNoTrackProc)
        return part;
      break;
    default:
      break;
  }
  // Tabs answer their index as the part, which may equal these codes.
  const bool track = c->kind == Kind::kScrollBar || c->kind == Kind::kSlider;
  const bool menu = c->kind == Kind::kPopupButton || c->kind == Kind::kPopupGroupBox ||
                    c->kind == Kind::kBevelButton;
  if (track && part == kControlIndicatorPart) return TrackThumb(c, start, action);
  if (menu && part == kControlMenuPart) return TrackMenu(c, part);
  return TrackPart(c, part, action);
}

// Edit text is handled first so a shift-click extends the selection, which TrackControl never
// does. With the control key down, a control with a contextual-menu handler gets the click when a
// part is under it and the handler answers noErr; any other answer falls through to normal
// tracking.
ControlPartCode HandleControlClick(ControlRef c, Point where, EventModifiers modifiers,
                                   ControlActionUPP action) {
  if (!IsLive(c)) return kControlNoPart;
  if (c->kind == Kind::kEditText && Usable(c) && EffectivelyVisible(c) &&
      PartAt(c, where) == kControlEditTextPart) {
    SetKeyboardFocus(c->window, c, kControlEditTextPart);
    EditTextClick(c, where, (modifiers & shiftKey) != 0);
    return kControlEditTextPart;
  }
  if ((modifiers & controlKey) && c->contextualMenuClick) {
    const ControlPartCode part = TestControl(c, where);
    Boolean shown = false;
    if (part != kControlNoPart && HandleControlContextualMenuClick(c, where, &shown) == noErr)
      return part;
  }
  return TrackControl(c, where, action);
}

// errUnknownControl means a dead record, while eventNotHandledErr means no handler, a hidden
// control or an invalid window; menuDisplayed is false on every early return.
OSStatus HandleControlContextualMenuClick(ControlRef c, Point where, Boolean* menuDisplayed) {
  if (menuDisplayed) *menuDisplayed = false;
  if (!IsLive(c)) return errUnknownControl;
  if (!c->contextualMenuClick || !EffectivelyVisible(c) || !IsValidWindowPtr(c->window))
    return eventNotHandledErr;
  Boolean shown = false;
  const OSStatus err = c->contextualMenuClick(c, where, &shown);
  if (menuDisplayed) *menuDisplayed = shown;
  return err;
}

// Only edit text and user panes take keys, and only user panes see the key code; edit text gets
// the character code and modifiers.
ControlPartCode HandleControlKey(ControlRef c, SInt16 keyCode, SInt16 charCode,
                                 EventModifiers modifiers) {
  if (!IsLive(c) || !Usable(c) || !EffectivelyVisible(c)) return kControlNoPart;
  switch (c->kind) {
    case Kind::kEditText:
      return EditTextKey(c, charCode, modifiers);
    case Kind::kUserPane:
      return c->pane.keyDown ? c->pane.keyDown(c, keyCode, charCode, SInt16(modifiers))
                             : kControlNoPart;
    default:
      return kControlNoPart;
  }
}

// Each visible control of the window gets its idle work: animation frames, the focused field's
// caret, or a user pane's idle procedure.
void IdleControls(WindowRef w) {
  if (!IsValidWindowPtr(w)) return;
  WindowControls* wc = FindControlsOf(w);
  if (!wc) return;
  const UInt32 now = TickCount();
  for (ControlRef c : AllControls(w)) {
    if (!EffectivelyVisible(c)) continue;
    switch (c->kind) {
      case Kind::kChasingArrows:
      case Kind::kProgressBar:
        // A determinate progress bar shows a fixed amount and never animates; only indeterminate
        // ones and chasing arrows step frames.
        if (c->kind == Kind::kProgressBar && !c->indeterminate) break;
        if (!c->animating || !Usable(c)) break;
        // Unsigned subtraction still gives the elapsed ticks when TickCount has wrapped past
        // lastAnimTick.
        if (now - c->lastAnimTick >= kAnimationTicks) {
          c->lastAnimTick = now;
          ++c->frame;
          Redraw(c);
        }
        break;
      case Kind::kEditText:
        // Only the window's focused edit text blinks its caret.
        if (wc->focus == c && Usable(c)) EditTextIdle(c);
        break;
      case Kind::kUserPane:
        if ((c->features & kControlWantsIdle) && c->pane.idle) c->pane.idle(c);
        break;
      default:
        break;
    }
  }
}
