/*
 * Keeps a stream's bytes in a relocatable block. mLength follows the handle's size, writes past
 * the end grow the handle before copying, and reads stop at mLength. The handle is disposed of
 * with the stream unless DetachDataHandle hands it out first.
 */
#include "framework/LHandleStream.h"

#include <algorithm>
#include <cstring>

#include "toolbox/memory/MacMemory.h"

LHandleStream::LHandleStream() : mData(NewHandle(0)) {}

LHandleStream::LHandleStream(Handle data) { SetDataHandle(data); }

LHandleStream::~LHandleStream() {
  if (mData) DisposeHandle(mData);
}

void LHandleStream::SetDataHandle(Handle data) {
  // Passing the handle already held keeps it rather than disposing of it; either way the marker
  // goes back to 0.
  if (mData && mData != data) DisposeHandle(mData);
  mData = data;
  mMarker = 0;
  mLength = data ? SInt32(GetHandleSize(data)) : 0;
}

Handle LHandleStream::DetachDataHandle() {
  Handle h = mData;
  mData = nullptr;
  mMarker = mLength = 0;
  return h;
}

void LHandleStream::SetLength(SInt32 length) {
  if (length < 0) length = 0;
  if (!mData) mData = NewHandle(0);
  if (!mData) framework::ThrowStreamError(memFullErr, "SetLength", "LHandleStream", __LINE__);
  SetHandleSize(mData, length);
  // The size is checked too, so a refused resize throws instead of leaving the length and the
  // handle out of step.
  if (MemError() != noErr || GetHandleSize(mData) != length)
    framework::ThrowStreamError(memFullErr, "SetLength", "LHandleStream", __LINE__);
  LStream::SetLength(length);
}

ExceptionCode LHandleStream::PutBytes(const void* buffer, SInt32& ioBytes) {
  if (ioBytes < 0) {
    ioBytes = 0;
    return writErr;
  }
  // Summed in 64 bits so marker plus count cannot wrap; an end beyond 0x7FFFFFFF fails with
  // nothing written.
  SInt64 end = SInt64(mMarker) + ioBytes;
  if (end > 0x7FFFFFFF) {
    ioBytes = 0;
    return writErr;
  }
  if (end > mLength) {
    if (!mData) mData = NewHandle(0);
    if (!mData) {
      ioBytes = 0;
      return memFullErr;
    }
    SetHandleSize(mData, Size(end));
    if (MemError() != noErr || GetHandleSize(mData) != Size(end)) {
      ioBytes = 0;
      return memFullErr;
    }
    mLength = SInt32(end);
  }
  if (ioBytes > 0) std::memmove(*mData + mMarker, buffer, size_t(ioBytes));
  mMarker += ioBytes;
  return noErr;
}

ExceptionCode LHandleStream::GetBytes(void* buffer, SInt32& ioBytes) {
  if (ioBytes < 0 || !mData) {
    ioBytes = 0;
    return eofErr;
  }
  // At most the bytes between marker and length: asking 10 at marker 6 of length 12 gives 6 and
  // eofErr.
  SInt32 n = std::min(ioBytes, mLength - mMarker);
  if (n > 0) std::memcpy(buffer, *mData + mMarker, size_t(n));
  mMarker += std::max<SInt32>(n, 0);
  ExceptionCode err = n < ioBytes ? eofErr : noErr;
  ioBytes = std::max<SInt32>(n, 0);
  return err;
}
