/*
 * Keeps the single cursor state of the process and paints it as a screen overlay. Every change
 * (InitCursor, SetCursor, HideCursor, ShowCursor, ObscureCursor) ends in EnsureOnScreen.
 * EnsureOnScreen registers PaintOverlay and OverlayBounds with the Window Manager again and asks
 * the host to hide its own pointer. When the screen is composited, PaintOverlay records the mouse
 * and whether the pointer was inside, and CursorNeedsRedraw compares against these. Obscuring ends
 * lazily, the first time the mouse is seen elsewhere. The rest converts cursors to and from
 * 68-byte resources and character rows.
 */
#include "toolbox/cursors/Cursors.h"

#include <cstring>

#include "toolbox/cursors/CursorState.h"
#include "toolbox/cursors/ThemeCursors.h"
#include "toolbox/events/Events.h"
#include "toolbox/host/Host.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/windows/WindowScreen.h"

namespace toolbox::cursors {
namespace {

Cursor ArrowImage() {
  Cursor c;
  ThemeCursorImage(kThemeArrowCursor, 0, &c);
  return c;
}

struct CursorStateRecord {
  // The default image is frame 0 of the theme arrow.
  Cursor current = ArrowImage();
  SInt32 theme = SInt32(kThemeArrowCursor);
  UInt32 step = 0;
  // At 0 the cursor shows. HideCursor lowers this without limit, and ShowCursor raises it only
  // while it is negative.
  int level = 0;
  bool obscured = false;
  Point obscuredAt;     // where the mouse was when the cursor was obscured
  int overlayKey = 0;   // 0: not on the screen
  bool hostPointerHidden = false;
  // What the screen shows since it was last composited: the cursor changes and the mouse
  // moves make it stale.
  bool changed = true;
  Point paintedAt;
  bool paintedInside = true;  // whether the pointer was in the host's window then
};

CursorStateRecord& State() {
  static CursorStateRecord s;
  return s;
}

// The mouse as last reported by the host, read without pumping the host (the overlay is
// painted while the screen is composited, in the middle of whatever loop is running).
Point MouseNow() {
  EventRecord ev;
  EventAvail(0, &ev);
  return ev.where;
}

void PaintOverlay(CGrafPtr port) {
  CursorStateRecord& s = State();
  const Point mouse = MouseNow();
  // This is cleared before the early return, so a hidden cursor does not keep asking for redraws.
  s.changed = false;
  s.paintedAt = mouse;
  s.paintedInside = toolbox::events::IsPointerInside();
  if (s.obscured && !(mouse == s.obscuredAt)) s.obscured = false;
  // Outside the host's window the desktop's own pointer shows, not a copy stuck at the edge.
  if (s.level < 0 || s.obscured || !s.paintedInside) return;
  PaintCursor(port, s.current, mouse);
}

// Where PaintOverlay would paint now (global), empty when it would paint nothing.
Rect OverlayBounds() {
  const CursorStateRecord& s = State();
  const Point mouse = MouseNow();
  // This is the same visibility test as PaintOverlay, but it only reads the flag because it is a
  // query.
  const bool obscured = s.obscured && mouse == s.obscuredAt;
  if (s.level < 0 || obscured || !toolbox::events::IsPointerInside()) return Rect{};
  const int left = mouse.h - s.current.hotSpot.h, top = mouse.v - s.current.hotSpot.v;
  // For mouse h 50, v 100 and hot spot (1, 1), the box is top 99, left 49, bottom 115, right 65.
  return Rect{SInt16(top), SInt16(left), SInt16(top + 16), SInt16(left + 16)};
}

// Puts the cursor layer on the screen. The Window Manager forgets its layers when it is
// reset, so the layer is put back afresh each time the cursor changes.
void EnsureOnScreen() {
  CursorStateRecord& s = State();
  s.changed = true;
  // The old layer is removed first, so only one cursor overlay is ever registered.
  if (s.overlayKey) toolbox::windows::RemoveScreenOverlay(s.overlayKey);
  s.overlayKey = toolbox::windows::AddScreenOverlay(toolbox::windows::kOverlayOrderCursor,
                                                    PaintOverlay, OverlayBounds);
  if (toolbox::host::Host* h = toolbox::host::ActiveHost()) {
    h->SetHostCursorVisible(false);
    // This is recorded so that ResetCursorState shows the host pointer again only if it was hidden
    // here.
    s.hostPointerHidden = true;
  }
}

bool IsCursorChar(char c) { return c == 'X' || c == 'O' || c == '.' || c == '#'; }

}  // namespace

void ShowCursorImage(const Cursor& image, SInt32 themeCursor, UInt32 step) {
  CursorStateRecord& s = State();
  s.current = image;
  s.theme = themeCursor;
  s.step = step;
  EnsureOnScreen();
}

const Cursor& CurrentCursor() { return State().current; }
SInt32 CurrentThemeCursor() { return State().theme; }
UInt32 CurrentAnimationStep() { return State().step; }
int CursorLevel() { return State().level; }

bool IsCursorObscured() {
  CursorStateRecord& s = State();
  // Obscuring ends here too, once the mouse is away from where ObscureCursor saw it.
  if (s.obscured && !(MouseNow() == s.obscuredAt)) s.obscured = false;
  return s.obscured;
}

bool CursorNeedsRedraw() {
  const CursorStateRecord& s = State();
  // With no overlay registered, the screen shows no cursor that could be stale.
  if (!s.overlayKey) return false;
  return s.changed || !(MouseNow() == s.paintedAt) ||
         s.paintedInside != toolbox::events::IsPointerInside();
}

bool IsCursorShown() {
  const CursorStateRecord& s = State();
  // IsCursorObscured runs last and may clear the obscured flag as a side effect.
  return s.overlayKey != 0 && s.level >= 0 && !IsCursorObscured();
}

void PaintCursor(CGrafPtr port, const Cursor& cursor, Point global) {
  if (!port || !port->portPixMap || !*port->portPixMap) return;
  const PixMap& pm = **port->portPixMap;
  if (!pm.baseAddr) return;
  const int width = pm.bounds.right - pm.bounds.left;
  const int height = pm.bounds.bottom - pm.bounds.top;
  // The pixmap bounds are subtracted to turn the global point into a pixel index within the
  // buffer.
  const int left = global.h - cursor.hotSpot.h - pm.bounds.left;
  const int top = global.v - cursor.hotSpot.v - pm.bounds.top;
  for (int row = 0; row < 16; ++row) {
    const int y = top + row;
    if (y < 0 || y >= height) continue;
    // Each row starts rowBytes apart and each pixel is read as one 32-bit word. Rows and columns
    // outside the pixmap are skipped, so a cursor at the edge is clipped.
    auto* line = reinterpret_cast<UInt32*>(pm.baseAddr + std::ptrdiff_t(y) * pm.rowBytes);
    for (int col = 0; col < 16; ++col) {
      const int x = left + col;
      if (x < 0 || x >= width) continue;
      const UInt16 bit = UInt16(0x8000u >> col);
      const bool data = (cursor.data[row] & bit) != 0;
      const bool mask = (cursor.mask[row] & bit) != 0;
      // Masked pixels are set to opaque black or white. Data without mask flips the low 24 bits
      // and keeps the top byte.
      if (mask) line[x] = data ? 0xFF000000u : 0xFFFFFFFFu;
      else if (data) line[x] ^= 0x00FFFFFFu;
    }
  }
}

bool CursorFromBytes(const void* bytes, Size size, Cursor* out) {
  if (!bytes || size < kCursorResourceSize || !out) return false;
  const auto* b = static_cast<const UInt8*>(bytes);
  auto word = [&](int at) { return UInt16((b[at] << 8) | b[at + 1]); };
  for (int i = 0; i < 16; ++i) {
    // Data words are at bytes 0 to 31 and mask words at 32 to 63, each big-endian. The hot spot v
    // is at 64 and h at 66.
    out->data[i] = word(2 * i);
    out->mask[i] = word(32 + 2 * i);
  }
  out->hotSpot.v = SInt16(word(64));
  out->hotSpot.h = SInt16(word(66));
  return true;
}

void CursorToBytes(const Cursor& cursor, UInt8 out[68]) {
  auto put = [&](int at, UInt16 v) {
    out[at] = UInt8(v >> 8);
    out[at + 1] = UInt8(v);
  };
  for (int i = 0; i < 16; ++i) {
    put(2 * i, cursor.data[i]);
    put(32 + 2 * i, cursor.mask[i]);
  }
  put(64, UInt16(cursor.hotSpot.v));
  put(66, UInt16(cursor.hotSpot.h));
}

bool CursorFromRows(const char* const rows[16], Point hotSpot, Cursor* out) {
  if (!out) return false;
  Cursor c;
  for (int r = 0; r < 16; ++r) {
    // Each row must be exactly sixteen characters. On failure *out is untouched, because the
    // cursor is built in a local and assigned only at the end.
    if (!rows[r] || std::strlen(rows[r]) != 16) return false;
    for (int col = 0; col < 16; ++col) {
      const char ch = rows[r][col];
      if (!IsCursorChar(ch)) return false;
      const UInt16 bit = UInt16(0x8000u >> col);
      // 'X' sets both bits, '#' only data and 'O' only mask. '.' leaves both clear.
      if (ch == 'X' || ch == '#') c.data[r] |= bit;
      if (ch == 'X' || ch == 'O') c.mask[r] |= bit;
    }
  }
  c.hotSpot = hotSpot;
  *out = c;
  return true;
}

std::string CursorToRows(const Cursor& cursor) {
  std::string s;
  for (int r = 0; r < 16; ++r) {
    for (int col = 0; col < 16; ++col) {
      const UInt16 bit = UInt16(0x8000u >> col);
      const bool data = (cursor.data[r] & bit) != 0;
      const bool mask = (cursor.mask[r] & bit) != 0;
      // This is the exact inverse of CursorFromRows, so a cursor round-trips through the rows.
      s += mask ? (data ? 'X' : 'O') : (data ? '#' : '.');
    }
    s += '\n';
  }
  return s;
}

void ResetCursorState() {
  CursorStateRecord& s = State();
  if (s.overlayKey) toolbox::windows::RemoveScreenOverlay(s.overlayKey);
  if (s.hostPointerHidden) {
    if (toolbox::host::Host* h = toolbox::host::ActiveHost()) h->SetHostCursorVisible(true);
  }
  // The record is replaced only after the overlay is removed and the host pointer restored. The
  // fresh record has overlayKey 0 and the arrow image.
  s = CursorStateRecord{};
}

}  // namespace toolbox::cursors

using namespace toolbox::cursors;

void InitCursor() {
  CursorStateRecord& s = State();
  // The level and obscuring are cleared before the arrow is shown, so the cursor is visible even
  // after unbalanced HideCursor calls.
  s.level = 0;
  s.obscured = false;
  ShowCursorImage(ArrowImage(), SInt32(kThemeArrowCursor), 0);
}

void SetCursor(const Cursor* crsr) {
  if (!crsr) return;
  // The image is copied into the state, so the caller's Cursor need not stay alive.
  ShowCursorImage(*crsr, kNoThemeCursor, 0);
}

CursHandle GetCursor(SInt16 cursorID) {
  Handle h = GetResource(kCursorResourceType, cursorID);
  if (!h) return nullptr;
  Cursor c;
  if (!CursorFromBytes(*h, GetHandleSize(h), &c)) return nullptr;
  // The cursor is returned in a new handle holding the unpacked Cursor, not the resource's
  // big-endian bytes. The caller frees it with DisposeCursor.
  Handle copy = NewHandle(sizeof(Cursor));
  if (!copy) return nullptr;
  std::memcpy(*copy, &c, sizeof(Cursor));
  return reinterpret_cast<CursHandle>(copy);
}

void DisposeCursor(CursHandle cursor) { DisposeHandle(reinterpret_cast<Handle>(cursor)); }

void HideCursor() {
  --State().level;
  EnsureOnScreen();
}

void ShowCursor() {
  CursorStateRecord& s = State();
  // Clamped at 0, so extra ShowCursor calls do not cancel a later HideCursor.
  if (s.level < 0) ++s.level;
  EnsureOnScreen();
}

void ObscureCursor() {
  CursorStateRecord& s = State();
  s.obscured = true;
  // The position is kept so that the first mouse movement away from it ends the obscuring.
  s.obscuredAt = MouseNow();
  EnsureOnScreen();
}

const Cursor* GetQDGlobalsArrow(Cursor* arrow) {
  if (!arrow) return nullptr;
  *arrow = ArrowImage();
  return arrow;
}
