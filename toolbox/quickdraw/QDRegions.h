// Regions over pixman's banded rectangles, their algebra, recording with OpenRgn/CloseRgn,
// and drawing them on the current port.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

RgnHandle NewRgn();  // empty
void DisposeRgn(RgnHandle rgn);
// Records the outlines framed on the current port until CloseRgn: frames of rectangles,
// ovals, round rectangles and regions add their area, lines add edges (a closed path of
// lines encloses its inside); overlapping outlines cancel in pairs, as outlines do. Drawing
// is hidden while recording.
void OpenRgn();
void CloseRgn(RgnHandle dstRgn);

void SetEmptyRgn(RgnHandle rgn);
void SetRectRgn(RgnHandle rgn, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom);
void RectRgn(RgnHandle rgn, const Rect* r);
void CopyRgn(RgnHandle src, RgnHandle dst);
void UnionRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void SectRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void XorRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void OffsetRgn(RgnHandle rgn, SInt16 dh, SInt16 dv);
// Shrinks (positive) or grows (negative) the region by dh on the left and right of every
// run and by dv at the top and bottom of every column.
void InsetRgn(RgnHandle rgn, SInt16 dh, SInt16 dv);
Boolean PtInRgn(Point pt, RgnHandle rgn);
Boolean RectInRgn(const Rect* r, RgnHandle rgn);  // true when they share a pixel
Boolean EmptyRgn(RgnHandle rgn);
Boolean EqualRgn(RgnHandle a, RgnHandle b);
Rect* GetRegionBounds(RgnHandle rgn, Rect* bounds);
Boolean IsRegionRectangular(RgnHandle rgn);
// The pixels of the bitmap that are set (in our 32-bit maps: every pixel that is not white)
// in the bitmap's bound coordinates.
OSErr BitMapToRegion(RgnHandle rgn, const BitMap* bitmap);

void FrameRgn(RgnHandle rgn);
void PaintRgn(RgnHandle rgn);
void EraseRgn(RgnHandle rgn);
void InvertRgn(RgnHandle rgn);
void FillRgn(RgnHandle rgn, const Pattern* pat);

namespace toolbox::quickdraw {

// The area of a round rectangle or an oval, as Paint would fill it.
void RoundRectRgn(RgnHandle rgn, const Rect& r, SInt16 ovalWidth, SInt16 ovalHeight);
void OvalRgn(RgnHandle rgn, const Rect& r);

// Access to the underlying pixman region; call SyncRegionBounds after changing it.
pixman_region32_t* RegionData(RgnHandle rgn);
void SyncRegionBounds(RgnHandle rgn);

}  // namespace toolbox::quickdraw
