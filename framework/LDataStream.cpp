/*
 * Reads and writes bytes at a marker inside a buffer the caller owns. SetBuffer resets the marker
 * to 0 and the length to the buffer's size, and SetLength clamps to that size. PutBytes and
 * GetBytes move at most length minus marker bytes, return the count moved in ioBytes, and report
 * an error when it falls short.
 */
#include "framework/LDataStream.h"

#include <algorithm>
#include <cstring>

LDataStream::LDataStream(const void* buffer, SInt32 byteCount) {
  SetBuffer(const_cast<void*>(buffer), byteCount);
  // Set after SetBuffer, because SetBuffer clears the flag.
  mReadOnly = true;
}

void LDataStream::SetBuffer(void* buffer, SInt32 byteCount) {
  mBuffer = static_cast<unsigned char*>(buffer);
  // A null buffer or a negative size gives a capacity of 0, so nothing can be read or written.
  mCapacity = buffer ? std::max<SInt32>(byteCount, 0) : 0;
  mReadOnly = false;
  mMarker = 0;
  mLength = mCapacity;
}

void LDataStream::SetLength(SInt32 length) { LStream::SetLength(std::min(length, mCapacity)); }

ExceptionCode LDataStream::PutBytes(const void* buffer, SInt32& ioBytes) {
  if (mReadOnly || ioBytes < 0) {
    ioBytes = 0;
    return writErr;
  }
  // With length 10, marker 8 and ioBytes 5, n is 2: two bytes are written, the marker becomes 10,
  // and ioBytes 2 comes back with writErr. If the marker is past the length, room is negative:
  // nothing is copied and ioBytes comes back as 0 with writErr.
  SInt32 room = mLength - mMarker;
  SInt32 n = std::min(ioBytes, room);
  if (n > 0) std::memmove(mBuffer + mMarker, buffer, size_t(n));
  mMarker += std::max<SInt32>(n, 0);
  ExceptionCode err = n < ioBytes ? writErr : noErr;
  ioBytes = std::max<SInt32>(n, 0);
  return err;
}

ExceptionCode LDataStream::GetBytes(void* buffer, SInt32& ioBytes) {
  if (ioBytes < 0) {
    ioBytes = 0;
    return eofErr;
  }
  // Mirrors PutBytes: a short read copies what remains, returns that count and reports eofErr.
  SInt32 n = std::min(ioBytes, mLength - mMarker);
  if (n > 0) std::memcpy(buffer, mBuffer + mMarker, size_t(n));
  mMarker += std::max<SInt32>(n, 0);
  ExceptionCode err = n < ioBytes ? eofErr : noErr;
  ioBytes = std::max<SInt32>(n, 0);
  return err;
}
