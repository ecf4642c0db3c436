/*
 * Implements marker arithmetic, checked transfers and typed big-endian encoding on top of the
 * subclass's GetBytes and PutBytes. Typed operators go through ReadBig and WriteBig, which call
 * ReadData and WriteData. Those two check counts, call the subclass, and turn a short or failed
 * transfer into a thrown stream error with the marker restored.
 */
#include "framework/LStream.h"

#include <cstring>

void LStream::SetMarker(SInt32 offset, EStreamFrom fromWhere) {
  // The target is computed in 64 bits so that offset plus base cannot overflow before clamping.
  // For example, length 10, marker 8 and offset 5 from the marker give 13, which is clamped to 10.
  SInt64 pos = offset;
  if (fromWhere == streamFrom_End) pos = SInt64(GetLength()) + offset;
  else if (fromWhere == streamFrom_Marker) pos = SInt64(GetMarker()) + offset;
  // Out-of-range targets are clamped, not rejected. For example, offset -3 from the start gives 0.
  if (pos < 0) pos = 0;
  if (pos > GetLength()) pos = GetLength();
  mMarker = SInt32(pos);
}

void LStream::SetLength(SInt32 length) {
  mLength = length < 0 ? 0 : length;
  // Shrinking below the marker pulls the marker back to the new end, which keeps the marker at or
  // below the length.
  if (mMarker > mLength) mMarker = mLength;
}

void LStream::ReadData(void* buffer, SInt32 count) {
  if (count < 0) framework::ThrowStreamError(eofErr, "ReadData", "LStream", __LINE__, "negative count");
  if (count == 0) return;
  // This is checked before GetBytes is called, so an overrun throws without moving the marker or
  // filling the buffer.
  if (count > RemainingBytes())
    framework::ThrowStreamError(eofErr, "ReadData", "LStream", __LINE__,
                                "read of " + std::to_string(count) + " bytes with " +
                                    std::to_string(RemainingBytes()) + " left");
  SInt32 start = GetMarker();
  SInt32 n = count;
  ExceptionCode err = GetBytes(buffer, n);
  // A subclass that moves fewer bytes than asked still causes a throw, and the marker goes back to
  // start, although the buffer may already hold partial data.
  if (err != noErr || n != count) {
    SetMarker(start, streamFrom_Start);
    framework::ThrowStreamError(err ? err : eofErr, "ReadData", "LStream", __LINE__);
  }
}

void LStream::WriteData(const void* buffer, SInt32 count) {
  if (count < 0) framework::ThrowStreamError(writErr, "WriteData", "LStream", __LINE__, "negative count");
  if (count == 0) return;
  SInt32 start = GetMarker();
  SInt32 n = count;
  ExceptionCode err = PutBytes(buffer, n);
  // Only PutBytes' own error or short count signals failure here, since a write has no
  // remaining-bytes check.
  if (err != noErr || n != count) {
    SetMarker(start, streamFrom_Start);
    framework::ThrowStreamError(err ? err : writErr, "WriteData", "LStream", __LINE__);
  }
}

SInt32 LStream::ReadBlock(void* buffer, SInt32 count) {
  ReadData(buffer, count);
  return count;
}

void LStream::PeekData(void* buffer, SInt32 count) {
  SInt32 start = GetMarker();
  ReadData(buffer, count);
  // On failure, ReadData has already left the marker at start, so no extra restore is needed.
  SetMarker(start, streamFrom_Start);
}

void LStream::ReadPString(StringPtr outString) {
  UInt8 len = 0;
  // The start is saved so that a length byte whose string would overrun the stream is un-read as
  // well.
  SInt32 start = GetMarker();
  *this >> len;
  if (len > RemainingBytes()) {
    SetMarker(start, streamFrom_Start);
    framework::ThrowStreamError(eofErr, "ReadPString", "LStream", __LINE__,
                                "string of " + std::to_string(len) + " bytes with " +
                                    std::to_string(RemainingBytes()) + " left");
  }
  ReadData(outString + 1, len);
  outString[0] = len;
}

std::string LStream::ReadPStringAsString() {
  Str255 s;
  ReadPString(s);
  // The length byte bounds the copy, so embedded zero bytes are kept.
  return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

void LStream::WritePString(ConstStringPtr inString) {
  // A null string is written as a lone zero length byte.
  UInt8 len = inString ? inString[0] : 0;
  *this << len;
  if (len) WriteData(inString + 1, len);
}

namespace {

template <class T>
T ReadBig(LStream& s) {
  unsigned char b[sizeof(T)];
  s.ReadData(b, sizeof(T));
  UInt64 v = 0;
  // Bytes are folded in most-significant first and then narrowed. For example, SInt16 bytes FF FE
  // give 0xFFFE, which converts to -2.
  for (unsigned char c : b) v = (v << 8) | c;
  return T(v);
}

template <class T>
void WriteBig(LStream& s, T value) {
  unsigned char b[sizeof(T)];
  // UInt64 sign-extends negatives, but only the low sizeof(T) bytes are stored, filled from the
  // last index back. For example, SInt16 -2 writes FF FE.
  UInt64 v = UInt64(value);
  for (int i = int(sizeof(T)) - 1; i >= 0; --i) {
    b[i] = (unsigned char)(v & 0xFF);
    v >>= 8;
  }
  s.WriteData(b, sizeof(T));
}

}  // namespace

LStream& LStream::operator>>(SInt8& v) { v = ReadBig<SInt8>(*this); return *this; }
LStream& LStream::operator>>(UInt8& v) { v = ReadBig<UInt8>(*this); return *this; }
LStream& LStream::operator>>(SInt16& v) { v = ReadBig<SInt16>(*this); return *this; }
LStream& LStream::operator>>(UInt16& v) { v = ReadBig<UInt16>(*this); return *this; }
LStream& LStream::operator>>(SInt32& v) { v = ReadBig<SInt32>(*this); return *this; }
LStream& LStream::operator>>(UInt32& v) { v = ReadBig<UInt32>(*this); return *this; }
LStream& LStream::operator>>(SInt64& v) { v = ReadBig<SInt64>(*this); return *this; }
LStream& LStream::operator>>(UInt64& v) { v = ReadBig<UInt64>(*this); return *this; }
// Any non-zero byte reads as true.
LStream& LStream::operator>>(bool& v) { v = ReadBig<UInt8>(*this) != 0; return *this; }

LStream& LStream::operator>>(Rect& r) {
  unsigned char b[8];
  ReadData(b, 8);  // all or nothing: a short rectangle changes nothing
  // Each field is two big-endian bytes read as signed, so 0x80 0x00 gives -32768.
  auto at = [&](int i) { return SInt16(UInt16((b[i] << 8) | b[i + 1])); };
  r.top = at(0);
  r.left = at(2);
  r.bottom = at(4);
  r.right = at(6);
  return *this;
}

LStream& LStream::operator>>(Point& p) {
  unsigned char b[4];
  ReadData(b, 4);
  p.v = SInt16(UInt16((b[0] << 8) | b[1]));
  p.h = SInt16(UInt16((b[2] << 8) | b[3]));
  return *this;
}

LStream& LStream::operator<<(SInt8 v) { WriteBig(*this, v); return *this; }
LStream& LStream::operator<<(UInt8 v) { WriteBig(*this, v); return *this; }
LStream& LStream::operator<<(SInt16 v) { WriteBig(*this, v); return *this; }
LStream& LStream::operator<<(UInt16 v) { WriteBig(*this, v); return *this; }
LStream& LStream::operator<<(SInt32 v) { WriteBig(*this, v); return *this; }
LStream& LStream::operator<<(UInt32 v) { WriteBig(*this, v); return *this; }
LStream& LStream::operator<<(SInt64 v) { WriteBig(*this, v); return *this; }
LStream& LStream::operator<<(UInt64 v) { WriteBig(*this, v); return *this; }
// true is always written as the byte 1.
LStream& LStream::operator<<(bool v) { WriteBig(*this, UInt8(v ? 1 : 0)); return *this; }

LStream& LStream::operator<<(const Rect& r) {
  // Uses the same top, left, bottom, right order that the reader expects.
  return *this << r.top << r.left << r.bottom << r.right;
}

LStream& LStream::operator<<(const Point& p) { return *this << p.v << p.h; }
