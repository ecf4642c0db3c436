// The pen, the colours and the background pattern of the current port.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

void PenNormal();  // 1 × 1, patCopy, black pattern; leaves the location alone
void PenSize(SInt16 width, SInt16 height);
void PenMode(SInt16 mode);
void PenPat(const Pattern* pat);
void GetPenState(PenState* state);
void SetPenState(const PenState* state);
void HidePen();
void ShowPen();
void GetPen(Point* pt);
void MoveTo(SInt16 h, SInt16 v);
void Move(SInt16 dh, SInt16 dv);

void BackPat(const Pattern* pat);
void RGBForeColor(const RGBColor* color);
void RGBBackColor(const RGBColor* color);
void GetForeColor(RGBColor* color);
void GetBackColor(RGBColor* color);
void ForeColor(SInt32 color);  // one of blackColor, whiteColor, redColor …
void BackColor(SInt32 color);
void HiliteColor(const RGBColor* color);
void GetHiliteColor(RGBColor* color);

namespace toolbox::quickdraw {

// The classic colour of ForeColor/BackColor; black for an unknown number.
RGBColor ClassicColor(SInt32 color);

// A two-colour background pattern, as a colour pattern is: its 1 bits erase in `ones`, its
// 0 bits in the port's background colour, whatever the foreground colour is meanwhile.
// BackPat puts back an ordinary pattern, whose 1 bits take the foreground colour.
void BackColouredPat(const Pattern& pattern, const RGBColor& ones);
// Whether the port's background pattern is such a one, and the colour of its 1 bits.
bool GetBackColouredPat(GrafPtr port, RGBColor* ones);

inline constexpr Pattern kWhitePattern{{0, 0, 0, 0, 0, 0, 0, 0}};
inline constexpr Pattern kBlackPattern{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
inline constexpr Pattern kGrayPattern{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
inline constexpr Pattern kLightGrayPattern{{0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}};
inline constexpr Pattern kDarkGrayPattern{{0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD}};

}  // namespace toolbox::quickdraw
