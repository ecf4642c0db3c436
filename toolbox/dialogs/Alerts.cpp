// The alert's window and its loop: drawing the items, following the mouse over buttons, the
// keys of the default and cancel buttons, and events meant for other windows kept for after.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "toolbox/cursors/Cursors.h"
#include "toolbox/cursors/ThemeCursors.h"
#include "toolbox/dialogs/AlertDrawing.h"
#include "toolbox/dialogs/AlertResources.h"
#include "toolbox/dialogs/Dialogs.h"
#include "toolbox/host/HeadlessHost.h"
#include "toolbox/host/Host.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/QDText.h"
#include "toolbox/quickdraw/SysBeep.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/windows/MacWindows.h"
#include "toolbox/windows/WindowScreen.h"

using toolbox::dialogs::DialogItem;

// One alert's state, shared by the drawing, hit-testing and loop functions below; pressedItem (0
// for none) is what makes DrawItem paint a button pressed.
struct OpaqueDialogPtr {
  WindowRef window = nullptr;
  std::vector<DialogItem> items;  // item 1 first, texts with the parameters in place
  SInt16 defaultItem = 1;
  SInt16 cancelItem = 0;  // 0: none
  SInt16 iconID = -1;     // the alert's own icon at the top left, -1 for none
  SInt16 pressedItem = 0;
};

namespace toolbox::dialogs {
namespace {

// The alert icon's 32 × 32 square in local coordinates: top 10, left 20, bottom 42, right 52;
// StandardAlert starts its buttons below its bottom.
constexpr Rect kAlertIconRect{10, 20, 42, 52};
// Only mouse, key, update and activate events are taken from the queue while the alert runs; other
// kinds stay queued for after.
constexpr EventMask kAlertEvents =
    mDownMask | mUpMask | keyDownMask | autoKeyMask | updateMask | activMask;
constexpr UInt8 kReturnChar = 0x0D;
constexpr UInt8 kEnterChar = 0x03;
constexpr UInt8 kEscapeChar = 0x1B;

// The alert whose loop runs now; RunModal saves and restores it, so an alert opened from a filter
// leaves the outer one current when it ends.
DialogRef gFrontAlert = nullptr;
int gPassLimit = 0;

// True only for an item number in range whose kind is a push button.
bool IsButton(const OpaqueDialogPtr& d, SInt16 item) {
  return item >= 1 && item <= SInt16(d.items.size()) &&
         d.items[std::size_t(item - 1)].Kind() == kButtonDialogItem;
}

// Example: a 500-byte picture resource hands its last 490 bytes to the PNG decoder; a missing
// resource, or one of 10 bytes or fewer, draws nothing.
void DrawPictureItem(const DialogItem& item) {
  Handle h = GetResource(FourCC("PICT"), item.ResourceID());
  if (!h) return;
  const Size size = GetHandleSize(h);
  if (size <= 10) return;
  // A picture resource: its size and frame, then the PNG image.
  PicHandle pic = toolbox::quickdraw::NewPictureFromPNG(*h + 10, std::size_t(size - 10));
  if (!pic) return;
  ::DrawPicture(pic, &item.bounds);
  KillPicture(pic);
}

// Font, size, face, mode and colour are set again for each item, so one item's bold or size cannot
// leak into the next.
void DrawItem(const OpaqueDialogPtr& d, SInt16 number, const DialogItem& item) {
  TextFont(systemFont);
  TextSize(item.textSize);
  TextFace(item.face);
  TextMode(srcOr);
  ForeColor(blackColor);
  switch (item.Kind()) {
    case kButtonDialogItem:
      PaintPushButton(item.bounds, item.text,
                      PushButtonLook{number == d.defaultItem, number == d.pressedItem,
                                     item.Enabled()});
      break;
    case kStaticTextDialogItem:
      DrawWrappedText(item.bounds, item.text);
      break;
    case kEditTextDialogItem: {
      Rect box = item.bounds;
      // Negative insets grow the box by 3 pixels on every side, so the white field and grey frame
      // sit around the text, not on it.
      InsetRect(&box, -3, -3);
      const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF}, frame{0x8080, 0x8080, 0x8080};
      RGBForeColor(&white);
      PaintRect(&box);
      RGBForeColor(&frame);
      FrameRect(&box);
      ForeColor(blackColor);
      DrawWrappedText(item.bounds, item.text);
      break;
    }
    case kCheckBoxDialogItem:
    case kRadioButtonDialogItem: {
      // A 12-pixel box centred on the item's height at its left edge; the label starts 18 pixels
      // in, leaving 6 pixels between box and text.
      const int mid = (item.bounds.top + item.bounds.bottom) / 2;
      Rect box{SInt16(mid - 6), item.bounds.left, SInt16(mid + 6), SInt16(item.bounds.left + 12)};
      const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
      RGBForeColor(&white);
      if (item.Kind() == kCheckBoxDialogItem) PaintRect(&box); else PaintOval(&box);
      ForeColor(blackColor);
      if (item.Kind() == kCheckBoxDialogItem) FrameRect(&box); else FrameOval(&box);
      Rect text = item.bounds;
      text.left = SInt16(text.left + 18);
      DrawWrappedText(text, item.text);
      break;
    }
    case kIconDialogItem:
      PaintAlertIcon(item.bounds, item.ResourceID());
      break;
    case kPictureDialogItem:
      DrawPictureItem(item);
      break;
    default:
      break;
  }
}

// Draws on the alert's own port and puts the caller's port back; items go in list order, so later
// ones paint over earlier ones, the same order ItemAt follows when hit-testing.
void DrawAlert(const OpaqueDialogPtr& d) {
  GrafPtr saved;
  GetPort(&saved);
  SetPortWindowPort(d.window);
  Rect all;
  GetWindowPortBounds(d.window, &all);
  ClipRect(&all);
  PaintAlertBackground(all);
  if (d.iconID >= 0) PaintAlertIcon(kAlertIconRect, d.iconID);
  for (std::size_t i = 0; i < d.items.size(); ++i) DrawItem(d, SInt16(i + 1), d.items[i]);
  PenNormal();
  ForeColor(blackColor);
  TextFace(normal);
  SetPort(saved);
}

// Each state change during tracking goes through here, so the screen shows it at once.
void Redraw(OpaqueDialogPtr& d) {
  DrawAlert(d);
  toolbox::windows::PresentScreen();
}

// Example: content at top 100, left 100 and a click at global v 150, h 230 give local v 50, h 130.
Point ToLocal(const OpaqueDialogPtr& d, Point global) {
  Rect content;
  GetWindowBounds(d.window, kWindowContentRgn, &content);
  return Point{SInt16(global.v - content.top), SInt16(global.h - content.left)};
}

// The enabled item under a local point (0 for none); later items lie over earlier ones.
SInt16 ItemAt(const OpaqueDialogPtr& d, Point local) {
  // Counting down from the last item finds the topmost one; user items never count as hits.
  for (std::size_t i = d.items.size(); i-- > 0;) {
    const DialogItem& item = d.items[i];
    if (item.Enabled() && item.Kind() != kUserDialogItem && PtInRect(local, &item.bounds))
      return SInt16(i + 1);
  }
  return 0;
}

// One look at the mouse during a press: true and where it is while the button is down;
// false and the release point (the mouse-up event's) once it is up.
bool StillPressed(Point* where) {
  if (StillDown()) {
    GetGlobalMouse(where);
    return true;
  }
  EventRecord ev;
  // When no mouse-up event is queued, where keeps the last position seen while the button was
  // down.
  if (GetNextEvent(mUpMask, &ev)) *where = ev.where;
  return false;
}

// Follows a press in a button: drawn pressed while the mouse is inside; chosen when it is
// released inside.
bool TrackButton(OpaqueDialogPtr& d, SInt16 item, Point start) {
  // The button is drawn pressed only while the mouse is inside; leaving and re-entering toggles
  // that without ending the track. The answer comes from the release point, not from the last
  // redraw.
  const Rect& r = d.items[std::size_t(item - 1)].bounds;
  bool inside = PtInRect(ToLocal(d, start), &r);
  d.pressedItem = inside ? item : 0;
  Redraw(d);
  Point p = start;
  while (StillPressed(&p)) {
    const bool now = PtInRect(ToLocal(d, p), &r);
    // Redraws only when the mouse crosses the button's edge, not on every poll.
    if (now == inside) continue;
    inside = now;
    d.pressedItem = inside ? item : 0;
    Redraw(d);
  }
  inside = PtInRect(ToLocal(d, p), &r);
  d.pressedItem = 0;
  Redraw(d);
  return inside;
}

// A key's button shows pressed for a moment before the alert goes.
void FlashButton(OpaqueDialogPtr& d, SInt16 item) {
  // The field is cleared after the one redraw, so nothing drawn later shows the button pressed.
  if (!IsButton(d, item)) return;
  d.pressedItem = item;
  Redraw(d);
  d.pressedItem = 0;
}

// A headless run whose script has ended will never choose: the alert goes as Escape (or,
// without a cancel button, Return) would make it go.
bool HeadlessInputEnded() {
  // Only a headless host can report that its script ended; with any other host this answers false.
  auto* headless = dynamic_cast<toolbox::host::HeadlessHost*>(toolbox::host::ActiveHost());
  return headless && headless->ScriptFinished();
}

// Each pass waits up to 2 ticks for one event; the filter sees it first, then a click or key may
// choose an item and end the loop. Answers the chosen item, or -1 when the pass limit ends the
// loop.
SInt16 RunModal(OpaqueDialogPtr& d, ModalFilterUPP filter) {
  std::vector<EventRecord> kept;  // events of other windows, posted again at the end
  const DialogRef previous = gFrontAlert;
  gFrontAlert = &d;
  SetThemeCursor(kThemeArrowCursor);
  Redraw(d);
  SInt16 result = -1;
  // passes starts at 1, so a limit of 3 allows three passes and breaks at the fourth.
  for (int passes = 1;; ++passes) {
    if (gPassLimit > 0 && passes > gPassLimit) break;
    EventRecord ev;
    const bool got = WaitNextEvent(kAlertEvents, &ev, 2, nullptr);
    // The filter also sees the passes where no event came, and its itemHit is answered as it was
    // left, even 0.
    if (filter) {
      DialogItemIndex hit = 0;
      if (filter(&d, &ev, &hit)) {
        result = hit;
        break;
      }
    }
    // Presents the screen whenever the cursor code reports that it needs redrawing, even on passes
    // without an event.
    if (toolbox::cursors::CursorNeedsRedraw()) toolbox::windows::PresentScreen();
    if (!got) {
      if (HeadlessInputEnded()) {
        // Example: with cancel item 2 the answer is 2; without a cancel item it is the default
        // item.
        result = d.cancelItem > 0 ? d.cancelItem : d.defaultItem;
        break;
      }
      continue;
    }
    // For update and activate events, message holds the window; only those branches use this
    // comparison.
    const bool ours = reinterpret_cast<WindowRef>(ev.message) == d.window;
    if (ev.what == updateEvt || ev.what == activateEvt) {
      if (!ours) {
        kept.push_back(ev);
      } else if (ev.what == updateEvt) {
        BeginUpdate(d.window);
        DrawAlert(d);
        EndUpdate(d.window);
        toolbox::windows::PresentScreen();
      }
      continue;
    }
    if (ev.what == mouseDown) {
      WindowRef hitWindow = nullptr;
      const WindowPartCode part = FindWindow(ev.where, &hitWindow);
      // Clicks on other windows or on the desktop are refused with a beep, which keeps the alert
      // modal.
      if (hitWindow != d.window) {
        SysBeep(1);
        continue;
      }
      if (part == inDrag) {
        DragWindow(d.window, ev.where, nullptr);
        Redraw(d);
        continue;
      }
      if (part != inContent) continue;
      const SInt16 item = ItemAt(d, ToLocal(d, ev.where));
      if (item == 0) continue;
      // An enabled item that is not a button ends the alert at once; a button ends it only when
      // the mouse is released over it.
      if (!IsButton(d, item) || TrackButton(d, item, ev.where)) {
        result = item;
        break;
      }
      continue;
    }
    if (ev.what == keyDown || ev.what == autoKey) {
      const UInt8 c = UInt8(ev.message & charCodeMask);
      SInt16 item = 0;
      // Return and Enter choose the default item; Escape and Command-period choose the cancel
      // item, and a cancel item of 0 chooses nothing.
      if (c == kReturnChar || c == kEnterChar) item = d.defaultItem;
      else if (c == kEscapeChar || ((ev.modifiers & cmdKey) && c == '.')) item = d.cancelItem;
      // A disabled or missing item makes the key do nothing; FlashButton draws only real buttons,
      // so any other enabled item ends the alert without a flash.
      if (item > 0 && item <= SInt16(d.items.size()) &&
          d.items[std::size_t(item - 1)].Enabled()) {
        FlashButton(d, item);
        result = item;
        break;
      }
    }
  }
  // What is still queued for the window must not outlive it (a filter may have ended the
  // alert before its first update was taken).
  EventRecord ev;
  // EventAvail is asked first, so GetNextEvent is called only when such an event is pending; the
  // alert's own events are dropped because its window is about to be disposed.
  while (EventAvail(updateMask | activMask, &ev) && GetNextEvent(updateMask | activMask, &ev)) {
    if (reinterpret_cast<WindowRef>(ev.message) != d.window) kept.push_back(ev);
  }
  // Events of other windows go back to the queue in the order they arrived, once the loop has
  // stopped taking them.
  for (const EventRecord& e : kept) toolbox::events::HostPostEvent(e);
  gFrontAlert = previous;
  return result;
}

// Whether anything the user does can end an alert of that content size: Return choosing
// the default item, Escape the cancel item, or a click on an enabled item inside the window.
bool CanBeEnded(const OpaqueDialogPtr& d, const Rect& bounds) {
  // defaultItem and cancelItem count only when their number lies in range and the item is enabled.
  auto enabled = [&](SInt16 item) {
    return item >= 1 && item <= SInt16(d.items.size()) &&
           d.items[std::size_t(item - 1)].Enabled();
  };
  if (enabled(d.defaultItem) || enabled(d.cancelItem)) return true;
  // The window's content in local coordinates: bounds 40, 40, 160, 400 give 0, 0, 120, 360; an
  // enabled item wholly outside it cannot be clicked.
  const Rect content{0, 0, SInt16(bounds.bottom - bounds.top), SInt16(bounds.right - bounds.left)};
  for (const DialogItem& item : d.items) {
    Rect inside;
    if (item.Enabled() && item.Kind() != kUserDialogItem &&
        SectRect(&item.bounds, &content, &inside))
      return true;
  }
  return false;
}

// Makes the window, places it, runs the loop and disposes of it.
SInt16 RunAlertWindow(OpaqueDialogPtr& d, const Rect& bounds, UInt16 position,
                      ModalFilterUPP filter) {
  WindowRef w = nullptr;
  if (CreateNewWindow(kMovableModalWindowClass, kWindowNoAttributes, &bounds, &w) != noErr)
    return -1;
  d.window = w;
  // Any other position value leaves the window where bounds place it.
  if (position == kWindowAlertPositionMainScreen)
    RepositionWindow(w, nullptr, kWindowAlertPositionOnMainScreen);
  else if (position == kWindowCenterMainScreen)
    RepositionWindow(w, nullptr, kWindowCenterOnMainScreen);
  ShowWindow(w);
  SelectWindow(w);
  const SInt16 result = RunModal(d, filter);
  // The window is disposed only after RunModal has drained its events and restored the previous
  // front alert.
  DisposeWindow(w);
  d.window = nullptr;
  toolbox::windows::PresentScreen();
  return result;
}

// Example: default 1 looks at item 2, and default 2 at item 1; that item becomes the cancel item
// only if it is a push button.
SInt16 CancelItemFor(const OpaqueDialogPtr& d) {
  const SInt16 other = d.defaultItem == 1 ? 2 : 1;
  return IsButton(d, other) ? other : 0;
}

// Loads and parses the template, its item list and stage 1, fills in the parameters and runs the
// window; each failure before the window is made answers -1.
DialogItemIndex RunAlertResource(SInt16 alertID, SInt16 iconID, ModalFilterUPP filter) {
  Handle alrt = GetResource(kAlertResourceType, alertID);
  if (!alrt) return -1;
  const auto t = ParseAlertTemplate(*alrt, GetHandleSize(alrt));
  if (!t) return -1;
  Handle ditl = GetResource(kDialogItemListResourceType, t->itemsID);
  if (!ditl) return -1;
  auto items = ParseDialogItems(*ditl, GetHandleSize(ditl));
  if (!items) return -1;
  const AlertStage stage = FirstStage(*t);
  // The beeps sound even when the stage is not drawn, which then answers -1.
  for (int i = 0; i < stage.beeps; ++i) SysBeep(30);
  if (!stage.drawn) return -1;
  OpaqueDialogPtr d;
  d.items = std::move(*items);
  const ParamTexts& params = CurrentParamTexts();
  for (DialogItem& item : d.items) {
    // Only static and edit texts take the parameters; button titles keep any caret as written.
    if (item.Kind() == kStaticTextDialogItem || item.Kind() == kEditTextDialogItem)
      item.text = SubstituteParams(item.text, params);
  }
  d.defaultItem = stage.defaultItem;
  d.cancelItem = CancelItemFor(d);
  d.iconID = iconID;
  // A loop that no key or click can end would never return: such an alert is not shown.
  if (!filter && !CanBeEnded(d, t->bounds)) {
    std::fprintf(stderr,
                 "Alert %d refused: no item of its item list 'DITL' %d can end it (no enabled "
                 "button, and Return and Escape choose nothing)\n",
                 int(alertID), int(t->itemsID));
    return -1;
  }
  return RunAlertWindow(d, t->bounds, t->position, filter);
}

// A Pascal string: the first byte is the length and the bytes after it are the text; null gives an
// empty string.
std::string PascalText(ConstStr255Param s) {
  return s ? std::string(reinterpret_cast<const char*>(s + 1), s[0]) : std::string();
}

}  // namespace

DialogRef FrontAlert() { return gFrontAlert; }
WindowRef FrontAlertWindow() { return gFrontAlert ? gFrontAlert->window : nullptr; }

namespace {
// Null for a null dialog or for a number outside 1 to the item count, so each accessor below then
// answers its empty value.
const DialogItem* ItemOf(DialogRef d, DialogItemIndex item) {
  if (!d || item < 1 || item > DialogItemIndex(d->items.size())) return nullptr;
  return &d->items[std::size_t(item - 1)];
}
}  // namespace

DialogItemType AlertItemKind(DialogRef d, DialogItemIndex item) {
  const DialogItem* i = ItemOf(d, item);
  return i ? DialogItemType(i->kind) : DialogItemType(0);
}
Rect AlertItemBounds(DialogRef d, DialogItemIndex item) {
  const DialogItem* i = ItemOf(d, item);
  return i ? i->bounds : Rect{};
}
std::string AlertItemText(DialogRef d, DialogItemIndex item) {
  const DialogItem* i = ItemOf(d, item);
  return i ? i->text : std::string();
}
DialogItemIndex AlertDefaultItem(DialogRef d) { return d ? d->defaultItem : 0; }
DialogItemIndex AlertCancelItem(DialogRef d) { return d ? d->cancelItem : 0; }
// A negative count becomes 0, which turns the limit off.
void SetAlertPassLimit(int passes) { gPassLimit = std::max(0, passes); }

}  // namespace toolbox::dialogs

using namespace toolbox::dialogs;

DialogItemIndex Alert(SInt16 alertID, ModalFilterUPP modalFilter) {
  return RunAlertResource(alertID, -1, modalFilter);
}
DialogItemIndex StopAlert(SInt16 alertID, ModalFilterUPP modalFilter) {
  return RunAlertResource(alertID, kStopIcon, modalFilter);
}
DialogItemIndex NoteAlert(SInt16 alertID, ModalFilterUPP modalFilter) {
  return RunAlertResource(alertID, kNoteIcon, modalFilter);
}
DialogItemIndex CautionAlert(SInt16 alertID, ModalFilterUPP modalFilter) {
  return RunAlertResource(alertID, kCautionIcon, modalFilter);
}

// The texts are kept until replaced, so every later alert uses them; a null parameter keeps the
// text stored before.
void ParamText(ConstStr255Param param0, ConstStr255Param param1, ConstStr255Param param2,
               ConstStr255Param param3) {
  ParamTexts& texts = CurrentParamTexts();
  const ConstStr255Param given[4] = {param0, param1, param2, param3};
  for (std::size_t i = 0; i < 4; ++i)
    if (given[i]) texts[i] = PascalText(given[i]);
}

WindowRef GetDialogWindow(DialogRef dialog) { return dialog ? dialog->window : nullptr; }
DialogItemIndex CountDITL(DialogRef dialog) {
  return dialog ? DialogItemIndex(dialog->items.size()) : DialogItemIndex(0);
}

OSErr StandardAlert(AlertType inAlertType, ConstStr255Param inError,
                    ConstStr255Param inExplanation, const AlertStdAlertParamRec* inAlertParam,
                    SInt16* outItemHit) {
  // Only the four types 0 to 3 are accepted; any other type answers paramErr before a window is
  // made.
  if (inAlertType < kAlertStopAlert || inAlertType > kAlertPlainAlert) return paramErr;
  const AlertStdAlertParamRec param = inAlertParam ? *inAlertParam : AlertStdAlertParamRec{};
  auto buttonText = [](ConstStr255Param given, const char* standard) {
    // The -1 pointer is compared first, before it could be read as a Pascal string.
    if (given == reinterpret_cast<ConstStr255Param>(-1)) return std::string(standard);
    return PascalText(given);
  };
  OpaqueDialogPtr d;
  // The stop, note and caution types have the same values as the icon IDs 0, 1 and 2, so the type
  // serves as the icon ID.
  d.iconID = inAlertType == kAlertPlainAlert ? SInt16(-1) : inAlertType;
  // Items 1 to 3 are the OK, Cancel and other buttons (disabled empty items where a button
  // is not wanted), so that the item hit is the button's standard number; then the texts.
  const char* standard[3] = {"OK", "Cancel", "Don't Save"};
  const ConstStr255Param texts[3] = {param.defaultText, param.cancelText, param.otherText};
  constexpr int kWidth = 420, kTextLeft = 74, kMargin = 20;
  // Three slots are kept even for absent buttons, so the item numbers stay fixed; the absent ones
  // are disabled user items, which ItemAt and CanBeEnded both skip.
  for (int i = 0; i < 3; ++i) {
    DialogItem b;
    if (texts[i]) {
      b.kind = UInt8(kButtonDialogItem);
      b.text = buttonText(texts[i], standard[i]);
    } else {
      b.kind = UInt8(kUserDialogItem | kItemDisableBit);
    }
    d.items.push_back(b);
  }
  DialogItem error, explanation;
  error.kind = explanation.kind = UInt8(kStaticTextDialogItem | kItemDisableBit);
  error.text = PascalText(inError);
  error.face = bold;
  error.textSize = 13;
  explanation.text = PascalText(inExplanation);
  explanation.textSize = 11;

  // The texts' heights on a scratch port with their fonts.
  const int textWidth = kWidth - kTextLeft - kMargin;
  // Measures on the screen port, so the alert's window need not exist yet, and resets face and
  // size before putting the caller's port back. The height is the line count times ascent plus
  // descent plus leading; an empty text gives 0.
  auto heightOf = [&](const DialogItem& item) {
    if (item.text.empty()) return 0;
    GrafPtr saved;
    GetPort(&saved);
    SetPort(toolbox::windows::ScreenPort());
    TextFont(systemFont);
    TextSize(item.textSize);
    TextFace(item.face);
    FontInfo fi;
    GetFontInfo(&fi);
    const auto lines = WrapText(item.text, textWidth, [](const std::string& s) {
      return int(TextWidth(s.data(), 0, SInt16(std::min<std::size_t>(s.size(), 32767))));
    });
    TextFace(normal);
    TextSize(0);
    SetPort(saved);
    return int(lines.size()) * (fi.ascent + fi.descent + fi.leading);
  };
  const int errorHeight = heightOf(error);
  const int explanationHeight = heightOf(explanation);
  // Example: an error of two 16-pixel lines and no explanation gives the error 14 to 46, no
  // 8-pixel gap, an empty explanation at 46, and buttons at max(46, 42) + 16 = 62.
  int y = 14;
  error.bounds = Rect{SInt16(y), SInt16(kTextLeft), SInt16(y + errorHeight),
                      SInt16(kWidth - kMargin)};
  y += errorHeight + (explanationHeight ? 8 : 0);
  explanation.bounds = Rect{SInt16(y), SInt16(kTextLeft), SInt16(y + explanationHeight),
                            SInt16(kWidth - kMargin)};
  y = std::max(y + explanationHeight, 42) + 16;
  // Buttons from the right: OK, then Cancel; the other button at the left of the texts.
  int right = kWidth - kMargin;
  for (int i = 0; i < 3; ++i) {
    DialogItem& b = d.items[std::size_t(i)];
    if (b.Kind() != kButtonDialogItem) continue;
    GrafPtr saved;
    GetPort(&saved);
    SetPort(toolbox::windows::ScreenPort());
    TextFont(systemFont);
    TextSize(12);
    // Each title gets 28 pixels of padding, and every button is at least 69 pixels wide.
    const int w = std::max(69, TextWidth(b.text.data(), 0, SInt16(b.text.size())) + 28);
    SetPort(saved);
    if (i == 2) {
      b.bounds = Rect{SInt16(y), SInt16(kTextLeft), SInt16(y + 20), SInt16(kTextLeft + w)};
    } else {
      // Example: an OK button 69 wide spans 331 to 400, then right moves to 319, so a Cancel
      // button 69 wide spans 250 to 319.
      b.bounds = Rect{SInt16(y), SInt16(right - w), SInt16(y + 20), SInt16(right)};
      right -= w + 12;
    }
  }
  d.items.push_back(error);
  d.items.push_back(explanation);
  d.defaultItem = param.defaultButton;
  d.cancelItem = param.cancelButton;
  // The button row is 20 high, plus a 16-pixel bottom margin: the earlier example gives a content
  // height of 98.
  const int height = y + 20 + 16;
  // Placed at 100, 100 first; RunAlertWindow moves the window only for the two main-screen
  // positions.
  const Rect bounds{100, 100, SInt16(100 + height), SInt16(100 + kWidth)};
  if (!param.filterProc && !CanBeEnded(d, bounds)) {
    std::fprintf(stderr, "Standard alert refused: it has no button that can end it\n");
    if (outItemHit) *outItemHit = -1;
    return paramErr;
  }
  const SInt16 hit = RunAlertWindow(d, bounds, param.position, param.filterProc);
  if (outItemHit) *outItemHit = hit;
  // Both ways of getting -1, no window or the pass limit, answer OSErr -1; any chosen item answers
  // noErr.
  return hit < 0 ? OSErr(-1) : OSErr(noErr);
}
