// Drawing a coverage mask (glyphs) into a port: 8-bit coverage, 0 nothing to 255 full, in
// the port's fore colour, through the port's origin, clip and visible region.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

namespace toolbox::quickdraw {

struct CoverageMask {
  const UInt8* pixels = nullptr;  // row after row from the top
  int width = 0;
  int height = 0;
  int rowBytes = 0;
};

// Draws the mask with its top-left pixel at the local point topLeft of port. Modes:
// srcOr and srcCopy blend the fore colour by coverage (srcCopy does not fill the box, as
// text copy mode does not); srcXor inverts where coverage >= 128; srcBic blends the back
// colour by coverage; notSrc… modes act as their plain forms. Draws nothing while the
// port's drawing is hidden.
void BlitCoverage(GrafPtr port, Point topLeft, const CoverageMask& mask, SInt16 mode);

// Fills a local rectangle of port with a solid colour through clip and visible region
// (for underlines and text backgrounds).
void FillRectColor(GrafPtr port, const Rect& r, const RGBColor& color);

}  // namespace toolbox::quickdraw
