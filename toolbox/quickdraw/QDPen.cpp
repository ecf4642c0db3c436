// Pen, colours and background pattern of the current port.
#include "toolbox/quickdraw/QDPen.h"

#include "toolbox/quickdraw/QDPorts.h"

using toolbox::quickdraw::CurrentPort;

namespace toolbox::quickdraw {

// Colour constants map to 16-bit RGB; blackColor and any unlisted number fall to the default,
// black.
RGBColor ClassicColor(SInt32 color) {
  switch (color) {
    case whiteColor: return RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    case redColor: return RGBColor{0xDD6B, 0x08C2, 0x06A2};
    case greenColor: return RGBColor{0x0000, 0x8000, 0x11B0};
    case blueColor: return RGBColor{0x0000, 0x0000, 0xD400};
    case cyanColor: return RGBColor{0x0241, 0xAB54, 0xEAFF};
    case magentaColor: return RGBColor{0xF2D7, 0x0856, 0x84EC};
    case yellowColor: return RGBColor{0xFC00, 0xF37D, 0x052F};
    default: return RGBColor{0, 0, 0};
  }
}

}  // namespace toolbox::quickdraw

void PenNormal() {
  GrafPtr port = CurrentPort();
  port->pnSize = Point{1, 1};
  port->pnMode = patCopy;
  port->pnPat = toolbox::quickdraw::kBlackPattern;
}

void PenSize(SInt16 width, SInt16 height) {
  // Point is built vertical first, so height goes to v and width to h; MoveTo and Move follow the
  // same order.
  CurrentPort()->pnSize = Point{height, width};
}

void PenMode(SInt16 mode) {
  CurrentPort()->pnMode = mode;
}

void PenPat(const Pattern* pat) {
  // A null pointer leaves the port unchanged, as in the colour setters below.
  if (pat) CurrentPort()->pnPat = *pat;
}

void GetPenState(PenState* state) {
  if (!state) return;
  GrafPtr port = CurrentPort();
  state->pnLoc = port->pnLoc;
  state->pnSize = port->pnSize;
  state->pnMode = port->pnMode;
  state->pnPat = port->pnPat;
}

// The location is restored too, not just size, mode and pattern.
void SetPenState(const PenState* state) {
  if (!state) return;
  GrafPtr port = CurrentPort();
  port->pnLoc = state->pnLoc;
  port->pnSize = state->pnSize;
  port->pnMode = state->pnMode;
  port->pnPat = state->pnPat;
}

// pnVis is a nesting counter: each HidePen needs a matching ShowPen. Drawing such as BlitCoverage
// and FillRectColor does nothing while it is negative.
void HidePen() {
  --CurrentPort()->pnVis;
}

void ShowPen() {
  ++CurrentPort()->pnVis;
}

void GetPen(Point* pt) {
  if (pt) *pt = CurrentPort()->pnLoc;
}

void MoveTo(SInt16 h, SInt16 v) {
  CurrentPort()->pnLoc = Point{v, h};
}

void Move(SInt16 dh, SInt16 dv) {
  Point& p = CurrentPort()->pnLoc;
  // The sums are truncated to SInt16, so coordinates wrap on overflow.
  p = Point{SInt16(p.v + dv), SInt16(p.h + dh)};
}

void BackPat(const Pattern* pat) {
  if (!pat) return;
  CurrentPort()->bkPat = *pat;
  // Clearing the flag makes the pattern's 1 bits take the foreground colour again.
  CurrentPort()->bkPatColoured = false;
}

void toolbox::quickdraw::BackColouredPat(const Pattern& pattern, const RGBColor& ones) {
  GrafPtr port = CurrentPort();
  port->bkPat = pattern;
  port->bkPatColoured = true;
  port->bkPatOnes = ones;
}

bool toolbox::quickdraw::GetBackColouredPat(GrafPtr port, RGBColor* ones) {
  // A null port or an ordinary pattern answers false and leaves *ones untouched.
  if (!port || !port->bkPatColoured) return false;
  if (ones) *ones = port->bkPatOnes;
  return true;
}

void RGBForeColor(const RGBColor* color) {
  if (color) CurrentPort()->rgbFgColor = *color;
}

void RGBBackColor(const RGBColor* color) {
  if (color) CurrentPort()->rgbBkColor = *color;
}

void GetForeColor(RGBColor* color) {
  if (color) *color = CurrentPort()->rgbFgColor;
}

void GetBackColor(RGBColor* color) {
  if (color) *color = CurrentPort()->rgbBkColor;
}

void ForeColor(SInt32 color) {
  // Replaces the whole RGB foreground; an unknown number gives black.
  CurrentPort()->rgbFgColor = toolbox::quickdraw::ClassicColor(color);
}

void BackColor(SInt32 color) {
  CurrentPort()->rgbBkColor = toolbox::quickdraw::ClassicColor(color);
}

void HiliteColor(const RGBColor* color) {
  if (color) CurrentPort()->rgbHiliteColor = *color;
}

void GetHiliteColor(RGBColor* color) {
  if (color) *color = CurrentPort()->rgbHiliteColor;
}
