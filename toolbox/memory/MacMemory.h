// Memory Manager: relocatable blocks (handles) and pointers. A handle points at a master
// pointer whose block knows its size; locking is recorded but blocks never move on their own.
#pragma once

#include "toolbox/base/MacTypes.h"

Handle NewHandle(Size size);
Handle NewHandleClear(Size size);
void DisposeHandle(Handle h);
Size GetHandleSize(Handle h);
void SetHandleSize(Handle h, Size newSize);  // keeps the contents; MemError on failure
void HLock(Handle h);
void HUnlock(Handle h);
SignedByte HGetState(Handle h);
void HSetState(Handle h, SignedByte state);
void HLockHi(Handle h);
OSErr HandToHand(Handle* h);                  // *h becomes a copy of itself
OSErr PtrToHand(const void* src, Handle* dst, Size size);
OSErr PtrAndHand(const void* src, Handle h, Size size);  // appends
Ptr NewPtr(Size size);
Ptr NewPtrClear(Size size);
void DisposePtr(Ptr p);
Size GetPtrSize(Ptr p);
void BlockMoveData(const void* src, void* dst, Size size);
void BlockMove(const void* src, void* dst, Size size);
OSErr MemError();

inline constexpr OSErr memFullErr = -108;
inline constexpr OSErr nilHandleErr = -109;
inline constexpr OSErr memWZErr = -111;

// Locks a handle for the lifetime of the object and restores its former state.
class StHandleLocker {
 public:
  explicit StHandleLocker(Handle h) : mHandle(h), mState(h ? HGetState(h) : 0) {
    if (mHandle) HLock(mHandle);
  }
  ~StHandleLocker() {
    if (mHandle) HSetState(mHandle, mState);
  }
  StHandleLocker(const StHandleLocker&) = delete;
  StHandleLocker& operator=(const StHandleLocker&) = delete;

 private:
  Handle mHandle;
  SignedByte mState;
};
