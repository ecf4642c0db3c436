/*
 * Implements the TextEdit calls on top of TELayout and TEDraw. Each call first checks that the
 * handle is registered, then changes the text or the selection. It re-runs Layout when text or
 * style changed, then scrolls and redraws through Settle or DrawView. Edits go through Replace,
 * which rebuilds hText within kTEMaxTextLength, lays the text out again and puts the caret after
 * the inserted bytes. The selection is held as selStart/selEnd plus the block's anchor, so
 * shift-extension knows which end moves. Cut, copy and paste use a private string scrap. TEToScrap
 * and TEFromScrap move it to and from the Scrap Manager's 'TEXT' flavour; TEScrapHandle and
 * TESetScrapLength expose it as a handle.
 */
#include "toolbox/textedit/TextEdit.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "toolbox/events/Events.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDText.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/scrap/Scrap.h"
#include "toolbox/textedit/TEDraw.h"
#include "toolbox/textedit/TELayout.h"

using toolbox::textedit::BlockOf;
using toolbox::textedit::TEBlock;
using toolbox::textedit::TextOf;

namespace {

constexpr UInt8 kCR = 13;

// TextEdit's own scrap.
std::string& PrivateScrap() {
  // One scrap shared by every record.
  static std::string scrap;
  return scrap;
}
// Created on first TEScrapHandle call and reused. It holds a copy of the scrap that
// TESetScrapLength reads back.
Handle gScrapHandle = nullptr;

bool Valid(TEHandle te) { return toolbox::textedit::IsRegistered(te); }

SInt32 Pin(SInt32 v, SInt32 lo, SInt32 hi) { return std::clamp(v, lo, hi); }

void StoreText(TERec& r, std::string_view text) {
  // Text beyond kTEMaxTextLength is cut off. The handle keeps at least one byte even for empty
  // text.
  const std::size_t n = std::min<std::size_t>(text.size(), std::size_t(kTEMaxTextLength));
  SetHandleSize(r.hText, Size(std::max<std::size_t>(n, 1)));
  if (n > 0) std::memcpy(*r.hText, text.data(), n);
  r.teLength = SInt16(n);
}

// After a change the caret shows at once (on an active record) and blinks from now on.
void ShowCaretNow(TERec& r) {
  // An inactive record keeps its caret off.
  r.caretState = r.active ? 1 : 0;
  r.caretTime = TickCount();
}

// The end of the selection that moves when it is extended.
SInt32 ActiveEnd(const TEBlock& b) {
  // When the anchor is selStart the moving end is selEnd, otherwise selStart; for an empty
  // selection both are the same.
  return b.anchor == b.rec.selStart ? b.rec.selEnd : b.rec.selStart;
}

// Pins both ends into [0, teLength] and stores them in order. Anchor 8 and active 3 give selStart
// 3 and selEnd 8, and ActiveEnd then answers 3.
void SetSelection(TEHandle te, SInt32 anchor, SInt32 active) {
  TEBlock& b = BlockOf(te);
  const SInt32 n = b.rec.teLength;
  anchor = Pin(anchor, 0, n);
  active = Pin(active, 0, n);
  b.anchor = anchor;
  b.rec.selStart = SInt16(std::min(anchor, active));
  b.rec.selEnd = SInt16(std::max(anchor, active));
}

// Replaces bytes [from, to) with `bytes` (kept to what fits) and puts the caret after them.
void Replace(TEHandle te, SInt32 from, SInt32 to, std::string_view bytes) {
  TERec& r = **te;
  const std::string_view old = TextOf(r);
  from = Pin(from, 0, r.teLength);
  to = Pin(to, from, r.teLength);
  // The space left once [from, to) is removed. At length max − 2, replacing 1 byte leaves room for
  // 3.
  const std::size_t room = std::size_t(kTEMaxTextLength) - (old.size() - std::size_t(to - from));
  bytes = bytes.substr(0, std::min(bytes.size(), room));
  std::string text;
  text.reserve(old.size() - std::size_t(to - from) + bytes.size());
  text.append(old.substr(0, std::size_t(from)));
  text.append(bytes);
  text.append(old.substr(std::size_t(to)));
  StoreText(r, text);
  // Must follow StoreText before anything reads line positions, such as scrolling and drawing.
  toolbox::textedit::Layout(te);
  // Uses the bytes actually kept, so a cut-short insertion still leaves the caret right after
  // them.
  const SInt32 caret = from + SInt32(bytes.size());
  SetSelection(te, caret, caret);
  ShowCaretNow(r);
}

// Scrolls the active end of the selection into the view when automatic scrolling is on;
// answers whether it scrolled. Draws nothing.
bool ScrollSelectionIntoView(TEHandle te);

// After an edit or a move: scroll the caret into view (when asked) and draw.
void Settle(TEHandle te) {
  // Scrolling only moves destRect; the single draw that follows shows both the edit and the
  // scroll.
  ScrollSelectionIntoView(te);
  toolbox::textedit::DrawView(te);
}

SInt32 WordStart(std::string_view t, SInt32 i) {
  while (i > 0 && toolbox::textedit::IsWordByte(UInt8(t[std::size_t(i - 1)]))) --i;
  return i;
}
SInt32 WordEnd(std::string_view t, SInt32 i) {
  while (i < SInt32(t.size()) && toolbox::textedit::IsWordByte(UInt8(t[std::size_t(i)]))) ++i;
  return i;
}

// The word around an offset, or the one other byte there.
void WordAround(const TERec& r, SInt32 offset, SInt32* start, SInt32* end) {
  const std::string_view t = TextOf(r);
  const SInt32 n = SInt32(t.size());
  // Both the byte at the offset and the one before it are tested, so a click just past a word
  // still takes it. In "cat dog", offset 3 selects 0..3.
  const bool atWord = offset < n && toolbox::textedit::IsWordByte(UInt8(t[std::size_t(offset)]));
  const bool afterWord =
      offset > 0 && toolbox::textedit::IsWordByte(UInt8(t[std::size_t(offset - 1)]));
  if (atWord || afterWord) {
    *start = WordStart(t, offset);
    *end = WordEnd(t, offset);
  } else if (offset < n && UInt8(t[std::size_t(offset)]) != kCR) {
    *start = offset;
    *end = offset + 1;
  } else {
    *start = *end = offset;
  }
}

// Keeps the caret's x and finds the nearest offset on the target line. Going above the first line
// gives 0; going below the last gives the text's end.
SInt32 VerticalMove(const TERec& r, SInt32 offset, int lines) {
  const SInt32 line = toolbox::textedit::LineOf(r, offset);
  const SInt32 target = line + lines;
  if (target < 0) return 0;
  if (target >= r.nLines) return r.teLength;
  const int x = toolbox::textedit::OffsetXOnLine(r, line, offset);
  return toolbox::textedit::OffsetAt(r, x, toolbox::textedit::LineTop(r, target));
}

bool AutoScrolls(const TERec& r) { return (r.features & (1u << teFAutoScroll)) != 0; }

// Moves the destination rectangle, as far as its edges stay within 16-bit coordinates.
bool ShiftDest(TERec& r, int dh, int dv) {
  Rect& d = r.destRect;
  // Limits the move so no edge leaves 16-bit range: right 32760 with dh +20 moves only 7.
  dh = std::clamp(dh, -32768 - std::min<int>(d.left, d.right), 32767 - std::max<int>(d.left, d.right));
  dv = std::clamp(dv, -32768 - std::min<int>(d.top, d.bottom), 32767 - std::max<int>(d.top, d.bottom));
  // False when nothing moved, so callers skip the redraw.
  if (dh == 0 && dv == 0) return false;
  d.left = SInt16(d.left + dh);
  d.right = SInt16(d.right + dh);
  d.top = SInt16(d.top + dv);
  d.bottom = SInt16(d.bottom + dv);
  return true;
}



}  // namespace

namespace toolbox::textedit {

bool IsLiveRecord(TEHandle te) { return Valid(te); }

// An unregistered handle gives a default snapshot.
TESnapshot SaveSnapshot(TEHandle te) {
  TESnapshot s;
  if (!Valid(te)) return s;
  s.text = std::string(TextOf(**te));
  s.selStart = (*te)->selStart;
  s.selEnd = (*te)->selEnd;
  return s;
}

void RestoreSnapshot(TEHandle te, const TESnapshot& snapshot) {
  if (!Valid(te)) return;
  StoreText(**te, snapshot.text);
  Layout(te);
  // The smaller end becomes the anchor, whichever end was active when saved.
  SetSelection(te, snapshot.selStart, snapshot.selEnd);
  ShowCaretNow(**te);
  Settle(te);
}

std::string SelectedText(TEHandle te) {
  if (!Valid(te)) return {};
  const TERec& r = **te;
  // The substring bounds rely on 0 <= selStart <= selEnd <= teLength, which SetSelection keeps.
  return std::string(TextOf(r).substr(std::size_t(r.selStart), std::size_t(r.selEnd - r.selStart)));
}

void ResetTEScrap() { PrivateScrap().clear(); }

}  // namespace toolbox::textedit

// ---- Records -----------------------------------------------------------------------------

TEHandle TENew(const Rect* destRect, const Rect* viewRect) {
  // nothrow new, so a failed allocation returns a null handle instead of throwing.
  auto* block = new (std::nothrow) TEBlock;
  if (!block) return nullptr;
  // The handle is &master and master points at rec, so **te is the record for as long as the block
  // lives.
  block->master = &block->rec;
  TERec& r = block->rec;
  r.hText = NewHandle(1);
  if (!r.hText) {
    delete block;
    return nullptr;
  }
  if (destRect) r.destRect = *destRect;
  if (viewRect) r.viewRect = *viewRect;
  GrafPtr port = nullptr;
  GetPort(&port);
  r.inPort = port;
  // Text traits come from the port current at creation; without a port the record keeps its
  // defaults.
  if (port) {
    r.txFont = port->txFont;
    r.txFace = port->txFace;
    r.txSize = port->txSize;
    r.txMode = port->txMode;
    r.txColor = port->rgbFgColor;
  }
  TEHandle te = &block->master;
  // Must come before Layout, which finds the block through the registry.
  toolbox::textedit::Register(block);
  toolbox::textedit::Layout(te);
  return te;
}

TEHandle TEStyleNew(const Rect* destRect, const Rect* viewRect) { return TENew(destRect, viewRect); }

void TEDispose(TEHandle te) {
  if (!Valid(te)) return;
  TEBlock* block = &BlockOf(te);
  // Unregistered first, so later calls with this handle do nothing.
  toolbox::textedit::Unregister(te);
  DisposeHandle(block->rec.hText);
  delete block;
}

void TEInit() {}

// ---- Text ----------------------------------------------------------------------------------

void TESetText(const void* text, SInt32 length, TEHandle te) {
  if (!Valid(te)) return;
  // A negative length counts as zero; null text sets empty text.
  length = std::max<SInt32>(length, 0);
  std::string_view bytes = text ? std::string_view(static_cast<const char*>(text), std::size_t(length))
                                : std::string_view();
  StoreText(**te, bytes);
  toolbox::textedit::Layout(te);
  // Leaves the caret at the end and draws nothing.
  SetSelection(te, (*te)->teLength, (*te)->teLength);
}

CharsHandle TEGetText(TEHandle te) { return Valid(te) ? (*te)->hText : nullptr; }

SInt32 TEGetTextLength(TEHandle te) { return Valid(te) ? (*te)->teLength : 0; }

// ---- Selection and keys ------------------------------------------------------------------

void TESetSelect(SInt32 selStart, SInt32 selEnd, TEHandle te) {
  if (!Valid(te)) return;
  // The ends may come in either order; the smaller one becomes the anchor.
  if (selStart > selEnd) std::swap(selStart, selEnd);
  SetSelection(te, selStart, selEnd);
  ShowCaretNow(**te);
  toolbox::textedit::DrawView(te);
}

void TEKey(SInt16 key, TEHandle te) {
  if (!Valid(te)) return;
  TEBlock& b = BlockOf(te);
  TERec& r = b.rec;
  // Only the low byte is the character; shift comes from the current modifiers, not from the key.
  const UInt8 c = UInt8(key & 0xFF);
  const bool shift = (GetCurrentKeyModifiers() & shiftKey) != 0;
  const bool empty = r.selStart == r.selEnd;
  auto move = [&](SInt32 to, SInt32 collapsed) {
    // With shift the anchor stays and the active end moves to `to`; otherwise the selection
    // collapses.
    if (shift) SetSelection(te, b.anchor, to);
    else SetSelection(te, collapsed, collapsed);
    ShowCaretNow(r);
    Settle(te);
  };
  switch (c) {
    case kTEBackspaceChar:
      // Deletes the selection, or the byte before an insertion point; at offset 0 nothing happens
      // and nothing is drawn.
      if (!empty) Replace(te, r.selStart, r.selEnd, {});
      else if (r.selStart > 0) Replace(te, r.selStart - 1, r.selStart, {});
      else return;
      Settle(te);
      return;
    case kTEForwardDeleteChar:
      if (!empty) Replace(te, r.selStart, r.selEnd, {});
      else if (r.selEnd < r.teLength) Replace(te, r.selEnd, r.selEnd + 1, {});
      else return;
      Settle(te);
      return;
    case kTELeftArrowChar: {
      // Without shift, a non-empty selection collapses to its start. With shift the active end
      // moves one byte: selection 3..8 anchored at 3 becomes 3..7.
      const SInt32 active = shift ? ActiveEnd(b) : r.selStart;
      const SInt32 to = shift || empty ? std::max<SInt32>(active - 1, 0) : r.selStart;
      move(to, to);
      return;
    }
    case kTERightArrowChar: {
      const SInt32 active = shift ? ActiveEnd(b) : r.selEnd;
      const SInt32 to = shift || empty ? std::min<SInt32>(active + 1, r.teLength) : r.selEnd;
      move(to, to);
      return;
    }
    case kTEUpArrowChar: {
      // With shift, up and down start from the active end.
      const SInt32 to = VerticalMove(r, shift ? ActiveEnd(b) : r.selStart, -1);
      move(to, to);
      return;
    }
    case kTEDownArrowChar: {
      const SInt32 to = VerticalMove(r, shift ? ActiveEnd(b) : r.selEnd, 1);
      move(to, to);
      return;
    }
    // Home and End go to the start and end of the whole text, not of the line.
    case kTEHomeChar:
      move(0, 0);
      return;
    case kTEEndChar:
      move(r.teLength, r.teLength);
      return;
    default:
      break;
  }
  // A full record takes no more bytes; a selection is still replaced.
  if (empty && r.teLength >= kTEMaxTextLength) return;
  const char byte = char(c);
  // Every other byte, control codes included, is inserted as text.
  Replace(te, r.selStart, r.selEnd, std::string_view(&byte, 1));
  Settle(te);
}

void TESetClickLoop(TEClickLoopUPP clickLoop, TEHandle te) {
  if (Valid(te)) (*te)->clickLoop = clickLoop;
}

void TEClick(Point pt, Boolean extend, TEHandle te) {
  if (!Valid(te)) return;
  TEBlock& b = BlockOf(te);
  TERec& r = b.rec;
  GrafPtr savedPort = nullptr;
  GetPort(&savedPort);
  // Makes the record's port current so GetMouse reports points in its coordinates.
  if (r.inPort) SetPort(r.inPort);

  const UInt32 now = TickCount();
  const SInt32 offset = toolbox::textedit::OffsetAt(r, pt.h, pt.v);
  // A double click repeats the last click's offset within the double-click time; a shift-click
  // never counts as one. Unsigned subtraction survives tick wraparound.
  const bool doubleClick = !extend && r.clickLoc == offset && now - r.clickTime <= GetDblTime();
  r.clickTime = now;
  r.clickLoc = SInt16(offset);

  // The fixed part of the selection: a point, or the word first clicked.
  SInt32 fixedStart = offset, fixedEnd = offset;
  // A double click fixes the word under the click and later drags extend by words. A shift-click
  // fixes selEnd when the click lands before the selection, selStart when after, and the anchor
  // when inside.
  if (doubleClick) {
    WordAround(r, offset, &fixedStart, &fixedEnd);
    b.wordDrag = true;
  } else if (extend) {
    // Shift-click keeps the end away from the click and moves the other one.
    if (offset < r.selStart) fixedStart = fixedEnd = r.selEnd;
    else if (offset > r.selEnd) fixedStart = fixedEnd = r.selStart;
    else fixedStart = fixedEnd = b.anchor;
    b.wordDrag = false;
  } else {
    b.wordDrag = false;
  }

  auto select = [&](SInt32 at) {
    // The range spans the fixed part and `at`; a word drag widens it to the word around `at`. With
    // the fixed word 10..15 and a drag to 3 inside a word 2..6, the result is 2..15, anchored at
    // 15.
    SInt32 s = std::min(fixedStart, at), e = std::max(fixedEnd, at);
    if (b.wordDrag) {
      SInt32 ws, we;
      WordAround(r, at, &ws, &we);
      if (at < fixedStart) s = std::min(s, ws);
      if (at > fixedEnd) e = std::max(e, we);
    }
    const SInt32 anchor = at < fixedStart ? fixedEnd : fixedStart;
    const SInt32 active = at < fixedStart ? s : e;
    // Skips redrawing when nothing changed, so each tracking pass does not flicker.
    if (s == r.selStart && e == r.selEnd && anchor == b.anchor) return;
    SetSelection(te, anchor, active);
    ShowCaretNow(r);
    toolbox::textedit::DrawView(te);
  };
  if (doubleClick) {
    SetSelection(te, fixedStart, fixedEnd);
    ShowCaretNow(r);
    toolbox::textedit::DrawView(te);
  } else {
    select(offset);
  }

  Point mouse = pt;
  bool stopped = false;
  while (StillDown()) {
    GetMouse(&mouse);
    if (AutoScrolls(r)) {
      int dh = 0, dv = 0;
      // Above the view, the text scrolls down one line; below it, up one line. Sideways it scrolls
      // by the distance outside the view, at most 16 pixels per pass.
      if (mouse.v < r.viewRect.top) dv = r.lineHeight;
      else if (mouse.v >= r.viewRect.bottom) dv = -r.lineHeight;
      if (mouse.h < r.viewRect.left) dh = std::min(r.viewRect.left - mouse.h, 16);
      else if (mouse.h >= r.viewRect.right) dh = -std::min(mouse.h - r.viewRect.right + 1, 16);
      // TEPinScroll keeps the text from scrolling past its ends.
      if (dh || dv) TEPinScroll(SInt16(dh), SInt16(dv), te);
    }
    select(toolbox::textedit::OffsetAt(r, mouse.h, mouse.v));
    // The click loop sees each pass after its selection; false ends the tracking.
    if (r.clickLoop && !r.clickLoop(&r)) {
      stopped = true;
      break;
    }
  }
  // The release point counts too: the host may have moved the mouse with the button-up.
  if (!stopped) {
    GetMouse(&mouse);
    if (!(mouse.h == pt.h && mouse.v == pt.v) || !doubleClick)
      select(toolbox::textedit::OffsetAt(r, mouse.h, mouse.v));
  }
  // The caller's port comes back only when there was one.
  if (savedPort) SetPort(savedPort);
}

// ---- Activation and the caret ------------------------------------------------------------

void TEActivate(TEHandle te) {
  if (!Valid(te)) return;
  (*te)->active = 1;
  ShowCaretNow(**te);
  toolbox::textedit::DrawView(te);
}

void TEDeactivate(TEHandle te) {
  if (!Valid(te)) return;
  (*te)->active = 0;
  (*te)->caretState = 0;
  toolbox::textedit::DrawView(te);
}

void TEIdle(TEHandle te) {
  if (!Valid(te)) return;
  TERec& r = **te;
  // Blinks only for an active record with an insertion point.
  if (!r.active || r.selStart != r.selEnd) return;
  const UInt32 now = TickCount();
  // Toggles at most once per caret time; unsigned subtraction handles tick wraparound.
  if (now - r.caretTime < GetCaretTime()) return;
  r.caretTime = now;
  toolbox::textedit::ToggleCaret(te);
}

// ---- Drawing and layout ------------------------------------------------------------------

void TEUpdate(const Rect* rUpdate, TEHandle te) {
  if (!Valid(te)) return;
  TERec& r = **te;
  // The update draws into the current port, where the caller has focused.
  GrafPtr port = nullptr;
  GetPort(&port);
  GrafPtr own = r.inPort;
  // Borrows the current port for this draw only, then gives the record its own port back.
  if (port) r.inPort = port;
  toolbox::textedit::DrawArea(te, rUpdate ? *rUpdate : r.viewRect);
  r.inPort = own;
}

void TECalText(TEHandle te) {
  if (!Valid(te)) return;
  toolbox::textedit::Layout(te);
  // Keeps the anchor and the active end, pinned again to the new length.
  SetSelection(te, BlockOf(te).anchor, ActiveEnd(BlockOf(te)));
}

void TESetAlignment(SInt16 just, TEHandle te) {
  if (!Valid(te)) return;
  // Unknown values become teFlushDefault; nothing is laid out or drawn here.
  if (just != teFlushDefault && just != teCenter && just != teFlushRight && just != teFlushLeft)
    just = teFlushDefault;
  (*te)->just = just;
}

void TESetStyle(SInt16 mode, const TextStyle* newStyle, Boolean fRedraw, TEHandle te) {
  if (!Valid(te) || !newStyle) return;
  TERec& r = **te;
  // Only fields whose mode bit is set change.
  if (mode & doFont) r.txFont = newStyle->tsFont;
  if (mode & doFace) r.txFace = newStyle->tsFace;
  if (mode & doSize) r.txSize = newStyle->tsSize;
  if (mode & doColor) r.txColor = newStyle->tsColor;
  // Widths and line height depend on the font, so the lines are laid out again.
  TECalText(te);
  if (fRedraw) toolbox::textedit::DrawView(te);
}

void TETextBox(const void* text, SInt32 length, const Rect* box, SInt16 just) {
  if (!box) return;
  // A temporary record whose dest and view are both the box. It is drawn into the current port
  // through TEUpdate, then disposed.
  TEHandle te = TENew(box, box);
  if (!te) return;
  TESetText(text, length, te);
  TESetAlignment(just, te);
  TECalText(te);
  TEUpdate(box, te);
  TEDispose(te);
}

// ---- Scrolling -----------------------------------------------------------------------------

void TEScroll(SInt16 dh, SInt16 dv, TEHandle te) {
  if (!Valid(te)) return;
  // Redraws only when destRect actually moved.
  if (ShiftDest(**te, dh, dv)) toolbox::textedit::DrawView(te);
}

void TEPinScroll(SInt16 dh, SInt16 dv, TEHandle te) {
  if (!Valid(te)) return;
  const TERec& r = **te;
  const int viewW = r.viewRect.right - r.viewRect.left;
  const int viewH = r.viewRect.bottom - r.viewRect.top;
  // One pixel past the widest line leaves room for a caret at a line's end.
  const int textW = toolbox::textedit::WidestLine(r) + 1;
  const int textH = r.nLines * r.lineHeight;
  // How far the destination may move each way: the text's ends stop at the view's.
  const int left = r.destRect.left - r.viewRect.left;  // <= 0 when scrolled
  const int top = r.destRect.top - r.viewRect.top;
  const int minLeft = std::min(0, viewW - textW);
  const int minTop = std::min(0, viewH - textH);
  // Lets a position already outside the limits stay there, but not move further out. With view 100
  // and text 240 tall at top 0, minTop is −140, so dv −200 scrolls only −140.
  const int newLeft = std::clamp(left + dh, std::min(minLeft, left), std::max(0, left));
  const int newTop = std::clamp(top + dv, std::min(minTop, top), std::max(0, top));
  TEScroll(SInt16(std::clamp(newLeft - left, -32768, 32767)),
           SInt16(std::clamp(newTop - top, -32768, 32767)), te);
}

namespace {
bool ScrollSelectionIntoView(TEHandle te) {
  TEBlock& b = BlockOf(te);
  TERec& r = b.rec;
  if (!AutoScrolls(r)) return false;
  const SInt32 at = ActiveEnd(b);
  const SInt32 line = toolbox::textedit::LineOf(r, at);
  const int x = toolbox::textedit::OffsetXOnLine(r, line, at);
  const int top = toolbox::textedit::LineTop(r, line);
  int dh = 0, dv = 0;
  if (x < r.viewRect.left) dh = r.viewRect.left - x;
  else if (x >= r.viewRect.right) dh = r.viewRect.right - 1 - x;
  // The max keeps a line's top in view when the line is taller than the view.
  if (top < r.viewRect.top) dv = r.viewRect.top - top;
  else if (top + r.lineHeight > r.viewRect.bottom)
    dv = std::max(r.viewRect.bottom - (top + r.lineHeight), r.viewRect.top - top);
  // Text that shrank back into the view scrolls back, no further than its own start.
  if (dh == 0 && r.destRect.left < r.viewRect.left) {
    const int textRight = r.destRect.left + toolbox::textedit::WidestLine(r) + 1;
    if (textRight < r.viewRect.right)
      dh = std::min(r.viewRect.right - textRight, r.viewRect.left - r.destRect.left);
  }
  return ShiftDest(r, dh, dv);
}
}  // namespace

void TESelView(TEHandle te) {
  if (!Valid(te)) return;
  // Draws only when it scrolled.
  if (ScrollSelectionIntoView(te)) toolbox::textedit::DrawView(te);
}

void TEAutoView(Boolean fAuto, TEHandle te) {
  TEFeatureFlag(teFAutoScroll, fAuto ? teBitSet : teBitClear, te);
}

// ---- Geometry -----------------------------------------------------------------------------

SInt16 TEGetOffset(Point pt, TEHandle te) {
  if (!Valid(te)) return 0;
  return SInt16(toolbox::textedit::OffsetAt(**te, pt.h, pt.v));
}

Point TEGetPoint(SInt16 offset, TEHandle te) {
  Point p{};
  if (!Valid(te)) return p;
  const TERec& r = **te;
  const SInt32 o = Pin(offset, 0, r.teLength);
  const SInt32 line = toolbox::textedit::LineOf(r, o);
  p.h = SInt16(std::clamp(toolbox::textedit::OffsetXOnLine(r, line, o), -32768, 32767));
  // h is the offset's x; v is the bottom of its line.
  p.v = SInt16(std::clamp(toolbox::textedit::LineTop(r, line) + r.lineHeight, -32768, 32767));
  return p;
}

SInt32 TEGetHeight(SInt32 endLine, SInt32 startLine, TEHandle te) {
  if (!Valid(te)) return 0;
  const TERec& r = **te;
  if (endLine < startLine) std::swap(endLine, startLine);
  startLine = Pin(startLine, 1, r.nLines);
  endLine = Pin(endLine, 1, r.nLines);
  return SInt32(endLine - startLine + 1) * r.lineHeight;
}

// ---- Editing -------------------------------------------------------------------------------

void TECopy(TEHandle te) {
  if (!Valid(te)) return;
  // Replaces the private scrap only; the Scrap Manager is not touched.
  PrivateScrap() = toolbox::textedit::SelectedText(te);
}

void TECut(TEHandle te) {
  if (!Valid(te)) return;
  TECopy(te);
  TEDelete(te);
}

void TEDelete(TEHandle te) {
  if (!Valid(te)) return;
  TERec& r = **te;
  if (r.selStart == r.selEnd) return;
  Replace(te, r.selStart, r.selEnd, {});
  Settle(te);
}

void TEPaste(TEHandle te) {
  if (!Valid(te)) return;
  TERec& r = **te;
  // The scrap is cut to the room left in the record.
  Replace(te, r.selStart, r.selEnd, PrivateScrap());
  Settle(te);
}

void TEInsert(const void* text, SInt32 length, TEHandle te) {
  if (!Valid(te) || !text || length <= 0) return;
  TERec& r = **te;
  const SInt32 start = r.selStart, end = r.selEnd;
  const SInt32 before = r.teLength;
  // Inserts before the selection and then shifts it by the bytes actually added: selection 5..9
  // plus 3 bytes becomes 8..12.
  Replace(te, start, start, std::string_view(static_cast<const char*>(text), std::size_t(length)));
  const SInt32 added = r.teLength - before;
  SetSelection(te, start + added, end + added);
  Settle(te);
}

OSErr TEFromScrap() {
  ScrapRef scrap = nullptr;
  GetCurrentScrap(&scrap);
  Size size = 0;
  // On any error the private scrap is left empty and the error is returned.
  if (OSStatus err = GetScrapFlavorSize(scrap, FourCC("TEXT"), &size)) {
    PrivateScrap().clear();
    return OSErr(err);
  }
  std::string bytes(std::size_t(std::max<Size>(size, 0)), '\0');
  // size goes in as the buffer length and comes back as the number of bytes copied.
  if (OSStatus err = GetScrapFlavorData(scrap, FourCC("TEXT"), &size, bytes.data())) {
    PrivateScrap().clear();
    return OSErr(err);
  }
  bytes.resize(std::size_t(size));
  PrivateScrap() = std::move(bytes);
  return noErr;
}

OSErr TEToScrap() {
  ScrapRef scrap = nullptr;
  GetCurrentScrap(&scrap);
  const std::string& bytes = PrivateScrap();
  OSStatus err = PutScrapFlavor(scrap, FourCC("TEXT"), kScrapFlavorMaskNone, Size(bytes.size()),
                                bytes.data());
  // A second put of the same type is refused, so the scrap is cleared and the put is made again on
  // a new scrap.
  if (err == duplicateScrapFlavorErr) {
    // The clipboard held text already: this copy replaces it.
    ClearCurrentScrap();
    GetCurrentScrap(&scrap);
    err = PutScrapFlavor(scrap, FourCC("TEXT"), kScrapFlavorMaskNone, Size(bytes.size()),
                         bytes.data());
  }
  return OSErr(err);
}

Handle TEScrapHandle() {
  const std::string& bytes = PrivateScrap();
  // At least one byte; the contents are a copy of the scrap at the time of this call.
  if (!gScrapHandle) gScrapHandle = NewHandle(Size(std::max<std::size_t>(bytes.size(), 1)));
  else SetHandleSize(gScrapHandle, Size(std::max<std::size_t>(bytes.size(), 1)));
  if (gScrapHandle && !bytes.empty()) std::memcpy(*gScrapHandle, bytes.data(), bytes.size());
  return gScrapHandle;
}

SInt32 TEGetScrapLength() { return SInt32(PrivateScrap().size()); }

void TESetScrapLength(SInt32 length) {
  // The caller wrote into the scrap handle; its first `length` bytes become the scrap.
  length = std::max<SInt32>(length, 0);
  if (gScrapHandle) {
    const Size have = GetHandleSize(gScrapHandle);
    length = std::min<SInt32>(length, SInt32(have));
    // Takes the handle's bytes, never more than the handle holds.
    PrivateScrap().assign(*gScrapHandle, std::size_t(length));
  } else {
    // Without a handle, the scrap is truncated or padded with zero bytes.
    PrivateScrap().resize(std::size_t(length));
  }
}

SInt16 TEFeatureFlag(SInt16 feature, SInt16 action, TEHandle te) {
  // Only features 0..15 are accepted; anything else answers 0.
  if (!Valid(te) || feature < 0 || feature > 15) return 0;
  TERec& r = **te;
  const UInt16 bit = UInt16(1u << feature);
  // Answers the previous state; actions other than set and clear only query.
  const SInt16 was = (r.features & bit) ? teBitSet : teBitClear;
  if (action == teBitSet) r.features |= bit;
  else if (action == teBitClear) r.features &= UInt16(~bit);
  return was;
}
