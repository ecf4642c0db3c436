// Ports and offscreen graphics worlds: the current port, 32-bit worlds, pixel maps, origin,
// clip and visible regions, and conversion between local and global coordinates.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

// The current port. Before any SetPort it is a small private port, never null.
void GetPort(GrafPtr* port);
void SetPort(GrafPtr port);
void GetGWorld(CGrafPtr* port, GDHandle* gdh);
void SetGWorld(CGrafPtr port, GDHandle gdh);

// Offscreen worlds hold 32-bit pixels whatever the depth asked (0 means 32); a depth of 1
// gives a two-coloured world (see PixMap::logicalDepth); 2 to 16 act as 32. The bounds become portRect and the
// pixel map's bounds; the pixels start white. Returns paramErr-like errors for empty or
// impossible bounds, memFullErr when the buffer cannot be had.
QDErr NewGWorld(GWorldPtr* offscreenGWorld, SInt16 pixelDepth, const Rect* boundsRect,
                CTabHandle cTable, GDHandle aGDevice, GWorldFlags flags);
void DisposeGWorld(GWorldPtr offscreenGWorld);
// Remakes the world at the new bounds, keeping what fits of the old pixels; returns 0.
GWorldFlags UpdateGWorld(GWorldPtr* offscreenGWorld, SInt16 pixelDepth, const Rect* boundsRect,
                         CTabHandle cTable, GDHandle aGDevice, GWorldFlags flags);
PixMapHandle GetGWorldPixMap(GWorldPtr offscreenGWorld);
PixMapHandle GetPortPixMap(CGrafPtr port);
const BitMap* GetPortBitMapForCopyBits(CGrafPtr port);
Ptr GetPixBaseAddr(PixMapHandle pm);
SInt32 GetPixRowBytes(PixMapHandle pm);
Rect* GetPixBounds(PixMapHandle pm, Rect* bounds);
SInt16 GetPixDepth(PixMapHandle pm);
Boolean LockPixels(PixMapHandle pm);
void UnlockPixels(PixMapHandle pm);

Rect* GetPortBounds(CGrafPtr port, Rect* rect);
void SetPortBounds(CGrafPtr port, const Rect* rect);
RgnHandle GetPortVisibleRegion(CGrafPtr port, RgnHandle visRgn);  // copies into visRgn
void SetPortVisibleRegion(CGrafPtr port, RgnHandle visRgn);
RgnHandle GetPortClipRegion(CGrafPtr port, RgnHandle clipRgn);
void SetPortClipRegion(CGrafPtr port, RgnHandle clipRgn);
Boolean IsPortOffscreen(CGrafPtr port);

// On the current port.
void SetOrigin(SInt16 h, SInt16 v);
void GetClip(RgnHandle rgn);
void SetClip(RgnHandle rgn);
void ClipRect(const Rect* r);
void GlobalToLocal(Point* pt);
void LocalToGlobal(Point* pt);

// Standard patterns and the current port, as the QuickDraw globals hold them.
struct QDGlobals {
  Pattern white;
  Pattern black;
  Pattern gray;
  Pattern ltGray;
  Pattern dkGray;
  GrafPtr thePort;
};
using QDGlobalsPtr = QDGlobals*;
QDGlobalsPtr GetQDGlobals();  // thePort is refreshed on each call
Pattern* GetQDGlobalsWhite(Pattern* white);
Pattern* GetQDGlobalsBlack(Pattern* black);
Pattern* GetQDGlobalsGray(Pattern* gray);
Pattern* GetQDGlobalsLightGray(Pattern* ltGray);
Pattern* GetQDGlobalsDarkGray(Pattern* dkGray);

namespace toolbox::quickdraw {

// A port drawing into pixels the caller owns (a window's buffer): 32-bit words as described
// in QDTypes.h, rowBytes a multiple of 4 and at least 4 × width. portRect and bounds are
// (0, 0, height, width); visible and clip regions are the whole port and wide open.
CGrafPtr NewBufferPort(void* baseAddr, SInt32 rowBytes, SInt16 width, SInt16 height);
// Points the port at a new buffer (after a resize). The origin goes back to (0, 0); the
// visible region becomes the whole port; the clip is kept.
void SetBufferPortPixels(CGrafPtr port, void* baseAddr, SInt32 rowBytes, SInt16 width,
                         SInt16 height);
void DisposeBufferPort(CGrafPtr port);

// Position of the port's pixel (0, 0) on the virtual screen; GlobalToLocal and
// LocalToGlobal go through it. Offscreen worlds start at (0, 0).
void SetPortGlobalOffset(CGrafPtr port, Point offset);
Point GetPortGlobalOffset(CGrafPtr port);

// Fresh port state: black on white, normal pen at (0, 0), white background pattern, text
// defaults (font 0, plain, size 0, srcOr), wide-open clip.
void ResetPortState(GrafPtr port);

// The port the drawing calls use: the current one.
GrafPtr CurrentPort();

// Ports over caller buffers keep the part of their pixels that drawing may have changed, so
// that whoever shows the buffer (the Window Manager) compares only that part with what it
// showed. Every primitive, copy, text and theme drawing notes where it draws. A buffer whose
// address was handed out (GetPixBaseAddr), or that a Quartz context is open on, counts as
// drawn everywhere, since nothing tells where those writes land.
//
// Pixels of `bits` within [left, right) × [top, bottom) (the bitmap's bounds coordinates)
// may have changed; a bitmap that is no buffer port's is ignored.
void NoteDrawn(const BitMap& bits, int left, int top, int right, int bottom);
// A Quartz context opens on (+1) or closes from (−1) the buffer at `base`.
void NoteDrawingContext(const void* base, int delta);
// The part of the port's buffer drawn since the last call, in the buffer's pixels (0, 0 its
// first one); empty when nothing was. A buffer port new to its buffer, and an offscreen
// world, answer the whole buffer; a port that does not exist, nothing.
Rect TakeDrawnArea(CGrafPtr port);

}  // namespace toolbox::quickdraw
