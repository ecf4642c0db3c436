// The expression module's allocator. Every block carries a 16-byte header holding its usable
// size, so MPrealloc knows how much to copy, and the data after the header stays 16-byte
// aligned.
#include "expression/memory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr unsigned long kHeader = 16;
constexpr unsigned long kAlign = 16;

// Successful allocations left before the injected failures start; negative: none injected.
long gAllocationsLeft = -1;

struct Header {
  unsigned long size;
  unsigned long magic;
};
static_assert(sizeof(Header) <= kHeader);
constexpr unsigned long kMagic = 0x4d50626c6f636bUL;

Header* HeaderOf(void* p) {
  return reinterpret_cast<Header*>(static_cast<unsigned char*>(p) - kHeader);
}

bool InjectedFailure() {
  if (gAllocationsLeft < 0) return false;
  if (gAllocationsLeft == 0) return true;
  --gAllocationsLeft;
  return false;
}

}  // namespace

void* MPmalloc(unsigned long size) {
  if (size > std::numeric_limits<unsigned long>::max() / 2) return nullptr;
  if (InjectedFailure()) return nullptr;
  unsigned long total = (kHeader + size + kAlign - 1) / kAlign * kAlign;
  void* raw = std::aligned_alloc(kAlign, total);
  if (!raw) return nullptr;
  Header* h = static_cast<Header*>(raw);
  h->size = size;
  h->magic = kMagic;
  return static_cast<unsigned char*>(raw) + kHeader;
}

// Always moves the data to a fresh block. When the new block cannot be had, the old one is
// kept untouched and null is returned, so the caller still owns its data.
void* MPrealloc(void* p, unsigned long size) {
  if (size == 0) {
    MPfree(p);
    return nullptr;
  }
  void* fresh = MPmalloc(size);
  if (!fresh) return nullptr;
  if (p) {
    unsigned long old = HeaderOf(p)->size;
    std::memcpy(fresh, p, old < size ? old : size);
    MPfree(p);
  }
  return fresh;
}

void MPfree(void* p) {
  if (!p) return;
  Header* h = HeaderOf(p);
  h->magic = 0;
  std::free(h);
}

unsigned long MPsize(const void* p) {
  if (!p) return 0;
  return reinterpret_cast<const Header*>(static_cast<const unsigned char*>(p) - kHeader)->size;
}

namespace expr::testing {
void FailAllocationsAfter(long n) { gAllocationsLeft = n < 0 ? -1 : n; }
}  // namespace expr::testing
