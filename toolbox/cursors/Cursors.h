// The cursor: 16 × 16 one-bit images with a mask and a hot spot, read from 'CURS' resources
// or taken from the theme's set, shown at the mouse over everything else on the screen.
// Hiding nests (HideCursor and ShowCursor pair up); ObscureCursor hides it until the mouse
// moves. While our cursor is drawn, the host is asked to hide its own pointer.
#pragma once

#include <string>

#include "toolbox/base/MacTypes.h"
#include "toolbox/quickdraw/QDTypes.h"

// One row of sixteen pixels a word, the high bit leftmost.
using Bits16 = UInt16[16];

// Pixel by pixel: data 1 and mask 1 black, data 0 and mask 1 white, data 0 and mask 0
// transparent, data 1 and mask 0 the screen inverted.
struct Cursor {
  Bits16 data = {};
  Bits16 mask = {};
  Point hotSpot;  // inside the 16 × 16 image: the pixel that lies at the mouse
};
using CursPtr = Cursor*;
using CursHandle = Cursor**;

inline constexpr ResType kCursorResourceType = FourCC("CURS");
inline constexpr Size kCursorResourceSize = 68;  // 16 data words, 16 mask words, hot spot

// The arrow, shown and visible: the level goes back to 0 and the cursor is not obscured.
void InitCursor();
// Shows a copy of the cursor (null: nothing changes).
void SetCursor(const Cursor* crsr);
// A copy of the 'CURS' resource as a handle to a Cursor, owned by the caller (DisposeCursor),
// or null when there is none (ResError says why) or it is shorter than 68 bytes.
CursHandle GetCursor(SInt16 cursorID);
void DisposeCursor(CursHandle cursor);
// Each HideCursor lowers the level by one and each ShowCursor raises it, never above 0; the
// cursor shows only at level 0.
void HideCursor();
void ShowCursor();
// Hidden until the mouse moves, whatever cursor is set meanwhile (a text field obscures it
// while the user types and sets the I-beam again on every idle pass); InitCursor ends it.
void ObscureCursor();
// The arrow as the QuickDraw globals hold it.
const Cursor* GetQDGlobalsArrow(Cursor* arrow);

namespace toolbox::cursors {

// What is shown, for tests and for code that records it.
const Cursor& CurrentCursor();
// The theme cursor last set with SetThemeCursor or SetAnimatedThemeCursor, or
// kNoThemeCursor when the cursor came from SetCursor.
inline constexpr SInt32 kNoThemeCursor = -1;
SInt32 CurrentThemeCursor();
UInt32 CurrentAnimationStep();
int CursorLevel();
bool IsCursorObscured();
// Whether the cursor is drawn on the screen now (level 0, not obscured, mouse unmoved
// since ObscureCursor counted as obscured).
bool IsCursorShown();

// Whether the screen as last composited shows the cursor out of date: it changed, or the
// mouse moved. Loops that wait for input present the screen again when it does, so that the
// cursor follows the mouse.
bool CursorNeedsRedraw();

// Paints `cursor` with its hot spot at `global` onto the port (whose local coordinates are
// global ones, as the screen port's are).
void PaintCursor(CGrafPtr port, const Cursor& cursor, Point global);

// The 68 bytes of a 'CURS' resource and back.
bool CursorFromBytes(const void* bytes, Size size, Cursor* out);
void CursorToBytes(const Cursor& cursor, UInt8 out[68]);
// A cursor from sixteen rows of sixteen characters: 'X' black, 'O' white, '.' transparent,
// '#' inverted. False when a row is not sixteen of these.
bool CursorFromRows(const char* const rows[16], Point hotSpot, Cursor* out);
// The rows of a cursor in the same characters, joined by '\n' (for messages in tests).
std::string CursorToRows(const Cursor& cursor);

// Forgets the cursor state (arrow, level 0, not obscured, no overlay on the screen) and
// shows the host's pointer again; for tests.
void ResetCursorState();

}  // namespace toolbox::cursors
