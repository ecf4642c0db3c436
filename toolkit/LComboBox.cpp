/*
 * Implements the combo box as a TextEdit record plus a separate list window. The record holds the
 * text in the area left of the arrow zone. The list window is made in FinishCreateSelf from layout
 * kListLayoutID, and its LComboPop table is filled from the 'STR#' resource mListID. Keys pass
 * through HandleKeyPress to textrecord::TypeKey; the arrow keys also move the list's selection,
 * and with completion on, Complete fills the text from the first matching entry. A click in the
 * arrow zone toggles the list, which is placed under the field and made the owner window's open
 * popup. Losing target, deactivation, disabling and hiding all hide the list. The destructor
 * disposes of both the record and the window.
 */
#include "toolkit/LComboBox.h"

#include <algorithm>
#include <array>
#include <vector>
#include <cctype>
#include <cstring>

#include "framework/LControlImp.h"
#include "framework/LScrollerView.h"
#include "framework/LStream.h"
#include "framework/LTETypingAction.h"
#include "framework/LTabGroup.h"
#include "framework/LTableArrayStorage.h"
#include "framework/LTableMonoGeometry.h"
#include "framework/LTableSingleSelector.h"
#include "framework/LWindow.h"
#include "framework/UDebugging.h"
#include "framework/URegistrar.h"
#include "framework/UTextDrawing.h"
#include "framework/UTextRecord.h"
#include "framework/UTextTraits.h"
#include "toolbox/controls/Appearance.h"
#include "toolbox/events/Events.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDText.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/SysBeep.h"
#include "toolbox/resources/Resources.h"
#include "toolkit/LComboPop.h"

namespace {

constexpr const char* kSource = "LComboBox";
constexpr UInt8 kEscapeChar = 0x1B;

using framework::textrecord::kAttrOutlineHilite;
using framework::textrecord::kAttrWordWrap;
namespace textrecord = framework::textrecord;

// Deletes and caret moves never add a character, so HandleKeyPress lets them through even at the
// length limit.
bool OnlyMovesOrShortens(UInt8 c) {
  return c == kTEBackspaceChar || c == kTEForwardDeleteChar || c == kTELeftArrowChar ||
         c == kTERightArrowChar || c == kTEUpArrowChar || c == kTEDownArrowChar ||
         c == kTEHomeChar || c == kTEEndChar;
}

// Mac Roman letters compared without case: ASCII and the accented capitals of the
// character set fold onto their small letters.
UInt8 FoldCase(UInt8 c) {
  // ASCII folds with std::tolower. A higher byte found in kCapitals becomes the kSmall byte at the
  // same index, and any other byte is returned unchanged, so both tables must keep the same length
  // and order.
  if (c < 0x80) return static_cast<UInt8>(std::tolower(c));
  static const UInt8 kCapitals[] = {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0xAE, 0xAF,
                                    0xCB, 0xCC, 0xCD, 0xCE, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9,
                                    0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF, 0xF1, 0xF2, 0xF3,
                                    0xF4};
  static const UInt8 kSmall[] = {0x8A, 0x8C, 0x8D, 0x8E, 0x96, 0x9A, 0x9F, 0xBE, 0xBF,
                                 0x88, 0x8B, 0x9B, 0xCF, 0x89, 0x90, 0x87, 0x91, 0x8F,
                                 0x92, 0x94, 0x95, 0x93, 0x97, 0x99, 0x98, 0x9C, 0x9E,
                                 0x9D};
  for (std::size_t i = 0; i < sizeof kCapitals; ++i)
    if (kCapitals[i] == c) return kSmall[i];
  return c;
}

bool StartsWithIgnoringCase(const unsigned char* entry, std::size_t entryLength,
                            const unsigned char* prefix, std::size_t n) {
  // An entry shorter than the prefix never matches; an empty prefix (n 0) matches every entry.
  if (entryLength < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (FoldCase(entry[i]) != FoldCase(prefix[i])) return false;
  return true;
}

}  // namespace

// The stream reads must follow the resource's field order exactly. The imp is initialised before
// the text record exists, and a small combo box is then forced to 22 pixels high with its width
// kept.
LComboBox::LComboBox(LStream* stream, ClassIDT impID) : LControlPane(stream) {
  SInt16 traitsID = 0;
  Str255 text;
  UInt8 attributes = 0;
  *stream >> traitsID >> text >> mMaxChars >> mListID >> attributes >> mSmall >> mCompletion;
  mTextTraitsID = traitsID;
  MakeControlImp(impID, nullptr);
  if (mControlImp) mControlImp->Init(this, kControlKind, text, traitsID, 0);
  InitEditText(text, traitsID, attributes);
  if (IsSmall()) {
    SDimension16 size;
    GetFrameSize(size);
    ResizeFrameTo(size.width, 22, false);
  }
}

LComboBox::~LComboBox() {
  // Idling stops first so SpendTime cannot reach the record while it is being torn down.
  StopIdling();
  if (mTypingAction) PostAction(nullptr);
  // The list goes with the field, and its window stops naming it.
  if (mListWindow) {
    // The owner window's open-popup pointer is cleared before the list window is deleted, so it is
    // never left naming a deleted window.
    if (LWindow* owner = OwnerWindow(); owner && owner->GetOpenPopup() == mListWindow)
      owner->SetOpenPopup(nullptr);
    delete mListWindow;
    mListWindow = nullptr;
  }
  if (mTextEditH) TEDispose(mTextEditH);
}

void LComboBox::RegisterClass(ClassIDT id) { URegistrar::RegisterClass<LComboBox>(id); }

LWindow* LComboBox::OwnerWindow() const {
  // Nil when the pane has no port or the port's window has no LWindow object.
  GrafPtr port = GetMacPort();
  return port ? LWindow::FetchWindowObject(GetWindowFromPort(port)) : nullptr;
}

// ---- Text record ----------------------------------------------------------------------------

void LComboBox::CalcTextRect(Rect& outRect) const {
  // Example: a large box with frame {0,0,22,150} loses 18 for the arrow zone (right 132) and is
  // then inset 5, giving {5,5,17,127}.
  CalcLocalFrameRect(outRect);
  outRect.right = static_cast<SInt16>(outRect.right - ArrowZoneWidth());
  InsetRect(&outRect, 5, 5);
}

void LComboBox::InitEditText(ConstStringPtr text, ResIDT traitsID, UInt8 attributes) {
  mTextTraitsID = traitsID;
  mTypingAction = nullptr;
  mIsTarget = 0;
  mAttributes = attributes;
  mWordWrap = (attributes & kAttrWordWrap) ? 1 : 0;
  Rect r;
  CalcTextRect(r);
  mTextEditH = textrecord::Make(*this, r, mWordWrap);
  // A text record that cannot be made is reported through DebugThrowAt.
  if (!mTextEditH) UDebugging::DebugThrowAt(err_NilPointer, "InitEditText", kSource, 136);
  // The text is a Pascal string (a length byte, then that many bytes); a null or empty one leaves
  // the record empty.
  if (text && text[0] > 0) TESetText(text + 1, text[0], mTextEditH);
  SetTextTraitsID(traitsID);
  AlignTextEditRects();
  TESetSelect(0, 32767, mTextEditH);
  textrecord::SetFeatures(mTextEditH, attributes);
}

void LComboBox::SetTextTraitsID(ResIDT textTraitsID) {
  mTextTraitsID = textTraitsID;
  if (mTextEditH) UTextTraits::SetTETextTraits(textTraitsID, mTextEditH);
}

// Both the view and destination rects are reset to the text rect, the width of a single-line
// record is adjusted, and line starts are recalculated. ResizeFrameBy and MoveBy call this after
// every change of frame.
void LComboBox::AlignTextEditRects() {
  if (!mTextEditH) return;
  Rect r;
  CalcTextRect(r);
  (*mTextEditH)->viewRect = r;
  (*mTextEditH)->destRect = r;
  AdjustTextWidth(false);
  TECalText(mTextEditH);
}

void LComboBox::AdjustTextWidth(Boolean whileClicking) {
  // A word-wrapping record keeps its width; only single-line records are adjusted.
  if (!mTextEditH || mWordWrap) return;
  Rect text;
  CalcTextRect(text);
  textrecord::AdjustWidth(mTextEditH, text, whileClicking);
}

void LComboBox::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  LControlPane::ResizeFrameBy(widthDelta, heightDelta, refresh);
  AlignTextEditRects();
}

void LComboBox::MoveBy(SInt32 horizDelta, SInt32 vertDelta, Boolean refresh) {
  LControlPane::MoveBy(horizDelta, vertDelta, refresh);
  AlignTextEditRects();
}

Boolean LComboBox::FocusDraw(LPane* subPane) {
  const Boolean focused = LControlPane::FocusDraw(subPane);
  if (focused) {
    // The port takes the field's text traits so that TextEdit drawing and measuring use the
    // field's font.
    UTextTraits::SetPortTextTraits(mTextTraitsID);
    BackPat(&toolbox::quickdraw::kWhitePattern);  // every pixel in the background colour
  }
  return focused;
}

// ---- Text -----------------------------------------------------------------------------------

void LComboBox::SetText(const void* text, SInt32 length) {
  if (!mTextEditH) return;
  // The length is held to the range 0 through 32767 before being handed to TextEdit.
  length = std::clamp<SInt32>(length, 0, 32767);
  FocusDraw();
  TESetText(text, length, mTextEditH);
  TESetSelect(0, 32767, mTextEditH);
  RefreshText();
}

SInt32 LComboBox::GetText(void* buffer, SInt32 length, SInt32* outFullLength) const {
  // The answer is the whole text length even when the buffer took fewer bytes.
  const SInt32 full = textrecord::CopyText(mTextEditH, buffer, length);
  if (outFullLength) *outFullLength = full;
  return full;
}

void LComboBox::GetText(Str255 outText) const {
  const SInt32 full = GetText(outText + 1, 255);
  // Text longer than 255 bytes is cut to 255, and the length byte says so.
  outText[0] = static_cast<unsigned char>(std::min<SInt32>(full, 255));
}

void LComboBox::SelectAll() {
  if (!mTextEditH) return;
  FocusDraw();
  TESetSelect(0, 32767, mTextEditH);
}

void LComboBox::RefreshText() {
  Rect r;
  CalcLocalFrameRect(r);
  // The refreshed area is the whole frame inset 5, arrow zone included.
  InsetRect(&r, 5, 5);
  RefreshRect(r);
}

Boolean LComboBox::HasSelection() const { return textrecord::HasSelection(mTextEditH); }

Boolean LComboBox::TooManyCharacters(SInt32 n) const {
  // n is the number of characters about to be added; the textrecord helper checks it against
  // mMaxChars.
  return textrecord::TooManyCharacters(mTextEditH, n, mMaxChars);
}

// ---- The list -------------------------------------------------------------------------------

void LComboBox::FinishCreateSelf() {
  LControlPane::FinishCreateSelf();
  InitPopUp();
}

LComboPop* LComboBox::GetListTable() const {
  return mListWindow ? dynamic_cast<LComboPop*>(mListWindow->FindPaneByID(kListTableID))
                     : nullptr;
}

void LComboBox::InitPopUp() {
  mListWindow = nullptr;
  // A list ID of 0 means no list: mListWindow stays nil, and every list operation then does
  // nothing.
  if (mListID == 0) return;
  mListWindow = LWindow::CreateWindow(kListLayoutID, GetSuperCommander());
  if (!mListWindow) return;
  LComboPop* table = GetListTable();
  if (!table) {
    UDebugging::AlertSignalAt("!(table != 0)", "InitPopUp", kSource, 193);
    return;
  }
  auto* scroller = dynamic_cast<LScrollerView*>(mListWindow->FindPaneByID(kListScrollerID));

  GrafPtr saved = nullptr;
  GetPort(&saved);
  // The list window's port is made current so the traits and font metrics below are the list's
  // own. The previous port is set back at the end, but only when there was one.
  if (GrafPtr port = mListWindow->GetMacPort()) SetPort(port);
  // The rows' font, the system font for traits 0, whatever the port held before.
  UTextTraits::SetPortTextTraits(mTextTraitsID);
  FontInfo info;
  toolbox::quickdraw::GetFontLineInfo(&info);
  const SInt16 lineHeight = static_cast<SInt16>(info.ascent + info.descent + info.leading);
  // Example: ascent 9, descent 2 and leading 1 give a line height of 12 and rows 14 pixels high.
  const UInt16 rowHeight = static_cast<UInt16>(lineHeight + 2);

  table->SetTableGeometry(new LTableMonoGeometry(table, 30, rowHeight));
  table->SetTableSelector(new LTableSingleSelector(table));
  table->SetCustomHilite(true);
  table->SetTableStorage(new LTableArrayStorage(table, 256));
  table->InsertCols(1, 0);
  // The single column is 5000 pixels wide, so long entries are not cut off at the column edge.
  table->SetColWidth(5000, 1, 1);

  TableIndexT count = 0;
  SInt16 widest = 0;
  if (Handle list = GetResource(FourCC("STR#"), mListID); list && *list &&
                                                           GetHandleSize(list) >= 2) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(*list);
    const Size size = GetHandleSize(list);
    // The resource is a big-endian count followed by length-prefixed strings. Parsing stops at the
    // count, at the end of the handle, or at a string that would run past that end.
    const UInt16 declared = static_cast<UInt16>((bytes[0] << 8) | bytes[1]);
    // Only the strings the resource really holds.
    Size at = 2;
    std::vector<std::array<unsigned char, 256>> entries;
    for (UInt16 i = 0; i < declared && at < size; ++i) {
      const std::size_t n = bytes[at];
      if (at + 1 + Size(n) > size) break;
      entries.emplace_back();
      entries.back()[0] = static_cast<unsigned char>(n);
      std::memcpy(entries.back().data() + 1, bytes + at + 1, n);
      at += 1 + Size(n);
    }
    count = static_cast<TableIndexT>(entries.size());
    if (count > 0) table->InsertRows(count, 0);
    for (TableIndexT i = 1; i <= count; ++i) {
      const unsigned char* entry = entries[i - 1].data();
      // Each cell holds the whole Pascal string, length byte included, which is what Complete
      // reads back.
      table->SetCellData(STableCell{i, 1}, entry, static_cast<UInt32>(entry[0]) + 1);
      widest = std::max<SInt16>(widest, TextWidth(entry, 1, entry[0]));
    }
  }
  if (count > 0) {
    // Example: 3 entries of 14-pixel rows make a window 44 high; 20 entries show 8 rows, 114 high.
    // The width is the widest entry plus 5. An empty list keeps the layout's bounds.
    const TableIndexT shown = std::min(count, kMaxVisibleRows);
    Rect bounds{0, 0, static_cast<SInt16>(shown * rowHeight + 2), static_cast<SInt16>(widest + 5)};
    mListWindow->DoSetBounds(bounds);
  }
  if (count < kMaxVisibleRows) {
    // Without scrolling the scroll bar is pushed past the window's right edge.
    if (!scroller) UDebugging::AlertSignalAt("!(theScroller != 0)", "InitPopUp", kSource, 265);
    else scroller->ResizeFrameBy(15, 0, false);
  }
  if (saved) SetPort(saved);
  table->SetComboBox(this);
}

Boolean LComboBox::ListIsVisible() const { return mListWindow && mListWindow->IsVisible(); }

void LComboBox::PlaceList() {
  if (!mListWindow) return;
  Rect bounds;
  mListWindow->GetGlobalBounds(bounds);
  const SInt16 h = static_cast<SInt16>(bounds.bottom - bounds.top);
  const SInt16 w = static_cast<SInt16>(bounds.right - bounds.left);
  Rect frame;
  CalcLocalFrameRect(frame);
  // The list hangs from the field's bottom edge, 2 pixels in from its left, converted to global
  // coordinates.
  Point anchor{frame.bottom, static_cast<SInt16>(frame.left + 2)};
  LocalToPortPoint(anchor);
  if (LWindow* owner = OwnerWindow()) owner->PortToGlobalPoint(anchor);
  const SInt16 fieldWidth = static_cast<SInt16>(frame.right - frame.left);
  // A list at least as wide as the field keeps its width; a narrower one is stretched to the
  // field's width minus 6 (a 150-wide field gives 144).
  Rect placed{anchor.v, anchor.h, static_cast<SInt16>(anchor.v + h),
              static_cast<SInt16>(w >= fieldWidth ? anchor.h + w : anchor.h + fieldWidth - 6)};
  mListWindow->DoSetBounds(placed);
  if (LWindow* owner = OwnerWindow()) owner->SetOpenPopup(mListWindow);
}

void LComboBox::ShowList() {
  if (mListWindow && !mListWindow->IsVisible()) mListWindow->Show();
}

void LComboBox::HideList() {
  if (mListWindow && mListWindow->IsVisible()) mListWindow->Hide();
}

void LComboBox::ToggleList(Boolean chooseRow) {
  if (mListWindow && !mListWindow->IsVisible()) {
    PlaceList();
    if (LComboPop* table = GetListTable()) {
      STableCell cell = table->GetFirstSelectedCell();
      // Row 0 means nothing is selected, so the list opens on row 1.
      if (cell.row == 0) cell = STableCell{1, 1};
      if (chooseRow) table->SelectCell(cell);
      else table->ShowCell(cell);
    } else {
      UDebugging::AlertSignalAt("!(table != 0)", "TrackHotSpot", kSource, 1275);
    }
    ShowList();
  } else {
    HideList();
  }
}

Boolean LComboBox::TrackHotSpot(SInt16, Point, SInt16) {
  // The arrow: the list opens on its chosen row (the first when none), whose entry goes into
  // the field, or closes.
  ToggleList(true);
  // Answering false means ClickSelf never calls HotSpotResult.
  return false;
}

SInt16 LComboBox::FindHotSpot(Point point) const {
  Rect frame;
  CalcLocalFrameRect(frame);
  InsetRect(&frame, 2, 2);
  // Example: a large frame from 0 to 150 is inset to 2..148, and its left moves to 130, so x from
  // 130 to 147 hits. When the frame is narrower than the zone, the inset frame is kept.
  frame.left = static_cast<SInt16>(std::max<SInt32>(frame.left, frame.right - ArrowZoneWidth()));
  return PtInRect(point, &frame) ? 1 : 0;
}

Boolean LComboBox::Complete() {
  LComboPop* table = GetListTable();
  if (!table || !mTextEditH) return false;
  Str255 typed;
  GetText(typed);
  const std::size_t n = typed[0];
  TableIndexT rows = 0, cols = 0;
  table->GetTableSize(rows, cols);
  // Rows are tried top to bottom and the first match wins. The field then takes the entry's own
  // case, and the completed tail is selected so the next key replaces it. For example, typing "ap"
  // with an entry "Apple" leaves "Apple" with "ple" selected.
  for (TableIndexT row = 1; row <= rows; ++row) {
    Str255 entry;
    UInt32 size = sizeof entry;
    table->GetCellData(STableCell{row, 1}, entry, size);
    if (size == 0) continue;
    if (!StartsWithIgnoringCase(entry + 1, entry[0], typed + 1, n)) continue;
    SetText(entry + 1, entry[0]);
    FocusDraw();
    TESetSelect(static_cast<SInt32>(n), 32767, mTextEditH);
    return true;
  }
  return false;
}

// ---- Keys -----------------------------------------------------------------------------------

void LComboBox::NoteSelectionChange(Boolean hadSelection, LCommander* targetBefore) {
  // Nothing is done when the key or click moved the target elsewhere. Otherwise a change between
  // having and not having a selection updates command status, which affects cut and copy, and
  // redraws.
  if (GetTarget() != targetBefore) return;
  if (hadSelection != HasSelection()) {
    SetUpdateCommandStatus(true);
    Refresh();
  }
}

Boolean LComboBox::HandleKeyPress(const EventRecord& keyEvent) {
  const UInt8 c = static_cast<UInt8>(keyEvent.message & charCodeMask);
  // Menu keys and Tab go up; every other key is typed, Return, Enter and Escape included
  // (the window's default button does not hear them).
  if ((keyEvent.modifiers & cmdKey) != 0 || c == char_Tab)
    return LCommander::HandleKeyPress(keyEvent);
  if (!mTextEditH) return false;
  // Escape closes an open list, as it dismisses any popup.
  if (c == kEscapeChar && ListIsVisible()) {
    HideList();
    return true;
  }
  LCommander* const targetBefore = GetTarget();
  const Boolean hadSelection = HasSelection();

  // The down arrow places a hidden list and moves the selection one row down, but never past the
  // last row; with nothing selected it picks row 1. The key still goes on to the text record
  // below.
  if (c == kTEDownArrowChar && mListWindow) {
    if (!mListWindow->IsVisible()) PlaceList();
    if (LComboPop* table = GetListTable()) {
      const STableCell cell = table->GetFirstSelectedCell();  // row 0 when none
      TableIndexT rows = 0, cols = 0;
      table->GetTableSize(rows, cols);
      if (cell.row + 1 <= rows) {
        table->SelectCell(STableCell{cell.row + 1, 1});
        table->Refresh();
      }
    } else {
      UDebugging::AlertSignalAt("!(table != 0)", "HandleKeyPress", kSource, 864);
    }
    ShowList();
  } else if (c == kTEUpArrowChar && ListIsVisible()) {
    if (LComboPop* table = GetListTable()) {
      STableCell cell = table->GetFirstSelectedCell();
      if (cell.row == 0) cell = STableCell{1, 1};
      if (cell.row >= 2) {
        table->SelectCell(STableCell{cell.row - 1, 1});
        table->Refresh();
      }
    } else {
      UDebugging::AlertSignalAt("!(table != 0)", "HandleKeyPress", kSource, 888);
    }
  }

  FocusDraw();
  const bool shortensOrMoves = OnlyMovesOrShortens(c);
  // An adding key at the length limit beeps and is consumed without reaching the text.
  if (!shortensOrMoves && TooManyCharacters(1)) {
    SysBeep(1);
    return true;
  }
  const bool moves = shortensOrMoves && c != kTEBackspaceChar && c != kTEForwardDeleteChar;
  // The last argument is true for keys that change the text: typed characters and the two deletes.
  textrecord::TypeKey(mTextEditH, *this, *this, mTypingAction, c, !moves);

  // The down arrow completes too: the entry it chose stands whole, with the caret after it.
  const bool completes = c != kTEBackspaceChar && c != kTELeftArrowChar &&
                         c != kTERightArrowChar && c != kTEUpArrowChar &&
                         c != kTEForwardDeleteChar && c != kTEHomeChar && c != kTEEndChar;
  if (mListWindow && mCompletion && completes && !Complete()) {
    // Nothing begins with what was typed: the list toggles as a click on the arrow toggles
    // it, but the typed text stays (no row's entry replaces it).
    ToggleList(false);
  }
  NoteSelectionChange(hadSelection, targetBefore);
  return true;
}

// ---- Commands -------------------------------------------------------------------------------

Boolean LComboBox::ObeyCommand(CommandT command, void* param) {
  // Without a text record every command goes to LCommander.
  if (!mTextEditH) return LCommander::ObeyCommand(command, param);
  switch (command) {
    case cmd_SelectAll:
      SelectAll();
      return true;
    case msg_TabSelect:
      // A disabled combo box refuses a tab selection, so the tab moves on.
      if (!IsEnabled()) return false;
      SelectAll();
      return true;
    default: {
      bool edited = false;
      if (textrecord::ObeyCommand(mTextEditH, *this, *this, mTypingAction, mMaxChars, command,
                                  param, edited))
        return true;
      return LCommander::ObeyCommand(command, param);
    }
  }
}

void LComboBox::FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark,
                                  UInt16& mark, Str255 name) {
  // The text record answers for the editing commands; any other command falls through to
  // LCommander.
  if (!textrecord::FindCommandStatus(mTextEditH, command, enabled))
    LCommander::FindCommandStatus(command, enabled, usesMark, mark, name);
}

// ---- Target and caret -----------------------------------------------------------------------

void LComboBox::BeTarget() {
  // Activating the record shows the caret and selection. RedrawImp lets the imp draw the focus
  // ring, and idling drives the caret blink.
  textrecord::SetActive(mTextEditH, *this, true);
  mIsTarget = 1;
  RedrawImp();
  StartIdling();
}

void LComboBox::DontBeTarget() {
  textrecord::SetActive(mTextEditH, *this, false);
  mIsTarget = 0;
  RedrawImp();
  StopIdling();
  // Losing target also gives up the open-popup slot and hides the list.
  if (LWindow* owner = OwnerWindow(); owner && owner->GetOpenPopup() == mListWindow)
    owner->SetOpenPopup(nullptr);
  HideList();
}

void LComboBox::SpendTime(const EventRecord&) { textrecord::BlinkCaret(mTextEditH, *this); }

// ---- Mouse and drawing ----------------------------------------------------------------------

void LComboBox::ClickSelf(const SMouseDownEvent& mouseDown) {
  // A first click on a non-target box collapses the selection to the start, unless the
  // outline-hilite attribute is set, before trying to become target.
  if (!IsTarget()) {
    if ((mAttributes & kAttrOutlineHilite) == 0 && mTextEditH) {
      FocusDraw();
      TESetSelect(0, 0, mTextEditH);
    }
    SwitchTarget(this);
  }
  // The click stops here if the switch of target was refused.
  if (!IsTarget() || !mTextEditH) return;
  FocusDraw();
  AdjustTextWidth(true);
  if (FindHotSpot(mouseDown.whereLocal) == 1) {
    FocusDraw();
    if (TrackHotSpot(1, mouseDown.whereLocal, mouseDown.macEvent.modifiers)) HotSpotResult(1);
  } else {
    const Boolean hadSelection = HasSelection();
    // Shift extends the selection; the record's width is adjusted for the click and reset
    // afterwards.
    TEClick(mouseDown.whereLocal, (mouseDown.macEvent.modifiers & shiftKey) != 0, mTextEditH);
    NoteSelectionChange(hadSelection, GetTarget());
  }
  AdjustTextWidth(false);
}

void LComboBox::AdjustMouseSelf(Point portMouse, const EventRecord&, RgnHandle) {
  Point local = portMouse;
  PortToLocalPoint(local);
  // Arrow cursor over the arrow zone, I-beam over the rest.
  SetThemeCursor(FindHotSpot(local) == 1 ? kThemeArrowCursor : kThemeIBeamCursor);
}

void LComboBox::DrawSelf() {
  Rect frame;
  CalcLocalFrameRect(frame);
  Rect inside = frame;
  inside.right = static_cast<SInt16>(inside.right - ArrowZoneWidth());
  InsetRect(&inside, 3, 3);
  EraseRect(&inside);
  if (mTextEditH) {
    RGBColor savedFore;
    GetForeColor(&savedFore);
    // The text is dimmed when the box is either disabled or inactive; the saved colour is restored
    // after drawing.
    if (!IsEnabled() || !IsActive()) {
      RGBColor dim = savedFore;
      UTextDrawing::DimTextColor(dim);
      RGBForeColor(&dim);
    }
    textrecord::DrawInto(mTextEditH, inside);
    RGBForeColor(&savedFore);
  }
  // The imp draws the frame and arrow last, on top of the erased text area.
  if (mControlImp) mControlImp->DrawSelf();
}

void LComboBox::RedrawImp() {
  // Nothing is drawn while the box is hidden, has no imp, or cannot be focused.
  if (!IsVisible() || !mControlImp) return;
  if (FocusDraw()) mControlImp->DrawSelf();
}

void LComboBox::HideSelf() {
  // A hidden field keeps no list on screen.
  HideList();
}

void LComboBox::ActivateSelf() {
  LControlPane::ActivateSelf();
  // A disabled box looks the same active or not, so only an enabled one refreshes.
  if (IsEnabled()) Refresh();
}

void LComboBox::DeactivateSelf() {
  LControlPane::DeactivateSelf();
  if (IsEnabled()) Refresh();
  // An inactive box keeps no list open.
  HideList();
}

void LComboBox::EnableSelf() {
  LControlPane::EnableSelf();
  // An inactive box looks the same enabled or not, so only an active one redraws at once.
  if (IsActive()) Draw(nullptr);
}

void LComboBox::DisableSelf() {
  LControlPane::DisableSelf();
  if (IsActive()) Draw(nullptr);
  // A disabled box keeps no list open.
  HideList();
}
