// Handles are a master-pointer record followed by nothing: the record holds the block
// pointer, its size and the lock state; the Handle is the address of the block pointer.
#include "toolbox/memory/MacMemory.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Each handle has its own record, allocated apart from its block. The Handle is the address of
// `block`, so it stays the same when SetHandleSize reallocates the block. `state` keeps the lock
// flag in bit 0x80.
struct MasterPointer {
  char* block;  // must stay first: a Handle is the address of this field
  Size size;
  SignedByte state;
};

// Each thread has its own error, so MemError reports the last failure on the calling thread only.
// Most allocating calls reset it to noErr before they can set memFullErr or nilHandleErr.
thread_local OSErr gMemError = noErr;

// Reinterpreting the Handle as the record works only because `block` is the first member.
MasterPointer* Master(Handle h) { return reinterpret_cast<MasterPointer*>(h); }

// Pointers carry their size in a 16-byte header so that GetPtrSize can answer.
struct PtrHeader {
  // The byte count asked of NewPtr, which GetPtrSize returns. `pad` is never read or written.
  Size size;
  Size pad;
};

}  // namespace

OSErr MemError() { return gMemError; }

Handle NewHandle(Size size) {
  gMemError = noErr;
  if (size < 0) { gMemError = memFullErr; return nullptr; }
  auto* mp = static_cast<MasterPointer*>(std::malloc(sizeof(MasterPointer)));
  if (!mp) { gMemError = memFullErr; return nullptr; }
  // A zero size still allocates one byte, so `*h` is never null for a live handle. GetHandleSize
  // reports 0 for it.
  mp->block = static_cast<char*>(std::malloc(size > 0 ? size_t(size) : 1));
  // If the block allocation fails, the record is freed as well, so a failed call leaves nothing
  // allocated.
  if (!mp->block) { std::free(mp); gMemError = memFullErr; return nullptr; }
  mp->size = size;
  mp->state = 0;
  return &mp->block;
}

Handle NewHandleClear(Size size) {
  Handle h = NewHandle(size);
  if (h && size > 0) std::memset(*h, 0, size_t(size));
  return h;
}

void DisposeHandle(Handle h) {
  gMemError = noErr;
  if (!h) return;
  MasterPointer* mp = Master(h);
  // The block is freed first and then the record, so the Handle and every copy of `*h` dangle from
  // here on.
  std::free(mp->block);
  std::free(mp);
}

Size GetHandleSize(Handle h) {
  if (!h) { gMemError = nilHandleErr; return 0; }
  gMemError = noErr;
  return Master(h)->size;
}

void SetHandleSize(Handle h, Size newSize) {
  if (!h) { gMemError = nilHandleErr; return; }
  if (newSize < 0) { gMemError = memFullErr; return; }
  MasterPointer* mp = Master(h);
  // realloc keeps the contents up to the smaller size. If it fails, the old block and size stay as
  // they were. Only `mp->block` changes, so the Handle stays valid. The lock bit is not consulted.
  char* b = static_cast<char*>(std::realloc(mp->block, newSize > 0 ? size_t(newSize) : 1));
  if (!b) { gMemError = memFullErr; return; }
  mp->block = b;
  mp->size = newSize;
  gMemError = noErr;
}

void HLock(Handle h) { if (h) Master(h)->state |= SignedByte(0x80); }
// HUnlock clears only bit 0x80 and leaves the other state bits.
void HUnlock(Handle h) { if (h) Master(h)->state &= SignedByte(0x7F); }
void HLockHi(Handle h) { HLock(h); }
SignedByte HGetState(Handle h) { return h ? Master(h)->state : SignedByte(0); }
void HSetState(Handle h, SignedByte state) { if (h) Master(h)->state = state; }

OSErr HandToHand(Handle* h) {
  if (!h || !*h) return gMemError = nilHandleErr;
  Size n = GetHandleSize(*h);
  Handle copy = NewHandle(n);
  if (!copy) return gMemError;
  // The original handle is not disposed. After `*h = copy`, the caller must still own it through
  // another copy of the pointer or it is lost. If NewHandle fails, `*h` is left untouched.
  std::memcpy(*copy, **h, size_t(n));
  *h = copy;
  return gMemError = noErr;
}

OSErr PtrToHand(const void* src, Handle* dst, Size size) {
  Handle h = NewHandle(size);
  if (!h) return gMemError;
  if (size > 0) std::memcpy(*h, src, size_t(size));
  *dst = h;
  return gMemError = noErr;
}

OSErr PtrAndHand(const void* src, Handle h, Size size) {
  if (!h) return gMemError = nilHandleErr;
  Size old = GetHandleSize(h);
  // SetHandleSize returns nothing, so success is read back from gMemError. Appending 3 bytes to a
  // 4-byte handle grows it to 7 and copies src to offset 4.
  SetHandleSize(h, old + size);
  if (gMemError != noErr) return gMemError;
  if (size > 0) std::memcpy(*h + old, src, size_t(size));
  return noErr;
}

Ptr NewPtr(Size size) {
  gMemError = noErr;
  if (size < 0) { gMemError = memFullErr; return nullptr; }
  // The size header sits just before the returned address. DisposePtr and GetPtrSize step back
  // sizeof(PtrHeader), so they accept only pointers that came from NewPtr.
  auto* p = static_cast<char*>(std::malloc(sizeof(PtrHeader) + size_t(size)));
  if (!p) { gMemError = memFullErr; return nullptr; }
  reinterpret_cast<PtrHeader*>(p)->size = size;
  return p + sizeof(PtrHeader);
}

Ptr NewPtrClear(Size size) {
  Ptr p = NewPtr(size);
  if (p && size > 0) std::memset(p, 0, size_t(size));
  return p;
}

void DisposePtr(Ptr p) {
  if (p) std::free(p - sizeof(PtrHeader));
}

Size GetPtrSize(Ptr p) { return p ? reinterpret_cast<PtrHeader*>(p - sizeof(PtrHeader))->size : 0; }

void BlockMoveData(const void* src, void* dst, Size size) {
  // memmove allows overlapping ranges. A size of zero or less copies nothing.
  if (size > 0) std::memmove(dst, src, size_t(size));
}
void BlockMove(const void* src, void* dst, Size size) { BlockMoveData(src, dst, size); }
