/*
 * Builds a TextEdit record inside the control pane's frame and keeps its view and destination
 * rectangles in step with every move and resize. Keys that the field does not keep go up the
 * commander chain. The rest pass the key filter and the length limit and are then typed through
 * textrecord with the shared typing action, after which value-message listeners hear of the
 * change. Becoming the target activates the record and starts idling, so SpendTime can blink the
 * caret. Drawing erases the inside of the frame to white, draws the text and leaves the frame and
 * focus ring to the implementation.
 */
#include "framework/LEditText.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/LControlImp.h"
#include "framework/LStream.h"
#include "framework/LTETypingAction.h"
#include "framework/LTabGroup.h"
#include "framework/UDebugging.h"
#include "framework/UTextRecord.h"
#include "framework/UTextTraits.h"
#include "toolbox/controls/Appearance.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/events/Events.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRects.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/quickdraw/SysBeep.h"

namespace {

namespace textrecord = framework::textrecord;

// HandleKeyPress passes these up the commander chain untyped, together with Tab and any Command
// key.
constexpr UInt8 kReturnChar = 0x0D;
constexpr UInt8 kEnterChar = 0x03;
constexpr UInt8 kEscapeChar = 0x1B;

// Caret moves and deletions: KeyPassesFilter lets them through under every filter, and
// HandleKeyPress skips the length check for them.
bool IsNavigationKey(UInt8 c) {
  return c == kTEBackspaceChar || c == kTELeftArrowChar || c == kTERightArrowChar ||
         c == kTEUpArrowChar || c == kTEDownArrowChar || c == kTEForwardDeleteChar ||
         c == kTEHomeChar || c == kTEEndChar;
}

}  // namespace

// The base constructor has already read the pane and control records, so the descriptor it holds
// becomes the initial text and its text traits ID is reused.
LEditText::LEditText(LStream* stream, ClassIDT impID) : LControlPane(stream, impID) {
  SInt16 maxChars = 255;
  UInt8 attributes = 0;
  UInt8 keyFilter = 0;
  *stream >> maxChars >> attributes >> keyFilter;
  mMaxChars = maxChars;
  mKeyFilter = keyFilter;
  Str255 text;
  LControlPane::GetDescriptor(text);
  mTextTraitsID = LControlPane::GetTextTraitsID();
  InitEditText(text, attributes);
}

LEditText::LEditText(const SPaneInfo& info, LCommander* superCommander,
                     ConstStringPtr initialText, ResIDT textTraitsID, SInt16 maxChars,
                     UInt8 attributes, UInt8 keyFilter, ClassIDT impID)
    : LControlPane(info, impID, kControlEditTextProc, initialText, textTraitsID, msg_Nothing, 0,
                   0, 0),
      LCommander(superCommander),
      mMaxChars(maxChars),
      mTextTraitsID(textTraitsID),
      mKeyFilter(keyFilter) {
  InitEditText(initialText, attributes);
}

// Idling stops before the record is disposed, so SpendTime cannot blink a caret in a freed record.
LEditText::~LEditText() {
  StopIdling();
  if (mTypingAction) PostAction(nullptr);
  if (mTextEditH) TEDispose(mTextEditH);
}

void LEditText::InitEditText(ConstStringPtr initialText, UInt8 attributes) {
  mAttributes = attributes;
  Rect r;
  CalcTextRect(r);
  // A record that could not be made throws memFullErr, so every later method may rely on a record
  // after construction, though each still checks for null.
  mTextEditH = textrecord::Make(*this, r, (attributes & editAttr_WordWrap) != 0);
  if (mTextEditH == nullptr) Throw_(memFullErr);
  UTextTraits::SetTETextTraits(mTextTraitsID, mTextEditH);
  if (initialText && initialText[0] > 0) TESetText(initialText + 1, initialText[0], mTextEditH);
  AlignTextEditRects();
  // 32767 reaches past any TextEdit text, so the whole initial text starts selected.
  TESetSelect(0, 32767, mTextEditH);
  const SInt16 just = (*mTextEditH)->just;
  // A centred or right-aligned line cannot scroll sideways with the caret.
  const bool autoScroll = (attributes & editAttr_AutoScroll) != 0 ||
                          (attributes & editAttr_WordWrap) == 0;
  // For example, attributes 0x40 (wrap, no auto-scroll) clear the flag, while attributes 0 set it
  // unless the text is centred or right-aligned.
  TEFeatureFlag(teFAutoScroll, autoScroll && just != teCenter && just != teFlushRight
                                   ? teBitSet : teBitClear, mTextEditH);
  TEFeatureFlag(teFOutlineHilite, (attributes & editAttr_OutlineHilite) ? teBitSet : teBitClear,
                mTextEditH);
}

void LEditText::CalcTextRect(Rect& outRect) const {
  CalcLocalFrameRect(outRect);
  InsetRect(&outRect, kTextInset, kTextInset);
}

void LEditText::AlignTextEditRects() {
  if (!mTextEditH) return;
  Rect r;
  CalcTextRect(r);
  (*mTextEditH)->viewRect = r;
  Rect dest = r;
  // One line: a destination far wider than any text, so that nothing wraps.
  if ((mAttributes & editAttr_WordWrap) == 0) dest.right = static_cast<SInt16>(dest.left + 4000);
  (*mTextEditH)->destRect = dest;
  // The line breaks are computed again for the rectangles just set.
  TECalText(mTextEditH);
}

void LEditText::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  LControlPane::ResizeFrameBy(widthDelta, heightDelta, refresh);
  AlignTextEditRects();
}

void LEditText::MoveBy(SInt32 horizDelta, SInt32 vertDelta, Boolean refresh) {
  LControlPane::MoveBy(horizDelta, vertDelta, refresh);
  AlignTextEditRects();
}

// Each successful focus points the record at the port now current and sets that port's text
// traits, so TextEdit draws and measures in the right place.
Boolean LEditText::FocusDraw(LPane* subPane) {
  const Boolean focused = LControlPane::FocusDraw(subPane);
  if (focused && mTextEditH) {
    GrafPtr port = nullptr;
    GetPort(&port);
    (*mTextEditH)->inPort = port;
    UTextTraits::SetPortTextTraits(mTextTraitsID);
  }
  return focused;
}

// ---- Text ------------------------------------------------------------------------------------

void LEditText::SetText(const void* text, SInt32 length) {
  if (!mTextEditH) return;
  // With mMaxChars 10, a 25-byte text is cut to 10 bytes; a limit of 0 or less allows 32767, and a
  // negative length becomes 0.
  length = std::clamp<SInt32>(length, 0, mMaxChars > 0 ? mMaxChars : 32767);
  FocusDraw();
  TESetText(text, length, mTextEditH);
  TESetSelect(0, 32767, mTextEditH);
  // An Appearance edit-text control draws its own copy of the text: it takes the new one.
  if (ControlRef control = mControlImp ? mControlImp->GetMacControl() : nullptr)
    SetControlData(control, kControlEntireControl, kControlEditTextTextTag, length, text);
  Refresh();
}

SInt32 LEditText::GetTextLength() const { return textrecord::Length(mTextEditH); }

SInt32 LEditText::GetText(void* buffer, SInt32 length) const {
  return textrecord::CopyText(mTextEditH, buffer, length);
}

StringPtr LEditText::GetDescriptor(Str255 outDescriptor) const {
  // GetText answers the full length, so a 300-character text still gets a length byte of 255 while
  // only 255 bytes are copied.
  const SInt32 n = GetText(outDescriptor + 1, 255);
  outDescriptor[0] = static_cast<unsigned char>(std::min<SInt32>(n, 255));
  return outDescriptor;
}

void LEditText::SetDescriptor(ConstStringPtr descriptor) {
  SetText(descriptor + 1, descriptor[0]);
}

SInt32 LEditText::GetValue() const {
  Str255 s;
  GetDescriptor(s);
  std::string text(reinterpret_cast<const char*>(s + 1), s[0]);
  // strtol stops at the first non-digit: "12ab" gives 12 and an empty field gives 0; the clamp
  // keeps a value wider than 32 bits within SInt32.
  const long v = std::strtol(text.c_str(), nullptr, 10);
  return static_cast<SInt32>(std::clamp<long>(v, INT32_MIN, INT32_MAX));
}

void LEditText::SetValue(SInt32 value) {
  char buffer[16];
  // The buffer holds the longest value, "-2147483648" (11 characters), and n excludes the
  // terminator.
  const int n = std::snprintf(buffer, sizeof buffer, "%ld", static_cast<long>(value));
  SetText(buffer, n);
}

void LEditText::SelectAll() {
  if (!mTextEditH) return;
  FocusDraw();
  TESetSelect(0, 32767, mTextEditH);
}

Boolean LEditText::HasSelection() const { return textrecord::HasSelection(mTextEditH); }

Boolean LEditText::TooManyCharacters(SInt32 n) const {
  return textrecord::TooManyCharacters(mTextEditH, n, mMaxChars);
}

void LEditText::SetTextTraitsID(ResIDT textTraitsID) {
  mTextTraitsID = textTraitsID;
  UTextTraits::SetTETextTraits(textTraitsID, mTextEditH);
  AlignTextEditRects();
  Refresh();
}

Boolean LEditText::KeyPassesFilter(UInt8 filter, UInt8 c, SInt32 insertAt) {
  if (IsNavigationKey(c)) return true;
  switch (filter) {
    case keyFilter_Integer:
      // insertAt is the selection start, so a minus sign is taken only at the very front: typing
      // "-" with the caret at 0 passes, at 3 it beeps.
      return std::isdigit(c) || (c == '-' && insertAt == 0);
    case keyFilter_AlphaNumeric:
      return std::isalnum(c) != 0;
    case keyFilter_PrintingChar:
      // Control characters below space are refused; arrows and deletions have already passed
      // above.
      return c >= 0x20;
    default:
      return true;
  }
}

// ---- Keys ------------------------------------------------------------------------------------

Boolean LEditText::HandleKeyPress(const EventRecord& keyEvent) {
  const UInt8 c = static_cast<UInt8>(keyEvent.message & charCodeMask);
  // These keys leave before the filter and length checks, so they are never typed into the text.
  if ((keyEvent.modifiers & cmdKey) != 0 || c == char_Tab || c == kReturnChar ||
      c == kEnterChar || c == kEscapeChar) {
    return LCommander::HandleKeyPress(keyEvent);
  }
  if (!mTextEditH) return false;
  // Both values are read before typing changes the selection: the filter needs the insertion point
  // and NoteSelectionChange needs the old state.
  const Boolean hadSelection = HasSelection();
  const SInt32 selStart = (*mTextEditH)->selStart;
  FocusDraw();
  const bool deletes = c == kTEBackspaceChar || c == kTEForwardDeleteChar;
  const bool moves = IsNavigationKey(c) && !deletes;
  if (!KeyPassesFilter(mKeyFilter, c, selStart)) {
    SysBeep(1);
    return true;
  }
  // Only inserting keys meet the maximum, so a full field still takes deletions and caret moves.
  if (!moves && !deletes && TooManyCharacters(1)) {
    SysBeep(1);
    return true;
  }
  // The last argument tells TypeKey whether the key edits the text; caret moves do not.
  textrecord::TypeKey(mTextEditH, *this, *this, mTypingAction, c, !moves);
  if (!moves) TellTextChanged();
  NoteSelectionChange(hadSelection);
  return true;
}

void LEditText::TellTextChanged() {
  // Listeners hear nothing unless a value message was set.
  if (GetValueMessage() != msg_Nothing) BroadcastValueMessage();
}

void LEditText::NoteSelectionChange(Boolean hadSelection) {
  // Only a change between caret and range, in either direction, marks the command status for
  // updating.
  if (hadSelection != HasSelection()) SetUpdateCommandStatus(true);
}

Boolean LEditText::ObeyCommand(CommandT command, void* param) {
  if (!mTextEditH) return LCommander::ObeyCommand(command, param);
  switch (command) {
    case cmd_SelectAll:
      SelectAll();
      return true;
    case msg_TabSelect:
      // A disabled field answers false and does not take the tab selection.
      if (!IsEnabled()) return false;
      SelectAll();
      return true;
    default: {
      bool edited = false;
      // Commands textrecord does not handle go up the chain, and edited reports whether the text
      // changed.
      if (!textrecord::ObeyCommand(mTextEditH, *this, *this, mTypingAction, mMaxChars, command,
                                   param, edited))
        return LCommander::ObeyCommand(command, param);
      if (edited) TellTextChanged();
      return true;
    }
  }
}

void LEditText::FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark,
                                  UInt16& mark, Str255 name) {
  // Commands the record does not rule on fall to the commander's status.
  if (!textrecord::FindCommandStatus(mTextEditH, command, enabled))
    LCommander::FindCommandStatus(command, enabled, usesMark, mark, name);
}

// ---- Target and caret ------------------------------------------------------------------------

void LEditText::BeTarget() {
  textrecord::SetActive(mTextEditH, *this, true);
  StartIdling();
  Refresh();  // the implementation draws the focus ring from IsTarget
}

void LEditText::DontBeTarget() {
  textrecord::SetActive(mTextEditH, *this, false);
  StopIdling();
  Refresh();
}

void LEditText::SpendTime(const EventRecord&) {
  // SpendTime runs while idling, which lasts from BeTarget to DontBeTarget, yet it checks again
  // that the field is the target.
  if (IsTarget()) textrecord::BlinkCaret(mTextEditH, *this);
}

// ---- Mouse and drawing -----------------------------------------------------------------------

void LEditText::ClickSelf(const SMouseDownEvent& mouseDown) {
  if (!IsTarget()) {
    // Without outline hilite, the old selection shrinks to a caret at the start before the switch
    // activates the record, and TEClick below then sets the new selection.
    if ((mAttributes & editAttr_OutlineHilite) == 0 && mTextEditH) {
      FocusDraw();
      TESetSelect(0, 0, mTextEditH);
    }
    SwitchTarget(this);
  }
  // IsTarget is asked again because the switch need not have made this field the target.
  if (!IsTarget() || !mTextEditH) return;
  const Boolean hadSelection = HasSelection();
  FocusDraw();
  // A shift-click extends the current selection instead of starting a new one.
  const Boolean extend = (mouseDown.macEvent.modifiers & shiftKey) != 0;
  TEClick(mouseDown.whereLocal, extend, mTextEditH);
  NoteSelectionChange(hadSelection);
}

void LEditText::AdjustMouseSelf(Point, const EventRecord&, RgnHandle) {
  SetThemeCursor(kThemeIBeamCursor);
}

void LEditText::DrawSelf() {
  Rect frame;
  CalcLocalFrameRect(frame);
  Rect inside = frame;
  InsetRect(&inside, kFrameInset, kFrameInset);
  RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
  RGBColor savedBack;
  GetBackColor(&savedBack);
  // The text area is drawn on white whatever the port's background, which is restored afterwards.
  RGBBackColor(&white);
  EraseRect(&inside);
  if (mTextEditH) {
    RGBColor savedFore;
    GetForeColor(&savedFore);
    UTextTraits::SetPortTextTraits(mTextTraitsID);
    // The text is drawn grey while the window is inactive or the field is disabled.
    if (!IsActive() || !IsEnabled()) {
      RGBColor grey{0x7FFF, 0x7FFF, 0x7FFF};
      RGBForeColor(&grey);
    }
    Rect r;
    CalcTextRect(r);
    TEUpdate(&r, mTextEditH);
    RGBForeColor(&savedFore);
  }
  RGBBackColor(&savedBack);
  // The frame and the focus ring round the text.
  if (mControlImp) mControlImp->DrawSelf();
}

void LEditText::ActivateSelf() {
  LControlPane::ActivateSelf();
  // The record's selection lights only when this field holds the target and the pane could be
  // focused.
  if (mTextEditH && IsTarget() && FocusDraw()) TEActivate(mTextEditH);
  Refresh();
}

void LEditText::DeactivateSelf() {
  LControlPane::DeactivateSelf();
  if (mTextEditH && IsTarget() && FocusDraw()) TEDeactivate(mTextEditH);
  Refresh();
}

void LEditText::EnableSelf() {
  LControlPane::EnableSelf();
  Refresh();
}

void LEditText::DisableSelf() {
  // A disabled field cannot keep the keyboard.
  if (IsTarget() && GetSuperCommander()) SwitchTarget(GetSuperCommander());
  // The target has already moved away before the base class disables the pane.
  LControlPane::DisableSelf();
  Refresh();
}
