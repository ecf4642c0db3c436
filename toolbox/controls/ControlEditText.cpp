// Edit-text controls over TextEdit. A password field keeps its text in the control and
// shows bullets in the record, so the text itself is never drawn.
#include "toolbox/controls/ControlEditText.h"

#include <algorithm>
#include <cstring>

#include "toolbox/controls/ControlGeometry.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace toolbox::controls::cm {

namespace {

constexpr UInt8 kBullet = 0xA5;  // Mac Roman bullet
// Gap in pixels between the control's bounds and the TextEdit view on every side; bounds of top
// 10, left 10, bottom 30, right 110 give a view of 13, 13, 27, 107.
constexpr SInt16 kInset = 3;

Rect TextRect(ControlRef c) {
  Rect r = c->bounds;
  InsetRect(&r, kInset, kInset);
  return r;
}

// Builds what goes into the TextEdit record. A password field gets one bullet byte per byte of
// text, so a 5-byte password shows 5 bullets. Any other field gets its text unchanged.
std::string Shown(ControlRef c) {
  return c->password ? std::string(c->text.size(), char(kBullet)) : c->text;
}

// True only when the window has a controls record and that record's focus is this very control.
bool IsFocus(ControlRef c) {
  WindowControls* wc = FindControlsOf(c->window);
  return wc && wc->focus == c;
}

// Makes the control's window the current port for the object's lifetime, so TextEdit calls draw
// there, and restores the previous port when the object is destroyed. If the window is not valid,
// the current port stays as it is.
class StWindowPort {
 public:
  explicit StWindowPort(ControlRef c) {
    GetPort(&saved_);
    if (IsValidWindowPtr(c->window)) SetPortWindowPort(c->window);
  }
  ~StWindowPort() { SetPort(saved_); }
  StWindowPort(const StWindowPort&) = delete;
  StWindowPort& operator=(const StWindowPort&) = delete;

 private:
  GrafPtr saved_ = nullptr;
};

}  // namespace

// Builds the record lazily and caches it in teHandle, so later calls return the cached one.
// StControlText sets the port's font, size and face for this control before TENew, so the record
// is made with those text settings. On failure nothing is cached and null is returned, so the next
// call tries again.
TEHandle EditTE(ControlRef c) {
  if (c->teHandle) return static_cast<TEHandle>(c->teHandle);
  StWindowPort port(c);
  StControlText text(c);
  Rect view = TextRect(c);
  Rect dest = view;
  dest.right = SInt16(dest.left + 4000);  // one line: the text never wraps
  TEHandle te = TENew(&dest, &view);
  if (!te) return nullptr;
  // Auto-scroll keeps the insertion point in view, because the destination rect runs far past the
  // view.
  TEFeatureFlag(teFAutoScroll, teBitSet, te);
  c->teHandle = te;
  // Must follow the assignment to teHandle, because SyncToTE reads the record from there and does
  // nothing without it.
  SyncToTE(c);
  // A record made for the focused control in an active window starts active, so its caret shows at
  // once.
  if (IsFocus(c) && EffectivelyActive(c)) TEActivate(te);
  return te;
}

// Control state overwrites the record: the control's text or bullets and its selection always
// replace whatever the record held.
void SyncToTE(ControlRef c) {
  auto te = static_cast<TEHandle>(c->teHandle);
  if (!te) return;
  const std::string shown = Shown(c);
  TESetText(shown.data(), SInt32(shown.size()), te);
  TESetSelect(c->selStart, c->selEnd, te);
}

// Copies record state back to the control. For a password field the record holds only bullets, so
// only the selection is copied and the real text is left to EditTextKey. A null text handle yields
// an empty string.
void SyncFromTE(ControlRef c) {
  auto te = static_cast<TEHandle>(c->teHandle);
  if (!te) return;
  if (!c->password) {
    const SInt32 n = TEGetTextLength(te);
    CharsHandle h = TEGetText(te);
    c->text.assign(h && *h ? *h : "", h && *h ? std::size_t(n) : 0);
  }
  c->selStart = (*te)->selStart;
  c->selEnd = (*te)->selEnd;
}

void DrawEditText(ControlRef c) {
  const ThemeDrawState state = !EffectivelyEnabled(c) ? kThemeStateUnavailable
                               : !EffectivelyActive(c) ? kThemeStateInactive
                                                       : kThemeStateActive;
  const bool focused = IsFocus(c) && EffectivelyActive(c);
  // The focus ring's place is cleared when the field has no focus.
  if (c->colorProc) c->colorProc(c, kControlMsgSetUpBackground, 32, true);
  DrawThemeFocusRect(&c->bounds, false);
  DrawThemeEditTextFrame(&c->bounds, state);
  RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
  RGBBackColor(&white);
  EraseRect(&c->bounds);
  TEHandle te = EditTE(c);
  if (te) {
    RGBColor fore{0, 0, 0};
    // A color proc that answers noErr to the text-color message has set the port's fore color,
    // which is then read back. Otherwise the theme's dialog text color for the active or inactive
    // state is used.
    if (!(c->colorProc && c->colorProc(c, kControlMsgApplyTextColor, 32, true) == noErr))
      GetThemeTextColor(state == kThemeStateActive ? kThemeTextColorDialogActive
                                                   : kThemeTextColorDialogInactive,
                        32, true, &fore);
    else
      GetForeColor(&fore);
    (*te)->txColor = fore;
    GrafPtr here;
    GetPort(&here);
    // The record is pointed at the current drawing port for TEUpdate and then restored, so drawing
    // into another port leaves the record's own port unchanged.
    GrafPtr saved = (*te)->inPort;
    (*te)->inPort = here;
    // Activation follows focus at draw time, so a record left active after the focus moved is
    // deactivated here.
    if (focused && !(*te)->active) TEActivate(te);
    if (!focused && (*te)->active) TEDeactivate(te);
    TEUpdate(&c->bounds, te);
    (*te)->inPort = saved;
  }
  if (focused) DrawThemeFocusRect(&c->bounds, true);
}

// Arrow keys (codes 28 to 31) pass even when the field is locked, so a locked field can still move
// its caret. The modifiers argument is not read.
ControlPartCode EditTextKey(ControlRef c, SInt16 charCode, EventModifiers modifiers) {
  const UInt8 ch = UInt8(charCode);
  const bool arrow = ch >= 28 && ch <= 31;
  if (c->locked && !arrow) return kControlNoPart;
  TEHandle te = EditTE(c);
  if (!te) return kControlNoPart;
  StWindowPort port(c);
  if (c->password && !arrow) {
    // The hidden text changes as TextEdit would change a visible one.
    SInt16 s = c->selStart, e = c->selEnd;
    // Backspace with an empty selection at 3 makes s 2 and erases one byte; with a selection of 2
    // to 5 it erases three bytes and leaves the caret at 2.
    if (ch == 8) {
      if (s == e && s > 0) --s;
      c->text.erase(std::size_t(s), std::size_t(e - s));
    } else if (ch == 127) {
      // Forward delete widens an empty selection by one byte unless the caret is already at the
      // end of the text.
      if (s == e && e < SInt16(c->text.size())) ++e;
      c->text.erase(std::size_t(s), std::size_t(e - s));
    } else if (ch >= 32 || ch == 9) {
      // Refuses a character that would make the text longer than 32767 bytes, so selection offsets
      // stay within SInt16.
      if (c->text.size() - std::size_t(e - s) >= 32767) return kControlNoPart;
      c->text.replace(std::size_t(s), std::size_t(e - s), 1, char(ch));
      ++s;
    } else {
      // Other control characters are ignored, and nothing is redrawn.
      return kControlNoPart;
    }
    c->selStart = c->selEnd = s;
    SyncToTE(c);
  } else {
    // The record is refreshed from the control, TextEdit applies the key, and the result is copied
    // back. For a password arrow key this moves the selection over the bullets, and only the
    // selection returns.
    SyncToTE(c);
    TEKey(charCode, te);
    SyncFromTE(c);
  }
  Redraw(c);
  return kControlEditTextPart;
}

// The click is handled against the current text, activating the record first if needed. The
// resulting selection, and for visible text the text itself, is copied back to the control.
void EditTextClick(ControlRef c, Point where, bool extend) {
  TEHandle te = EditTE(c);
  if (!te) return;
  StWindowPort port(c);
  SyncToTE(c);
  if (!(*te)->active) TEActivate(te);
  TEClick(where, extend, te);
  SyncFromTE(c);
  Redraw(c);
}

// Does nothing until the record exists, so idle time never creates one. The same holds for
// EditTextFocus.
void EditTextIdle(ControlRef c) {
  auto te = static_cast<TEHandle>(c->teHandle);
  if (!te) return;
  StWindowPort port(c);
  TEIdle(te);
}

void EditTextFocus(ControlRef c, bool focused) {
  auto te = static_cast<TEHandle>(c->teHandle);
  if (!te) return;
  StWindowPort port(c);
  if (focused) TEActivate(te);
  else TEDeactivate(te);
}

void DisposeEditText(ControlRef c) {
  if (c->teHandle) TEDispose(static_cast<TEHandle>(c->teHandle));
  // Clearing the handle after disposal lets a later EditTE build a fresh record instead of using
  // the disposed one.
  c->teHandle = nullptr;
}

}  // namespace toolbox::controls::cm
