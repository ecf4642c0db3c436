// The expression module's allocator: 16-byte-aligned blocks that know their size.
// MPmalloc gives null when memory is out. MPrealloc always moves the data to a fresh block;
// when that block cannot be had it returns null and leaves the old block as it was, still
// owned by the caller. MPrealloc(p, 0) frees p and returns null; MPfree(null) does nothing.
#pragma once

void* MPmalloc(unsigned long size);
void* MPrealloc(void* p, unsigned long size);
void MPfree(void* p);
// The usable size of a block MPmalloc or MPrealloc gave (0 for null).
unsigned long MPsize(const void* p);

namespace expr::testing {
// Makes the allocation after `n` more successful ones fail (and every later one, until
// reset with a negative n). For tests of the out-of-memory paths.
void FailAllocationsAfter(long n);
}  // namespace expr::testing
