/*
 * Draws a TextEdit record into its port. For each line that meets the requested area it paints or
 * frames the selection highlight, then draws only the part of the line's text near that area. It
 * then stores the caret rectangle and inverts it when the caret is on. StTEDrawing sets up the
 * port, clip, text traits and pen for one drawing pass and puts them back when it goes out of
 * scope. Positions come from the TELayout functions, so Layout must have built the line table
 * first. selRect remembers where the caret was last drawn so ToggleCaret inverts that same
 * rectangle.
 */
#include "toolbox/textedit/TEDraw.h"

#include <algorithm>

#include "toolbox/quickdraw/QDText.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/StRegion.h"
#include "toolbox/textedit/TELayout.h"

namespace toolbox::textedit {

namespace {

// Pins int coordinates into QuickDraw's 16-bit range instead of letting them wrap: 40000 becomes
// 32767, not a negative value.
SInt16 Clamp16(int v) { return SInt16(std::clamp(v, -32768, 32767)); }

Rect MakeRect(int left, int top, int right, int bottom) {
  // Rect stores top, left, bottom, right, so the arguments are reordered here.
  return Rect{Clamp16(top), Clamp16(left), Clamp16(bottom), Clamp16(right)};
}

// Draws into the record's port with its text traits and a clip limited to `box`; puts
// the port, its clip, pen, colours and text traits back afterwards.
class StTEDrawing {
 public:
  StTEDrawing(const TERec& r, const Rect& box) {
    GetPort(&savedPort_);
    SetPort(r.inPort);
    port_ = r.inPort;
    GetClip(savedClip_);
    StRegion clip(box);
    // The clip becomes box intersected with the caller's clip, so drawing never reaches outside
    // either one.
    SectRgn(clip, savedClip_, clip);
    SetClip(clip);
    GetPenState(&pen_);
    GetForeColor(&fore_);
    font_ = port_->txFont;
    face_ = port_->txFace;
    size_ = port_->txSize;
    mode_ = port_->txMode;
    TextFont(r.txFont);
    TextFace(r.txFace);
    TextSize(r.txSize);
    TextMode(srcOr);
    PenNormal();
  }
  // Restores in reverse order and the port last, so the traits and clip are reset on the record's
  // port before the caller's port is current again.
  ~StTEDrawing() {
    TextFont(font_);
    TextFace(face_);
    TextSize(size_);
    TextMode(mode_);
    RGBForeColor(&fore_);
    SetPenState(&pen_);
    SetClip(savedClip_);
    SetPort(savedPort_);
  }
  StTEDrawing(const StTEDrawing&) = delete;
  StTEDrawing& operator=(const StTEDrawing&) = delete;

  // The caller's foreground colour saved on entry; DrawArea sets it back after drawing a
  // highlight.
  const RGBColor& Fore() const { return fore_; }

 private:
  GrafPtr savedPort_ = nullptr;
  GrafPtr port_ = nullptr;
  StRegion savedClip_;
  PenState pen_{};
  RGBColor fore_{};
  SInt16 font_ = 0;
  Style face_ = normal;
  SInt16 size_ = 0;
  SInt16 mode_ = srcOr;
};

// A non-empty selection shows when the record is active, or when it is inactive but the
// outline-highlight feature bit is set.
bool SelectionShown(const TERec& r) {
  if (r.selStart == r.selEnd) return false;
  return r.active || (r.features & (1u << teFOutlineHilite)) != 0;
}

// The highlight of one line: from the selection's start on the line to its end there, or
// to the view's right edge when the selection goes on past the line.
bool LineHighlight(const TERec& r, SInt32 line, Rect* out) {
  // lineStarts has nLines + 1 entries, so line + 1 is a valid index for every line.
  const SInt32 s = r.lineStarts[line];
  const SInt32 e = r.lineStarts[line + 1];
  const SInt32 from = std::max<SInt32>(r.selStart, s);
  const SInt32 to = std::min<SInt32>(r.selEnd, e);
  if (from >= to) return false;
  SInt32 textEnd = e;
  if (textEnd > s && UInt8(TextOf(r)[std::size_t(textEnd - 1)]) == 13) --textEnd;
  const int top = LineTop(r, line);
  const int left = OffsetXOnLine(r, line, std::min(from, textEnd));
  int right = OffsetXOnLine(r, line, std::min(to, textEnd));
  // A selected CR, or a selection going on to the next line, reaches the view's edge.
  if (to > textEnd || r.selEnd > e) right = std::max<int>(right, r.viewRect.right);
  if (right <= left) return false;
  *out = MakeRect(left, top, right, top + r.lineHeight);
  return true;
}

// Skips glyphs well left of the box and stops once past its right edge; the 8-pixel margins keep
// glyphs that are partly inside. With 10-pixel glyphs from x = 0 and box.left = 100, skipping
// stops at x = 90, because 90 + 10 >= 92.
void DrawLineText(const TERec& r, SInt32 line, const Rect& box) {
  const std::string_view t = TextOf(r);
  const SInt32 s = r.lineStarts[line];
  SInt32 e = r.lineStarts[line + 1];
  while (e > s && UInt8(t[std::size_t(e - 1)]) == 13) --e;
  int x = LineLeft(r, line);
  SInt32 i = s;
  // Skip what lies left of the box, so that pen positions stay small.
  while (i < e) {
    const int w = CharAdvance(r, UInt8(t[std::size_t(i)]));
    if (x + w >= box.left - 8) break;
    x += w;
    ++i;
  }
  SInt32 j = i;
  int xe = x;
  while (j < e && xe <= box.right + 8) xe += CharAdvance(r, UInt8(t[std::size_t(j++)]));
  // Nothing of the line falls near the box.
  if (j <= i) return;
  MoveTo(Clamp16(x), Clamp16(LineTop(r, line) + r.fontAscent));
  DrawText(t.data(), SInt16(i), SInt16(j - i));
}

}  // namespace

// One pixel wide, just left of the offset's x, never left of the view's left edge, and as tall as
// the line.
Rect CaretRect(const TERec& r, SInt32 offset) {
  const SInt32 line = LineOf(r, offset);
  const int x = std::max<int>(OffsetXOnLine(r, line, offset) - 1, r.viewRect.left);
  const int top = LineTop(r, line);
  return MakeRect(x, top, x + 1, top + r.lineHeight);
}

void DrawArea(TEHandle te, const Rect& area) {
  TERec& r = **te;
  if (!r.inPort) return;
  Rect box;
  if (!SectRect(&r.viewRect, &area, &box)) return;
  StTEDrawing drawing(r, box);
  EraseRect(&box);
  // The box is erased even when there is nothing to draw.
  if (r.nLines <= 0 || r.lineHeight <= 0) return;
  // With destRect.top 0, lineHeight 12 and box 30..60, first is 30/12 = 2 and last is 59/12 = 4.
  // Both are pinned to existing lines.
  const SInt32 first = std::clamp<SInt32>((box.top - r.destRect.top) / r.lineHeight, 0, r.nLines - 1);
  const SInt32 last =
      std::clamp<SInt32>((box.bottom - 1 - r.destRect.top) / r.lineHeight, 0, r.nLines - 1);
  const bool shown = SelectionShown(r);
  for (SInt32 line = first; line <= last; ++line) {
    Rect hl;
    if (shown && LineHighlight(r, line, &hl)) {
      RGBForeColor(&r.hiliteColor);
      // An active record paints the highlight; an inactive record with outline highlighting only
      // frames it.
      if (r.active) PaintRect(&hl);
      else FrameRect(&hl);
      RGBForeColor(&drawing.Fore());
    }
    DrawLineText(r, line, box);
  }
  // Recomputed on every draw, so ToggleCaret later inverts where the caret stands now.
  r.selRect = CaretRect(r, r.selEnd);
  if (r.caretState && r.active && r.selStart == r.selEnd) InvertRect(&r.selRect);
}

void DrawView(TEHandle te) { DrawArea(te, (*te)->viewRect); }

// caretState flips even with no port or a caret outside the view, so the blink phase stays in
// step. Inverting the same rectangle twice restores the pixels.
void ToggleCaret(TEHandle te) {
  TERec& r = **te;
  r.caretState = r.caretState ? 0 : 1;
  if (!r.inPort) return;
  Rect box;
  if (!SectRect(&r.viewRect, &r.selRect, &box)) return;
  StTEDrawing drawing(r, r.viewRect);
  InvertRect(&r.selRect);
}

}  // namespace toolbox::textedit
