// Copies between bitmaps: ports, offscreen worlds and caller buffers, all 32-bit.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

// Copies srcRect of src (in src's bounds coordinates) to dstRect of dst (in dst's bounds
// coordinates), scaled nearest-neighbour when the sizes differ. When dst is the current
// port's bitmap the drawing is clipped to the port's clip and visible regions (and recorded
// into an open picture instead of drawn). maskRgn, when given, clips in dst coordinates.
// Modes: srcCopy, srcOr (non-white source pixels copied), srcXor, srcBic, the not- forms,
// transparent (pixels of the back colour are skipped) and blend (halfway).
void CopyBits(const BitMap* srcBits, const BitMap* dstBits, const Rect* srcRect,
              const Rect* dstRect, SInt16 mode, RgnHandle maskRgn);
// Copies where the mask bitmap (over maskRect) is set (not white).
void CopyMask(const BitMap* srcBits, const BitMap* maskBits, const BitMap* dstBits,
              const Rect* srcRect, const Rect* maskRect, const Rect* dstRect);
// As CopyMask, with the mask's darkness as coverage (black copies, grey blends), a mode and
// a mask region.
void CopyDeepMask(const BitMap* srcBits, const BitMap* maskBits, const BitMap* dstBits,
                  const Rect* srcRect, const Rect* maskRect, const Rect* dstRect, SInt16 mode,
                  RgnHandle maskRgn);
