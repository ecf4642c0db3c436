// Writing and reading the bytes of our pictures.
#include "toolbox/quickdraw/PictureFormat.h"

#include <algorithm>
#include <cstring>

#include "toolbox/memory/MacMemory.h"

namespace toolbox::quickdraw {
namespace {

// The header is copied as raw memory, so the assert pins Picture to exactly its five words, with
// no padding.
constexpr std::size_t kHeaderSize = sizeof(Picture);  // picSize + picFrame
static_assert(kHeaderSize == 10, "the picture header is five 16-bit words");

// Starts bytes over as just the header. picSize is filled in later by FinishHeader, once the size
// is known.
void PutHeader(std::vector<std::uint8_t>& bytes, const Rect& frame) {
  Picture header;
  header.picFrame = frame;
  bytes.resize(kHeaderSize);
  std::memcpy(bytes.data(), &header, kHeaderSize);
}

void FinishHeader(std::vector<std::uint8_t>& bytes) {
  // picSize keeps only the low 16 bits, so 70000 bytes store 4464. The readers here take the
  // length from the buffer or the handle size instead.
  const SInt16 size = SInt16(bytes.size() & 0xFFFF);
  std::memcpy(bytes.data(), &size, sizeof size);
}

// Reads big-endian values with bounds checks; any overrun marks the reader failed.
class Reader {
 public:
  Reader(const std::uint8_t* p, std::size_t n) : p_(p), n_(n) {}
  bool ok() const { return ok_; }
  std::size_t left() const { return n_ - pos_; }
  // Failure is sticky: after one overrun, every later Need fails and every value comes back 0, so
  // callers can check ok() once after a run of reads.
  bool Need(std::size_t k) {
    if (!ok_ || left() < k) ok_ = false;
    return ok_;
  }
  std::uint8_t U8() { return Need(1) ? p_[pos_++] : 0; }
  std::uint16_t U16() {
    if (!Need(2)) return 0;
    const std::uint16_t v = std::uint16_t((p_[pos_] << 8) | p_[pos_ + 1]);
    pos_ += 2;
    return v;
  }
  std::int16_t I16() { return std::int16_t(U16()); }
  // Two statements make the high half read first; within one expression the order of the two calls
  // would be unspecified.
  std::uint32_t U32() {
    const std::uint32_t hi = U16();
    return (hi << 16) | U16();
  }
  Point PointValue() {
    const SInt16 v = I16();
    // Braced initialisation evaluates left to right, so the vertical coordinate is read before the
    // horizontal one, the order PictWriter::PointValue writes them in.
    return Point{v, I16()};
  }
  Rect RectValue() {
    Rect r;
    r.top = I16();
    r.left = I16();
    r.bottom = I16();
    r.right = I16();
    return r;
  }
  Pattern PatternValue() {
    Pattern p;
    for (auto& b : p.pat) b = U8();
    return p;
  }
  RGBColor ColorValue() {
    RGBColor c;
    c.red = U16();
    c.green = U16();
    c.blue = U16();
    return c;
  }
  // The result points into the reader's buffer and is not a copy; it is null on overrun.
  const std::uint8_t* Take(std::size_t k) {
    if (!Need(k)) return nullptr;
    const std::uint8_t* q = p_ + pos_;
    pos_ += k;
    return q;
  }
  std::vector<Rect> Rects() {
    const std::uint32_t n = U32();
    std::vector<Rect> out;
    // The whole list's size, 8 bytes per rectangle, is checked before reserving, so a count larger
    // than the record cannot allocate. On failure the list is empty and the reader has failed.
    if (!Need(std::size_t(n) * 8)) return out;
    out.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i) out.push_back(RectValue());
    return out;
  }

 private:
  const std::uint8_t* p_;
  std::size_t n_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

bool ReadVerb(Reader& r, PictOp& op) {
  const std::uint8_t v = r.U8();
  // Verbs run from 0 to 4; any larger byte fails the record.
  if (v > std::uint8_t(PictVerb::kFill)) return false;
  op.verb = PictVerb(v);
  return true;
}

// Folds a state record into `state`, counting in `serial` the changes it makes.
template <class T>
void SetState(T& field, const T& value, std::uint64_t& serial) {
  // serial rises only on a real change: a pen-size record repeating the current size leaves it as
  // it was.
  if (!(field == value)) {
    field = value;
    ++serial;
  }
}

bool DecodeRecord(PictOpcode code, Reader& r, PictState& state, std::uint64_t& serial,
                  PictOpVisitor& visitor) {
  // r reads only this record's payload. State records change state in place and produce no
  // operation. A payload shorter than its fields fails, and bytes after the fields are ignored.
  switch (code) {
    case PictOpcode::kPenSize: SetState(state.penSize, r.PointValue(), serial); return r.ok();
    case PictOpcode::kPenMode: SetState(state.penMode, SInt16(r.I16()), serial); return r.ok();
    case PictOpcode::kPenPat: SetState(state.penPat, r.PatternValue(), serial); return r.ok();
    case PictOpcode::kBackPat: SetState(state.backPat, r.PatternValue(), serial); return r.ok();
    case PictOpcode::kForeColor: SetState(state.fore, r.ColorValue(), serial); return r.ok();
    case PictOpcode::kBackColor: SetState(state.back, r.ColorValue(), serial); return r.ok();
    case PictOpcode::kClip: {
      SetState(state.hasClip, r.U8() != 0, serial);
      std::vector<Rect> clip = r.Rects();
      // The list is compared and moved directly rather than copied through SetState. One clip
      // record can raise serial twice, once for the flag and once for the list.
      if (clip != state.clip) {
        state.clip = std::move(clip);
        ++serial;
      }
      return r.ok();
    }
    case PictOpcode::kTextFont: SetState(state.txFont, SInt16(r.I16()), serial); return r.ok();
    case PictOpcode::kTextFace: SetState(state.txFace, Style(r.U8()), serial); return r.ok();
    case PictOpcode::kTextSize: SetState(state.txSize, SInt16(r.I16()), serial); return r.ok();
    case PictOpcode::kTextMode: SetState(state.txMode, SInt16(r.I16()), serial); return r.ok();
    default: break;
  }
  // Lines skip building a PictOp and go to visitor.Line, whose default builds one anyway.
  if (code == PictOpcode::kLine) {
    const Point from = r.PointValue();
    const Point to = r.PointValue();
    if (!r.ok()) return false;
    visitor.Line(from, to, state, serial);
    return true;
  }
  PictOp op;
  switch (code) {
    case PictOpcode::kRect:
    case PictOpcode::kOval:
    case PictOpcode::kRoundRect:
      op.kind = code == PictOpcode::kRect   ? PictOpKind::kRect
                : code == PictOpcode::kOval ? PictOpKind::kOval
                                            : PictOpKind::kRoundRect;
      if (!ReadVerb(r, op)) return false;
      op.rect = r.RectValue();
      if (code == PictOpcode::kRoundRect) {
        op.ovalWidth = r.I16();
        op.ovalHeight = r.I16();
      }
      // Only a fill carries its own pattern.
      if (op.verb == PictVerb::kFill) op.fillPat = r.PatternValue();
      break;
    case PictOpcode::kRegion:
      op.kind = PictOpKind::kRegion;
      if (!ReadVerb(r, op)) return false;
      op.rects = r.Rects();
      if (op.verb == PictVerb::kFill) op.fillPat = r.PatternValue();
      break;
    case PictOpcode::kText: {
      op.kind = PictOpKind::kText;
      op.from = r.PointValue();
      const std::uint32_t n = r.U32();
      // A short payload leaves text empty and the reader failed, so the check below rejects the
      // record.
      const std::uint8_t* bytes = r.Take(n);
      if (bytes) op.text.assign(bytes, bytes + n);
      break;
    }
    case PictOpcode::kBits: {
      op.kind = PictOpKind::kBits;
      op.rect = r.RectValue();
      op.mode = r.I16();
      op.bitsWidth = r.U16();
      op.bitsHeight = r.U16();
      const std::size_t count = std::size_t(op.bitsWidth) * std::size_t(op.bitsHeight);
      // The pixel count, at most 65535 × 65535, is checked against the payload before resizing, so
      // a truncated record cannot allocate the full width × height words.
      if (!r.Need(count * 4)) return false;
      op.pixels.resize(count);
      for (auto& p : op.pixels) p = r.U32();
      op.hasMask = r.U8() != 0;
      if (op.hasMask) op.maskRects = r.Rects();
      break;
    }
    default: return true;  // unknown records are skipped by their length
  }
  if (!r.ok()) return false;
  // state is the result of every state record read so far in the picture.
  visitor.Op(op, state, serial);
  return true;
}

// Keeps every operation with a copy of its state.
class Collector : public PictOpVisitor {
 public:
  explicit Collector(std::vector<PictOp>& ops) : ops_(ops) {}
  // Takes the operation by move, then stamps it with a copy of the state in force.
  void Op(PictOp& op, const PictState& state, std::uint64_t) override {
    ops_.push_back(std::move(op));
    ops_.back().state = state;
  }

 private:
  std::vector<PictOp>& ops_;
};

// The buffer of the last picture finished on this thread, kept for the next writer: a
// redraw records a picture of the same size again, into memory already grown and touched.
thread_local std::vector<std::uint8_t> tSpareBytes;

// Past this, a finished picture's buffer goes back to the system.
constexpr std::size_t kMaxSpareBytes = std::size_t(64) << 20;

}  // namespace

// The line operation keeps PictOp's default verb, kFrame, and is passed the same state and serial.
void PictOpVisitor::Line(Point from, Point to, const PictState& state,
                         std::uint64_t stateSerial) {
  PictOp op;
  op.kind = PictOpKind::kLine;
  op.from = from;
  op.to = to;
  Op(op, state, stateSerial);
}

PictWriter::PictWriter(const Rect& frame, Fixed hRes, Fixed vRes, SInt16 version)
    : frame_(frame) {
  // Takes over the thread's spare buffer and leaves an empty vector in its place. size_ starts at
  // 0, so the old bytes are only overwritten.
  bytes_.swap(tSpareBytes);
  Picture header;
  header.picFrame = frame;
  // picSize is left for Finish to fill in.
  std::memcpy(Reserve(kHeaderSize), &header, kHeaderSize);
  Bytes("ZQDP", 4);
  U16(1);
  // Fixed values are written as their 32-bit patterns.
  U32(std::uint32_t(hRes));
  U32(std::uint32_t(vRes));
  I16(version);
}

// Out of line: the growing is rare, the writing around it is not.
[[gnu::noinline]] void PictWriter::Grow(std::size_t n) {
  // Grows to at least 1.5 times the current size plus 256. When the capacity already holds what is
  // needed, it grows only up to that capacity, so resize does not reallocate: size 1000, capacity
  // 1600 and need 1200 give 1600 rather than 1756.
  const std::size_t need = size_ + n;
  std::size_t room = std::max(need, bytes_.size() + bytes_.size() / 2 + 256);
  if (room > bytes_.capacity() && need <= bytes_.capacity()) room = bytes_.capacity();
  bytes_.resize(room);
}

inline std::uint8_t* PictWriter::Reserve(std::size_t n) {
  // The returned pointer is good only until the next Reserve, which may move the buffer, so each
  // writer fills its bytes before reserving again.
  if (bytes_.size() - size_ < n) Grow(n);
  std::uint8_t* p = bytes_.data() + size_;
  size_ += n;
  return p;
}

void PictWriter::Begin(PictOpcode op) {
  U8(std::uint8_t(op));
  // recordStart_ marks the length field, written as a 0 placeholder. Only one record can be open
  // at a time, and End patches the most recent.
  recordStart_ = size_;
  U32(0);
}

void PictWriter::End() {
  // The length counts the bytes after the 4-byte field, stored big-endian: Begin followed by one
  // I16 gives 2.
  const std::uint32_t len = std::uint32_t(size_ - recordStart_ - 4);
  for (int i = 0; i < 4; ++i) bytes_[recordStart_ + i] = std::uint8_t(len >> (24 - 8 * i));
}

void PictWriter::U8(std::uint8_t v) { *Reserve(1) = v; }
void PictWriter::U16(std::uint16_t v) {
  std::uint8_t* b = Reserve(2);
  b[0] = std::uint8_t(v >> 8);
  b[1] = std::uint8_t(v);
}
void PictWriter::I16(std::int16_t v) { U16(std::uint16_t(v)); }
void PictWriter::U32(std::uint32_t v) {
  std::uint8_t* b = Reserve(4);
  b[0] = std::uint8_t(v >> 24);
  b[1] = std::uint8_t(v >> 16);
  b[2] = std::uint8_t(v >> 8);
  b[3] = std::uint8_t(v);
}
void PictWriter::PointValue(Point p) {
  const auto v = std::uint16_t(p.v), h = std::uint16_t(p.h);
  std::uint8_t* b = Reserve(4);
  b[0] = std::uint8_t(v >> 8);
  b[1] = std::uint8_t(v);
  b[2] = std::uint8_t(h >> 8);
  b[3] = std::uint8_t(h);
}
void PictWriter::RectValue(const Rect& r) {
  I16(r.top);
  I16(r.left);
  I16(r.bottom);
  I16(r.right);
}
void PictWriter::PatternValue(const Pattern& p) { Bytes(p.pat, 8); }
void PictWriter::ColorValue(const RGBColor& c) {
  U16(c.red);
  U16(c.green);
  U16(c.blue);
}
void PictWriter::Bytes(const void* data, std::size_t size) {
  if (size > 0) std::memcpy(Reserve(size), data, size);
}

void PictWriter::LineRecord(Point from, Point to) {
  std::uint8_t* b = Reserve(13);
  // Leaves recordStart_ at the length field, as Begin would. The 13 bytes are the opcode, the
  // length 8, and two points, each vertical then horizontal.
  recordStart_ = size_ - 12;
  const auto v0 = std::uint16_t(from.v), h0 = std::uint16_t(from.h);
  const auto v1 = std::uint16_t(to.v), h1 = std::uint16_t(to.h);
  b[0] = std::uint8_t(PictOpcode::kLine);
  b[1] = 0;
  b[2] = 0;
  b[3] = 0;
  b[4] = 8;
  b[5] = std::uint8_t(v0 >> 8);
  b[6] = std::uint8_t(v0);
  b[7] = std::uint8_t(h0 >> 8);
  b[8] = std::uint8_t(h0);
  b[9] = std::uint8_t(v1 >> 8);
  b[10] = std::uint8_t(v1);
  b[11] = std::uint8_t(h1 >> 8);
  b[12] = std::uint8_t(h1);
}

void PictWriter::Recycle(std::vector<std::uint8_t>&& bytes) {
  // Keeps a buffer only if it is larger than the current spare and at most 64 MiB; otherwise bytes
  // is left with the caller untouched.
  if (bytes.capacity() > kMaxSpareBytes || bytes.capacity() <= tSpareBytes.capacity()) return;
  tSpareBytes = std::move(bytes);
}

std::vector<std::uint8_t> PictWriter::Finish() {
  // The end record has an empty payload of length 0.
  Begin(PictOpcode::kEnd);
  End();
  // Trims the vector's size to what was written, keeping its capacity for Recycle.
  bytes_.resize(size_);
  size_ = 0;
  FinishHeader(bytes_);
  return std::move(bytes_);
}

std::vector<std::uint8_t> MakeImagePictureBytes(const Rect& frame, const void* png,
                                                std::size_t size) {
  std::vector<std::uint8_t> bytes;
  // Header, kind, 4-byte length and PNG are reserved exactly, so the inserts below do not
  // reallocate.
  bytes.reserve(kHeaderSize + 8 + size);
  PutHeader(bytes, frame);
  const char* kind = "ZPNG";
  bytes.insert(bytes.end(), kind, kind + 4);
  // The PNG length goes out big-endian, most significant byte first.
  for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(size >> (24 - 8 * i)));
  const auto* p = static_cast<const std::uint8_t*>(png);
  bytes.insert(bytes.end(), p, p + size);
  FinishHeader(bytes);
  return bytes;
}

bool ReadPicture(const void* data, std::size_t size, DecodedPicture& out,
                 PictOpVisitor& visitor) {
  // out is reset first, so nothing from an earlier call survives, and a failure leaves whatever
  // was read before it.
  out = DecodedPicture{};
  // The size check guarantees the header and the 4-byte kind, so Take(4) below cannot fail.
  if (!data || size < kHeaderSize + 4) return false;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  Picture header;
  std::memcpy(&header, bytes, kHeaderSize);
  out.frame = header.picFrame;
  Reader r(bytes + kHeaderSize, size - kHeaderSize);
  const std::uint8_t* kind = r.Take(4);
  if (std::memcmp(kind, "ZPNG", 4) == 0) {
    const std::uint32_t n = r.U32();
    const std::uint8_t* png = r.Take(n);
    if (!png) return false;
    out.isImage = true;
    out.png.assign(png, png + n);
    return true;
  }
  if (std::memcmp(kind, "ZQDP", 4) != 0) return false;
  // Only format version 1 is read.
  if (r.U16() != 1) return false;
  out.hRes = Fixed(r.U32());
  out.vRes = Fixed(r.U32());
  out.version = r.I16();
  PictState state;
  std::uint64_t serial = 0;
  while (r.ok()) {
    // Each payload is taken by its length from the outer reader, so an unknown or partly read
    // record is skipped whole. Running out of bytes before the end record makes Take fail, and the
    // picture with it.
    const auto code = PictOpcode(r.U8());
    const std::uint32_t len = r.U32();
    const std::uint8_t* payload = r.Take(len);
    if (!payload) return false;
    // Bytes after the end record are ignored.
    if (code == PictOpcode::kEnd) return true;
    Reader record(payload, len);
    if (!DecodeRecord(code, record, state, serial, visitor)) return false;
  }
  return false;
}

bool DecodePicture(const void* data, std::size_t size, DecodedPicture& out) {
  std::vector<PictOp> ops;
  Collector collector(ops);
  const bool ok = ReadPicture(data, size, out, collector);
  // Operations are gathered separately and moved in afterwards, because ReadPicture resets out. A
  // failed read still returns the operations read before the failure.
  out.ops = std::move(ops);
  return ok;
}

bool DecodePicture(PicHandle pic, DecodedPicture& out) {
  if (!pic || !*pic) {
    out = DecodedPicture{};
    return false;
  }
  // The handle's size, not picSize, bounds the read, since picSize holds only 16 bits.
  return DecodePicture(*pic, std::size_t(GetHandleSize(reinterpret_cast<Handle>(pic))), out);
}

}  // namespace toolbox::quickdraw
