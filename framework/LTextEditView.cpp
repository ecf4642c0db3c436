/*
 * Wraps a TextEdit record that MakeRecord creates the first time it is needed: at finish-create,
 * drawing, clicks, targeting and setting text. Every change to the text or the frame ends in
 * AdjustImageToText, which sizes the image to the text and scrolls the caret into view. Every
 * scroll, move or resize resets the record's view rectangle to the local frame before TextEdit
 * draws again. Cut, paste, clear and typing are posted as actions. One typing action is reused
 * across keystrokes until cmd_ActionDeleted says it is gone.
 */
#include "framework/LTextEditView.h"

#include <algorithm>

#include "framework/LScrollerView.h"
#include "framework/LStream.h"
#include "framework/LTEClearAction.h"
#include "framework/LTECutAction.h"
#include "framework/LTEPasteAction.h"
#include "framework/LTETypingAction.h"
#include "framework/UScrap.h"
#include "toolbox/events/Events.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/Resources.h"

namespace {
constexpr SInt16 kTextHeightLimit = 32000;
}

LTextEditView::LTextEditView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo,
                             UInt16 attributes)
    : LView(paneInfo, viewInfo), LCommander(LCommander::GetDefaultCommander()),
      mAttributes(attributes) {}

LTextEditView::LTextEditView(LStream* stream) : LView(stream) {
  *stream >> mAttributes >> mTextTraitsID >> mTextResID;
}

LTextEditView::~LTextEditView() {
  // The undoer may still hold a typing action on this record: it then does nothing more.
  if (mTextEditH) TEDispose(mTextEditH);
}

// The record is made once: later calls return at once while the handle exists. Its view is the
// frame inset by kMargin, and its destination is kTextHeightLimit tall. Without word wrap the
// destination gets a fixed width that does not depend on the frame. If TENew fails the handle
// stays null, and every caller checks for that.
void LTextEditView::MakeRecord() {
  if (mTextEditH) return;
  FocusDraw();
  Rect frame;
  CalcLocalFrameRect(frame);
  InsetRect(&frame, kMargin, kMargin);
  Rect dest = frame;
  dest.bottom = SInt16(dest.top + kTextHeightLimit);
  if (!(mAttributes & textAttr_WordWrap)) dest.right = SInt16(dest.left + 4000);
  mTextEditH = TENew(&dest, &frame);
  if (!mTextEditH) return;
  (*mTextEditH)->inPort = GetMacPort();
  // Automatic scrolling is off because the view scrolls itself through ScrollCaretIntoView.
  TEAutoView(false, mTextEditH);
  if (mTextResID != 0) {
    // A missing resource, or one whose data is not in memory, leaves the text empty.
    if (Handle h = GetResource(FourCC("TEXT"), mTextResID); h && *h)
      TESetText(*h, SInt32(GetHandleSize(h)), mTextEditH);
  }
}

void LTextEditView::FinishCreateSelf() {
  MakeRecord();
  AdjustImageToText();
}

// Copies the text's length in bytes out of the record; with no record or no text handle the result
// is empty.
std::string LTextEditView::GetTextString() const {
  if (!mTextEditH) return {};
  CharsHandle h = TEGetText(mTextEditH);
  const SInt32 n = TEGetTextLength(mTextEditH);
  return h && *h ? std::string(*h, size_t(n)) : std::string();
}

// Replacing the text also resizes the image to fit and redraws the whole view.
void LTextEditView::SetTextPtr(const void* text, SInt32 length) {
  MakeRecord();
  if (!mTextEditH) return;
  FocusDraw();
  TESetText(text, length, mTextEditH);
  AdjustImageToText();
  Refresh();
}

// The offsets go to TESetSelect unchanged; the selection end, where the caret is, is then scrolled
// into view.
void LTextEditView::SetSelectionRange(SInt32 start, SInt32 end) {
  MakeRecord();
  if (!mTextEditH) return;
  FocusDraw();
  TESetSelect(start, end, mTextEditH);
  ScrollCaretIntoView();
}

// Both offsets are 0 when no record exists yet.
void LTextEditView::GetSelectionRange(SInt32& start, SInt32& end) const {
  start = end = 0;
  if (!mTextEditH) return;
  start = (*mTextEditH)->selStart;
  end = (*mTextEditH)->selEnd;
}

// The view rectangle gets the full local frame, not the inset one MakeRecord used, and inPort is
// set again to the current port.
void LTextEditView::SyncViewRect() {
  if (!mTextEditH) return;
  Rect frame;
  CalcLocalFrameRect(frame);
  (*mTextEditH)->viewRect = frame;
  (*mTextEditH)->inPort = GetMacPort();
}

// Only a direct superview that is an LScrollerView gets its bars adjusted.
void LTextEditView::TellScroller() {
  if (auto* scroller = dynamic_cast<LScrollerView*>(GetSuperView())) scroller->AdjustScrollBars();
}

// Example: 3 lines of 12 pixels give 36 + 4 = 40. A text ending in a return adds 12, giving 52,
// and a 100-pixel frame then raises it to 100. The image width is always set to the frame width.
void LTextEditView::AdjustImageToText() {
  if (!mTextEditH) return;
  TECalText(mTextEditH);
  // At least one line is counted, so an empty text still gets one line's height.
  const SInt32 lines = std::max<SInt32>(1, (*mTextEditH)->nLines);
  const SInt32 textHeight = TEGetHeight(lines, 1, mTextEditH) + 2 * kMargin;
  // A text ending in a return shows one more (empty) line for the caret.
  SInt32 height = textHeight;
  const SInt32 length = TEGetTextLength(mTextEditH);
  if (length > 0 && (*TEGetText(mTextEditH))[length - 1] == '\r')
    height += (*mTextEditH)->lineHeight;
  // The image is never shorter than the frame.
  height = std::max<SInt32>(height, mFrameSize.height);
  if (height != mImageSize.height || mImageSize.width != mFrameSize.width)
    ResizeImageTo(mFrameSize.width, height, true);
  ScrollCaretIntoView();
}

// TEGetPoint gives the bottom of the caret's line, so caret.v minus lineHeight is the line's top.
// Local coordinates are image coordinates, so both compare directly with the scroll position.
// Example: a 100-pixel frame at position 0 with caret.v 110 gives a limit of 98, so dv is 12 and
// the view scrolls down 12.
void LTextEditView::ScrollCaretIntoView() {
  if (!mTextEditH) return;
  const Point caret = TEGetPoint(SInt16((*mTextEditH)->selEnd), mTextEditH);
  const SInt16 lineHeight = (*mTextEditH)->lineHeight;
  SPoint32 position;
  GetScrollPosition(position);
  const SInt32 top = position.v, bottom = position.v + mFrameSize.height;
  SInt32 dv = 0;
  if (caret.v > bottom - kMargin) dv = caret.v - (bottom - kMargin);
  else if (caret.v - lineHeight < top) dv = (caret.v - lineHeight) - top;
  // The pinned scroll keeps the position inside the image; the scroller is told even when nothing
  // moved.
  if (dv != 0) ScrollPinnedImageBy(0, dv, true);
  TellScroller();
}

// Local coordinates follow the image, so after any scroll the record's view rectangle must be
// reset to the new local frame.
void LTextEditView::ScrollImageBy(SInt32 leftDelta, SInt32 topDelta, Boolean refresh) {
  LView::ScrollImageBy(leftDelta, topDelta, refresh);
  SyncViewRect();
}

void LTextEditView::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  LView::ResizeFrameBy(widthDelta, heightDelta, refresh);
  // With word wrap, the destination widens or narrows with the frame so that AdjustImageToText's
  // recalculation breaks the lines again.
  if (mTextEditH && (mAttributes & textAttr_WordWrap)) {
    (*mTextEditH)->destRect.right = SInt16((*mTextEditH)->destRect.right + widthDelta);
  }
  SyncViewRect();
  AdjustImageToText();
}

void LTextEditView::MoveBy(SInt32 horizDelta, SInt32 vertDelta, Boolean refresh) {
  LView::MoveBy(horizDelta, vertDelta, refresh);
  SyncViewRect();
}

// The frame is erased first, so a view without a record still draws as blank.
void LTextEditView::DrawSelf() {
  MakeRecord();
  Rect frame;
  CalcLocalFrameRect(frame);
  EraseRect(&frame);
  if (!mTextEditH) return;
  SyncViewRect();
  TEUpdate(&frame, mTextEditH);
}

void LTextEditView::ClickSelf(const SMouseDownEvent& mouseDown) {
  if (!(mAttributes & textAttr_Selectable)) return;
  MakeRecord();
  if (!mTextEditH) return;
  // The view becomes the target before TextEdit gets the click, so the new selection is shown as
  // active.
  if (!IsTarget()) SwitchTarget(this);
  FocusDraw();
  SyncViewRect();
  // Shift extends the current selection instead of starting a new one.
  const Boolean extend = (mouseDown.macEvent.modifiers & shiftKey) != 0;
  TEClick(mouseDown.whereLocal, extend, mTextEditH);
  ScrollCaretIntoView();
}

// Command keys, Esc and Tab go to the commander chain. A view that is not editable still takes the
// arrows and codes 1 and 4, so its selection can move.
Boolean LTextEditView::HandleKeyPress(const EventRecord& keyEvent) {
  if (!mTextEditH || (keyEvent.modifiers & cmdKey)) return LCommander::HandleKeyPress(keyEvent);
  const SInt16 key = SInt16(keyEvent.message & charCodeMask);
  const bool arrow = key >= 0x1C && key <= 0x1F;
  const bool homeEnd = key == 1 || key == 4;
  if (!(mAttributes & textAttr_Editable) && !arrow && !homeEnd)
    return LCommander::HandleKeyPress(keyEvent);
  if (key == 0x1B || key == 0x09) return LCommander::HandleKeyPress(keyEvent);  // Esc, Tab
  FocusDraw();
  SyncViewRect();
  // Only keys that change the text join the typing action; the same action keeps collecting
  // keystrokes until the undoer reports it deleted.
  if (!arrow && !homeEnd) {
    if (!mTypingAction) {
      mTypingAction = new LTETypingAction(mTextEditH, this, this);
      PostAction(mTypingAction);
    }
    if (mTypingAction) mTypingAction->InputCharacter();
  }
  FocusDraw();
  TEKey(key, mTextEditH);
  AdjustImageToText();
  return true;
}

Boolean LTextEditView::ObeyCommand(CommandT command, void* param) {
  switch (command) {
    case cmd_Cut:
    case cmd_Paste:
    case cmd_Clear: {
      // Returns true even when nothing can be done, so the command counts as handled here.
      if (!mTextEditH || !(mAttributes & textAttr_Editable)) return true;
      FocusDraw();
      SyncViewRect();
      // The edit is done through the posted action, so the image is adjusted only after
      // PostAction.
      LAction* action = command == cmd_Cut     ? static_cast<LAction*>(new LTECutAction(mTextEditH, this, this))
                        : command == cmd_Paste ? static_cast<LAction*>(new LTEPasteAction(mTextEditH, this, this))
                                               : static_cast<LAction*>(new LTEClearAction(mTextEditH, this, this));
      PostAction(action);
      AdjustImageToText();
      Refresh();
      return true;
    }
    case cmd_Copy:
      if (mTextEditH) {
        // Copy posts no action: only the selected bytes go to the scrap, and an empty selection
        // puts nothing there.
        const SInt32 start = (*mTextEditH)->selStart, end = (*mTextEditH)->selEnd;
        if (end > start)
          UScrap::SetData(FourCC("TEXT"), *TEGetText(mTextEditH) + start, end - start, true);
      }
      return true;
    case cmd_SelectAll:
      if (mTextEditH) SetSelectionRange(0, TEGetTextLength(mTextEditH));
      return true;
    case cmd_ActionDeleted:
      // Once the typing action is gone, the next keystroke creates a new one.
      if (param == mTypingAction) mTypingAction = nullptr;
      return true;
    case cmd_ActionCut:
    case cmd_ActionPaste:
    case cmd_ActionClear:
    case cmd_ActionTyping:
      // An undo or redo changed the text: the image follows it.
      AdjustImageToText();
      Refresh();
      return true;
    default:
      return LCommander::ObeyCommand(command, param);
  }
}

void LTextEditView::FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark,
                                      UInt16& mark, Str255 name) {
  // Without a record there is no selection, so Cut, Clear, Copy and Select All are all disabled.
  const bool hasSelection = mTextEditH && (*mTextEditH)->selEnd > (*mTextEditH)->selStart;
  const bool editable = (mAttributes & textAttr_Editable) != 0;
  switch (command) {
    case cmd_Cut:
    case cmd_Clear: enabled = hasSelection && editable; break;
    case cmd_Copy: enabled = hasSelection; break;
    case cmd_Paste: enabled = editable && UScrap::HasData(FourCC("TEXT")); break;
    case cmd_SelectAll: enabled = mTextEditH && TEGetTextLength(mTextEditH) > 0; break;
    default: LCommander::FindCommandStatus(command, enabled, usesMark, mark, name); break;
  }
}

// Becoming the target creates the record if needed and shows its selection and caret as active.
void LTextEditView::BeTarget() {
  MakeRecord();
  if (!mTextEditH) return;
  FocusDraw();
  SyncViewRect();
  TEActivate(mTextEditH);
}

void LTextEditView::DontBeTarget() {
  if (!mTextEditH) return;
  FocusDraw();
  SyncViewRect();
  TEDeactivate(mTextEditH);
}

// Window activation changes the selection's look only while this view is the target.
void LTextEditView::ActivateSelf() {
  if (IsTarget()) BeTarget();
}

void LTextEditView::DeactivateSelf() {
  if (IsTarget()) DontBeTarget();
}
