// Ports, offscreen worlds and coordinates.
#include "toolbox/quickdraw/QDPorts.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDInternal.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDRects.h"
#include "toolbox/quickdraw/QDRegions.h"

namespace toolbox::quickdraw {
using detail::DiscardRecorders;
namespace {

constexpr QDErr kParamErr = -50;
constexpr Rect kWideOpen{-32768, -32768, 32767, 32767};

// A port with its pixel map; offscreen worlds also own their pixels.
struct PortStorage {
  // port.portPixMap points at pixMapMaster, which points at pixMap. The port therefore hands out a
  // handle-shaped PixMap** into this storage.
  GrafPort port;
  PixMap pixMap;
  PixMap* pixMapMaster = nullptr;
  // Filled only for offscreen worlds. Buffer ports point pixMap at the caller's memory.
  std::vector<std::uint32_t> pixels;
  // A buffer port's pixels drawing changed since TakeDrawnArea last looked (buffer pixels),
  // or all of them; and whether GetPixBaseAddr handed the buffer's address out.
  Rect drawn{};
  bool drawnEverywhere = true;
  bool addressOut = false;
  PortStorage() = default;
  PortStorage(const PortStorage&) = delete;
  PortStorage& operator=(const PortStorage&) = delete;
  // Runs when DisposeStorage erases the entry from Ports(). Open recorders are discarded first,
  // then both regions are released.
  ~PortStorage() {
    DiscardRecorders(&port);
    DisposeRgn(port.visRgn);
    DisposeRgn(port.clipRgn);
  }
};

// The map is keyed by the port's own address, which lets StorageOf recognise ports this file
// created. Erasing an entry destroys its storage.
std::unordered_map<GrafPtr, std::unique_ptr<PortStorage>>& Ports() {
  static std::unordered_map<GrafPtr, std::unique_ptr<PortStorage>> ports;
  return ports;
}

GrafPtr gCurrentPort = nullptr;

// The ports over caller buffers, whose drawing is noted, and the Quartz contexts open on
// each buffer (by its address).
std::vector<PortStorage*>& BufferPorts() {
  static std::vector<PortStorage*> ports;
  return ports;
}

// A count per buffer address. NoteDrawingContext removes the entry when the count drops to zero.
std::unordered_map<const void*, int>& ContextsOnBuffers() {
  static std::unordered_map<const void*, int> contexts;
  return contexts;
}

PortStorage* StorageOf(GrafPtr port) {
  auto it = Ports().find(port);
  return it == Ports().end() ? nullptr : it->second.get();
}

// Reattaching pixels resets the visible region to the new bounds. It also marks the whole buffer
// as drawn and forgets any address handed out before.
void AttachPixels(PortStorage& s, void* base, SInt32 rowBytes, const Rect& bounds) {
  s.pixMap.baseAddr = static_cast<Ptr>(base);
  s.pixMap.rowBytes = rowBytes;
  s.pixMap.bounds = bounds;
  s.port.portRect = bounds;
  RectRgn(s.port.visRgn, &bounds);
  s.drawn = Rect{};
  s.drawnEverywhere = true;
  s.addressOut = false;
}

PortStorage* NewStorage() {
  auto storage = std::make_unique<PortStorage>();
  PortStorage* s = storage.get();
  s->pixMapMaster = &s->pixMap;
  s->port.portPixMap = &s->pixMapMaster;
  s->port.visRgn = NewRgn();
  s->port.clipRgn = NewRgn();
  ResetPortState(&s->port);
  // Ports() takes ownership of the storage. The raw pointer stays valid until DisposeStorage
  // erases it.
  Ports().emplace(&s->port, std::move(storage));
  return s;
}

void DisposeStorage(GrafPtr port) {
  PortStorage* s = StorageOf(port);
  if (!s) return;
  // The current port is cleared so that CurrentPort never returns freed storage. The next call
  // falls back to the private port instead.
  if (gCurrentPort == port) gCurrentPort = nullptr;
  auto& buffers = BufferPorts();
  buffers.erase(std::remove(buffers.begin(), buffers.end(), s), buffers.end());
  Ports().erase(port);
}

bool SizeOk(const Rect& r) {
  return r.right > r.left && r.bottom > r.top;
}

// An offscreen world's pixels are one allocation: a frame read from a damaged picture or
// layout (tens of thousands of pixels a side) would ask for gigabytes. Worlds are held to
// 16384 pixels a side and 64 Mi pixels in all (256 MB), like the GL panes' buffers, and a
// larger one fails as the memory it would need is not there.
constexpr long long kMaxWorldSide = 16384;
// 8192 * 8192 is the same 64 Mi pixels as the comment above; at 4 bytes each that is 256 MB.
constexpr long long kMaxWorldPixels = 8192LL * 8192LL;

bool SizeAllowed(const Rect& r) {
  const long long width = (long long)r.right - r.left;
  // The sides are computed in long long so large coordinates cannot overflow. SizeOk already rules
  // out widths or heights of zero or less.
  const long long height = (long long)r.bottom - r.top;
  return width <= kMaxWorldSide && height <= kMaxWorldSide &&
         width * height <= kMaxWorldPixels;
}

}  // namespace

void ResetPortState(GrafPtr port) {
  port->bkPat = kWhitePattern;
  port->bkPatColoured = false;
  port->fillPat = kBlackPattern;
  port->rgbFgColor = RGBColor{0, 0, 0};
  port->rgbBkColor = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
  port->pnLoc = Point{0, 0};
  port->pnSize = Point{1, 1};
  port->pnMode = patCopy;
  port->pnPat = kBlackPattern;
  port->pnVis = 0;
  port->txFont = 0;
  port->txFace = normal;
  port->txMode = srcOr;
  port->txSize = 0;
  port->spExtra = 0;
  // clipRgn is null while NewStorage runs until it is assigned. It always is by then, because the
  // regions are created before this call.
  if (port->clipRgn) RectRgn(port->clipRgn, &kWideOpen);
}

GrafPtr CurrentPort() {
  if (!gCurrentPort) {
    // A private port so that drawing before any SetPort has somewhere to go.
    static std::uint32_t pixels[16 * 16];
    static CGrafPtr fallback = nullptr;
    // The fallback is rebuilt if its storage has been disposed, for example by DisposeBufferPort.
    if (!fallback || !StorageOf(fallback)) fallback = NewBufferPort(pixels, 16 * 4, 16, 16);
    gCurrentPort = fallback;
  }
  return gCurrentPort;
}

CGrafPtr NewBufferPort(void* baseAddr, SInt32 rowBytes, SInt16 width, SInt16 height) {
  // Rows must hold the full width in 4-byte pixels and be 4-byte aligned.
  if (!baseAddr || width <= 0 || height <= 0 || rowBytes < SInt32(width) * 4 || rowBytes % 4)
    return nullptr;
  PortStorage* s = NewStorage();
  AttachPixels(*s, baseAddr, rowBytes, Rect{0, 0, height, width});
  BufferPorts().push_back(s);
  return &s->port;
}

void SetBufferPortPixels(CGrafPtr port, void* baseAddr, SInt32 rowBytes, SInt16 width,
                         SInt16 height) {
  PortStorage* s = StorageOf(port);
  // Offscreen worlds own their pixels, so they cannot be repointed at a caller's buffer.
  if (!s || s->port.ownsPixels || !baseAddr || width <= 0 || height <= 0 ||
      rowBytes < SInt32(width) * 4 || rowBytes % 4)
    return;
  AttachPixels(*s, baseAddr, rowBytes, Rect{0, 0, height, width});
}

void DisposeBufferPort(CGrafPtr port) {
  PortStorage* s = StorageOf(port);
  if (s && !s->port.ownsPixels) DisposeStorage(port);
}

// For every buffer port whose memory holds bits.baseAddr, the drawn rectangle is converted to
// buffer pixels and merged into that port's drawn box.
void NoteDrawn(const BitMap& bits, int left, int top, int right, int bottom) {
  if (left >= right || top >= bottom || !bits.baseAddr) return;
  for (PortStorage* s : BufferPorts()) {
    const PixMap& pm = s->pixMap;
    const int width = pm.bounds.right - pm.bounds.left;
    const int height = pm.bounds.bottom - pm.bounds.top;
    const Ptr end = pm.baseAddr + std::ptrdiff_t(pm.rowBytes) * height;
    // Once a buffer counts as drawn everywhere, there is nothing more to merge until TakeDrawnArea
    // resets it.
    if (bits.baseAddr < pm.baseAddr || bits.baseAddr >= end || s->drawnEverywhere) continue;
    if (bits.baseAddr != pm.baseAddr || bits.rowBytes != pm.rowBytes) {
      // A bitmap over part of the buffer: where it lies in the buffer is not worked out.
      s->drawnEverywhere = true;
      continue;
    }
    // The rectangle is shifted by the bitmap's bounds origin, then clamped to the buffer. With
    // bounds.top = 10, a top of 15 becomes buffer row 5.
    const Rect r{SInt16(std::clamp(top - bits.bounds.top, 0, height)),
                 SInt16(std::clamp(left - bits.bounds.left, 0, width)),
                 SInt16(std::clamp(bottom - bits.bounds.top, 0, height)),
                 SInt16(std::clamp(right - bits.bounds.left, 0, width))};
    if (r.left >= r.right || r.top >= r.bottom) continue;
    // An empty drawn box is replaced outright. Otherwise the union is taken, so the result may
    // cover undrawn pixels that lie between two draws.
    if (s->drawn.left >= s->drawn.right || s->drawn.top >= s->drawn.bottom) {
      s->drawn = r;
    } else {
      s->drawn.left = std::min(s->drawn.left, r.left);
      s->drawn.top = std::min(s->drawn.top, r.top);
      s->drawn.right = std::max(s->drawn.right, r.right);
      s->drawn.bottom = std::max(s->drawn.bottom, r.bottom);
    }
  }
}

void NoteDrawingContext(const void* base, int delta) {
  auto& contexts = ContextsOnBuffers();
  // delta is typically +1 when a context opens and -1 when it closes. An entry that reaches zero
  // or less is removed.
  if ((contexts[base] += delta) <= 0) contexts.erase(base);
  // What the context drew shows at the next look, even when it has closed by then.
  for (PortStorage* s : BufferPorts())
    if (s->pixMap.baseAddr == base) s->drawnEverywhere = true;
}

// Returns the area to refresh in buffer pixels and clears the record for the next look. Offscreen
// worlds always return their whole bounds.
Rect TakeDrawnArea(CGrafPtr port) {
  PortStorage* s = StorageOf(port);
  if (!s) return Rect{};
  const PixMap& pm = s->pixMap;
  const Rect whole{0, 0, SInt16(pm.bounds.bottom - pm.bounds.top),
                   SInt16(pm.bounds.right - pm.bounds.left)};
  if (s->port.ownsPixels) return whole;
  // addressOut is never cleared here, so after GetPixBaseAddr every later look reports the whole
  // buffer until pixels are reattached.
  const bool everywhere = s->drawnEverywhere || s->addressOut ||
                          ContextsOnBuffers().count(pm.baseAddr) != 0;
  const Rect drawn = everywhere ? whole : s->drawn;
  s->drawn = Rect{};
  s->drawnEverywhere = false;
  return drawn;
}

void SetPortGlobalOffset(CGrafPtr port, Point offset) {
  if (port) port->portGlobalOffset = offset;
}

Point GetPortGlobalOffset(CGrafPtr port) {
  return port ? port->portGlobalOffset : Point{};
}

namespace detail {

bool IsMonochrome(GrafPtr port) {
  return port && port->portPixMap && (*port->portPixMap)->logicalDepth == 1;
}

}  // namespace detail
}  // namespace toolbox::quickdraw

using namespace toolbox::quickdraw;

void GetPort(GrafPtr* port) {
  if (port) *port = CurrentPort();
}

void SetPort(GrafPtr port) {
  // A null port is ignored, leaving the current port unchanged.
  if (port) gCurrentPort = port;
}

void GetGWorld(CGrafPtr* port, GDHandle* gdh) {
  if (port) *port = CurrentPort();
  // No device is tracked, so the device out-parameter is always null.
  if (gdh) *gdh = nullptr;
}

void SetGWorld(CGrafPtr port, GDHandle) {
  SetPort(port);
}

QDErr NewGWorld(GWorldPtr* offscreenGWorld, SInt16 pixelDepth, const Rect* boundsRect,
                CTabHandle, GDHandle, GWorldFlags) {
  if (!offscreenGWorld) return kParamErr;
  *offscreenGWorld = nullptr;
  if (!boundsRect || !SizeOk(*boundsRect)) return kParamErr;
  if (pixelDepth != 0 && pixelDepth != 1 && pixelDepth != 2 && pixelDepth != 4 &&
      pixelDepth != 8 && pixelDepth != 16 && pixelDepth != 32)
    return cDepthErr;
  // An oversize request reports memFullErr, as though the memory were not available.
  if (!SizeAllowed(*boundsRect)) return memFullErr;
  const int width = boundsRect->right - boundsRect->left;
  const int height = boundsRect->bottom - boundsRect->top;
  PortStorage* s = NewStorage();
  try {
    // New worlds start opaque white. WritePictureToPNG relies on that as the background for the
    // picture.
    s->pixels.assign(std::size_t(width) * std::size_t(height), 0xFFFFFFFFu);
  } catch (const std::bad_alloc&) {
    DisposeStorage(&s->port);
    return memFullErr;
  }
  s->port.ownsPixels = true;
  // Depths other than 1 are all stored as 32-bit pixels.
  s->pixMap.logicalDepth = pixelDepth == 1 ? 1 : 32;
  AttachPixels(*s, s->pixels.data(), width * 4, *boundsRect);
  *offscreenGWorld = &s->port;
  return noErr;
}

void DisposeGWorld(GWorldPtr offscreenGWorld) {
  PortStorage* s = StorageOf(offscreenGWorld);
  // Only worlds that own their pixels are disposed here. Buffer ports go through
  // DisposeBufferPort.
  if (s && s->port.ownsPixels) DisposeStorage(offscreenGWorld);
}

GWorldFlags UpdateGWorld(GWorldPtr* offscreenGWorld, SInt16 pixelDepth, const Rect* boundsRect,
                         CTabHandle cTable, GDHandle aGDevice, GWorldFlags flags) {
  if (!offscreenGWorld || !boundsRect || !SizeOk(*boundsRect) || !SizeAllowed(*boundsRect))
    return GWorldFlags(-1);
  PortStorage* s = StorageOf(*offscreenGWorld);
  // Anything that is not an owned world is replaced by a new world. The return value is 0 on
  // success, -1 on failure.
  if (!s || !s->port.ownsPixels)
    return NewGWorld(offscreenGWorld, pixelDepth, boundsRect, cTable, aGDevice, flags) == noErr
               ? 0
               : GWorldFlags(-1);
  const int width = boundsRect->right - boundsRect->left;
  const int height = boundsRect->bottom - boundsRect->top;
  std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height), 0xFFFFFFFFu);
  const Rect old = s->pixMap.bounds;
  const int oldWidth = old.right - old.left;
  // The top-left overlap of the old and new sizes is copied over. Pixels outside it come out
  // white.
  for (int y = 0; y < height && y < old.bottom - old.top; ++y)
    for (int x = 0; x < width && x < oldWidth; ++x)
      pixels[std::size_t(y) * width + x] = s->pixels[std::size_t(y) * oldWidth + x];
  s->pixels.swap(pixels);
  // A depth of 0 keeps the world's current depth.
  if (pixelDepth) s->pixMap.logicalDepth = pixelDepth == 1 ? 1 : 32;
  AttachPixels(*s, s->pixels.data(), width * 4, *boundsRect);
  return 0;
}

PixMapHandle GetGWorldPixMap(GWorldPtr offscreenGWorld) {
  return offscreenGWorld ? offscreenGWorld->portPixMap : nullptr;
}

PixMapHandle GetPortPixMap(CGrafPtr port) {
  return port ? port->portPixMap : nullptr;
}

const BitMap* GetPortBitMapForCopyBits(CGrafPtr port) {
  return port && port->portPixMap ? *port->portPixMap : nullptr;
}

Ptr GetPixBaseAddr(PixMapHandle pm) {
  if (!pm || !*pm) return nullptr;
  // What is written through the address is not noted: the buffer counts as drawn everywhere
  // from now on.
  for (PortStorage* s : BufferPorts())
    if (&s->pixMap == *pm) s->addressOut = true;
  return (*pm)->baseAddr;
}

SInt32 GetPixRowBytes(PixMapHandle pm) {
  return pm && *pm ? (*pm)->rowBytes : 0;
}

Rect* GetPixBounds(PixMapHandle pm, Rect* bounds) {
  if (bounds) *bounds = pm && *pm ? (*pm)->bounds : Rect{};
  return bounds;
}

SInt16 GetPixDepth(PixMapHandle pm) {
  return pm && *pm ? (*pm)->logicalDepth : 0;
}

Boolean LockPixels(PixMapHandle pm) {
  if (!pm || !*pm) return false;
  ++(*pm)->lockCount;
  return true;
}

void UnlockPixels(PixMapHandle pm) {
  // The lock count never drops below zero.
  if (pm && *pm && (*pm)->lockCount > 0) --(*pm)->lockCount;
}

Rect* GetPortBounds(CGrafPtr port, Rect* rect) {
  if (rect) *rect = port ? port->portRect : Rect{};
  return rect;
}

void SetPortBounds(CGrafPtr port, const Rect* rect) {
  if (port && rect) port->portRect = *rect;
}

RgnHandle GetPortVisibleRegion(CGrafPtr port, RgnHandle visRgn) {
  if (port && visRgn) CopyRgn(port->visRgn, visRgn);
  return visRgn;
}

void SetPortVisibleRegion(CGrafPtr port, RgnHandle visRgn) {
  if (port && visRgn) CopyRgn(visRgn, port->visRgn);
}

RgnHandle GetPortClipRegion(CGrafPtr port, RgnHandle clipRgn) {
  if (port && clipRgn) CopyRgn(port->clipRgn, clipRgn);
  return clipRgn;
}

void SetPortClipRegion(CGrafPtr port, RgnHandle clipRgn) {
  if (port && clipRgn) CopyRgn(clipRgn, port->clipRgn);
}

Boolean IsPortOffscreen(CGrafPtr port) {
  return port && port->ownsPixels;
}

void SetOrigin(SInt16 h, SInt16 v) {
  GrafPtr port = CurrentPort();
  // Example: with portRect.left at 0, SetOrigin(10, 0) gives dh 10. The pixmap bounds start at 10
  // too, so local h 10 maps to pixel column 0. The clip region is not shifted.
  const SInt16 dh = SInt16(h - port->portRect.left);
  const SInt16 dv = SInt16(v - port->portRect.top);
  if (!dh && !dv) return;
  OffsetRect(&port->portRect, dh, dv);
  if (port->portPixMap) OffsetRect(&(*port->portPixMap)->bounds, dh, dv);
  OffsetRgn(port->visRgn, dh, dv);
}

void GetClip(RgnHandle rgn) {
  if (rgn) CopyRgn(CurrentPort()->clipRgn, rgn);
}

void SetClip(RgnHandle rgn) {
  if (rgn) CopyRgn(rgn, CurrentPort()->clipRgn);
}

void ClipRect(const Rect* r) {
  if (r) RectRgn(CurrentPort()->clipRgn, r);
}

void GlobalToLocal(Point* pt) {
  if (!pt) return;
  GrafPtr port = CurrentPort();
  const Rect& b = (*port->portPixMap)->bounds;
  // Example: with a global offset h of 100 and bounds.left of 0, global 130 becomes local 30.
  // LocalToGlobal applies the same steps in reverse.
  pt->h = SInt16(pt->h - port->portGlobalOffset.h + b.left);
  pt->v = SInt16(pt->v - port->portGlobalOffset.v + b.top);
}

void LocalToGlobal(Point* pt) {
  if (!pt) return;
  GrafPtr port = CurrentPort();
  const Rect& b = (*port->portPixMap)->bounds;
  pt->h = SInt16(pt->h - b.left + port->portGlobalOffset.h);
  pt->v = SInt16(pt->v - b.top + port->portGlobalOffset.v);
}

QDGlobalsPtr GetQDGlobals() {
  static QDGlobals globals{kWhitePattern, kBlackPattern, kGrayPattern, kLightGrayPattern,
                           kDarkGrayPattern, nullptr};
  // The globals are static, but thePort is refreshed on every call to follow the current port.
  globals.thePort = CurrentPort();
  return &globals;
}

Pattern* GetQDGlobalsWhite(Pattern* p) {
  if (p) *p = kWhitePattern;
  return p;
}
Pattern* GetQDGlobalsBlack(Pattern* p) {
  if (p) *p = kBlackPattern;
  return p;
}
Pattern* GetQDGlobalsGray(Pattern* p) {
  if (p) *p = kGrayPattern;
  return p;
}
Pattern* GetQDGlobalsLightGray(Pattern* p) {
  if (p) *p = kLightGrayPattern;
  return p;
}
Pattern* GetQDGlobalsDarkGray(Pattern* p) {
  if (p) *p = kDarkGrayPattern;
  return p;
}
