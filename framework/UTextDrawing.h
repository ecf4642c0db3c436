// Text drawn in a rectangle: wrapped at word breaks, justified, nothing erased, so that the
// drawing behind shows between the letters.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

namespace UTextDrawing {

// Draws `length` bytes of Mac Roman text with the port's font in `box`: lines break at
// carriage returns and, where a line is too wide, after the last space that fits (or
// within a word longer than the box). Justification as TextEdit's (teFlushDefault and
// teFlushLeft left, teCenter, teFlushRight). The first baseline is box.top + ascent; lines
// follow at ascent + descent + leading; lines below the box are not drawn.
void DrawWithJustification(const void* text, SInt32 length, const Rect& box,
                           SInt16 justification);

// The colour of dimmed text: each component halfway to white.
void DimTextColor(RGBColor& ioColor);

}  // namespace UTextDrawing
