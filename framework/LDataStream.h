// A stream over a buffer the caller owns: reads and writes stay inside it, the length
// never grows past the buffer's size.
#pragma once

#include "framework/LStream.h"

class LDataStream : public LStream {
 public:
  LDataStream() = default;
  LDataStream(void* buffer, SInt32 byteCount) { SetBuffer(buffer, byteCount); }
  LDataStream(const void* buffer, SInt32 byteCount);  // read-only over constant bytes

  void SetBuffer(void* buffer, SInt32 byteCount);
  void* GetBuffer() const { return mBuffer; }
  void SetLength(SInt32 length) override;  // at most the buffer's size

  ExceptionCode PutBytes(const void* buffer, SInt32& ioBytes) override;
  ExceptionCode GetBytes(void* buffer, SInt32& ioBytes) override;

 private:
  unsigned char* mBuffer = nullptr;
  SInt32 mCapacity = 0;
  bool mReadOnly = false;
};
