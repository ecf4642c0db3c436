// Streams of the framework: a sequence of bytes with a marker, read and written in big-endian
// order. Every read is bounds-checked: asking for more bytes than remain throws eofErr and
// leaves the marker where it was, so a truncated layout or record never reads past its end.
#pragma once

#include <string>

#include "framework/StreamError.h"
#include "toolbox/base/MacTypes.h"

enum EStreamFrom { streamFrom_Start = 1, streamFrom_End, streamFrom_Marker };

class LStream {
 public:
  LStream() = default;
  virtual ~LStream() = default;
  LStream(const LStream&) = delete;
  LStream& operator=(const LStream&) = delete;

  // Marker and length. The marker is clamped to 0 … length.
  virtual void SetMarker(SInt32 offset, EStreamFrom fromWhere);
  virtual SInt32 GetMarker() const { return mMarker; }
  virtual void SetLength(SInt32 length);
  virtual SInt32 GetLength() const { return mLength; }
  Boolean AtEnd() const { return GetMarker() >= GetLength(); }
  SInt32 RemainingBytes() const { return GetLength() - GetMarker(); }

  // Low level: move up to ioBytes bytes, set ioBytes to the number moved; return an error
  // code when fewer were moved. They never throw.
  virtual ExceptionCode PutBytes(const void* buffer, SInt32& ioBytes) = 0;
  virtual ExceptionCode GetBytes(void* buffer, SInt32& ioBytes) = 0;

  // Exactly count bytes or an exception; a failed read leaves the marker unchanged.
  void ReadData(void* buffer, SInt32 count);
  void WriteData(const void* buffer, SInt32 count);
  // Reads count bytes into buffer (same rule), returns count; count may be 0.
  SInt32 ReadBlock(void* buffer, SInt32 count);
  // Reads count bytes without moving the marker.
  void PeekData(void* buffer, SInt32 count);

  // Length-prefixed strings. ReadPString reads a length byte and that many bytes into a
  // Str255; the string must fit (256 bytes of room).
  void ReadPString(StringPtr outString);
  void WritePString(ConstStringPtr inString);
  std::string ReadPStringAsString();

  // Typed big-endian values.
  LStream& operator>>(SInt8& v);
  LStream& operator>>(UInt8& v);  // also Boolean, one byte
  LStream& operator>>(SInt16& v);
  LStream& operator>>(UInt16& v);
  LStream& operator>>(SInt32& v);
  LStream& operator>>(UInt32& v);  // also OSType
  LStream& operator>>(SInt64& v);
  LStream& operator>>(UInt64& v);
  LStream& operator>>(bool& v);  // one byte, non-zero is true
  LStream& operator>>(Rect& r);  // top, left, bottom, right
  LStream& operator>>(Point& p);  // v, h
  LStream& operator>>(Str255& s) {
    ReadPString(s);
    return *this;
  }

  LStream& operator<<(SInt8 v);
  LStream& operator<<(UInt8 v);
  LStream& operator<<(SInt16 v);
  LStream& operator<<(UInt16 v);
  LStream& operator<<(SInt32 v);
  LStream& operator<<(UInt32 v);
  LStream& operator<<(SInt64 v);
  LStream& operator<<(UInt64 v);
  LStream& operator<<(bool v);
  LStream& operator<<(const Rect& r);
  LStream& operator<<(const Point& p);
  LStream& operator<<(ConstStringPtr s) {
    WritePString(s);
    return *this;
  }

 protected:
  // For subclasses: the raw marker and length, without side effects.
  SInt32 mMarker = 0;
  SInt32 mLength = 0;
};
