// QuickDraw's data types and constants: colours, patterns, bitmaps and pixel maps, ports,
// offscreen worlds, regions and pictures.
//
// Pixels. Every pixel buffer holds 32-bit words in native byte order laid out as 0xAARRGGBB
// (Cairo's ARGB32 / RGB24), row after row from the top, rowBytes apart (a multiple of 4).
// QuickDraw writes opaque pixels (alpha 0xFF). An RGBColor component c (0–65535) becomes the
// 8-bit channel c >> 8.
//
// Coordinates. A port's pixel map bounds are given in the port's local coordinates: the local
// point (h, v) is the pixel (h − bounds.left, v − bounds.top) of the buffer. SetOrigin moves
// portRect, the bounds and the visible region together; the clip region stays.
#pragma once

#include <pixman.h>

#include "toolbox/base/MacTypes.h"

using QDErr = OSErr;
using Style = unsigned char;
using StyleParameter = short;

// Text faces (bits of Style).
inline constexpr Style normal = 0;
inline constexpr Style bold = 1;
inline constexpr Style italic = 2;
inline constexpr Style underline = 4;
inline constexpr Style outline = 8;
inline constexpr Style shadow = 16;
inline constexpr Style condense = 32;
inline constexpr Style extend = 64;

// Transfer modes: source modes (text, bits), pattern modes (pen, fills) and arithmetic ones.
inline constexpr SInt16 srcCopy = 0;
inline constexpr SInt16 srcOr = 1;
inline constexpr SInt16 srcXor = 2;
inline constexpr SInt16 srcBic = 3;
inline constexpr SInt16 notSrcCopy = 4;
inline constexpr SInt16 notSrcOr = 5;
inline constexpr SInt16 notSrcXor = 6;
inline constexpr SInt16 notSrcBic = 7;
inline constexpr SInt16 patCopy = 8;
inline constexpr SInt16 patOr = 9;
inline constexpr SInt16 patXor = 10;
inline constexpr SInt16 patBic = 11;
inline constexpr SInt16 notPatCopy = 12;
inline constexpr SInt16 notPatOr = 13;
inline constexpr SInt16 notPatXor = 14;
inline constexpr SInt16 notPatBic = 15;
inline constexpr SInt16 blend = 32;
inline constexpr SInt16 addPin = 33;
inline constexpr SInt16 addOver = 34;
inline constexpr SInt16 subPin = 35;
inline constexpr SInt16 transparent = 36;
inline constexpr SInt16 addMax = 37;
inline constexpr SInt16 subOver = 38;
inline constexpr SInt16 adMin = 39;
inline constexpr SInt16 ditherCopy = 64;

// The eight classic colours of ForeColor and BackColor.
inline constexpr SInt32 blackColor = 33;
inline constexpr SInt32 whiteColor = 30;
inline constexpr SInt32 redColor = 205;
inline constexpr SInt32 greenColor = 341;
inline constexpr SInt32 blueColor = 409;
inline constexpr SInt32 cyanColor = 273;
inline constexpr SInt32 magentaColor = 137;
inline constexpr SInt32 yellowColor = 69;

struct RGBColor {
  UInt16 red = 0;
  UInt16 green = 0;
  UInt16 blue = 0;
  friend bool operator==(const RGBColor&, const RGBColor&) = default;
};

// Eight rows of eight pixels, one byte a row from the top, the high bit leftmost; a 1 bit is
// drawn in the fore colour, a 0 bit in the back colour. Aligned to local (0, 0) of the port.
struct Pattern {
  UInt8 pat[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  friend bool operator==(const Pattern&, const Pattern&) = default;
};
using PatPtr = Pattern*;
using ConstPatternParam = const Pattern*;

// Every bitmap of this system is 32 bits a pixel (see above).
struct BitMap {
  Ptr baseAddr = nullptr;
  SInt32 rowBytes = 0;  // bytes from one row to the next; no flag bits
  Rect bounds;
};
using BitMapPtr = BitMap*;

struct PixMap : BitMap {
  SInt16 pmVersion = 0;
  SInt16 pixelType = 16;  // RGBDirect
  SInt16 pixelSize = 32;  // storage: always 32
  SInt16 cmpCount = 3;
  SInt16 cmpSize = 8;
  Fixed hRes = 72 << 16;
  Fixed vRes = 72 << 16;
  // The depth the world was asked for: 1 makes drawing two-coloured (each colour becomes the
  // nearer of black and white), as in a one-bit world; storage stays 32 bits.
  SInt16 logicalDepth = 32;
  SInt16 lockCount = 0;
};
using PixMapPtr = PixMap*;
using PixMapHandle = PixMap**;

// A region: its bounding box plus the banded rectangles of pixman.
struct MacRegion {
  Rect rgnBBox;
  pixman_region32_t rgn;
};
using RgnPtr = MacRegion*;
using RgnHandle = MacRegion**;

// A picture handle is a memory-manager handle: this header, then our own display list (see
// toolbox/quickdraw/PictureFormat.h). picSize holds the low 16 bits of the handle's size.
struct Picture {
  SInt16 picSize = 0;
  Rect picFrame;
};
using PicPtr = Picture*;
using PicHandle = Picture**;

struct OpenCPicParams {
  Rect srcRect;
  Fixed hRes = 72 << 16;
  Fixed vRes = 72 << 16;
  SInt16 version = -2;
  SInt16 reserved1 = 0;
  SInt32 reserved2 = 0;
};

struct PenState {
  Point pnLoc;
  Point pnSize;
  SInt16 pnMode = patCopy;
  Pattern pnPat;
};

namespace toolbox::quickdraw {
struct PictureRecorder;
struct RegionRecorder;
}  // namespace toolbox::quickdraw

// A colour graphics port. Window ports, offscreen worlds and ports over caller buffers are
// all of this one kind.
struct GrafPort {
  PixMapHandle portPixMap = nullptr;
  Rect portRect;
  RgnHandle visRgn = nullptr;
  RgnHandle clipRgn = nullptr;
  Pattern bkPat;
  // A background pattern with a colour of its own for its 1 bits (a colour pattern): erasing
  // then ignores the foreground colour.
  bool bkPatColoured = false;
  RGBColor bkPatOnes{0, 0, 0};
  Pattern fillPat;
  RGBColor rgbFgColor{0, 0, 0};
  RGBColor rgbBkColor{0xFFFF, 0xFFFF, 0xFFFF};
  RGBColor rgbHiliteColor{0, 0, 0xFFFF};
  Point pnLoc;
  Point pnSize{1, 1};
  SInt16 pnMode = patCopy;
  Pattern pnPat;
  SInt16 pnVis = 0;  // drawing with the pen shows only while this is 0 or more
  SInt16 txFont = 0;
  Style txFace = normal;
  SInt16 txMode = srcOr;
  SInt16 txSize = 0;
  Fixed spExtra = 0;
  // Where the buffer's pixel (0, 0) lies on the one virtual screen (global coordinates).
  Point portGlobalOffset;
  RefCon refCon = 0;
  // Recording state: an open picture and an open region, owned by QuickDraw.
  toolbox::quickdraw::PictureRecorder* picSave = nullptr;
  toolbox::quickdraw::RegionRecorder* rgnSave = nullptr;
  bool ownsPixels = false;  // offscreen worlds own their buffer and pixel map
};
using GrafPtr = GrafPort*;
using CGrafPort = GrafPort;
using CGrafPtr = GrafPort*;
using GWorldPtr = CGrafPtr;

struct GDevice;
using GDHandle = GDevice**;
struct ColorTable;
using CTabHandle = ColorTable**;
using GWorldFlags = UInt32;
inline constexpr GWorldFlags pixPurge = 1u << 0;
inline constexpr GWorldFlags noNewDevice = 1u << 1;
inline constexpr GWorldFlags useTempMem = 1u << 2;
inline constexpr GWorldFlags keepLocal = 1u << 3;
inline constexpr GWorldFlags alignPix = 1u << 4;
inline constexpr GWorldFlags pixelsPurgeable = 1u << 6;
inline constexpr GWorldFlags pixelsLocked = 1u << 7;

inline constexpr QDErr cMatchErr = -150;
inline constexpr QDErr cDepthErr = -157;
inline constexpr QDErr noMemForPictPlaybackErr = -145;
inline constexpr QDErr rgnOverflowErr = -147;
