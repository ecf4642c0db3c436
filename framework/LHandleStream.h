// A stream over a relocatable block: reading is bounded by the block's size, writing past
// the end grows the block. The stream owns its handle unless it was detached.
#pragma once

#include "framework/LStream.h"

class LHandleStream : public LStream {
 public:
  LHandleStream();                     // a new empty handle, owned
  explicit LHandleStream(Handle data);  // takes ownership of data (may be nullptr)
  ~LHandleStream() override;

  void SetLength(SInt32 length) override;  // resizes the handle
  Handle GetDataHandle() const { return mData; }
  void SetDataHandle(Handle data);  // disposes of the old one, takes the new one
  Handle DetachDataHandle();        // caller owns the handle; the stream becomes empty

  ExceptionCode PutBytes(const void* buffer, SInt32& ioBytes) override;
  ExceptionCode GetBytes(void* buffer, SInt32& ioBytes) override;

 private:
  Handle mData = nullptr;
};
