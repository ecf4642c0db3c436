// TextEdit: editable text of at most 32767 Mac Roman bytes in one font, size and face,
// drawn through QuickDraw into the port that was current when the record was made.
//
// A record keeps the text, the selection, the line starts (word wrap at the destination
// rectangle's width, CR breaks a line), the justification and the caret. The destination
// rectangle is where the text is laid out; the view rectangle is what shows of it.
// Scrolling moves the destination rectangle. A single-line field is a record whose
// destination is wider than any text (4000 pixels): no line ever wraps and the automatic
// scrolling feature keeps the caret within the view horizontally.
//
// Highlighting: the selection is painted in the record's highlight colour (a light blue
// by default) under the text, which is drawn over it in the port's fore colour (so that a
// field dims or greys its text by setting the port's colour before drawing; txColor is
// kept for callers that read it). While the
// record is inactive, the selection is hidden, or framed in the highlight colour when the
// outline highlighting feature is on. The caret is a one-pixel line inverted (XOR) at the
// insertion point; TEIdle inverts it again every GetCaretTime() ticks.
#pragma once

#include <string>

#include "toolbox/base/MacTypes.h"
#include "toolbox/quickdraw/QDTypes.h"

struct TERec;
using TEPtr = TERec*;
using TEHandle = TERec**;
using CharsHandle = Handle;

// Called while TEClick tracks the mouse, once per pass; false stops the tracking.
using TEClickLoopProcPtr = Boolean (*)(TEPtr te);
using TEClickLoopUPP = TEClickLoopProcPtr;

inline constexpr SInt32 kTEMaxTextLength = 32767;

// Justification (TESetAlignment, the record's `just`).
inline constexpr SInt16 teFlushDefault = 0;  // the system direction: left
inline constexpr SInt16 teCenter = 1;
inline constexpr SInt16 teFlushRight = -1;
inline constexpr SInt16 teFlushLeft = -2;
inline constexpr SInt16 teJustLeft = 0;
inline constexpr SInt16 teJustCenter = 1;
inline constexpr SInt16 teJustRight = -1;
inline constexpr SInt16 teForceLeft = -2;

// Features (TEFeatureFlag) and the actions on them.
inline constexpr SInt16 teFAutoScroll = 0;
inline constexpr SInt16 teFTextBuffering = 1;
inline constexpr SInt16 teFOutlineHilite = 2;
inline constexpr SInt16 teFInlineInput = 3;
inline constexpr SInt16 teFUseWhiteBackground = 4;
inline constexpr SInt16 teFUseInlineInput = 5;
inline constexpr SInt16 teFInlineInputAutoScroll = 6;
inline constexpr SInt16 teFIdleWithEventLoopTimer = 7;
inline constexpr SInt16 teBitClear = 0;
inline constexpr SInt16 teBitSet = 1;
inline constexpr SInt16 teBitTest = -1;

// What TESetStyle changes.
inline constexpr SInt16 doFont = 1;
inline constexpr SInt16 doFace = 2;
inline constexpr SInt16 doSize = 4;
inline constexpr SInt16 doColor = 8;
inline constexpr SInt16 doAll = 15;

// Character codes TEKey treats as commands; any other code is inserted.
inline constexpr UInt8 kTEHomeChar = 1;
inline constexpr UInt8 kTEEndChar = 4;
inline constexpr UInt8 kTEBackspaceChar = 8;
inline constexpr UInt8 kTELeftArrowChar = 28;
inline constexpr UInt8 kTERightArrowChar = 29;
inline constexpr UInt8 kTEUpArrowChar = 30;
inline constexpr UInt8 kTEDownArrowChar = 31;
inline constexpr UInt8 kTEForwardDeleteChar = 127;

struct TextStyle {
  SInt16 tsFont = 0;
  Style tsFace = normal;
  SInt16 tsSize = 0;
  RGBColor tsColor{0, 0, 0};
};

// The record. Callers read the fields; they change them only through the calls below,
// except destRect, viewRect, txFont, txSize, txFace and crOnly, which they may set before
// calling TECalText.
struct TERec {
  Rect destRect;
  Rect viewRect;
  Rect selRect;          // the caret's rectangle after the last drawing
  SInt16 lineHeight = 0; // ascent + descent + leading of the font
  SInt16 fontAscent = 0;
  Point selPoint;
  SInt16 selStart = 0;
  SInt16 selEnd = 0;
  SInt16 active = 0;
  TEClickLoopUPP clickLoop = nullptr;
  UInt32 clickTime = 0;   // tick of the last click, for double clicks
  SInt16 clickLoc = -1;   // offset of the last click
  UInt32 caretTime = 0;   // tick of the last caret change
  SInt16 caretState = 0;  // non-zero while the caret is drawn
  SInt16 just = teFlushDefault;
  SInt16 teLength = 0;
  Handle hText = nullptr;  // the text bytes, teLength of them (owned by the record)
  SInt16 crOnly = 0;       // negative: lines break only at CR, never wrap
  SInt16 txFont = 0;
  Style txFace = normal;
  SInt16 txMode = srcOr;
  SInt16 txSize = 0;
  RGBColor txColor{0, 0, 0};
  RGBColor hiliteColor{0xB5B5, 0xD5D5, 0xFFFF};
  GrafPtr inPort = nullptr;  // where the record draws
  SInt16 nLines = 0;
  // lineStarts[0 .. nLines]: offset of each line's first byte, then teLength.
  SInt16* lineStarts = nullptr;
  UInt16 features = 0;  // bit n: feature n of TEFeatureFlag
  RefCon refCon = 0;
};

// ---- Records ---------------------------------------------------------------------------
// Both make an empty, inactive record drawing into the current port; null when out of
// memory. Styles are kept for the whole record (one font, size, face and colour).
TEHandle TENew(const Rect* destRect, const Rect* viewRect);
TEHandle TEStyleNew(const Rect* destRect, const Rect* viewRect);
void TEDispose(TEHandle te);
void TEInit();  // nothing to do; kept for callers that call it

// ---- Text ------------------------------------------------------------------------------
// Replaces the text (at most 32767 bytes are kept), puts the caret at the end and lays the
// lines out; it does not draw.
void TESetText(const void* text, SInt32 length, TEHandle te);
// The record's own text handle (not a copy); teLength bytes are the text.
CharsHandle TEGetText(TEHandle te);
SInt32 TEGetTextLength(TEHandle te);

// ---- Selection and keys ------------------------------------------------------------------
// Both ends are pinned to 0 .. teLength; start > end are swapped. Redraws the highlight.
void TESetSelect(SInt32 selStart, SInt32 selEnd, TEHandle te);
// Backspace deletes the selection or the byte before the caret; forward delete the
// selection or the byte after it; the arrows move the caret (Shift, read from the current
// modifiers, extends the selection); Home and End go to the text's ends; every other code
// replaces the selection. Typing into a full record (32767 bytes) does nothing.
void TEKey(SInt16 key, TEHandle te);
// Tracks the mouse from a click at pt (local coordinates) while the button is down:
// places the caret, drags out a selection, scrolls when the mouse leaves the view;
// `extend` (Shift) extends the current selection; a double click selects a word.
void TEClick(Point pt, Boolean extend, TEHandle te);
void TESetClickLoop(TEClickLoopUPP clickLoop, TEHandle te);

// ---- Activation and the caret ------------------------------------------------------------
void TEActivate(TEHandle te);
void TEDeactivate(TEHandle te);
// Blinks the caret of an active record with an empty selection every GetCaretTime() ticks.
void TEIdle(TEHandle te);

// ---- Drawing and layout ------------------------------------------------------------------
// Draws the part of the view inside rUpdate (local coordinates) in the current port
// (where the caller has set it up) with the selection or caret.
void TEUpdate(const Rect* rUpdate, TEHandle te);
// Lays the lines out again after destRect, font or size changed.
void TECalText(TEHandle te);
void TESetAlignment(SInt16 just, TEHandle te);
void TESetStyle(SInt16 mode, const TextStyle* newStyle, Boolean fRedraw, TEHandle te);
// Draws text in a rectangle, wrapped, with the port's font (nothing is kept).
void TETextBox(const void* text, SInt32 length, const Rect* box, SInt16 just);

// ---- Scrolling -----------------------------------------------------------------------------
// Moves the destination rectangle by (dh, dv) and redraws the view.
void TEScroll(SInt16 dh, SInt16 dv, TEHandle te);
// Like TEScroll, but never past the text's ends.
void TEPinScroll(SInt16 dh, SInt16 dv, TEHandle te);
// When automatic scrolling is on, scrolls so the selection's start shows in the view.
void TESelView(TEHandle te);
void TEAutoView(Boolean fAuto, TEHandle te);

// ---- Geometry -----------------------------------------------------------------------------
// The offset nearest to a point (local coordinates).
SInt16 TEGetOffset(Point pt, TEHandle te);
// The point at an offset: h is the left edge of the character there, v the bottom of its
// line (top of the line + lineHeight).
Point TEGetPoint(SInt16 offset, TEHandle te);
// Total height of lines startLine .. endLine (1-based, either order).
SInt32 TEGetHeight(SInt32 endLine, SInt32 startLine, TEHandle te);

// ---- Editing -------------------------------------------------------------------------------
// Cut and Copy put the selection into TextEdit's own scrap (TEToScrap carries it to the
// Scrap Manager); Paste inserts TextEdit's scrap (TEFromScrap fills it from the Scrap
// Manager). Paste and Insert keep what fits in 32767 bytes and drop the rest.
void TECut(TEHandle te);
void TECopy(TEHandle te);
void TEPaste(TEHandle te);
void TEDelete(TEHandle te);
// Inserts before the selection (which moves on with it) without replacing it.
void TEInsert(const void* text, SInt32 length, TEHandle te);
OSErr TEFromScrap();
OSErr TEToScrap();
Handle TEScrapHandle();
SInt32 TEGetScrapLength();
void TESetScrapLength(SInt32 length);

SInt16 TEFeatureFlag(SInt16 feature, SInt16 action, TEHandle te);

namespace toolbox::textedit {

// Whether te is a record that was made and not disposed of yet (undo actions that outlive
// their field check this before they touch the record).
bool IsLiveRecord(TEHandle te);

// A snapshot of text and selection, for undoing an edit.
struct TESnapshot {
  std::string text;
  SInt16 selStart = 0;
  SInt16 selEnd = 0;
};
TESnapshot SaveSnapshot(TEHandle te);
// Puts the text and selection back, lays the lines out and redraws the view.
void RestoreSnapshot(TEHandle te, const TESnapshot& snapshot);

// The selected bytes.
std::string SelectedText(TEHandle te);

// Empties TextEdit's own scrap (tests start from a clean state).
void ResetTEScrap();

}  // namespace toolbox::textedit
