// Picture recording and playback.
#include "toolbox/quickdraw/QDPictures.h"

#include <algorithm>
#include <cstring>

#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/PictureFormat.h"
#include "toolbox/quickdraw/QDCopyBits.h"
#include "toolbox/quickdraw/QDInternal.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPng.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRegions.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/quickdraw/QDTextHooks.h"

namespace toolbox::quickdraw {

// Recording state that OpenCPicture hangs on the port's picSave and ClosePicture deletes.
// EmitState, RecordText, RecordPictureShape and RecordPictureBits append records to it in call
// order. It owns the pixman region clipSeen, so it cannot be copied, and the destructor must
// release that region.
struct PictureRecorder {
  PictWriter writer;
  PictState last;  // the state as the reader will know it after the records so far
  // The handle OpenCPicture returned; ClosePicture resizes it to the finished bytes.
  PicHandle handle = nullptr;
  std::vector<Rect> clip;  // the port's clip at the last operation, its buffer kept
  // The port's clip region when `last` was brought up to date: while the port's clip
  // equals it, the clip recorded in `last` still holds.
  pixman_region32_t clipSeen;
  // False until the first EmitState, and also when copying into clipSeen fails, so the next
  // EmitState compares the clip rects again instead of trusting clipSeen.
  bool clipSeenValid = false;
  explicit PictureRecorder(const OpenCPicParams& p)
      : writer(p.srcRect, p.hRes, p.vRes, p.version) {
    // clipSeen must be initialised here because the destructor always calls fini on it, even if no
    // state was ever emitted.
    pixman_region32_init(&clipSeen);
  }
  ~PictureRecorder() { pixman_region32_fini(&clipSeen); }
  PictureRecorder(const PictureRecorder&) = delete;
  PictureRecorder& operator=(const PictureRecorder&) = delete;
};

namespace {

// Set through SetTextReplayProc. While it is null, text records still move the pen location during
// playback but draw nothing.
TextReplayProc gTextReplay = nullptr;

// The clip as recorded: none when the port's clip is wide open.
void ClipState(GrafPtr port, bool& hasClip, std::vector<Rect>& rects) {
  // A clip that contains the box from -32000 to 32000 counts as no clip. Then rects stays empty,
  // and the record says hasClip 0.
  pixman_region32_t* clip = RegionData(port->clipRgn);
  pixman_box32_t wide{-32000, -32000, 32000, 32000};
  hasClip = pixman_region32_contains_rectangle(clip, &wide) != PIXMAN_REGION_IN;
  rects.clear();
  if (hasClip) detail::RegionRects(clip, rects);
}

// Writes the records for what changed in the port since the last operation.
void EmitState(GrafPtr port, PictureRecorder& rec, bool text) {
  PictWriter& w = rec.writer;
  PictState& s = rec.last;
  // Each state field gets its own record, and only when it differs from what the reader will
  // already hold. Every record is written before the drawing record that follows, so playback
  // applies it first.
  if (s.penSize != port->pnSize) {
    w.Begin(PictOpcode::kPenSize);
    w.PointValue(port->pnSize);
    w.End();
    s.penSize = port->pnSize;
  }
  if (s.penMode != port->pnMode) {
    w.Begin(PictOpcode::kPenMode);
    w.I16(port->pnMode);
    w.End();
    s.penMode = port->pnMode;
  }
  if (s.penPat != port->pnPat) {
    w.Begin(PictOpcode::kPenPat);
    w.PatternValue(port->pnPat);
    w.End();
    s.penPat = port->pnPat;
  }
  if (s.backPat != port->bkPat) {
    w.Begin(PictOpcode::kBackPat);
    w.PatternValue(port->bkPat);
    w.End();
    s.backPat = port->bkPat;
  }
  if (s.fore != port->rgbFgColor) {
    w.Begin(PictOpcode::kForeColor);
    w.ColorValue(port->rgbFgColor);
    w.End();
    s.fore = port->rgbFgColor;
  }
  if (s.back != port->rgbBkColor) {
    w.Begin(PictOpcode::kBackColor);
    w.ColorValue(port->rgbBkColor);
    w.End();
    s.back = port->rgbBkColor;
  }
  pixman_region32_t* clipRegion = RegionData(port->clipRgn);
  // Comparing the pixman regions directly avoids rebuilding the rect list on every drawing call
  // while the clip stays the same. rec.clip is reused as the scratch buffer so its allocation is
  // kept.
  if (!rec.clipSeenValid || !pixman_region32_equal(clipRegion, &rec.clipSeen)) {
    bool hasClip = false;
    std::vector<Rect>& rects = rec.clip;
    ClipState(port, hasClip, rects);
    // Two different regions can still produce the same rect list. In that case nothing is written,
    // but clipSeen is still refreshed below.
    if (hasClip != s.hasClip || rects != s.clip) {
      w.Begin(PictOpcode::kClip);
      w.U8(hasClip ? 1 : 0);
      w.U32(std::uint32_t(rects.size()));
      for (const Rect& r : rects) w.RectValue(r);
      w.End();
      s.hasClip = hasClip;
      s.clip = rects;
    }
    rec.clipSeenValid = pixman_region32_copy(&rec.clipSeen, clipRegion) != 0;
  }
  // Text state matters only to text records, so shape and bits records leave it unrecorded. The
  // first text record after a change writes it.
  if (!text) return;
  if (s.txFont != port->txFont) {
    w.Begin(PictOpcode::kTextFont);
    w.I16(port->txFont);
    w.End();
    s.txFont = port->txFont;
  }
  if (s.txFace != port->txFace) {
    w.Begin(PictOpcode::kTextFace);
    w.U8(port->txFace);
    w.End();
    s.txFace = port->txFace;
  }
  if (s.txSize != port->txSize) {
    w.Begin(PictOpcode::kTextSize);
    w.I16(port->txSize);
    w.End();
    s.txSize = port->txSize;
  }
  if (s.txMode != port->txMode) {
    w.Begin(PictOpcode::kTextMode);
    w.I16(port->txMode);
    w.End();
    s.txMode = port->txMode;
  }
}

// The layout is a 32-bit count followed by each rect. Clip, region and mask records are all read
// back this way.
void WriteRects(PictWriter& w, const std::vector<Rect>& rects) {
  w.U32(std::uint32_t(rects.size()));
  for (const Rect& r : rects) w.RectValue(r);
}

// Maps picture coordinates onto the destination rectangle.
struct Mapper {
  Rect src, dst;
  long sw, sh, dw, dh;
  Mapper(const Rect& s, const Rect& d)
      : src(s), dst(d), sw(s.right - s.left), sh(s.bottom - s.top), dw(d.right - d.left),
        dh(d.bottom - d.top) {}
  bool identityScale() const { return sw == dw && sh == dh; }
  // Integer division rounded toward minus infinity rather than toward zero. FloorDiv(-3, 2) gives
  // q = -1, the remainder -1 is nonzero and the signs differ, so the result is -2. Points left of
  // or above the source origin therefore map consistently.
  static long FloorDiv(long a, long b) {
    long q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0))) --q;
    return q;
  }
  static SInt16 Clamp(long v) { return SInt16(std::clamp(v, -32768L, 32767L)); }
  // Example: with source 0..100 and destination 0..50, h = 30 maps to 0 + FloorDiv(30 * 50, 100) =
  // 15. The result is clamped into SInt16 range.
  SInt16 H(long h) const { return Clamp(dst.left + FloorDiv((h - src.left) * dw, sw)); }
  SInt16 V(long v) const { return Clamp(dst.top + FloorDiv((v - src.top) * dh, sh)); }
  Point P(Point p) const { return Point{V(p.v), H(p.h)}; }
  Rect R(const Rect& r) const { return Rect{V(r.top), H(r.left), V(r.bottom), H(r.right)}; }
  // Positive sizes never shrink below 1, so a one-pixel pen drawn at half scale is 1 * 50 / 100 =
  // 0, which is raised back to 1. Zero and negative sizes pass through unchanged.
  SInt16 SizeH(long w) const { return Clamp(w > 0 ? std::max(1L, w * dw / sw) : w); }
  SInt16 SizeV(long h) const { return Clamp(h > 0 ? std::max(1L, h * dh / sh) : h); }
};

RgnHandle MappedRegion(const Mapper& m, const std::vector<Rect>& rects) {
  RgnHandle rgn = NewRgn();
  std::vector<Rect> mapped;
  mapped.reserve(rects.size());
  for (const Rect& r : rects) mapped.push_back(m.R(r));
  // NewRgn's region is released before RegionFromRects builds a fresh one in its place. The bounds
  // are then synced from the new rects.
  pixman_region32_fini(RegionData(rgn));
  detail::RegionFromRects(RegionData(rgn), mapped);
  SyncRegionBounds(rgn);
  return rgn;
}

// Puts the state recorded with an op onto the port before the op is replayed. Pen and text sizes
// are scaled, and a text size of zero or less is kept as it is.
void ApplyState(GrafPtr port, const PictState& s, const Mapper& m, RgnHandle baseClip) {
  port->pnSize = Point{m.SizeV(s.penSize.v), m.SizeH(s.penSize.h)};
  port->pnMode = s.penMode;
  port->pnPat = s.penPat;
  port->bkPat = s.backPat;
  port->rgbFgColor = s.fore;
  port->rgbBkColor = s.back;
  port->txFont = s.txFont;
  port->txFace = s.txFace;
  port->txSize = s.txSize > 0 ? m.SizeV(s.txSize) : s.txSize;
  port->txMode = s.txMode;
  // The picture's clip can only narrow the clip the port had when DrawPicture began. Without a
  // recorded clip, that base clip is restored unchanged.
  if (s.hasClip) {
    RgnHandle clip = MappedRegion(m, s.clip);
    SectRgn(clip, baseClip, port->clipRgn);
    DisposeRgn(clip);
  } else {
    CopyRgn(baseClip, port->clipRgn);
  }
}

void DrawImage(const DecodedPicture& pic, const Rect& dstRect) {
  std::vector<std::uint32_t> pixels;
  int w = 0, h = 0;
  // If the PNG bytes fail to decode, nothing is drawn.
  if (!DecodePNG(pic.png.data(), pic.png.size(), pixels, w, h)) return;
  BitMap bits;
  bits.baseAddr = reinterpret_cast<Ptr>(pixels.data());
  // Decoded pixels are tightly packed 32-bit words, so each row is exactly w * 4 bytes.
  bits.rowBytes = w * 4;
  bits.bounds = Rect{0, 0, SInt16(h), SInt16(w)};
  GrafPtr port = CurrentPort();
  // Images are drawn as they are, not tinted by the port's colours.
  const RGBColor fore = port->rgbFgColor, back = port->rgbBkColor;
  port->rgbFgColor = RGBColor{0, 0, 0};
  port->rgbBkColor = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
  CopyBits(&bits, GetPortBitMapForCopyBits(port), &bits.bounds, &dstRect, srcCopy, nullptr);
  port->rgbFgColor = fore;
  port->rgbBkColor = back;
}

// Draws one decoded op through the port's own drawing calls, so the port's state and clip set by
// ApplyState apply. Every coordinate goes through the mapper first.
void Replay(const PictOp& op, const Mapper& m) {
  GrafPtr port = CurrentPort();
  const Pattern* fill = &op.fillPat;
  const Rect r = m.R(op.rect);
  switch (op.kind) {
    case PictOpKind::kLine:
      MoveTo(m.H(op.from.h), m.V(op.from.v));
      LineTo(m.H(op.to.h), m.V(op.to.v));
      break;
    case PictOpKind::kRect:
      switch (op.verb) {
        case PictVerb::kFrame: FrameRect(&r); break;
        case PictVerb::kPaint: PaintRect(&r); break;
        case PictVerb::kErase: EraseRect(&r); break;
        case PictVerb::kInvert: InvertRect(&r); break;
        case PictVerb::kFill: FillRect(&r, fill); break;
      }
      break;
    case PictOpKind::kOval:
      switch (op.verb) {
        case PictVerb::kFrame: FrameOval(&r); break;
        case PictVerb::kPaint: PaintOval(&r); break;
        case PictVerb::kErase: EraseOval(&r); break;
        case PictVerb::kInvert: InvertOval(&r); break;
        case PictVerb::kFill: FillOval(&r, fill); break;
      }
      break;
    case PictOpKind::kRoundRect: {
      const SInt16 ow = m.SizeH(op.ovalWidth), oh = m.SizeV(op.ovalHeight);
      switch (op.verb) {
        case PictVerb::kFrame: FrameRoundRect(&r, ow, oh); break;
        case PictVerb::kPaint: PaintRoundRect(&r, ow, oh); break;
        case PictVerb::kErase: EraseRoundRect(&r, ow, oh); break;
        case PictVerb::kInvert: InvertRoundRect(&r, ow, oh); break;
        case PictVerb::kFill: FillRoundRect(&r, ow, oh, fill); break;
      }
      break;
    }
    case PictOpKind::kRegion: {
      RgnHandle rgn = MappedRegion(m, op.rects);
      switch (op.verb) {
        case PictVerb::kFrame: FrameRgn(rgn); break;
        case PictVerb::kPaint: PaintRgn(rgn); break;
        case PictVerb::kErase: EraseRgn(rgn); break;
        case PictVerb::kInvert: InvertRgn(rgn); break;
        case PictVerb::kFill: FillRgn(rgn, fill); break;
      }
      DisposeRgn(rgn);
      break;
    }
    case PictOpKind::kText: {
      const Point at = m.P(op.from);
      port->pnLoc = at;
      // pnLoc is set before the callback runs, so the text starts at the mapped point.
      if (gTextReplay) gTextReplay(port, at, op.text.data(), op.text.size());
      break;
    }
    case PictOpKind::kBits: {
      // Bits ops with an empty size are skipped, so no zero-width BitMap reaches CopyBits.
      if (op.bitsWidth <= 0 || op.bitsHeight <= 0) break;
      BitMap bits;
      bits.baseAddr = reinterpret_cast<Ptr>(const_cast<std::uint32_t*>(op.pixels.data()));
      bits.rowBytes = op.bitsWidth * 4;
      bits.bounds = Rect{0, 0, SInt16(op.bitsHeight), SInt16(op.bitsWidth)};
      // The mask rects are scaled like any other coordinates. The temporary region is disposed
      // once CopyBits returns.
      RgnHandle mask = op.hasMask ? MappedRegion(m, op.maskRects) : nullptr;
      CopyBits(&bits, GetPortBitMapForCopyBits(port), &bits.bounds, &r, op.mode, mask);
      if (mask) DisposeRgn(mask);
      break;
    }
  }
}

}  // namespace

namespace detail {

// Called by the shape drawing calls. It does nothing unless the port has an open recorder. The
// port state is emitted first, and text state is left out.
void RecordPictureShape(GrafPtr port, const ShapeCall& call) {
  PictureRecorder* rec = port->picSave;
  if (!rec) return;
  EmitState(port, *rec, false);
  PictWriter& w = rec->writer;
  switch (call.kind) {
    case PictOpKind::kLine:
      // Lines are written whole by LineRecord, so this path skips the End call and the pattern
      // below.
      w.LineRecord(call.from, call.to);
      return;
    case PictOpKind::kRegion:
      w.Begin(PictOpcode::kRegion);
      w.U8(std::uint8_t(call.verb));
      WriteRects(w, RegionRects(call.region));
      break;
    case PictOpKind::kOval:
    case PictOpKind::kRoundRect:
    case PictOpKind::kRect:
      w.Begin(call.kind == PictOpKind::kRect   ? PictOpcode::kRect
              : call.kind == PictOpKind::kOval ? PictOpcode::kOval
                                               : PictOpcode::kRoundRect);
      w.U8(std::uint8_t(call.verb));
      w.RectValue(call.rect);
      if (call.kind == PictOpKind::kRoundRect) {
        w.I16(SInt16(call.ovalWidth));
        w.I16(SInt16(call.ovalHeight));
      }
      break;
    // Other kinds return without a drawing record, although any changed state records have already
    // been written.
    default: return;
  }
  if (call.verb == PictVerb::kFill && call.kind != PictOpKind::kLine)
    w.PatternValue(call.fillPat ? *call.fillPat : Pattern{});
  w.End();
}

// Used when a port is torn down with a picture or region still being recorded.
void DiscardRecorders(GrafPtr port) {
  if (port->picSave) {
    // The handle stays with the caller, holding the header only.
    delete port->picSave;
    port->picSave = nullptr;
  }
  if (port->rgnSave) {
    pixman_region32_fini(&port->rgnSave->shapes);
    delete port->rgnSave;
    port->rgnSave = nullptr;
  }
}

void RecordPictureBits(GrafPtr port, const std::vector<std::uint32_t>& pixels, int width,
                       int height, const Rect& dstRect, SInt16 mode, pixman_region32_t* mask) {
  PictureRecorder* rec = port->picSave;
  // Width and height are written as 16-bit fields, so larger images are not recorded at all.
  if (!rec || width > 0xFFFF || height > 0xFFFF) return;
  EmitState(port, *rec, false);
  PictWriter& w = rec->writer;
  w.Begin(PictOpcode::kBits);
  w.RectValue(dstRect);
  w.I16(mode);
  w.U16(std::uint16_t(width));
  w.U16(std::uint16_t(height));
  // One 32-bit word is written per pixel, in the order the vector holds them.
  for (std::uint32_t p : pixels) w.U32(p);
  w.U8(mask ? 1 : 0);
  if (mask) WriteRects(w, RegionRects(mask));
  w.End();
}

}  // namespace detail

bool IsDrawingHidden(GrafPtr port) {
  // A negative pnVis means drawing is hidden. OpenCPicture's HidePen produces this while a picture
  // is recorded.
  return port && port->pnVis < 0;
}

bool IsRecordingPicture(GrafPtr port) {
  return port && port->picSave;
}

void RecordText(GrafPtr port, Point at, const UInt8* bytes, std::size_t length) {
  if (!port || !port->picSave) return;
  PictureRecorder& rec = *port->picSave;
  // Unlike shapes, text passes true so font, face, size and mode are recorded before the text
  // record.
  EmitState(port, rec, true);
  rec.writer.Begin(PictOpcode::kText);
  rec.writer.PointValue(at);
  rec.writer.U32(std::uint32_t(length));
  rec.writer.Bytes(bytes, length);
  rec.writer.End();
}

void SetTextReplayProc(TextReplayProc proc) {
  gTextReplay = proc;
}

TextReplayProc GetTextReplayProc() {
  return gTextReplay;
}

PicHandle NewPictureFromPNG(const void* bytes, std::size_t size) {
  std::vector<std::uint32_t> pixels;
  int w = 0, h = 0;
  // The limit of 32767 keeps the frame's SInt16 edges from overflowing.
  if (!DecodePNG(bytes, size, pixels, w, h) || w > 32767 || h > 32767) return nullptr;
  const std::vector<std::uint8_t> data =
      MakeImagePictureBytes(Rect{0, 0, SInt16(h), SInt16(w)}, bytes, size);
  Handle handle = nullptr;
  if (PtrToHand(data.data(), &handle, Size(data.size())) != noErr) return nullptr;
  return reinterpret_cast<PicHandle>(handle);
}

bool WritePictureToPNG(PicHandle pic, const char* path) {
  // A null handle, or one whose master pointer is null, fails without touching the current port.
  if (!pic || !*pic) return false;
  Rect frame = (*pic)->picFrame;
  Rect bounds{0, 0, SInt16(frame.bottom - frame.top), SInt16(frame.right - frame.left)};
  GWorldPtr world = nullptr;
  // The world is created at the picture's frame size, with its top-left at 0,0.
  if (NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) != noErr) return false;
  CGrafPtr saved = nullptr;
  GDHandle savedDevice = nullptr;
  // The current world is saved and restored around the draw, so the caller's port is current again
  // afterwards.
  GetGWorld(&saved, &savedDevice);
  SetGWorld(world, nullptr);
  DrawPicture(pic, &bounds);
  SetGWorld(saved, savedDevice);
  const bool ok = WritePNG(path, world);
  DisposeGWorld(world);
  return ok;
}

}  // namespace toolbox::quickdraw

using namespace toolbox::quickdraw;

// Returns nullptr when the header is missing, when the current port already has a picture open, or
// when the handle cannot be allocated.
PicHandle OpenCPicture(const OpenCPicParams* newHeader) {
  if (!newHeader) return nullptr;
  GrafPtr port = CurrentPort();
  if (port->picSave) return nullptr;
  // The handle starts cleared and only as large as the Picture header. ClosePicture grows it to
  // the full recorded bytes.
  Handle handle = NewHandleClear(Size(sizeof(Picture)));
  if (!handle) return nullptr;
  auto pic = reinterpret_cast<PicHandle>(handle);
  (*pic)->picFrame = newHeader->srcRect;
  (*pic)->picSize = SInt16(sizeof(Picture));
  port->picSave = new PictureRecorder(*newHeader);
  port->picSave->handle = pic;
  // HidePen is paired with ShowPen in ClosePicture, so drawing calls made while recording leave
  // the port's pixels alone.
  HidePen();
  return pic;
}

PicHandle OpenPicture(const Rect* picFrame) {
  if (!picFrame) return nullptr;
  OpenCPicParams params;
  params.srcRect = *picFrame;
  return OpenCPicture(&params);
}

void ClosePicture() {
  GrafPtr port = CurrentPort();
  PictureRecorder* rec = port->picSave;
  if (!rec) return;
  // The recorder is detached before ShowPen and Finish run, so nothing that happens from here on
  // is recorded into it.
  port->picSave = nullptr;
  ShowPen();
  std::vector<std::uint8_t> bytes = rec->writer.Finish();
  Handle handle = reinterpret_cast<Handle>(rec->handle);
  SetHandleSize(handle, Size(bytes.size()));
  // If the resize fails, the bytes are not copied, and the handle keeps its earlier contents.
  if (MemError() == noErr) std::memcpy(*handle, bytes.data(), bytes.size());
  // The finished byte buffer is handed back to PictWriter.
  PictWriter::Recycle(std::move(bytes));
  delete rec;
}

void KillPicture(PicHandle pic) {
  if (pic) DisposeHandle(reinterpret_cast<Handle>(pic));
}

Rect* QDGetPictureBounds(PicHandle pic, Rect* outRect) {
  // A handle too short for the size and frame has no frame to read.
  const bool whole = pic && *pic &&
                     GetHandleSize(reinterpret_cast<Handle>(pic)) >= Size(sizeof(Picture));
  if (outRect) *outRect = whole ? (*pic)->picFrame : Rect{};
  return outRect;
}

void DrawPicture(PicHandle pic, const Rect* dstRect) {
  if (!pic || !dstRect) return;
  DecodedPicture decoded;
  const bool ok = DecodePicture(pic, decoded);
  // A decode that fails partway still plays the ops it managed to read. Only a failure with no ops
  // at all draws nothing.
  if (!ok && decoded.ops.empty()) return;
  if (decoded.isImage) {
    DrawImage(decoded, *dstRect);
    return;
  }
  const Mapper m(decoded.frame, *dstRect);
  if (m.sw <= 0 || m.sh <= 0 || m.dw <= 0 || m.dh <= 0) return;
  GrafPtr port = CurrentPort();
  // Everything the picture's records change is put back afterwards.
  const Point pnLoc = port->pnLoc, pnSize = port->pnSize;
  const SInt16 pnMode = port->pnMode;
  const Pattern pnPat = port->pnPat, bkPat = port->bkPat;
  const RGBColor fore = port->rgbFgColor, back = port->rgbBkColor;
  const SInt16 txFont = port->txFont, txSize = port->txSize, txMode = port->txMode;
  const Style txFace = port->txFace;
  RgnHandle baseClip = NewRgn();
  // This copy is both the clip every op's clip is intersected with and the clip restored after
  // playback.
  CopyRgn(port->clipRgn, baseClip);
  // Each op carries the complete state, so ops do not depend on the state left by the previous op.
  for (const PictOp& op : decoded.ops) {
    ApplyState(port, op.state, m, baseClip);
    Replay(op, m);
  }
  CopyRgn(baseClip, port->clipRgn);
  DisposeRgn(baseClip);
  port->pnLoc = pnLoc;
  port->pnSize = pnSize;
  port->pnMode = pnMode;
  port->pnPat = pnPat;
  port->bkPat = bkPat;
  port->rgbFgColor = fore;
  port->rgbBkColor = back;
  port->txFont = txFont;
  port->txSize = txSize;
  port->txMode = txMode;
  port->txFace = txFace;
}
