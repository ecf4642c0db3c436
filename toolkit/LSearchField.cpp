/*
 * Runs a search field whose text lives in a TextEdit record drawn inside a pane, while a control
 * implementation draws the rest of the pane. CalcRects derives every rectangle from the 27-pixel
 * frame and from whether each button shows. AlignTextEditRects reruns after any move, resize or
 * cancel-button change so that the record follows. The field starts in a grey placeholder state in
 * which GetText returns nothing; typing, pasting or clicking in the text leaves that state, and
 * the cancel button returns to it. Typing broadcasts the value message, and the search hot spot
 * pops up a menu whose chosen item becomes the value.
 */
#include "toolkit/LSearchField.h"

#include <algorithm>
#include <cstring>

#include "framework/LControlImp.h"
#include "framework/LMenu.h"
#include "framework/LStream.h"
#include "framework/LTETypingAction.h"
#include "framework/LTabGroup.h"
#include "framework/LWindow.h"
#include "framework/StClipRgnState.h"
#include "framework/StColorPenState.h"
#include "framework/UDebugging.h"
#include "framework/URegistrar.h"
#include "framework/UScrap.h"
#include "framework/UTextDrawing.h"
#include "framework/UTextRecord.h"
#include "framework/UTextTraits.h"
#include "toolbox/controls/Appearance.h"
#include "toolbox/events/Events.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/StRegion.h"
#include "toolbox/quickdraw/SysBeep.h"

namespace {

constexpr const char* kSource = "LSearchField";
constexpr ResType kTextType = FourCC("TEXT");
constexpr UInt8 kReturnChar = 0x0D;
constexpr UInt8 kEnterChar = 0x03;

using framework::textrecord::kAttrOutlineHilite;
using framework::textrecord::kAttrWordWrap;
namespace textrecord = framework::textrecord;

// Keys that only move the caret or take characters away: a full field still takes them.
bool OnlyMovesOrShortens(UInt8 c) {
  return c == kTEBackspaceChar || c == kTEForwardDeleteChar || c == kTELeftArrowChar ||
         c == kTERightArrowChar || c == kTEUpArrowChar || c == kTEDownArrowChar ||
         c == kTEHomeChar || c == kTEEndChar;
}

// Narrows coordinate sums back to QuickDraw's 16-bit values.
SInt16 S16(SInt32 v) { return static_cast<SInt16>(v); }

}  // namespace

LSearchField::LSearchField(LStream* stream, ClassIDT impID) : LControlPane(stream) {
  SInt16 traitsID = 0;
  UInt8 attributes = 0;
  *stream >> traitsID >> mInitialText >> mMaxChars >> mMenuID >> attributes >> mSearchButton >>
      mCancelShown;
  // A field always starts without its cancel button.
  mCancelShown = 0;
  mTextTraitsID = traitsID;
  MakeControlImp(impID, nullptr);
  if (mControlImp) mControlImp->Init(this, kControlKind, mInitialText, traitsID, 0);
  // A menu ID of 0 means no search menu, and TrackHotSpot then treats the search button like the
  // cancel button.
  if (mMenuID != 0) mMenu = std::make_unique<LMenu>(mMenuID);
  InitEditText(mInitialText, traitsID, attributes);
}

LSearchField::~LSearchField() {
  StopIdling();
  // The pending typing action is posted away before TEDispose, while the record it edits still
  // exists.
  if (mTypingAction) PostAction(nullptr);
  if (mTextEditH) TEDispose(mTextEditH);
}

void LSearchField::RegisterClass(ClassIDT id) { URegistrar::RegisterClass<LSearchField>(id); }

// ---- Geometry -------------------------------------------------------------------------------

SSearchFieldRects LSearchField::CalcRects(const Rect& localFrame, Boolean hasSearchButton,
                                          Boolean cancelShown) {
  SSearchFieldRects r;
  Rect f = localFrame;
  f.bottom = S16(f.top + kFieldHeight);
  // Worked numbers: for a frame from left 0 to right 200, a search button and a shown cancel
  // button put the text from 29 to 175; with neither, it runs from 18 to 182.
  const SInt16 s = hasSearchButton ? 24 : 13;
  const SInt16 c = cancelShown ? 20 : 13;
  r.frame = f;
  r.text = Rect{S16(f.top + 6), S16(f.left + 5 + s), S16(f.top + 21), S16(f.right - 5 - c)};
  // The erase rect is the text rect grown by 2 pixels on each side and by 3 at the top and bottom.
  r.textErase = Rect{S16(f.top + 3), S16(f.left + s + 3), S16(f.top + 24), S16(f.right - c - 3)};
  r.frameRedraw = Rect{f.top, S16(f.left + s), S16(f.top + 27), S16(f.right - c)};
  r.textRefresh = f;
  InsetRect(&r.textRefresh, 5, 5);
  // The cancel hot spot covers the rightmost 24 pixels and the search hot spot the leftmost 30;
  // each is tested only when its button exists.
  r.cancelHotSpot = Rect{S16(f.top + 2), S16(f.right - 26), S16(f.top + 29), S16(f.right - 2)};
  r.searchHotSpot = Rect{f.top, f.left, S16(f.top + 27), S16(f.left + 30)};
  return r;
}

SSearchFieldRects LSearchField::CalcRects() const {
  Rect frame;
  CalcLocalFrameRect(frame);
  return CalcRects(frame, HasSearchButton(), HasCancelButton());
}

void LSearchField::FinishCreateSelf() {
  LControlPane::FinishCreateSelf();
  SDimension16 size;
  GetFrameSize(size);
  // Always 27 pixels high, whatever the layout says (straight to the control pane: this
  // class's own ResizeFrameBy keeps the height).
  LControlPane::ResizeFrameBy(0, S16(kFieldHeight - size.height), true);
  AlignTextEditRects();
}

void LSearchField::ResizeFrameBy(SInt16 widthDelta, SInt16, Boolean refresh) {
  // The height delta is dropped, so the field keeps its fixed height; only the width follows.
  LControlPane::ResizeFrameBy(widthDelta, 0, refresh);
  AlignTextEditRects();
}

void LSearchField::MoveBy(SInt32 horizDelta, SInt32 vertDelta, Boolean refresh) {
  LControlPane::MoveBy(horizDelta, vertDelta, refresh);
  AlignTextEditRects();
}

// ---- Text record ----------------------------------------------------------------------------

void LSearchField::InitEditText(ConstStringPtr text, ResIDT textTraitsID, UInt8 attributes) {
  // Every field starts in the placeholder state, showing its initial text.
  mPlaceholder = true;
  mTextTraitsID = textTraitsID;
  mTypingAction = nullptr;
  mHasFocusRing = false;
  mAttributes = attributes;
  mWordWrap = (attributes & kAttrWordWrap) != 0;
  // The record starts at the text rect computed with the cancel button hidden, since the
  // constructor cleared it.
  mTextEditH = textrecord::Make(*this, CalcRects().text, mWordWrap);
  if (!mTextEditH) UDebugging::DebugThrowAt(err_NilPointer, "InitEditText", kSource, 127);
  if (text && text[0] > 0) TESetText(text + 1, text[0], mTextEditH);
  SetTextTraitsID(textTraitsID);  // the traits' justification becomes the record's
  AlignTextEditRects();
  // An end of 32767 covers the whole text, whatever its length.
  TESetSelect(0, 32767, mTextEditH);
  textrecord::SetFeatures(mTextEditH, attributes);
}

void LSearchField::SetTextTraitsID(ResIDT textTraitsID) {
  mTextTraitsID = textTraitsID;
  if (mTextEditH) UTextTraits::SetTETextTraits(textTraitsID, mTextEditH);
}

void LSearchField::AlignTextEditRects() {
  if (!mTextEditH) return;
  const Rect r = CalcRects().text;
  (*mTextEditH)->viewRect = r;
  (*mTextEditH)->destRect = r;
  // destRect is reset to the view first; AdjustTextWidth then adjusts unwrapped text before
  // TECalText recomputes the lines.
  AdjustTextWidth(false);
  TECalText(mTextEditH);
}

void LSearchField::AdjustTextWidth(Boolean shrinkToText) {
  // Wrapped text keeps the view width.
  if (!mTextEditH || mWordWrap) return;
  textrecord::AdjustWidth(mTextEditH, CalcRects().text, shrinkToText);
}

Boolean LSearchField::FocusDraw(LPane* subPane) {
  const Boolean focused = LControlPane::FocusDraw(subPane);
  if (focused) {
    UTextTraits::SetPortTextTraits(mTextTraitsID);
    // The traits have just set the text colour, so the placeholder grey has to be applied after
    // them.
    if (ShowsPlaceholder()) {
      const RGBColor grey{kPlaceholderGrey, kPlaceholderGrey, kPlaceholderGrey};
      RGBForeColor(&grey);
    }
    BackPat(&toolbox::quickdraw::kWhitePattern);  // every pixel in the background colour
    if (mTextEditH) {
      // The record draws into whichever port is focused now, so it follows the pane into that
      // port.
      GrafPtr port = nullptr;
      GetPort(&port);
      (*mTextEditH)->inPort = port;
    }
  }
  return focused;
}

// ---- Text -----------------------------------------------------------------------------------

void LSearchField::SetText(const void* text, SInt32 length) {
  if (!mTextEditH) return;
  // Worked numbers: a negative length becomes 0, and any length above kTEMaxTextLength is cut down
  // to it.
  length = std::clamp<SInt32>(length, 0, kTEMaxTextLength);
  {
    // Nothing is drawn now: the refresh below draws the new text.
    GrafPtr saved = nullptr;
    GetPort(&saved);
    if (GrafPtr port = (*mTextEditH)->inPort) SetPort(port);
    StClipRgnState clip;
    StRegion nowhere;
    SetClip(nowhere);
    TESetText(text, length, mTextEditH);
    SelectAll();
    if (saved) SetPort(saved);
  }
  // Invalidates only the inset text area, so the frame and buttons aren't redrawn.
  RefreshText();
}

void LSearchField::SelectAll() {
  if (!mTextEditH) return;
  // While the placeholder shows, the selection collapses to the start instead of covering text
  // that isn't the user's.
  if (ShowsPlaceholder()) TESetSelect(0, 0, mTextEditH);
  else TESetSelect(0, 32767, mTextEditH);
}

std::string LSearchField::GetText() const {
  // The placeholder isn't the user's text, so the answer is empty.
  if (!mTextEditH || ShowsPlaceholder()) return {};
  const SInt32 n = (*mTextEditH)->teLength;
  Handle h = TEGetText(mTextEditH);
  if (n <= 0 || !h || !*h) return {};
  return std::string(*h, static_cast<std::size_t>(n));
}

void LSearchField::GetText(Str255 outText) const {
  const std::string text = GetText();
  // Worked numbers: 300 characters give a length byte of 255, and only the first 255 are copied.
  outText[0] = static_cast<unsigned char>(std::min<std::size_t>(text.size(), 255));
  std::memcpy(outText + 1, text.data(), outText[0]);
}

void LSearchField::RefreshText() { RefreshRect(CalcRects().textRefresh); }

Boolean LSearchField::HasSelection() const { return textrecord::HasSelection(mTextEditH); }

Boolean LSearchField::TooManyCharacters(SInt32 n) const {
  return textrecord::TooManyCharacters(mTextEditH, n, mMaxChars);
}

void LSearchField::LeavePlaceholder() {
  if (!ShowsPlaceholder()) return;
  // The text is cleared before the flag changes, and idling starts so the caret blinks.
  SetText(nullptr, 0);
  mPlaceholder = false;
  StartIdling();
}

void LSearchField::ShowCancelButton(Boolean shown) {
  // Without a search button the cancel state never changes; a call that matches the current state
  // returns early and spares a refresh on each keystroke.
  if (!HasSearchButton() || (mCancelShown != 0) == shown) return;
  mCancelShown = shown ? 1 : 0;
  AlignTextEditRects();
  Refresh();
}

void LSearchField::NoteSelectionChange(Boolean hadSelection, LCommander* targetBefore) {
  // Command status is refreshed only when the field is still the same target and a selection
  // appeared or vanished, so Cut and Copy enable or disable in step with it.
  if (GetTarget() != targetBefore) return;
  if (hadSelection != HasSelection()) {
    SetUpdateCommandStatus(true);
    Refresh();
  }
}

// ---- Keys -----------------------------------------------------------------------------------

Boolean LSearchField::HandleKeyPress(const EventRecord& keyEvent) {
  const UInt8 c = static_cast<UInt8>(keyEvent.message & charCodeMask);
  // Menu keys and Tab go up the chain; every other key but Return and Enter is typed,
  // Escape included.
  if ((keyEvent.modifiers & cmdKey) != 0 || c == char_Tab)
    return LCommander::HandleKeyPress(keyEvent);
  // Return and Enter end nothing here and start nothing in the window.
  if (c == kReturnChar || c == kEnterChar) return true;
  if (!mTextEditH) return false;

  // Captured before typing, so NoteSelectionChange can tell whether the target moved meanwhile.
  LCommander* const targetBefore = GetTarget();
  FocusDraw();
  const Boolean hadSelection = HasSelection();
  if (ShowsPlaceholder()) {
    LeavePlaceholder();
    FocusDraw();  // the text colour is no longer the placeholder's
  }
  // Worked case: when TooManyCharacters says one more won't fit, a letter beeps and is dropped,
  // but Backspace or an arrow key still goes through.
  if (!OnlyMovesOrShortens(c) && TooManyCharacters(1)) {
    SysBeep(1);
    return true;
  }
  textrecord::TypeKey(mTextEditH, *this, *this, mTypingAction, c, true);
  // A key that leaves text broadcasts, whether or not it changed the text; one that leaves
  // the field empty takes the cancel button away and says nothing.
  if ((*mTextEditH)->teLength > 0) {
    ShowCancelButton(true);
    BroadcastValueMessage();
  } else {
    ShowCancelButton(false);
  }
  mPlaceholder = false;
  NoteSelectionChange(hadSelection, targetBefore);
  return true;
}

// ---- Commands -------------------------------------------------------------------------------

Boolean LSearchField::ObeyCommand(CommandT command, void* param) {
  if (!mTextEditH) return LCommander::ObeyCommand(command, param);
  switch (command) {
    case cmd_Cut:
    case cmd_Copy:
    case cmd_Clear:
      // The placeholder is not the user's text.
      if (ShowsPlaceholder()) return true;
      break;
    case cmd_Paste: {
      if (!ShowsPlaceholder()) break;
      // Over the placeholder the whole field is room, and pasted text replaces it.
      Handle h = NewHandle(0);
      // Only the length of the scrap's text matters for the limit check, so the handle is disposed
      // at once.
      const SInt32 length = UScrap::GetData(kTextType, h);
      if (h) DisposeHandle(h);
      // Worked case: with a limit of 20, a scrap holding 25 characters beeps and pastes nothing.
      if (length > mMaxChars) {
        SysBeep(1);
        return true;
      }
      FocusDraw();
      LeavePlaceholder();
      FocusDraw();
      break;
    }
    case cmd_SelectAll:
      FocusDraw();
      SelectAll();
      return true;
    case msg_TabSelect:
      // A disabled field returns false, so the tab selection isn't taken.
      if (!IsEnabled()) return false;
      FocusDraw();
      SelectAll();
      return true;
    default:
      break;
  }
  // Cut, paste, clear and their undoing neither broadcast nor move the cancel button.
  bool edited = false;
  // The edited flag is filled in by the text record and isn't read here.
  if (textrecord::ObeyCommand(mTextEditH, *this, *this, mTypingAction, mMaxChars, command, param,
                              edited))
    return true;
  return LCommander::ObeyCommand(command, param);
}

void LSearchField::FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark,
                                     UInt16& mark, Str255 name) {
  if (!textrecord::FindCommandStatus(mTextEditH, command, enabled)) {
    LCommander::FindCommandStatus(command, enabled, usesMark, mark, name);
  } else if (command == cmd_Cut || command == cmd_Copy || command == cmd_Clear) {
    // Cut, Copy and Clear stay disabled while the placeholder shows.
    enabled = enabled && !ShowsPlaceholder();
  }
}

// ---- Target and caret -----------------------------------------------------------------------

void LSearchField::BeTarget() {
  textrecord::SetActive(mTextEditH, *this, true);
  mHasFocusRing = true;
  RedrawImp();
  // A placeholder field gets no blinking caret until the placeholder is left.
  if (!ShowsPlaceholder()) StartIdling();
}

void LSearchField::DontBeTarget() {
  textrecord::SetActive(mTextEditH, *this, false);
  mHasFocusRing = false;
  RedrawImp();
  StopIdling();
}

void LSearchField::SpendTime(const EventRecord&) {
  StColorPenState colours;  // the placeholder grey stays out of other panes' drawing
  textrecord::BlinkCaret(mTextEditH, *this);
}

// ---- Mouse ----------------------------------------------------------------------------------

SInt16 LSearchField::FindHotSpot(Point point) const {
  const SSearchFieldRects r = CalcRects();
  auto inside = [&](const Rect& rect) {
    return point.v >= rect.top && point.v < rect.bottom && point.h >= rect.left &&
           point.h < rect.right;
  };
  // Cancel is tested first, so a point inside both hot spots on a narrow field counts as cancel.
  if (HasCancelButton() && inside(r.cancelHotSpot)) return kCancelHotSpot;
  if (HasSearchButton() && inside(r.searchHotSpot)) return kSearchHotSpot;
  return 0;
}

Boolean LSearchField::TrackHotSpot(SInt16 hotSpot, Point, SInt16) {
  if (hotSpot == kSearchHotSpot && mMenu) {
    const Rect frame = CalcRects().frame;
    // The menu opens 29 pixels below the frame's top and 2 pixels in, converted to port and then
    // to global coordinates for PopUpMenuSelect.
    Point at{S16(frame.top + 29), S16(frame.left + 2)};
    LocalToPortPoint(at);
    if (GrafPtr port = GetMacPort())
      if (LWindow* window = LWindow::FetchWindowObject(GetWindowFromPort(port)))
        window->PortToGlobalPoint(at);
    const SInt32 before = GetValue();
    mMenuValue = PopUpMenuSelect(mMenu->GetMacMenuH(), at.v, at.h, 1);
    // The low word of PopUpMenuSelect's result is the item number, and 0 means nothing was chosen.
    const SInt16 item = static_cast<SInt16>(mMenuValue & 0xFFFF);
    SetValue(item);  // broadcasts when the value changes
    // The same item again is a choice too.
    if (item != 0 && GetValue() == before) BroadcastValueMessage();
    return false;
  }
  // The cancel button, or a search button without a menu: the text goes.
  if (mPlaceholder) return false;
  // A field in the placeholder state has nothing to cancel, so it returns before this point.
  FocusDraw();
  SetText(nullptr, 0);
  SetValue(kCancelValue);   // broadcasts when the value changes
  BroadcastValueMessage();  // and once more in any case
  // The field goes back to the placeholder state only after both broadcasts.
  mPlaceholder = true;
  // The cancel button hides only on a field with a search button, matching ShowCancelButton.
  if (HasSearchButton()) {
    mCancelShown = 0;
    AlignTextEditRects();
    Refresh();
  }
  return false;
}

void LSearchField::ClickSelf(const SMouseDownEvent& mouseDown) {
  if (!IsTarget()) {
    // Unless outline highlighting is set, the selection collapses to the start before the field
    // becomes the target.
    if ((mAttributes & kAttrOutlineHilite) == 0 && mTextEditH) {
      FocusDraw();
      TESetSelect(0, 0, mTextEditH);
    }
    SwitchTarget(this);
  }
  // SwitchTarget can be refused, and then the click does nothing more.
  if (!IsTarget() || !mTextEditH) return;
  FocusDraw();
  // The text width is shrunk to the text for the click and restored at the end.
  AdjustTextWidth(true);
  const SInt16 hotSpot = FindHotSpot(mouseDown.whereLocal);
  if (hotSpot == 0) {
    if (ShowsPlaceholder()) {
      LeavePlaceholder();
      FocusDraw();
    }
    const Boolean hadSelection = HasSelection();
    TEClick(mouseDown.whereLocal, (mouseDown.macEvent.modifiers & shiftKey) != 0, mTextEditH);
    NoteSelectionChange(hadSelection, GetTarget());
  } else {
    FocusDraw();
    TrackHotSpot(hotSpot, mouseDown.whereLocal, mouseDown.macEvent.modifiers);
  }
  AdjustTextWidth(false);
}

void LSearchField::AdjustMouseSelf(Point portMouse, const EventRecord&, RgnHandle) {
  Point local = portMouse;
  PortToLocalPoint(local);
  // The cursor is an arrow over a button and an I-beam anywhere else.
  SetThemeCursor(FindHotSpot(local) != 0 ? kThemeArrowCursor : kThemeIBeamCursor);
}

// ---- Drawing --------------------------------------------------------------------------------

void LSearchField::DrawSelf() {
  // Only the text area is erased; the control implementation draws the frame and buttons over it
  // afterwards.
  Rect erase = CalcRects().textErase;
  EraseRect(&erase);
  if (mTextEditH) {
    RGBColor savedFore;
    GetForeColor(&savedFore);
    // Text dims when the field is disabled or inactive, and the caller's colour is restored
    // afterwards.
    if (!IsEnabled() || !IsActive()) {
      RGBColor dim = savedFore;
      UTextDrawing::DimTextColor(dim);
      RGBForeColor(&dim);
    }
    textrecord::DrawInto(mTextEditH, erase);
    RGBForeColor(&savedFore);
  }
  if (mControlImp) mControlImp->DrawSelf();
}

void LSearchField::RedrawImp() {
  // Redraws only the control implementation's part, as the focus ring changes on becoming or
  // leaving the target.
  if (!IsVisible() || !mControlImp) return;
  if (FocusDraw()) mControlImp->DrawSelf();
}

void LSearchField::ActivateSelf() {
  LControlPane::ActivateSelf();
  // Only an enabled field refreshes: a disabled one is drawn dimmed whether active or not.
  if (IsEnabled()) Refresh();
}

void LSearchField::DeactivateSelf() {
  LControlPane::DeactivateSelf();
  if (IsEnabled()) Refresh();
}

void LSearchField::EnableSelf() {
  LControlPane::EnableSelf();
  // Drawn at once only when active, since an inactive field is dimmed whether enabled or not.
  if (IsActive()) Draw(nullptr);
}

void LSearchField::DisableSelf() {
  LControlPane::DisableSelf();
  if (IsActive()) Draw(nullptr);
}
